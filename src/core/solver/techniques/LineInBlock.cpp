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

    // Per block crossed by the line: the symbols of the line's open cells in that block.
    std::array<unsigned, 16> symbolsIn{};

    for (const bool rows : {true, false}) {
        for (int line = 0; line < N; ++line) {
            symbolsIn.fill(0);
            for (int k = 0; k < N; ++k) {
                const int cell = rows ? model.UnitTable(line, k, 0) : model.UnitTable(k, line, 0);
                const unsigned mask = model.Candidates[cell];
                if (!Solver::IsOpen(static_cast<CandidateMask>(mask))) continue;
                symbolsIn[static_cast<size_t>(k / n)] |= mask;
            }
            // The symbols found in exactly one of the crossed blocks.
            unsigned once = 0, twice = 0;
            for (int d = 0; d < n; ++d) {
                twice |= once & symbolsIn[static_cast<size_t>(d)];
                once |= symbolsIn[static_cast<size_t>(d)];
            }

            for (unsigned confined = once & ~twice; confined != 0; confined &= confined - 1) {
                const int s = std::countr_zero(confined);
                int d = 0;
                while (((symbolsIn[static_cast<size_t>(d)] >> s) & 1u) == 0) ++d;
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
