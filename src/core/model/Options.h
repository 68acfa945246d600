#pragma once

namespace kel {

// Options of one run; never stored.
struct Options {
    bool UseGuessing = false;
    bool UseRightClick = false;
    bool AutoCreate = false;
};

} // namespace kel
