// The player's record of the entries handed out: New Game gives entries the player has not
// had until the section is used up, then creates and saves a new puzzle; the record is
// kept apart from the book, survives a restart and counts as empty when damaged.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "book/PlayedRecord.h"
#include "book/PuzzleBook.h"
#include "creation/BookPuzzles.h"
#include "creation/Generator.h"
#include "play/BookMessages.h"
#include "support/TempFolder.h"
#include "support/Workbench.h"

namespace kel::test {
namespace {

constexpr const char* kSection = "3EasyOneSolution";

// A solution grid with every fourth cell emptied: one solution, plain singles.
std::string StoredSample(int index) {
    std::string p(SolutionGrid(3, index));
    for (std::size_t i = 0; i < p.size(); i += 4) p[i] = '0';
    return PuzzleBook::EncodeBookValue(p, "123456789");
}

int EntryLines(const std::string& text) {
    int n = 0;
    for (std::size_t at = text.find('='); at != std::string::npos; at = text.find('=', at + 1)) ++n;
    return n;
}

std::string BookOf(const std::vector<std::string>& values, const std::string& section = kSection) {
    std::string text = "[" + section + "]\r\n";
    for (std::size_t i = 0; i < values.size(); ++i) text += std::to_string(i + 1) + "=" + values[i] + "\r\n";
    return text;
}

class PlayedRecordTest : public ::testing::Test {
protected:
    PlayedRecordTest() {
        Book.InitBook(Folder.Path.string(), W.Settings);
        Book.PlayedPath = Folder.File(PlayedFileName);
        for (int i = 0; i < 4; ++i) Values.push_back(StoredSample(i + 1));
        WriteBytes(Book.BookPath, BookOf(Values));
    }
    // Takes one Easy puzzle; the stored form of the entry handed out ("" for a created one).
    std::string Take() {
        const std::string p = TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Easy, W.Prompt);
        EXPECT_EQ(p.size(), 81u);
        if (Book.LastPick.Entry == 0) return {};
        return Values.at(static_cast<std::size_t>(Book.LastPick.Entry - 1));
    }
    TempFolder Folder;
    Workbench W{3, 7};
    PuzzleBook Book;
    std::vector<std::string> Values;
};

TEST_F(PlayedRecordTest, NoEntryComesTwiceUntilTheSectionIsUsedUpThenNewPuzzlesAreMadeAndKept) {
    std::set<std::string> given;
    for (int i = 0; i < 4; ++i) {
        const std::string v = Take();
        ASSERT_FALSE(v.empty()) << "take " << i;
        EXPECT_TRUE(given.insert(v).second) << "entry handed out twice: " << v;
    }
    EXPECT_TRUE(W.Creating.Events.empty());
    EXPECT_EQ(PlayedRecord::Load(Book.PlayedPath).Size(), 4u);
    // The book is only read while it has fresh entries.
    EXPECT_EQ(ReadBytes(Book.BookPath), BookOf(Values));

    // Used up: a new puzzle, made at once and saved in the book before it is handed out.
    EXPECT_EQ(Take(), "");
    EXPECT_FALSE(W.Creating.Events.empty());
    EXPECT_EQ(EntryLines(ReadBytes(Book.BookPath)), 5);
    EXPECT_EQ(PlayedRecord::Load(Book.PlayedPath).Size(), 5u);
    // The created one is in the record too: the next take makes another.
    EXPECT_EQ(Take(), "");
    EXPECT_EQ(EntryLines(ReadBytes(Book.BookPath)), 6);
    EXPECT_TRUE(W.Prompt.Log.empty());

    // A restart (a new book object, the same files) remembers all of it.
    PuzzleBook again;
    again.InitBook(Folder.Path.string(), W.Settings);
    again.PlayedPath = Book.PlayedPath;
    W.Creating.Events.clear();
    EXPECT_EQ(TakeBookPuzzleAndTell(W.Ctx, again, kel::Level::Easy, W.Prompt).size(), 81u);
    EXPECT_EQ(again.LastPick.Entry, 0);
    EXPECT_FALSE(W.Creating.Events.empty());
    // The book keeps its format: only "[section]" and "key=value" lines.
    EXPECT_EQ(IniFile::NotIniText(ReadBytes(Book.BookPath)), "");
}

TEST_F(PlayedRecordTest, PrintingPrefersEntriesNotHandedOutAndThenDrawsAgainWithoutCreating) {
    const std::string played = Take();  // New Game
    std::set<std::string> printed;
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Easy, W.Prompt, WhenUsedUp::DrawAgain).size(), 81u);
        printed.insert(Values.at(static_cast<std::size_t>(Book.LastPick.Entry - 1)));
    }
    EXPECT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed.count(played), 0u);
    EXPECT_EQ(PlayedRecord::Load(Book.PlayedPath).Size(), 4u) << "printed ones are recorded too";
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Easy, W.Prompt, WhenUsedUp::DrawAgain).size(), 81u);
        EXPECT_NE(Book.LastPick.Entry, 0);
    }
    EXPECT_TRUE(W.Creating.Events.empty());
    EXPECT_EQ(ReadBytes(Book.BookPath), BookOf(Values));
    // A section with no entries is reported as before, not filled.
    EXPECT_EQ(TakeBookPuzzleAndTell(W.Ctx, Book, kel::Level::Hard, W.Prompt, WhenUsedUp::DrawAgain), "");
    EXPECT_FALSE(W.Prompt.Log.empty());
    EXPECT_TRUE(W.Creating.Events.empty());
}

