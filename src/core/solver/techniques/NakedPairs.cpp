// Naked pairs (method 7).
//
// Two cells of a unit whose candidates are the same two symbols hold those two symbols
// between them, so both are struck from every other cell of the unit that contains
// them; a cell left with one symbol is placed at once. Rows, then columns, then blocks,
// always all three passes.
#include <array>
#include <bit>
#include <string>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool FindNakedPairs(Solver& solver) {
    GridModel& model = solver.Model;
    const int N = model.SideLength;
    std::vector<CandidateMask>& live = model.Candidates;
    solver.CurrentMethod = 7;
    bool result = false;

    std::array<int, 16> unit{};
    for (int pass = 0; pass < 3; ++pass) {  // rows, columns, blocks
        const char* subkind = pass == 0 ? "R" : pass == 1 ? "C" : "B";
        for (int u = 0; u < N; ++u) {
            for (int p = 0; p < N; ++p) {
                unit[static_cast<size_t>(p)] = pass == 0   ? model.UnitTable(u, p, 0)
                                               : pass == 1 ? model.UnitTable(p, u, 0)
                                                           : model.UnitTable(u, p, 1);
            }

            for (int p = 0; p < N - 1; ++p) {
                const int first = unit[static_cast<size_t>(p)];
                if (Solver::CountOf(live[first]) != 2) continue;
                const CandidateMask pair = live[first];  // stays as copied for every q
                for (int q = p + 1; q < N; ++q) {
                    const int second = unit[static_cast<size_t>(q)];
                    if (live[second] != pair) continue;

                    const CandidateMask symbols[2] = {
                        static_cast<CandidateMask>(pair & (~pair + 1u)),          // first symbol
                        static_cast<CandidateMask>(1u << (std::bit_width(static_cast<unsigned>(pair)) - 1)),  // last
                    };
                    bool headerWritten = false;
                    for (int t = 0; t < N; ++t) {
                        if (t == p || t == q) continue;
                        const int cell = unit[static_cast<size_t>(t)];
                        for (const CandidateMask symbol : symbols) {
                            if ((live[cell] & symbol) == 0) continue;
                            solver.NoteProgress(7);
                            if (!headerWritten) {
                                if (solver.BuildLogText) {
                                    solver.LogStep(7, subkind, 0, model.TextOf(pair), solver.CellName(first),
                                                   solver.CellName(second),
                                                   pass == 2 ? solver.CellName(model.UnitTable(u, 0, 1))
                                                             : std::string());
                                } else {
                                    solver.LogStep(7, subkind, 0);
                                }
                                headerWritten = true;
                            }
                            live[cell] = static_cast<CandidateMask>(live[cell] & ~symbol);
                            solver.LogStep(7, "", cell,
                                           solver.SymbolText(std::countr_zero(static_cast<unsigned>(symbol))));
                            result = true;
                            if (Solver::IsSingle(live[cell])) {
                                if (solver.HintFound) return true;
                                solver.PlaceCell(cell);
                            }
                        }
                    }
                }
            }
        }
    }
    return result;
}

} // namespace kel
