// Hidden singles (method 2): a symbol that is still possible in exactly one open cell
// of a block, row or column goes there. Blocks first, then rows, then columns; a unit
// in which something was placed is scanned again before the next one.
#include <array>
#include <bit>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool FindHiddenSingles(Run& run) {
    const GridTables& t = run.Tables();
    const CandidateGrid& g = run.Grid();
    const int N = t.N;
    run.RunMethod(Method::HiddenSingles);
    bool result = false;

    struct Pass {
        int firstUnit;
        UnitKind kind;
    };
    const Pass passes[] = {{t.BlockUnit(0), UnitKind::Block}, {t.RowUnit(0), UnitKind::Row}, {t.ColumnUnit(0), UnitKind::Column}};
    for (const Pass& pass : passes) {
        for (int u = 0; u < N; ++u) {
            const int unit = pass.firstUnit + u;
            if (run.NothingNewAt(Run::Scan::HiddenSingles, unit, run.Stamp(unit))) continue;
            const std::uint16_t* where = &g.Where[static_cast<size_t>(unit * GridTables::MaxSide)];
            bool placed = true;
            while (placed) {
                placed = false;
                // The symbols held by exactly one open cell of the unit, and that cell,
                // taken before anything is placed.
                const unsigned open = g.Open[static_cast<size_t>(unit)];
                unsigned alone = 0;
                std::array<int, GridTables::MaxSide> cells{};
                for (int s = 0; s < N; ++s) {
                    const unsigned m = where[s] & open;
                    if (m == 0 || (m & (m - 1)) != 0) continue;
                    alone |= 1u << s;
                    cells[static_cast<size_t>(s)] = t.Cell(unit, std::countr_zero(m));
                }
                for (; alone != 0; alone &= alone - 1) {
                    const int s = std::countr_zero(alone);
                    const int cell = cells[static_cast<size_t>(s)];
                    const auto symbol = static_cast<CandidateMask>(1u << s);
                    SolveStep step = Run::Step(Method::HiddenSingles, pass.kind, cell, symbol);
                    step.UnitIndex = static_cast<std::int16_t>(unit);
                    step.Marker = Method::HiddenSingles;
                    step.Placed = CellMark{static_cast<std::int16_t>(cell), symbol};
                    step.Strike(cell, static_cast<CandidateMask>(run.Candidates(cell) & ~symbol));
                    run.Record(step);
                    result = true;
                    if (run.HintFound()) return true;
                    run.SetCandidates(cell, symbol);
                    run.PlaceCell(cell);
                    placed = true;
                }
            }
            run.NoteNothingFound(Run::Scan::HiddenSingles, unit, run.Stamp(unit));
        }
    }
    return result;
}

} // namespace kel
