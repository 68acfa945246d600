// INI file access: the line scans and the profile-style value routines (one rule for
// headers), the file's layout after writes, safe writes and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "book/IniFile.h"
#include "fakes/FakePrompter.h"
#include "play/BookMessages.h"
#include "support/TempFolder.h"

using namespace std::string_literals;

namespace kel::test {
namespace {

// Compared character for character with what the player is shown, spelling and double blanks
// included, so this text and the message have to change together.
const char* const kSectionMissingNumKeys =
    "Section, 3Easy, Not Found. ~(NumKeys)\r\nVerify spelling and capitilization is correct.  "
    "Case-sensative.";

// Every test gets a fresh folder and a fresh IniFile, so notes and write errors do not carry over
// from one test to another.
class IniFileTest : public ::testing::Test {
protected:
    TempFolder Folder;
    std::string Path = Folder.File("book.kbk");
    IniFile Ini;
    // What the look-ups so far tell the player, as the game words it.
    FakePrompter& Told() {
        // Notes gathered since the last call become prompts and are then cleared, so calling this
        // twice in a row adds nothing twice. The prompts pile up in Shown until a test clears
        // them.
        TellBookNotes(Shown, Ini.Notes);
        Ini.Notes.clear();
        return Shown;
    }

private:
    // Private, so that tests reach the prompts through Told, which brings them up to date first.
    FakePrompter Shown;
};

// For this count an entry is a line with an equals sign, and counting runs from the header to the
// next section header or the end of the file. An empty section gives 0 without a note, which sets
// it apart from a missing one.
TEST_F(IniFileTest, NumKeysCountsEntryLinesUpToTheNextSection) {
    struct Case {
        const char* Name;
        std::string Text;
        int Expected;
    };
    // In the third case 1=a, ;note=x and 2=b make 3, while 9=z belongs to the next section. In the
    // last, the unclosed bracket is no header, so 2=b still counts and [x] ends the section at 2.
    const Case cases[] = {
        {"header is the last line", "[3Mild]\r\n1=a\r\n[3Easy]\r\n", 0},
        {"header is the last line without line end", "[3Mild]\r\n1=a\r\n[3Easy]", 0},
        {"blank and plain lines skipped, comment with = counted",
         "[3Easy]\r\n1=a\r\n\r\njust text\r\n;note=x\r\n2=b\r\n[3Mild]\r\n9=z\r\n", 3},
        {"last line without CR LF counted", "[3Easy]\r\n1=a\r\n2=b", 2},
        {"LF and CR line ends", "[3Easy]\n1=a\r2=b\n[3Mild]\n3=c\n", 2},
        {"a bracketed line ends the section", "[3Easy]\r\n1=a\r\n[not a section\r\n2=b\r\n[x]\r\n3=c", 2},
    };
    for (const Case& c : cases) {
        WriteBytes(Path, c.Text);
        // Drops the prompts of the case before, so that a message is blamed on the case that
        // caused it.
        Told().Clear();
        EXPECT_EQ(Ini.NumKeys(Path, "3Easy"), c.Expected) << c.Name;
        EXPECT_TRUE(Told().Log.empty()) << c.Name;
    }
}

TEST_F(IniFileTest, HeadersAreFoundByOneRuleForReadingAndWriting) {
    // Letter case and blanks around the line or the name do not matter, to the scans as to
    // the writes: what a write adds to a section, the counts see.
    for (const char* header : {"[3Easy]", "[3easy]", "[3Easy] ", " [ 3EASY ]\t", "\t[3Easy]"}) {
        // The sections before and after show up a write that lands in the wrong place. The one
        // after has a blank behind its bracket and must still end the section.
        const std::string text = std::string("[3Mild]\r\n1=a\r\n") + header + "\r\n1=HxP\r\n[4Easy] \r\n1=b\r\n";
        WriteBytes(Path, text);
        Told().Clear();
        EXPECT_TRUE(Ini.SectionExists(Path, "3Easy")) << header;
        EXPECT_EQ(Ini.NumKeys(Path, "3Easy"), 1) << header;
        EXPECT_EQ(Ini.GetKey(Path, "3Easy", 0), "1") << header;
        // The name asked for is matched as loosely as the header in the file.
        EXPECT_EQ(Ini.GetKeyValue(Path, " 3EASY ", "1"), "HxP") << header;
        ASSERT_TRUE(Ini.SetKeyValue(Path, "3Easy", "2", "IxQ")) << header;
        // The header keeps its own bytes: matching ignores case and blanks, but a write does not
        // tidy them.
        EXPECT_EQ(ReadBytes(Path), std::string("[3Mild]\r\n1=a\r\n") + header + "\r\n1=HxP\r\n2=IxQ\r\n[4Easy] \r\n1=b\r\n")
            << header;
        EXPECT_EQ(Ini.NumKeys(Path, "3Easy"), 2) << header;
        EXPECT_EQ(Ini.GetKey(Path, "3Easy", 1), "2") << header;
        EXPECT_TRUE(Told().Log.empty()) << header;
    }
    // Only the first of two headers of one section counts, for both.
    WriteBytes(Path, "[3easy]\r\n1=a\r\n[3Easy]\r\n1=b\r\n2=c\r\n");
    // The second header ends the first section like any other, so its two entries are neither
    // counted nor found.
    EXPECT_EQ(Ini.NumKeys(Path, "3Easy"), 1);
    EXPECT_EQ(Ini.GetKeyValue(Path, "3Easy", "1"), "a");

    // A name that differs in more than case and blanks is another section.
    WriteBytes(Path, "[3 Easy]\r\n1=HxP\r\n");
    Told().Clear();
    EXPECT_FALSE(Ini.SectionExists(Path, "3Easy"));
    EXPECT_EQ(Ini.NumKeys(Path, "3Easy"), 0);
    // Two calls, one note: NumKeys tells of the missing section, SectionExists just answers.
    ASSERT_EQ(Told().Log.size(), 1u);
    EXPECT_EQ(Told().Log[0].Text, kSectionMissingNumKeys);
    EXPECT_EQ(Told().Log[0].Title, "Section Not Found.");
    Told().Clear();
    EXPECT_EQ(Ini.GetKey(Path, "3Easy", 0), "");
    ASSERT_EQ(Told().Log.size(), 1u);
    EXPECT_EQ(Told().Log[0].Text,
              "Section, 3Easy, Not Found. ~(GetKey)\r\nVerify spelling and capitilization is "
              "correct.  Case-sensative.");
    EXPECT_EQ(Ini.GetKeyValue(Path, "3Easy", "1"), "");

    // A header needs both brackets, with nothing but blanks outside them.
    EXPECT_TRUE(IniFile::IsSectionLine(" [x] "));
    EXPECT_FALSE(IniFile::IsSectionLine("[x"));
    EXPECT_FALSE(IniFile::IsSectionLine("[x]=y"));
}

// The index of GetKey counts entry lines from the header on, passes over lines like noise and does
// not stop at the next header. A caller that wants one section only must keep the index below
// NumKeys, here 2. GetKeyValue does stop at the section's end.
TEST_F(IniFileTest, GetKeyNumbersEntriesPastTheEndOfTheSection) {
    WriteBytes(Path, "[3Easy]\r\n1=a\r\nnoise\r\n 2 =b\r\n[3Mild]\r\n7=c\r\n");
    EXPECT_EQ(Ini.GetKey(Path, "3Easy", 0), "1");
    EXPECT_EQ(Ini.GetKey(Path, "3Easy", 1), " 2 ");  // not trimmed
    EXPECT_EQ(Ini.GetKey(Path, "3Easy", 2), "7");    // first key of the next section
    // Past the last entry of the file, as below 0, the answer is empty text without a failure.
    EXPECT_EQ(Ini.GetKey(Path, "3Easy", 3), "");
    EXPECT_EQ(Ini.GetKey(Path, "3Easy", -1), "");
    // Keys are found by name whatever the spacing around them.
    EXPECT_EQ(Ini.GetKeyValue(Path, "3Easy", " 2 "), "b");
    EXPECT_EQ(Ini.GetKeyValue(Path, "3Easy", "7"), "");  // another section's key
}

TEST_F(IniFileTest, ValuesAreReadUpTo256Characters) {
    const std::string v256(256, 'H');
    const std::string v257 = std::string(256, 'I') + "J";
    // The s suffix keeps the zero byte inside entry 3; a plain literal would end the text there.
    WriteBytes(Path, "[4Easy]\r\n1=" + v256 + "\r\n2=" + v257 + "\r\n3=ab\0cd\r\n4=\r\n"s);
    EXPECT_EQ(Ini.GetKeyValue(Path, "4Easy", "1"), v256);
    // One character over the limit: the closing J is cut off without an error.
    EXPECT_EQ(Ini.GetKeyValue(Path, "4Easy", "2"), std::string(256, 'I'));
    // A zero byte ends the value, so cd is not returned.
    EXPECT_EQ(Ini.GetKeyValue(Path, "4Easy", "3"), "ab");
    // An empty value, a missing key and a missing section all read as empty text, so the result
    // alone does not tell them apart.
    EXPECT_EQ(Ini.GetKeyValue(Path, "4Easy", "4"), "");
    EXPECT_EQ(Ini.GetKeyValue(Path, "4Easy", "5"), "");
    EXPECT_EQ(Ini.GetKeyValue(Path, "4Mild", "1"), "");
}

TEST_F(IniFileTest, AMissingFileIsReportedOnceByEveryCheckingRoutine) {
    const std::string missing = Folder.File("nothing.kbk");
    EXPECT_EQ(Ini.GetKeyValue(missing, "3Easy", "1"), "");
    EXPECT_EQ(Ini.NumKeys(missing, "3Easy"), 0);
    EXPECT_EQ(Ini.GetKey(missing, "3Easy", 0), "");
    EXPECT_FALSE(Ini.SectionExists(missing, "3Easy"));
    // Four calls, four notes: each routine reports the missing file once, and none relies on
    // another having done so.
    ASSERT_EQ(Told().Log.size(), 4u);
    for (const auto& shown : Told().Log) {
        EXPECT_EQ(shown.Text, missing + " not found.");
        EXPECT_EQ(shown.Title, "File Not Found");
    }
    // A folder is reported as a folder.
    Told().Clear();
    // The path exists here, so the "not found" wording would mislead the player.
    EXPECT_EQ(Ini.NumKeys(Folder.Path.string(), "3Easy"), 0);
    EXPECT_EQ(Told().Texts(), std::vector<std::string>{Folder.Path.string() + " is a folder, not a puzzle book."});
}

TEST_F(IniFileTest, WritesReplaceInPlaceAppendToTheirSectionAndAddSectionsAtTheEnd) {
    // The last line has no line end on purpose: the new section must first close it, or its header
    // would run on behind 1=c. The blank line before [3Mild] shows that a new entry goes behind
    // the last entry and not behind the blank line.
    WriteBytes(Path, "[3Easy]\r\n1=a\r\n2=b\r\n\r\n[3Mild]\r\n1=c");
    ASSERT_TRUE(Ini.SetKeyValue(Path, "3easy", "2", "B"));    // case-insensitive, in place
    ASSERT_TRUE(Ini.SetKeyValue(Path, "3Easy", "3", "d"));    // after the last entry
    ASSERT_TRUE(Ini.SetKeyValue(Path, "3Hard", "1", "e"));    // new section at the end
    EXPECT_EQ(ReadBytes(Path),
              "[3Easy]\r\n1=a\r\n2=B\r\n3=d\r\n\r\n[3Mild]\r\n1=c\r\n[3Hard]\r\n1=e\r\n");
    EXPECT_TRUE(Ini.WriteError.empty());
    EXPECT_TRUE(Told().Log.empty());
    EXPECT_EQ(Folder.EntryCount(), 1);  // no temporary file left behind
}

// One reading serves many look-ups: each gives, and notes, what the same look-up on the
// file gives, and a write under the update lock from the reading leaves the same bytes.
TEST_F(IniFileTest, AReadingAnswersAsTheFileDoes) {
    struct Case {
        const char* Name;
        std::string Text;  // "" : no file
    };
    const Case cases[] = {
        {"entries", "[3Mild]\r\n1=a\r\n[3Easy]\r\n1=HxP\r\n; a comment\r\n 2 =IxQ\r\n[4Easy]\r\n7=c\r\n"},
        {"no such section", "[3Mild]\r\n1=a\r\n"},
        {"empty section", "[3Easy]\r\n[3Mild]\r\n1=a"},
        {"no file", ""},
    };
    for (const Case& c : cases) {
        // Every case starts from its own file or from none; otherwise the write at the end of one
        // case would reach the next.
        std::filesystem::remove(Path);
        if (!c.Text.empty()) WriteBytes(Path, c.Text);
        // Two objects, so that each way gathers its own notes and they can be compared at the end.
        IniFile byFile, byReading;
        const IniFile::Reading reading = byReading.Load(Path);
        EXPECT_EQ(byReading.NumKeys(reading, "3Easy"), byFile.NumKeys(Path, "3Easy")) << c.Name;
        // In the first case these indexes cover every kind of answer: -1 gives nothing, 0 and 1
        // the section's own keys, 2 the 7 of the next section, and 3 nothing again.
        for (int i = -1; i < 4; ++i)
            EXPECT_EQ(byReading.GetKey(reading, "3Easy", i), byFile.GetKey(Path, "3Easy", i)) << c.Name << i;
        for (const char* key : {"1", "2", " 2 ", "7"}) {
            EXPECT_EQ(byReading.GetKeyValue(reading, "3Easy", key), byFile.GetKeyValue(Path, "3Easy", key))
                << c.Name << key;
            EXPECT_EQ(IniFile::HasKey(reading, "3easy", key), byFile.HasKey(Path, "3easy", key)) << c.Name << key;
        }
        // Loading counts too: a note added by Load on top of those of the look-ups would make the
        // numbers differ.
        ASSERT_EQ(byReading.Notes.size(), byFile.Notes.size()) << c.Name;
        for (std::size_t i = 0; i < byFile.Notes.size(); ++i) {
            EXPECT_EQ(BookNoteText(byReading.Notes[i]).Text, BookNoteText(byFile.Notes[i]).Text) << c.Name;
            EXPECT_EQ(BookNoteText(byReading.Notes[i]).Title, BookNoteText(byFile.Notes[i]).Title) << c.Name;
        }

        ASSERT_TRUE(byFile.SetKeyValue(Path, "3Easy", "9", "KxL")) << c.Name << byFile.WriteError;
        const std::string written = ReadBytes(Path);
        // The file goes back to its starting state, so both writes begin from the same bytes.
        std::filesystem::remove(Path);
        if (!c.Text.empty()) WriteBytes(Path, c.Text);
        // The lock is taken before Load and kept until the write is done, so no other writer can
        // change the book after it was read and have that change overwritten.
        ASSERT_TRUE(byReading.BeginUpdate(Path)) << c.Name;
        ASSERT_TRUE(byReading.SetKeyValue(byReading.Load(Path), "3Easy", "9", "KxL")) << c.Name;
        byReading.EndUpdate();
        EXPECT_EQ(ReadBytes(Path), written) << c.Name;
    }
}

// A section's entries in one pass give what GetKey and GetKeyValue give entry by entry,
// and say nothing of a file or section that is not there yet.
TEST_F(IniFileTest, ASectionsEntriesAreWhatTheLookUpsGiveEntryByEntry) {
    struct Case {
        const char* Name;
        std::string Text;  // "" : no file
        bool Found;
    };
    // The first case packs the awkward lines into one section: blanks around name, key and value,
    // a comment with an equals sign, a repeated key, an empty key, a value over 256 characters and
    // one with a zero byte.
    const Case cases[] = {
        {"entries", "[3Mild]\r\n1=a\r\n[ 3easy ]\r\n1= HxP \r\nnoise\r\n; a=comment\r\n 2 =IxQ\r\n"
                    "2=again\r\n=no key\r\n3=" + std::string(300, 'K') + "\r\n4=ab\0cd\r\n[4Easy]\r\n7=c\r\n"s,
         true},
        {"no such section", "[3Mild]\r\n1=a\r\n", false},
        {"empty section", "[3Easy]\r\n[3Mild]\r\n1=a", true},
        {"no file", "", false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(Path);
        if (!c.Text.empty()) WriteBytes(Path, c.Text);
        IniFile silent;
        const IniFile::Reading reading = silent.Load(Path);
        const IniFile::SectionEntries entries = silent.Entries(reading, "3Easy");
        EXPECT_EQ(entries.Found, c.Found) << c.Name;
        // Unlike NumKeys and GetKey, Entries leaves it to Found to say that the section is
        // missing.
        EXPECT_TRUE(silent.Notes.empty()) << c.Name;
        // Holds the work to one pass: looking up entry by entry would go over the same lines again
        // and again.
        EXPECT_LE(silent.LinesLooked, reading.Lines.size()) << c.Name;

        IniFile byEntry;
        // NumKeys is asked only for a section that was found; otherwise n is 0 and both lists must
        // be empty.
        const int n = c.Found ? byEntry.NumKeys(reading, "3Easy") : 0;
        ASSERT_EQ(entries.Keys.size(), static_cast<size_t>(n)) << c.Name;
        ASSERT_EQ(entries.Values.size(), static_cast<size_t>(n)) << c.Name;
        for (int i = 0; i < n; ++i) {
            const std::string key = byEntry.GetKey(reading, "3Easy", i);
            EXPECT_EQ(entries.Keys[static_cast<size_t>(i)], key) << c.Name << i;
            // Looked up by the key just read, so a repeated key must carry the value GetKeyValue
            // gives for it, not the one on its own line.
            EXPECT_EQ(entries.Values[static_cast<size_t>(i)], byEntry.GetKeyValue(reading, "3Easy", key)) << c.Name << i;
        }
        // Present keys, absent ones, one with blanks, one from the next section and the empty key.
        for (const char* key : {"1", "2", " 2 ", "3", "5", "7", ""})
            EXPECT_EQ(entries.Has(key), IniFile::HasKey(reading, "3Easy", key)) << c.Name << "[" << key << "]";
    }
    // A folder where the book should be is something to tell.
    IniFile ini;
    EXPECT_FALSE(ini.Entries(ini.Load(Folder.Path.string()), "3Easy").Found);
    ASSERT_EQ(ini.Notes.size(), 1u);
    EXPECT_EQ(ini.Notes[0].What, BookNote::Kind::FileIsFolder);
}

TEST_F(IniFileTest, AWriteCreatesAMissingFile) {
    // A book that is not there is normal for a first write, so nothing is told to the player.
    ASSERT_TRUE(Ini.SetKeyValue(Path, "3Easy", "1", "HxI"));
    EXPECT_EQ(ReadBytes(Path), "[3Easy]\r\n1=HxI\r\n");
    EXPECT_TRUE(Told().Log.empty());
}

TEST_F(IniFileTest, AWriteThatCannotBeMadeLeavesTheFileAsItWas) {
    const std::string before = "[3Easy]\r\n1=a\r\n";
    WriteBytes(Path, before);
    // Only the file is made read-only, not its folder, so the refusal has to come from the file's
    // own mode.
    std::filesystem::permissions(Path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read);
    EXPECT_FALSE(Ini.SetKeyValue(Path, "3Easy", "2", "b"));
    EXPECT_NE(Ini.WriteError.find("read-only"), std::string::npos) << Ini.WriteError;
    EXPECT_EQ(ReadBytes(Path), before);

    // Missing folders are not created along the way.
    const std::string inMissingFolder = Folder.File("no/such/folder/book.kbk");
    EXPECT_FALSE(Ini.SetKeyValue(inMissingFolder, "3Easy", "1", "a"));
    EXPECT_FALSE(Ini.WriteError.empty());
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));

