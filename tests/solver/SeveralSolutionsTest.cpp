// Puzzles the placements alone solve, the list of every solution, and whether a run
// without guessing can finish a puzzle with several solutions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "solver/PlacementsAlone.h"
#include "solver/SeveralSolutions.h"
#include "solver/SolutionCounter.h"
#include "support/SolverRig.h"

namespace kel::test {
namespace {

// A full valid grid of block size n: row r is the first row moved on by r x n + r / n.
std::string PatternGrid(int n) {
    const int N = n * n;
    std::string g;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) g += AllSymbols[static_cast<size_t>((r * n + r / n + c) % N)];
    return g;
}

// A full valid grid with swap rectangles: rows D E by columns 6 9 and rows G H by columns
// 4 9 (two rows of one band), rows A D by columns 4 5 (two columns of one stack).
const std::string Grid9 = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

char& At(std::string& g, int n, int r, int c) { return g[static_cast<size_t>(r * n * n + c)]; }

std::string Emptied(std::string g, const std::vector<int>& cells) {
    for (int k : cells) g[static_cast<size_t>(k)] = '0';
    return g;
}

// The grid with the four corners (r1, c1), (r1, c2), (r2, c1), (r2, c2) swapped crosswise.
std::string SwapRectangle(std::string g, int n, int r1, int r2, int c1, int c2) {
    std::swap(At(g, n, r1, c1), At(g, n, r1, c2));
    std::swap(At(g, n, r2, c1), At(g, n, r2, c2));
    return g;
}

// A run of the solver without guessing: solved by its placements alone (trail "1").
bool SolverPlacesItAll(const std::string& puzzle, int n) {
    SolverRig rig(n);
    rig.Load(puzzle);
    return rig.Solve() && SolverPeer::State(rig.solver).MethodTrail == "1";
}

TEST(SolvedByPlacements, AgreesWithASolverRunThatOnlyPlaces) {
    const std::string g3 = PatternGrid(3), g4 = PatternGrid(4);
    // Every fourth (ninth) cell emptied: one or two to a row, placed in turn.
    std::string every4th = g3, every9th4 = g4;
    for (size_t i = 0; i < every4th.size(); i += 4) every4th[i] = '0';
    for (size_t i = 0; i < every9th4.size(); i += 9) every9th4[i] = '.';
    std::string clash = g3;
    At(clash, 3, 0, 0) = At(clash, 3, 0, 1);
    // Row A holds 1..8 and column 9 a 9 below: A9 is left without candidates.
    const std::string noCandidates = "123456780" + std::string(63, '0') + "000000009";
    struct Case {
        std::string Puzzle;
        int GridSize;
        bool Solved;
    };
    const std::vector<Case> cases = {
        {g3, 3, true},
        {Emptied(g3, {0, 10, 20, 30, 40, 50, 60, 70, 80}), 3, true},
        {every4th, 3, true},
        {every9th4, 4, true},
        {std::string(81, '0'), 3, false},
        {"400030000000600800000000001000050090080000600070200000000102700503000040900000000", 3, false},
        // Rows A and B of Grid9 emptied: two columns per block of the band hold the same
        // two symbols both ways round, so no cell is left with one candidate.
        {Emptied(Grid9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}), 3, false},
        {clash, 3, false},
        {noCandidates, 3, false},
        {g3.substr(0, 80), 3, false},
        {g3, 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SolvedByPlacements(c.Puzzle, c.GridSize), c.Solved) << c.Puzzle;
        if (c.Puzzle.size() == static_cast<size_t>(c.GridSize * c.GridSize * c.GridSize * c.GridSize)) {
            EXPECT_EQ(SolverPlacesItAll(c.Puzzle, c.GridSize), c.Solved) << c.Puzzle;
        }
    }
}

