// The puzzle book: stored form, taking puzzles (relabelling, auto-create), saving (grades,
// duplicates, numbering, failed writes) and damaged books.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "book/IniFile.h"
#include "book/PuzzleBook.h"
#include "play/BookMessages.h"
#include "creation/Generator.h"
#include "support/TempFolder.h"
#include "support/Workbench.h"

namespace kel::test {
namespace {

// The example value of a "3Moderate" entry: top row symbol 1 in its first cell, 8 in its sixth.
const std::string kModerateValue =
    "HxxxxOxxxxOIxxxxPxxJPxxxNxxxNOxKPLxxPxLOxNJxKxxKLJxPOxxxMxxxOJxxLxxxxKHxxxxPxxxxL";

// A stored grid with every fourth cell emptied: a puzzle of plain singles.
std::string SamplePuzzle(int gridSize, int index, int every = 4) {
    std::string p(SolutionGrid(gridSize, index));
    for (std::size_t i = 0; i < p.size(); i += static_cast<size_t>(every)) p[i] = '0';
    return p;
}

int EntryLines(const std::string& text) {
    int n = 0;
    std::size_t at = 0;
    while ((at = text.find('=', at)) != std::string::npos) ++n, ++at;
    return n;
}

class PuzzleBookTest : public ::testing::Test {
protected:
    PuzzleBookTest() {
        Book.InitBook(Folder.Path.string(), W.Settings);
        // These tests are about the usual sections ("3Easy" ..), which the book serves with
        // "Only puzzles with one solution" off; OneSolutionTest covers the other sections.
        W.Settings.OnlyOneSolution = false;
    }
    TempFolder Folder;
    Workbench W{3};
    PuzzleBook Book;
};

TEST_F(PuzzleBookTest, InitBookSetsThePathAndSwitchesAutoCreateOff) {
    W.Settings.AutoCreate = true;
    Book.LastPick = {kel::Level::Difficult, 4};
    Book.InitBook("/opt/kelmora", W.Settings);
    EXPECT_EQ(Book.BookPath, "/opt/kelmora/Kelmorabook.kbk");
    EXPECT_FALSE(W.Settings.AutoCreate);
    EXPECT_EQ(Book.LastPick, (BookPick{kel::Level::Easy, 0}));
    EXPECT_EQ(PuzzleBook::BookSection(3, kel::Level::Easy), "3Easy");
    EXPECT_EQ(PuzzleBook::BookSection(4, kel::Level::Hardest), "4Hardest");
}

TEST_F(PuzzleBookTest, StoredFormUsesLettersFromHAndLowerCaseX) {
    const std::string row = "100008000";
    EXPECT_EQ(PuzzleBook::EncodeBookValue(row, "123456789"), "HxxxxOxxx");
    const std::string all16 = "0123456789ABCDEFG";
    EXPECT_EQ(PuzzleBook::EncodeBookValue(all16, "123456789ABCDEFG"), "xHIJKLMNOPQRSTUVW");

    struct Case {
        std::string Value;
        int GridSize;
        bool Sound;
    };
    const Case cases[] = {
        {kModerateValue, 3, true},
        {kModerateValue.substr(1), 3, false},
        {kModerateValue + "x", 3, false},
        {std::string(80, 'x') + "Q", 3, false},  // a 16x16 letter in a 9x9 entry
        {std::string(80, 'x') + "h", 3, false},
        {std::string(80, 'x') + "0", 3, false},
        {std::string(80, 'x') + "\x01", 3, false},
        {std::string(255, 'x') + "W", 4, true},
        {std::string(255, 'x') + "X", 4, false},
        {kModerateValue, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PuzzleBook::CheckBookValue(c.Value, c.GridSize).empty(), c.Sound) << c.Value;
}

TEST_F(PuzzleBookTest, TakingRelabelsThroughARandomPermutationDrawnInOrder) {
    WriteBytes(Book.BookPath, "[3Moderate]\r\n1=" + kModerateValue + "\r\n");
    // Entry draw, then slot by slot 9, 8, ..., 1; slot 1 first draws 9 again and redraws.
    W.Random.Script = {0.99, 0.95, 0.95, 0.85, 0.75, 0.65, 0.55, 0.45, 0.35, 0.25, 0.15};
    const std::string p = TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Moderate, W.Prompt);
    EXPECT_TRUE(W.Random.Script.empty());
    std::string expected = kModerateValue;
    for (char& c : expected) c = c == 'x' ? '0' : static_cast<char>('9' - (c - 'H'));
    EXPECT_EQ(p, expected);
    EXPECT_EQ(Book.LastPick, (BookPick{kel::Level::Moderate, 1}));
    EXPECT_TRUE(W.Prompt.Log.empty());
}

TEST_F(PuzzleBookTest, ASingleEntryIsHandedOutEveryTimeWithANewLabelling) {
    WriteBytes(Book.BookPath, "[3Moderate]\r\n1=" + kModerateValue + "\r\n");
    std::set<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        const std::string p = TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Moderate, W.Prompt);
        ASSERT_EQ(p.size(), 81u);
        std::map<char, char> mapping;
        for (std::size_t k = 0; k < p.size(); ++k) {
            ASSERT_EQ(p[k] == '0', kModerateValue[k] == 'x');
            if (p[k] == '0') continue;
            const auto [it, fresh] = mapping.emplace(kModerateValue[k], p[k]);
            EXPECT_EQ(it->second, p[k]);  // one symbol per letter
        }
        std::set<char> symbols;
        for (const auto& [letter, symbol] : mapping) symbols.insert(symbol);
        EXPECT_EQ(symbols.size(), mapping.size());  // and one letter per symbol
        seen.insert(p);
    }
    EXPECT_GT(seen.size(), 1u);
    EXPECT_TRUE(W.Prompt.Log.empty());
}

