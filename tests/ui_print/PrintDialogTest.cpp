// The print-puzzles dialog: its controls on activation, the random-order box, the
// count box, refusals, and collecting and printing from the book.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "PrintFixture.h"
#include "book/Levels.h"
#include "ui/frmPrint.h"

namespace kel::test {
namespace {

// Every test starts with the dialog already open on the fixture's window. The helpers work its
// controls as a player would, and the results are read from the job, the recorded messages and the
// fake printer.
class PrintDialogTest : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        Win->cmdPrintMore();
        Dialog = Win->findChild<ui::frmPrint*>("frmPrint");
        // A fatal failure in SetUp skips the test body, so the tests can use Dialog without
        // checking it first.
        ASSERT_TRUE(Dialog);
    }
    // A click toggles, so naming a level that is already ticked unticks it.
    void Tick(std::initializer_list<int> levels) {
        for (int l : levels) Dialog->chkPuzzlev(l)->click();
    }
    // setEditText puts in any text, listed or not, which lets the tests enter counts that must be
    // refused.
    void Ask(const QString& count, const QString& perPage = "1") {
        Dialog->cmbPuzNum()->setEditText(count);
        Dialog->cmbPuzPage()->setCurrentText(perPage);
    }
    // Returns the level captions drawn on the fake printer, in the order they were recorded.
    std::vector<std::string> Captions() const {
        std::vector<std::string> c;
        for (const auto& t : Printers.Printer.TextsStartingWith("level : ")) c.push_back(t.Text);
        return c;
    }

    // Becomes null when the dialog is deleted, so tests can check that it has gone without
    // touching a dangling pointer.
    QPointer<ui::frmPrint> Dialog;
};

TEST_F(PrintDialogTest, ActivationFillsTheControlsFromTheJob) {
    TheGame.printJob.PrintCount = 37;
    TheGame.printJob.PrintPerPage = 4;
    TheGame.printJob.PrintShowNames = 1;
    // The job was changed after the dialog opened, so activation is called by hand to load the new
    // values.
    Dialog->FormActivated();

    EXPECT_EQ(Dialog->windowTitle(), "Print puzzles");
    for (int l = 0; l < 7; ++l)
        EXPECT_EQ(Dialog->chkPuzzlev(l)->text().toStdString(), LevelNames[static_cast<size_t>(l)]);
    EXPECT_EQ(Dialog->cmbPuzNum()->count(), 500);
    EXPECT_EQ(Dialog->cmbPuzNum()->itemText(0), "1");
    EXPECT_EQ(Dialog->cmbPuzNum()->itemText(499), "500");
    EXPECT_EQ(Dialog->cmbPuzNum()->currentText(), "37");
    // Fatal on a wrong count, because itemText(2) below needs three entries.
    ASSERT_EQ(Dialog->cmbPuzPage()->count(), 3);
    EXPECT_EQ(Dialog->cmbPuzPage()->itemText(2), "4");
    EXPECT_EQ(Dialog->cmbPuzPage()->currentText(), "4");
    EXPECT_TRUE(Dialog->chkShowNames()->isChecked());
    EXPECT_FALSE(Dialog->chkDoRandom()->isChecked());
    // No level is ticked yet, and random order needs at least two.
    EXPECT_FALSE(Dialog->chkDoRandom()->isEnabled());
    EXPECT_EQ(Dialog->btnCancel()->text(), "Cancel");
    EXPECT_EQ(Dialog->btnPrint()->text(), "Print");
    EXPECT_EQ(Dialog->btnSettings()->text(), "Printer settings");
}

TEST_F(PrintDialogTest, SixteenBySixteenOffersOneAndTwoPerPage) {
    // An open dialog is used again by cmdPrintMore, so it is closed before the block size changes.
    Dialog->close();
    Win->SetBlockSize(4);
    Win->cmdPrintMore();
    auto* d = Win->findChild<ui::frmPrint*>("frmPrint");
    ASSERT_TRUE(d);
    d->FormActivated();
    ASSERT_EQ(d->cmbPuzPage()->count(), 2);
    EXPECT_EQ(d->cmbPuzPage()->itemText(1), "2");
}

