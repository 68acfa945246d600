// What one run of the solver takes of memory: the run state of the largest grid is a small
// plain value, and a run asks for no memory once it has started (counted by a global
// allocator that counts while asked to).
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "memory/CountingAllocator.h"
#include "solver/RunState.h"
#include "solver/SolutionCounter.h"
#include "solver/Solver.h"
#include "solver/SolverFixture.h"

namespace kel::test {
namespace {

// Allocations made while f runs.
template <class F>
long AllocationsDuring(F&& f) {
    return CountAllocations(std::forward<F>(f)).Allocations;
}

TEST(RunState, OfTheLargeGridIsUnderSixteenKibibytes) {
    // The candidates, the position masks and the placement stack are fixed arrays sized for
    // the 16x16 grid; the texts (trail, log, hint) are the only parts held elsewhere.
    EXPECT_LT(sizeof(RunState), 16u * 1024u);
    EXPECT_LT(sizeof(CandidateGrid), 4u * 1024u);
}

// A copy is a whole state: changing it leaves the original as it was.
TEST(RunState, CopiesAreIndependentValues) {
    SolverRig e;
    e.Load("400030000000600800000000001000050090080000600070200000000102700503000040900000000");
    e.Solve();
    const RunState before = SolverPeer::State(e.solver);
    RunState copy = SolverPeer::State(e.solver);
    copy.Grid.Candidates[5] = 0;
    copy.MethodTrail += "9";
    copy.Steps.emplace_back();
    EXPECT_EQ(SolverPeer::State(e.solver), before);
    EXPECT_NE(copy, before);
}

// Hard 9x9 puzzles and 16x16 puzzles that need guessing.
const std::vector<std::string> kNine = {
    "400030000000600800000000001000050090080000600070200000000102700503000040900000000",
    "708000300000201000500000000040000026300080000000100090090600004000070500000000000",
    "000000008003000400090020060000079000000061200060502070008000500010000020405000003",
    "000000000000000001000002030000003020001040000005000060030000004070080009620007000",
};

std::string Sixteen(int holes) {
    std::string grid = PatternGrid(4);
    for (int i = 0; i < holes; ++i) grid[static_cast<size_t>((i * 97) % 256)] = '0';
    return grid;
}

struct Case {
    const char* name;
    bool guessing;
    bool hint;
};

class QuietRuns : public ::testing::TestWithParam<Case> {};

TEST_P(QuietRuns, AskForNoMemoryOnceStarted) {
    const Case& c = GetParam();
    std::vector<std::pair<int, std::string>> puzzles;
    for (const std::string& p : kNine) puzzles.emplace_back(3, p);
    for (int holes : {120, 150}) puzzles.emplace_back(4, Sixteen(holes));
    for (const auto& [size, puzzle] : puzzles) {
        Engine e(size);
        e.run.Guessing = c.guessing;
        e.run.LogText = false;
        // The hint run proper (FindHint then copies the hint's texts into its result).
        e.run.HintMode = c.hint;
        // The first run may set up what later runs reuse.
        SolverPeer::RunWithoutReport(e.solver, Puzzle{puzzle, size}, e.run);
        const long made = AllocationsDuring([&] { SolverPeer::RunWithoutReport(e.solver, Puzzle{puzzle, size}, e.run); });
        EXPECT_EQ(made, 0) << size << " " << puzzle;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuietRuns,
                         ::testing::Values(Case{"WithoutGuessing", false, false}, Case{"WithGuessing", true, false},
                                           Case{"Hint", false, true}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(SolutionCounter, AsksForNoMemory) {
    for (const std::string& p : kNine) EXPECT_EQ(AllocationsDuring([&] { CountSolutions(p, 3, 2); }), 0);
    const std::string big = Sixteen(150);
    EXPECT_EQ(AllocationsDuring([&] { CountSolutions(big, 4, 2); }), 0);
}

} // namespace
} // namespace kel::test