TEST_F(PuzzleBookTest, NothingToTakeWithAutoCreateOff) {
    EXPECT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Hard, W.Prompt), "");
    EXPECT_EQ(W.Prompt.Texts(), (std::vector<std::string>{Book.BookPath + " not found.",
                                                          "There are no puzzles for this level"}));
    W.Prompt.Clear();
    WriteBytes(Book.BookPath, "[3Easy]\r\n1=" + kModerateValue + "\r\n[3Hard]\r\n");
    EXPECT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Hard, W.Prompt), "");  // empty section
    EXPECT_EQ(W.Prompt.Texts(), (std::vector<std::string>{"There are no puzzles for this level"}));
    W.Prompt.Clear();
    EXPECT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Harder, W.Prompt), "");  // missing section
    ASSERT_EQ(W.Prompt.Log.size(), 2u);
    EXPECT_EQ(W.Prompt.Log[0].Title, "Section Not Found.");
    EXPECT_EQ(W.Prompt.Log[1].Text, "There are no puzzles for this level");
}

// Row A holds H (symbol 1) in its first and fourth cells.
const std::string kClashingValue = "HxxH" + std::string(77, 'x');

// Rows A to C of a solution grid, the rest empty: givens without a clash and with a great
// many solutions.
const std::string kManySolutionsValue = PuzzleBook::EncodeBookValue(
    std::string(SolutionGrid(3, 0)).substr(0, 27) + std::string(54, '0'), "123456789");
// Row A holds 1 to 8, so A9 needs 9, which B9 already holds: no clash, no solution.
const std::string kNoSolutionValue = "HIJKLMNO" + std::string(9, 'x') + "P" + std::string(63, 'x');

