// kelmora-cli on the puzzle book: what it refuses, what it says when it fails and what it
// says only once, and the forms its options take.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace kel::test {
namespace {

namespace fs = std::filesystem;

// Row A holds 1 to 8 and B9 holds 9: A9 can only be 9, which its block already has.
const std::string kNoSolution = "12345678" + std::string(9, '0') + "9" + std::string(63, '0');

// A puzzle of plain singles from the pattern grid, and its stored form.
std::string Easy() {
    std::string p = PatternGrid();
    // The numbers count cells from 1, row by row, hence the k - 1. They fall in six different rows
    // (A1, B2, C3, E5, G7, I9), so each emptied cell is the only gap in its row and the row alone
    // gives its digit.
    for (int k : {1, 11, 21, 41, 61, 81}) p[static_cast<size_t>(k - 1)] = '0';
    return p;
}
std::string Stored(const std::string& puzzle) {
    std::string v = puzzle;
    // An empty cell becomes x and the digits 1 to 9 become H to P: '5' is four past '1', so it is
    // stored as L. Only digits fit this mapping, so use it for 9x9 puzzles written with 0 for
    // empty.
    for (char& c : v) c = c == '0' ? 'x' : static_cast<char>('H' + (c - '1'));
    return v;
}
// Row A holds H (symbol 1) in A1 and A4.
const std::string kClashingValue = "HxxH" + std::string(77, 'x');

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa" is
    // found twice in "aaa". The parts counted in these tests cannot overlap themselves.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Each test gets its own fixture object, so no book carries over from one test to the next.
class BookCli : public ::testing::Test {
protected:
    TempFolder Folder;
    // This must stay below Folder, because members are initialised in order and the path is built
    // from Folder. It is only a path: a book exists once a test writes one or the program makes
    // one.
    std::string Book = Folder.File("Kelmorabook.kbk");
};

// The givens of kNoSolution do not clash, so the check for clashes lets them through and only an
// attempt to solve the puzzle can show that it has no solution.
TEST_F(BookCli, APuzzleWithoutSolutionIsNotSavedAndGradeSaysItHasNone) {
    const CliResult saved = RunCli({"save-in-book", "--seed", "1", "--book", Book, kNoSolution});
    EXPECT_EQ(saved.Status, 1);
    EXPECT_EQ(saved.Out, "");
    EXPECT_NE(saved.Err.find("This puzzle has no solution; it was not saved in the book."), std::string::npos)
        << saved.Err;
    // The refusal must come before the book is touched: not even an empty file may be left behind.
    EXPECT_FALSE(fs::exists(Book));

    const CliResult graded = RunCli({"grade", "--seed", "1", kNoSolution});
    // For grade, having no solution is a result and not a failure, so the status is 0 here, while
    // save-in-book gives 1 for the same puzzle.
    EXPECT_EQ(graded.Status, 0);
    // This has to be an ASSERT, since the next line reads element 2 and would run past the end of
    // a shorter list.
    ASSERT_EQ(Lines(graded.Out).size(), 3u) << graded.Out;
    EXPECT_EQ(Lines(graded.Out)[2], "This puzzle has no solution");
    // A puzzle that has a solution gets the two usual lines.
    EXPECT_EQ(Lines(RunCli({"grade", "--seed", "1", Easy()}).Out).size(), 2u);
}

// The blank after the closing bracket must not hide the section, neither when saving nor when
// taking. With --any-solutions both commands use section 3Easy rather than 3EasyOneSolution.
TEST_F(BookCli, WhatIsSavedUnderAHeaderWithABlankCanBeTaken) {
    WriteBytes(Book, "[3Easy] \r\n");
    const CliResult saved = RunCli({"save-in-book", "--any-solutions", "--seed", "1", "--book", Book, Easy()});
    ASSERT_EQ(saved.Status, 0) << saved.Err;
    ASSERT_EQ(saved.Out, "Puzzle saved as Easy\n");
    // Comparing the whole file shows that the entry went under the existing header, that no second
    // [3Easy] was added, and that the header kept its blank.
    EXPECT_EQ(ReadBytes(Book), "[3Easy] \r\n1=" + Stored(Easy()) + "\r\n");
    const CliResult taken = RunCli({"take", "--any-solutions", "--level", "Easy", "--seed", "1", "--book", Book});
    EXPECT_EQ(taken.Status, 0) << taken.Err;
    // The count is 81 cells and a line end. Only the size is checked, because take hands out the
    // puzzle relabelled and rearranged, so its text differs from Easy().
    EXPECT_EQ(taken.Out.size(), 82u);
    EXPECT_EQ(taken.Err, "");
}

TEST_F(BookCli, TakeNeverFailsWithoutSayingWhy) {
    // Text is written to the book byte for byte and Why is the reason that must appear. Unique
    // also decides the section: --unique looks in 3EasyOneSolution, --any-solutions in 3Easy.
    struct Case {
        const char* Name;
        std::string Text;  // of the book; nullptr-like empty: no book at all
        const char* Why;
        bool Unique = false;  // taken from the sections of puzzles with one solution
    };
    // The pattern grid's first row alone: no clash, a great many solutions.
    const std::string manySolutions = Stored(PatternGrid().substr(0, 9) + std::string(72, '0'));
    // The rows go from a missing file, through a missing or empty section, to a single bad entry.
    // Each entry is meant to fail for one reason only: 80 x and a Z make 81 characters, so the
    // length is right and the letter is at fault, while a stored puzzle with one more x has 82.
    const Case cases[] = {
        {"no book", "", "not found"},
        {"no section", "[3Mild]\r\n1=" + Stored(Easy()) + "\r\n", "Section Not Found."},
        {"an empty section", "[3Easy]\r\n", "There are no puzzles for this level"},
        {"an entry without a value", "[3Easy]\r\n1=\r\n", "it holds no puzzle"},
        {"an entry of the wrong length", "[3Easy]\r\n1=" + Stored(Easy()) + "x\r\n", "it holds 82 characters"},
        {"an entry with a letter that is no symbol", "[3Easy]\r\n1=" + std::string(80, 'x') + "Z\r\n",
         "character 81 (\"Z\") is not a stored symbol"},
        {"an entry whose givens clash", "[3Easy]\r\n1=" + kClashingValue + "\r\n",
         "its givens clash: two 1 in row A (cells A1 and A4)"},
        {"an entry without givens", "[3Easy]\r\n1=" + std::string(81, 'x') + "\r\n", "it holds no givens"},
        {"an entry without solution", "[3Easy]\r\n1=" + Stored(kNoSolution) + "\r\n",
         "its givens have no solution"},
        {"an entry with several solutions where puzzles have one",
         "[3EasyOneSolution]\r\n1=" + manySolutions + "\r\n", "its givens have more than one solution", true},
    };
    for (const Case& c : cases) {
        // The book of the case before must go first, otherwise a case with empty Text would find
        // that book instead of none.
        fs::remove(Book);
        if (!c.Text.empty()) WriteBytes(Book, c.Text);
        const CliResult r = RunCli({"take", c.Unique ? "--unique" : "--any-solutions", "--level", "Easy", "--seed", "1",
                                    "--book", Book});
        EXPECT_EQ(r.Status, 1) << c.Name;
        EXPECT_EQ(r.Out, "") << c.Name;
        EXPECT_NE(r.Err.find(c.Why), std::string::npos) << c.Name << ": " << r.Err;
        // Besides the particular reason, each failure ends in the same statement, which names the
        // level and the book. The level is given as the word Easy.
        EXPECT_NE(r.Err.find("take: no puzzle of level Easy could be taken from " + Book), std::string::npos)
            << c.Name << ": " << r.Err;
    }
}

TEST_F(BookCli, TakeSkipsADamagedEntryAndHandsOutTheOthers) {
    WriteBytes(Book, "[3Easy]\r\n1=" + kClashingValue + "\r\n2=" + Stored(Easy()) + "\r\n");
    // Level 0 is another way to write Easy, so the entries come from 3Easy. Twelve puzzles from a
    // book with one usable entry means that the same entry is handed out again and again.
    const CliResult r = RunCli({"take", "--any-solutions", "--level", "0", "--seed", "7", "--count", "12", "--book", Book});
    EXPECT_EQ(r.Status, 0) << r.Err;
    const auto lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 12u);
    for (const std::string& p : lines) {
        // The sound entry, relabelled and rearranged: 6 empty cells of 81.
        EXPECT_EQ(p.size(), 81u);
        // Relabelling and rearranging change which symbols stand where, but not how many cells are
        // empty, so the six gaps made in Easy() must still be six.
        EXPECT_EQ(Count(p, "0"), 6u) << p;
    }
    // Twelve draws of two entries: the damaged one came up, and each time it was named.
    EXPECT_GE(Count(r.Err, "Puzzle 1 of section 3Easy in the puzzle book is damaged and was skipped: its givens "
                           "clash: two 1 in row A (cells A1 and A4)."),
              1u)
        << r.Err;
    // As many line ends as skip messages means that standard error holds one line for each skip
    // and nothing else.
    EXPECT_EQ(Count(r.Err, "\n"), Count(r.Err, "was skipped")) << r.Err;
}

