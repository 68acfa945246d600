// Book filling: which sections it tops up, its progress and cancel seam, and a book that
// cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CreationTestSupport.h"
#include "book/IniFile.h"
#include "creation/BookFiller.h"
#include "play/BookMessages.h"
#include "support/TempFolder.h"

namespace kel::test {
namespace {

// Cancels once a given number of labels has been shown.
class CancellingProgress : public FakeProgress {
public:
    // The default, 1073741824, is far more labels than a test shows, so a progress that leaves it
    // alone does not cancel by itself.
    int CancelAfter = 1 << 30;
    void SetLabel(const std::string& label) override {
        FakeProgress::SetLabel(label);
        // With CancelAfter at 3 the labels bring it to 2, 1 and 0, and the third one sets Cancel.
        // The label has gone to the base class by then, so it is recorded as well.
        if (--CancelAfter <= 0) Cancel = true;
    }
};

// Counts = signs, which equals the number of entries as long as each entry holds just one, as
// "1=stored1" does. The tests compare the counts before and after a fill, and the difference must
// be what was saved.
int CountEntries(const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1)) ++n;
    return n;
}

// Gives each test its own folder and a book in which a single level of the 9x9 grid has room, so
// the number of puzzles a fill should make is known beforehand: 15, all for Easy.
class BookFillerTest : public ::testing::Test {
protected:
    BookFillerTest() {
        Book.InitBook(Folder.Path.string(), W.Settings);
        // The usual sections, filled with "Only puzzles with one solution" off (OneSolutionTest
        // fills the others).
        W.Settings.OnlyOneSolution = false;
        // Every 9x9 level but "Easy" is full; the 16x16 sections hold one entry each.
        std::string text;
        // Starts at 1, so Easy, level 0, gets no section at all. A missing section counts as
        // empty, and the fill has to create it too.
        for (int level = 1; level < LevelCount; ++level) {
            text += "[" + PuzzleBook::BookSection(3, static_cast<kel::Level>(level)) + "]\r\n";
            // Fifteen is the number a fill aims for, so these sections are exactly full; with 14
            // entries a level would be given one more puzzle.
            for (int k = 1; k <= 15; ++k) text += std::to_string(k) + "=stored" + std::to_string(k) + "\r\n";
        }
        // One entry is far below fifteen, so a fill that ignored the grid size would change these
        // sections, and BigPart would no longer be found unbroken in the book.
        for (int level = 0; level < LevelCount; ++level)
            BigPart += "[" + PuzzleBook::BookSection(4, static_cast<kel::Level>(level)) + "]\r\n1=big\r\n";
        WriteBytes(Book.BookPath, text + BigPart);
        Before = ReadBytes(Book.BookPath);
    }
    // Members are destroyed in reverse order, so the folder outlives the Book whose path lies in
    // it.
    TempFolder Folder;
    Workbench W{3, 2006};
    PuzzleBook Book;
    std::string BigPart, Before;
};

TEST_F(BookFillerTest, OnlySectionsOfTheCurrentSizeBelowFifteenAreToppedUp) {
    CancellingProgress progress;
    const FillBookResult r = FillBookAndTell(W.Ctx, Book, progress, W.Prompt);
    EXPECT_FALSE(r.Cancelled);
    EXPECT_FALSE(r.Failed);
    EXPECT_EQ(r.Made, 15);
    ASSERT_EQ(progress.Events.size(), 17u);
    EXPECT_EQ(progress.Events.front(), "show:Create book|Counting the puzzles in the book");
    EXPECT_EQ(progress.Events[1], "label:Easy: puzzle 1 of 15");
    EXPECT_EQ(progress.Events[15], "label:Easy: puzzle 15 of 15");
    EXPECT_EQ(progress.Events.back(), "close");

    const std::string after = ReadBytes(Book.BookPath);
    EXPECT_EQ(CountEntries(after), CountEntries(Before) + r.Saved);
    EXPECT_NE(after.find(BigPart), std::string::npos);  // 16x16 sections untouched
    IniFile ini;
    EXPECT_GT(ini.NumKeys(Book.BookPath, "3Easy"), 0);
    // The missing section was made by the first save: nothing went wrong to tell of.
    EXPECT_TRUE(W.Prompt.Log.empty()) << W.Prompt.Log.front().Text;
}

// The first "Create book" on a new book, or on a book without the sections of the grid in
// play, is stopped after a few puzzles: what was made is stored, and nothing is shown.
TEST_F(BookFillerTest, ABookOrSectionNotThereYetIsMadeWithoutANote) {
    struct Case {
        const char* Name;
        int GridSize;
        std::string Text;  // of the book; "": no book
    };
    const Case cases[] = {
        {"no book", 3, ""},
        {"no sections of the 16x16 grid", 4, "[3EasyOneSolution]\r\n1=a\r\n[3Easy]\r\n1=b\r\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Book.BookPath);
        if (!c.Text.empty()) WriteBytes(Book.BookPath, c.Text);
        Workbench w{c.GridSize, 11};  // "Only puzzles with one solution" on, as in a new game
        CancellingProgress progress;
        progress.CancelAfter = 3;
        const FillBookResult r = FillBookAndTell(w.Ctx, Book, progress, w.Prompt);
        EXPECT_TRUE(r.Cancelled) << c.Name;
        EXPECT_FALSE(r.Failed) << c.Name;
        EXPECT_GE(r.Saved, 2) << c.Name;
        for (const std::string& shown : w.Prompt.Texts()) ADD_FAILURE() << c.Name << ": " << shown;
        IniFile ini;
        EXPECT_EQ(ini.NumKeys(Book.BookPath, PuzzleBook::BookSection(c.GridSize, kel::Level::Easy, true)), r.Saved)
            << c.Name;
        EXPECT_EQ(ReadBytes(Book.BookPath).rfind(c.Text, 0), 0u) << c.Name;  // what was there stays
    }
}

TEST_F(BookFillerTest, CancellingKeepsWhatWasStored) {
    CancellingProgress progress;
    progress.CancelAfter = 3;
    const FillBookResult r = FillBookAndTell(W.Ctx, Book, progress, W.Prompt);
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.Made, 3);
    EXPECT_EQ(CountEntries(ReadBytes(Book.BookPath)), CountEntries(Before) + r.Saved);
    EXPECT_EQ(progress.Events.back(), "close");

    CancellingProgress already;
    already.Cancel = true;
    const std::string now = ReadBytes(Book.BookPath);
    EXPECT_EQ(FillBookAndTell(W.Ctx, Book, already, W.Prompt).Made, 0);
    EXPECT_EQ(ReadBytes(Book.BookPath), now);
}

