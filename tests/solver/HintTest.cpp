// The hint: which step becomes the hint, the question, the result and what is put back.
#include <gtest/gtest.h>

#include "SolverFixture.h"
#include "fakes/FakePrompter.h"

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

TEST(GetHint, PropagationOfTheGivensGivesTheHint) {
    Engine e;
    e.options.UseGuessing = true;
    e.Load(RowBMissingThird());
    FakePrompter prompter;
    prompter.Answers = {true};
    EXPECT_EQ(e.solver.GetHint(prompter), "0127");
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_TRUE(prompter.Log[0].Question);
    EXPECT_EQ(prompter.Log[0].Text, "Row 2 column 3 could only be 7\r\nPut number in place ?");
    // Everything the hint changed is put back.
    EXPECT_TRUE(e.options.UseGuessing);
    EXPECT_FALSE(e.solver.HintMode);
    EXPECT_FALSE(e.solver.HintFound);
    EXPECT_EQ(e.solver.SolveLog, "");
    EXPECT_EQ(e.solver.SavedLog, "");
    EXPECT_TRUE(e.solver.BuildLogText);
}

TEST(GetHint, DecliningGivesNothing) {
    Engine e;
    e.Load(RowBMissingThird());
    FakePrompter prompter;
    prompter.Answers = {false};
    EXPECT_EQ(e.solver.GetHint(prompter), "");
    EXPECT_EQ(prompter.Log.size(), 1u);
}

TEST(GetHint, HiddenSingleNamesItsCellAndSymbol) {
    Engine e;
    e.Load(HiddenSevenAtC3());
    FakePrompter prompter;
    prompter.Answers = {true};
    EXPECT_EQ(e.solver.GetHint(prompter), "0217");
    EXPECT_EQ(prompter.Log.at(0).Text, "Row 3 column 3 could only be 7\r\nPut number in place ?");
}

TEST(GetHint, FilledCellsNeverGiveAHint) {
    // Row A filled: A9 is left with 9 by propagation before its own given is placed,
    // but the player filled it, so that step is no hint; nothing else can be found.
    Engine e;
    e.Load("123456789" + std::string(72, '0'));
    FakePrompter prompter;
    prompter.Answers = {true};
    EXPECT_EQ(e.solver.GetHint(prompter), "");
    ASSERT_EQ(prompter.Log.size(), 1u);
    EXPECT_FALSE(prompter.Log[0].Question);
    EXPECT_EQ(prompter.Log[0].Text, "I'm sorry, but i dont have any hints");
}

TEST(GetHint, CompleteGridHasNoHint) {
    Engine e;
    e.Load(PatternGrid(3));
    FakePrompter prompter;
    EXPECT_EQ(e.solver.GetHint(prompter), "");
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"I'm sorry, but i dont have any hints"}));
}

TEST(GetHint, ThreeDigitCellNumbersOnTheLargeGrid) {
    Engine e(4);
    std::string p = PatternGrid(4);
    const char last = p[255];
    p[255] = '0';
    e.Load(p);
    FakePrompter prompter;
    prompter.Answers = {true};
    EXPECT_EQ(e.solver.GetHint(prompter), std::string("256") + last);
}

TEST(GetHint, TheHintRunLeavesItsMethodForTheNextLog) {
    Engine e;
    e.Load(HiddenSevenAtC3());
    FakePrompter prompter;
    e.solver.GetHint(prompter);
    EXPECT_EQ(e.solver.LastLoggedMethod, 2);
    // The next run draws the grid before its first header.
    e.Load(HiddenSevenAtC3());
    e.solver.Solve(true);
    EXPECT_EQ(e.solver.SolveLog.rfind("\r\n |", 0), 0u);
    EXPECT_NE(e.solver.SolveLog.find("\r\n\r\nSolving using method 1\r\n"), std::string::npos);
}

TEST(GetHint, NoSummaryAfterTheCapture) {
    Engine e;
    e.Load(RowBMissingThird());
    e.solver.HintMode = true;
    EXPECT_FALSE(e.solver.Solve(true));
    EXPECT_TRUE(e.solver.HintFound);
    EXPECT_EQ(e.solver.SolveLog.find("possible solution"), std::string::npos);
    EXPECT_EQ(e.solver.CurrentMethod, 1);
}

} // namespace
} // namespace kel::test