TEST_F(PuzzleBookTest, ADamagedEntryIsRefusedWithAMessage) {
    struct Case {
        std::string Value;
        const char* Why;  // nullptr: the entry is sound and handed out
        bool OneSolution = false;  // drawn from the section of puzzles with one solution
    };
    const Case cases[] = {
        {kModerateValue.substr(0, 80), "holds 80 characters"},
        {kModerateValue + "H", "holds 82 characters"},
        {std::string(80, 'x') + "Q", "(\"Q\") is not a stored symbol"},
        {std::string(40, 'x') + "\x7f" + std::string(40, 'x'), "(code 127)"},
        {std::string(81, '1'), "(\"1\") is not a stored symbol"},
        {kClashingValue, "its givens clash: two 1 in row A (cells A1 and A4)"},
        {"", "it holds no puzzle"},
        {std::string(81, 'x'), "it holds no givens"},
        {std::string(81, 'x'), "it holds no givens", true},
        {kNoSolutionValue, "its givens have no solution"},
        {kNoSolutionValue, "its givens have no solution", true},
        {kManySolutionsValue, "its givens have more than one solution", true},
        // Several solutions are no fault where puzzles need not have one; one never is.
        {kManySolutionsValue, nullptr},
        {PuzzleBook::EncodeBookValue(SamplePuzzle(3, 2), "123456789"), nullptr, true},
    };
    for (const Case& c : cases) {
        W.Settings.OnlyOneSolution = c.OneSolution;
        const std::string section = PuzzleBook::BookSection(3, kel::Level::Hard, c.OneSolution);
        const std::string name = section + " " + c.Value + ": " + (c.Why ? c.Why : "sound");
        WriteBytes(Book.BookPath, "[" + section + "]\r\nno equal sign here\r\n7=" + c.Value + "\r\n");
        W.Prompt.Clear();
        const std::string taken = TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Hard, W.Prompt);
        if (!c.Why) {
            EXPECT_EQ(taken.size(), 81u) << name;
            EXPECT_TRUE(W.Prompt.Log.empty()) << name;
            continue;
        }
        EXPECT_EQ(taken, "") << name;
        ASSERT_EQ(W.Prompt.Log.size(), 1u) << name;
        EXPECT_EQ(W.Prompt.Log[0].Text.rfind("Puzzle 7 of section " + section + " in the puzzle book is damaged and "
                                             "cannot be used: ", 0),
                  0u)
            << W.Prompt.Log[0].Text;
        EXPECT_NE(W.Prompt.Log[0].Text.find(c.Why), std::string::npos) << W.Prompt.Log[0].Text;
    }
}

TEST_F(PuzzleBookTest, ADamagedEntryIsSkippedWithANoteAndAnotherTaken) {
    WriteBytes(Book.BookPath, "[3Moderate]\r\n1=" + kClashingValue + "\r\n2=" + std::string(81, 'x') + "Q\r\n3=" +
                                  kModerateValue + "\r\n");
    // Entry 1 of 3, then entry 2 of the two left (damaged too), then the last; then the
    // relabelling: the identity, so the puzzle reads as stored.
    W.Random.Script = {0.0, 0.0, 0.0, 0.0, 0.15, 0.25, 0.35, 0.5, 0.6, 0.7, 0.8, 0.95};
    const std::string p = TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Moderate, W.Prompt);
    std::string expected = kModerateValue;
    for (char& c : expected) c = c == 'x' ? '0' : static_cast<char>('1' + (c - 'H'));
    EXPECT_EQ(p, expected);
    EXPECT_EQ(Book.LastPick, (BookPick{kel::Level::Moderate, 3}));
    ASSERT_EQ(W.Prompt.Log.size(), 2u);
    EXPECT_EQ(W.Prompt.Log[0].Text,
              "Puzzle 1 of section 3Moderate in the puzzle book is damaged and was skipped: its givens "
              "clash: two 1 in row A (cells A1 and A4).");
    EXPECT_EQ(W.Prompt.Log[1].Text.rfind("Puzzle 2 of section 3Moderate in the puzzle book is damaged and was "
                                         "skipped: ", 0),
              0u);

    // When every entry is damaged, the last one drawn says so.
    WriteBytes(Book.BookPath, "[3Moderate]\r\n1=" + kClashingValue + "\r\n2=" + kClashingValue + "\r\n");
    W.Prompt.Clear();
    EXPECT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Moderate, W.Prompt), "");
    ASSERT_EQ(W.Prompt.Log.size(), 2u);
    EXPECT_NE(W.Prompt.Log[0].Text.find("was skipped"), std::string::npos);
    EXPECT_NE(W.Prompt.Log[1].Text.find("cannot be used: its givens clash: two 1 in row A (cells A1 and A4). "
                                        "None of the 2 puzzles of this level in the book can be used."),
              std::string::npos)
        << W.Prompt.Log[1].Text;
}

TEST_F(PuzzleBookTest, APuzzleWithoutSolutionIsNeverSaved) {
    // Row A holds 1 to 8, so A1..A9 needs 9 in the top right block, which B9 already holds.
    const std::string none = "12345678" + std::string(9, '0') + "9" + std::string(63, '0');
    for (bool quiet : {false, true}) {
        W.Prompt.Clear();
        W.Checking.Events.clear();
        EXPECT_EQ(SaveInBookAndTell(W.Ctx, Book, none, quiet, W.Prompt), SaveResult::Failed);
        EXPECT_EQ(W.Prompt.Texts(), (std::vector<std::string>{PuzzleBook::NoSolutionRefusal}));
        EXPECT_EQ(std::string(PuzzleBook::NoSolutionRefusal),
                  "This puzzle has no solution; it was not saved in the book.");
        EXPECT_TRUE(W.Checking.Events.empty());  // not even graded
        EXPECT_FALSE(std::filesystem::exists(Book.BookPath));
    }
}

