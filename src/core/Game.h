#pragma once
// The program's state: one of each, owned by the main window (or by a test).

#include "book/PuzzleBook.h"
#include "files/DataPaths.h"
#include "model/Options.h"
#include "platform/RandomSource.h"
#include "play/PlayClock.h"
#include "play/PlayGrid.h"
#include "play/PuzzleEntry.h"
#include "printing/PrintJob.h"
#include "solver/Solver.h"

namespace kel {

struct Game {
    // Where the book, the help file and the settings are; the main window locates them
    // beside its program when the program did not.
    DataPaths paths;
    Options options;
    // Solves and hints the grid handed to it; the grid's block size is the play grid's.
    Solver solver;
    // The last solve of the grid (its log is what the status window shows); emptied with
    // the grid the solve was of, and by a hint.
    SolveReport lastReport;
    // The method the solver's last run (a solve or a hint) ended under. A solve's log
    // reads on from it (RunOptions::LogStartsUnder): after a hint it opens under the
    // hint's method, as the game's log always has.
    Method solverEndedUnder = Method::End;
    // The one random source of the game; the main window seeds it from the clock.
    SeededRandom random{0};
    // BookPath and LastPick; InitBook sets them up.
    PuzzleBook book;
    // What the next print prints; ResetPrintJob at start-up and on a new block size.
    PrintJob printJob;
    // What the player sees: the cells, their colours and pencil marks, the position Reset
    // returns to, the level shown, the undo history, and the block size of the game.
    PlayGrid play;
    // How long the player has been at the puzzle on the board.
    PlayClock clock;
    // The puzzle the player is typing in ("Enter a Puzzle"), while they do.
    PuzzleEntering entering;
};

} // namespace kel
