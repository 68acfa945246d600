// The level menu's Create, "Test level", "Save in Book" and "Print This Puzzle".
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <QLineEdit>
#include <fstream>
#include <sstream>

#include "PrintFixture.h"
#include "book/Levels.h"
#include "platform_qt/LongWork.h"
#include "play/PlayCommands.h"
#include "ui/frmPrint.h"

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
    // A new window with other seams, on the scratch book.
    void Remake(const ui::ShellServices& s) {
        const std::string book = TheGame.book.BookPath;
        MakeWindow(s);
        TheGame.book.BookPath = book;
        Win->show();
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

// "Test level" over a wrong entry grades the puzzle's givens, and the level it shows is not
// the one "New puzzle" makes: that stays the level the player last asked for.
TEST_F(BookCommandsTest, TestLevelOverAWrongEntryLeavesTheLevelOfNewPuzzleAlone) {
    WriteBook("2");
    Win->cmdCreate(kel::Level::Moderate);
    ASSERT_EQ(Label(), LevelText(2));
    // An entry that fits its row, column and block but no solution.
    PlayGrid& play = TheGame.play;
    bool wrong = false;
    for (int k = 1; k <= 81 && !wrong; ++k) {
        if (play.Symbol(k)) continue;
        for (char c : play.ComputeCellChoices(k)) {
            ASSERT_EQ(play.Enter(k, c), Entry::Placed);
            const auto check = play::CheckGrid(play.GridString(), play.GivensString(), 3);
            if ((wrong = check.Result != play::GridCheck::Verdict::Completable)) break;
            play.Erase(k);
        }
    }
    ASSERT_TRUE(wrong);

    Win->cmdTestLevel();
    const auto texts = Prompter.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].substr(texts[0].find("\r\n") + 2), "This puzzle has 1 solution") << texts[0];
    const std::string shown = Label();
    ASSERT_NE(shown, LevelText(2)) << "the book's section and the grading differ for this puzzle";
    EXPECT_EQ(shown, "Level : " + texts[0].substr(std::string("Puzzle scaled as level ").size(),
                                                  texts[0].find("\r\n") - std::string("Puzzle scaled as level ").size()));

    Prompter.Clear();
    // Drawn at random as the book always did, the level's one puzzle comes again.
    TheGame.options.FreshPuzzles = false;
    Win->cmdNewPuzzle();
    EXPECT_TRUE(Prompter.Texts().empty()) << "the book has a puzzle of the level asked for";
    EXPECT_EQ(Label(), LevelText(2));
    EXPECT_EQ(Givens(Grid()), Givens(Puzzle9));
}

TEST_F(BookCommandsTest, SaveInBookStoresOnceThenSaysItIsThere) {
    // The book is not there yet: the first save makes it without a word about that.
    ASSERT_FALSE(std::filesystem::exists(TheGame.book.BookPath));
    Fill(Puzzle9);
    Win->cmdSaveInBook();
    Win->cmdSaveInBook();
    const auto texts = Prompter.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("Puzzle saved as ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "This puzzle is already in the book");
}

// Save in Book grades and writes a book that may be large: it runs as long work, so the
// windows stay live, and the player is told once it is over.
TEST_F(BookCommandsTest, SaveInBookRunsAsLongWorkAndTellsAfterwards) {
    int runs = 0;
    size_t toldInside = 0;
    bool bookWrittenInside = false;
    ui::ShellServices s = Services;
    s.runLongWork = [&](const std::function<void()>& work) {
        ++runs;
        const size_t before = Prompter.Log.size();
        work();
        toldInside += Prompter.Log.size() - before;
        bookWrittenInside = std::filesystem::exists(TheGame.book.BookPath);
    };
    Remake(s);
    Fill(Puzzle9);
    Win->cmdSaveInBook();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(toldInside, 0u) << "no message box opens inside the work";
    EXPECT_TRUE(bookWrittenInside);
    const auto texts = Prompter.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().rfind("Puzzle saved as ", 0), 0u) << texts.back();
}

