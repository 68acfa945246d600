#pragma once
// The clock of a game: how long the player has spent on the puzzle on the board.
// It reads no clock of its own: every event carries its time (milliseconds on any steady
// scale), so the time shown is a function of the events alone.
//
// A puzzle put on the board starts it from zero; finishing the puzzle stops it; while the
// window is minimised it pauses. A resumed game continues from the time it had.

#include <cstdint>
#include <string>

namespace kel {

class PlayClock {
public:
    using Ms = std::int64_t;

    // A puzzle was put on the board at `now`: the clock runs from `elapsed` (0 for a new one).
    void Start(Ms now, Ms elapsed = 0) {
        Started = true;
        Stopped = false;
        Banked = elapsed < 0 ? 0 : elapsed;
        Since = now;
    }
    // The puzzle is finished (or gone): the time stays as it is.
    void Stop(Ms now) {
        if (!Started || Stopped) return;
        Banked = Elapsed(now);
        Stopped = true;
    }
    // No puzzle on the board: no time is shown.
    void Clear() { *this = PlayClock{}; }
    // The window was minimised or restored.
    void Pause(Ms now) {
        if (Minimised) return;
        if (Running()) Banked = Elapsed(now);
        Minimised = true;
    }
    void Resume(Ms now) {
        if (!Minimised) return;
        Minimised = false;
        Since = now;
    }

    bool IsStarted() const { return Started; }
    bool Running() const { return Started && !Stopped && !Minimised; }
    Ms Elapsed(Ms now) const {
        if (!Running()) return Banked;
        return Banked + (now > Since ? now - Since : 0);
    }

    // "m:ss", or "h:mm:ss" from an hour on.
    static std::string Format(Ms elapsed);

private:
    bool Started = false;
    bool Stopped = false;
    bool Minimised = false;
    Ms Banked = 0;  // time gathered up to `Since`
    Ms Since = 0;   // when the clock last began to run
};

} // namespace kel
