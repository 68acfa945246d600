// The exact solution counter: none, one, two and many solutions, both sizes, the limit,
// and refused input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "model/GridModel.h"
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
                         [](const auto& tested) { return std::string(tested.param.Name); });

// ---------------------------------------------------------------------------------
// Budgets

// 16x16 grids on which the first search of the counter roams for hours (see
// tests/data/README.md): sparse ones with a solution, and ones without.
std::vector<std::string> Lines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in(std::string(KELMORA_DATA_DIR) + "/" + file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() == 256) lines.push_back(line);
    }
    EXPECT_FALSE(lines.empty()) << "tests/data/" << file;
    return lines;
}
std::vector<std::string> HardSixteen() { return Lines("counter-hard-16.txt"); }
std::vector<std::string> NoneSixteen() { return Lines("counter-none-16.txt"); }

bool ValidGrid(const std::string& grid, int gridSize) {
    const int N = Side(gridSize);
    if (grid.size() != static_cast<size_t>(N * N)) return false;
    for (int a = 0; a < N * N; ++a)
        for (int b = a + 1; b < N * N; ++b) {
            const int ra = a / N, ca = a % N, rb = b / N, cb = b % N;
            const bool peer = ra == rb || ca == cb ||
                              (ra / gridSize == rb / gridSize && ca / gridSize == cb / gridSize);
            if (peer && grid[static_cast<size_t>(a)] == grid[static_cast<size_t>(b)]) return false;
        }
    return true;
}

TEST(CountWithin, HardSixteenBySixteenGridsAreDecidedWithinTheStandardBudget) {
    for (const std::string& p : HardSixteen()) {
        std::string first;
        const CountResult r = CountWithin(p, 4, 2, StandardBudget(), &first);
        EXPECT_TRUE(r.Decided) << p;
        EXPECT_GE(r.Solutions, 1) << p;
        EXPECT_TRUE(KeepsGivens(first, p) && ValidGrid(first, 4)) << p;
    }
    for (const std::string& p : NoneSixteen()) {
        const CountResult r = CountWithin(p, 4, 3, StandardBudget());
        EXPECT_TRUE(r.None()) << p;
    }
}

TEST(CountWithin, NoCountRunsPastItsBranchBudget) {
    constexpr std::uint64_t budget = 5000;
    std::vector<std::string> lines = HardSixteen();
    for (const std::string& p : NoneSixteen()) lines.push_back(p);
    for (const std::string& p : lines) {
        std::string first = "untouched";
        const CountResult r = CountWithin(p, 4, 2, CountBudget{.Nodes = budget}, &first);
        EXPECT_FALSE(r.Decided) << p;
        EXPECT_LE(r.Nodes, budget + 1) << p;
        EXPECT_EQ(first, "untouched");
    }
}

TEST(CountWithin, StopsAtOnceWhenAskedOrPastItsDeadline) {
    const std::string hard = HardSixteen().front();
    int polls = 0;
    const CountResult stopped = CountWithin(hard, 4, 1, CountBudget{.Stop = [&] { return ++polls > 1; }});
    EXPECT_FALSE(stopped.Decided);
    EXPECT_LE(stopped.Nodes, 2u * 256u) << "the stop is polled every 256 branches";
    const CountResult late = CountWithin(
        hard, 4, 1, CountBudget{.Deadline = std::chrono::steady_clock::now() - std::chrono::seconds(1)});
    EXPECT_FALSE(late.Decided);
    EXPECT_LE(late.Nodes, 256u);
    const CountResult asked = CountWithin(hard, 4, 1, WaitingBudget(3600, [] { return true; }));
    EXPECT_FALSE(asked.Decided);
    EXPECT_LE(asked.Nodes, 256u);
}

TEST(CountWithin, AnAmpleBudgetGivesTheExactCount) {
    struct Case {
        std::string Puzzle;
        int GridSize;
        int Limit;
        int Count;
    };
    const std::vector<Case> cases = {
        {std::string(Hard9), 3, 2, 1},
        {TwoSolutions(3), 3, 5, 2},
        {TwoSolutions(4), 4, 5, 2},
        {std::string(81, '0'), 3, 4, 4},
        {std::string(256, '0'), 4, 3, 3},
    };
    for (const Case& c : cases) {
        std::string first, exact;
        const CountResult r = CountWithin(c.Puzzle, c.GridSize, c.Limit, StandardBudget(), &first);
        EXPECT_TRUE(r.Decided) << c.Puzzle;
        EXPECT_EQ(r.Solutions, c.Count) << c.Puzzle;
        EXPECT_EQ(CountSolutions(c.Puzzle, c.GridSize, c.Limit, &exact), c.Count);
        EXPECT_EQ(first, exact) << "the same search finds the same first solution";
        // A stop that never fires changes nothing.
        EXPECT_EQ(CountWithin(c.Puzzle, c.GridSize, c.Limit, CountBudget{.Stop = [] { return false; }}).Solutions,
                  c.Count);
    }
}