TEST_F(PrintDialogTest, RandomOrderNeedsTwoLevelsAndStartsUntickedOnEveryActivation) {
    Tick({3});
    EXPECT_EQ(Dialog->SelectedLevels, "3");
    EXPECT_FALSE(Dialog->chkDoRandom()->isEnabled());
    Tick({0});
    // Ticked as 3 and then 0, yet kept as "03": the digits follow level order, not click order.
    EXPECT_EQ(Dialog->SelectedLevels, "03");
    EXPECT_TRUE(Dialog->chkDoRandom()->isEnabled());
    Dialog->chkDoRandom()->click();
    EXPECT_TRUE(Dialog->chkDoRandom()->isChecked());

    Dialog->FormActivated();  // e.g. back from the printer settings
    EXPECT_FALSE(Dialog->chkDoRandom()->isChecked());
    EXPECT_TRUE(Dialog->chkPuzzlev(3)->isChecked()) << "the level boxes keep their state";

    // This click unticks level 3. Level 0 alone is left, so the box is disabled again.
    Tick({3});
    EXPECT_FALSE(Dialog->chkDoRandom()->isEnabled());
}

TEST_F(PrintDialogTest, ClearedCountBoxShowsOneAgain) {
    // Emptied once by editing, as a player would, and once by setting the text below; both ways
    // must bring back "1".
    Dialog->cmbPuzNum()->lineEdit()->selectAll();
    Dialog->cmbPuzNum()->lineEdit()->del();
    EXPECT_EQ(Dialog->cmbPuzNum()->currentText(), "1");
    Dialog->cmbPuzNum()->setEditText("");
    EXPECT_EQ(Dialog->cmbPuzNum()->currentText(), "1");
}

TEST_F(PrintDialogTest, ShowNamesBoxSetsTheJobAtOnce) {
    Dialog->chkShowNames()->click();
    // Print is never clicked here: the box writes to the job on each click.
    EXPECT_EQ(TheGame.printJob.PrintShowNames, 1);
    Dialog->chkShowNames()->click();
    EXPECT_EQ(TheGame.printJob.PrintShowNames, 0);
}

TEST_F(PrintDialogTest, NoLevelTickedAsksWhichAndPrintsNothing) {
    Ask("5");
    Dialog->btnPrint()->click();
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Which levels do i need to print"});
    // Dialog is tested for null before isVisible, since a closed dialog may already be deleted. It
    // must stay open so that the player can tick a level.
    EXPECT_TRUE(Dialog && Dialog->isVisible());
    EXPECT_EQ(Printers.PrinterOpened, 0);
}

TEST_F(PrintDialogTest, CountThatIsNotAWholeNumberFromOneTo500IsRefused) {
    // The book has a puzzle for the ticked level, so the count is the one thing left to refuse.
    WriteBook("0");
    Tick({0});
    // Just below and just above the range, a negative number, a fraction, plain text, a number
    // with text after it, and one too large for a 32-bit int.
    for (const char* bad : {"0", "501", "-3", "2.5", "abc", "12abc", "99999999999"}) {
        Prompter.Clear();
        // The 7 is a marker: finding it unchanged after the click shows that the refused count did
        // not reach the job.
        TheGame.printJob.PrintCount = 7;
        Ask(bad);
        Dialog->btnPrint()->click();
        EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{ui::BadPrintCountMessage}) << bad;
        EXPECT_EQ(TheGame.printJob.PrintCount, 7) << bad;
        ASSERT_TRUE(Dialog && Dialog->isVisible()) << bad;
    }
    EXPECT_EQ(Printers.PrinterOpened, 0);
    // Spaces around the number are accepted, and 500 is still inside the range.
    EXPECT_EQ(ui::frmPrint::ParsePrintCount(" 12 "), 12);
    EXPECT_EQ(ui::frmPrint::ParsePrintCount("500"), 500);
}

