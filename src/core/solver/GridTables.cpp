/*
 * Builds the lookup tables for the 9x9 and 16x16 grids from Geometry, so that solver code can
 * replace row, column and block arithmetic with array reads and bit masks. Build fills the unit
 * lists and segment masks first, because the per-cell masks at the end are cut from those
 * segments. TablesFor hands out shared, constant results.
 */
#include "solver/GridTables.h"

#include "model/Geometry.h"

namespace kel {

namespace {

GridTables Build(int n) {
    GridTables t;
    const Geometry g(n);
    t.n = n;
    t.N = g.N;
    t.Cells = g.CellCount();
    t.Units = 3 * g.N;
    // The shift is done in 32 bits, so N = 16 gives 0xFFFF after narrowing.
    t.AllPositions = static_cast<std::uint16_t>((1u << g.N) - 1);
    for (int u = 0; u < g.N; ++u) {
        for (int p = 0; p < g.N; ++p) {
            // The stride is MaxSide for both grid sizes, so with N = 9 the last seven slots of
            // each unit stay 0.
            t.UnitCells[static_cast<std::size_t>(t.RowUnit(u) * GridTables::MaxSide + p)] = static_cast<std::int16_t>(g.CellAt(u, p));
            t.UnitCells[static_cast<std::size_t>(t.ColumnUnit(u) * GridTables::MaxSide + p)] = static_cast<std::int16_t>(g.CellAt(p, u));
            t.UnitCells[static_cast<std::size_t>(t.BlockUnit(u) * GridTables::MaxSide + p)] = static_cast<std::int16_t>(g.BlockCell(u, p));
        }
    }
    for (int d = 0; d < n; ++d) {
        for (int i = 0; i < n; ++i) {
            // For n = 3 and d = 1, the segment and block row are bits 3 to 5 (0x38), the block
            // column bits 1, 4 and 7 (0x92).
            t.LineSegment[static_cast<std::size_t>(d)] |= static_cast<std::uint16_t>(1u << (d * n + i));
            t.BlockRow[static_cast<std::size_t>(d)] |= static_cast<std::uint16_t>(1u << (d * n + i));
            t.BlockColumn[static_cast<std::size_t>(d)] |= static_cast<std::uint16_t>(1u << (i * n + d));
        }
    }
    for (int cell = 1; cell <= t.Cells; ++cell) {
        const int r = g.RowOf(cell), c = g.ColumnOf(cell), b = g.BlockOf(cell);
        GridTables::Place& p = t.Of[static_cast<std::size_t>(cell)];
        p.Row = static_cast<std::uint8_t>(t.RowUnit(r));
        p.Column = static_cast<std::uint8_t>(t.ColumnUnit(c));
        p.Block = static_cast<std::uint8_t>(t.BlockUnit(b));
        p.InRow = static_cast<std::uint8_t>(c);
        p.InColumn = static_cast<std::uint8_t>(r);
        // Must number positions as BlockCell does, or BlockBit would point at another cell of
        // UnitCells.
        p.InBlock = static_cast<std::uint8_t>((r % n) * n + c % n);
        p.RowAt = static_cast<std::uint16_t>(p.Row * GridTables::MaxSide);
        p.ColumnAt = static_cast<std::uint16_t>(p.Column * GridTables::MaxSide);
        p.BlockAt = static_cast<std::uint16_t>(p.Block * GridTables::MaxSide);
        p.RowBit = static_cast<std::uint16_t>(1u << p.InRow);
        p.ColumnBit = static_cast<std::uint16_t>(1u << p.InColumn);
        p.BlockBit = static_cast<std::uint16_t>(1u << p.InBlock);
        // For n = 3 and c = 4, segment 1 is removed from 0x1FF, leaving 0x1C7.
        t.RowOutsideBlock[static_cast<std::size_t>(cell)] =
            static_cast<std::uint16_t>(t.AllPositions & ~t.LineSegment[static_cast<std::size_t>(c / n)]);
        t.ColumnOutsideBlock[static_cast<std::size_t>(cell)] =
            static_cast<std::uint16_t>(t.AllPositions & ~t.LineSegment[static_cast<std::size_t>(r / n)]);
    }
    return t;
}

} // namespace

const GridTables& TablesFor(int gridSize) {
    // Both sizes are built on the first call, whichever is asked for; any size other than 4 gets
    // the 9x9 tables.
    static const GridTables three = Build(3);
    static const GridTables four = Build(4);
    return gridSize == 4 ? four : three;
}

} // namespace kel
