// Hidden singles (method 2): a symbol that is still possible in exactly one open cell
// of a block, row or column goes there. Blocks first, then rows, then columns; a unit
// in which something was placed is scanned again before the next one.
#include <array>
#include <bit>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

namespace {

enum class UnitKind { Block, Row, Column };

// Cell at position p of unit u.
int UnitCell(const GridModel& model, UnitKind kind, int u, int p) {
    switch (kind) {
    case UnitKind::Block: return model.UnitTable(u, p, 1);
    case UnitKind::Row: return model.UnitTable(u, p, 0);
    case UnitKind::Column: return model.UnitTable(p, u, 0);
    }
    return 0;
}

} // namespace

bool FindHiddenSingles(Solver& solver) {
    GridModel& model = solver.Model;
    const int N = model.SideLength;
    solver.CurrentMethod = 2;
    bool result = false;

    const UnitKind kinds[] = {UnitKind::Block, UnitKind::Row, UnitKind::Column};
    for (UnitKind kind : kinds) {
        const char* subkind = kind == UnitKind::Block ? "B" : kind == UnitKind::Row ? "R" : "C";
        for (int u = 0; u < N; ++u) {
            std::array<int, 16> unit{};
            for (int p = 0; p < N; ++p) unit[static_cast<size_t>(p)] = UnitCell(model, kind, u, p);
            bool placed = true;
            while (placed) {
                placed = false;
                // The symbols held by exactly one open cell of the unit, counted for all
                // symbols at once: bits seen once so far, and bits seen twice or more.
                unsigned once = 0, twice = 0;
                std::array<int, 16> cells{};
                for (int p = 0; p < N; ++p) {
                    const unsigned mask = model.Candidates[unit[static_cast<size_t>(p)]];
                    if (Solver::IsSingle(static_cast<CandidateMask>(mask))) continue;
                    twice |= once & mask;
                    once |= mask;
                }
                unsigned alone = once & ~twice;
                if (alone == 0) continue;
                // Each such symbol's cell, taken before anything is placed.
                for (int p = 0; p < N; ++p) {
                    const int cell = unit[static_cast<size_t>(p)];
                    const unsigned mask = model.Candidates[cell];
                    if (Solver::IsSingle(static_cast<CandidateMask>(mask))) continue;
                    for (unsigned m = mask & alone; m != 0; m &= m - 1)
                        cells[static_cast<size_t>(std::countr_zero(m))] = cell;
                }
                for (; alone != 0; alone &= alone - 1) {
                    const int s = std::countr_zero(alone) + 1;
                    solver.NoteProgress(2);
                    const int cell = cells[static_cast<size_t>(s - 1)];
                    std::string blockName;
                    if (kind == UnitKind::Block && solver.BuildLogText)
                        blockName = solver.CellName(model.UnitTable(u, 0, 1));
                    solver.LogStep(2, subkind, cell, solver.SymbolText(s - 1), blockName);
                    result = true;
                    if (solver.HintFound) return true;
                    model.Candidates[cell] = static_cast<CandidateMask>(1u << (s - 1));
                    solver.PlaceCell(cell);
                    placed = true;
                }
            }
        }
    }
    return result;
}

} // namespace kel
