#pragma once
// The game's rules of time: the clock follows the play grid's events, a grid the player
// finished is reported with its time, and the best times are kept.
//
// - Another puzzle on the board starts the clock from zero (a grid without a puzzle shows
//   none); a complete grid stops it, one no longer complete lets it run on.
// - An edit made by "Solve" means the solver helped: the time of that puzzle is no best time.
// - A grid the player completed (typing, or taking a hint) is reported: the time taken and
//   the best time for its level and size; a new best is kept. A grid typed in full while
//   entering a puzzle is no game finished.
// - The window's minimising and the player's pause hold the clock; "Enter a Puzzle" sets
//   the clock of the game left aside, and Cancel brings it back.
//
// It listens to the play grid's completion and edit events while it lives; the window tells
// it the rest and shows what it says.

#include <functional>
#include <optional>
#include <string>

#include "play/PlayClock.h"
#include "play/PlayGrid.h"

namespace kel {

struct Game;

// Where the best times are kept, under BestTimeKey (the settings, in the game).
class BestTimes {
public:
    virtual ~BestTimes() = default;
    virtual std::optional<PlayClock::Ms> Best(const std::string& key) const = 0;
    virtual void Keep(const std::string& key, PlayClock::Ms ms) = 0;
};

namespace play {

class Timekeeper {
public:
    // Listens to the game's play grid (its completion and edit listeners) until destroyed.
    Timekeeper(Game& game, BestTimes& bests);
    ~Timekeeper();
    Timekeeper(const Timekeeper&) = delete;
    Timekeeper& operator=(const Timekeeper&) = delete;

    // The time of every event (milliseconds on a steady scale).
    std::function<PlayClock::Ms()> Now = [] { return PlayClock::Ms{0}; };
    // The time shown may have changed (started, stopped, cleared, held).
    std::function<void()> ClockChanged;
    // A finished grid's report, for the player.
    std::function<void(const std::string& text)> Tell;
    // An edit was made or another puzzle came on the board, told after the clock followed it.
    std::function<void(const PlayGrid::Edited&)> Edited;

    // The window was minimised or shown again.
    void Minimised(bool on);
    // The player paused the game or went on with it.
    void Hold(bool on);
    // "Enter a Puzzle" began: the clock of the game left stands aside, held; Cancel of the
    // entering brings it back as it was, running on.
    void SetAside();
    void BringBack();
    // A kept game was taken up: its clock runs on from `elapsed`, and the solver's help stays.
    void Resumed(PlayClock::Ms elapsed, bool helped);
    // The time on the clock now.
    PlayClock::Ms Elapsed() const;

private:
    void OnCompletion(const PlayGrid::Completion& completion);
    void OnEdit(const PlayGrid::Edited& edit);
    // The player finished the grid: the clock stops and the report is told.
    void Finished();
    void Changed() const {
        if (ClockChanged) ClockChanged();
    }

    Game& TheGame;
    BestTimes& Bests;
    PlayClock Aside;  // the clock of the game left for "Enter a Puzzle"
};

} // namespace play
} // namespace kel
