// Trial placement (method 8).
//
// One open cell at a time, in cell order, each of its candidates is placed in turn and
// its consequences propagated; the grid each trial leaves is noted and the trial undone.
// A cell that ends up with the same single symbol in every trial is forced whichever
// candidate the tried cell really holds: it is placed and the method stops.
//
// A trial leaves no trace: the candidates, the log text, the score, the cells-to-go
// count, the progress marker and the method trail are put back after each one, and the
// stack of cells waiting to be placed is emptied (a trial cut short by a captured hint
// can leave cells on it that belong to the undone grid).
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

namespace {

// The figures a trial may change, taken once per call.
struct Bookkeeping {
    size_t logLength = 0;  // the log only grows during a trial
    std::int64_t score = 0;
    int cellsToGo = 0;
    int progressMarker = 0;
    std::string methodTrail;

    static Bookkeeping Take(const Solver& solver) {
        return {solver.SolveLog.size(), solver.DifficultyScore, solver.CellsToGo,
                solver.ProgressMarker, solver.MethodTrail};
    }
    void PutBack(Solver& solver) const {
        solver.SolveLog.resize(logLength);
        solver.DifficultyScore = score;
        solver.CellsToGo = cellsToGo;
        solver.ProgressMarker = progressMarker;
        solver.MethodTrail = methodTrail;
        solver.SingleStack[0] = 0;
    }
};

} // namespace

bool TryPlacements(Solver& solver) {
    GridModel& model = solver.Model;
    const int count = model.CellCount;
    std::vector<CandidateMask>& live = model.Candidates;

    // Row 0: the grid as it was at the call, to which every trial is undone.
    const std::vector<CandidateMask> start(live.begin(), live.begin() + count + 1);
    const Bookkeeping saved = Bookkeeping::Take(solver);
    // Rows 1..n-1: the grids left by the stored trials of the tried cell.
    std::vector<std::vector<CandidateMask>> trials;

    auto undo = [&] {
        std::copy(start.begin(), start.end(), live.begin());
        saved.PutBack(solver);
    };

    for (int tried = 1; tried <= count; ++tried) {
        const CandidateMask text = start[static_cast<size_t>(tried)];
        const int n = Solver::CountOf(text);
        // Placed cells are passed over; so is a broken cell (no candidates, no trials).
        if (n <= 1) continue;

        if (trials.size() < static_cast<size_t>(n - 1)) trials.resize(static_cast<size_t>(n - 1));
        CandidateMask rest = text;
        for (int i = 1; i <= n; ++i) {
            live[tried] = static_cast<CandidateMask>(rest & (~rest + 1u));  // i-th symbol
            rest = static_cast<CandidateMask>(rest & (rest - 1));
            solver.PlaceCell(tried);
            if (i < n) {
                trials[static_cast<size_t>(i - 1)].assign(live.begin(), live.begin() + count + 1);
                undo();
            }
        }
        solver.HintFound = false;

        // Compare: the first cell open before the trials that every trial leaves with the
        // same text of at most one symbol.
        int forced = 0;
        CandidateMask forcedText = 0;
        for (int j = 1; j <= count; ++j) {
            if (Solver::CountOf(start[static_cast<size_t>(j)]) <= 1) continue;
            const CandidateMask last = live[j];
            if (Solver::CountOf(last) > 1) continue;
            bool same = true;
            for (int i = 0; i < n - 1 && same; ++i) same = trials[static_cast<size_t>(i)][static_cast<size_t>(j)] == last;
            if (same) {
                forced = j;
                forcedText = last;
                break;
            }
        }
        undo();
        // No forced cell, or the first one was emptied by every trial: no result here.
        if (forcedText == 0) continue;

        solver.CurrentMethod = 8;
        solver.NoteProgress(8);
        const std::string_view symbol = solver.SymbolText(std::countr_zero(static_cast<unsigned>(forcedText)));
        if (solver.BuildLogText)
            solver.LogStep(8, "", forced, symbol, solver.CellName(tried), model.TextOf(text));
        else
            solver.LogStep(8, "", forced, symbol);
        if (!solver.HintFound) {
            live[forced] = forcedText;
            solver.PlaceCell(forced);
        }
        return true;
    }
    saved.PutBack(solver);
    return false;
}

} // namespace kel
