// The solving log: entry texts and points, section headers, the grid drawing, the
// closing summary and the hint capture rules.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "SolverFixture.h"

namespace kel::test {
namespace {

// Records single solve steps by hand and checks what the solver makes of them: the log line, the
// points, the section header, the solution count and a possible hint. The tests set CurrentMethod
// and LastLoggedMethod themselves, because Record writes a header when the two differ. Two tables
// drive most of the work, one giving text and points for a kind and subkind, the other saying
// which steps become a hint. The grid drawing is tested through RenderLog, with a report whose
// steps bring a full set of candidates down to the wanted ones.
struct EntryCase {
    Method kind;
    UnitKind subkind;
    int cell;
    const char* cand;     // candidates of the cell when the step is recorded
    const char* symbols;  // the symbols the step is about
    int unit;             // the unit it looked at (GridTables numbering), -1 none
    std::array<int, 4> because;  // the cells that justify it (0 ends the list)
    const char* tried;    // a trial placement: the tried cell's candidates
    const char* text;     // expected line, "" for none
    int points;
};

// The step of a case, as a technique records it.
SolveStep StepOf(const GridModel& model, Method kind, UnitKind subkind, int cell, const char* symbols, int unit,
                 const std::array<int, 4>& because, const char* tried) {
    // The symbols reach the step as a mask, so their order in the case does not matter.
    SolveStep step = Run::Step(kind, subkind, cell, model.MaskOf(symbols));
    step.UnitIndex = static_cast<std::int16_t>(unit);
    // An array shorter than four is filled up with 0, which is no cell number. Such entries are
    // skipped, and an empty list justifies nothing.
    for (const int k : because)
        if (k != 0) step.Justify(k);
    // Holds the candidates of the tried cell, not of the cell being settled. It is empty in cases
    // other than trial placements.
    step.Tried = model.MaskOf(tried);
    return step;
}

class LogEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(LogEntry, WritesItsLineAndPoints) {
    const EntryCase& c = GetParam();
    Engine e;
    SolverPeer::State(e.solver).CurrentMethod = c.kind;
    SolverPeer::State(e.solver).LastLoggedMethod = c.kind;  // no section header
    // The candidates are set before the step is recorded, because the line may quote them: with 27
    // left it ends in leaves 27, with 2 left in leaves only 2.
    e.Set(c.cell, c.cand);
    e.Steps().Record(StepOf(e.model, c.kind, c.subkind, c.cell, c.symbols, c.unit, c.because, c.tried));
    // A case without text expects an empty log, not even a line break.
    const std::string expected = std::string(c.text).empty() ? "" : std::string(c.text) + "\r\n";
    EXPECT_EQ(SolverPeer::Log(e.solver), expected);
    // The engine is new and records one step, so the total score equals the points of that step.
    EXPECT_EQ(SolverPeer::State(e.solver).DifficultyScore, c.points);
    ASSERT_EQ(SolverPeer::State(e.solver).Steps.size(), 1u);
    EXPECT_EQ(SolverPeer::State(e.solver).Steps[0].Points, c.points);
    EXPECT_EQ(SolverPeer::State(e.solver).Steps[0].Technique, c.kind);
    // The step keeps the cell's candidates as they were when it was recorded, so the log can be
    // rendered later from the steps alone.
    EXPECT_EQ(SolverPeer::State(e.solver).Steps[0].Left, e.model.MaskOf(c.cand));
}

// Units on the 9x9 grid: rows 0..8, columns 9..17, blocks 18..26.
constexpr int RowE = 4, Column6 = 9 + 5, BlockD4 = 18 + 4, BlockA1 = 18;

// Text and points follow kind and subkind separately, and the odd rows fix the edges. A hidden
// single with no unit scores 30 but writes nothing, while an unknown subkind does neither. The
// unit numbers follow the cells: 30 is D3 (3 * 9 + 3), whose row is unit 3 and whose column is
// unit 9 + 2 = 11. Cells numbered 0 belong to steps about a pair, which name their cells through
// the justifying list.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LogEntry,
    ::testing::Values(
        EntryCase{Method::Placement, UnitKind::None, 5, "7", "7", -1, {}, "",
                  "Set cell [A5] to 7: Removing 7 from related row, column & block (80 to go)", 0},
        EntryCase{Method::Placement, UnitKind::Block, 12, "4", "9", 18, {1}, "", "Removing 9 from [B3] leaves only 4", 1},
        EntryCase{Method::HiddenSingles, UnitKind::Row, 30, "16", "6", 3, {}, "", "Number 6 appearce only once at [D3] in row D", 30},
        EntryCase{Method::HiddenSingles, UnitKind::Column, 30, "16", "6", 11, {}, "", "Number 6 appearce only once at [D3] in column 3", 30},
        EntryCase{Method::HiddenSingles, UnitKind::Block, 41, "17", "7", BlockD4, {}, "",
                  "Number 7 appearce only once at [E5] in block [D4]", 30},
        EntryCase{Method::HiddenSingles, UnitKind::None, 41, "17", "7", -1, {}, "", "", 30},
        EntryCase{Method::HiddenSingles, static_cast<UnitKind>('X'), 41, "17", "7", -1, {}, "", "", 0},
        EntryCase{Method::LineInBlock, UnitKind::None, 10, "8", "3", BlockA1, {1}, "", "Removing 3 from [B1] leaves only 8", 0},
        EntryCase{Method::LineInBlock, UnitKind::Row, 31, "58", "5", RowE, {31}, "", "Number 5 could only exist in block [D4] in row E", 100},
        EntryCase{Method::LineInBlock, UnitKind::Column, 31, "58", "5", Column6, {31}, "", "Number 5 could only exist in block [D4] in column 6", 100},
        EntryCase{Method::LineInBlock, UnitKind::Block, 31, "58", "5", Column6, {31}, "", "", 0},
        EntryCase{Method::BlockInLine, UnitKind::None, 1, "27", "5", 0, {}, "", "removing 5 from [A1] leaves 27", 100},
        EntryCase{Method::BlockInLine, UnitKind::None, 1, "2", "5", 0, {}, "", "removing 5 from [A1] leaves only 2", 100},
        EntryCase{Method::BlockInLine, UnitKind::Row, 31, "58", "5", RowE, {31}, "", "in block [D4] number 5 could only be in row E", 200},
        EntryCase{Method::BlockInLine, UnitKind::Column, 31, "58", "5", Column6, {31}, "", "in block [D4] number 5 could only be in column 6", 200},
        EntryCase{Method::BlockInLine, UnitKind::Block, 31, "58", "5", Column6, {31}, "", "", 100},
        EntryCase{Method::HiddenSubsets, UnitKind::Row, 1, "27", "27", 0, {1, 5}, "",
                  "The values 2 and 7 are set to field [A1] and [A5]", 80},
        EntryCase{Method::HiddenSubsets, UnitKind::Block, 10, "149", "149", BlockA1, {10, 11, 21}, "",
                  "The values 1 and 4 and 9 are set to field [B1] and [B2] and [C3]", 80},
        EntryCase{Method::Squares, UnitKind::None, 1, "12", "12", -1, {1, 11, 2, 10}, "", "Found square from [A1] to [B2]", 50},
        EntryCase{Method::NakedPairs, UnitKind::None, 1, "36", "9", 0, {4, 7}, "", "removing 9 from [A1] leaves 36", 0},
        EntryCase{Method::NakedPairs, UnitKind::None, 1, "3", "9", 0, {4, 7}, "", "removing 9 from [A1] leaves only 3", 0},
        EntryCase{Method::NakedPairs, UnitKind::Row, 0, "", "27", 1, {12, 16}, "", "found 27 in cell [B3] and [B7] in row B", 50},
        EntryCase{Method::NakedPairs, UnitKind::Column, 0, "", "27", 16, {17, 35}, "", "found 27 in cell [B8] and [D8] in column 8", 50},
        EntryCase{Method::NakedPairs, UnitKind::Block, 0, "", "27", BlockA1, {12, 19}, "", "found 27 in cell [B3] and [C1] in Block A1", 50},
        EntryCase{Method::TrialPlacement, UnitKind::None, 41, "5", "5", -1, {1}, "37", "Putting 3 or 7 in [A1] gives 5 in [E5]", 200},
        EntryCase{Method::TrialPlacement, UnitKind::None, 41, "5", "5", -1, {1}, "137", "Putting 1 or 3 or 7 in [A1] gives 5 in [E5]", 200},
        EntryCase{Method::Guessing, UnitKind::None, 41, "8", "8", -1, {}, "", "Guessing 8 at position [E5]", 0},
        EntryCase{static_cast<Method>(42), UnitKind::Row, 41, "8", "8", -1, {}, "", "", 0}));

TEST(LogHeader, OpensASectionWhenTheMethodChanges) {
    Engine e;
    SolverPeer::State(e.solver).CurrentMethod = Method::Placement;
    e.Set(1, "4");
    e.Steps().Record(Run::Step(Method::Placement, UnitKind::None, 1, e.model.MaskOf("4")));
    // First entry on a fresh solver: header without a drawing before it.
    EXPECT_EQ(SolverPeer::Log(e.solver).rfind("\r\nSolving using method 1\r\nSet cell [A1] to 4", 0), 0u);
    EXPECT_EQ(SolverPeer::State(e.solver).LastLoggedMethod, Method::Placement);

    // A change of method draws the grid first; the wording follows the kind for guesses.
    size_t taken = SolverPeer::State(e.solver).Steps.size();
    // LastLoggedMethod is still Placement from the step above, so this is a real change of method
    // and the drawing comes first.
    SolverPeer::State(e.solver).CurrentMethod = Method::Guessing;
    e.Steps().Record(Run::Step(Method::Guessing, UnitKind::None, 2, e.model.MaskOf("3")));
    const std::string log = SolverPeer::LogSince(e.solver, taken);
    EXPECT_EQ(log.rfind("\r\n |", 0), 0u);
    EXPECT_NE(log.find("\r\n\r\nSolving using guessing\r\nGuessing 3 at position [A2]\r\n"), std::string::npos);

    // The header follows CurrentMethod, not the kind; an entry without text still opens it.
    taken = SolverPeer::State(e.solver).Steps.size();
    // End as the last method puts the solver back in the state of a new one, so the header comes
    // without a drawing.
    SolverPeer::State(e.solver).LastLoggedMethod = Method::End;
    SolverPeer::State(e.solver).CurrentMethod = Method::LineInBlock;
    e.Steps().Record(Run::Step(static_cast<Method>(42), UnitKind::None, 1));
    // The recorded kind is unknown and writes no text, yet the header names method 3, taken from
    // CurrentMethod. The section then ends in an empty line.
    EXPECT_EQ(SolverPeer::LogSince(e.solver, taken), "\r\nSolving using method 3\r\n\r\n");

    // Nothing is opened while CurrentMethod is 0.
    taken = SolverPeer::State(e.solver).Steps.size();
    SolverPeer::State(e.solver).LastLoggedMethod = Method::HiddenSubsets;
    SolverPeer::State(e.solver).CurrentMethod = Method::End;
    e.Steps().Record(Run::Step(static_cast<Method>(42), UnitKind::None, 1));
    EXPECT_EQ(SolverPeer::LogSince(e.solver, taken), "");
    // LastLoggedMethod follows CurrentMethod even though nothing was written, so the next real
    // method again opens without a drawing.
    EXPECT_EQ(SolverPeer::State(e.solver).LastLoggedMethod, Method::End);
}

TEST(LogSquares, DoubleTheSolutionCountAndSaturate) {
    Engine e;
    SolverPeer::State(e.solver).CurrentMethod = SolverPeer::State(e.solver).LastLoggedMethod = Method::Squares;
    // The count is doubled, so it has to start at 1; from 0 it would stay 0, the value a
    // contradiction leaves.
    SolverPeer::State(e.solver).SolutionCount = 1;
    SolveStep square = Run::Step(Method::Squares, UnitKind::None, 1);
    square.Justify(1);
    // Cells 1 and 11 are A1 and B2, two opposite corners of the square.
    square.Justify(11);
    e.Steps().Record(square);
    e.Steps().Record(square);
    // Two squares double the count twice: 1, 2, 4.
    EXPECT_EQ(SolverPeer::State(e.solver).SolutionCount, 4u);
    SolverPeer::State(e.solver).CurrentMethod = Method::End;
    // Recording the End step writes the summary. Cells are still open, so the count is given as a
    // minimum.
    e.Steps().Record(Run::Step(Method::End, UnitKind::None, 1));
    EXPECT_NE(SolverPeer::Log(e.solver).find("\r\nminimum possible solution is 4\r\nLast status\r\n"), std::string::npos);

    // Doubling 2^63 gives 2^64, one more than the type can hold. Plain arithmetic would wrap to 0
    // and look like a grid without solution.
    SolverPeer::State(e.solver).SolutionCount = std::uint64_t{1} << 63;
    e.Steps().Record(square);
    EXPECT_EQ(SolverPeer::State(e.solver).SolutionCount, std::numeric_limits<std::uint64_t>::max());
    // The second doubling starts from the maximum itself, which must stay put and not wrap to a
    // smaller even number.
    e.Steps().Record(square);
    EXPECT_EQ(SolverPeer::State(e.solver).SolutionCount, std::numeric_limits<std::uint64_t>::max());
}

// ---- LogGrid -----------------------------------------------------------------------

// The drawing of the engine's grid as a log renders it: a report whose steps strike every
// cell down to its candidates, then the summary, which ends with the drawing.
std::vector<std::string> DrawingLines(Engine& e) {
    SolveReport report;
    report.BlockSize = e.model.GRIDSIZE;
    report.CellCount = e.model.CellCount;
    // One bit for each symbol: side length 9 gives 2^9 - 1 = 511, and 16 sets sixteen bits.
    const auto all = static_cast<CandidateMask>((1u << e.model.SideLength) - 1);
    for (int k = 1; k <= e.model.CellCount; ++k) {
        SolveStep strike = Run::Step(Method::LineInBlock, UnitKind::None, k);
        // Strikes what the cell does not hold. For a cell with 27 these are the other seven
        // symbols, and for an untouched cell the mask is empty.
        strike.Strike(k, static_cast<CandidateMask>(all & ~e.Steps().Candidates(k)));
        strike.Counts = false;
        report.Steps.push_back(strike);
    }
    // The drawing is written as part of the summary, and only an End step brings that about.
    report.Steps.push_back(Run::Step(Method::End, UnitKind::None, 1));
    const std::string log = RenderLog(report);
    const std::string before = "Last status\r\n";
    const size_t at = log.find(before);
    EXPECT_NE(at, std::string::npos);
    std::vector<std::string> lines;
    // If the summary is missing, start is placed at the end of the log and the list stays empty.
    // The callers then stop at their check of the line count instead of indexing into nothing.
    size_t start = at == std::string::npos ? log.size() : at + before.size();
    // Moving on by two skips the line break itself. Empty lines are kept, since the callers count
    // them.
    for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(log.substr(start, end - start));
    // The drawing may end without a line break, and its last row must not be lost.
    if (start < log.size()) lines.push_back(log.substr(start));
    return lines;
}

TEST(LogGrid, OpenGridUsesTheWidestText) {
    Engine e;  // every cell holds 123456789: width 9
    const auto lines = DrawingLines(e);
    // A blank line, the column header, the rule and nine rows.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "");
    std::string header = " |";
    // Column numbers are centred in the width of 9: four blanks, the digit, four blanks.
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
    // Cell numbers count from 1 and string positions from 0, hence k - 1.
    for (int k = 1; k <= 81; ++k) e.Set(k, grid.substr(static_cast<size_t>(k - 1), 1));
    e.Set(10, "27");   // B1: two symbols, centred on the same point
    e.Set(20, "");     // C2: broken, writes nothing
    const auto lines = DrawingLines(e);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], " |   1     2     3     4     5     6     7     8     9  ");
    // Nine columns of width 6. The widest text here has two symbols, so the width is the lower
    // limit and not set by the content.
    EXPECT_EQ(lines[2], std::string(54, '-'));
    for (int r = 0; r < 9; ++r) {
        const std::string& line = lines[static_cast<size_t>(3 + r)];
        // Two characters for the row letter and bar, then 9 * 6 for the cells. The broken cell
        // must still fill its width.
        ASSERT_EQ(line.size(), 56u);
        EXPECT_EQ(line[0], static_cast<char>('A' + r));
        EXPECT_EQ(line[1], '|');
        for (int k = 0; k < 9; ++k) {
            const int cell = r * 9 + k + 1;
            // B1 and C2 were changed above and are checked on their own after the loop.
            if (cell == 10 || cell == 20) continue;
            // A single symbol stands fourth in its six places: two for the row head plus three
            // blanks give position 5 for the first column, 11 for the second.
            EXPECT_EQ(line[static_cast<size_t>(6 * k + 5)], grid[static_cast<size_t>(cell - 1)]);
        }
    }
    // Two symbols take the third and fourth places, with two blanks on either side.
    EXPECT_EQ(lines[4].substr(0, 8), "B|  27  ");
    // Positions 6 to 12 run from just after the digit of C1 past position 11, where C2 would have
    // its symbol, so blanks here show that the cell wrote nothing.
    EXPECT_EQ(lines[5].substr(6, 7), "       ");
}

