// Naked pairs (method 7).
#include <gtest/gtest.h>

#include "TechniqueFixture.h"
#include "solver/techniques/Techniques.h"

namespace kel::test {
namespace {

using Lines = std::vector<std::string>;

// Checks the search for two cells of a unit that hold the same two candidates and nothing more, so
// that both symbols can be struck from the unit's other cells. Each test shapes the candidates by
// hand, calls Quiet to keep a section header out of the log, and runs FindNakedPairs. A find logs
// a header naming the pair, then one line per symbol removed, and a cell brought down to one
// symbol is placed straight after that line. In hint mode the run ends there instead, with the
// cell unplaced.
TEST(NakedPairs, PairStrikesBothSymbolsFromTheRestOfTheRow) {
    Board b;
    // Clearing 2 and 6 from the rest of the row leaves A4 as the one cell the pair can act on, so
    // the log holds just its two removals.
    b.StrikeRow(0, "26", {"A2", "A4", "A7"});
    b.Set({{"A2", "26"}, {"A7", "26"}, {"A4", "2569"}});
    b.Quiet(Method::NakedPairs);
    EXPECT_TRUE(FindNakedPairs(b.Steps()));
    // The symbols go one at a time, lower first: 2569, then 569, then 59. The parentheses around
    // Lines keep the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(b.Lines(), (Lines{"found 26 in cell [A2] and [A7] in row A", "removing 2 from [A4] leaves 569",
                                "removing 6 from [A4] leaves 59"}));
    EXPECT_EQ(b.Cand("A4"), "59");
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 50);
    EXPECT_EQ(SolverPeer::State(b.solver).ProgressMarker, Method::NakedPairs);
}

TEST(NakedPairs, PairWithNothingToStrikeWritesNothing) {
    Board b;
    b.StrikeRow(0, "26", {"A2", "A7"});
    b.Set({{"A2", "26"}, {"A7", "26"}});
    // The columns and blocks of both cells are cleared as well as the row, so no unit containing
    // either cell has a 2 or 6 left to strike.
    b.StrikeColumn(1, "26", {"A2"});
    b.StrikeColumn(6, "26", {"A7"});
    b.StrikeBlock(0, "26", {"A2"});
    b.StrikeBlock(2, "26", {"A7"});
    b.Quiet(Method::NakedPairs);
    EXPECT_FALSE(FindNakedPairs(b.Steps()));
    EXPECT_EQ(SolverPeer::Log(b.solver), "");
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 0);
    EXPECT_EQ(SolverPeer::State(b.solver).ProgressMarker, Method::End);
}

TEST(NakedPairs, CellLeftWithOneSymbolIsPlacedAfterItsRemovalLine) {
    Board b;
    b.StrikeRow(0, "26", {"A2", "A4", "A7"});
    b.Set({{"A2", "26"}, {"A7", "26"}, {"A4", "269"}});
    b.Quiet(Method::NakedPairs);
    EXPECT_TRUE(FindNakedPairs(b.Steps()));
    const Lines lines = b.Lines();
    // Stops the test before an index could run past the end, and allows for further lines after
    // the placement.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "found 26 in cell [A2] and [A7] in row A");
    EXPECT_EQ(lines[1], "removing 2 from [A4] leaves 69");
    EXPECT_EQ(lines[2], "removing 6 from [A4] leaves only 9");
    EXPECT_EQ(lines[3], "Set cell [A4] to 9: Removing 9 from related row, column & block (80 to go)");
}

TEST(NakedPairs, PairInARowAndABlockActsInBothPasses) {
    Board b;
    b.Set({{"A1", "26"}, {"A2", "26"}});
    b.StrikeRow(0, "26", {"A1", "A2", "A5"});
    b.StrikeBlock(0, "26", {"A1", "A2", "B1"});
    b.StrikeColumn(0, "26", {"A1", "B1"});
    b.StrikeColumn(1, "26", {"A2"});
    // Each cell can be reached by one pass only: A5 shares just the row with the pair and loses 6,
    // while B1 shares just the block and loses 2. The row pass comes first in the log.
    b.Set({{"A5", "16"}, {"B1", "27"}});
    b.Quiet(Method::NakedPairs);
    EXPECT_TRUE(FindNakedPairs(b.Steps()));
    EXPECT_EQ(b.LinesStarting("found"), (Lines{"found 26 in cell [A1] and [A2] in row A",
                                               "found 26 in cell [A1] and [A2] in Block A1"}));
    EXPECT_EQ(b.LinesStarting("removing"),
              (Lines{"removing 6 from [A5] leaves only 1", "removing 2 from [B1] leaves only 7"}));
}

