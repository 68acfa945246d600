// Naked pairs (method 7).
//
// Two cells of a unit whose candidates are the same two symbols hold those two symbols
// between them, so both are struck from every other cell of the unit that contains
// them; a cell left with one symbol is placed at once. Rows, then columns, then blocks,
// always all three passes.
#include <array>
#include <bit>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

// Walks each unit's cell pairs p < q and reads the grid live, so a strike or placement made for
// one pair already counts for the next pair and the next unit. A pair logs one header, then one
// entry per symbol struck from a cell. Unlike a method that stops at its first success, the scan
// runs on after a strike and returns early only when a hint has been captured. True means at least
// one candidate was struck.
bool FindNakedPairs(Run& run) {
    const GridTables& t = run.Tables();
    const int N = t.N;
    const auto& live = run.Grid().Candidates;
    auto cand = [&](int cell) { return live[static_cast<size_t>(cell)]; };
    run.RunMethod(Method::NakedPairs);
    bool result = false;

    struct Pass {
        int firstUnit;
        UnitKind kind;
    };
    const Pass passes[] = {{t.RowUnit(0), UnitKind::Row}, {t.ColumnUnit(0), UnitKind::Column}, {t.BlockUnit(0), UnitKind::Block}};
    for (const Pass& pass : passes) {
        for (int u = 0; u < N; ++u) {
            const int unit = pass.firstUnit + u;
            // Taken before the scan, so the note at the end describes the unit as it was examined.
            const std::uint64_t key = run.Stamp(unit);
            if (run.NothingNewAt(Run::Scan::NakedPairs, unit, key)) continue;
            bool struck = false;
            for (int p = 0; p < N - 1; ++p) {
                const int first = t.Cell(unit, p);
                // Exactly two symbols.
                const unsigned rest = cand(first) & (cand(first) - 1u);
                // rest is the mask without its lowest bit. For 0b0110 it is 0b0100, and clearing
                // one more bit gives 0, so the cell passes; 0b0111 leaves 0b0100 and is skipped,
                // as are single and empty masks, whose rest is 0.
                if (rest == 0 || (rest & (rest - 1u)) != 0) continue;
                const CandidateMask pair = cand(first);  // stays as copied for every q
                for (int q = p + 1; q < N; ++q) {
                    const int second = t.Cell(unit, q);
                    if (cand(second) != pair) continue;

                    // For pair 0b101000 the lowest set bit is 0b1000; the bit width is 6, so the
                    // last symbol is 1 << 5 = 0b100000.
                    const CandidateMask symbols[2] = {
                        static_cast<CandidateMask>(pair & (~pair + 1u)),                                      // first symbol
                        static_cast<CandidateMask>(1u << (std::bit_width(static_cast<unsigned>(pair)) - 1)),  // last
                    };
                    // The header waits for the first real removal, so a pair with nothing to
                    // strike leaves no log entry.
                    bool headerWritten = false;
                    for (int r = 0; r < N; ++r) {
                        if (r == p || r == q) continue;
                        const int cell = t.Cell(unit, r);
                        for (const CandidateMask symbol : symbols) {
                            if ((cand(cell) & symbol) == 0) continue;
                            SolveStep step = Run::Step(Method::NakedPairs, pass.kind, 0, pair);
                            step.UnitIndex = static_cast<std::int16_t>(unit);
                            step.Justify(first);
                            step.Justify(second);
                            step.Marker = Method::NakedPairs;
                            if (!headerWritten) {
                                run.Record(step);
                                headerWritten = true;
                            }
                            run.Strike(cell, symbol);
                            // The same step, recorded above as the header for a first removal,
                            // becomes the removal entry: unit index, justifying cells and marker
                            // carry over.
                            step.Unit = UnitKind::None;
                            step.Cell = static_cast<std::int16_t>(cell);
                            step.Symbols = symbol;
                            step.Strike(cell, symbol);
                            if (Run::IsSingle(cand(cell)))
                                step.Placed = CellMark{static_cast<std::int16_t>(cell), cand(cell)};
                            run.Record(step);
                            result = true;
                            struck = true;
                            if (Run::IsSingle(cand(cell))) {
                                // The struck candidate stays removed, but the cell is not placed
                                // once a hint is held.
                                if (run.HintFound()) return true;
                                run.PlaceCell(cell);
                            }
                        }
                    }
                }
            }
            // A unit that lost a candidate is not noted, so the next call scans it again.
            if (!struck) run.NoteNothingFound(Run::Scan::NakedPairs, unit, key);
        }
    }
    return result;
}

} // namespace kel