TEST(LogGrid, SixteenBySixteen) {
    Engine e(4);
    const auto lines = DrawingLines(e);
    // Three lines of blank, header and rule, then sixteen rows.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1].substr(0, 2 + 16 * 9), [] {
        std::string h = " |";
        // The width is 16, the length of the full symbol set: eight blanks, the digit, seven
        // blanks.
        for (int c = 1; c <= 9; ++c) h += std::string(8, ' ') + std::to_string(c) + std::string(7, ' ');
        return h;
    }());
    // The tenth column starts after nine of width 16. A number with two digits begins in the same
    // place as one digit and takes a blank from the right.
    EXPECT_EQ(lines[1].substr(2 + 16 * 9, 16), std::string(8, ' ') + "10" + std::string(6, ' '));
    EXPECT_EQ(lines[1].size(), 2u + 16 * 16);
    std::string row;
    for (int c = 0; c < 16; ++c) row += "123456789ABCDEFG";
    EXPECT_EQ(lines[18], "P|" + row);
}

TEST(LogGrid, NothingIsRenderedForAQuietRun) {
    const SolveReport quiet = SolvePuzzle(Puzzle{"400030000000600800000000001000050090080000600070200000000102700503000040900000000", 3},
                                          RunOptions{.Guessing = true, .LogText = false});
    // This puzzle needs a guess, so the run passes through the guessing steps as well and still
    // writes no text.
    EXPECT_TRUE(quiet.GuessUsed);
    EXPECT_EQ(quiet.Log, "");
    EXPECT_EQ(quiet.SavedLog, "");
}

