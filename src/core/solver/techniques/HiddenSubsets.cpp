// Hidden pairs, triples and quads (method 5).
//
// Inside a column, row or block, K symbols (K = 2, 3, 4) that are candidates in exactly
// the same K cells and nowhere else in the unit must fill those cells, so each of the K
// cells is left with just those K symbols. Columns first, then rows, then blocks.
// Nothing is ever placed here: every cell keeps at least K symbols.
#include <array>
#include <bit>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

namespace {

constexpr int MaxSize = 4;

// Symbols (0-based indices, ascending) whose first cell in the unit is the same.
// Filled in as the groups are found, never read before (left uninitialised on purpose:
// clearing them cost more than the search).
struct Group {
    int firstPosition;
    int size;
    std::array<int, GridTables::MaxSide> members;
};

// Looks for the hidden groups of every size in one unit; true when one was applied.
bool SettleUnit(Run& run, int unit, UnitKind kind) {
    const GridTables& t = run.Tables();
    const int N = t.N;
    // A group of K symbols needs K symbols held by exactly K cells. The cells holding
    // each symbol are first counted for all symbols at once (three counter bits per
    // symbol and a flag for eight or more), and a unit without enough such symbols is
    // left at once.
    unsigned ones = 0, twos = 0, fours = 0, eights = 0;
    for (int p = 0; p < N; ++p) {
        const unsigned mask = run.Candidates(t.Cell(unit, p));
        const unsigned carry1 = ones & mask;
        ones ^= mask;
        const unsigned carry2 = twos & carry1;
        twos ^= carry1;
        eights |= fours & carry2;
        fours ^= carry2;
    }
    const unsigned belowFour = ~eights & ~fours;
    const unsigned heldBy[MaxSize + 1] = {0, 0, belowFour & twos & ~ones, belowFour & twos & ones,
                                          ~eights & fours & ~twos & ~ones};
    if (Run::CountOf(static_cast<CandidateMask>(heldBy[2])) < 2 && Run::CountOf(static_cast<CandidateMask>(heldBy[3])) < 3 &&
        Run::CountOf(static_cast<CandidateMask>(heldBy[4])) < 4)
        return false;

    // The unit as first read: for each symbol the positions of the cells holding it
    // (placed cells included). The larger sizes work from it too.
    std::array<std::uint16_t, GridTables::MaxSide> where;
    for (int s = 0; s < N; ++s)
        where[static_cast<size_t>(s)] = run.Grid().Where[static_cast<size_t>(unit * GridTables::MaxSide + s)];

    bool result = false;
    std::array<Group, GridTables::MaxSide> groups;
    for (int K = 2; K <= MaxSize; ++K) {
        const unsigned heldByK = heldBy[K];
        if (Run::CountOf(static_cast<CandidateMask>(heldByK)) < K) continue;
        // Each symbol held by exactly K cells joins the group of its first cell, or
        // opens a new group.
        int groupCount = 0;
        for (unsigned rest = heldByK; rest != 0; rest &= rest - 1) {
            const int h = std::countr_zero(rest);
            const int firstPosition = std::countr_zero(static_cast<unsigned>(where[static_cast<size_t>(h)]));
            int g = 0;
            while (g < groupCount && groups[static_cast<size_t>(g)].firstPosition != firstPosition) ++g;
            Group& group = groups[static_cast<size_t>(g)];
            if (g == groupCount) {
                ++groupCount;
                group.firstPosition = firstPosition;
                group.size = 0;
            }
            group.members[static_cast<size_t>(group.size++)] = h;
        }

        for (int g = 0; g < groupCount; ++g) {
            const Group& group = groups[static_cast<size_t>(g)];
            if (group.size != K) continue;
            // Every member sits in the same K cells as the first.
            const std::uint16_t positions = where[static_cast<size_t>(group.members[0])];
            bool rejected = false;
            CandidateMask symbols = 0;
            for (int m = 0; m < K; ++m) {
                const int h = group.members[static_cast<size_t>(m)];
                rejected = rejected || where[static_cast<size_t>(h)] != positions;
                symbols = static_cast<CandidateMask>(symbols | (1u << h));
            }
            if (rejected) continue;
            // Already done: every one of the K cells holds exactly the group's symbols.
            bool done = true;
            for (unsigned rest = positions; rest != 0 && done; rest &= rest - 1)
                done = run.Candidates(t.Cell(unit, std::countr_zero(rest))) == symbols;
            if (done) continue;

            SolveStep step = Run::Step(Method::HiddenSubsets, kind, t.Cell(unit, std::countr_zero(positions)), symbols);
            step.UnitIndex = static_cast<std::int16_t>(unit);
            step.Marker = Method::HiddenSubsets;
            for (unsigned rest = positions; rest != 0; rest &= rest - 1) {
                const int cell = t.Cell(unit, std::countr_zero(rest));
                step.Justify(cell);
                const auto struck = static_cast<CandidateMask>(run.Candidates(cell) & ~symbols);
                if (struck != 0) step.Strike(cell, struck);
            }
            run.Record(step);
            result = true;
            for (unsigned rest = positions; rest != 0; rest &= rest - 1)
                run.SetCandidates(t.Cell(unit, std::countr_zero(rest)), symbols);
        }
    }
    return result;
}

} // namespace

bool FindHiddenSubsets(Run& run) {
    const GridTables& t = run.Tables();
    run.RunMethod(Method::HiddenSubsets);
    bool result = false;
    const int firstUnits[] = {t.ColumnUnit(0), t.RowUnit(0), t.BlockUnit(0)};
    constexpr UnitKind kinds[] = {UnitKind::Column, UnitKind::Row, UnitKind::Block};
    for (int f = 0; f < 3; ++f) {
        for (int u = 0; u < t.N; ++u) {
            const int unit = firstUnits[f] + u;
            const std::uint64_t key = run.Stamp(unit);
            if (run.NothingNewAt(Run::Scan::HiddenSubsets, unit, key)) continue;
            if (SettleUnit(run, unit, kinds[f])) result = true;
            else run.NoteNothingFound(Run::Scan::HiddenSubsets, unit, key);
        }
    }
    return result;
}

} // namespace kel
