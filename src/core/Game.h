#pragma once
// The program's state: one of each, owned by the main window (or by a test).

#include "model/GridModel.h"
#include "model/Options.h"

namespace kel {

struct Game {
    Options options;
    GridModel model;
    // Further members join as their parts land: the solver, the puzzle book,
    // the print job, the random source.
};

} // namespace kel
