#pragma once
// What grading, the generator and the book's puzzles work with: the block size, the
// options of the run, the random source and the two progress windows. No message boxes:
// what the player is to be told comes back as outcomes, and what the windows show is the
// caller's. Callers build one from the game's state and the shell's seams, e.g.
//   kel::CreationContext ctx{.BlockSize = n, .Settings = game.options, .Random = game.random,
//                            .Checking = checking, .Creating = creating,
//                            .CheckingText = CheckingWindow, .CreatingText = CreatingWindow};

#include <string_view>

#include "model/GridModel.h"
#include "model/Options.h"
#include "platform/ProgressWindow.h"
#include "platform/RandomSource.h"

namespace kel {

struct CreationContext {
    // The block size (3 or 4) of the puzzles graded, made and stored; grading
    // and creation work on a model of their own.
    int BlockSize;
    // AutoCreate is read by TakeBookPuzzle; the trials of a grading never guess.
    Options& Settings;
    RandomSource& Random;
    // The window of a grading with the window shown, and the generator's.
    ProgressWindow& Checking;
    ProgressWindow& Creating;
    // Trials of one ten-trial grading may run on this many threads, each on a model of
    // its own; the shuffles are drawn first, in order, so the level does not depend on
    // this number.
    int TrialThreads = 1;
    // What the two windows show (the game's words are play/Messages.h's); empty where the
    // windows show nothing.
    WindowText CheckingText{};
    WindowText CreatingText{};

    int CellCount() const { return BlockSize * BlockSize * BlockSize * BlockSize; }
    // The symbols of the block size, as GridModel::SymbolSet has them.
    std::string_view SymbolSet() const { return AllSymbols.substr(0, static_cast<std::size_t>(BlockSize * BlockSize)); }
};

} // namespace kel
