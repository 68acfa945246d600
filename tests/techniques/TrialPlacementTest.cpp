// Trial placement (method 8).
#include <gtest/gtest.h>

#include "TechniqueFixture.h"
#include "solver/techniques/Techniques.h"

namespace kel::test {
namespace {

using Lines = std::vector<std::string>;
using Cells = std::vector<std::pair<const char*, const char*>>;

// The state the driver leaves when trial placement runs: naked pairs ran last and the
// last change was made by hidden subsets.
void AfterNakedPairs(Board& b) {
    b.Quiet(Method::NakedPairs);
    SolverPeer::State(b.solver).ProgressMarker = Method::HiddenSubsets;
    SolverPeer::State(b.solver).MethodTrail = "15";
    SolverPeer::State(b.solver).DifficultyScore = 1234;
}

struct ForcedCase {
    const char* name;
    int gridSize;
    Cells cells;
    const char* line;
    const char* forced;  // the cell placed, and its symbol
    const char* symbol;
};

class TrialForces : public ::testing::TestWithParam<ForcedCase> {};

TEST_P(TrialForces, PlacesTheCellEveryTrialAgreesOn) {
    const ForcedCase& c = GetParam();
    Board b(c.gridSize);
    for (const auto& [cell, text] : c.cells) b.Set(cell, text);
    AfterNakedPairs(b);
    const int toGo = SolverPeer::State(b.solver).CellsToGo;
    EXPECT_TRUE(TryPlacements(b.Steps()));
    EXPECT_EQ(b.LinesStarting("Putting"), Lines{c.line});
    EXPECT_EQ(b.LinesStarting("Solving using method"), Lines{"Solving using method 8"});
    // Of the trials nothing is left: the only placement is the forced cell's.
    const Lines placed = b.LinesStarting("Set cell");
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_TRUE(placed[0].starts_with(std::string("Set cell [") + c.forced + "] to " + c.symbol)) << placed[0];
    EXPECT_EQ(b.Cand(c.forced), c.symbol);
    for (const auto& [cell, text] : c.cells) {
        if (std::string_view(cell) == c.forced) continue;
        EXPECT_EQ(b.Cand(cell), text) << cell;
    }
    EXPECT_EQ(SolverPeer::State(b.solver).CurrentMethod, Method::TrialPlacement);
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 1234 + 200);
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, toGo - 1);
    EXPECT_EQ(SolverPeer::State(b.solver).MethodTrail, "158");
    EXPECT_EQ(SolverPeer::State(b.solver).SingleStack[0], 0);
}

// In row A of a 16x16 grid, A2..A12 each pair one of A1's eleven symbols with G: every
// trial on A1 ends with G placed in the row, which leaves A16 with F.
Cells ElevenWayTrial() {
    Cells cells{{"A1", "123456789AB"}, {"A13", "CDE"}, {"A14", "CDE"}, {"A15", "CDE"}, {"A16", "FG"}};
    static const char* names[] = {"A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12"};
    static const char* pairs[] = {"1G", "2G", "3G", "4G", "5G", "6G", "7G", "8G", "9G", "AG", "BG"};
    for (int i = 0; i < 11; ++i) cells.emplace_back(names[i], pairs[i]);
    return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrialForces,
    ::testing::Values(
        // 4 in A1 gives 5 in A5 and so 9 in E5; 7 in A1 gives 5 in E1 and so 9 in E5.
        ForcedCase{"BothCandidatesLeadToTheSameCell", 3,
                   {{"A1", "47"}, {"A5", "45"}, {"E1", "57"}, {"E5", "59"}},
                   "Putting 4 or 7 in [A1] gives 9 in [E5]", "E5", "9"},
        // A broken cell before it is passed over, and the next open cell is tried.
        ForcedCase{"BrokenCellIsPassedOver", 3,
                   {{"A1", ""}, {"A2", "47"}, {"A5", "45"}, {"E2", "57"}, {"E5", "59"}},
                   "Putting 4 or 7 in [A2] gives 9 in [E5]", "E5", "9"},
        ForcedCase{"ElevenCandidatesOnSixteenBySixteen", 4, ElevenWayTrial(),
                   "Putting 1 or 2 or 3 or 4 or 5 or 6 or 7 or 8 or 9 or A or B in [A1] gives F in [A16]", "A16",
                   "F"}),
    [](const ::testing::TestParamInfo<ForcedCase>& tested) { return std::string(tested.param.name); });

