// Hidden pairs, triples and quads (method 5).
//
// Inside a column, row or block, K symbols (K = 2, 3, 4) that are candidates in exactly
// the same K cells and nowhere else in the unit must fill those cells, so each of the K
// cells is left with just those K symbols. Columns first, then rows, then blocks.
// Nothing is ever placed here: every cell keeps at least K symbols.
#include <array>
#include <bit>
#include <string>

#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

namespace {

constexpr int MaxSize = 4;

// Per symbol of one unit: how many cells hold it (placed cells included) and the
// first four of them in unit order.
struct Tally {
    int count = 0;
    std::array<int, MaxSize + 1> cells{};  // 1..4 used
};

// Symbols (0-based indices, ascending) that share their first cell.
struct Group {
    int size = 0;
    std::array<int, 16> members{};
};

std::string GroupMessage(Solver& solver, const Group& group, const Tally& first, int K) {
    std::string message = "The values ";
    for (int m = 0; m < group.size; ++m) {
        if (m > 0) message += " and ";
        message += solver.SymbolText(group.members[static_cast<size_t>(m)]);
    }
    message += " are set to field [";
    for (int k = 1; k <= K; ++k) {
        if (k > 1) message += " and [";
        message += solver.CellName(first.cells[static_cast<size_t>(k)]);
        message += "]";
    }
    return message;
}

// Looks for the hidden groups of every size in one unit; true when one was applied.
bool SettleUnit(Solver& solver, const std::array<int, 16>& unit) {
    GridModel& model = solver.Model;
    const int N = model.SideLength;
    bool result = false;

    // A group of K symbols needs K symbols held by exactly K cells. The cells holding each
    // symbol are first counted for all symbols at once (three counter bits per symbol and
    // a flag for eight or more), and a unit without enough such symbols is left at once.
    unsigned ones = 0, twos = 0, fours = 0, eights = 0;
    for (int p = 0; p < N; ++p) {
        const unsigned mask = model.Candidates[unit[static_cast<size_t>(p)]];
        const unsigned carry1 = ones & mask;
        ones ^= mask;
        const unsigned carry2 = twos & carry1;
        twos ^= carry1;
        eights |= fours & carry2;
        fours ^= carry2;
    }
    const unsigned belowFour = ~eights & ~fours;
    const auto heldBy2 = static_cast<CandidateMask>(belowFour & twos & ~ones);
    const auto heldBy3 = static_cast<CandidateMask>(belowFour & twos & ones);
    const auto heldBy4 = static_cast<CandidateMask>(~eights & fours & ~twos & ~ones);
    if (Solver::CountOf(heldBy2) < 2 && Solver::CountOf(heldBy3) < 3 && Solver::CountOf(heldBy4) < 4)
        return false;

    std::array<Tally, 16> tally{};
    for (int p = 0; p < N; ++p) {
        const int cell = unit[static_cast<size_t>(p)];
        for (unsigned mask = model.Candidates[cell]; mask != 0; mask &= mask - 1) {
            Tally& t = tally[static_cast<size_t>(std::countr_zero(mask))];
            ++t.count;
            if (t.count <= MaxSize) t.cells[static_cast<size_t>(t.count)] = cell;
        }
    }

    std::array<Group, 16> groups;
    for (int K = 2; K <= MaxSize; ++K) {
        // Form the groups: each symbol held by exactly K cells joins every group whose
        // last member has the same first cell, or opens a new group.
        int groupCount = 0;
        for (int h = 0; h < N; ++h) {
            if (tally[static_cast<size_t>(h)].count != K) continue;
            const int firstCell = tally[static_cast<size_t>(h)].cells[1];
            bool joined = false;
            for (int g = 0; g < groupCount; ++g) {
                Group& group = groups[static_cast<size_t>(g)];
                const int last = group.members[static_cast<size_t>(group.size - 1)];
                if (tally[static_cast<size_t>(last)].cells[1] == firstCell) {
                    group.members[static_cast<size_t>(group.size++)] = h;
                    joined = true;
                }
            }
            if (!joined) {
                Group& group = groups[static_cast<size_t>(groupCount++)];
                group.size = 1;
                group.members[0] = h;
            }
        }

        for (int g = 0; g < groupCount; ++g) {
            const Group& group = groups[static_cast<size_t>(g)];
            if (group.size != K) continue;
            const Tally& first = tally[static_cast<size_t>(group.members[0])];

            // Member check: every member sits in the same K cells as the first.
            bool rejected = false;
            for (int m = 1; m < K && !rejected; ++m) {
                const Tally& other = tally[static_cast<size_t>(group.members[static_cast<size_t>(m)])];
                for (int k = 1; k <= K; ++k) {
                    if (other.cells[static_cast<size_t>(k)] != first.cells[static_cast<size_t>(k)]) {
                        rejected = true;
                        break;
                    }
                }
            }

            CandidateMask symbols = 0;
            for (int m = 0; m < K; ++m)
                symbols = static_cast<CandidateMask>(symbols | (1u << group.members[static_cast<size_t>(m)]));

            // Already done: every one of the K cells holds exactly the group's symbols.
            int done = 0;
            for (int k = 1; k <= K; ++k)
                if (model.Candidates[first.cells[static_cast<size_t>(k)]] == symbols) ++done;
            if (done == K) rejected = true;
            if (rejected) continue;

            solver.LogStep(5, "", 1, solver.BuildLogText ? GroupMessage(solver, group, first, K) : std::string());
            result = true;
            for (int k = 1; k <= K; ++k) model.Candidates[first.cells[static_cast<size_t>(k)]] = symbols;
            solver.NoteProgress(5);
        }
        // The tally is not rebuilt: the larger sizes work from the unit as first read.
    }
    return result;
}

} // namespace

bool FindHiddenSubsets(Solver& solver) {
    GridModel& model = solver.Model;
    const int N = model.SideLength;
    solver.CurrentMethod = 5;
    bool result = false;

    std::array<int, 16> unit{};
    for (int layout = 0; layout < 3; ++layout) {  // columns, rows, blocks
        for (int u = 0; u < N; ++u) {
            for (int p = 0; p < N; ++p) {
                unit[static_cast<size_t>(p)] = layout == 0   ? model.UnitTable(p, u, 0)
                                               : layout == 1 ? model.UnitTable(u, p, 0)
                                                             : model.UnitTable(u, p, 1);
            }
            if (SettleUnit(solver, unit)) result = true;
        }
    }
    return result;
}

} // namespace kel