TEST(SolvedByPlacements, AgreesWithTheSolverOnListedPuzzlesWithGivensAdded) {
    // Hard puzzles with more and more cells of their solution filled: somewhere along the way
    // the placements alone start to finish them.
    int solved = 0, unsolved = 0;
    for (const std::string& puzzle : ReadPuzzles("hard-top1465.txt", 20)) {
        std::string solution;
        ASSERT_EQ(CountSolutions(puzzle, 3, 1, &solution), 1);
        std::string p = puzzle;
        for (size_t i = 0; i < p.size(); i += 7) {
            for (size_t k = i; k < p.size(); k += 11) p[k] = solution[k];
            const bool placed = SolvedByPlacements(p, 3);
            EXPECT_EQ(placed, SolverPlacesItAll(p, 3)) << p;
            ++(placed ? solved : unsolved);
        }
    }
    EXPECT_GT(solved, 0);
    EXPECT_GT(unsolved, 0);
}

TEST(ListSolutions, ListsEverySolutionOnceInTheCountersOrder) {
    const std::string g4 = PatternGrid(4);
    struct Case {
        std::string Puzzle;
        int GridSize, Limit, Count;
    };
    const std::vector<Case> cases = {
        {Grid9, 3, 5, 1},
        {Emptied(Grid9, {0, 1, 9, 10}), 3, 5, 1},       // A1 A2 B1 B2: one block, no swap
        {Emptied(Grid9, {32, 35, 41, 44}), 3, 5, 2},    // D6 D9 E6 E9: a swap rectangle
        {Emptied(Grid9, {32, 35, 41, 44}), 3, 2, 2},    // the limit reached
        {Emptied(Grid9, {32, 35, 41, 44}), 3, 1, 1},
        {Emptied(Grid9, {3, 4, 30, 31}), 3, 5, 2},      // A4 A5 D4 D5
        {Emptied(Grid9, {3, 4, 30, 31, 32, 35, 41, 44}), 3, 9, 4},
        {std::string(81, '0'), 3, 7, 7},
        {Emptied(g4, {0, 8, 32, 40}), 4, 5, 2},         // A1 A9 C1 C9
        {"110000000" + std::string(72, '0'), 3, 5, 0},  // clashing givens
    };
    for (const Case& c : cases) {
        std::string grids = "kept";
        const int count = ListSolutions(c.Puzzle, c.GridSize, c.Limit, grids);
        EXPECT_EQ(count, c.Count) << c.Puzzle;
        const auto cells = static_cast<size_t>(c.GridSize * c.GridSize * c.GridSize * c.GridSize);
        ASSERT_EQ(grids.size(), 4 + cells * static_cast<size_t>(count)) << c.Puzzle;
        EXPECT_EQ(grids.substr(0, 4), "kept");
        std::set<std::string> seen;
        for (int k = 0; k < count; ++k) {
            const std::string grid = grids.substr(4 + cells * static_cast<size_t>(k), cells);
            EXPECT_TRUE(IsValidSolution(grid, c.GridSize)) << grid;
            for (size_t i = 0; i < cells; ++i)
                if (c.Puzzle[i] != '0') {
                    EXPECT_EQ(grid[i], c.Puzzle[i]) << grid;
                }
            EXPECT_TRUE(seen.insert(grid).second) << "listed twice: " << grid;
        }
        std::string first;
        EXPECT_EQ(CountSolutions(c.Puzzle, c.GridSize, c.Limit, &first), count);
        if (count > 0) {
            EXPECT_EQ(grids.substr(4, cells), first);
        }
    }
}

