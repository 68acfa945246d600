#pragma once
// Cell numbering shared by every part of the program.
// Cells run 1..CellCount row by row from the top left; rows, columns, blocks and
// positions within a block count from 0.

#include <string>

namespace kel {

struct Geometry {
    int n = 3;   // block size (GRIDSIZE)
    int N = 9;   // side length

    constexpr Geometry() = default;
    constexpr explicit Geometry(int gridSize) : n(gridSize), N(gridSize * gridSize) {}

    constexpr int CellCount() const { return N * N; }
    constexpr int RowOf(int cell) const { return (cell - 1) / N; }
    constexpr int ColumnOf(int cell) const { return (cell - 1) % N; }
    constexpr int BlockOf(int cell) const { return ColumnOf(cell) / n + n * (RowOf(cell) / n); }
    constexpr int CellAt(int row, int column) const { return row * N + column + 1; }
    // Cell at position p (row-major inside the block) of block b.
    constexpr int BlockCell(int block, int p) const {
        const int j = block / n, i = block % n, m = p / n, f = p % n;
        return (j * n + m) * N + (i * n + f) + 1;
    }
};

// Name of a cell in messages: the row letter and the 1-based column ("C7", "P16").
inline std::string CellName(int cell, int sideLength) {
    return std::string(1, static_cast<char>('A' + (cell - 1) / sideLength)) + std::to_string((cell - 1) % sideLength + 1);
}

} // namespace kel
