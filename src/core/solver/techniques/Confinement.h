#pragma once
// The strike-and-place loop of the two confinement techniques (methods 3 and 4): a symbol
// confined to where a line crosses a block is struck from the cells of one unit, the
// header written before the first removal, every cell left with one symbol placed.

#include <bit>

#include "solver/Solver.h"

namespace kel {

// One confined symbol and the unit it is struck from.
struct Confined {
    Method method;      // LineInBlock or BlockInLine
    bool rows;          // the line is a row (else a column)
    int line;           // 0-based row or column number, named in the header
    int blockUnit;      // the block: the header is logged at its first cell
    int unit;           // the unit whose cells lose the symbol
    int symbol;         // 0-based
    // Log every removal (BlockInLine); otherwise only those that leave one symbol.
    bool logEveryRemoval;
};

enum class Struck { Nothing, Some, StoppedAtHint };

// Strikes the symbol from the cells of c.unit at the positions `positions()` gives, read
// afresh after every removal (a placement may change the unit), in position order.
template <class Positions>
Struck StrikeAndPlace(Run& run, const Confined& c, Positions positions) {
    const GridTables& t = run.Tables();
    const auto bit = static_cast<CandidateMask>(1u << c.symbol);
    Struck outcome = Struck::Nothing;
    for (int k = -1;;) {
        const unsigned next = positions() & (static_cast<unsigned>(t.AllPositions) << (k + 1));
        if (next == 0) break;
        k = std::countr_zero(next);
        const int cell = t.Cell(c.unit, k);
        const int corner = t.Cell(c.blockUnit, 0);
        if (outcome == Struck::Nothing) {
            // The header names the block by its first cell and the line.
            SolveStep header = Run::Step(c.method, c.rows ? UnitKind::Row : UnitKind::Column, corner, bit);
            header.UnitIndex = static_cast<std::int16_t>(c.rows ? t.RowUnit(c.line) : t.ColumnUnit(c.line));
            header.Justify(corner);
            header.Marker = c.method;
            run.Record(header);
            outcome = Struck::Some;
        }
        run.Strike(cell, bit);
        const CandidateMask left = run.Candidates(cell);
        const bool single = Run::IsSingle(left);
        SolveStep removal = Run::Step(c.method, UnitKind::None, cell, bit);
        removal.UnitIndex = static_cast<std::int16_t>(c.unit);
        removal.Strike(cell, bit);
        removal.Justify(corner);
        removal.Marker = c.method;
        if (single) removal.Placed = CellMark{static_cast<std::int16_t>(cell), left};
        removal.Counts = c.logEveryRemoval || single;
        run.Record(removal);
        if (single) {
            if (run.HintFound()) return Struck::StoppedAtHint;
            run.PlaceCell(cell);
        }
    }
    return outcome;
}

} // namespace kel
