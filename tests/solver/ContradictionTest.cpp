// Filled cells without solution: the run ends unsolved and says it met a contradiction,
// and the hint refuses; grids with a solution never meet one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SolverFixture.h"
#include "solver/SolutionCounter.h"

namespace kel::test {
namespace {

// Checks what the solver reports when the filled cells admit no solution. The bad grids are either
// written out along with the cell where the clash shows, or built by putting a wrong symbol into a
// puzzle that has one solution. They are loaded into an Engine and then run or asked for a hint,
// and the tests read the returned RunResult, the solver's state and log, and LastResult. Solvable
// grids take the same path to show that the contradiction flag stays down for them.
constexpr const char* kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// The puzzle with a wrong symbol in an empty cell, one that clashes with no given.
std::string WithWrongEntry(const std::string& puzzle, int gridSize) {
    const int N = gridSize * gridSize;
    std::string solution;
    // The wrong symbol is judged against this one solution. If the puzzle had a second one, the
    // symbol could belong to it and the grid would still be solvable. EXPECT is used because
    // ASSERT needs a function that returns void.
    EXPECT_EQ(CountSolutions(puzzle, gridSize, 1, &solution), 1);
    std::string wrong = puzzle;
    for (size_t cell = 0; cell < puzzle.size(); ++cell) {
        if (puzzle[cell] != '0') continue;
        const int r = static_cast<int>(cell) / N, c = static_cast<int>(cell) % N, n = gridSize;
        for (int s = 0; s < N; ++s) {
            // The symbols stand in order, so s below N picks 1 to 9 on the small grid and 1 to G
            // on the large one.
            const char symbol = "123456789ABCDEFG"[s];
            if (symbol == solution[cell]) continue;
            bool clash = false;
            // Only givens are compared. The scan also passes over the cell itself, which holds 0
            // in the puzzle and so cannot match a symbol.
            for (int other = 0; other < N * N && !clash; ++other) {
                const int r2 = other / N, c2 = other % N;
                // Integer division gives the block: with n = 3, row 4 and column 7 lie in block
                // row 1, block column 2.
                const bool peer = r2 == r || c2 == c || (r2 / n == r / n && c2 / n == c / n);
                clash = peer && puzzle[static_cast<size_t>(other)] == symbol;
            }
            if (clash) continue;
            wrong[cell] = symbol;
            return wrong;
        }
    }
    ADD_FAILURE() << "no wrong entry to make";
    return wrong;
}

struct WrongCase {
    const char* name;
    std::string puzzle;  // filled cells without solution
    bool guessing;
    // Cells count from 1 in row order, so H5 is 7 * 9 + 5 = 68.
    int conflictCell;    // 0: shown only at the end of the run, or not at all
};

class WrongEntries : public ::testing::TestWithParam<WrongCase> {};

TEST_P(WrongEntries, EndUnsolvedWithNoGivenChangedByTheSolve) {
    const WrongCase& c = GetParam();
    ASSERT_EQ(CountSolutions(c.puzzle, 3, 1), 0) << "the case must have no solution";
    Engine e;
    e.run.Guessing = c.guessing;
    e.Load(c.puzzle);
    const kel::RunResult result = e.SolveRun();
    EXPECT_FALSE(result.Solved);
    if (c.conflictCell != 0) {
        EXPECT_TRUE(result.Contradiction);
        EXPECT_EQ(result.ConflictCell, c.conflictCell);
        EXPECT_EQ(SolverPeer::State(e.solver).SolutionCount, 0u);
        EXPECT_EQ(SolverPeer::State(e.solver).MethodTrail, "1") << "no technique runs after a clash";
        EXPECT_FALSE(SolverPeer::State(e.solver).GuessUsed);
        const std::string log = SolverPeer::Log(e.solver);
        EXPECT_NE(log.find("is not possible: the filled cells contradict each other\r\n"), std::string::npos);
        EXPECT_NE(log.find("\r\nnumber of possible solution is 0\r\n"), std::string::npos);
    }
    EXPECT_EQ(e.solver.LastResult().Contradiction, result.Contradiction);
    EXPECT_FALSE(e.FindHint()) << "no hint on a grid without solution";
    // Read after FindHint, so the hint run must leave the contradiction on record as well.
    EXPECT_TRUE(e.solver.LastResult().Contradiction);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrongEntries,
    ::testing::Values(
        // A3 wrongly 1: propagation settles H5, given 1, to 8.
        WrongCase{"WrongEntryInAnEasyPuzzle", "531070000600195000098000060800060003400803001700020006060000280000419005000080079",
                  false, 68},
        WrongCase{"WrongEntryWithGuessingOn", "531070000600195000098000060800060003400803001700020006060000280000419005000080079",
                  true, 68},
        WrongCase{"TwoEqualGivensInARow", "11" + std::string(79, '0'), true, 2}),
    [](const ::testing::TestParamInfo<WrongCase>& tested) { return std::string(tested.param.name); });

// Hard puzzles and puzzles with 17 givens, one solution each.
const std::vector<std::string> kPuzzles = {
    "400030000000600800000000001000050090080000600070200000000102700503000040900000000",
    "708000300000201000500000000040000026300080000000100090090600004000070500000000000",
    "307040000000000091800000000400000700000160000000250000000000380090000500020600000",
    "500700600003800000000000200620400000000000091700000000000035080400000100000090000",
    "040010200000009070010000000000430600800000050000200000705008000000600300900000000",
    "705000002000401000300000000010600400200050000000000090000370000080000600090000080",
    "000000410900300000300050000048007000000000062010000000600200005070000800000090000",
    "000000000000000001000002030000003020001040000005000060030000004070080009620007000",
    "000000000000000001000002030000004250006000000017000080000070006400060000900800010",
    "000000000000000001000002030000010004003050000026000070140008000500000000700006020",
    "000000000000000001000002030000040005002010006003007800000903200010000040050000000",
    "000000000000000001000002030001004000005000006006003780040000020070050000090010000",
};

// Whatever the wrong entry, a grid without solution never ends solved, and a grid with
// one never meets a contradiction.
TEST(WrongEntries, NeverEndSolved) {
    Engine e;
    e.run.LogText = false;
    int contradictions = 0;
    for (const std::string& puzzle : kPuzzles) {
        for (const bool guessing : {false, true}) {
            e.run.Guessing = guessing;
            e.Load(puzzle);
            // Solved is not checked here: without guessing, a good puzzle may simply get stuck,
            // which is no contradiction.
            EXPECT_FALSE(e.SolveRun().Contradiction) << puzzle;
            e.Load(WithWrongEntry(puzzle, 3));
            const kel::RunResult wrong = e.SolveRun();
            EXPECT_FALSE(wrong.Solved) << puzzle << (guessing ? " guessing" : "");
            // The flag adds 0 or 1. A wrong entry may also leave the run stuck without a clash
            // being met, so no single puzzle has to report one.
            contradictions += wrong.Contradiction;
        }
    }
    // Without this the test would also pass for a solver that never reports a contradiction.
    EXPECT_GT(contradictions, 0);
}

TEST(WrongEntries, HintOnTheLargeGridRefusesToo) {
    std::string grid = PatternGrid(4);
    // Empties cells 0, 3, 6 and so on up to 255, which is 86 of the 256.
    for (size_t i = 0; i < grid.size(); i += 3) grid[i] = '0';
    Engine e(4);
    e.Load(WithWrongEntry(grid, 4));
    EXPECT_FALSE(e.FindHint());
    EXPECT_TRUE(e.solver.LastResult().Contradiction);
    // The same engine is used again, so the contradiction of the refused hint must not carry over
    // to a good grid.
    e.Load(grid);
    EXPECT_TRUE(e.FindHint());
    EXPECT_FALSE(e.solver.LastResult().Contradiction);
}

TEST(WrongEntries, EasyPuzzleAsGivenMeetsNone) {
    Engine e;
    e.Load(kEasy);
    const kel::RunResult result = e.SolveRun();
    EXPECT_TRUE(result.Solved);
    EXPECT_FALSE(result.Contradiction);
    // Cells count from 1, which leaves 0 free to mean that no cell clashed.
    EXPECT_EQ(result.ConflictCell, 0);
}

} // namespace
} // namespace kel::test
