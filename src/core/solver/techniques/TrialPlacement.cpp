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
#include <utility>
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
    // The cells, open at the call, that every trial of the tried cell so far has left
    // with the same text of at most one symbol, in cell order, with that text. Keeping
    // only these instead of every trial's whole grid gives the same comparison: a cell
    // is forced when it is still here after the last trial.
    std::vector<std::pair<int, CandidateMask>> agreed;
    agreed.reserve(static_cast<size_t>(count));

    auto undo = [&] {
        std::copy(start.begin(), start.end(), live.begin());
        saved.PutBack(solver);
    };

    for (int tried = 1; tried <= count; ++tried) {
        const CandidateMask text = start[static_cast<size_t>(tried)];
        // Placed cells are passed over; so is a broken cell (no candidates, no trials).
        // The number of trials is the number of candidates, whatever the grid size.
        if (!Solver::IsOpen(text)) continue;

        CandidateMask rest = text;
        for (int i = 1; rest != 0; ++i) {
            live[tried] = static_cast<CandidateMask>(rest & (~rest + 1u));  // the i-th symbol
            rest = static_cast<CandidateMask>(rest & (rest - 1));
            solver.PlaceCell(tried);
            if (i == 1) {
                agreed.clear();
                for (int j = 1; j <= count; ++j) {
                    if (Solver::IsOpen(start[static_cast<size_t>(j)]) && !Solver::IsOpen(live[j]))
                        agreed.emplace_back(j, live[j]);
                }
            } else {
                std::erase_if(agreed, [&](const auto& entry) { return live[entry.first] != entry.second; });
            }
            // Once no cell agrees, the remaining trials cannot force one: every trial is
            // undone anyway, so they are left out.
            if (agreed.empty() || rest == 0) break;
            undo();
        }
        solver.HintFound = false;
        undo();

        // The first forced cell decides; when every trial emptied it there is no result.
        if (agreed.empty() || agreed.front().second == 0) continue;
        const int forced = agreed.front().first;
        const CandidateMask forcedText = agreed.front().second;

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
