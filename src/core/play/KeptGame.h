#pragma once
// The game in progress as it is kept between runs: what is saved, and how it comes back.
// The window keeps the texts and figures in its settings; the rules are here.
//
// A game is kept while it is in progress, and also when the position shown was made by
// "Solve" (so that the solve's log comes back, even on a complete grid). A kept game the
// solver completed comes back without a question; another is offered to the player first.

#include <optional>
#include <string>

#include "play/PlayClock.h"
#include "play/PlayGrid.h"

namespace kel {

struct Game;

namespace play {

class Timekeeper;

struct KeptGame {
    std::string Position;  // WritePlayState of the position shown
    std::string History;   // WritePlayHistory of the undo history
    PlayClock::Ms Elapsed = 0;
    bool Helped = false;   // "Solve" wrote cells of this puzzle
    // The position shown was made by "Solve": whether that run guessed (it is run again
    // with guessing; one that did not gives the same steps without it).
    std::optional<bool> SolveGuessed;
};

// The position shown was made by "Solve" and its report is there.
bool SolvedLast(const Game& game);
// What to keep of the game now; nullopt when nothing is (no game in progress, no solve
// shown). `elapsed` is the time on the clock.
std::optional<KeptGame> KeepGame(const Game& game, PlayClock::Ms elapsed);

// A kept game read back.
struct KeptGameRead {
    bool Ok = false;  // the position could be read
    PlayState Position;
    // Completed by "Solve": it comes back without asking the player.
    bool FinishedBySolve = false;
};
KeptGameRead ReadKeptGame(const KeptGame& kept);
// The question a kept game not finished by "Solve" is offered with.
inline constexpr const char* GoOnQuestion = "Do you want to go on with the game you left last time?";
// The kept game on the board (of its block size, which the caller has set): its history
// when that reads well, otherwise its position alone; the solve that made it recalled; the
// clock going on from the time it had. False, changing nothing, when it cannot be loaded.
bool TakeUpKeptGame(Game& game, const KeptGame& kept, const KeptGameRead& read, Timekeeper& keeper);

} // namespace play
} // namespace kel
