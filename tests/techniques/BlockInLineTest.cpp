// Block confined to a line (method 4).
#include <gtest/gtest.h>

#include "TechniqueFixture.h"
#include "solver/techniques/Techniques.h"

namespace kel::test {
namespace {

using Lines = std::vector<std::string>;

TEST(BlockInLine, BlockConfinedToARowClearsTheRowOutsideTheBlock) {
    Board b;
    b.Strike({"A1", "A2", "A3", "C1", "C2", "C3"}, "6");  // in block A1, 6 only in row B
    b.Set({{"B4", "29"}, {"B5", "269"}, {"B6", "56"}});
    b.Quiet(Method::BlockInLine);
    EXPECT_TRUE(FindBlockInLine(b.Steps()));
    const Lines lines = b.Lines();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "in block [A1] number 6 could only be in row B");
    EXPECT_EQ(lines[1], "removing 6 from [B5] leaves 29");
    EXPECT_EQ(lines[2], "removing 6 from [B6] leaves only 5");
    EXPECT_EQ(lines[3], "Set cell [B6] to 5: Removing 5 from related row, column & block (80 to go)");
    // The placement of B6 took 5 out of the rest of row B before the next removal.
    EXPECT_EQ(lines[4], "removing 6 from [B7] leaves 1234789");
    EXPECT_EQ(lines[5], "removing 6 from [B8] leaves 1234789");
    EXPECT_EQ(lines[6], "removing 6 from [B9] leaves 1234789");
    EXPECT_EQ(b.Cand("B4"), "29");
    EXPECT_EQ(b.Cand("B1"), "12346789");  // inside the block: kept its 6
    // 200 for the header, 100 for each of the five removals.
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 700);
}

TEST(BlockInLine, ColumnHeaderNamesTheColumnByNumber) {
    Board b;
    b.Strike({"D4", "D6", "E4", "E6", "F4", "F6"}, "8");  // in block D4, 8 only in column 5
    b.Set({{"A5", "18"}, {"I5", "89"}});
    b.Quiet(Method::BlockInLine);
    EXPECT_TRUE(FindBlockInLine(b.Steps()));
    const Lines lines = b.Lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "in block [D4] number 8 could only be in column 5");
    EXPECT_EQ(lines[1], "removing 8 from [A5] leaves only 1");
    EXPECT_EQ(b.LinesStarting("removing 8 from [I5]"), Lines{"removing 8 from [I5] leaves only 9"});
    EXPECT_EQ(b.LinesStarting("removing 8 from [B5]"), Lines{"removing 8 from [B5] leaves 2345679"});
    EXPECT_EQ(b.Cand("E5"), "2345678");  // kept its 8; lost 1 and 9 to the placements of A5 and I5
}

TEST(BlockInLine, SingleOpenCellIsHandledInTheRowPartThenTheColumnPart) {
    Board b;
    b.Strike({"A1", "A2", "A3", "B1", "B3", "C1", "C2", "C3"}, "3");  // 3 only in B2
    b.Quiet(Method::BlockInLine);
    EXPECT_TRUE(FindBlockInLine(b.Steps()));
    EXPECT_EQ(b.LinesStarting("in block"), (Lines{"in block [A1] number 3 could only be in row B",
                                                  "in block [A1] number 3 could only be in column 2"}));
    EXPECT_EQ(b.LinesStarting("removing").size(), 12u);
    EXPECT_EQ(b.Cand("B9"), "12456789");
    EXPECT_EQ(b.Cand("I2"), "12456789");
}

TEST(BlockInLine, NothingToRemoveWritesNoEntry) {
    Board b;
    b.Strike({"A1", "A2", "A3", "C1", "C2", "C3"}, "6");
    b.StrikeRow(1, "6", {"B1", "B2", "B3"});
    b.Quiet(Method::BlockInLine);
    EXPECT_FALSE(FindBlockInLine(b.Steps()));
    EXPECT_EQ(SolverPeer::Log(b.solver), "");
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 0);
}

TEST(BlockInLine, HintIsTheRemovalThatLeavesOneSymbol) {
    Board b;
    b.Strike({"A1", "A2", "A3", "C1", "C2", "C3"}, "6");
    b.Set({{"B5", "269"}, {"B6", "56"}});
    b.Quiet(Method::BlockInLine);
    b.run.HintMode = true;
    b.Resync();
    EXPECT_TRUE(FindBlockInLine(b.Steps()));
    EXPECT_TRUE(b.Steps().HintFound());
    EXPECT_EQ(SolverPeer::State(b.solver).HintText, "Row 2 column 6 could only be 5");
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, 81);
    EXPECT_EQ(b.Cand("B7"), "123456789");  // stopped before the rest of the row
}

TEST(BlockInLine, SixteenBySixteenRowElevenAndColumnSixteen) {
    Board b(4);
    // Block I1 (rows I..L, columns 1..4): A only in row K.
    b.Strike({"I1", "I2", "I3", "I4", "J1", "J2", "J3", "J4", "L1", "L2", "L3", "L4"}, "A");
    // Block I13 (rows I..L, columns 13..16): G only in column 16.
    b.Strike({"I13", "I14", "I15", "J13", "J14", "J15", "K13", "K14", "K15", "L13", "L14", "L15"}, "G");
    b.Quiet(Method::BlockInLine);
    EXPECT_TRUE(FindBlockInLine(b.Steps()));
    EXPECT_EQ(b.LinesStarting("in block"), (Lines{"in block [I1] number A could only be in row K",
                                                  "in block [I13] number G could only be in column 16"}));
    EXPECT_EQ(b.LinesStarting("removing A").size(), 12u);
    EXPECT_EQ(b.LinesStarting("removing G").size(), 12u);
    EXPECT_EQ(b.LinesStarting("removing G from [P16]"), Lines{"removing G from [P16] leaves 123456789ABCDEF"});
    EXPECT_EQ(b.Cand("K16"), "123456789BCDEFG");
    EXPECT_EQ(b.Cand("L16"), "123456789ABCDEFG");
}

} // namespace
} // namespace kel::test
