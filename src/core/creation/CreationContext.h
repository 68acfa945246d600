#pragma once
// What grading, the generator and the puzzle book work with: the shared grid model, the
// options of the run, the random source, message boxes and the two progress windows.
// Callers build one from the game's state and the shell's seams, e.g.
//   kel::CreationContext ctx{game.model, game.options, game.random, prompter, checking, creating};

#include "model/GridModel.h"
#include "model/Options.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompter.h"
#include "platform/RandomSource.h"

namespace kel {

struct CreationContext {
    // The shared model: every grading loads its trials here, so after a grading it holds
    // the last trial's position. GRIDSIZE and SymbolSet decide the block size worked on.
    GridModel& Model;
    // UseGuessing is never used by the trials (they run with guessing off) and is the same
    // after a grading as before; AutoCreate is read by TakeBookPuzzle.
    Options& Settings;
    RandomSource& Random;
    Prompter& Prompt;
    // frmChecking: caption "Check", label "Checking level" (grading in mode 0).
    ProgressWindow& Checking;
    // frmNew: caption "Create new puzzle", labels "Creating new puzzle" / "One moment please".
    ProgressWindow& Creating;
    // Trials of one ten-trial grading may run on this many threads, each on a model of
    // its own; the shuffles are drawn first, in order, and the last trial always runs on
    // Model, so the level and the model's final state do not depend on this number.
    int TrialThreads = 1;
};

} // namespace kel
