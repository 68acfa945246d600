// Line confined to a block (method 3).
//
// When every open cell of a row that can still hold a symbol lies in one block, the
// symbol belongs to that part of the row, so it is struck from the block's other cells.
// The same for columns. Every row first, then every column.
#include <array>
#include <bit>
#include <string>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool ReduceBlockFromLine(Solver& solver) {
    GridModel& model = solver.Model;
    const int n = model.GRIDSIZE;
    const int N = model.SideLength;
    solver.CurrentMethod = 3;
    bool result = false;

    // Per symbol (0-based index): one bit per block crossed by the line in which the
    // symbol is still a candidate of an open cell.
    std::array<CandidateMask, 16> blocksOf{};

    for (const bool rows : {true, false}) {
        for (int line = 0; line < N; ++line) {
            blocksOf.fill(0);
            for (int k = 0; k < N; ++k) {
                const int cell = rows ? model.UnitTable(line, k, 0) : model.UnitTable(k, line, 0);
                unsigned mask = model.Candidates[cell];
                if (!Solver::IsOpen(static_cast<CandidateMask>(mask))) continue;
                for (; mask != 0; mask &= mask - 1) blocksOf[std::countr_zero(mask)] |= static_cast<CandidateMask>(1u << (k / n));
            }

            for (int s = 0; s < N; ++s) {
                if (!Solver::IsSingle(blocksOf[s])) continue;
                const int d = std::countr_zero(static_cast<unsigned>(blocksOf[s]));
                const int block = rows ? n * (line / n) + d : n * d + line / n;
                const auto bit = static_cast<CandidateMask>(1u << s);
                bool headerWritten = false;

                for (int p = 0; p < N; ++p) {
                    const int cell = model.UnitTable(block, p, 1);
                    const int along = rows ? model.RowOf(cell) : model.ColumnOf(cell);
                    if (along == line || (model.Candidates[cell] & bit) == 0) continue;

                    solver.NoteProgress(3);
                    if (!headerWritten) {
                        std::string lineName;
                        if (solver.BuildLogText)
                            lineName = rows ? std::string(1, static_cast<char>(65 + line))
                                            : std::to_string(line + 1);
                        solver.LogStep(3, rows ? "R" : "C", model.UnitTable(block, 0, 1),
                                       solver.SymbolText(s), lineName);
                        result = true;
                        headerWritten = true;
                    }
                    model.Candidates[cell] = static_cast<CandidateMask>(model.Candidates[cell] & ~bit);
                    if (Solver::IsSingle(model.Candidates[cell])) {
                        solver.LogStep(3, "", cell, solver.SymbolText(s));
                        if (solver.HintFound) return result;
                        solver.PlaceCell(cell);
                    }
                }
            }
        }
    }
    return result;
}

} // namespace kel
