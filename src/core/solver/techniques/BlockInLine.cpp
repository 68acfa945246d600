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

    // Per row and per column crossing the block (by position in the block's band or
    // stack): the symbols of the block's open cells on it, and its number.
    std::array<unsigned, 16> symbolsOnRow{}, symbolsOnColumn{};
    std::array<int, 16> rowAt{}, columnAt{};

    for (int block = 0; block < N; ++block) {
        symbolsOnRow.fill(0);
        symbolsOnColumn.fill(0);
        for (int p = 0; p < N; ++p) {
            const int cell = model.UnitTable(block, p, 1);
            const unsigned mask = model.Candidates[cell];
            const int row = model.RowOf(cell), column = model.ColumnOf(cell);
            rowAt[static_cast<size_t>(row % n)] = row;
            columnAt[static_cast<size_t>(column % n)] = column;
            if (!Solver::IsOpen(static_cast<CandidateMask>(mask))) continue;
            symbolsOnRow[static_cast<size_t>(row % n)] |= mask;
            symbolsOnColumn[static_cast<size_t>(column % n)] |= mask;
        }

        for (const bool rows : {true, false}) {
            const std::array<unsigned, 16>& symbolsOn = rows ? symbolsOnRow : symbolsOnColumn;
            // The block's own band (rows) or stack (columns) along the line.
            const int ownPart = rows ? block % n : block / n;
            // The symbols found on exactly one of the lines.
            unsigned once = 0, twice = 0;
            for (int i = 0; i < n; ++i) {
                twice |= once & symbolsOn[static_cast<size_t>(i)];
                once |= symbolsOn[static_cast<size_t>(i)];
            }
            for (unsigned confined = once & ~twice; confined != 0; confined &= confined - 1) {
                const int s = std::countr_zero(confined);
                int i = 0;
                while (((symbolsOn[static_cast<size_t>(i)] >> s) & 1u) == 0) ++i;
                const int line = rows ? rowAt[static_cast<size_t>(i)] : columnAt[static_cast<size_t>(i)];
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
