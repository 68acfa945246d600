#pragma once
// The print job and the page layout: one, two or four puzzles per page, each a
// square grid with thick block borders, the givens centred in their cells, an
// optional level caption under it and the page number at the foot of the page.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PrintSurface.h"

namespace kel {

// What the next PrintAll prints. The print dialog and "Print This Puzzle" fill it.
struct PrintJob {
    int PrintCount = 1;                     // number of puzzles in the job
    std::vector<std::string> PrintPuzzles;  // puzzle i of the job is PrintPuzzles[i - 1]
    std::string PrintLevels;                // one digit (the level 0..6) per puzzle, same order
    int PrintShowNames = 0;                 // 1: print "level : " and the name under every grid
    int PrintPerPage = 1;                   // 1, 2 or 4
    // The player's entries of puzzle i ("0" elsewhere) are PrintEntries[i - 1]; a puzzle
    // beyond it, or with an empty text, has none.
    std::vector<std::string> PrintEntries;
    int PrintShowEntries = 0;               // 1: print the entries too, lighter than the givens

    // Back to the start-up values (also when the block size changes).
    void ResetPrintJob();
};

// Where the puzzles of one page go, in centimetres on the printable area.
struct PageLayout {
    double Cell = 0;           // side of one cell
    int PerPage = 1;           // 1, 2 or 4
    struct Point {
        double X = 0, Y = 0;
    };
    std::vector<Point> SlotCentres;  // in slot order: top to bottom, left to right
};

// The layout for PrintPerPage on a printable area of pw × ph centimetres, for
// a grid of sideLength cells a side. The frame leaves 2 cm on the left and 1 cm
// on the other sides; with two or four per page the cells are 15% smaller than
// the free square allows. Any per-page value other than 2 or 4 lays out one.
PageLayout LayoutFor(int perPage, int sideLength, double pw, double ph);

// What one PrintAll did.
struct PrintOutcome {
    bool Started = false;  // a document was begun
    bool Ok = true;        // false: the surface reported an error (Error says which)
    int Pages = 0;         // sheets printed
    int Printed = 0;       // puzzles printed
    std::string Error;
};

// The surface and what the layout reads besides the job.
struct PrintContext {
    PrintSurface& Surface;
    int GRIDSIZE = 3;                            // block size of the puzzles
    std::span<const std::string_view> LevelNames;  // names of levels 0..6
};

// Prints every puzzle of the job and ends the document. A job without puzzles
// starts no document. Entries beyond the puzzles the job holds are not printed.
PrintOutcome PrintAll(const PrintJob& job, PrintContext context);

// Draws one puzzle with its top-left corner at (x0, y0) and cells of `cell`
// centimetres, the givens in the current (bold, symbol-sized) font; with showName the
// caption "level : " and the level's name goes under it. The player's `entries` ("0"
// elsewhere; a cell holding a given is left alone) are printed in the same size, neither
// bold nor black, so the givens stand out.
void DrawPuzzle(PrintContext context, double y0, double x0, double cell, const std::string& puzzle,
                int level, bool showName, const std::string& entries = {});

} // namespace kel
