// Block confined to a line (method 4).
//
// When every open cell of a block that can still hold a symbol lies in one row, the
// symbol belongs to that part of the row, so it is struck from the row's cells outside
// the block. The same for columns. Block by block, the row part before the column part.
#include <array>
#include <bit>
#include <string>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool ReduceLineFromBlock(Solver& solver) {
    GridModel& model = solver.Model;
    const int n = model.GRIDSIZE;
    const int N = model.SideLength;
    solver.CurrentMethod = 4;
    bool result = false;

    // Per symbol (0-based index): the rows and the columns (one bit each) of the
    // block's open cells that hold it.
    std::array<CandidateMask, 16> rowsOf{};
    std::array<CandidateMask, 16> columnsOf{};

    for (int block = 0; block < N; ++block) {
        rowsOf.fill(0);
        columnsOf.fill(0);
        for (int p = 0; p < N; ++p) {
            const int cell = model.UnitTable(block, p, 1);
            unsigned mask = model.Candidates[cell];
            if (!Solver::IsOpen(static_cast<CandidateMask>(mask))) continue;
            const auto rowBit = static_cast<CandidateMask>(1u << model.RowOf(cell));
            const auto columnBit = static_cast<CandidateMask>(1u << model.ColumnOf(cell));
            for (; mask != 0; mask &= mask - 1) {
                rowsOf[std::countr_zero(mask)] |= rowBit;
                columnsOf[std::countr_zero(mask)] |= columnBit;
            }
        }

        for (const bool rows : {true, false}) {
            const std::array<CandidateMask, 16>& linesOf = rows ? rowsOf : columnsOf;
            // The block's own band (rows) or stack (columns) along the line.
            const int ownPart = rows ? block % n : block / n;
            for (int s = 0; s < N; ++s) {
                if (!Solver::IsSingle(linesOf[s])) continue;
                const int line = std::countr_zero(static_cast<unsigned>(linesOf[s]));
                const auto bit = static_cast<CandidateMask>(1u << s);
                bool headerWritten = false;

                for (int k = 0; k < N; ++k) {
                    if (k / n == ownPart) continue;
                    const int cell = rows ? model.UnitTable(line, k, 0) : model.UnitTable(k, line, 0);
                    const CandidateMask mask = model.Candidates[cell];
                    if (!Solver::IsOpen(mask) || (mask & bit) == 0) continue;

                    solver.NoteProgress(4);
                    if (!headerWritten) {
                        std::string lineName;
                        if (solver.BuildLogText)
                            lineName = rows ? std::string(1, static_cast<char>(65 + line))
                                            : std::to_string(line + 1);
                        solver.LogStep(4, rows ? "R" : "C", model.UnitTable(block, 0, 1),
                                       solver.SymbolText(s), lineName);
                        result = true;
                        headerWritten = true;
                    }
                    model.Candidates[cell] = static_cast<CandidateMask>(mask & ~bit);
                    solver.LogStep(4, "", cell, solver.SymbolText(s));
                    if (Solver::IsSingle(model.Candidates[cell])) {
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