TEST(TrialPlacement, NoResultLeavesEverythingAsItWas) {
    Board b;
    // Each candidate of A1 sets off a cascade, but they agree on no cell.
    b.Set({{"A1", "47"}, {"A5", "45"}, {"E1", "57"}});
    AfterNakedPairs(b);
    SolverPeer::State(b.solver).CellsToGo = 50;
    const CandidateGrid before = b.Steps().Grid();
    EXPECT_FALSE(TryPlacements(b.Steps()));
    EXPECT_EQ(b.Steps().Grid(), before);
    // Nothing recorded, so nothing logged.
    EXPECT_TRUE(SolverPeer::State(b.solver).Steps.empty());
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 1234);
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, 50);
    // The trials' placements leave no digit 7 in the trail that the grading reads.
    EXPECT_EQ(SolverPeer::State(b.solver).MethodTrail, "15");
    EXPECT_EQ(SolverPeer::State(b.solver).ProgressMarker, Method::HiddenSubsets);
    EXPECT_EQ(SolverPeer::State(b.solver).CurrentMethod, Method::NakedPairs);
    EXPECT_EQ(SolverPeer::State(b.solver).SingleStack[0], 0);
}

TEST(TrialPlacement, InHintModeTheForcedSymbolIsTheHintAndIsNotPlaced) {
    Board b;
    b.Set({{"A1", "47"}, {"A5", "45"}, {"E1", "57"}, {"E5", "59"}});
    // The cells of the cascades were filled by the player: their removals capture nothing,
    // so the trials run to the end.
    for (const char* cell : {"A5", "E1", "E5"}) b.model.SetCellValue(b.Cell(cell), "5");
    AfterNakedPairs(b);
    b.run.HintMode = true;
    b.Sync();
    EXPECT_TRUE(TryPlacements(b.Steps()));
    EXPECT_TRUE(b.Steps().HintFound());
    EXPECT_EQ(SolverPeer::State(b.solver).HintText,
              "By making certain assumptions in a field it seems that row 5 column 5 could only be 9");
    EXPECT_EQ(SolverPeer::State(b.solver).HintSymbol, "9");
    EXPECT_EQ(b.Cand("E5"), "59");
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, 81);
}

TEST(TrialPlacement, HintCapturedDuringTheTrialsDoesNotCountAndLeavesNothingStacked) {
    // Two rectangles that can be filled either way round: every trial's first removal
    // captures a hint and cuts the trial short with its partner cell still stacked.
    Board b;
    b.Load("249368010356971824781542639512783496874629153693154278960410382420830961138296040");
    b.Steps().PlaceGivens();
    AfterNakedPairs(b);
    b.run.HintMode = true;
    b.Resync();
    const CandidateGrid before = b.Steps().Grid();
    const int toGo = SolverPeer::State(b.solver).CellsToGo;
    const size_t taken = SolverPeer::State(b.solver).Steps.size();
    EXPECT_FALSE(TryPlacements(b.Steps()));
    EXPECT_FALSE(b.Steps().HintFound());
    EXPECT_EQ(SolverPeer::State(b.solver).SingleStack[0], 0);
    EXPECT_EQ(b.Steps().Grid(), before);
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, toGo);
    // Nothing recorded, so nothing logged.
    EXPECT_EQ(SolverPeer::State(b.solver).Steps.size(), taken);
}

} // namespace
} // namespace kel::test
