// Line confined to a block (method 3).
#include <gtest/gtest.h>

#include "TechniqueFixture.h"
#include "solver/techniques/Techniques.h"

namespace kel::test {
namespace {

using Lines = std::vector<std::string>;

// Checks the search for a symbol that a row or column can hold only inside one block, which lets
// the symbol be struck from the block's other cells. Each test starts from an open board, strips
// candidates until the pattern exists, and calls Quiet so that no section header precedes the
// expected log lines. It then runs FindLineInBlock and reads back its result together with the
// log, candidates or solver state. Set-up rows and columns count from 0, while cell names and log
// text count from 1.
TEST(LineInBlock, RowConfinedToOneBlockClearsTheRestOfTheBlock) {
    Board b;
    b.StrikeRow(2, "4", {"C7", "C9"});  // in row C, 4 is left only in C7 and C9
    b.Quiet(Method::LineInBlock);
    EXPECT_TRUE(FindLineInBlock(b.Steps()));
    EXPECT_EQ(b.Lines(), Lines{"Number 4 could only exist in block [A7] in row C"});
    for (const char* cell : {"A7", "A8", "A9", "B7", "B8", "B9"})
        EXPECT_EQ(b.Cand(cell), "12356789") << cell;
    EXPECT_EQ(b.Cand("C7"), "123456789");
    EXPECT_EQ(b.Cand("C9"), "123456789");
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 100);
    EXPECT_EQ(SolverPeer::State(b.solver).ProgressMarker, Method::LineInBlock);
}

TEST(LineInBlock, ColumnHeaderNamesTheColumnByNumber) {
    Board b;
    b.StrikeColumn(4, "5", {"E5", "F5"});
    b.Quiet(Method::LineInBlock);
    EXPECT_TRUE(FindLineInBlock(b.Steps()));
    // A block is named by its top-left cell, so rows D to F and columns 4 to 6 give [D4].
    EXPECT_EQ(b.Lines(), Lines{"Number 5 could only exist in block [D4] in column 5"});
    for (const char* cell : {"D4", "D6", "E4", "E6", "F4", "F6"}) EXPECT_EQ(b.Cand(cell), "12346789") << cell;
    EXPECT_EQ(b.Cand("D5"), "12346789");  // struck by the set-up, not by the method
    EXPECT_EQ(b.Cand("E5"), "123456789");
}

TEST(LineInBlock, NothingElseInTheBlockHoldsTheSymbolWritesNoEntry) {
    Board b;
    b.StrikeRow(2, "4", {"C7", "C9"});
    // The row still confines 4 to this block, but no other cell there can lose it, so the search
    // must report no progress.
    b.Strike({"A7", "A8", "A9", "B7", "B8", "B9"}, "4");
    b.Quiet(Method::LineInBlock);
    EXPECT_FALSE(FindLineInBlock(b.Steps()));
    EXPECT_EQ(SolverPeer::Log(b.solver), "");
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 0);
    EXPECT_EQ(SolverPeer::State(b.solver).ProgressMarker, Method::End);
}

TEST(LineInBlock, RemovalLeavingOneSymbolIsLoggedAndPlacedBeforeTheNextRemoval) {
    Board b;
    b.StrikeRow(2, "4", {"C7", "C9"});
    // Each cell is one removal from being solved: 47 without 4 is 7, and 48 without 4 is 8. The
    // block's other four cells keep eight symbols after losing 4, and such removals write no line.
    b.Set({{"B8", "47"}, {"B9", "48"}});
    b.Quiet(Method::LineInBlock);
    EXPECT_TRUE(FindLineInBlock(b.Steps()));
    const Lines lines = b.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Number 4 could only exist in block [A7] in row C");
    EXPECT_EQ(lines[1], "Removing 4 from [B8] leaves only 7");
    EXPECT_EQ(lines[2], "Set cell [B8] to 7: Removing 7 from related row, column & block (80 to go)");
    EXPECT_EQ(lines[3], "Removing 4 from [B9] leaves only 8");
    EXPECT_EQ(lines[4], "Set cell [B9] to 8: Removing 8 from related row, column & block (79 to go)");
    EXPECT_EQ(b.Cand("A9"), "123569");  // lost 4 here, 7 and 8 through the placements
    // The find scores once; the two placements it sets off add nothing.
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 100);
}

TEST(LineInBlock, HintStopsAtTheRemovalThatLeavesOneSymbol) {
    Board b;
    b.StrikeRow(2, "4", {"C7", "C9"});
    b.Set({{"B8", "47"}, {"B9", "48"}});
    b.Quiet(Method::LineInBlock);
    b.run.HintMode = true;
    b.Resync();
    EXPECT_TRUE(FindLineInBlock(b.Steps()));
    EXPECT_TRUE(b.Steps().HintFound());
    EXPECT_EQ(SolverPeer::State(b.solver).HintText, "Row 2 column 8 could only be 7");
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, 81);  // B8 is not placed
    // B9 comes after B8, so it still holds its 4 once the hint has ended the run.
    EXPECT_EQ(b.Cand("B9"), "48");
}

TEST(LineInBlock, SixteenBySixteenUsesFourBlocksPerLine) {
    Board b(4);
    // Index 13 is row N, and columns 13 and 16 both fall in the block that starts at M13.
    b.StrikeRow(13, "G", {"N13", "N16"});  // row N: G only in the bottom-right block
    b.Quiet(Method::LineInBlock);
    EXPECT_TRUE(FindLineInBlock(b.Steps()));
    EXPECT_EQ(b.Lines(), Lines{"Number G could only exist in block [M13] in row N"});
    EXPECT_EQ(b.Cand("P14"), "123456789ABCDEF");
    EXPECT_EQ(b.Cand("N16"), "123456789ABCDEFG");
}

} // namespace
} // namespace kel::test