TEST_F(PrintDialogTest, InOrderCollectsEachLevelsShareAndPrintsThemWithCaptions) {
    WriteBook("025");
    // Ticked out of order on purpose; the puzzles must still come out in level order.
    Tick({5, 0, 2});
    Dialog->chkShowNames()->click();
    Ask("10", "2");
    Dialog->btnPrint()->click();

    EXPECT_TRUE(Prompter.Log.empty()) << Prompter.Texts().front();
    // Ten over three levels is three each with one left over, which goes to the first level: four,
    // three and three.
    EXPECT_EQ(TheGame.printJob.PrintLevels, "0000222555");
    EXPECT_EQ(TheGame.printJob.PrintCount, 10);
    EXPECT_EQ(TheGame.printJob.PrintPerPage, 2);
    const auto captions = Captions();
    ASSERT_EQ(captions.size(), 10u);
    EXPECT_EQ(captions.front(), "level : Easy");
    // Index 4 is the first caption after the four of level 0.
    EXPECT_EQ(captions[4], "level : Moderate");
    EXPECT_EQ(captions.back(), "level : Harder");
    // Ten puzzles at two per sheet.
    EXPECT_EQ(Printers.Printer.SheetsUsed(), 5);
    // Every printed puzzle is the book's puzzle, relabelled and rearranged: same givens.
    for (const auto& p : TheGame.printJob.PrintPuzzles) EXPECT_EQ(Givens(p), Givens(Puzzle9));

    // frmCollecting, then frmPrinting around the document.
    const std::vector<std::string> expected = {"show:Collecting puzzles|Collecting puzzles\nOne moment please",
                                               "close", "show:Print puzzles|Printing puzzles", "begin document",
                                               "close"};
    // The collecting window must close before the printing window opens, and the document begins
    // while the printing window is up.
    EXPECT_EQ(Progress.Events, expected);
    // Runs pending events first, so a deletion left to the event loop has happened before Dialog
    // is checked.
    QApplication::processEvents();
    EXPECT_FALSE(Dialog) << "the dialog closes after printing";
}

// Print More Puzzles takes from the same sections as Create: those of puzzles with one
// solution by default, the usual ones with "Only puzzles with one solution" off.
TEST_F(PrintDialogTest, TakesFromTheSectionsTheGameTakesFrom) {
    // The number of givens tells the two puzzles apart. Relabelling and rearranging don't change
    // it, so it shows which section a puzzle came from: 30 givens in Puzzle9, 26 in this one.
    std::string fewer = Puzzle9;  // another puzzle: the first four givens emptied
    for (int emptied = 0, i = 0; emptied < 4; ++i)
        if (fewer[static_cast<size_t>(i)] != '0') fewer[static_cast<size_t>(i)] = '0', ++emptied;
    {
        // Written here because WriteBook fills one kind of section per call and truncates the file
        // each time. Binary mode keeps the "\r\n" line ends as they are.
        std::ofstream out(TheGame.book.BookPath, std::ios::binary | std::ios::trunc);
        out << "[" << PuzzleBook::BookSection(3, kel::Level::Difficult, true) << "]\r\n1="
            << PuzzleBook::EncodeBookValue(Puzzle9, "123456789") << "\r\n";
        // Same level and block size as above; just the last argument of BookSection differs.
        out << "[" << PuzzleBook::BookSection(3, kel::Level::Difficult, false) << "]\r\n1="
            << PuzzleBook::EncodeBookValue(fewer, "123456789") << "\r\n";
    }
    ASSERT_TRUE(TheGame.options.OnlyOneSolution) << "on by default";
    for (const bool oneSolution : {true, false}) {
        SCOPED_TRACE(oneSolution);
        TheGame.options.OnlyOneSolution = oneSolution;
        const int givens = Givens(oneSolution ? Puzzle9 : fewer);
        // Create runs first and puts its puzzle in the grid, then the print below must draw on the
        // same section.
        Win->cmdCreate(kel::Level::Difficult);
        EXPECT_EQ(Givens(Grid()), givens) << "Create";

        // In the first round this finds the dialog opened by SetUp; printing closes it, so the
        // second round gets a new one with no level ticked.
        Win->cmdPrintMore();
        QPointer<ui::frmPrint> dialog = Win->findChild<ui::frmPrint*>("frmPrint");
        ASSERT_TRUE(dialog);
        dialog->chkPuzzlev(3)->click();
        dialog->cmbPuzNum()->setEditText("3");
        dialog->btnPrint()->click();
        EXPECT_TRUE(Prompter.Log.empty()) << Prompter.Texts().front();
        // The section holds one puzzle and three are asked for, so the same one is taken three
        // times.
        ASSERT_EQ(TheGame.printJob.PrintPuzzles.size(), 3u);
        for (const auto& p : TheGame.printJob.PrintPuzzles) EXPECT_EQ(Givens(p), givens) << "Print More Puzzles";
        // Lets the closed dialog go before the next round looks one up by name.
        QApplication::processEvents();
    }
}