TEST_F(BookCli, FillBookRefusesABookItCannotWriteBeforeMakingAPuzzle) {
    struct Case {
        const char* Name;
        std::string Path;
        const char* Why;
    };
    WriteBytes(Folder.File("locked.kbk"), "[3Easy]\r\n1=" + Stored(Easy()) + "\r\n");
    // This replaces the permissions, so nobody has the right to write. The case runs as root too,
    // where the system would let a write through, so the refusal has to come from looking at the
    // permissions and not from a failed write.
    fs::permissions(Folder.File("locked.kbk"), fs::perms::owner_read | fs::perms::group_read);
    // The first argument is the target and the second the link. The targets are relative, so each
    // link leads to the other one in the same folder, and following either does not end.
    fs::create_symlink("loop-b.kbk", Folder.Path / "loop-a.kbk");
    fs::create_symlink("loop-a.kbk", Folder.Path / "loop-b.kbk");
    fs::create_directories(Folder.Path / "closed");
    // Read and execute let the owner list and enter the folder, which the check at the end of the
    // test needs, but without write no file can be made in it.
    fs::permissions(Folder.Path / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<Case> cases = {
        {"a read-only book", Folder.File("locked.kbk"), "the file is read-only"},
        {"links in a loop", Folder.File("loop-a.kbk"), "its symbolic links go round in circles"},
    };
    // Root is not held back by folder permissions, so for root this case would not be refused.
    if (::geteuid() != 0)
        cases.push_back({"a folder that takes no files", Folder.File("closed/Kelmorabook.kbk"),
                         "no file can be made in its folder (permission denied)"});
    else
        std::cerr << "note: as root every folder takes files; SafeWriteTest checks that rule as nobody\n";
    for (const Case& c : cases) {
        const CliResult r = RunCli({"fill-book", "--seed", "1", "--book", c.Path});
        EXPECT_EQ(r.Status, 1) << c.Name;
        EXPECT_NE(r.Err.find("The book cannot be filled: " + c.Path + ": " + c.Why), std::string::npos)
            << c.Name << ": " << r.Err;
        // The text belongs to the progress lines of fill-book. Its absence shows that the book was
        // checked before work on the first puzzle began.
        EXPECT_EQ(r.Out.find("puzzle 1 of"), std::string::npos) << c.Name << ": " << r.Out;
    }
    EXPECT_EQ(ReadBytes(Folder.File("locked.kbk")), "[3Easy]\r\n1=" + Stored(Easy()) + "\r\n");
    // A trial file made to find out whether the folder can be written would show up here.
    EXPECT_TRUE(fs::is_empty(Folder.Path / "closed"));
}

TEST_F(BookCli, ABookOrSectionNotThereYetIsMadeWithoutANote) {
    // No book: the save makes it.
    const CliResult first = RunCli({"save-in-book", "--seed", "1", "--book", Book, Easy()});
    ASSERT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(first.Out, "Puzzle saved as Easy\n");
    EXPECT_EQ(first.Err, "");

    // A book without the section.
    WriteBytes(Book, "[3Mild]\r\n1=" + Stored(Easy()) + "\r\n");
    const CliResult second = RunCli({"save-in-book", "--seed", "1", "--book", Book, Easy()});
    ASSERT_EQ(second.Status, 0) << second.Err;
    EXPECT_EQ(second.Err, "");
    // Without --any-solutions the puzzle goes to the section for puzzles with one solution, which
    // is made beside [3Mild] with its first entry numbered 1.
    EXPECT_NE(ReadBytes(Book).find("[3EasyOneSolution]\r\n1=" + Stored(Easy()) + "\r\n"), std::string::npos);

    // Filling a book whose 9x9 sections are full but for "Easy", which is not there yet:
    // fifteen puzzles go to the section the first of them makes.
    std::string full;
    for (const char* level : {"Mild", "Moderate", "Difficult", "Hard", "Harder", "Hardest"}) {
        full += std::string("[3") + level + "OneSolution]\r\n";
        // Fifteen entries fill a section, even though they are all the same puzzle here. Six full
        // sections leave room only in Easy, which is why exactly 15 puzzles are made below.
        for (int k = 1; k <= 15; ++k) full += std::to_string(k) + "=" + Stored(Easy()) + "\r\n";
    }
    WriteBytes(Book, full);
    const CliResult filled = RunCli({"fill-book", "--seed", "1", "--book", Book});
    ASSERT_EQ(filled.Status, 0) << filled.Err;
    EXPECT_EQ(filled.Err, "");
    EXPECT_EQ(Lines(filled.Out).back(), "made 15 puzzles, 15 stored as new entries in " + Book);
    EXPECT_NE(ReadBytes(Book).find("[3EasyOneSolution]\r\n1="), std::string::npos);
}

TEST(CliOptions, NumbersAreDigitsOnlyAndEveryValueMayFollowAnEqualSign) {
    struct Case {
        std::vector<std::string> Args;
        int Status;
    };
    // A lenient number parser would let a leading blank or a plus sign pass, so these are listed
    // one by one. An empty value after the equal sign is refused, and so is a value for --unique,
    // which takes none. Status 2 stands for a wrong command line, 0 for success.
    const Case cases[] = {
        {{"create", "--level", "0", "--count", " 5"}, 2},
        {{"create", "--level", "0", "--count", "+5"}, 2},
        {{"create", "--level", "0", "--count", "5 "}, 2},
        {{"create", "--level", "+0"}, 2},
        {{"grade", "--size", "+3", Easy()}, 2},
        {{"create", "--level", "0", "--count="}, 2},
        {{"create", "--level", "0", "--unique=yes"}, 2},
        {{"create", "--level=Easy", "--count=2", "--seed=4", "--size=3"}, 0},
        {{"grade", "--size=3", "--mode=1", "--seed=4", Easy()}, 0},
        {{"solve", "--size=3", "--quiet", Easy()}, 0},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.Args);
        std::string shown;
        // The quotes make blanks visible in a failure message, as in ' 5' against '5 '.
        for (const std::string& a : c.Args) shown += "'" + a + "' ";
        EXPECT_EQ(r.Status, c.Status) << shown << r.Err;
        if (c.Status == 2) {
            EXPECT_NE(r.Err, "") << shown;
        }
    }
    // The two ways of writing an option mean the same.
    EXPECT_EQ(RunCli({"create", "--level=Easy", "--count=2", "--seed=4"}).Out,
              RunCli({"create", "--level", "Easy", "--count", "2", "--seed", "4"}).Out);
    TempFolder folder;
    WriteBytes(folder.File("b.kbk"), "[3Easy]\r\n1=" + Stored(Easy()) + "\r\n");
    const CliResult taken = RunCli({"take", "--any-solutions", "--level=0", "--seed=2", "--book=" + folder.File("b.kbk")});
    EXPECT_EQ(taken.Status, 0) << taken.Err;
    EXPECT_EQ(taken.Out.size(), 82u);
}

} // namespace
} // namespace kel::test