// Every solution of puzzles with a few solutions, listed, against the count of those
// without a symbol in an empty cell: the solutions holding another symbol there. Emptying
// the givens of a puzzle with one solution one at a time, the puzzle keeps one solution
// exactly when none is found without the emptied given's symbol.
TEST(CountWithout, CountsTheSolutionsWithAnotherSymbolInTheCell) {
    // The solution of a hard puzzle emptied while it keeps at most a dozen solutions.
    std::string some;
    ASSERT_EQ(CountSolutions(Hard9, 3, 1, &some), 1);
    for (int i = 0; i < 81; ++i) {
        const auto cell = static_cast<size_t>(i * 47 % 81);
        const char symbol = some[cell];
        some[cell] = '0';
        if (CountSolutions(some, 3, 13) > 12) some[cell] = symbol;
    }
    for (const auto& [puzzle, gridSize] : {std::pair{TwoSolutions(3), 3}, std::pair{TwoSolutions(4), 4}, std::pair{some, 3}}) {
        std::string grids;
        const int all = ListSolutions(puzzle, gridSize, 100, grids);
        ASSERT_GE(all, 2);
        const auto cells = static_cast<int>(puzzle.size());
        for (int cell = 0; cell < cells; ++cell) {
            if (puzzle[static_cast<size_t>(cell)] != '0') continue;
            for (const char symbol : AllSymbols.substr(0, static_cast<size_t>(Side(gridSize)))) {
                int others = 0;
                for (int k = 0; k < all; ++k) others += grids[static_cast<size_t>(k * cells + cell)] != symbol;
                const CountResult r = CountWithout(puzzle, gridSize, cell, symbol, 100, StandardBudget());
                EXPECT_TRUE(r.Decided);
                ASSERT_EQ(r.Solutions, others) << "cell " << cell << " symbol " << symbol;
            }
        }
        // A filled cell or a symbol of another size forbids nothing.
        const auto filled = static_cast<int>(puzzle.find_first_not_of('0'));
        EXPECT_EQ(CountWithout(puzzle, gridSize, filled, puzzle[static_cast<size_t>(filled)], 100, StandardBudget()).Solutions, all);
        EXPECT_EQ(CountWithout(puzzle, gridSize, static_cast<int>(puzzle.find('0')), 'Z', 100, StandardBudget()).Solutions, all);
    }

    std::string puzzle(Hard9b);
    ASSERT_EQ(CountSolutions(puzzle, 3, 1, &puzzle), 1);
    int kept = 0;
    for (int i = 0; i < 81; ++i) {
        const auto cell = static_cast<size_t>(i * 29 % 81);
        const char symbol = puzzle[cell];
        puzzle[cell] = '0';
        const bool one = CountWithout(puzzle, 3, static_cast<int>(cell), symbol, 1, StandardBudget()).None();
        ASSERT_EQ(one, CountSolutions(puzzle, 3, 2) == 1) << puzzle;
        if (one) ++kept;
        else puzzle[cell] = symbol;
    }
    EXPECT_GT(kept, 40);
}

// ---------------------------------------------------------------------------------
// The 9x9 search and the order of solutions

// The stored 9x9 lists with their first one to four givens emptied: puzzles of one
// solution, of a few and of many.
std::vector<std::string> OpenedNine() {
    std::vector<std::string> puzzles;
    for (const char* file : {"hard-top1465.txt", "17clue-49158.txt", "hard-forum-375.txt"}) {
        for (const std::string& p : ReadPuzzles(file, 60)) {
            std::string fewer = p;
            puzzles.push_back(fewer);
            for (int emptied = 0; emptied < 4; ++emptied) {
                fewer[fewer.find_first_not_of('0')] = '0';
                puzzles.push_back(fewer);
            }
        }
    }
    EXPECT_FALSE(puzzles.empty());
    return puzzles;
}

std::vector<std::string> Split(const std::string& grids) {
    std::vector<std::string> each;
    for (size_t at = 0; at + 81 <= grids.size(); at += 81) each.push_back(grids.substr(at, 81));
    return each;
}

// The listing keeps its order; a count hands on the listing's first solution, and the
// unordered listing finds the same solutions.
TEST(CountWithin, AgreesWithTheListingAndHandsOnItsFirstSolution) {
    for (const std::string& p : OpenedNine()) {
        for (const int limit : {2, 5, 40}) {
            std::string grids;
            const int listed = ListSolutions(p, 3, limit, grids);
            ASSERT_GE(listed, 1) << p;
            std::string first;
            const CountResult counted = CountWithin(p, 3, limit, StandardBudget(), &first);
            EXPECT_TRUE(counted.Decided) << p;
            ASSERT_EQ(counted.Solutions, listed) << p << " up to " << limit;
            EXPECT_EQ(first, grids.substr(0, 81)) << p << " up to " << limit;
            EXPECT_EQ(CountSolutions(p, 3, limit), listed) << p;

            std::string collected;
            const CountResult any = CollectWithin(p, 3, limit, StandardBudget(), collected);
            EXPECT_EQ(any.Solutions, listed) << p;
            std::vector<std::string> a = Split(collected), b = Split(grids);
            for (const std::string& grid : a) EXPECT_TRUE(ValidGrid(grid, 3) && KeepsGivens(grid, p)) << p;
            std::sort(a.begin(), a.end());
            EXPECT_EQ(std::adjacent_find(a.begin(), a.end()), a.end()) << "a solution listed twice: " << p;
            if (listed < limit) {  // every solution there is: the same set
                std::sort(b.begin(), b.end());
                EXPECT_EQ(a, b) << p;
            }
        }
    }
}

