#pragma once
// The clock of a game: how long the player has spent on the puzzle on the board.
// It reads no clock of its own: every event carries its time (milliseconds on any steady
// scale), so the time shown is a function of the events alone.
//
// A puzzle put on the board starts it from zero; a complete grid stops it, whoever completed
// it; a grid that is no longer complete (Reset or Undo after Solve, a cell emptied) makes it
// run again from the time it had; while the window is minimised, and while the player has
// paused the game, it stands. A resumed game continues from the time it had.
//
// It also remembers whether the program solved (part of) the puzzle for the player: a grid
// the player then finishes still reports the time, but it is no best time.

#include <cstdint>
#include <optional>
#include <string>

#include "book/Levels.h"

namespace kel {

class PlayClock {
public:
    using Ms = std::int64_t;

    // A puzzle was put on the board at `now`: the clock runs from `elapsed` (0 for a new one).
    void Start(Ms now, Ms elapsed = 0) {
        Started = true;
        Stopped = false;
        Helped = false;
        Banked = elapsed < 0 ? 0 : elapsed;
        Since = now;
    }
    // The puzzle is finished (or gone): the time stays as it is.
    void Stop(Ms now) {
        if (!Started || Stopped) return;
        Banked = Elapsed(now);
        Stopped = true;
    }
    // The grid changed at `now`: complete, the clock stops; no longer complete after it had
    // stopped, it runs again from the time it had.
    void Follow(Ms now, bool complete) {
        if (!Started) return;
        if (complete) {
            Stop(now);
        } else if (Stopped) {
            Stopped = false;
            Since = now;
        }
    }
    // "Solve" wrote cells of this puzzle: no best time for it from now on.
    void SolverHelped() { Helped = Started; }
    bool WasHelped() const { return Helped; }
    // No puzzle on the board: no time is shown.
    void Clear() {
        const bool minimised = Minimised, held = Held;
        *this = PlayClock{};
        Minimised = minimised;
        Held = held;
    }
    // The window was minimised or restored.
    void Pause(Ms now) { Still(now, Minimised, true); }
    void Resume(Ms now) { Still(now, Minimised, false); }
    // The player paused the game or went on with it; it stands while either holds it.
    void Hold(Ms now, bool on) { Still(now, Held, on); }
    bool IsHeld() const { return Held; }

    bool IsStarted() const { return Started; }
    bool IsStopped() const { return Started && Stopped; }
    bool Running() const { return Started && !Stopped && !Minimised && !Held; }
    Ms Elapsed(Ms now) const {
        if (!Running()) return Banked;
        return Banked + (now > Since ? now - Since : 0);
    }

    // "m:ss", or "h:mm:ss" from an hour on.
    static std::string Format(Ms elapsed);

private:
    // One of the reasons to stand begins or ends at `now`.
    void Still(Ms now, bool& reason, bool on) {
        if (reason == on) return;
        if (Running()) Banked = Elapsed(now);
        reason = on;
        if (Running()) Since = now;
    }

    bool Started = false;
    bool Stopped = false;
    bool Minimised = false;
    bool Held = false;
    bool Helped = false;
    Ms Banked = 0;  // time gathered up to `Since`
    Ms Since = 0;   // when the clock last began to run
};

// ---- Best times ------------------------------------------------------------------------
// The player's best time is kept for each block size and level. These functions decide
// what a finished grid reports; play::Timekeeper keeps the times through BestTimes (the
// settings, in the game).

// The name a best time is kept under: "9x9/Hard", "16x16/Easy"; empty for no level.
std::string BestTimeKey(int gridSize, std::optional<Level> level);

// A grid the player completed (typing or taking a hint); a grid completed by "Solve" is
// none and reports nothing.
struct FinishedGrid {
    bool Timed = false;        // the clock ran for this puzzle
    PlayClock::Ms Time = 0;    // the time on the clock
    int BlockSize = 3;
    std::optional<kel::Level> Level;  // the level shown, if any
    bool Helped = false;       // "Solve" wrote cells of this puzzle
};
struct FinishReport {
    std::string Message;
    // A new best time, to keep under BestTimeKey(BlockSize, Level).
    std::optional<PlayClock::Ms> NewBest;
};
// "Well done: the puzzle is solved.", then "Time taken: 4:31" and "Best for Hard on 9×9:
// 4:31" (with "a new best" when it is one). `best` is the best kept so far. A puzzle without
// a level has no best; one "Solve" helped with keeps the best as it was.
FinishReport ReportFinish(const FinishedGrid& grid, std::optional<PlayClock::Ms> best);

} // namespace kel
