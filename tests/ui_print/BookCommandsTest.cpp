// The level menu's Create, "Test level", "Save in Book" and "Print This Puzzle".
#include <QLabel>
#include <QLineEdit>

#include "PrintFixture.h"
#include "book/Levels.h"

namespace kel::test {
namespace {

class BookCommandsTest : public PrintFixture {
protected:
    // A complete 9x9 grid.
    static std::string Complete() {
        std::string s;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) s += "123456789"[(r * 3 + r / 3 + c) % 9];
        return s;
    }
    std::string Label() const { return Win->LevLabel()->text().toStdString(); }
    static std::string LevelText(int level) { return "Level : " + std::string(LevelNames[static_cast<size_t>(level)]); }
};

TEST_F(BookCommandsTest, NothingToSaveOrPrintOnAnEmptyOrCompleteGrid) {
    for (const std::string& grid : {std::string(81, '0'), Complete()}) {
        Prompter.Clear();
        Fill(grid);
        Win->cmdSaveInBook();
        Win->cmdPrintThis();
        EXPECT_EQ(Prompter.Texts(),
                  (std::vector<std::string>{"There is nothing to be saved", "There is no Puzzle to print"}));
    }
    EXPECT_EQ(Printers.PrinterOpened, 0);
    EXPECT_FALSE(std::filesystem::exists(TheGame.book.BookPath));
}

TEST_F(BookCommandsTest, CreateBringsTheBooksPuzzleOntoTheGridWithItsLevel) {
    WriteBook("4");
    Win->cmdCreate(kel::Level::Hard);
    EXPECT_TRUE(Prompter.Log.empty());
    const std::string grid = Grid();
    EXPECT_EQ(Givens(grid), Givens(Puzzle9));
    EXPECT_EQ(Label(), LevelText(4));
    EXPECT_EQ(TheGame.play.RestoreString(), grid) << "the restore point of Reset";
    EXPECT_EQ(Win->Board()->Selected(), 1);
    EXPECT_NE(Win->ClockPanel()->text(), "") << "the clock runs";
    Win->cmdUndo();
    EXPECT_EQ(Grid(), std::string(81, '0')) << "a new puzzle is one step";
}

TEST_F(BookCommandsTest, CreateForALevelWithoutPuzzlesLeavesAnEmptyGrid) {
    // The way of drawing at random; giving puzzles not played would make one instead.
    TheGame.options.FreshPuzzles = false;
    WriteBook("4");
    Fill(Puzzle9);
    TheGame.play.SetLevel(kel::Level::Hard);
    Win->cmdCreate(kel::Level::Mild);
    const auto texts = Prompter.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "There are no puzzles for this level");
    EXPECT_EQ(Grid(), std::string(81, '0'));
    EXPECT_EQ(Label(), "Level : ");
}

TEST_F(BookCommandsTest, TestLevelGradesTheGridAndShowsTheLevel) {
    // An empty grid is graded as well.
    for (const std::string& grid : {Puzzle9, std::string(81, '0')}) {
        Prompter.Clear();
        Fill(grid);
        Win->cmdTestLevel();
        const auto texts = Prompter.Texts();
        ASSERT_EQ(texts.size(), 1u);
        const std::string prefix = "Puzzle scaled as level ";
        ASSERT_EQ(texts[0].rfind(prefix, 0), 0u) << texts[0];
        // The second line says how many solutions the grid has: one for the puzzle, more
        // than two for the empty grid.
        const size_t lineEnd = texts[0].find("\r\n");
        ASSERT_NE(lineEnd, std::string::npos) << texts[0];
        EXPECT_EQ(Label(), "Level : " + texts[0].substr(prefix.size(), lineEnd - prefix.size()));
        EXPECT_EQ(texts[0].substr(lineEnd + 2),
                  grid == Puzzle9 ? "This puzzle has 1 solution" : "This puzzle has more than 2 solutions");
        EXPECT_EQ(Grid(), grid);
    }
}

TEST_F(BookCommandsTest, SaveInBookStoresOnceThenSaysItIsThere) {
    Fill(Puzzle9);
    Win->cmdSaveInBook();
    Win->cmdSaveInBook();
    const auto texts = Prompter.Texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2].rfind("Puzzle saved as ", 0), 0u) << texts[texts.size() - 2];
    EXPECT_EQ(texts.back(), "This puzzle is already in the book");
}

TEST_F(BookCommandsTest, PrintThisPuzzlePrintsOneWithItsLevelCaption) {
    WriteBook("2");
    Win->cmdCreate(kel::Level::Moderate);
    const std::string restorePoint = TheGame.play.RestoreString();
    const std::string grid = Grid();
    TheGame.printJob.PrintPerPage = 4;
    Win->cmdPrintThis();

    const PrintJob& job = TheGame.printJob;
    EXPECT_EQ(job.PrintCount, 1);
    EXPECT_EQ(job.PrintPerPage, 1);
    EXPECT_EQ(job.PrintShowNames, 1);
    ASSERT_EQ(job.PrintLevels.size(), 1u);
    EXPECT_EQ(job.PrintPuzzles, std::vector<std::string>{grid});

    const auto captions = Printers.Printer.TextsStartingWith("level : ");
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(captions[0].Text, "level : " + std::string(LevelNames[static_cast<size_t>(job.PrintLevels[0] - '0')]));
    EXPECT_EQ(Printers.Printer.SheetsUsed(), 1);
    EXPECT_EQ(Progress.Events.back(), "close");

    // Grading worked on copies: Reset still brings back the created puzzle.
    EXPECT_EQ(TheGame.play.RestoreString(), restorePoint);
    Win->cmdReset();
    EXPECT_EQ(Grid(), grid);
}

TEST_F(BookCommandsTest, WithoutAPrinterThePuzzleGoesToAPdfFileTheyName) {
    Printers.Installed = false;
    Fill(Puzzle9);

    Win->cmdPrintThis();  // the player cancels the file dialog
    ASSERT_EQ(Dialogs.Titles.size(), 1u);
    EXPECT_EQ(Dialogs.Titles[0], "save:No printer is installed: print to a PDF file");
    EXPECT_TRUE(Printers.PdfPaths.empty());
    EXPECT_TRUE(Prompter.Log.empty());

    Dialogs.Paths = {Path("mine")};
    Win->cmdPrintThis();
    ASSERT_EQ(Printers.PdfPaths, std::vector<std::string>{Path("mine.pdf")});
    EXPECT_TRUE(std::filesystem::exists(Path("mine.pdf")));
    EXPECT_TRUE(Prompter.Log.empty());
}

} // namespace
} // namespace kel::test
