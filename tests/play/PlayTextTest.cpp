// Puzzles pasted as text, game positions and undo histories kept between runs, and the clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "play/PlayClock.h"
#include "play/PlayText.h"

namespace kel::test {
namespace {

// One digit per cell, row after row, with 0 for an empty cell. Row 0 starts 5, 3, empty, so other
// tests here can enter a 4 in cell 3, and can make a clash by writing a second 5 into that row.
const std::string kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// The line end follows each row, the last one included, so the text read also ends in white space.
std::string Rows(const std::string& cells, int side, const std::string& lineEnd) {
    std::string s;
    for (int r = 0; r < side; ++r) s += cells.substr(static_cast<size_t>(r * side), static_cast<size_t>(side)) + lineEnd;
    return s;
}

// Takes its argument by value, so the shared kEasy keeps its zeros.
std::string Dotted(std::string s) {
    for (char& c : s)
        if (c == '0') c = '.';
    return s;
}

TEST(PuzzleText, ReadsTheLineAndRowFormsWithDotsAndWhiteSpace) {
    std::string big;
    // Cycles through the empty cell and all 16 symbols. The result breaks the rules of the game:
    // index 18 gives 18 % 17 = 1, a second "1" in the block that already has one at index 1. The
    // reader must still accept it, since it judges only the count and the symbols, not clashes.
    for (int i = 0; i < 256; ++i) big += "0123456789ABCDEFG"[i % 17];
    struct Case {
        const char* Name;
        std::string Text;
        int BlockSize;
        std::string Cells;
    };
    const Case cases[] = {
        {"one line", kEasy, 3, kEasy},
        {"one line with CR LF", kEasy + "\r\n", 3, kEasy},
        {"dots for empty cells", Dotted(kEasy), 3, kEasy},
        {"rows", Rows(kEasy, 9, "\n"), 3, kEasy},
        {"rows with CR LF and spaces", Rows(Dotted(kEasy), 9, " \r\n  "), 3, kEasy},
        {"spaces between the cells", [] {
             // Gives "5 3 0 ..." with a space after the last cell too, 162 characters of which 81
             // count.
             std::string s;
             for (char c : kEasy) s += std::string(1, c) + " ";
             return s;
         }(), 3, kEasy},
        {"16x16", big, 4, big},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const PuzzleTextRead read = ReadPuzzleText(c.Text, c.BlockSize);
        // ASSERT, not EXPECT: after a failed read the cells mean nothing. It leaves the whole
        // test, so later cases do not run.
        ASSERT_EQ(read.State, PuzzleTextRead::Status::Ok) << read.Error;
        // The cells come back in one form whatever was pasted: no white space, and "0" where the
        // text had a dot.
        EXPECT_EQ(read.Cells, c.Cells);
    }
}

TEST(PuzzleText, TextThatIsNoPuzzleOfThisSizeSaysWhy) {
    // 256 empty cells make a valid 16x16 puzzle, so the same string serves as the wrong size for
    // 9x9 and, with one cell changed, as a wrong symbol for 16x16.
    std::string big(256, '0');
    struct Case {
        const char* Name;
        std::string Text;
        int BlockSize;
        std::string Error;
    };
    // The wrong-symbol cases keep the right number of characters, so the count cannot be what
    // refuses them. The symbol is quoted in the message when it can be shown; the control byte
    // gets a wording without it.
    const std::string head9 = "The clipboard does not hold a 9x9 puzzle:\r\n";
    const Case cases[] = {
        {"nothing", " \r\n", 3, head9 + "it holds no text."},
        {"one cell short", kEasy.substr(1), 3,
         head9 + "it has 80 characters (white space aside); a 9x9 puzzle has 81, one per cell, \"0\" or \".\" for an empty cell."},
        {"a 16x16 puzzle while 9x9", big, 3,
         head9 + "it has 256 characters (white space aside); a 9x9 puzzle has 81, one per cell, \"0\" or \".\" for an empty cell."
                 "\r\nFor a 16x16 puzzle choose \"4 x 4\" in the options first."},
        {"a letter in 9x9", "A" + kEasy.substr(1), 3, head9 + "\"A\" is not a symbol of the 9x9 grid."},
        {"lower case in 16x16", "a" + big.substr(1), 4,
         "The clipboard does not hold a 16x16 puzzle:\r\n\"a\" is not a symbol of the 16x16 grid."},
        {"a control byte", std::string(1, '\x01') + kEasy.substr(1), 3,
         head9 + "it holds a character that is not a symbol of the 9x9 grid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const PuzzleTextRead read = ReadPuzzleText(c.Text, c.BlockSize);
        EXPECT_EQ(read.State, PuzzleTextRead::Status::NotAPuzzle);
        EXPECT_EQ(read.Error, c.Error);
        // A refused text hands over no cells, not even the ones read before the bad character.
        EXPECT_TRUE(read.Cells.empty());
    }
}

TEST(PlayStateText, RoundTripsAPositionWithColoursMarksAndLevel) {
    // n is the block size, so 3 gives a 9x9 grid and 4 a 16x16 one.
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        PlayGrid g(n);
        g.Enter(1, '1');
        // Set after the first entry and before the others, so the position Reset returns to
        // differs from the one shown and a mix-up of the two would fail the comparison.
        g.SetRestorePoint();
        g.Enter(2, n == 4 ? 'G' : '9');
        g.Enter(3, 'x');
        // Two marks in one cell check that a cell's marks are kept as a set and not as a single
        // symbol.
        g.ToggleMark(20, '2');
        g.ToggleMark(20, '3');
        g.SetLevel(kel::Level::Harder);
        const PlayStateRead read = ReadPlayState(WritePlayState(g.State()));
        ASSERT_EQ(read.State, PlayStateRead::Status::Ok) << read.Error;
        PlayState expected = g.State();
        // Copied from the result so that the comparison of whole positions still covers every
        // other field.
        expected.Puzzle = read.Position.Puzzle;  // which puzzle it was is not kept
        EXPECT_EQ(read.Position, expected);
    }
}

TEST(PlayStateText, KeepsWhetherTheGivensAreAPuzzles) {
    PlayGrid g;
    g.PutPuzzle(kEasy, kel::Level::Moderate);
    g.Enter(3, '4');
    std::string text = WritePlayState(g.State());
    EXPECT_NE(text.find("fixed-givens 1\n"), std::string::npos);
    PlayStateRead read = ReadPlayState(text);
    ASSERT_EQ(read.State, PlayStateRead::Status::Ok) << read.Error;
    EXPECT_TRUE(read.Position.FixedGivens);

    // Clear must also drop the mark that the givens belong to a puzzle; otherwise the typed 5
    // below would be saved as part of one.
    g.Clear();
    g.Enter(1, '5');
    read = ReadPlayState(WritePlayState(g.State()));
    ASSERT_EQ(read.State, PlayStateRead::Status::Ok) << read.Error;
    EXPECT_FALSE(read.Position.FixedGivens) << "a grid typed in after Clear";

    // A game kept before the line existed: a puzzle's givens are in the position Reset
    // returns to; a grid typed in after Clear has none there.
    text.erase(text.find("fixed-givens 1\n"));
    // erase with just a position cuts to the end of the string, so the text read here lacks
    // everything from the fixed-givens line on. That works while this line is the last one; a line
    // added after it would be lost as well.
    read = ReadPlayState(text);
    ASSERT_EQ(read.State, PlayStateRead::Status::Ok) << read.Error;
    EXPECT_TRUE(read.Position.FixedGivens);
    std::string typed = WritePlayState(g.State());
    typed.erase(typed.find("fixed-givens 0\n"));
    read = ReadPlayState(typed);
    ASSERT_EQ(read.State, PlayStateRead::Status::Ok) << read.Error;
    EXPECT_FALSE(read.Position.FixedGivens);
}

// Every field of a position has one width for its grid but the level: the longest text of a
// grid is that of a position without a level.
TEST(PlayStateText, ItsLengthIsSetByTheGrid) {
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        PlayGrid g(n);
        // Marks in every seventh cell, and an entry in cell 2, which has none, show that the
        // contents do not change the length.
        for (int k = 1; k <= g.CellCount(); k += 7) g.ToggleMark(k, '1');
        g.Enter(2, '2');
        const std::string text = WritePlayState(g.State());
        EXPECT_EQ(text.size(), PlayStateTextLength(n));
        EXPECT_EQ(ReadPlayState(text).State, PlayStateRead::Status::Ok);
        g.SetLevel(kel::Level::Hard);
        // No level is written as -1, two characters, and a level takes less.
        EXPECT_LT(WritePlayState(g.State()).size(), PlayStateTextLength(n));
    }
    // 95 characters that do not depend on the grid and 8 for each cell: 743 for 9x9 and 2143 for
    // 16x16. A new field in the format changes these numbers.
    EXPECT_EQ(PlayStateTextLength(3), 95u + 8u * 81u);
    EXPECT_EQ(PlayStateTextLength(4), 95u + 8u * 256u);
    // Zero stands for a block size that has no grid.
    EXPECT_EQ(PlayStateTextLength(5), 0u);
}

TEST(PlayStateText, DamagedTextIsRefused) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    const std::string good = WritePlayState(g.State());
    // Changes the first match in a copy of the good text. If the pattern is not there, find
    // returns npos and replace throws, so a change of the format cannot turn a case into a test of
    // undamaged text.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The good text has no level and so is already at the full 743 characters; one more line end
    // makes 744, which is over the limit for its grid.
    const std::string cases[] = {
        "",
        "something else\n",
        replaced("size 3", "size 5"),
        replaced("cells 53", "cells 55"),    // a clash in row 0
        replaced("cells 53", "cells 5"),     // one cell short
        replaced("colours R", "colours X"),
        replaced("marks 0000", "marks 000g"),
        replaced("level -1", "level x"),
        replaced("level -1", "level 9"),
        replaced("fixed-givens 1", "fixed-givens 2"),
        good + "\n",                                   // longer than a 9x9 position is
        good + std::string(10 * 1024 * 1024, '\n'),    // longer than any position
    };
    for (const std::string& text : cases) {
        // Only the start of the text goes into the trace, as one case is over ten megabytes.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(ReadPlayState(text).State, PlayStateRead::Status::Unreadable);
    }
}