TEST_F(PuzzleBookTest, ASectionIsFoundByTheSameRuleWhenWrittenAndWhenRead) {
    // Headers a hand or another program may have written; the profile rule finds each for
    // "3Easy", and so must the counts, or a saved puzzle could never be taken.
    for (const char* header : {"[3Easy] ", "[3easy]", " [ 3EASY ]\t"}) {
        WriteBytes(Book.BookPath, std::string("[3Mild]\r\n1=a\r\n") + header + "\r\n");
        W.Prompt.Clear();
        const std::string p = SamplePuzzle(3, 7);  // plain singles: Easy
        ASSERT_EQ(SaveInBookAndTell(W.Ctx, Book, p, true, W.Prompt), SaveResult::Saved) << header;
        ASSERT_EQ(Book.LastSavedLevel, kel::Level::Easy) << header;
        EXPECT_TRUE(W.Prompt.Log.empty()) << header;
        EXPECT_EQ(ReadBytes(Book.BookPath),
                  std::string("[3Mild]\r\n1=a\r\n") + header + "\r\n1=" + PuzzleBook::EncodeBookValue(p, "123456789") +
                      "\r\n")
            << header;
        EXPECT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Easy, W.Prompt).size(), 81u) << header;
        EXPECT_TRUE(W.Prompt.Log.empty()) << header;
    }
}

TEST_F(PuzzleBookTest, GarbageAroundASoundEntryStillGivesThatEntry) {
    std::string garbage;
    for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
    WriteBytes(Book.BookPath, garbage + "\r\n[3Mild]\r\n1=" + kModerateValue + "\r\n[3Harder]\r\n" + garbage);
    const std::string p = TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Mild, W.Prompt);
    EXPECT_EQ(p.size(), 81u);
    EXPECT_TRUE(W.Prompt.Log.empty());
    // Whatever the garbage holds, taking from its section never crashes.
    for (int i = 0; i < 5; ++i) (void)TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Harder, W.Prompt);
}

TEST_F(PuzzleBookTest, AutoCreateNeverHandsOutTheSameEntryTwiceInARow) {
    WriteBytes(Book.BookPath, "[3Easy]\r\n1=" + PuzzleBook::EncodeBookValue(SamplePuzzle(3, 1), "123456789") + "\r\n");
    W.Settings.AutoCreate = true;

    EXPECT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Easy, W.Prompt).size(), 81u);
    EXPECT_EQ(Book.LastPick, (BookPick{kel::Level::Easy, 1}));
    EXPECT_TRUE(W.Creating.Events.empty());

    const int before = EntryLines(ReadBytes(Book.BookPath));
    const std::string created = TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Easy, W.Prompt);  // the only entry again: create
    EXPECT_EQ(Book.LastPick, (BookPick{kel::Level::Easy, 0}));
    ASSERT_EQ(created.size(), 81u);
    ASSERT_FALSE(W.Creating.Events.empty());
    EXPECT_EQ(W.Creating.Events.front(), "show:Create new puzzle|Creating new puzzle\nOne moment please");
    EXPECT_EQ(W.Creating.Events.back(), "close");
    EXPECT_EQ(W.Checking.Events.front(), "show:Check|Checking level");  // the save's grading
    // Saved first: the book holds the created puzzle's pattern of empty cells.
    const std::string text = ReadBytes(Book.BookPath);
    EXPECT_EQ(EntryLines(text), before + 1);
    std::string pattern = created;
    for (char& c : pattern) c = c == '0' ? 'x' : '.';
    bool found = false;
    for (std::size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1)) {
        std::string v = text.substr(at + 1, 81);
        for (char& c : v) c = c == 'x' ? 'x' : '.';
        found = found || v == pattern;
    }
    EXPECT_TRUE(found);

    // After a created puzzle the book's entries may come again.
    EXPECT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Easy, W.Prompt).size(), 81u);
    EXPECT_GE(Book.LastPick.Entry, 1);

    // Many takes in a row: never the same entry twice.
    BookPick previous = Book.LastPick;
    for (int i = 0; i < 25; ++i) {
        ASSERT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Easy, W.Prompt).size(), 81u);
        if (Book.LastPick.Entry != 0) {
            EXPECT_NE(Book.LastPick, previous);
        }
        previous = Book.LastPick;
    }
}