    EXPECT_FALSE(Ini.SetKeyValue(Folder.Path.string(), "3Easy", "1", "a"));  // a folder
    // Entries that would break the file's lines are refused.
    EXPECT_FALSE(Ini.SetKeyValue(Folder.File("new.kbk"), "3Easy", "1", "a\r\n[x]"));
    // The bracket inside the name would close the header early, and the section could not be found
    // again under its name.
    EXPECT_FALSE(Ini.SetKeyValue(Folder.File("new.kbk"), "3Ea]sy", "1", "a"));
    // Written out, this would be 1=2=a, where the first equals sign ends the key, so the entry
    // would come back under another key.
    EXPECT_FALSE(Ini.SetKeyValue(Folder.File("new.kbk"), "3Easy", "1=2", "a"));
    EXPECT_FALSE(Ini.SetKeyValue(Folder.File("new.kbk"), "3Easy", "  [ 3easy0", "a"));  // would read as a header
    // The one entry is the book itself: the refused writes left no new.kbk and no temporary or
    // lock file.
    EXPECT_EQ(Folder.EntryCount(), 1);
    // Failed writes speak through WriteError; the player's notes stay empty.
    EXPECT_TRUE(Told().Log.empty());
}

TEST_F(IniFileTest, AWriteKeepsTheFilePermissions) {
    WriteBytes(Path, "[3Easy]\r\n1=a\r\n");
    namespace fs = std::filesystem;
    // Readable for others but not for the group, a mode that a newly made file would hardly get by
    // default, so losing the old mode would show.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read;
    fs::permissions(Path, mode);
    ASSERT_TRUE(Ini.SetKeyValue(Path, "3Easy", "2", "b"));
    EXPECT_EQ(fs::status(Path).permissions() & fs::perms::all, mode);
}

TEST_F(IniFileTest, ABookReachedThroughALinkIsWrittenWhereItLives) {
    const std::string real = Folder.File("real.kbk");
    WriteBytes(real, "[3Easy]\r\n1=a\r\n");
    std::filesystem::create_symlink(real, Path);
    ASSERT_TRUE(Ini.SetKeyValue(Path, "3Easy", "2", "b"));
    // A write that replaced the path itself would leave a plain file here and the real book
    // unchanged.
    EXPECT_TRUE(std::filesystem::is_symlink(Path));
    EXPECT_EQ(ReadBytes(real), "[3Easy]\r\n1=a\r\n2=b\r\n");
}

TEST_F(IniFileTest, DamagedFilesAreReadWithoutLosingEntries) {
    // Binary garbage around two sound entries: NULs, lone CRs, bytes above 127.
    std::string garbage = "\x01\xff[3Easy\x00]\r\n"s;
    // 7919 is odd, so 256 steps in a row give each byte value once. Line ends, brackets, equals
    // signs and zero bytes all occur, and the bytes are the same on every run.
    for (int i = 0; i < 2000; ++i) garbage.push_back(static_cast<char>((i * 7919) % 256));
    const std::string text = garbage + "\r\n[3Easy]\r\n1=HIJ\r\n\x00\x02=\xfe\r\n2=KLM"s + garbage;
    WriteBytes(Path, text);
    const int n = Ini.NumKeys(Path, "3Easy");
    // At least 2 and not an exact number, because the garbage behind 2=KLM may hold equals signs
    // of its own.
    EXPECT_GE(n, 2);
    // The look-alike header at the start of the garbage must not be taken for the section.
    EXPECT_EQ(Ini.GetKey(Path, "3Easy", 0), "1");
    EXPECT_EQ(Ini.GetKeyValue(Path, "3Easy", "1"), "HIJ");
    // Goes one index past the count on purpose. The values do not matter, only that every key
    // found in the garbage can be looked up without a failure.
    for (int i = 0; i <= n; ++i) (void)Ini.GetKeyValue(Path, "3Easy", Ini.GetKey(Path, "3Easy", i));

    // Such a file is no book to write to: it stays as it is.
    EXPECT_FALSE(Ini.SetKeyValue(Path, "3Easy", "3", "NOP"));
    EXPECT_NE(Ini.WriteError.find("is not a puzzle book"), std::string::npos) << Ini.WriteError;
    EXPECT_EQ(ReadBytes(Path), text);
}

TEST_F(IniFileTest, OnlyFilesOfIniLinesAreWrittenTo) {
    struct Case {
        const char* Name;
        std::string Text;
        const char* Refusal;  // nullptr: the write is made
    };
    std::string binary;
    // All byte values occur here too, but no sound section stands between them.
    for (int i = 0; i < 4000; ++i) binary.push_back(static_cast<char>((i * 7919 + 13) % 256));
    const Case cases[] = {
        {"sections, entries, comments and blank lines", "; my book\r\n# notes\r\n\r\n  [3Easy]\r\n1=a\r\n", nullptr},
        {"LF line ends", "[3Easy]\n1=a\n", nullptr},
        {"empty file", "", nullptr},
        {"a zero byte", "[3Easy]\r\n1=a\0b\r\n"s, "zero bytes"},
        {"random bytes", binary, "is not a puzzle book"},
        {"a line of plain text", "[3Easy]\r\n1=a\r\nDear diary\r\n", "line 3 is neither a section, an entry nor a comment"},
    };
    for (const Case& c : cases) {
        WriteBytes(Path, c.Text);
        const bool written = Ini.SetKeyValue(Path, "3Easy", "2", "b");
        // A null Refusal doubles as the expected success, so each case needs just one field for
        // both outcomes.
        EXPECT_EQ(written, c.Refusal == nullptr) << c.Name << ": " << Ini.WriteError;
        if (c.Refusal) {
            EXPECT_NE(Ini.WriteError.find(c.Refusal), std::string::npos) << c.Name << ": " << Ini.WriteError;
            EXPECT_EQ(ReadBytes(Path), c.Text) << c.Name;
        } else {
            EXPECT_EQ(Ini.GetKeyValue(Path, "3Easy", "2"), "b") << c.Name;
        }
        EXPECT_EQ(Folder.EntryCount(), 1) << c.Name;
    }
    EXPECT_TRUE(Told().Log.empty());
}

TEST_F(IniFileTest, AWriteThatWouldPassTheReadLimitIsRefusedBeforeWriting) {
    // One entry short of the limit: its value fills the file to 16 MB less 10 bytes.
    const std::string head = "[3Easy]\r\n1=";
    // The head takes 11 bytes and the last line end 2, so the file comes to exactly MaxFileSize -
    // 10.
    const std::string text = head + std::string(IniFile::MaxFileSize - 10 - head.size() - 2, 'x') + "\r\n";
    WriteBytes(Path, text);
    // A nearly full book can still be made smaller; the check is on the size after the write.
    EXPECT_TRUE(Ini.SetKeyValue(Path, "3Easy", "1", "short"));  // shrinking is fine
    WriteBytes(Path, text);
    EXPECT_FALSE(Ini.SetKeyValue(Path, "3Easy", "2", "HIJKLMNOP"));
    EXPECT_NE(Ini.WriteError.find("16 MB"), std::string::npos) << Ini.WriteError;
    EXPECT_EQ(std::filesystem::file_size(Path), text.size());
    EXPECT_EQ(Folder.EntryCount(), 1);
}

TEST_F(IniFileTest, AHugeFileIsRefusedForReadingAndWriting) {
    WriteBytes(Path, "[3Easy]\r\n1=HIJ\r\n");
    const auto size = IniFile::MaxFileSize + 1;
    // resize_file fills the added length with zero bytes, which makes the file one byte too large
    // without writing 16 MB here.
    std::filesystem::resize_file(Path, size);
    EXPECT_EQ(Ini.NumKeys(Path, "3Easy"), 0);
    // The entry at the start is intact but is not returned: a file over the limit is refused as a
    // whole, not read in part.
    EXPECT_EQ(Ini.GetKeyValue(Path, "3Easy", "1"), "");
    ASSERT_EQ(Told().Log.size(), 2u);
    EXPECT_NE(Told().Log[0].Text.find("too large"), std::string::npos);
    EXPECT_FALSE(Ini.SetKeyValue(Path, "3Easy", "2", "KLM"));
    // The refused write must not cut the file back either.
    EXPECT_EQ(std::filesystem::file_size(Path), size);
}

} // namespace
} // namespace kel::test
