// Ambiguous squares (method 6).
#include <gtest/gtest.h>

#include "TechniqueFixture.h"
#include "solver/techniques/Techniques.h"

namespace kel::test {
namespace {

using Lines = std::vector<std::string>;

TEST(Squares, RowSquareIsSettledWithTheLowerSymbolInTheFirstCorner) {
    Board b;
    b.Set({{"A1", "38"}, {"A5", "38"}, {"B1", "38"}, {"B5", "38"}});
    b.Quiet(Method::Squares);
    EXPECT_TRUE(SettleSquares(b.Steps()));
    const Lines lines = b.Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Found square from [A1] to [B5]");
    EXPECT_EQ(lines[1], "Set cell [A1] to 3: Removing 3 from related row, column & block (80 to go)");
    EXPECT_EQ(b.Cand("A1"), "3");
    EXPECT_EQ(b.Cand("A5"), "8");
    EXPECT_EQ(b.Cand("B1"), "8");
    EXPECT_EQ(b.Cand("B5"), "3");
    EXPECT_EQ(SolverPeer::State(b.solver).SolutionCount, 2u);
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, 77);
    EXPECT_EQ(SolverPeer::State(b.solver).ProgressMarker, Method::Placement);  // the placements came after the square
}

TEST(Squares, ColumnSquareNeedsBothColumnsInOneStack) {
    Board b;
    b.Set({{"B2", "49"}, {"B3", "49"}, {"H2", "49"}, {"H3", "49"}});
    b.Quiet(Method::Squares);
    EXPECT_TRUE(SettleSquares(b.Steps()));
    EXPECT_EQ(b.LinesStarting("Found"), Lines{"Found square from [B2] to [H3]"});
    EXPECT_EQ(b.Grid().substr(9, 3), "049");
}

TEST(Squares, CornersAcrossBandsAndStacksAreNoSquare) {
    Board b;
    b.Set({{"A1", "38"}, {"A5", "38"}, {"E1", "38"}, {"E5", "38"}});
    b.Quiet(Method::Squares);
    EXPECT_FALSE(SettleSquares(b.Steps()));
    EXPECT_EQ(SolverPeer::Log(b.solver), "");
    EXPECT_EQ(SolverPeer::State(b.solver).SolutionCount, 1u);
}

TEST(Squares, AllFourTextsMustBeTheSame) {
    Board b;
    b.Set({{"A1", "38"}, {"A5", "38"}, {"B1", "38"}, {"B5", "358"}});
    b.Quiet(Method::Squares);
    EXPECT_FALSE(SettleSquares(b.Steps()));
    EXPECT_EQ(SolverPeer::Log(b.solver), "");
}

TEST(Squares, SixteenBySixteenColumnSquareAcrossBands) {
    Board b(4);
    // Rows D and E lie in different bands, columns 1 and 2 in one stack: a column square.
    b.Set({{"D1", "AG"}, {"D2", "AG"}, {"E1", "AG"}, {"E2", "AG"}});
    b.Quiet(Method::Squares);
    EXPECT_TRUE(SettleSquares(b.Steps()));
    EXPECT_EQ(b.LinesStarting("Found"), Lines{"Found square from [D1] to [E2]"});
    EXPECT_EQ(b.Cand("D1"), "A");
    EXPECT_EQ(b.Cand("E2"), "A");
}

TEST(Squares, HintCapturedByAPlacementStopsAtTheNextSquare) {
    Board b;
    b.Set({{"A1", "38"}, {"A5", "38"}, {"B1", "38"}, {"B5", "38"}});
    b.Set({{"D1", "49"}, {"D5", "49"}, {"E1", "49"}, {"E5", "49"}});
    b.Quiet(Method::Squares);
    b.run.HintMode = true;
    b.Resync();
    EXPECT_TRUE(SettleSquares(b.Steps()));
    EXPECT_TRUE(b.Steps().HintFound());
    EXPECT_EQ(SolverPeer::State(b.solver).HintText, "Row 2 column 1 could only be 8");
    EXPECT_EQ(SolverPeer::State(b.solver).SolutionCount, 4u);  // the second square was still counted
    EXPECT_EQ(b.Cand("D1"), "4");           // cut to its first symbol, not placed
    EXPECT_EQ(b.Cand("D5"), "49");
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, 80);  // only A1 was placed
}

// A solution grid with two blanked rectangles that can be filled either way round: one
// whose rows share a band (G3, G6, H3, H6) and one whose columns share a stack (A7, A9,
// I7, I9).
constexpr const char* kTwoSquares =
    "249368010356971824781542639512783496874629153693154278960410382420830961138296040";
constexpr const char* kTwoSquaresSolved =
    "249368715356971824781542639512783496874629153693154278967415382425837961138296547";

TEST(Squares, TwoSquaresInOneRunReportFourSolutions) {
    Board b;
    b.Load(kTwoSquares);
    EXPECT_TRUE(b.Solve());
    EXPECT_EQ(SolverPeer::State(b.solver).SolutionCount, 4u);
    EXPECT_EQ(b.LinesStarting("Found"), (Lines{"Found square from [G3] to [H6]", "Found square from [A7] to [I9]"}));
    EXPECT_EQ(b.LinesStarting("number of possible"), Lines{"number of possible solution is 4"});
    EXPECT_TRUE(IsValidSolution(b.Grid(), 3));
    EXPECT_TRUE(KeepsGivens(b.Grid(), kTwoSquares));
    // The lower symbol goes to each first corner.
    EXPECT_EQ(b.Cand("G3"), "5");
    EXPECT_EQ(b.Cand("A7"), "5");
    EXPECT_NE(b.Grid(), kTwoSquaresSolved);
    EXPECT_EQ(SolverPeer::State(b.solver).MethodTrail, "16");
}

} // namespace
} // namespace kel::test
