// The solving log: entry texts and points, section headers, the grid drawing, the
// closing summary and the hint capture rules.
#include <gtest/gtest.h>

#include <limits>

#include "SolverFixture.h"

namespace kel::test {
namespace {

struct EntryCase {
    int kind;
    const char* subkind;
    int cell;
    const char* cand;  // candidates of the cell when the entry is logged
    const char* t1;
    const char* t2;
    const char* t3;
    const char* t4;
    const char* text;  // expected line, "" for none
    int points;
};

class LogEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LogEntry, WritesItsLineAndPoints) {
    const EntryCase& c = GetParam();
    Engine e;
    e.solver.CurrentMethod = c.kind;
    e.solver.LastLoggedMethod = c.kind;  // no section header
    e.Set(c.cell, c.cand);
    e.solver.LogStep(c.kind, c.subkind, c.cell, c.t1, c.t2, c.t3, c.t4);
    const std::string expected = std::string(c.text).empty() ? "" : std::string(c.text) + "\r\n";
    EXPECT_EQ(e.solver.SolveLog, expected);
    EXPECT_EQ(e.solver.DifficultyScore, c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LogEntry,
    ::testing::Values(
        EntryCase{1, "", 5, "7", "7", "", "", "",
                  "Set cell [A5] to 7: Removing 7 from related row, column & block (80 to go)", 0},
        EntryCase{1, "B", 12, "4", "9", "", "", "", "Removing 9 from [B3] leaves only 4", 1},
        EntryCase{1, "c", 12, "4", "9", "", "", "", "Removing 9 from [B3] leaves only 4", 1},
        EntryCase{2, "R", 30, "16", "6", "", "", "", "Number 6 appearce only once at [D3] in row D", 30},
        EntryCase{2, "C", 30, "16", "6", "", "", "", "Number 6 appearce only once at [D3] in column 3", 30},
        EntryCase{2, "b", 41, "17", "7", "D4", "", "",
                  "Number 7 appearce only once at [E5] in block [D4]", 30},
        EntryCase{2, "", 41, "17", "7", "", "", "", "", 30},
        EntryCase{2, "X", 41, "17", "7", "", "", "", "", 0},
        EntryCase{3, "", 10, "8", "3", "", "", "", "Removing 3 from [B1] leaves only 8", 0},
        EntryCase{3, "R", 31, "58", "5", "E", "", "", "Number 5 could only exist in block [D4] in row E", 100},
        EntryCase{3, "C", 31, "58", "5", "6", "", "", "Number 5 could only exist in block [D4] in column 6", 100},
        EntryCase{3, "B", 31, "58", "5", "6", "", "", "", 0},
        EntryCase{4, "", 1, "27", "5", "", "", "", "removing 5 from [A1] leaves 27", 100},
        EntryCase{4, "", 1, "2", "5", "", "", "", "removing 5 from [A1] leaves only 2", 100},
        EntryCase{4, "R", 31, "58", "5", "E", "", "", "in block [D4] number 5 could only be in row E", 200},
        EntryCase{4, "C", 31, "58", "5", "6", "", "", "in block [D4] number 5 could only be in column 6", 200},
        EntryCase{4, "B", 31, "58", "5", "6", "", "", "", 100},
        EntryCase{5, "R", 0, "", "a sentence of the technique", "", "", "", "a sentence of the technique", 80},
        EntryCase{6, "", 1, "12", "A1", "B2", "", "", "Found square from [A1] to [B2]", 50},
        EntryCase{7, "", 1, "36", "9", "", "", "", "removing 9 from [A1] leaves 36", 0},
        EntryCase{7, "", 1, "3", "9", "", "", "", "removing 9 from [A1] leaves only 3", 0},
        EntryCase{7, "R", 12, "27", "27", "B3", "B7", "", "found 27 in cell [B3] and [B7] in row B", 50},
        EntryCase{7, "C", 12, "27", "27", "B12", "D12", "", "found 27 in cell [B12] and [D12] in column 12", 50},
        EntryCase{7, "B", 12, "27", "27", "B3", "C1", "A1", "found 27 in cell [B3] and [C1] in Block A1", 50},
        EntryCase{8, "", 41, "5", "5", "A1", "37", "", "Putting 3 or 7 in [A1] gives 5 in [E5]", 200},
        EntryCase{8, "", 41, "5", "5", "A1", "137", "", "Putting 1 or 3 or 7 in [A1] gives 5 in [E5]", 200},
        EntryCase{99, "", 41, "8", "8", "", "", "", "Guessing 8 at position [E5]", 0},
        EntryCase{42, "R", 41, "8", "8", "", "", "", "", 0}));

TEST(LogHeader, OpensASectionWhenTheMethodChanges) {
    Engine e;
    e.solver.CurrentMethod = 1;
    e.Set(1, "4");
    e.solver.LogStep(1, "", 1, "4");
    // First entry on a fresh solver: header without a drawing before it.
    EXPECT_EQ(e.solver.SolveLog.rfind("\r\nSolving using method 1\r\nSet cell [A1] to 4", 0), 0u);
    EXPECT_EQ(e.solver.LastLoggedMethod, 1);

    // A change of method draws the grid first; the wording follows the kind for guesses.
    e.solver.SolveLog.clear();
    e.solver.CurrentMethod = 99;
    e.solver.LogStep(99, "", 2, "3");
    const std::string& log = e.solver.SolveLog;
    EXPECT_EQ(log.rfind("\r\n |", 0), 0u);
    EXPECT_NE(log.find("\r\n\r\nSolving using guessing\r\nGuessing 3 at position [A2]\r\n"), std::string::npos);

    // The header follows CurrentMethod, not the kind; an entry without text still opens it.
    e.solver.SolveLog.clear();
    e.solver.LastLoggedMethod = 0;
    e.solver.CurrentMethod = 3;
    e.solver.LogStep(42, "", 1);
    EXPECT_EQ(e.solver.SolveLog, "\r\nSolving using method 3\r\n\r\n");

    // Nothing is opened while CurrentMethod is 0.
    e.solver.SolveLog.clear();
    e.solver.LastLoggedMethod = 5;
    e.solver.CurrentMethod = 0;
    e.solver.LogStep(42, "", 1);
    EXPECT_EQ(e.solver.SolveLog, "");
    EXPECT_EQ(e.solver.LastLoggedMethod, 0);
}

TEST(LogSquares, DoubleTheSolutionCountAndSaturate) {
    Engine e;
    e.solver.CurrentMethod = e.solver.LastLoggedMethod = 6;
    e.solver.SolutionCount = 1;
    e.solver.LogStep(6, "", 1, "A1", "B2");
    e.solver.LogStep(6, "", 1, "A1", "B2");
    EXPECT_EQ(e.solver.SolutionCount, 4u);
    e.solver.CurrentMethod = 0;
    e.solver.LogStep(0, "", 1);
    EXPECT_NE(e.solver.SolveLog.find("\r\nminimum possible solution is 4\r\nLast status\r\n"), std::string::npos);

    e.solver.SolutionCount = std::uint64_t{1} << 63;
    e.solver.LogStep(6, "", 1, "A1", "B2");
    EXPECT_EQ(e.solver.SolutionCount, std::numeric_limits<std::uint64_t>::max());
    e.solver.LogStep(6, "", 1, "A1", "B2");
    EXPECT_EQ(e.solver.SolutionCount, std::numeric_limits<std::uint64_t>::max());
}

// ---- LogGrid -----------------------------------------------------------------------

std::vector<std::string> DrawingLines(Engine& e) {
    e.solver.SolveLog.clear();
    e.solver.LogGrid();
    return e.Lines();
}

TEST(LogGrid, OpenGridUsesTheWidestText) {
    Engine e;  // every cell holds 123456789: width 9
    const auto lines = DrawingLines(e);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "");
    std::string header = " |";
    for (int c = 1; c <= 9; ++c) header += "    " + std::to_string(c) + "    ";
    EXPECT_EQ(lines[1], header);
    EXPECT_EQ(lines[2], std::string(81, '-'));
    std::string row;
    for (int c = 0; c < 9; ++c) row += "123456789";
    EXPECT_EQ(lines[3], "A|" + row);
    EXPECT_EQ(lines[11], "I|" + row);
}

TEST(LogGrid, PlacedGridUsesWidthSixAndCentresTexts) {
    Engine e;
    const std::string grid = PatternGrid(3);
    for (int k = 1; k <= 81; ++k) e.Set(k, grid.substr(static_cast<size_t>(k - 1), 1));
    e.Set(10, "27");   // B1: two symbols, centred on the same point
    e.Set(20, "");     // C2: broken, writes nothing
    const auto lines = DrawingLines(e);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], " |   1     2     3     4     5     6     7     8     9  ");
    EXPECT_EQ(lines[2], std::string(54, '-'));
    for (int r = 0; r < 9; ++r) {
        const std::string& line = lines[static_cast<size_t>(3 + r)];
        ASSERT_EQ(line.size(), 56u);
        EXPECT_EQ(line[0], static_cast<char>('A' + r));
        EXPECT_EQ(line[1], '|');
        for (int k = 0; k < 9; ++k) {
            const int cell = r * 9 + k + 1;
            if (cell == 10 || cell == 20) continue;
            EXPECT_EQ(line[static_cast<size_t>(6 * k + 5)], grid[static_cast<size_t>(cell - 1)]);
        }
    }
    EXPECT_EQ(lines[4].substr(0, 8), "B|  27  ");
    EXPECT_EQ(lines[5].substr(6, 7), "       ");
}