TEST(RunCanFinish, NeedsASolutionFromWhichEveryOtherDiffersByASwapRectangle) {
    const std::string f = Grid9;
    // Rows A and B swapped (one band): no two columns hold the same two symbols crosswise.
    std::string rows = f;
    for (int c = 0; c < 9; ++c) std::swap(At(rows, 3, 0, c), At(rows, 3, 1, c));
    const std::string rowSquare = SwapRectangle(f, 3, 3, 4, 5, 8);     // D6 D9 E6 E9
    const std::string columnSquare = SwapRectangle(f, 3, 0, 3, 3, 4);  // A4 A5 D4 D5
    const std::string otherSquare = SwapRectangle(f, 3, 6, 7, 3, 8);   // G4 G9 H4 H9
    const std::string bothSquares = SwapRectangle(rowSquare, 3, 6, 7, 3, 8);
    struct Case {
        std::vector<std::string> Grids;
        bool CanFinish;
    };
    const std::vector<Case> cases = {
        {{f, rowSquare}, true},
        {{rowSquare, f}, true},
        {{f, columnSquare}, true},
        {{f, rows}, false},
        {{rows, f}, false},
        // f differs from each of the others by a square: a run can end on f.
        {{rowSquare, otherSquare, f, bothSquares}, true},
        {{rowSquare, otherSquare, bothSquares, f}, true},
        // Without f: bothSquares differs by one square from each of the other two.
        {{rowSquare, otherSquare, bothSquares}, true},
        // rowSquare differs from f and from rows by its square, though f and rows differ by none.
        {{f, rowSquare, rows}, true},
        {{f, rows, rows}, false},
        {{f}, true},
        {{}, true},
    };
    for (const Case& c : cases) {
        std::string grids;
        for (const std::string& g : c.Grids) grids += g;
        EXPECT_EQ(RunCanFinish(grids, static_cast<int>(c.Grids.size()), 3), c.CanFinish) << grids;
    }
    // On the 16x16 grid: rows A and C (one band) by columns 1 and 9.
    const std::string f4 = PatternGrid(4);
    EXPECT_TRUE(RunCanFinish(f4 + SwapRectangle(f4, 4, 0, 2, 0, 8), 2, 4));
    std::string rows4 = f4;
    for (int c = 0; c < 16; ++c) std::swap(At(rows4, 4, 0, c), At(rows4, 4, 1, c));
    EXPECT_FALSE(RunCanFinish(f4 + rows4, 2, 4));
}

// A run that finishes ends on a solution from which every other differs by a swap rectangle,
// so where RunCanFinish is false the run ends unfinished. Solutions of listed puzzles with
// more and more cells emptied, while they have from 2 to 31 solutions; each is solved
// without guessing as it is and with its rows and columns turned around.
TEST(RunCanFinish, WhenFalseNoRunFinishesThePuzzle) {
    int cannot = 0, can = 0, finished = 0;
    for (const std::string& puzzle : ReadPuzzles("hard-top1465.txt", 40)) {
        std::string p;
        ASSERT_EQ(CountSolutions(puzzle, 3, 1, &p), 1);
        for (int i = 0; i < 81; ++i) {
            p[static_cast<size_t>(i * 37 % 81)] = '0';
            std::string grids;
            const int count = ListSolutions(p, 3, 32, grids);
            if (count >= 32) break;
            if (count < 2) continue;
            const bool canFinish = RunCanFinish(grids, count, 3);
            const std::string turned(p.rbegin(), p.rend());
            for (const bool turn : {false, true}) {
                const SolveRecord run = SolveOnce(turn ? turned : p, false, false);
                EXPECT_TRUE(canFinish || !run.Solved) << p;
                if (!run.Solved) continue;
                ++finished;
                const std::string end = turn ? std::string(run.Grid.rbegin(), run.Grid.rend()) : run.Grid;
                int same = 0;
                for (int k = 0; k < count; ++k) {
                    const std::string other = grids.substr(81 * static_cast<size_t>(k), 81);
                    if (other == end) {
                        ++same;
                    } else {
                        EXPECT_TRUE(RunCanFinish(end + other, 2, 3)) << p << " ends on " << end;
                    }
                }
                EXPECT_EQ(same, 1) << p;
            }
            ++(canFinish ? can : cannot);
        }
    }
    EXPECT_GT(cannot, 0);
    EXPECT_GT(finished, 0);
}

} // namespace
} // namespace kel::test
