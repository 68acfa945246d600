// The hint: which step becomes the hint, its sentence and placement, and what is left.
#include <gtest/gtest.h>

#include <optional>

#include "SolverFixture.h"

namespace kel::test {
namespace {

// Row B is full but for B3, which can only be 7.
std::string RowBMissingThird() {
    std::string p(81, '0');
    const std::string rowB = "120345689";
    for (size_t i = 0; i < 9; ++i) p[9 + i] = rowB[i];
    return p;
}

// 7 is placed in rows A and B and in columns 1 and 2: only C3 can hold 7 in the
// top-left block, and no placement leaves any cell with one candidate.
std::string HiddenSevenAtC3() {
    std::string p(81, '0');
    p[6] = '7';   // A7
    p[12] = '7';  // B4
    p[27] = '7';  // D1
    p[55] = '7';  // G2
    return p;
}

TEST(FindHint, PropagationOfTheGivensGivesTheHint) {
    Engine e;
    e.Load(RowBMissingThird());
    const std::optional<CellHint> hint = e.FindHint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->Placement(), "0127");
    EXPECT_EQ(hint->Cell, 12);
    EXPECT_EQ(hint->Row, 2);
    EXPECT_EQ(hint->Column, 3);
    EXPECT_EQ(hint->Symbol, "7");
    EXPECT_EQ(hint->Text, "Row 2 column 3 could only be 7");
    // Nothing of the hint run is left to show.
    EXPECT_FALSE(SolverPeer::State(e.solver).HintFound);
    SolveReport run;
    ASSERT_TRUE(FindHint(Puzzle{RowBMissingThird(), 3}, StandardBudget(), &run));
    EXPECT_EQ(run.Log, "");
    EXPECT_EQ(run.SavedLog, "");
}

TEST(FindHint, HiddenSingleNamesItsCellAndSymbol) {
    Engine e;
    e.Load(HiddenSevenAtC3());
    const std::optional<CellHint> hint = e.FindHint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->Placement(), "0217");
    EXPECT_EQ(hint->Text, "Row 3 column 3 could only be 7");
}

TEST(FindHint, FilledCellsNeverGiveAHint) {
    // Row A filled: A9 is left with 9 by propagation before its own given is placed,
    // but the player filled it, so that step is no hint; nothing else can be found.
    Engine e;
    e.Load("123456789" + std::string(72, '0'));
    EXPECT_FALSE(e.FindHint());
}

TEST(FindHint, CompleteGridHasNoHint) {
    Engine e;
    e.Load(PatternGrid(3));
    EXPECT_FALSE(e.FindHint());
}

TEST(FindHint, ThreeDigitCellNumbersOnTheLargeGrid) {
    Engine e(4);
    std::string p = PatternGrid(4);
    const char last = p[255];
    p[255] = '0';
    e.Load(p);
    const std::optional<CellHint> hint = e.FindHint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->Placement(), std::string("256") + last);
}

TEST(FindHint, NeverGuesses) {
    // Nothing but guessing could settle a cell of the empty grid.
    Engine e;
    e.Load(std::string(81, '0'));
    EXPECT_FALSE(e.FindHint());
    EXPECT_FALSE(SolverPeer::State(e.solver).GuessUsed);
}

TEST(FindHint, TheHintRunLeavesItsMethodForTheNextLog) {
    SolveReport hintRun;
    ASSERT_TRUE(FindHint(Puzzle{HiddenSevenAtC3(), 3}, StandardBudget(), &hintRun).has_value());
    EXPECT_EQ(hintRun.LastLoggedMethod, Method::HiddenSingles);
    // A run told to read on from it draws the grid before its first header.
    const SolveReport next = SolvePuzzle(Puzzle{HiddenSevenAtC3(), 3}, RunOptions{.LogStartsUnder = hintRun.LastLoggedMethod});
    EXPECT_EQ(next.Log.rfind("\r\n |", 0), 0u);
    EXPECT_NE(next.Log.find("\r\n\r\nSolving using method 1\r\n"), std::string::npos);
}

TEST(FindHint, NoSummaryAfterTheCapture) {
    Engine e;
    e.run.HintMode = true;
    e.Load(RowBMissingThird());
    EXPECT_FALSE(e.Solve());
    EXPECT_TRUE(SolverPeer::State(e.solver).HintFound);
    EXPECT_EQ(SolverPeer::Log(e.solver).find("possible solution"), std::string::npos);
    EXPECT_EQ(SolverPeer::State(e.solver).CurrentMethod, Method::Placement);
}

} // namespace
} // namespace kel::test
