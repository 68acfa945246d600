// Clashing givens are found in cell order and named as the solving log names cells.
#include <gtest/gtest.h>

#include <string>

#include "model/GivenClash.h"

namespace kel::test {
namespace {

// A valid 9x9 grid by pattern.
std::string Grid9() {
    std::string s;
    // Each row is 1 to 9 rotated. Rows of one band differ by a shift of 3, so no block repeats a
    // symbol, and each band shifts by 1 more, so no column does: row 1 starts with 4 (3 * 1 + 0),
    // row 3 with 2 (0 + 1), counting rows from 0.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 9; ++c) s += static_cast<char>('1' + (3 * (r % 3) + r / 3 + c) % 9);
    return s;
}

// Cells are numbered from 1, so a given lands at index cell - 1; the cells not listed hold the
// empty symbol.
std::string Only(std::initializer_list<std::pair<int, char>> givens, std::size_t cells = 81, char empty = '0') {
    std::string p(cells, empty);
    for (const auto& [cell, symbol] : givens) p[static_cast<std::size_t>(cell - 1)] = symbol;
    return p;
}

TEST(GivenClash, FindsTheFirstClashAndNamesIt) {
    struct Case {
        const char* Name;
        int GridSize;
        std::string Puzzle;
        const char* Text;  // "" when the givens agree
    };
    // The expected names follow from the cell numbers: 74 is row (74 - 1) / 9 = 8, the ninth (I),
    // and column 73 % 9 + 1 = 2. In the "earliest second cell" row the 2s meet at cell 18, before
    // the 7s meet at 73.
    const Case cases[] = {
        {"a full valid grid", 3, Grid9(), ""},
        {"an empty grid", 3, std::string(81, '0'), ""},
        {"dots for empty cells", 3, Only({{1, '5'}, {12, '5'}}, 81, '.'), "two 5 in the block of A1 (cells A1 and B3)"},
        {"same row", 3, Only({{1, '5'}, {4, '5'}}), "two 5 in row A (cells A1 and A4)"},
        {"same column", 3, Only({{2, '9'}, {74, '9'}}), "two 9 in column 2 (cells A2 and I2)"},
        {"same block", 3, Only({{41, '3'}, {51, '3'}}), "two 3 in the block of D4 (cells E5 and F6)"},
        {"the earliest second cell wins", 3, Only({{1, '7'}, {73, '7'}, {9, '2'}, {18, '2'}}),
         "two 2 in column 9 (cells A9 and B9)"},
        {"row before column before block", 3, Only({{1, '4'}, {2, '4'}, {10, '4'}}), "two 4 in row A (cells A1 and A2)"},
        {"16x16 letters", 4, Only({{17, 'G'}, {32, 'G'}}, 256), "two G in row B (cells B1 and B16)"},
        {"16x16 block", 4, Only({{256, 'A'}, {239, 'A'}}, 256), "two A in the block of M13 (cells O15 and P16)"},
        {"a letter that is no 9x9 symbol", 3, Only({{1, 'A'}, {2, 'A'}}), ""},
        {"a short string", 3, "55", "two 5 in row A (cells A1 and A2)"},
    };
    for (const Case& c : cases) {
        const GivenClash clash = FindGivenClash(c.GridSize, c.Puzzle);
        EXPECT_EQ(clash.Found, *c.Text != '\0') << c.Name;
        EXPECT_EQ(clash.Text, c.Text) << c.Name;
    }
    // The table compares Found and Text; this looks at the separate fields of one clash.
    const GivenClash column = FindGivenClash(3, Only({{2, '9'}, {74, '9'}}));
    EXPECT_EQ(column.FirstCell, 2);
    EXPECT_EQ(column.SecondCell, 74);
    EXPECT_EQ(column.Symbol, '9');
    EXPECT_EQ(column.Unit, ClashUnit::Column);
}

} // namespace
} // namespace kel::test
