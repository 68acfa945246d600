#pragma once
// "Enter a Puzzle": the player types the givens of a puzzle (from a newspaper, a book) into
// an empty grid, then "Start" checks them with the solution counter, grades them as "Test
// level" does and makes them the protected givens of a new game. A puzzle without solution
// is refused with the counter's answer; one with several solutions, or one the counter could
// not judge in time, is started only when the player says so.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "book/Levels.h"
#include "solver/SolutionCounter.h"

namespace kel {

struct Game;
struct PlaySeams;

// The puzzle being entered, as the game remembers it: the grid's puzzle made by the
// clearing that began it (PlayState::Puzzle).
struct PuzzleEntering {
    bool Active = false;
    std::uint32_t Puzzle = 0;
    bool ClearWasEdit = false;  // the clearing was an edit of its own (the grid was not empty)
    size_t BeganAt = 0;         // the history's position after the clearing
};

namespace play {

// Clears the grid (one edit, taken back by Undo or Cancel) and begins entering a puzzle on it.
void BeginEntering(Game& game);
// A puzzle is being entered: from BeginEntering until Start, Cancel or any edit that puts
// another puzzle on the board (a new puzzle, a file, a paste, "Clear", a new block size,
// Undo past the beginning).
bool IsEntering(const Game& game);
// Gives up entering: the grid goes back to where it was before BeginEntering (the edits of
// the entering stay for Redo).
void CancelEntering(Game& game);

// What the counter says of the givens typed in.
struct EnteredCheck {
    enum class Verdict {
        Empty,        // nothing typed in
        Full,         // every cell filled: nothing left to play
        OneSolution,
        Several,      // two or more solutions
        NoSolution,
        Undecided,    // the budget ran out first
    };
    Verdict Result = Verdict::Empty;
    SolutionsCounted Solutions = SolutionsCounted::Undecided;  // the counter's answer
    int Seconds = 0;        // Undecided: the seconds of the budget (0: a count of branches)
};
EnteredCheck CheckEntered(std::string_view givens, int gridSize, const CountBudget& budget = StandardBudget());
// The message for the player: the refusal (Empty, Full, NoSolution), the question whether
// to start anyway (Several, Undecided); empty for OneSolution.
std::string EnteredCheckText(const EnteredCheck& check);
inline constexpr const char* EnteredEmptyText = "Type the givens of the puzzle into the empty grid first, then press Start.";
inline constexpr const char* EnteredFullText =
    "Every cell is filled: there is nothing left to play.\r\nLeave the cells to be solved empty, then press Start.";
inline constexpr const char* EnteredQuestion = "\r\nStart it anyway?";

// "Start": checks the grid, refuses or asks as the check says, grades the givens as "Test
// level" does and puts them on the board as the protected givens of a new game, with their
// level shown. Entering ends only when the game started.
struct EnteredStart {
    enum class Outcome {
        NotEntering,  // no puzzle is being entered: nothing done
        Started,
        Refused,      // the player was told why; entering goes on
        Declined,     // the player did not want a puzzle with several solutions; entering goes on
        Stopped,      // the player quit meanwhile: nothing changed, nothing told
    };
    Outcome Result = Outcome::NotEntering;
    EnteredCheck Check;
    std::optional<Level> Graded;  // Started: the level shown
};
EnteredStart StartEntered(Game& game, const PlaySeams& seams);

} // namespace play
} // namespace kel