TEST_F(PrintDialogTest, RandomOrderPrintsEachLevelItsShare) {
    WriteBook("0123456");
    Tick({0, 1, 2, 3, 4, 5, 6});
    Dialog->chkDoRandom()->click();
    Ask("11", "4");
    Dialog->btnPrint()->click();

    const std::string levels = TheGame.printJob.PrintLevels;
    ASSERT_EQ(levels.size(), 11u);
    // Eleven over seven levels is one each with four left over, which go to levels 0 to 3. The
    // order is random, so the digits are counted and their positions are not checked.
    for (char d = '0'; d <= '3'; ++d) EXPECT_EQ(std::count(levels.begin(), levels.end(), d), 2) << d;
    for (char d = '4'; d <= '6'; ++d) EXPECT_EQ(std::count(levels.begin(), levels.end(), d), 1) << d;
    // Eleven puzzles at four per sheet: two full sheets and one with three.
    EXPECT_EQ(Printers.Printer.SheetsUsed(), 3);
}

TEST_F(PrintDialogTest, LevelsWithoutPuzzlesAreLeftOutAndThePlayerIsTold) {
    WriteBook("04");
    Tick({0, 2, 4});
    Ask("9");
    Dialog->btnPrint()->click();

    // The book says so once for the missing level, then the dialog counts.
    const auto texts = Prompter.Texts();
    ASSERT_FALSE(texts.empty());
    // Level 2 is due three puzzles, but the message may appear just once.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "There are no puzzles for this level"), 1);
    EXPECT_EQ(texts.back(), "6 of the 9 puzzles asked for were printed: the book has no puzzles for some of the levels");
    // Nine over three levels is three each. The share of level 2 is dropped and not passed on to
    // the others, which leaves six.
    EXPECT_EQ(TheGame.printJob.PrintLevels, "000444");
    EXPECT_EQ(Printers.Printer.SheetsUsed(), 6);
}

TEST_F(PrintDialogTest, NoPuzzleAtAllPrintsNothingAndSaysSo) {
    WriteBook("0");
    Tick({6});
    Ask("2");
    Dialog->btnPrint()->click();
    const auto texts = Prompter.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "No puzzles were printed: the book has no puzzles for the levels asked for");
    // The printer isn't even opened, so no empty document can come out.
    EXPECT_EQ(Printers.PrinterOpened, 0);
    EXPECT_EQ(Printers.Printer.Begun, 0);
}

TEST_F(PrintDialogTest, PrinterErrorIsReportedInWords) {
    WriteBook("1");
    // The book has a puzzle for the ticked level, so the printer's failure is the only thing to
    // report.
    Printers.Printer.FailBegin = true;
    Tick({1});
    Ask("2");
    Dialog->btnPrint()->click();
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(Prompter.Texts(),
              std::vector<std::string>{"The puzzles could not be printed.\r\nThe printer is out of paper"});
}

TEST_F(PrintDialogTest, SettingsButtonOpensThePrinterSettingsOverTheDialog) {
    Dialog->btnSettings()->click();
    ASSERT_EQ(Printers.DialogCalls.size(), 1u);
    // The owner must be this dialog and not the main window, so that the settings open on top of
    // it.
    EXPECT_EQ(Printers.DialogCalls[0].Owner, Dialog.data());
    EXPECT_EQ(Printers.DialogCalls[0].Flags, 0);
    // The fake settings dialog reports a cancel, which must not close this one.
    EXPECT_TRUE(Dialog->isVisible());
}

TEST_F(PrintDialogTest, CancelClosesWithoutPrinting) {
    Dialog->btnCancel()->click();
    QApplication::processEvents();
    EXPECT_FALSE(Dialog);
    EXPECT_EQ(Printers.PrinterOpened, 0);
}

TEST_F(PrintDialogTest, OneDialogAtATime) {
    Win->cmdPrintMore();
    // SetUp already opened the dialog, so this second request must not add another.
    EXPECT_EQ(Win->findChildren<ui::frmPrint*>().size(), 1);
}

} // namespace
} // namespace kel::test
