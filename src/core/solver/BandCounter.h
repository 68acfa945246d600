#pragma once
// The 9x9 counter behind CountWithin and CountWithout: a search over bit boards, one 27-bit
// word per symbol and band of three rows, much faster than the general search of
// SolutionCounter.cpp. It finds the solutions in another order than the general search:
// SolutionCounter.cpp hands on its first solution where it is the only one, and its list
// only to callers that look at the solutions as a set.

#include <cstdint>
#include <string>
#include <string_view>

#include "solver/SolutionCounter.h"

namespace kel {

struct BandCount {
    CountResult Result;
    // The search passed `branchCap` branches and stopped without an answer: the general
    // search, which learns where contradictions arise, takes over.
    bool GaveUp = false;
    // The first solution found (81 symbols), when Result.Solutions > 0 and it was asked for.
    std::string First;
};

// Counts the solutions of a 9x9 puzzle (81 characters, "0" or "." for an empty cell, "1".."9"
// otherwise) up to `limit` (1 or more) within the budget, as CountWithin does. With
// `withoutCell` an open cell (0..80) and `withoutSymbol` 0..8, only the solutions whose cell
// does not hold that symbol count. Givens that clash or another character give none. With
// `listed`, every solution found is appended to it (81 symbols each); with `wantFirst`, the
// first one found is handed back in First (otherwise the count asks for no memory).
BandCount CountNineByBands(std::string_view puzzle, int limit, const CountBudget& budget, std::uint64_t branchCap,
                           std::string* listed = nullptr, int withoutCell = -1, int withoutSymbol = -1,
                           bool wantFirst = false);

} // namespace kel
