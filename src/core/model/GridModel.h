#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Geometry.h"

namespace kel {

// One bit per symbol: bit i stands for the i-th character of SymbolSet (0-based).
using CandidateMask = std::uint16_t;

inline constexpr std::string_view AllSymbols = "123456789ABCDEFG";

// Every cell of a grid of side `side` (candidates[1..side * side]; element 0 unused)
// holds one symbol and every row holds every symbol once (columns and blocks are not
// examined).
bool RowsComplete(const CandidateMask* candidates, int side);

// The grid model: geometry, symbol alphabet, the recorded cell values and the
// candidates of every cell.
class GridModel {
public:
    int GRIDSIZE = 0;
    int SideLength = 0;
    int CellCount = 0;
    std::string SymbolSet;
    std::vector<std::string> CellValues;    // index 0..CellCount, 0 unused
    std::vector<CandidateMask> Candidates;  // index 0..CellCount, 0 unused

    // Builds the model for GRIDSIZE (3 when it is 0).
    void InitGridModel();
    // Empties the puzzle state: no values, every candidate open.
    void ResetGridModel();
    void SetCellValue(int cell, std::string_view value);

    Geometry Geo() const { return Geometry(GRIDSIZE); }
    int RowOf(int cell) const { return (cell - 1) / SideLength; }
    int ColumnOf(int cell) const { return (cell - 1) % SideLength; }
    int BlockOf(int cell) const { return Geo().BlockOf(cell); }
    int CellAt(int row, int column) const { return row * SideLength + column + 1; }

    CandidateMask FullMask() const { return static_cast<CandidateMask>((1u << SideLength) - 1); }
    // Index (0-based) of a symbol in SymbolSet, or -1.
    int SymbolIndex(char symbol) const;
    CandidateMask MaskOf(std::string_view text) const;
    std::string TextOf(CandidateMask mask) const;
    std::string CandidateText(int cell) const { return TextOf(Candidates[cell]); }
};

} // namespace kel