// ---- Hint capture --------------------------------------------------------------------

struct CaptureCase {
    Method kind;
    UnitKind subkind;
    // Whether the player has already filled the cell. That rules out a hint for the eliminating
    // kinds, but not for a trial placement.
    bool filled;
    const char* cand;
    // The symbols the step is about. A hidden single or trial placement offers these as the hint,
    // while for the eliminating kinds they are what was removed and the hint is the candidate left
    // over.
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
    // Set after the value, so the step sees the candidates of the case whether the cell is filled
    // or not.
    e.Set(cell, c.cand);
    e.run.HintMode = true;
    e.Resync();
    SolverPeer::State(e.solver).CurrentMethod = c.kind;
    // The unit, justifying cell and tried candidates are the same for every case, so only the
    // columns of the table can decide the outcome.
    e.Steps().Record(StepOf(e.model, c.kind, c.subkind, cell, c.t1, -1, {1}, "37"));
    // A case with no symbol expects no capture, and the hint fields are then left unchecked.
    EXPECT_EQ(e.Steps().HintFound(), std::string(c.symbol) != "");
    if (std::string(c.symbol) != "") {
        EXPECT_EQ(SolverPeer::State(e.solver).HintSymbol, c.symbol);
        EXPECT_EQ(SolverPeer::State(e.solver).HintText, c.text);
        EXPECT_EQ(SolverPeer::State(e.solver).HintRow, 2);
        EXPECT_EQ(SolverPeer::State(e.solver).HintColumn, 3);
    }
}

