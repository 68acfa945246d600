#pragma once
// The program's state: one of each, owned by the main window (or by a test).

#include "model/GridModel.h"
#include "model/Options.h"
#include "solver/Solver.h"

namespace kel {

struct Game {
    Options options;
    GridModel model;
    Solver solver{model, options};
    // Further members join as their parts land: the puzzle book,
    // the print job, the random source.
};

} // namespace kel
