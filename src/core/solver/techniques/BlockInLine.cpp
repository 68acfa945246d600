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
    const GridTables& t = solver.Tables();
    const CandidateGrid& g = solver.State.Grid;
    const int n = t.n;
    const int N = t.N;
    solver.State.CurrentMethod = Method::BlockInLine;
    bool result = false;

    for (int block = 0; block < N; ++block) {
        const int blockUnit = t.BlockUnit(block);
        // Candidates only shrink within a run: while the block is unchanged its confined
        // symbols are the same and the lines' open cells that held none of them still
        // hold none.
        const std::uint64_t key = solver.Stamp(blockUnit);
        if (solver.StillClean(Solver::Scan::BlockInLine, blockUnit, key)) continue;
        bool struck = false;
        const unsigned open = g.Open[static_cast<size_t>(blockUnit)];
        // Per symbol, the one row (and the one column) of the block's band (stack) that
        // holds all its open cells in the block, or -1; taken before any removal.
        std::array<int, GridTables::MaxSide> onlyRow, onlyColumn;
        for (int s = 0; s < N; ++s) {
            const unsigned m = g.Where[static_cast<size_t>(blockUnit * GridTables::MaxSide + s)] & open;
            onlyRow[static_cast<size_t>(s)] = onlyColumn[static_cast<size_t>(s)] = -1;
            if (m == 0) continue;
            const int p = std::countr_zero(m);
            const int i = p / n, j = p % n;
            if ((m & ~static_cast<unsigned>(t.BlockRow[static_cast<size_t>(i)])) == 0)
                onlyRow[static_cast<size_t>(s)] = (block / n) * n + i;
            if ((m & ~static_cast<unsigned>(t.BlockColumn[static_cast<size_t>(j)])) == 0)
                onlyColumn[static_cast<size_t>(s)] = (block % n) * n + j;
        }

        for (const bool rows : {true, false}) {
            // The block's own stack (rows) or band (columns) along the line is left alone.
            const unsigned outside = t.AllPositions & ~static_cast<unsigned>(t.LineSegment[static_cast<size_t>(rows ? block % n : block / n)]);
            for (int s = 0; s < N; ++s) {
                const int line = rows ? onlyRow[static_cast<size_t>(s)] : onlyColumn[static_cast<size_t>(s)];
                if (line < 0) continue;
                const int lineUnit = rows ? t.RowUnit(line) : t.ColumnUnit(line);
                const std::uint16_t& holders = g.Where[static_cast<size_t>(lineUnit * GridTables::MaxSide + s)];
                const std::uint16_t& lineOpen = g.Open[static_cast<size_t>(lineUnit)];
                const auto bit = static_cast<CandidateMask>(1u << s);
                bool headerWritten = false;

                // The next position after k whose cell qualifies, read afresh after every
                // removal (a placement may change the line).
                for (int k = -1;;) {
                    const unsigned next = outside & holders & lineOpen & (static_cast<unsigned>(t.AllPositions) << (k + 1));
                    if (next == 0) break;
                    k = std::countr_zero(next);
                    const int cell = t.Cell(lineUnit, k);
                    solver.NoteProgress(Method::BlockInLine);
                    if (!headerWritten) {
                        std::string lineName;
                        if (solver.LogText())
                            lineName = rows ? std::string(1, static_cast<char>(65 + line)) : std::to_string(line + 1);
                        solver.LogStep(Method::BlockInLine, rows ? UnitKind::Row : UnitKind::Column, t.Cell(blockUnit, 0),
                                       solver.SymbolText(s), lineName);
                        result = true;
                        headerWritten = true;
                    }
                    solver.Strike(cell, bit);
                    struck = true;
                    solver.LogStep(Method::BlockInLine, UnitKind::None, cell, solver.SymbolText(s));
                    if (Solver::IsSingle(solver.Candidates(cell))) {
                        if (solver.State.HintFound) return result;
                        solver.PlaceCell(cell);
                    }
                }
            }
        }
        if (!struck) solver.MarkClean(Solver::Scan::BlockInLine, blockUnit, key);
    }
    return result;
}

} // namespace kel