// The rows come in near pairs that differ in one column. A block-in-line step leaving 8 gives a
// hint, but leaving 28 gives none, as the cell is not settled. Placement gives a hint only when it
// names a unit, since with None it is the placing of the cell itself. Hidden subsets, squares,
// guesses and the end never give one, even with a single candidate left.
INSTANTIATE_TEST_SUITE_P(
    Kinds, HintCapture,
    ::testing::Values(
        CaptureCase{Method::Placement, UnitKind::Row, false, "4", "9", "4", "Row 2 column 3 could only be 4"},
        CaptureCase{Method::Placement, UnitKind::Block, true, "4", "9", "", ""},
        CaptureCase{Method::Placement, UnitKind::None, false, "4", "4", "", ""},
        CaptureCase{Method::HiddenSingles, UnitKind::Block, false, "1234", "7", "7", "Row 2 column 3 could only be 7"},
        CaptureCase{Method::HiddenSingles, UnitKind::Column, true, "7", "7", "", ""},
        CaptureCase{Method::HiddenSingles, UnitKind::None, false, "7", "7", "", ""},
        CaptureCase{Method::LineInBlock, UnitKind::None, false, "8", "3", "8", "Row 2 column 3 could only be 8"},
        CaptureCase{Method::LineInBlock, UnitKind::Row, false, "8", "3", "", ""},
        CaptureCase{Method::LineInBlock, UnitKind::None, true, "8", "3", "", ""},
        CaptureCase{Method::BlockInLine, UnitKind::None, false, "8", "3", "8", "Row 2 column 3 could only be 8"},
        CaptureCase{Method::BlockInLine, UnitKind::None, false, "28", "3", "", ""},
        CaptureCase{Method::BlockInLine, UnitKind::Column, false, "8", "3", "", ""},
        CaptureCase{Method::NakedPairs, UnitKind::None, false, "8", "3", "8", "By ruling out possibilities, row 2 column 3 could only be 8"},
        CaptureCase{Method::NakedPairs, UnitKind::None, true, "8", "3", "", ""},
        CaptureCase{Method::NakedPairs, UnitKind::Row, false, "8", "3", "", ""},
        CaptureCase{Method::TrialPlacement, UnitKind::None, true, "18", "5", "5",
                    "By making certain assumptions in a field it seems that row 2 column 3 could only be 5"},
        CaptureCase{Method::HiddenSubsets, UnitKind::None, false, "8", "3", "", ""},
        CaptureCase{Method::Squares, UnitKind::None, false, "8", "3", "", ""},
        CaptureCase{Method::Guessing, UnitKind::None, false, "8", "8", "", ""},
        CaptureCase{Method::End, UnitKind::None, false, "8", "8", "", ""}));

TEST(HintCapture, NothingOutsideHintMode) {
    Engine e;
    e.Set(12, "4");
    SolverPeer::State(e.solver).CurrentMethod = Method::Placement;
    // The same step as the first row of the table, which is captured there; only HintMode differs.
    e.Steps().Record(Run::Step(Method::Placement, UnitKind::Row, 12, e.model.MaskOf("9")));
    EXPECT_FALSE(e.Steps().HintFound());
}

} // namespace
} // namespace kel::test
