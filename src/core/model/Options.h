#pragma once

namespace kel {

// Options of the game; the game keeps them between runs.
struct Options {
    bool UseGuessing = false;
    bool UseRightClick = false;
    bool AutoCreate = false;
    // The selection moves on to the next cell after an entry.
    bool MoveOnAfterEntry = true;
};

} // namespace kel