namespace kel::test {
namespace {

// take --fresh: entries the record does not hold, then new puzzles saved in the book.
TEST_F(BookCli, TakeFreshGivesEachEntryOnceThenCreatesAndKeepsTheRecord) {
    std::string other = PatternGrid();
    // These cells too lie in six different rows, so this puzzle is as easy as Easy(), but it
    // differs from it and makes a second entry.
    for (int k : {2, 12, 22, 42, 62, 80}) other[static_cast<size_t>(k - 1)] = '0';
    const std::string book = "[3EasyOneSolution]\r\n1=" + Stored(Easy()) + "\r\n2=" + Stored(other) + "\r\n";
    WriteBytes(Book, book);
    const std::string played = Folder.File("played.txt");

    // The record file does not exist yet, so the first run has to start without one. Two puzzles
    // are asked for and the book holds two, so each entry must be used once.
    const CliResult both = RunCli({"take", "--fresh", "--played", played, "--level", "Easy", "--seed", "3",
                                   "--count", "2", "--book", Book});
    ASSERT_EQ(both.Status, 0) << both.Err;
    EXPECT_EQ(Lines(both.Out).size(), 2u);
    EXPECT_EQ(ReadBytes(Book), book);
    const std::string record = ReadBytes(played);
    // A record line is the section, a tab and the puzzle as the book stores it, not as it was
    // handed out. This is how a later run can recognise the entry.
    EXPECT_EQ(Count(record, "3EasyOneSolution\t" + Stored(Easy()) + "\n"), 1u) << record;
    EXPECT_EQ(Count(record, "3EasyOneSolution\t" + Stored(other) + "\n"), 1u) << record;

    // Used up: one new puzzle, saved in the book and recorded.
    const CliResult created = RunCli({"take", "--fresh", "--played=" + played, "--level", "Easy", "--seed", "4",
                                      "--book", Book});
    ASSERT_EQ(created.Status, 0) << created.Err;
    EXPECT_EQ(Lines(created.Out).size(), 1u);
    // Each entry has one equal sign, and stored puzzles hold only x and letters, so three signs
    // mean the two old entries and one new one.
    EXPECT_EQ(Count(ReadBytes(Book), "="), 3u);
    EXPECT_EQ(Count(ReadBytes(played), "\n"), 3u);

    // Without --fresh the record is neither read nor written.
    const std::string kept = ReadBytes(played);
    // Four puzzles from three entries cannot all be different, so this only succeeds if entries
    // may repeat without --fresh.
    EXPECT_EQ(RunCli({"take", "--level", "Easy", "--seed", "5", "--count", "4", "--book", Book}).Status, 0);
    EXPECT_EQ(ReadBytes(played), kept);
}

TEST_F(BookCli, FreshAndPlayedComeTogether) {
    WriteBytes(Book, "[3EasyOneSolution]\r\n1=" + Stored(Easy()) + "\r\n");
    struct Case {
        std::vector<std::string> Words;
        std::string Says;
    };
    const Case cases[] = {
        {{"--fresh"}, "--fresh needs --played FILE"},
        {{"--played", Folder.File("p.txt")}, "--played goes with --fresh"},
        {{"--fresh", "--played"}, "--played"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words{"take", "--level", "Easy", "--book", Book};
        // The words of the case go last on purpose: in the third case --played ends the command
        // line, so nothing follows that could be taken as its file.
        words.insert(words.end(), c.Words.begin(), c.Words.end());
        const CliResult r = RunCli(words);
        EXPECT_EQ(r.Status, 2) << c.Says;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
        EXPECT_EQ(r.Out, "");
        // A refused command line must not leave a record file behind, not even when --played named
        // one.
        EXPECT_FALSE(fs::exists(Folder.File("p.txt")));
    }
}

} // namespace
} // namespace kel::test