TEST_F(BookFillerTest, ABookThatCannotBeWrittenIsRefusedBeforeAnyPuzzleIsMade) {
    std::filesystem::permissions(Book.BookPath, std::filesystem::perms::owner_read);
    std::filesystem::create_symlink("loop-b", Folder.Path / "loop-a");
    std::filesystem::create_symlink("loop-a", Folder.Path / "loop-b");
    struct Case {
        std::string Path;
        const char* Reason;
    };
    const Case cases[] = {
        {Book.BookPath, "the file is read-only"},
        {Folder.File("loop-a"), "its symbolic links go round in circles"},
    };
    for (const Case& c : cases) {
        Book.BookPath = c.Path;
        W.Prompt.Clear();
        CancellingProgress progress;
        const FillBookResult r = FillBookAndTell(W.Ctx, Book, progress, W.Prompt);
        EXPECT_TRUE(r.Failed) << c.Path;
        EXPECT_EQ(r.Made, 0) << c.Path;
        EXPECT_TRUE(progress.Events.empty()) << c.Path;
        EXPECT_EQ(W.Prompt.Texts(),
                  std::vector<std::string>{"The book cannot be filled: " + c.Path + ": " + c.Reason + "."});
    }
    EXPECT_EQ(ReadBytes(cases[0].Path), Before);
}

// Made read-only when the first puzzle is begun, after the check before filling passed.
class LockingProgress : public FakeProgress {
public:
    std::string Path;
    // The label is shown before its puzzle is made and saved, so locking the file here falls
    // between the check at the start and the first save.
    void SetLabel(const std::string& label) override {
        FakeProgress::SetLabel(label);
        std::filesystem::permissions(Path, std::filesystem::perms::owner_read);
    }
};

TEST_F(BookFillerTest, ABookThatBecomesUnwritableStopsTheFillingWithOneMessage) {
    LockingProgress progress;
    progress.Path = Book.BookPath;
    const FillBookResult r = FillBookAndTell(W.Ctx, Book, progress, W.Prompt);
    EXPECT_TRUE(r.Failed);
    EXPECT_EQ(r.Made, 1);
    EXPECT_EQ(r.Saved, 0);
    int failures = 0;
    for (const std::string& t : W.Prompt.Texts())
        failures += t.find("could not be saved in the book") != std::string::npos;
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(ReadBytes(Book.BookPath), Before);
}

TEST_F(BookFillerTest, WhatIsNoBookIsRefusedBeforeAnyPuzzleIsMade) {
    std::string binary(100 * 1024, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 2654435761u) >> 13);
    struct Case {
        const char* Name;
        std::string Bytes;  // empty: a folder; "-": a file in a missing folder
        const char* Reason;
    };
    const Case cases[] = {
        {"random bytes", binary, "is not a puzzle book"},
        {"a letter", "Dear player,\r\nthis is not a book.\r\n", "line 1 is neither a section, an entry nor a comment"},
        {"a folder", "", "it is a folder, not a file"},
        {"a book in a folder that is not there", "-", "does not exist"},
    };
    for (const Case& c : cases) {
        std::string path = Folder.File(std::string("case-") + c.Name);
        if (c.Bytes == "-") path += "/Kelmorabook.kbk";
        else if (c.Bytes.empty()) std::filesystem::create_directories(path);
        else WriteBytes(path, c.Bytes);
        Book.BookPath = path;
        W.Prompt.Clear();
        CancellingProgress progress;
        const FillBookResult r = FillBookAndTell(W.Ctx, Book, progress, W.Prompt);
        EXPECT_TRUE(r.Failed) << c.Name;
        EXPECT_EQ(r.Made, 0) << c.Name;
        ASSERT_EQ(W.Prompt.Log.size(), 1u) << c.Name;
        EXPECT_EQ(W.Prompt.Log[0].Title, FillBookTitle);
        EXPECT_EQ(W.Prompt.Log[0].Text.rfind("The book cannot be filled: " + path, 0), 0u) << W.Prompt.Log[0].Text;
        EXPECT_NE(W.Prompt.Log[0].Text.find(c.Reason), std::string::npos) << W.Prompt.Log[0].Text;
        EXPECT_TRUE(progress.Events.empty()) << c.Name;
        if (c.Bytes.size() > 1) {
            EXPECT_EQ(ReadBytes(path), c.Bytes) << c.Name;
        }
    }
}

TEST(FillBookTitle, IsTheButtonsName) { EXPECT_STREQ(FillBookTitle, "Create book"); }

} // namespace
} // namespace kel::test