TEST(NakedPairs, ColumnHeaderEndsWithTheWholeColumnNumber) {
    Board b;
    // The three cells lie in three different blocks, so only the column can link them.
    b.StrikeColumn(4, "48", {"B5", "D5", "H5"});
    b.Set({{"B5", "48"}, {"D5", "48"}, {"H5", "1248"}});
    b.Quiet(Method::NakedPairs);
    EXPECT_TRUE(FindNakedPairs(b.Steps()));
    EXPECT_EQ(b.LinesStarting("found"), Lines{"found 48 in cell [B5] and [D5] in column 5"});
    EXPECT_EQ(b.Cand("H5"), "12");
}

TEST(NakedPairs, PairMustBeExact) {
    Board b;
    b.StrikeRow(0, "26", {"A2", "A4", "A7"});
    // A7 holds both symbols but also 5, so it makes no pair with A2 and A4 must stay untouched.
    b.Set({{"A2", "26"}, {"A7", "256"}, {"A4", "2569"}});
    b.Quiet(Method::NakedPairs);
    EXPECT_FALSE(FindNakedPairs(b.Steps()));
    EXPECT_EQ(b.Cand("A4"), "2569");
}

TEST(NakedPairs, StrikesFromEveryCellThatContainsTheSymbolEvenAPlacedOne) {
    // The pair strikes from every cell holding its symbols; a cell that holds one of
    // them as its only symbol is left without any (a grid this far wrong only arises
    // from a wrong guess, which is thrown away).
    Board b;
    b.StrikeRow(0, "26", {"A2", "A7", "A9"});
    b.Set({{"A2", "26"}, {"A7", "26"}, {"A9", "6"}});
    b.Quiet(Method::NakedPairs);
    EXPECT_TRUE(FindNakedPairs(b.Steps()));
    // A9 never held 2, so only 6 is logged. With nothing left the line ends after "leaves ",
    // without "only", and no placement follows.
    EXPECT_EQ(b.Lines(), (Lines{"found 26 in cell [A2] and [A7] in row A", "removing 6 from [A9] leaves "}));
    EXPECT_EQ(b.Cand("A9"), "");
}

TEST(NakedPairs, SixteenBySixteenLetters) {
    Board b(4);
    b.StrikeRow(15, "AG", {"P1", "P8", "P16"});
    b.Set({{"P1", "AG"}, {"P16", "AG"}, {"P8", "5AG"}});
    b.Quiet(Method::NakedPairs);
    EXPECT_TRUE(FindNakedPairs(b.Steps()));
    const Lines lines = b.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "found AG in cell [P1] and [P16] in row P");
    EXPECT_EQ(lines[1], "removing A from [P8] leaves 5G");
    EXPECT_EQ(lines[2], "removing G from [P8] leaves only 5");
    // A 16x16 grid has 256 cells, so the first placement leaves 255.
    EXPECT_EQ(lines[3], "Set cell [P8] to 5: Removing 5 from related row, column & block (255 to go)");
}

TEST(NakedPairs, HintIsTheRemovalThatLeavesOneSymbol) {
    Board b;
    b.StrikeRow(0, "26", {"A2", "A4", "A7"});
    b.Set({{"A2", "26"}, {"A7", "26"}, {"A4", "269"}});
    b.Quiet(Method::NakedPairs);
    b.run.HintMode = true;
    b.Resync();
    EXPECT_TRUE(FindNakedPairs(b.Steps()));
    EXPECT_TRUE(b.Steps().HintFound());
    // Removing 2 leaves 69, which is no hint yet; removing 6 then leaves 9, and that becomes the
    // hint.
    EXPECT_EQ(SolverPeer::State(b.solver).HintText, "By ruling out possibilities, row 1 column 4 could only be 9");
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, 81);
}

} // namespace
} // namespace kel::test