// ---- Undo histories ------------------------------------------------------------------

// A history over two puzzles, with every kind of step written, shown one step before its end.
PlayGrid HistoryOfEverything(int n) {
    // The highest symbol of the grid, to cover the end of the symbol range in both sizes.
    const std::string top = n == 4 ? "G" : "9";
    PlayGrid g(n);
    g.Enter(1, '1');
    g.SetRestorePoint();
    g.Enter(2, top[0], Givens::Free, EditKind::Hint);
    g.Enter(3, 'x');
    g.ToggleMark(20, '2');
    g.ToggleMark(20, '3');
    g.Erase(2);
    g.SetLevel(kel::Level::Harder);
    // Returns to the restore point set after the first entry, so several cells change in one step.
    g.Reset();
    g.Clear();
    std::string puzzle(static_cast<size_t>(g.CellCount()), '0');
    puzzle[0] = '3';
    // A second puzzle within the same history, with a single given, so the history has to carry
    // its level and givens from step to step.
    g.PutPuzzle(puzzle, kel::Level::Moderate, {}, EditKind::Paste);
    g.Enter(5, '4');
    // Leaves the last entry within reach of Redo, so the index of the position shown is not simply
    // the last one and has to be kept for itself.
    g.Undo();
    return g;
}

TEST(PlayHistoryText, RoundTripsEveryPositionWithTheStepThatMadeIt) {
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        const PlayGrid g = HistoryOfEverything(n);
        const std::string text = WritePlayHistory(g.SavedHistory());
        const PlayHistoryRead read = ReadPlayHistory(text);
        ASSERT_EQ(read.State, PlayHistoryRead::Status::Ok) << read.Error;
        EXPECT_EQ(read.History, g.SavedHistory());
        // Adds up what the positions would take if each were written in full, as the measure for
        // the text with differences.
        size_t whole = 0;
        for (const PlayEdit& step : g.SavedHistory().Edits) whole += WritePlayState(step.Position).size();
        EXPECT_LT(text.size(), whole / 2) << "each position is kept as its difference from the one before";
    }
}

