// The step each technique records: its unit, the cells it places and strikes, and the
// cells that justify it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "TechniqueFixture.h"
#include "solver/techniques/Techniques.h"

namespace kel::test {
namespace {

struct Mark {
    const char* cell;
    const char* symbols;
};

struct StepCase {
    const char* name;
    std::function<void(Board&)> setUp;
    std::function<bool(Run&)> run;
    Method entry;      // the first step of this kind is checked
    UnitKind unit;
    int unitIndex;     // GridTables numbering on 9x9: rows 0..8, columns 9..17, blocks 18..26
    const char* cell;  // the cell the step names ("" for none)
    const char* symbols;
    std::vector<Mark> placed;  // at most one
    std::vector<Mark> struck;
    std::vector<const char*> because;
};

class StepRecord : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepRecord, NamesItsUnitCellsAndStruckCandidates) {
    const StepCase& c = GetParam();
    Board b;
    c.setUp(b);
    b.Quiet(c.entry);
    ASSERT_TRUE(c.run(b.Steps()));
    const std::vector<SolveStep>& steps = SolverPeer::State(b.solver).Steps;
    auto it = std::find_if(steps.begin(), steps.end(), [&](const SolveStep& s) { return s.Entry == c.entry; });
    ASSERT_NE(it, steps.end());
    const SolveStep& step = *it;
    EXPECT_EQ(step.Technique, c.entry);
    EXPECT_EQ(step.Unit, c.unit);
    EXPECT_EQ(step.UnitIndex, c.unitIndex);
    EXPECT_EQ(step.Cell, *c.cell ? b.Cell(c.cell) : 0);
    EXPECT_EQ(step.Symbols, b.model.MaskOf(c.symbols));

