// The exact solution counter: none, one, two and many solutions, both sizes, the limit,
// and refused input.
#include <gtest/gtest.h>

#include <string>

#include "solver/SolutionCounter.h"
#include "support/SolverRig.h"

namespace kel::test {
namespace {

// Hard puzzles with one solution each.
constexpr std::string_view Hard9 =
    "400030000000600800000000001000050090080000600070200000000102700503000040900000000";
constexpr std::string_view Hard9b =
    "000000008003000400090020060000079000000061200060502070008000500010000020405000003";

int Side(int gridSize) { return gridSize * gridSize; }

bool KeepsGivens(const std::string& grid, std::string_view puzzle) {
    for (size_t i = 0; i < puzzle.size(); ++i)
        if (puzzle[i] != '0' && puzzle[i] != '.' && puzzle[i] != grid[i]) return false;
    return true;
}

// A full grid of the size, as the counter finds it first for the empty grid.
std::string SolvedGrid(int gridSize) {
    std::string grid;
    EXPECT_EQ(CountSolutions(std::string(static_cast<size_t>(Side(gridSize) * Side(gridSize)), '0'),
                             gridSize, 1, &grid),
              1);
    return grid;
}

// A solved grid with the four corners of a rectangle emptied whose symbols can be swapped
// (two rows of one band, two columns of different stacks, a b / b a): exactly two solutions.
std::string TwoSolutions(int gridSize) {
    const std::string grid = SolvedGrid(gridSize);
    const int n = gridSize, N = Side(gridSize);
    auto at = [&](int r, int c) { return grid[static_cast<size_t>(r * N + c)]; };
    for (int r1 = 0; r1 < N; ++r1)
        for (int r2 = r1 + 1; r2 < N && r2 / n == r1 / n; ++r2)
            for (int c1 = 0; c1 < N; ++c1)
                for (int c2 = (c1 / n + 1) * n; c2 < N; ++c2) {
                    if (at(r1, c1) == at(r2, c2) && at(r1, c2) == at(r2, c1)) {
                        std::string puzzle = grid;
                        for (int r : {r1, r2})
                            for (int c : {c1, c2}) puzzle[static_cast<size_t>(r * N + c)] = '0';
                        return puzzle;
                    }
                }
    ADD_FAILURE() << "no swappable rectangle in the solved grid";
    return grid;
}

TEST(CountSolutions, HardPuzzlesHaveOneSolutionThatKeepsTheGivens) {
    for (std::string_view puzzle : {Hard9, Hard9b}) {
        std::string solution;
        EXPECT_EQ(CountSolutions(puzzle, 3, 2, &solution), 1) << puzzle;
        EXPECT_TRUE(IsValidSolution(solution, 3)) << solution;
        EXPECT_TRUE(KeepsGivens(solution, puzzle)) << solution;
    }
}

TEST(CountSolutions, DotsStandForEmptyCells) {
    std::string dotted(Hard9);
    for (char& ch : dotted)
        if (ch == '0') ch = '.';
    EXPECT_EQ(CountSolutions(dotted, 3, 2), 1);
}

TEST(CountSolutions, SwappableRectangleGivesExactlyTwo) {
    for (int gridSize : {3, 4}) {
        const std::string puzzle = TwoSolutions(gridSize);
        EXPECT_EQ(CountSolutions(puzzle, gridSize, 2), 2) << gridSize;
        EXPECT_EQ(CountSolutions(puzzle, gridSize, 10), 2) << gridSize;
        EXPECT_EQ(CountSolutions(puzzle, gridSize, 1), 1) << gridSize;
    }
}

TEST(CountSolutions, EmptyGridCountsUpToTheLimit) {
    for (int gridSize : {3, 4}) {
        const std::string empty(static_cast<size_t>(Side(gridSize) * Side(gridSize)), '0');
        EXPECT_EQ(CountSolutions(empty, gridSize, 5), 5) << gridSize;
        EXPECT_EQ(CountSolutions(empty, gridSize, 0), 1) << "a limit below 1 counts as 1";
    }
}

TEST(CountSolutions, SolvedGridsAreValidAndCountedOnce) {
    for (int gridSize : {3, 4}) {
        const std::string grid = SolvedGrid(gridSize);
        EXPECT_TRUE(IsValidSolution(grid, gridSize));
        std::string again;
        EXPECT_EQ(CountSolutions(grid, gridSize, 3, &again), 1);
        EXPECT_EQ(again, grid);
    }
}

TEST(CountSolutions, SixteenBySixteenPuzzleWithOneSolution) {
    // Empty every second cell of a solved grid, then put back cells while it has several.
    const std::string grid = SolvedGrid(4);
    std::string puzzle = grid;
    for (size_t i = 0; i < puzzle.size(); i += 2) puzzle[i] = '0';
    for (size_t i = 0; i < puzzle.size() && CountSolutions(puzzle, 4, 2) != 1; i += 2) puzzle[i] = grid[i];
    std::string solution;
    EXPECT_EQ(CountSolutions(puzzle, 4, 2, &solution), 1);
    EXPECT_EQ(solution, grid);
}

// True when a given of the cell's row, column or block holds symbol (9×9).
bool ClashesWithAGiven(const std::string& puzzle, int cell, char symbol) {
    const int r = cell / 9, c = cell % 9;
    for (int other = 0; other < 81; ++other) {
        const int r2 = other / 9, c2 = other % 9;
        const bool peer = r2 == r || c2 == c || (r2 / 3 == r / 3 && c2 / 3 == c / 3);
        if (other != cell && peer && puzzle[static_cast<size_t>(other)] == symbol) return true;
    }
    return false;
}

struct NoSolutionCase {
    const char* Name;
    std::string Puzzle;
    int GridSize;
};

std::vector<NoSolutionCase> NoSolutionCases() {
    std::string rowClash(81, '0');
    rowClash[0] = rowClash[8] = '5';
    std::string blockClash(81, '0');
    blockClash[0] = blockClash[10] = '3';
    // No clash among the givens, but A9 can hold nothing: row A holds 1..8, column 9 holds 9.
    std::string noRoom(81, '0');
    for (int i = 0; i < 8; ++i) noRoom[static_cast<size_t>(i)] = static_cast<char>('1' + i);
    noRoom[80] = '9';
    // A wrong entry on a hard puzzle that clashes with no given: no solution.
    std::string wrongEntry(Hard9);
    std::string solution;
    CountSolutions(Hard9, 3, 1, &solution);
    const int open = static_cast<int>(wrongEntry.find('0'));
    for (char symbol = '1'; symbol <= '9'; ++symbol) {
        if (symbol != solution[static_cast<size_t>(open)] && !ClashesWithAGiven(wrongEntry, open, symbol)) {
            wrongEntry[static_cast<size_t>(open)] = symbol;
            break;
        }
    }
    EXPECT_NE(wrongEntry, Hard9);
    std::string bigClash(256, '0');
    bigClash[0] = bigClash[255 - 15] = 'G';  // column 1
    std::string badSymbol(81, '0');
    badSymbol[4] = 'A';  // not a symbol of the 9×9 grid
    return {
        {"RowClash", rowClash, 3},
        {"BlockClash", blockClash, 3},
        {"CellWithoutRoom", noRoom, 3},
        {"WrongEntry", wrongEntry, 3},
        {"ColumnClash16", bigClash, 4},
        {"SymbolOutsideTheGrid", badSymbol, 3},
        {"ShortPuzzle", std::string(80, '0'), 3},
        {"WrongBlockSize", std::string(Hard9), 2},
    };
}

class CountSolutionsNone : public ::testing::TestWithParam<NoSolutionCase> {};

TEST_P(CountSolutionsNone, GivesZeroAndNoSolution) {
    std::string solution = "untouched";
    EXPECT_EQ(CountSolutions(GetParam().Puzzle, GetParam().GridSize, 5, &solution), 0);
    EXPECT_EQ(solution, "untouched");
}

INSTANTIATE_TEST_SUITE_P(Refused, CountSolutionsNone, ::testing::ValuesIn(NoSolutionCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace kel::test