TEST(PlayHistoryText, ALongHistoryKeepsThePositionShownWithinItsSize) {
    PlayGrid g;
    // 81 is a multiple of 9, so a cell gets the same symbol on each pass: step 81 takes off the
    // mark that step 0 put on. Every step thus changes one mark, and the marks do not pile up.
    for (int i = 0; i < 300; ++i) g.ToggleMark(1 + i % 81, '1' + static_cast<char>(i % 9));
    for (int i = 0; i < 100; ++i) g.Undo();
    const PlayHistory all = g.SavedHistory();
    // The start and 300 steps make 301 positions, index 0 to 300. After 100 undos index 200 is
    // shown, with 200 positions behind it and 100 ahead.
    ASSERT_EQ(all.At, 200u);

    struct Case {
        const char* Name;
        size_t MaxChars;
        bool DropsOldest, DropsNewest;
    };
    // The length without a tight limit; the second case goes 200 characters below it, which
    // dropping some old positions makes up for.
    const std::string whole = WritePlayHistory(all);
    const Case cases[] = {
        {"everything fits", whole.size(), false, false},
        {"the oldest go first", whole.size() - 200, true, false},
        {"then the last that Redo reaches", 2000, true, true},
        {"the position shown stays", 10, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string text = WritePlayHistory(all, c.MaxChars);
        const PlayHistoryRead read = ReadPlayHistory(text);
        ASSERT_EQ(read.State, PlayHistoryRead::Status::Ok) << read.Error;
        const PlayHistory& kept = read.History;
        EXPECT_EQ(kept.Edits[kept.At], all.Edits[all.At]) << "the position shown";
        // The subtraction cannot wrap below zero, because a history whose shown index lies outside
        // its positions is refused on reading.
        const size_t behind = kept.At, ahead = kept.Edits.size() - kept.At - 1;
        if (c.DropsOldest) EXPECT_LT(behind, all.At);
        else EXPECT_EQ(behind, all.At);
        if (c.DropsNewest) EXPECT_LT(ahead, 100u);
        else EXPECT_EQ(ahead, 100u);
        // Ten characters cannot hold even one position. The limit then gives way and the position
        // shown is written alone, so the length is not checked here.
        if (c.MaxChars > 100) EXPECT_LE(text.size(), c.MaxChars);
        else EXPECT_EQ(kept.Edits.size(), 1u);
        // What is kept must be one unbroken stretch of the full history. If 150 positions are left
        // behind the one shown, kept index 0 is full index 200 - 150 = 50.
        for (size_t i = 0; i < kept.Edits.size(); ++i)
            EXPECT_EQ(kept.Edits[i], all.Edits[all.At - kept.At + i]) << i;
    }
}

TEST(PlayHistoryText, DamagedTextIsRefused) {
    PlayGrid g;
    // With the start, the puzzle, the entry and the mark there are four positions, the last one
    // shown: "positions 4 3" in the text.
    g.PutPuzzle(kEasy);
    g.Enter(3, '4');
    g.ToggleMark(4, '6');
    const std::string good = WritePlayHistory(g.SavedHistory());
    // If the undamaged text were refused too, every case below would pass without proving
    // anything.
    ASSERT_EQ(ReadPlayHistory(good).State, PlayHistoryRead::Status::Ok);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const size_t at = s.find(from);
        // EXPECT, because ASSERT needs a function that returns nothing. A missing pattern fails
        // here and names itself.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) s.replace(at, from.size(), to);
        return s;
    };
    // The stated count and the number of steps agree at 5002, so the refusal is not due to a
    // mismatch between them.
    std::string tooMany = "kelmora-history 1\nsize 3\npositions 5002 0\n";
    for (int i = 0; i < 5002; ++i) tooMany += "step start 1 -1 0\n";
    const std::string cases[] = {
        "",
        "kelmora-game 1\n",
        replaced("size 3", "size 5"),
        replaced("positions 4 3", "positions 5 3"),   // a position short
        replaced("positions 4 3", "positions 4 4"),   // shown outside
        replaced("positions 4 3", "positions 0 0"),
        replaced("step entry", "step typing"),
        replaced("step entry 2 -1 1", "step entry 2 x 1"),
        replaced("step entry 2 -1 1", "step entry 2 -1 2"),
        replaced("step entry 2 -1 1", "step entry 2 9 1"),  // no such level
        replaced("c3=4B0000", "c3=5B0000"),              // a clash in row 0
        replaced("c3=4B0000", "c3=4X0000"),
        replaced("c3=4B0000", "c82=4B0000"),
        replaced("c3=4B0000", "c3=4B000g"),
        replaced("c3=4B0000", "c3=4B00"),
        replaced("c3=4B0000", "x3=4B0000"),
        good + "step entry 2 -1 1\n",                      // more than it says
        tooMany,
        good + std::string(HistoryTextLimit, '\n'),      // longer than a history is kept
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_EQ(ReadPlayHistory(text).State, PlayHistoryRead::Status::Unreadable);
    }
}

