#pragma once
// Fixed tables of the grid's geometry for the solver, one per block size, built once.
//
// Units are numbered rows 0..N-1, columns N..2N-1, blocks 2N..3N-1. Within a unit the
// positions run 0..N-1: a row's cells left to right, a column's top to bottom, a block's
// row by row (as Geometry::BlockCell numbers them). Masks over a unit's positions are 16 bits,
// bit p for position p.

#include <array>
#include <cstddef>
#include <cstdint>

namespace kel {

struct GridTables {
    static constexpr int MaxSide = 16;
    static constexpr int MaxCells = MaxSide * MaxSide;
    static constexpr int MaxUnits = 3 * MaxSide;

    int n = 0;      // block size
    int N = 0;      // side length
    int Cells = 0;  // N * N
    int Units = 0;  // 3 * N

    // Where a cell lies: its three units and its position in each.
    struct Place {
        std::uint8_t Row, Column, Block;  // unit numbers
        std::uint8_t InRow, InColumn, InBlock;  // positions
        // Where the units' symbol masks start (unit x MaxSide), and the positions as bits.
        std::uint16_t RowAt, ColumnAt, BlockAt;
        std::uint16_t RowBit, ColumnBit, BlockBit;
    };
    std::array<Place, MaxCells + 1> Of{};  // index 0 unused

    // The cell at position p of unit u: UnitCells[u * MaxSide + p].
    std::array<std::int16_t, MaxUnits * MaxSide> UnitCells{};

    // The positions of a row (by the cell's column) or a column (by the cell's row) that
    // lie outside the cell's block: the peers a placement visits after its block.
    std::array<std::uint16_t, MaxCells + 1> RowOutsideBlock{};
    std::array<std::uint16_t, MaxCells + 1> ColumnOutsideBlock{};

    // The positions of a line that cross block d of its band or stack (d = 0..n-1), and
    // the positions of a block that lie in its d-th row or column.
    std::array<std::uint16_t, 4> LineSegment{};
    std::array<std::uint16_t, 4> BlockRow{};
    std::array<std::uint16_t, 4> BlockColumn{};

    std::uint16_t AllPositions = 0;  // N bits

    int Cell(int unit, int position) const { return UnitCells[static_cast<std::size_t>(unit * MaxSide + position)]; }
    int RowUnit(int row) const { return row; }
    int ColumnUnit(int column) const { return N + column; }
    int BlockUnit(int block) const { return 2 * N + block; }
};

// The tables of block size 3 or 4.
const GridTables& TablesFor(int gridSize);

} // namespace kel
