#pragma once
// Givens that break the rule before any solving starts: the same symbol twice in one
// row, column or block. The solver, the hint and the grading take a puzzle's givens as
// true, so callers that accept outside puzzles refuse clashing ones first (as the game's
// cell entry refuses a clashing symbol).

#include <string>
#include <string_view>

namespace kel {

enum class ClashUnit { Row, Column, Block };

struct GivenClash {
    bool Found = false;
    int FirstCell = 0;   // cell numbers 1..CellCount, FirstCell < SecondCell
    int SecondCell = 0;
    char Symbol = 0;
    ClashUnit Unit = ClashUnit::Row;
    // "two 5 in row A (cells A1 and A4)"; rows by letter, columns by number, a block by
    // its top-left cell, as the solving log names them.
    std::string Text;
};

// The first clash in cell order (the clash whose later cell comes first; for that cell,
// row before column before block) among the givens of a puzzle string of block size
// gridSize. "0" and "." are empty cells; characters that are not symbols of the grid
// are not givens.
GivenClash FindGivenClash(int gridSize, std::string_view puzzle);

} // namespace kel