TEST_F(PlayedRecordTest, AnEntryIsKnownByItsPuzzleNotItsKey) {
    const std::string first = Take();
    const std::string second = Take();
    // The book edited by hand: renumbered in reverse and moved under a comment.
    std::vector<std::string> reversed(Values.rbegin(), Values.rend());
    WriteBytes(Book.BookPath, "; edited\r\n" + BookOf(reversed));
    Values = reversed;
    std::set<std::string> rest;
    for (const std::string& v : Values)
        if (v != first && v != second) rest.insert(v);
    std::set<std::string> given{Take(), Take()};
    EXPECT_EQ(given, rest);
    EXPECT_TRUE(W.Creating.Events.empty());
}

TEST_F(PlayedRecordTest, ADamagedOrMissingRecordCountsAsEmptyWithoutAMessage) {
    struct Case {
        const char* Why;
        std::string Content;  // written at the record's path
        std::size_t Fresh;    // entries handed out before the first creation
    };
    const Case cases[] = {
        {"missing", "", 4},
        {"garbage", std::string("\x01\xff\0zz\t\t\n[3Easy]\n", 15) + std::string(3000, '\x9c'), 4},
        {"lines of another form", std::string(kSection) + " " + StoredSample(1) + "\n1=" + StoredSample(2) + "\n", 4},
        {"a sound line among garbage", "\xfe\xfe\n" + std::string(kSection) + "\t" + StoredSample(3) + "\r\n\x01\n", 3},
        {"another section's line", "3Hard\t" + StoredSample(1) + "\n", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        std::filesystem::remove_all(Book.PlayedPath);
        WriteBytes(Book.BookPath, BookOf(Values));
        if (!c.Content.empty())
            WriteBytes(Book.PlayedPath, c.Content);
        W.Creating.Events.clear();
        std::set<std::string> given;
        for (std::size_t i = 0; i < c.Fresh; ++i) given.insert(Take());
        EXPECT_EQ(given.size(), c.Fresh);
        EXPECT_EQ(given.count(""), 0u);
        EXPECT_TRUE(W.Creating.Events.empty());
        EXPECT_TRUE(W.Prompt.Log.empty());
    }
}

TEST_F(PlayedRecordTest, ADamagedEntryIsSkippedWithANoteAndNeverHandedOut) {
    WriteBytes(Book.BookPath, BookOf({Values[0], "HHH", Values[1]}));
    Values = {Values[0], "", Values[1]};
    std::set<std::string> given{Take(), Take()};
    EXPECT_EQ(given, (std::set<std::string>{Values[0], Values[2]}));
    EXPECT_EQ(Take(), "");  // only the damaged one is left: create
    ASSERT_FALSE(W.Prompt.Texts().empty());
    EXPECT_NE(W.Prompt.Texts().front().find("3EasyOneSolution"), std::string::npos) << W.Prompt.Texts().front();
}

TEST_F(PlayedRecordTest, OffTheOldWayDrawsAtRandomAndKeepsNoRecord) {
    W.Settings.FreshPuzzles = false;
    WriteBytes(Book.BookPath, BookOf({Values[0]}));
    Values = {Values[0]};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Take(), Values[0]);
    EXPECT_TRUE(W.Creating.Events.empty());
    EXPECT_FALSE(std::filesystem::exists(Book.PlayedPath));
}

TEST_F(PlayedRecordTest, ARecordThatCannotBeWrittenStillHandsOutPuzzles) {
    const std::string inMissingFolder = Folder.File("gone/" + std::string(PlayedFileName));
    const std::string folderInItsPlace = Folder.File("folder");
    std::filesystem::create_directory(folderInItsPlace);
    for (const std::string& path : {inMissingFolder, folderInItsPlace}) {
        SCOPED_TRACE(path);
        Book.PlayedPath = path;
        for (int i = 0; i < 6; ++i) EXPECT_NE(Take(), "");  // remembers nothing, but plays on
        EXPECT_TRUE(W.Creating.Events.empty());
        EXPECT_TRUE(W.Prompt.Log.empty());
        EXPECT_EQ(ReadBytes(Book.BookPath), BookOf(Values));
    }
    EXPECT_TRUE(std::filesystem::is_directory(folderInItsPlace));
}

TEST_F(PlayedRecordTest, TheStarterBookServesFreshPuzzlesOfEveryLevelAndBothSizes) {
    const std::filesystem::path starter = std::filesystem::path(KELMORA_SOURCE_DIR) / "resources" / "Kelmorabook.kbk";
    std::filesystem::copy_file(starter, Book.BookPath, std::filesystem::copy_options::overwrite_existing);
    const std::string before = ReadBytes(Book.BookPath);
    for (int size : {3, 4}) {
        Workbench w{size, 3};
        for (int l = 0; l < LevelCount; ++l) {
            const std::string p = TakeBookPuzzleAndTell(w.Ctx, Book, *LevelOf(l), w.Prompt);
            EXPECT_EQ(p.size(), static_cast<std::size_t>(w.Ctx.CellCount())) << size << " " << l;
            EXPECT_NE(Book.LastPick.Entry, 0) << size << " " << l;
        }
        EXPECT_TRUE(w.Creating.Events.empty());
        EXPECT_TRUE(w.Prompt.Log.empty());
    }
    EXPECT_EQ(ReadBytes(Book.BookPath), before);
    EXPECT_EQ(PlayedRecord::Load(Book.PlayedPath).Size(), static_cast<std::size_t>(2 * LevelCount));
}

} // namespace
} // namespace kel::test