    ASSERT_LE(c.placed.size(), 1u);
    if (c.placed.empty()) {
        EXPECT_EQ(step.Placed.Cell, 0);
    } else {
        EXPECT_EQ(step.Placed.Cell, b.Cell(c.placed[0].cell));
        EXPECT_EQ(step.Placed.Symbols, b.model.MaskOf(c.placed[0].symbols));
    }
    ASSERT_EQ(step.StruckCount, c.struck.size());
    for (size_t i = 0; i < c.struck.size(); ++i) {
        EXPECT_EQ(step.Struck[i].Cell, b.Cell(c.struck[i].cell)) << i;
        EXPECT_EQ(step.Struck[i].Symbols, b.model.MaskOf(c.struck[i].symbols)) << i;
    }
    ASSERT_EQ(step.BecauseCount, c.because.size());
    for (size_t i = 0; i < c.because.size(); ++i) EXPECT_EQ(step.Because[i], b.Cell(c.because[i])) << i;
}

constexpr int RowA = 0, RowB = 1, RowC = 2, BlockA1 = 18, BlockA7 = 18 + 2;

INSTANTIATE_TEST_SUITE_P(
    Techniques, StepRecord,
    ::testing::Values(
        // In row C, 4 is left only in C7.
        StepCase{"HiddenSingle", [](Board& b) { b.StrikeRow(2, "4", {"C7"}); }, FindHiddenSingles,
                 Method::HiddenSingles, UnitKind::Row, RowC, "C7", "4", {{"C7", "4"}}, {{"C7", "12356789"}}, {}},
        StepCase{"NakedPairInARow",
                 [](Board& b) {
                     b.StrikeRow(0, "26", {"A2", "A4", "A7"});
                     b.Set({{"A2", "26"}, {"A7", "26"}, {"A4", "2569"}});
                 },
                 FindNakedPairs, Method::NakedPairs, UnitKind::Row, RowA, "", "26", {}, {}, {"A2", "A7"}},
        // The pair's first removal: 2 struck from A4.
        StepCase{"NakedPairRemoval",
                 [](Board& b) {
                     b.StrikeRow(0, "26", {"A2", "A4", "A7"});
                     b.Set({{"A2", "26"}, {"A7", "26"}, {"A4", "2569"}});
                     SolverPeer::State(b.solver).Steps.clear();
                 },
                 [](Run& s) {
                     const bool found = FindNakedPairs(s);
                     // Keep only the removals for the check below.
                     std::erase_if(SolverPeer::State(s).Steps, [](const SolveStep& step) { return step.Unit != UnitKind::None; });
                     return found;
                 },
                 Method::NakedPairs, UnitKind::None, RowA, "A4", "2", {}, {{"A4", "2"}}, {"A2", "A7"}},
        // In row C, 4 is left only in C7 and C9: the header names the row and the block.
        StepCase{"LineConfinedToABlock", [](Board& b) { b.StrikeRow(2, "4", {"C7", "C9"}); }, FindLineInBlock,
                 Method::LineInBlock, UnitKind::Row, RowC, "A7", "4", {}, {}, {"A7"}},
        // Its first removal, which leaves more than one symbol: recorded, with no line.
        StepCase{"LineConfinedToABlockRemoval", [](Board& b) { b.StrikeRow(2, "4", {"C7", "C9"}); },
                 [](Run& s) {
                     const bool found = FindLineInBlock(s);
                     std::erase_if(SolverPeer::State(s).Steps, [](const SolveStep& step) { return step.Unit != UnitKind::None; });
                     EXPECT_FALSE(SolverPeer::State(s).Steps.empty() || SolverPeer::State(s).Steps[0].Counts);
                     return found;
                 },
                 Method::LineInBlock, UnitKind::None, BlockA7, "A7", "4", {}, {{"A7", "4"}}, {"A7"}},
        // In block A1, 6 is left only in row B.
        StepCase{"BlockConfinedToARow",
                 [](Board& b) {
                     b.Strike({"A1", "A2", "A3", "C1", "C2", "C3"}, "6");
                     b.Set({{"B4", "29"}, {"B5", "269"}, {"B6", "56"}});
                 },
                 FindBlockInLine, Method::BlockInLine, UnitKind::Row, RowB, "A1", "6", {}, {}, {"A1"}},
        StepCase{"BlockConfinedToARowRemovalThatPlaces",
                 [](Board& b) {
                     b.Strike({"A1", "A2", "A3", "C1", "C2", "C3"}, "6");
                     b.Set({{"B4", "29"}, {"B5", "56"}});
                 },
                 [](Run& s) {
                     const bool found = FindBlockInLine(s);
                     std::erase_if(SolverPeer::State(s).Steps, [](const SolveStep& step) {
                         return step.Entry != Method::BlockInLine || step.Unit != UnitKind::None;
                     });
                     return found;
                 },
                 Method::BlockInLine, UnitKind::None, RowB, "B5", "6", {{"B5", "5"}}, {{"B5", "6"}}, {"A1"}},
        // 2 and 7 left only in B1 and B5 of row B (B1 keeps other symbols too).
        StepCase{"HiddenPair",
                 [](Board& b) {
                     b.StrikeRow(1, "27", {"B1", "B5"});
                     b.Set({{"B5", "279"}});
                 },
                 FindHiddenSubsets, Method::HiddenSubsets, UnitKind::Row, RowB, "B1", "27", {},
                 {{"B1", "1345689"}, {"B5", "9"}}, {"B1", "B5"}},
        StepCase{"Square",
                 [](Board& b) { b.Set({{"A1", "38"}, {"A5", "38"}, {"B1", "38"}, {"B5", "38"}}); }, SettleSquares,
                 Method::Squares, UnitKind::None, -1, "A1", "38", {{"A1", "3"}}, {{"A1", "8"}},
                 {"A1", "B5", "A5", "B1"}},
        // 4 in A1 gives 5 in A5 and so 9 in E5; 7 in A1 gives 5 in E1 and so 9 in E5.
        StepCase{"TrialPlacement",
                 [](Board& b) { b.Set({{"A1", "47"}, {"A5", "45"}, {"E1", "57"}, {"E5", "59"}}); }, TryPlacements,
                 Method::TrialPlacement, UnitKind::None, -1, "E5", "9", {{"E5", "9"}}, {{"E5", "5"}}, {"A1"}},
        // The first guess on an open grid: the first symbol of the first open cell.
        StepCase{"Guess", [](Board& b) { b.Set("A1", "29"); }, [](Run& s) { return s.GuessStep(); },
                 Method::Guessing, UnitKind::None, -1, "A1", "2", {{"A1", "2"}}, {{"A1", "9"}}, {}}),
    [](const ::testing::TestParamInfo<StepCase>& tested) { return std::string(tested.param.name); });

// A hidden single found in a block names the block.
TEST(StepRecord, HiddenSingleNamesTheUnitItWasFoundIn) {
    Board b;
    b.StrikeBlock(0, "5", {"B2"});
    b.Quiet(Method::HiddenSingles);
    ASSERT_TRUE(FindHiddenSingles(b.Steps()));
    const SolveStep& step = SolverPeer::State(b.solver).Steps.front();
    EXPECT_EQ(step.Entry, Method::HiddenSingles);
    EXPECT_EQ(step.Unit, UnitKind::Block);
    EXPECT_EQ(step.UnitIndex, BlockA1);
    EXPECT_EQ(step.Placed.Cell, b.Cell("B2"));
}

} // namespace
} // namespace kel::test
