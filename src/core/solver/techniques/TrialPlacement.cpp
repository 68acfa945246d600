// Trial placement (method 8).
//
// One open cell at a time, in cell order, each of its candidates is placed in turn and
// its consequences propagated on the grid as it was at the call; the grid each trial
// leaves is compared and then dropped. A cell that ends up with the same single symbol
// in every trial is forced whichever candidate the tried cell really holds: it is placed
// and the method stops.
//
// A trial leaves no trace: it works on a copy of the grid and keeps no log, score,
// cells-to-go count, progress marker or method trail, as if they were all put back; only
// the method of the last logged step is the one the trials ran under, as it is after any
// placement. In hint mode a trial stops at the step that would capture a hint, as a
// logged placement does, and later trials of the same cell place only the tried cell.
#include <array>
#include <bit>
#include <string>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool TryPlacements(Solver& solver) {
    const GridTables& t = solver.Tables();
    const int count = t.Cells;
    RunState& state = solver.State;
    CandidateGrid& live = state.Grid;

    // The grid as it was at the call; every trial starts from it.
    const CandidateGrid start = live;
    // The cells, open at the call, that every trial of the tried cell so far has left
    // with the same text of at most one symbol, in cell order, with that text: a cell is
    // forced when it is still here after the last trial.
    std::array<std::int16_t, GridTables::MaxCells> agreedCell;
    std::array<CandidateMask, GridTables::MaxCells> agreedText;
    int agreed = 0;
    bool tried = false;

    for (int cell = 1; cell <= count; ++cell) {
        const CandidateMask text = start.Candidates[static_cast<size_t>(cell)];
        // Placed cells are passed over; so is a broken cell (no candidates, no trials).
        // The number of trials is the number of candidates, whatever the grid size.
        if (!Solver::IsOpen(text)) continue;
        tried = true;

        CandidateMask rest = text;
        for (int i = 1; rest != 0; ++i) {
            if (i > 1) live = start;
            const auto symbol = static_cast<CandidateMask>(rest & (~rest + 1u));  // the i-th symbol
            rest = static_cast<CandidateMask>(rest & (rest - 1));
            solver.SetCandidates(cell, symbol);
            solver.TrialPlace(cell);
            state.SingleStack[0] = 0;
            if (i == 1) {
                // The cells this trial settled: open at the call, open no longer now.
                agreed = 0;
                for (int row = 0; row < t.N; ++row) {
                    const int unit = t.RowUnit(row);
                    for (unsigned settled = start.Open[static_cast<size_t>(unit)] & ~live.Open[static_cast<size_t>(unit)];
                         settled != 0; settled &= settled - 1) {
                        const int j = t.Cell(unit, std::countr_zero(settled));
                        agreedCell[static_cast<size_t>(agreed)] = static_cast<std::int16_t>(j);
                        agreedText[static_cast<size_t>(agreed)] = live.Candidates[static_cast<size_t>(j)];
                        ++agreed;
                    }
                }
            } else {
                int kept = 0;
                for (int a = 0; a < agreed; ++a) {
                    const int j = agreedCell[static_cast<size_t>(a)];
                    if (live.Candidates[static_cast<size_t>(j)] != agreedText[static_cast<size_t>(a)]) continue;
                    agreedCell[static_cast<size_t>(kept)] = agreedCell[static_cast<size_t>(a)];
                    agreedText[static_cast<size_t>(kept)] = agreedText[static_cast<size_t>(a)];
                    ++kept;
                }
                agreed = kept;
            }
            // Once no cell agrees, the remaining trials cannot force one.
            if (agreed == 0) break;
        }
        state.HintFound = false;
        live = start;

        // The first forced cell decides; when every trial emptied it there is no result.
        if (agreed == 0 || agreedText[0] == 0) continue;
        const int forced = agreedCell[0];
        const CandidateMask forcedText = agreedText[0];

        // The trials' placements were the last steps logged.
        state.LastLoggedMethod = state.CurrentMethod;
        state.CurrentMethod = Method::TrialPlacement;
        solver.NoteProgress(Method::TrialPlacement);
        const std::string_view symbol = solver.SymbolText(std::countr_zero(static_cast<unsigned>(forcedText)));
        if (solver.LogText())
            solver.LogStep(Method::TrialPlacement, UnitKind::None, forced, symbol, solver.CellName(cell),
                           solver.Model.TextOf(text));
        else
            solver.LogStep(Method::TrialPlacement, UnitKind::None, forced, symbol);
        if (!state.HintFound) {
            solver.SetCandidates(forced, forcedText);
            solver.PlaceCell(forced);
        }
        return true;
    }
    if (tried) state.LastLoggedMethod = state.CurrentMethod;
    return false;
}

} // namespace kel
