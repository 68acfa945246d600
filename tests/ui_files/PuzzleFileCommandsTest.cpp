/*
 * Drives the main window's save, load, clear and reset commands on real files and compares the
 * grid, the level label and the messages with what is expected. A test first puts the paths the
 * file dialog will hand out into Dialogs.Paths, and the replies to questions into
 * Prompter.Answers, since a command asks for both while it runs. Messages pile up in Prompter.Log
 * across commands, so the loops that count them call Prompter.Clear() at the start of each pass.
 */
#include <QLabel>
#include <algorithm>
#include <filesystem>

#include "ui_files/FilesFixture.h"

namespace kel::test {
namespace {

namespace fs = std::filesystem;

// Compared whole with the entries of Dialogs.Titles, so the prefix also proves which kind of
// dialog was opened.
const char* LoadTitle = "open:Select the file you want to load";
const char* SaveTitle = "save:Type in the name you want to save with";

using PuzzleFileCommands = FilesFixture;

TEST_F(PuzzleFileCommands, SaveThenLoadRoundTripForBothBlockSizes) {
    for (int n : {3, 4}) {
        SetBlockSize(n);
        const std::string puzzle = Puzzle(n);
        Fill(puzzle);
        const std::string name = "round" + std::to_string(n);
        Dialogs.Paths = {Path(name)};
        Win->cmdSaveAsFile();
        EXPECT_EQ(ReadFile(Path(name + ".kel")), puzzle + "\r\n") << "\".kel\" appended, one line with CR LF";

        // The grid is emptied and a level set first, so that the checks after the load can't pass
        // on state left over from the save.
        Win->cmdClear();
        TheGame.play.SetLevel(kel::Level::Hard);
        Dialogs.Paths = {Path(name + ".kel")};
        Win->cmdLoad();
        EXPECT_EQ(Grid(), puzzle);
        EXPECT_EQ(Win->LevLabel()->text(), "Level : ");
        EXPECT_TRUE(Prompter.Log.empty());
        EXPECT_TRUE(TheGame.play.IsGiven(1)) << "a loaded given shows red";
        EXPECT_EQ(TheGame.play.InkOf(2), Ink::Black) << "a loaded empty cell was written as 0";
        EXPECT_EQ(Win->Board()->Selected(), 1);
    }
    // Titles collects over both passes: the first entry comes from the save of the 9x9 pass, the
    // last from the load of the 16x16 pass.
    EXPECT_EQ(Dialogs.Titles.front(), SaveTitle);
    EXPECT_EQ(Dialogs.Titles.back(), LoadTitle);
}

TEST_F(PuzzleFileCommands, ResetAfterLoadBringsBackTheLoadedPuzzle) {
    const std::string puzzle = Puzzle(3);
    Dialogs.Paths = {WriteFile("p.kel", puzzle + "\r\n")};
    Win->cmdLoad();
    TheGame.play.Enter(2, '2');  // the player fills an empty cell
    // Stops here if the entry was refused; otherwise the grid would still equal the puzzle and the
    // check after Reset would prove nothing.
    ASSERT_NE(Grid(), puzzle);
    Win->cmdReset();
    EXPECT_EQ(Grid(), puzzle);
}

TEST_F(PuzzleFileCommands, SaveNameRuleAndOverwriteQuestion) {
    // An empty grid is saved as well: a line of zeros.
    Dialogs.Paths = {Path("empty")};
    Win->cmdSaveAsFile();
    EXPECT_EQ(ReadFile(Path("empty.kel")), std::string(81, '0') + "\r\n");

    Fill(Puzzle(3));
    // A name with ".kel" in the middle is kept as it is.
    Dialogs.Paths = {Path("kept.kel.txt")};
    Win->cmdSaveAsFile();
    EXPECT_TRUE(fs::exists(Path("kept.kel.txt")));
    EXPECT_FALSE(fs::exists(Path("kept.kel.txt.kel")));

    // An existing name: No opens the dialog again, Yes replaces the file.
    const std::string old = WriteFile("old.kel", "old\r\n");
    // The first path becomes "old.kel", which exists, and is answered No; the dialog then takes
    // the second path, which is answered Yes. That makes two questions for one command.
    Dialogs.Paths = {Path("old"), Path("old.kel")};
    Prompter.Answers = {false, true};
    Win->cmdSaveAsFile();
    ASSERT_EQ(Prompter.Log.size(), 2u);
    for (const auto& shown : Prompter.Log) {
        EXPECT_TRUE(shown.Question);
        EXPECT_EQ(shown.Text, "File already exists\r\rOverwrite");
    }
    EXPECT_EQ(ReadFile(old), Puzzle(3) + "\r\n");

    // Cancelling writes nothing.
    Prompter.Clear();
    // Counting uses up a directory_iterator, so each count builds a new one. Both paths set above
    // are spent by now, which is what makes the next dialog a cancelled one.
    const auto before = std::distance(fs::directory_iterator(Dir), fs::directory_iterator());
    Win->cmdSaveAsFile();
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), before);
    EXPECT_TRUE(Prompter.Log.empty());
}

TEST_F(PuzzleFileCommands, SaveThatCannotWriteIsReported) {
    Win->cmdClear();
    // A folder bearing the final file name exists on disk, yet must lead to an error message and
    // not to the overwrite question.
    fs::create_directories(Dir / "folder.kel");
    struct Case {
        std::string Chosen;
        std::string Reason;
    };
    const Case cases[] = {
        {Path("folder.kel"), "is a folder"},
        {Path("missing/puzzle"), "does not exist"},
    };
    for (const auto& c : cases) {
        Prompter.Clear();
        Dialogs.Paths = {c.Chosen};
        Win->cmdSaveAsFile();
        // Fatal on purpose: the checks below index Log[0], which needs an entry.
        ASSERT_EQ(Prompter.Log.size(), 1u) << c.Chosen;
        EXPECT_FALSE(Prompter.Log[0].Question) << "no overwrite question for " << c.Chosen;
        EXPECT_NE(Prompter.Log[0].Text.find(c.Reason), std::string::npos) << Prompter.Log[0].Text;
        EXPECT_NE(Prompter.Log[0].Text.find(Dir.string()), std::string::npos) << "names the file";
    }
    EXPECT_FALSE(fs::exists(Dir / "missing"));
}