TEST(LogGrid, SixteenBySixteen) {
    Engine e(4);
    const auto lines = DrawingLines(e);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1].substr(0, 2 + 16 * 9), [] {
        std::string h = " |";
        for (int c = 1; c <= 9; ++c) h += std::string(8, ' ') + std::to_string(c) + std::string(7, ' ');
        return h;
    }());
    EXPECT_EQ(lines[1].substr(2 + 16 * 9, 16), std::string(8, ' ') + "10" + std::string(6, ' '));
    EXPECT_EQ(lines[1].size(), 2u + 16 * 16);
    std::string row;
    for (int c = 0; c < 16; ++c) row += "123456789ABCDEFG";
    EXPECT_EQ(lines[18], "P|" + row);
}

TEST(LogGrid, WritesNothingWithoutLogText) {
    Engine e;
    e.solver.BuildLogText = false;
    e.solver.LogGrid();
    EXPECT_EQ(e.solver.SolveLog, "");
}

// ---- Hint capture --------------------------------------------------------------------

struct CaptureCase {
    int kind;
    const char* subkind;
    bool filled;
    const char* cand;
    const char* t1;
    const char* symbol;  // "" = no capture
    const char* text;
};

class HintCapture : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(HintCapture, FollowsTheCaptureTable) {
    const CaptureCase& c = GetParam();
    Engine e;
    const int cell = 12;  // B3: row 2, column 3
    if (c.filled) e.model.SetCellValue(cell, "4");
    e.Set(cell, c.cand);
    e.solver.HintMode = true;
    e.solver.CurrentMethod = c.kind;
    e.solver.LogStep(c.kind, c.subkind, cell, c.t1, "A1", "37", "");
    EXPECT_EQ(e.solver.HintFound, std::string(c.symbol) != "");
    if (std::string(c.symbol) != "") {
        EXPECT_EQ(e.solver.HintSymbol, c.symbol);
        EXPECT_EQ(e.solver.HintText, c.text);
        EXPECT_EQ(e.solver.HintRow, 2);
        EXPECT_EQ(e.solver.HintColumn, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HintCapture,
    ::testing::Values(
        CaptureCase{1, "R", false, "4", "9", "4", "Row 2 column 3 could only be 4"},
        CaptureCase{1, "B", true, "4", "9", "", ""},
        CaptureCase{1, "", false, "4", "4", "", ""},
        CaptureCase{2, "B", false, "1234", "7", "7", "Row 2 column 3 could only be 7"},
        CaptureCase{2, "C", true, "7", "7", "", ""},
        CaptureCase{2, "", false, "7", "7", "", ""},
        CaptureCase{3, "", false, "8", "3", "8", "Row 2 column 3 could only be 8"},
        CaptureCase{3, "R", false, "8", "3", "", ""},
        CaptureCase{3, "", true, "8", "3", "", ""},
        CaptureCase{4, "", false, "8", "3", "8", "Row 2 column 3 could only be 8"},
        CaptureCase{4, "", false, "28", "3", "", ""},
        CaptureCase{4, "C", false, "8", "3", "", ""},
        CaptureCase{7, "", false, "8", "3", "8", "By ruling out possibilities, row 2 column 3 could only be 8"},
        CaptureCase{7, "", true, "8", "3", "", ""},
        CaptureCase{7, "R", false, "8", "3", "", ""},
        CaptureCase{8, "", true, "18", "5", "5",
                    "By making certain assumptions in a field it seems that row 2 column 3 could only be 5"},
        CaptureCase{5, "", false, "8", "3", "", ""},
        CaptureCase{6, "", false, "8", "3", "", ""},
        CaptureCase{99, "", false, "8", "8", "", ""},
        CaptureCase{0, "", false, "8", "8", "", ""}));

TEST(HintCapture, NothingOutsideHintMode) {
    Engine e;
    e.Set(12, "4");
    e.solver.CurrentMethod = 1;
    e.solver.LogStep(1, "R", 12, "9");
    EXPECT_FALSE(e.solver.HintFound);
}

} // namespace
} // namespace kel::test