TEST(PlayHistoryText, AResumedGameGoesOnWithItsHistoryOnlyWhenItShowsThePosition) {
    const PlayGrid g = HistoryOfEverything(3);
    // Taken through its text, as a game kept between runs would be, so it no longer knows which
    // puzzle it was.
    const PlayState position = ReadPlayState(WritePlayState(g.State())).Position;
    const std::string history = WritePlayHistory(g.SavedHistory());
    // The fallback whenever the history cannot be used: the position itself as the only step, with
    // nothing to undo or redo.
    const PlayHistory alone{{PlayEdit{position, EditKind::Start}}, 0};

    EXPECT_EQ(ResumedHistory(position, history), g.SavedHistory());
    EXPECT_EQ(ResumedHistory(position, ""), alone) << "a game kept without its history";
    EXPECT_EQ(ResumedHistory(position, history.substr(0, history.size() / 2)), alone) << "a damaged history";
    PlayState other = position;
    // One mark in one cell is enough of a difference: the history is intact, but it no longer
    // shows this position and is dropped whole.
    other.Cells[70].Marks = 1;
    // The parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ResumedHistory(other, history), (PlayHistory{{PlayEdit{other, EditKind::Start}}, 0}))
        << "the history of another position";
}

// ---- The clock ------------------------------------------------------------------

