// Block confined to a line (method 4).
//
// When every open cell of a block that can still hold a symbol lies in one row, the
// symbol belongs to that part of the row, so it is struck from the row's cells outside
// the block. The same for columns. Block by block, the row part before the column part.
#include <array>
#include <bit>

#include "solver/Solver.h"
#include "solver/techniques/Confinement.h"
#include "solver/techniques/Techniques.h"

namespace kel {

bool FindBlockInLine(Run& run) {
    const GridTables& t = run.Tables();
    const CandidateGrid& g = run.Grid();
    const int n = t.n;
    const int N = t.N;
    run.RunMethod(Method::BlockInLine);
    bool result = false;

    for (int block = 0; block < N; ++block) {
        const int blockUnit = t.BlockUnit(block);
        // Candidates only shrink within a run: while the block is unchanged its confined
        // symbols are the same and the lines' open cells that held none of them still
        // hold none.
        const std::uint64_t key = run.Stamp(blockUnit);
        if (run.NothingNewAt(Run::Scan::BlockInLine, blockUnit, key)) continue;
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
                const Struck done = StrikeAndPlace(
                    run, Confined{Method::BlockInLine, rows, line, blockUnit, lineUnit, s, true},
                    [&] { return outside & holders & lineOpen; });
                if (done == Struck::Nothing) continue;
                result = struck = true;
                if (done == Struck::StoppedAtHint) return result;
            }
        }
        if (!struck) run.NoteNothingFound(Run::Scan::BlockInLine, blockUnit, key);
    }
    return result;
}

} // namespace kel
