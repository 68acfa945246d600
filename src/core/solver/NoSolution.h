#pragma once
// The one question the book and kelmora-cli ask the exact counter before they accept a
// puzzle: is it proved to have no solution at all?

#include <string_view>

#include "solver/SolutionCounter.h"

namespace kel {

// True only when the counter settles, within its standard budget, that the puzzle has no
// solution; a puzzle with one or more solutions, or one the counter leaves undecided, is not
// refused on this ground.
inline bool ProvedWithoutSolution(std::string_view puzzle, int gridSize) {
    return CountWithin(puzzle, gridSize, 1, StandardBudget()).None();
}

} // namespace kel