TEST_F(PuzzleBookTest, SavingReportsTheLevelAndRefusesDuplicates) {
    const std::string p = SamplePuzzle(3, 2);
    EXPECT_EQ(SaveInBookAndTell(W.Ctx, Book, p, false, W.Prompt), SaveResult::Saved);
    const std::optional<kel::Level> level = Book.LastSavedLevel;
    ASSERT_TRUE(level.has_value());
    const std::string name(NameOf(*level));
    // No book yet: the write creates it, and nothing went wrong to tell of.
    EXPECT_EQ(W.Prompt.Texts(), (std::vector<std::string>{"Puzzle saved as " + name}));
    EXPECT_EQ(W.Checking.Events, (std::vector<std::string>{"show:Check|Checking level", "close"}));
    IniFile ini;
    EXPECT_EQ(ini.GetKeyValue(Book.BookPath, "3" + name, "1"), PuzzleBook::EncodeBookValue(p, "123456789"));

    W.Prompt.Clear();
    EXPECT_EQ(SaveInBookAndTell(W.Ctx, Book, p, false, W.Prompt), SaveResult::AlreadyInBook);
    EXPECT_EQ(Book.LastSavedLevel, level);  // a puzzle of plain singles grades alike every time
    EXPECT_EQ(W.Prompt.Texts(), (std::vector<std::string>{"This puzzle is already in the book"}));

    // Quiet saves show nothing of their own.
    W.Prompt.Clear();
    EXPECT_EQ(SaveInBookAndTell(W.Ctx, Book, p, true, W.Prompt), SaveResult::AlreadyInBook);
    for (const std::string& t : W.Prompt.Texts()) EXPECT_EQ(t.find("already"), std::string::npos);

    // A relabelled copy is another puzzle.
    std::string relabelled = p;
    for (char& c : relabelled) c = c == '1' ? '2' : (c == '2' ? '1' : c);
    W.Prompt.Clear();
    EXPECT_EQ(SaveInBookAndTell(W.Ctx, Book, relabelled, true, W.Prompt), SaveResult::Saved);
    EXPECT_TRUE(W.Prompt.Log.empty());
}

TEST_F(PuzzleBookTest, AMissingSectionIsCreatedWithoutANote) {
    WriteBytes(Book.BookPath, "[9Other]\r\n1=a\r\n");
    ASSERT_EQ(SaveInBookAndTell(W.Ctx, Book, SamplePuzzle(3, 4), true, W.Prompt), SaveResult::Saved);
    EXPECT_TRUE(W.Prompt.Log.empty());
    const std::string section = PuzzleBook::BookSection(3, *Book.LastSavedLevel);
    EXPECT_NE(ReadBytes(Book.BookPath).find("[" + section + "]\r\n1="), std::string::npos);
}

TEST_F(PuzzleBookTest, ASaveLooksAtEachLineOfTheBookAFewTimesWhateverTheSectionsSize) {
    // A big section between two others; its entries are distinct stored forms.
    const int entries = 2000;
    std::string text = "[3Easy]\r\n1=" + kModerateValue + "\r\n[3Hard]\r\n";
    std::vector<std::string> values;
    for (int k = 1; k <= entries; ++k) {
        std::string v(81, 'x');
        for (int d = 0, n = k; n > 0; ++d, n /= 9) v[static_cast<size_t>(d)] = static_cast<char>('H' + n % 9);
        values.push_back(v);
        text += std::to_string(k) + "=" + v + "\r\n";
    }
    text += "[3Hardest]\r\n1=" + kModerateValue + "\r\n";
    WriteBytes(Book.BookPath, text);
    const std::uint64_t lines = static_cast<std::uint64_t>(entries) + 5;

    BookNotes notes;
    const BookStore again = Book.Store(notes, "3Hard", values.back());
    EXPECT_EQ(again.Result, SaveResult::AlreadyInBook);
    EXPECT_LE(again.LinesLooked, lines);
    EXPECT_EQ(ReadBytes(Book.BookPath), text);

    const BookStore fresh = Book.Store(notes, "3Hard", kModerateValue);
    EXPECT_EQ(fresh.Result, SaveResult::Saved);
    EXPECT_LE(fresh.LinesLooked, 2 * lines);  // the duplicate test, then the write
    EXPECT_TRUE(notes.empty());
    IniFile ini;
    EXPECT_EQ(ini.GetKeyValue(Book.BookPath, "3Hard", std::to_string(entries + 1)), kModerateValue);
    EXPECT_EQ(ini.NumKeys(Book.BookPath, "3Hard"), entries + 1);
}

