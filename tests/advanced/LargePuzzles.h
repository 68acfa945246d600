#pragma once
// 16x16 puzzles with one solution for the advanced tier's tests and benchmark, the same
// on every machine: one of the program's stored solution grids with cells emptied in a
// fixed shuffled order as long as the puzzle keeps one solution, up to `open` cells.
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "creation/Generator.h"
#include "solver/SolutionCounter.h"

namespace kel::test {

inline std::string LargePuzzle(int index, int open) {
    std::string puzzle(SolutionGrid(4, index));
    std::vector<int> order(puzzle.size());
    std::iota(order.begin(), order.end(), 0);
    std::uint64_t state = 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(index + 1);
    for (std::size_t i = order.size() - 1; i > 0; --i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        std::swap(order[i], order[static_cast<std::size_t>((state >> 33) % (i + 1))]);
    }
    int emptied = 0;
    for (int cell : order) {
        if (emptied >= open) break;
        const char kept = puzzle[static_cast<std::size_t>(cell)];
        puzzle[static_cast<std::size_t>(cell)] = '0';
        if (CountSolutions(puzzle, 4, 2) == 1) ++emptied;
        else puzzle[static_cast<std::size_t>(cell)] = kept;
    }
    return puzzle;
}

} // namespace kel::test
