// Line confined to a block (method 3).
//
// When every open cell of a row that can still hold a symbol lies in one block, the
// symbol belongs to that part of the row, so it is struck from the block's other cells.
// The same for columns. Every row first, then every column.
#include <array>
#include <bit>

#include "solver/Solver.h"
#include "solver/techniques/Confinement.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool FindLineInBlock(Run& run) {
    const GridTables& t = run.Tables();
    const CandidateGrid& g = run.Grid();
    const int n = t.n;
    const int N = t.N;
    run.RunMethod(Method::LineInBlock);
    bool result = false;

    for (const bool rows : {true, false}) {
        for (int line = 0; line < N; ++line) {
            const int lineUnit = rows ? t.RowUnit(line) : t.ColumnUnit(line);
            // Candidates only shrink within a run: while the line is unchanged its confined
            // symbols are the same and the blocks' cells that held none of them still hold
            // none.
            const std::uint64_t key = run.Stamp(lineUnit);
            if (run.NothingNewAt(Run::Scan::LineInBlock, lineUnit, key)) continue;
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
                const std::uint16_t& holders = g.Where[static_cast<size_t>(blockUnit * GridTables::MaxSide + s)];
                // Placed cells are not passed over: in a consistent grid they cannot hold
                // the symbol.
                const Struck done = StrikeAndPlace(
                    run, Confined{Method::LineInBlock, rows, line, blockUnit, blockUnit, s, false},
                    [&] { return holders & ~onLine; });
                if (done == Struck::Nothing) continue;
                result = struck = true;
                if (done == Struck::StoppedAtHint) return result;
            }
            if (!struck) run.NoteNothingFound(Run::Scan::LineInBlock, lineUnit, key);
        }
    }
    return result;
}

} // namespace kel
