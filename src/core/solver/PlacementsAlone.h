#pragma once
// Whether the placements alone solve a puzzle: its givens, and every cell their placements
// leave with one candidate, in turn, until nothing is left open.

#include <string_view>

namespace kel {

// True when placing the givens of the puzzle (block size 3 or 4, CellCount characters, any
// character outside the grid's symbols an empty cell), and every cell then left with one
// candidate, fills every cell without a clash. The cells so settled, and whether they fill
// the grid, do not depend on the order of the placements, so this is exactly the case in
// which a solver run finishes the puzzle while it places the givens, the same for the puzzle
// with its rows and columns rearranged. False for a wrong length or clashing givens.
bool SolvedByPlacements(std::string_view puzzle, int gridSize);

} // namespace kel