// A count that takes the 9x9 search past its first tens of thousands of branches goes on
// in the general search from the start: the list it hands back holds no solution twice.
TEST(CountWithin, ALongNineByNineListingHoldsEachSolutionOnce) {
    const std::string empty(81, '0');
    constexpr int many = 15000;  // some 30,000 branches
    std::string grids;
    const CountResult r = CollectWithin(empty, 3, many, StandardBudget(), grids);
    EXPECT_TRUE(r.Decided);
    ASSERT_EQ(r.Solutions, many);
    ASSERT_EQ(grids.size(), static_cast<size_t>(many) * 81);
    std::vector<std::string> each = Split(grids);
    std::sort(each.begin(), each.end());
    EXPECT_EQ(std::adjacent_find(each.begin(), each.end()), each.end());
    EXPECT_TRUE(ValidGrid(each.front(), 3) && ValidGrid(each.back(), 3));
}

// Grids the propagation alone refuses, and ones only the search refuses.
TEST(CountWithin, FindsNoSolutionWhereTheGivensLeaveNone) {
    std::vector<std::string> none;
    for (const std::string& p : ReadPuzzles("hard-top1465.txt", 30)) {
        std::string solution;
        ASSERT_EQ(CountSolutions(p, 3, 1, &solution), 1);
        // Each open cell given in turn a symbol of the solution's other cells that clashes
        // with no given: the one solution is gone.
        std::string wrong = p;
        const auto open = wrong.find('0');
        for (char symbol = '1'; symbol <= '9'; ++symbol) {
            if (symbol != solution[open] && !ClashesWithAGiven(wrong, static_cast<int>(open), symbol)) {
                wrong[open] = symbol;
                break;
            }
        }
        none.push_back(wrong);
    }
    // Rows 4 to 9 hold their 1 in columns 4 to 9, so columns 1 to 3 take theirs in rows 1
    // to 3: three 1s in block 1.
    std::string column(81, '0');
    const char* ones[] = {"", "", "", "0001", "00001", "000001", "0000001", "00000001", "000000001"};
    for (int r = 3; r < 9; ++r) column.replace(static_cast<size_t>(r * 9), std::string_view(ones[r]).size(), ones[r]);
    none.push_back(column);
    for (const std::string& p : none) {
        std::string first = "untouched";
        const CountResult r = CountWithin(p, 3, 2, StandardBudget(), &first);
        EXPECT_TRUE(r.None()) << p;
        EXPECT_EQ(first, "untouched");
        std::string grids;
        EXPECT_EQ(ListSolutions(p, 3, 2, grids), 0) << p;
        EXPECT_EQ(CollectWithin(p, 3, 2, StandardBudget(), grids).Solutions, 0) << p;
    }
}

// The 9x9 search keeps to its budget and its stop as the general one does.
TEST(CountWithin, NineByNineCountsKeepToTheirBudget) {
    const std::string empty(81, '0');
    for (const std::uint64_t budget : {1u, 10u, 300u}) {
        std::string first = "untouched";
        const CountResult r = CountWithin(empty, 3, 100000, CountBudget{.Nodes = budget}, &first);
        EXPECT_FALSE(r.Decided);
        EXPECT_LE(r.Nodes, budget + 1);
        EXPECT_LT(r.Solutions, 100000);
    }
    int polls = 0;
    const CountResult stopped = CountWithin(empty, 3, 100000, CountBudget{.Stop = [&] { return ++polls > 2; }});
    EXPECT_FALSE(stopped.Decided);
    EXPECT_LE(stopped.Nodes, 3u * 256u) << "the stop is polled every 256 branches";
    EXPECT_FALSE(CountWithin(std::string(Hard9), 3, 2, WaitingBudget(3600, [] { return true; })).Decided);
}

TEST(HowManySolutions, SaysUndecidedWhenTheBudgetRunsOut) {
    const std::string hard = HardSixteen().front();
    EXPECT_EQ(HowManySolutions(hard, 4, CountBudget{.Nodes = 1000}), SolutionsCounted::Undecided);
    EXPECT_EQ(HowManySolutions(std::string(Hard9), 3), SolutionsCounted::One);
}

} // namespace
} // namespace kel::test