// A quit asked while the save runs: the save is finished (the book keeps the puzzle), no
// message comes, and the window closes once the command is over.
TEST_F(BookCommandsTest, QuitDuringSaveInBookFinishesTheSaveThenCloses) {
    ui::ShellServices s = Services;
    s.runLongWork = [&](const std::function<void()>& work) {
        QCoreApplication::postEvent(Win.get(), new QEvent(qt::QuitDuringWork()));
        QCoreApplication::sendPostedEvents(Win.get(), qt::QuitDuringWork());
        work();
    };
    Remake(s);
    Fill(Puzzle9);
    Win->cmdSaveInBook();
    EXPECT_TRUE(Win->Quitting());
    EXPECT_TRUE(Prompter.Log.empty());
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(Win->isVisible());

    std::ifstream in(TheGame.book.BookPath, std::ios::binary);
    std::stringstream book;
    book << in.rdbuf();
    EXPECT_NE(book.str().find(PuzzleBook::EncodeBookValue(Puzzle9, "123456789")), std::string::npos) << book.str();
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

// "Print This Puzzle" prints the givens in bold; the player's entries only when the print
// dialog's option asks for them, and lighter. The book's puzzles printed afterwards have none.
TEST_F(BookCommandsTest, PrintThisPuzzlePrintsTheEntriesOnlyWithTheOptionAndLighter) {
    WriteBook("2");
    Win->cmdCreate(kel::Level::Moderate);
    const std::string givens = TheGame.play.GivensString();
    std::vector<std::string> entered;
    for (int k = 1; k <= 81 && entered.size() < 3; ++k) {
        if (TheGame.play.Symbol(k)) continue;
        const std::string choices = TheGame.play.ComputeCellChoices(k);
        ASSERT_FALSE(choices.empty());
        ASSERT_EQ(TheGame.play.Enter(k, choices[0]), Entry::Placed);
        entered.emplace_back(1, choices[0]);
    }
    ASSERT_EQ(entered.size(), 3u);

    const auto printed = [this](bool light) {
        std::vector<std::string> texts;
        for (const auto& t : Printers.Printer.Texts)
            if (t.Text.size() == 1 && t.Light == light) texts.push_back(t.Text);
        return texts;
    };
    const auto boldCount = [this] {
        return std::count_if(Printers.Printer.Texts.begin(), Printers.Printer.Texts.end(),
                             [](const auto& t) { return t.Text.size() == 1 && t.Bold; });
    };

    // Without the option: the givens alone.
    Win->cmdPrintThis();
    EXPECT_EQ(TheGame.printJob.PrintPuzzles, std::vector<std::string>{givens});
    EXPECT_EQ(boldCount(), Givens(givens));
    EXPECT_TRUE(printed(true).empty());
    EXPECT_EQ(printed(false).size(), static_cast<size_t>(Givens(givens))) << "only the givens";

    // The option is the print dialog's, kept in the print job as its other options are.
    Win->cmdPrintMore();
    auto* dialog = Win->findChild<ui::frmPrint*>("frmPrint");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->chkPrintEntries()->isChecked());
    dialog->chkPrintEntries()->click();
    EXPECT_EQ(TheGame.printJob.PrintShowEntries, 1);
    Printers.Printer = RecordingPrintSurface{};
    Win->cmdPrintThis();
    EXPECT_EQ(boldCount(), Givens(givens)) << "the givens as before";
    EXPECT_EQ(printed(true), entered) << "the entries, neither bold nor black";
    for (const auto& t : Printers.Printer.Texts) {
        if (t.Light) {
            EXPECT_FALSE(t.Bold);
        }
    }
    dialog->FormActivated();
    EXPECT_TRUE(dialog->chkPrintEntries()->isChecked());

    // Puzzles from the book carry no entries of the puzzle printed before.
    Printers.Printer = RecordingPrintSurface{};
    dialog->chkPuzzlev(2)->click();
    dialog->cmbPuzNum()->setEditText("1");
    dialog->btnPrint()->click();
    EXPECT_EQ(Printers.Printer.TextsStartingWith("level : ").size(), 1u);
    EXPECT_EQ(boldCount(), Givens(Puzzle9));
    EXPECT_TRUE(printed(true).empty());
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
