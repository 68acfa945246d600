// The run state as a value: what trial placement and guessing put back is exactly what
// was there, and the position masks always agree with the candidates.
#include <gtest/gtest.h>

#include "SolverFixture.h"
#include "solver/techniques/Techniques.h"

namespace kel::test {
namespace {

// A stuck position: hard puzzles the techniques leave open.
const std::vector<std::string> kStuck = {
    "400030000000600800000000001000050090080000600070200000000102700503000040900000000",
    "000000008003000400090020060000079000000061200060502070008000500010000020405000003",
};

// The masks the candidates give, worked out anew.
CandidateGrid MasksOf(const Engine& e) {
    Engine fresh;
    fresh.model.Candidates = e.model.Candidates;
    for (int k = 1; k <= 81; ++k) fresh.model.Candidates[static_cast<size_t>(k)] = e.Steps().Candidates(k);
    fresh.Sync();
    return fresh.Steps().Grid();
}

bool OtherTechnique(Run& run) {
    return FindHiddenSingles(run) || FindLineInBlock(run) || FindBlockInLine(run) ||
           FindHiddenSubsets(run) || SettleSquares(run) || FindNakedPairs(run);
}

TEST(RunState, TrialsThatForceNothingLeaveTheStateAsItWas) {
    int checked = 0;
    for (const bool hint : {false, true}) {
        for (const std::string& puzzle : kStuck) {
            Engine e;
            e.run.HintMode = hint;
            e.Load(puzzle);
            e.Steps().PlaceGivens();
            // The driver's ladder, up to the trial placement that forces nothing.
            while (!e.Steps().HintFound()) {
                if (OtherTechnique(e.Steps())) continue;
                RunState before = SolverPeer::State(e.solver);
                if (TryPlacements(e.Steps())) continue;
                // Only the method of the last logged step is the trials' own.
                before.LastLoggedMethod = before.CurrentMethod;
                EXPECT_EQ(SolverPeer::State(e.solver), before) << puzzle << (hint ? " hint" : "");
                ++checked;
                break;
            }
        }
    }
    EXPECT_GE(checked, 2);
}

TEST(RunState, AGuessPutBackGivesTheStuckPositionAgain) {
    for (const std::string& puzzle : kStuck) {
        Engine e;
        e.Load(puzzle);
        e.Steps().PlaceGivens();
        while (OtherTechnique(e.Steps()) || TryPlacements(e.Steps())) {
        }
        const RunState stuck = SolverPeer::State(e.solver);
        ASSERT_TRUE(e.Steps().GuessStep());
        EXPECT_NE(e.Steps().Grid(), stuck.Grid) << "the guess changed the grid";
        e.Steps().RestoreGuessState();
        // What guessing keeps of the stuck position comes back whole; the trail, the
        // progress marker and the methods logged are not part of it.
        EXPECT_EQ(e.Steps().Grid(), stuck.Grid);
        EXPECT_EQ(SolverPeer::State(e.solver).Steps, stuck.Steps);
        EXPECT_EQ(SolverPeer::State(e.solver).DifficultyScore, stuck.DifficultyScore);
        EXPECT_EQ(SolverPeer::State(e.solver).CellsToGo, stuck.CellsToGo);
        EXPECT_EQ(SolverPeer::State(e.solver).SolutionCount, stuck.SolutionCount);
    }
}

TEST(RunState, PositionMasksAgreeWithTheCandidatesAfterEveryKindOfRun) {
    for (const std::string& puzzle : kStuck) {
        for (const bool guessing : {false, true}) {
            Engine e;
            e.run.Guessing = guessing;
            e.Load(puzzle);
            e.Solve();
            EXPECT_EQ(e.Steps().Grid(), MasksOf(e)) << puzzle << (guessing ? " guessing" : "");
        }
    }
}

} // namespace
} // namespace kel::test
