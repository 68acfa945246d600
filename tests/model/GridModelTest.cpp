/*
 * Checks the grid model at block sizes 3 and 4: how cells, blocks and symbols are numbered, and
 * how candidate masks turn into text and back. Most tests get a ready model from Built; the
 * completeness test then overwrites its candidate masks through Fill and hands the raw array to
 * RowsComplete. Cells count from 1, while rows, columns, blocks and symbol indices count from 0.
 */
#include <gtest/gtest.h>

#include "model/GridModel.h"

using kel::GridModel;

namespace {

// The size has to be set before InitGridModel, which derives the symbols and cell count from it
// and turns 0 into 3.
GridModel Built(int gridSize) {
    GridModel m;
    m.GRIDSIZE = gridSize;
    m.InitGridModel();
    m.ResetGridModel();
    return m;
}

// A valid solution grid of the 9x9 puzzle, row by row.
const char* kSolved =
    "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Cell k takes character k - 1, so s needs one character per cell.
void Fill(GridModel& m, const std::string& s) {
    for (int k = 1; k <= m.CellCount; ++k) m.Candidates[k] = m.MaskOf(s.substr(k - 1, 1));
}

} // namespace

TEST(GridModel, ZeroBlockSizeBuildsTheNineByNineGrid) {
    GridModel m;
    m.InitGridModel();
    EXPECT_EQ(m.GRIDSIZE, 3);
    EXPECT_EQ(m.SymbolSet, "123456789");
    EXPECT_EQ(m.CellCount, 81);
}

TEST(GridModel, BlocksAndGeometryAgree) {
    const GridModel small = Built(3);
    EXPECT_EQ((std::vector<int>{31, 32, 33, 40, 41, 42, 49, 50, 51}),
              [&] { std::vector<int> v; for (int p = 0; p < 9; ++p) v.push_back(small.Geo().BlockCell(4, p)); return v; }());
    for (int r = 0; r < 9; ++r) EXPECT_EQ(small.CellAt(r, 2), 3 + 9 * r);  // column 2
    EXPECT_EQ(small.BlockOf(81), 8);
    EXPECT_EQ(small.BlockOf(1), 0);

    const GridModel big = Built(4);
    EXPECT_EQ(big.SymbolSet, "123456789ABCDEFG");
    EXPECT_EQ(big.CellCount, 256);
    // Block 5 starts at row 4, column 4: 4 * 16 + 4 + 1 = 69. Position 4 opens its next row, 16
    // cells on.
    EXPECT_EQ(big.Geo().BlockCell(5, 0), 69);
    EXPECT_EQ(big.Geo().BlockCell(5, 4), 85);
    // Every cell sits in the block that lists it.
    for (const GridModel* m : {&small, &big})
        for (int b = 0; b < m->SideLength; ++b)
            for (int p = 0; p < m->SideLength; ++p) EXPECT_EQ(m->BlockOf(m->Geo().BlockCell(b, p)), b);
}

TEST(GridModel, SetCellValueKeepsTheValueAsGiven) {
    GridModel m = Built(3);
    m.SetCellValue(5, "7");
    m.SetCellValue(6, "");
    m.SetCellValue(7, "89");
    EXPECT_EQ(m.CellValues[5], "7");
    EXPECT_EQ(m.CellValues[6], "");
    EXPECT_EQ(m.CellValues[7], "89");
    for (int k = 1; k <= 81; ++k) EXPECT_EQ(m.CandidateText(k), "123456789");
}

TEST(GridModel, CompletenessLooksAtRowsOnly) {
    GridModel m = Built(3);
    Fill(m, kSolved);
    EXPECT_TRUE(kel::RowsComplete(m.Candidates.data(), m.SideLength));

    // Every row a permutation but columns repeating: still complete.
    std::string same;
    for (int r = 0; r < 9; ++r) same += "123456789";
    Fill(m, same);
    EXPECT_TRUE(kel::RowsComplete(m.Candidates.data(), m.SideLength));

    // One open cell, one broken cell, one duplicate in a row.
    struct Case { int cell; std::string text; };
    // Cell 40 is solved as 8 beside a 5, so "5" repeats in its row, while "45" leaves two
    // candidates. Refilling each time keeps the cases apart.
    for (const Case& c : {Case{40, "5"}, Case{40, "45"}, Case{81, ""}}) {
        Fill(m, kSolved);
        m.Candidates[c.cell] = m.MaskOf(c.text);
        EXPECT_FALSE(kel::RowsComplete(m.Candidates.data(), m.SideLength)) << c.cell << " '" << c.text << "'";
    }
}

TEST(GridModel, MasksAndTextsKeepSymbolOrder) {
    const GridModel m = Built(4);
    EXPECT_EQ(m.TextOf(m.MaskOf("G1A")), "1AG");
    // Characters outside the symbol set add no bit; lower case doesn't match.
    EXPECT_EQ(m.MaskOf("a0"), 0);
    EXPECT_EQ(m.SymbolIndex('G'), 15);
}
