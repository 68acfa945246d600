#pragma once
// An exact solution counter, independent of the human-technique solver: it answers how many
// solutions a puzzle has (up to a limit), for the uniqueness test of the generator, the
// "Check" command and the refusal of grids whose entries cannot lead to a solution.

#include <string>
#include <string_view>

namespace kel {

// Counts the solutions of a puzzle of block size 3 or 4 (CellCount characters, "0" or "." for
// an empty cell, a symbol of "123456789ABCDEFG" otherwise), stopping once `limit` solutions
// are found (a limit below 1 counts as 1). Givens that clash, a wrong length, a block size
// other than 3 or 4, or characters outside the alphabet give 0. When `firstSolution` is not
// null and a solution exists, it receives the first one found (CellCount symbols).
int CountSolutions(std::string_view puzzle, int gridSize, int limit,
                   std::string* firstSolution = nullptr);

// Counts as CountSolutions does and appends every solution found to `grids`, CellCount
// symbols each, in the order found; returns how many (fewer than `limit`: all there are).
int ListSolutions(std::string_view puzzle, int gridSize, int limit, std::string& grids);

// How many solutions the puzzle has, in words, as the game says it: "1", "2", "more than 2"
// or "no" (counting up to 3).
std::string SolutionsInWords(std::string_view puzzle, int gridSize);
// "This puzzle has 1 solution", "... 2 solutions", "... more than 2 solutions",
// "... no solution", from SolutionsInWords.
std::string SolutionsSentence(const std::string& words);

} // namespace kel