TEST_F(PuzzleBookTest, HandEditedNumberingNeverCostsAStoredPuzzle) {
    // Keys 1, 2 and 4 in every section: three entries, so the count says key 4 comes next.
    std::string text;
    for (int level = 0; level < LevelCount; ++level)
        text += "[" + PuzzleBook::BookSection(3, static_cast<kel::Level>(level)) + "]\r\n1=a\r\n2=b\r\n4=keep\r\n";
    WriteBytes(Book.BookPath, text);
    ASSERT_EQ(SaveInBookAndTell(W.Ctx, Book, SamplePuzzle(3, 5), true, W.Prompt), SaveResult::Saved);
    const std::string section = PuzzleBook::BookSection(3, *Book.LastSavedLevel);
    IniFile ini;
    EXPECT_EQ(ini.GetKeyValue(Book.BookPath, section, "4"), "keep");
    EXPECT_EQ(ini.GetKeyValue(Book.BookPath, section, "5"),
              PuzzleBook::EncodeBookValue(SamplePuzzle(3, 5), "123456789"));
    EXPECT_EQ(ini.NumKeys(Book.BookPath, section), 4);
}

TEST_F(PuzzleBookTest, ABigGridIsSavedUnderItsOwnSectionsWithLettersUpToW) {
    Workbench big(4);
    big.Settings.OnlyOneSolution = false;  // the usual sections
    const std::string p = SamplePuzzle(4, 3, 5);
    ASSERT_EQ(SaveInBookAndTell(big.Ctx, Book, p, true, big.Prompt), SaveResult::Saved);
    const std::string section = PuzzleBook::BookSection(4, *Book.LastSavedLevel);
    EXPECT_EQ(section[0], '4');
    IniFile ini;
    const std::string v = ini.GetKeyValue(Book.BookPath, section, "1");
    ASSERT_EQ(v.size(), 256u);
    EXPECT_NE(v.find('W'), std::string::npos);
    EXPECT_EQ(*std::max_element(v.begin(), v.end()), 'x');
    EXPECT_TRUE(PuzzleBook::CheckBookValue(v, 4).empty());
}

TEST_F(PuzzleBookTest, AFailedWriteIsReportedAndNeverShownAsSaved) {
    const std::string before = "[3Easy]\r\n1=" + kModerateValue + "\r\n";
    WriteBytes(Book.BookPath, before);
    std::filesystem::permissions(Book.BookPath, std::filesystem::perms::owner_read);
    for (bool quiet : {false, true}) {
        W.Prompt.Clear();
        EXPECT_EQ(SaveInBookAndTell(W.Ctx, Book, SamplePuzzle(3, 6), quiet, W.Prompt), SaveResult::Failed);
        const auto texts = W.Prompt.Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts.back().find("could not be saved in the book"), std::string::npos) << texts.back();
        for (const std::string& t : texts) EXPECT_EQ(t.find("Puzzle saved as"), std::string::npos);
    }
    EXPECT_EQ(ReadBytes(Book.BookPath), before);

    // A book in a folder that does not exist.
    Book.BookPath = Folder.File("gone/Kelmorabook.kbk");
    W.Prompt.Clear();
    EXPECT_EQ(SaveInBookAndTell(W.Ctx, Book, SamplePuzzle(3, 6), false, W.Prompt), SaveResult::Failed);
    EXPECT_NE(W.Prompt.Texts().back().find("could not be saved"), std::string::npos);

    // A string that does not fit the grid is not graded or stored.
    W.Prompt.Clear();
    W.Checking.Events.clear();
    EXPECT_EQ(SaveInBookAndTell(W.Ctx, Book, "123", false, W.Prompt), SaveResult::Failed);
    EXPECT_TRUE(W.Checking.Events.empty());
}

} // namespace
} // namespace kel::test