TEST(PlayClockTest, TheTimeIsAFunctionOfTheEvents) {
    struct Case {
        const char* Name;
        // A plain function pointer, so the lambdas can capture nothing and a case depends on its
        // own events alone.
        void (*Events)(PlayClock&);
        // The moment at which the clock is asked. Times are passed in throughout, so no test waits
        // for real time.
        PlayClock::Ms Now;
        PlayClock::Ms Elapsed;
        bool Running;
    };
    const Case cases[] = {
        {"never started", [](PlayClock&) {}, 5000, 0, false},
        {"running", [](PlayClock& c) { c.Start(1000); }, 4000, 3000, true},
        {"minimised for a while", [](PlayClock& c) {
             // 1000 to 3000 and 10000 to 12000 count, 2000 each.
             c.Start(1000);
             c.Pause(3000);
             c.Resume(10000);
         }, 12000, 4000, true},
        {"still minimised", [](PlayClock& c) {
             c.Start(1000);
             c.Pause(3000);
         }, 9000, 2000, false},
        {"paused twice counts once", [](PlayClock& c) {
             // The second Pause must not add the time since the first, and the second Resume must
             // not restart the stretch: 0 to 1000 and 6000 to 9000 give 4000.
             c.Start(0);
             c.Pause(1000);
             c.Pause(5000);
             c.Resume(6000);
             c.Resume(8000);
         }, 9000, 4000, true},
        {"stopped when finished", [](PlayClock& c) {
             // Stop outlasts a later Pause and Resume, so minimising and restoring the window
             // after the finish adds nothing.
             c.Start(0);
             c.Stop(7000);
             c.Pause(8000);
             c.Resume(9000);
         }, 20000, 7000, false},
        {"a new puzzle starts from zero", [](PlayClock& c) {
             c.Start(0);
             c.Stop(7000);
             c.Start(10000);
         }, 10500, 500, true},
        {"a resumed game goes on", [](PlayClock& c) { c.Start(100, 60000); }, 1100, 61000, true},
        {"a puzzle put on while minimised waits", [](PlayClock& c) {
             // Pause is remembered even before there is a puzzle. Start then sets the clock to
             // zero without running it, and only 5000 to 6000 counts.
             c.Pause(0);
             c.Start(1000);
             c.Resume(5000);
         }, 6000, 1000, true},
        {"cleared", [](PlayClock& c) {
             c.Start(0);
             c.Clear();
         }, 5000, 0, false},
        {"held by the player", [](PlayClock& c) {
             c.Start(1000);
             c.Hold(3000, true);
         }, 60000, 2000, false},
        {"held and let go", [](PlayClock& c) {
             c.Start(1000);
             c.Hold(3000, true);
             c.Hold(10000, false);
         }, 12000, 4000, true},
        {"minimised while held: restoring does not let it run", [](PlayClock& c) {
             // Hold and Pause are separate reasons to stand still; Resume lifts only its own.
             c.Start(0);
             c.Hold(1000, true);
             c.Pause(2000);
             c.Resume(5000);
         }, 9000, 1000, false},
        {"held while minimised: both must end", [](PlayClock& c) {
             // The same the other way round: Resume at 3000 changes nothing while the hold lasts.
             // 0 to 1000 and 6000 to 8000 give 3000.
             c.Start(0);
             c.Pause(1000);
             c.Hold(2000, true);
             c.Resume(3000);
             c.Hold(6000, false);
         }, 8000, 3000, true},
        {"a new puzzle put on while held waits", [](PlayClock& c) {
             // A hold survives Start as a pause does, so the time runs from the release at 4000.
             c.Hold(0, true);
             c.Start(1000);
             c.Hold(4000, false);
         }, 4500, 500, true},
        {"a complete grid stops it", [](PlayClock& c) {
             c.Start(0);
             c.Follow(7000, true);
         }, 20000, 7000, false},
        {"an incomplete grid leaves it running", [](PlayClock& c) {
             c.Start(0);
             c.Follow(5000, false);
         }, 6000, 6000, true},
        {"Reset after Solve lets it run again", [](PlayClock& c) {
             // Unlike Start, Follow with an incomplete grid goes on from the time reached: 7000
             // and then 2000 more. The 3000 during which the grid was complete do not count.
             c.Start(0);
             c.Follow(7000, true);  // Solve completed the grid
             c.Follow(10000, false);  // Reset, or Undo of the solve
         }, 12000, 9000, true},
        {"completed again stops again", [](PlayClock& c) {
             c.Start(0);
             c.Follow(7000, true);
             c.Follow(10000, false);
             c.Follow(11000, true);
         }, 30000, 8000, false},
        {"reopened while minimised waits for the window", [](PlayClock& c) {
             // Reopening the grid at 4000 does not override the pause; the clock runs again from
             // 10000, which gives 2000 + 1000.
             c.Start(0);
             c.Follow(2000, true);
             c.Pause(3000);
             c.Follow(4000, false);
             c.Resume(10000);
         }, 11000, 3000, true},
        {"no puzzle: the grid does not start it", [](PlayClock& c) {
             // Follow only stops and continues a clock that Start has set going.
             c.Follow(1000, true);
             c.Follow(2000, false);
         }, 5000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayClock clock;
        c.Events(clock);
        EXPECT_EQ(clock.Elapsed(c.Now), c.Elapsed);
        EXPECT_EQ(clock.Running(), c.Running);
    }
}

TEST(PlayClockTest, RemembersThatSolveHelpedUntilTheNextPuzzle) {
    PlayClock c;
    // Without a puzzle there is nothing to help with, so the call leaves no trace for the puzzle
    // that follows.
    c.SolverHelped();
    EXPECT_FALSE(c.WasHelped()) << "no puzzle yet";
    c.Start(0);
    EXPECT_FALSE(c.WasHelped());
    c.SolverHelped();
    // Completing and reopening the grid must not clear the flag, or Solve followed by Reset would
    // let a helped time count as a best.
    c.Follow(5000, true);
    c.Follow(6000, false);
    EXPECT_TRUE(c.WasHelped()) << "Reset after Solve: still helped";
    c.Start(7000);
    EXPECT_FALSE(c.WasHelped()) << "a new puzzle";
    c.SolverHelped();
    c.Clear();
    EXPECT_FALSE(c.WasHelped());
}

TEST(BestTimes, KeysNameTheSizeAndTheLevel) {
    EXPECT_EQ(BestTimeKey(3, kel::Level::Hard), "9x9/Hard");
    EXPECT_EQ(BestTimeKey(4, kel::Level::Easy), "16x16/Easy");
    EXPECT_EQ(BestTimeKey(3, kel::Level::Hardest), "9x9/Hardest");
    // An empty key means that no best time is kept. In the last line the level is valid, so it is
    // the block size that leaves the key empty.
    EXPECT_EQ(BestTimeKey(3, std::nullopt), "");
    EXPECT_EQ(BestTimeKey(5, kel::Level::Mild), "");
}

TEST(BestTimes, AFinishedGridReportsTheTimeAndTheBestForItsLevelAndSize) {
    using Ms = PlayClock::Ms;
    const std::string done = "Well done: the puzzle is solved.";
    const std::string hard9 = "\r\nBest for Hard on 9\u00d79: ";
    const std::string helpedNote = "\r\n(Solve was used on this puzzle: the time is not kept as a best.)";
    struct Case {
        const char* Name;
        FinishedGrid Grid;
        std::optional<Ms> Best;
        std::string Message;
        // Has a value only when the time is to be stored: no earlier best or a strictly faster
        // time, a level, and no help from Solve.
        std::optional<Ms> NewBest;
    };
    // 271000 ms is 271 s, or 4:31. "a new best" appears only when an earlier time is beaten, not
    // for the first one, and an equal time stores nothing. A helped finish still shows the earlier
    // best if there is one.
    const Case cases[] = {
        {"no clock", {false, 0, 3, kel::Level::Hard, false}, std::nullopt, done, std::nullopt},
        {"no level", {true, 42000, 3, std::nullopt, false}, std::nullopt, done + "\r\nTime taken: 0:42", std::nullopt},
        {"the first of its level", {true, 271000, 3, kel::Level::Hard, false}, std::nullopt,
         done + "\r\nTime taken: 4:31" + hard9 + "4:31", 271000},
        {"faster than the best", {true, 271000, 3, kel::Level::Hard, false}, 300000,
         done + "\r\nTime taken: 4:31" + hard9 + "4:31, a new best", 271000},
        {"slower than the best", {true, 271000, 3, kel::Level::Hard, false}, 200000,
         done + "\r\nTime taken: 4:31" + hard9 + "3:20", std::nullopt},
        {"as fast as the best", {true, 200000, 3, kel::Level::Hard, false}, 200000,
         done + "\r\nTime taken: 3:20" + hard9 + "3:20", std::nullopt},
        {"Solve helped", {true, 100000, 3, kel::Level::Hard, true}, 200000,
         done + "\r\nTime taken: 1:40" + hard9 + "3:20" + helpedNote, std::nullopt},
        {"Solve helped, no best yet", {true, 100000, 3, kel::Level::Hard, true}, std::nullopt,
         done + "\r\nTime taken: 1:40" + helpedNote, std::nullopt},
        {"16x16", {true, 3723000, 4, kel::Level::Easy, false}, std::nullopt,
         done + "\r\nTime taken: 1:02:03\r\nBest for Easy on 16\u00d716: 1:02:03", 3723000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const FinishReport r = ReportFinish(c.Grid, c.Best);
        EXPECT_EQ(r.Message, c.Message);
        EXPECT_EQ(r.NewBest, c.NewBest);
    }
}

TEST(PlayClockTest, FormatsMinutesAndHours) {
    EXPECT_EQ(PlayClock::Format(0), "0:00");
    // Part seconds are cut off, not rounded, so 59999 ms does not yet show a minute.
    EXPECT_EQ(PlayClock::Format(59999), "0:59");
    EXPECT_EQ(PlayClock::Format(754000), "12:34");
    // 3661 s. Once there are hours the minutes are padded to two digits; below an hour they are
    // not, as in 0:59.
    EXPECT_EQ(PlayClock::Format(3600000 + 61000), "1:01:01");
}

} // namespace
} // namespace kel::test