TEST_F(PuzzleFileCommands, FilesThatAreNoPuzzleOfThisSizeAreIllegal) {
    const std::string nine = Puzzle(3);
    const std::string huge = WriteFile("huge.kel", "");
    // Growing the file fills it with zero bytes, 104857600 in all.
    fs::resize_file(huge, 100u * 1024 * 1024);  // sparse: made at once
    std::string binary;
    // 131 is odd, so any 256 steps in a row yield every byte value once, NUL, CR and LF included:
    // 7, 138, 13 and so on.
    for (int i = 0; i < 3000; ++i) binary += static_cast<char>((i * 131 + 7) & 0xFF);
    struct Case {
        std::string Name;
        std::string Path;
        int BlockSize;
    };
    const Case cases[] = {
        {"81 characters while 16x16", WriteFile("nine.kel", nine + "\r\n"), 4},
        {"empty file", WriteFile("empty.kel", ""), 3},
        {"binary file", WriteFile("binary.kel", binary), 3},
        {"100 MB file", huge, 3},
    };
    for (const auto& c : cases) {
        Prompter.Clear();
        SetBlockSize(c.BlockSize);
        // A known grid and level are in place before each load, so a load that changed either
        // before rejecting the file would show.
        Fill(Puzzle(c.BlockSize));
        TheGame.play.SetLevel(kel::Level::Moderate);
        Dialogs.Paths = {c.Path};
        Win->cmdLoad();
        // The whole list is compared, so a second message fails as well.
        EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Illigal puzzle file"}) << c.Name;
        EXPECT_EQ(Grid(), Puzzle(c.BlockSize)) << c.Name << ": the grid stays as it was";
        EXPECT_EQ(Win->LevLabel()->text(), "Level : Moderate") << c.Name;
    }
}

TEST_F(PuzzleFileCommands, LowerCaseLettersAreDroppedSilently) {
    SetBlockSize(4);
    std::string puzzle = Puzzle(4);
    std::string withLower = puzzle;
    for (char& ch : withLower)
        if (ch >= 'A' && ch <= 'G') ch = static_cast<char>(ch - 'A' + 'a');
    // A dropped letter leaves an empty cell and the cells after it keep their places: "3B0" is
    // written as "3b0" and must load as "300".
    std::string expected = puzzle;
    for (char& ch : expected)
        if (ch >= 'A' && ch <= 'G') ch = '0';
    Dialogs.Paths = {WriteFile("lower.kel", withLower + "\r\n")};
    Win->cmdLoad();
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Grid(), expected);
}

TEST_F(PuzzleFileCommands, RowFormLoadsAndAFaultyOneChangesNothing) {
    const std::string puzzle = Puzzle(3);
    std::string rows;
    // Row r starts at offset r * 9, so r = 2 takes characters 18 to 26.
    for (int r = 0; r < 9; ++r) rows += puzzle.substr(static_cast<size_t>(r * 9), 9) + "\r\n";
    Dialogs.Paths = {WriteFile("rows.txt", rows)};
    Win->cmdLoad();
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Grid(), puzzle);

    // Two full rows, then one of five characters. The grid loaded above has to survive it.
    std::string broken = puzzle.substr(0, 9) + "\n" + puzzle.substr(9, 9) + "\n12345\n";
    Dialogs.Paths = {WriteFile("broken.txt", broken)};
    Win->cmdLoad();
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Illigal puzzle file"});
    EXPECT_EQ(Grid(), puzzle);
}

TEST_F(PuzzleFileCommands, ClashingGivensAreReportedOnceAndLeftOut) {
    Dialogs.Paths = {WriteFile("ones.kel", std::string(81, '1') + "\r\n")};
    Win->cmdLoad();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    // rfind with position 0 matches only at the start, so this tests a prefix. Each of the nine
    // rows can keep a single 1, hence 81 - 9 = 72 left out.
    EXPECT_EQ(Prompter.Log[0].Text.rfind("72 givens clash with others and were left out: A2, A3, ", 0), 0u)
        << Prompter.Log[0].Text;
    const std::string grid = Grid();
    EXPECT_EQ(std::count(grid.begin(), grid.end(), '1'), 9);
}

TEST_F(PuzzleFileCommands, AFileThatCannotBeReadLeavesTheGridAlone) {
    Fill(Puzzle(3));
    TheGame.play.SetLevel(kel::Level::Mild);
    // The second path is a folder: it exists but can't be read as a file.
    for (const std::string& path : {Path("missing.kel"), Dir.string()}) {
        Prompter.Clear();
        Dialogs.Paths = {path};
        Win->cmdLoad();
        ASSERT_EQ(Prompter.Log.size(), 1u) << path;
        EXPECT_NE(Prompter.Log[0].Text.find("\"" + path + "\""), std::string::npos) << Prompter.Log[0].Text;
        EXPECT_EQ(Grid(), Puzzle(3));
        EXPECT_EQ(Win->LevLabel()->text(), "Level : Mild");
    }
    // A cancelled dialog changes nothing either.
    Prompter.Clear();
    Win->cmdLoad();
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Grid(), Puzzle(3));
}

} // namespace
} // namespace kel::test
