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
    const GridTables& t = solver.Tables();
    const CandidateGrid& g = solver.State.Grid;
    const int n = t.n;
    const int N = t.N;
    solver.State.CurrentMethod = Method::LineInBlock;
    bool result = false;

    for (const bool rows : {true, false}) {
        for (int line = 0; line < N; ++line) {
            const int lineUnit = rows ? t.RowUnit(line) : t.ColumnUnit(line);
            // Candidates only shrink within a run: while the line is unchanged its confined
            // symbols are the same and the blocks' cells that held none of them still hold
            // none.
            const std::uint64_t key = solver.Stamp(lineUnit);
            if (solver.StillClean(Solver::Scan::LineInBlock, lineUnit, key)) continue;
            bool struck = false;
            const unsigned open = g.Open[static_cast<size_t>(lineUnit)];
            // The symbols whose open cells in the line all lie in one block, and that
            // block's place along the line; taken before any removal.
            unsigned confined = 0;
            std::array<int, GridTables::MaxSide> segmentOf{};
            for (int s = 0; s < N; ++s) {
                const unsigned m = g.Where[static_cast<size_t>(lineUnit * GridTables::MaxSide + s)] & open;
                if (m == 0) continue;
                const int d = std::countr_zero(m) / n;
                if ((m & ~static_cast<unsigned>(t.LineSegment[static_cast<size_t>(d)])) != 0) continue;
                confined |= 1u << s;
                segmentOf[static_cast<size_t>(s)] = d;
            }

            for (; confined != 0; confined &= confined - 1) {
                const int s = std::countr_zero(confined);
                const int d = segmentOf[static_cast<size_t>(s)];
                const int block = rows ? n * (line / n) + d : n * d + line / n;
                const int blockUnit = t.BlockUnit(block);
                // The block's positions on the line are left alone.
                const unsigned onLine = rows ? t.BlockRow[static_cast<size_t>(line % n)] : t.BlockColumn[static_cast<size_t>(line % n)];
                const auto bit = static_cast<CandidateMask>(1u << s);
                const std::uint16_t& holders = g.Where[static_cast<size_t>(blockUnit * GridTables::MaxSide + s)];
                bool headerWritten = false;

                // Placed cells are not passed over: in a consistent grid they cannot hold
                // the symbol. The next position is read afresh after every removal (a
                // placement may change the block).
                for (int p = -1;;) {
                    const unsigned next = holders & ~onLine & (static_cast<unsigned>(t.AllPositions) << (p + 1));
                    if (next == 0) break;
                    p = std::countr_zero(next);
                    const int cell = t.Cell(blockUnit, p);
                    solver.NoteProgress(Method::LineInBlock);
                    if (!headerWritten) {
                        std::string lineName;
                        if (solver.LogText())
                            lineName = rows ? std::string(1, static_cast<char>(65 + line)) : std::to_string(line + 1);
                        solver.LogStep(Method::LineInBlock, rows ? UnitKind::Row : UnitKind::Column, t.Cell(blockUnit, 0),
                                       solver.SymbolText(s), lineName);
                        result = true;
                        headerWritten = true;
                    }
                    solver.Strike(cell, bit);
                    struck = true;
                    if (Solver::IsSingle(solver.Candidates(cell))) {
                        solver.LogStep(Method::LineInBlock, UnitKind::None, cell, solver.SymbolText(s));
                        if (solver.State.HintFound) return result;
                        solver.PlaceCell(cell);
                    }
                }
            }
            if (!struck) solver.MarkClean(Solver::Scan::LineInBlock, lineUnit, key);
        }
    }
    return result;
}

} // namespace kel
