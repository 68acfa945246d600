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
    // The game's model, read for its block size (GRIDSIZE, SymbolSet) only: grading and
    // creation work on a model of their own and leave this one as it was.
    const GridModel& Model;
    // AutoCreate is read by TakeBookPuzzle; the trials of a grading never guess.
    Options& Settings;
    RandomSource& Random;
    Prompter& Prompt;
    // frmChecking: caption "Check", label "Checking level" (grading with the window shown).
    ProgressWindow& Checking;
    // frmNew: caption "Create new puzzle", labels "Creating new puzzle" / "One moment please".
    ProgressWindow& Creating;
    // Trials of one ten-trial grading may run on this many threads, each on a model of
    // its own; the shuffles are drawn first, in order, so the level does not depend on
    // this number.
    int TrialThreads = 1;
};

} // namespace kel
