/*
 * Drives the options dialog and the help window through a main window and checks what the player
 * would see: control states, message boxes, the grid and the book file. Tests set fields of the
 * shared TheGame or queue answers in Prompter first, then click, then read both back. Windows are
 * destroyed by a deferred deletion, so a test that needs one really gone flushes those events by
 * hand before it looks for the window or opens another. The last test uses no window and checks
 * how parsed rich text becomes a Qt document.
 */
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <deque>
#include <filesystem>
#include <functional>
#include <vector>

#include "book/Levels.h"
#include "book/PuzzleBook.h"
#include "help/RtfDocument.h"
#include "Version.h"
#include "support/TempFolder.h"
#include "ui/AppSettings.h"
#include "ui/FrmOptions.h"
#include "ui/frmHelp.h"
#include "ui/frmSOLVER.h"
#include "ui/LabelBox.h"
#include "ui_files/FilesFixture.h"

namespace kel::test {
namespace {

namespace fs = std::filesystem;

// Adds a finished grid and a checked way of opening the dialog to the file fixture. The pointer
// from Open() belongs to the main window and dangles once the dialog's deferred deletion has run.
class OptionsDialog : public FilesFixture {
protected:
    // A solved 9x9 grid.
    static std::string Solved3() {
        // Each row is the first one shifted: by 3 from row to row, plus one more for each band of
        // three rows. Rows 0, 1, 2 start with 1, 4, 7 and row 3 shifts by 9 + 1 = 10, so it starts
        // with 2. That keeps rows, columns and blocks free of repeats.
        std::string s;
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) s += "123456789"[(r * 3 + r / 3 + c) % 9];
        return s;
    }
    // Goes through the command the main window uses, then finds the dialog by its object name.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value, hence the
    // null guards; a missing dialog still comes back as null.
    ui::FrmOptions* Open() {
        Win->cmdOptions();
        auto* d = Win->findChild<ui::FrmOptions*>("FrmOptions");
        EXPECT_NE(d, nullptr);
        EXPECT_TRUE(d && d->isVisible());
        EXPECT_FALSE(d && d->isModal());
        return d;
    }
};

TEST_F(OptionsDialog, OpensWithTheStateOfTheRunAndBoxesActAtOnce) {
    // Set before opening, so the ticked box below shows that the dialog reads the current options
    // and not fixed defaults.
    TheGame.options.UseGuessing = true;
    auto* d = Open();
    EXPECT_EQ(d->windowTitle(), "Options");
    // Index 0 is block size 3 and index 1 is block size 4.
    EXPECT_TRUE(d->OptGridSize(0)->isChecked());
    EXPECT_TRUE(d->chkGeussing()->isChecked());
    EXPECT_FALSE(d->chkAutoCreate()->isChecked());
    EXPECT_EQ(d->chkRightClick()->text(), "Use right click to show possibilities");
    EXPECT_EQ(d->chkOneSolution()->text(), "Only puzzles with one solution");
    EXPECT_TRUE(d->chkOneSolution()->isChecked()) << "on by default";
    EXPECT_EQ(d->chkMoveOn()->text(), "Move to the next cell after an entry");
    EXPECT_TRUE(d->chkMoveOn()->isChecked());
    EXPECT_EQ(d->chkAdvanced()->text(), "Use advanced techniques");
    EXPECT_TRUE(d->chkAdvanced()->isChecked()) << "on by default";

    // What was added below the designed controls lies inside the dialog, over no other control.
    const std::vector<QWidget*> controls{d->OptGridSize(0)->parentWidget(), d->chkGeussing(), d->chkAutoCreate(),
                                         d->chkRightClick(), d->chkOneSolution(), d->chkMoveOn(),
                                         d->chkProtectGivens(), d->chkClashBox(), d->chkCheckUpdates(),
                                         d->chkFreshPuzzles(), d->chkTitleWindow(), d->chkAdvanced(),
                                         d->Command1(), d->btnOK(), d->btnCancel(), d->lblBookPlace()};
    // Compares each listed control with all the others by geometry(), which is relative to the
    // parent widget. That is why the list holds the parent of the size buttons instead of the
    // buttons themselves. A control added to the dialog has to join the list to be covered.
    for (QWidget* added : {static_cast<QWidget*>(d->chkOneSolution()), static_cast<QWidget*>(d->chkMoveOn()),
                           static_cast<QWidget*>(d->chkAdvanced()),
                           static_cast<QWidget*>(d->lblBookPlace()), static_cast<QWidget*>(d->btnCancel())}) {
        EXPECT_TRUE(d->rect().contains(added->geometry())) << added->objectName().toStdString();
        for (QWidget* other : controls) {
            if (other == added) continue;
            EXPECT_FALSE(added->geometry().intersects(other->geometry()))
                << added->objectName().toStdString() << " and " << other->objectName().toStdString();
        }
    }

    // A click flips a box, so the expected values below are the opposites of the starting ones:
    // guessing was set to true above and ends false, while automatic creation starts unticked and
    // ends true.
    d->chkGeussing()->click();
    d->chkRightClick()->click();
    d->chkAutoCreate()->click();
    d->chkOneSolution()->click();
    d->chkMoveOn()->click();
    d->chkAdvanced()->click();
    EXPECT_FALSE(TheGame.options.UseAdvanced);
    EXPECT_FALSE(TheGame.options.UseGuessing);
    EXPECT_FALSE(TheGame.options.UseRightClick) << "on by default; the click turns it off";
    EXPECT_TRUE(TheGame.options.AutoCreate);
    EXPECT_FALSE(TheGame.options.OnlyOneSolution);
    EXPECT_FALSE(TheGame.options.MoveOnAfterEntry);
    EXPECT_TRUE(d->isVisible()) << "boxes act without OK";

    // The first dialog is still open here. Counting the children would also reveal a hidden second
    // one.
    Win->cmdOptions();
    EXPECT_EQ(Win->findChildren<ui::FrmOptions*>().size(), 1) << "a second request reuses the dialog";
}

// "Cancel", Escape and the title bar's close button cancel: what the boxes changed goes back,
// the block size stays. "OK" keeps what the boxes changed.
TEST_F(OptionsDialog, EscapeAndTheCloseButtonCancelWhatTheBoxesChanged) {
    // One way of closing the dialog. Keeps tells whether the changes made by the boxes survive it,
    // and the expectations at the end of the loop are computed from it.
    struct Way {
        const char* Name;
        std::function<void(ui::FrmOptions*)> Close;
        bool Keeps;
    };
    const Way ways[] = {
        {"Escape", [](ui::FrmOptions* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
        {"close button", [](ui::FrmOptions* d) { d->close(); }, false},
        {"Cancel", [](ui::FrmOptions* d) { d->btnCancel()->click(); }, false},
        {"OK", [](ui::FrmOptions* d) { d->btnOK()->click(); }, true},
    };
    // Puzzle(3) leaves 27 of the 81 cells empty, so a game is in progress and losing it would show
    // in the grid.
    Fill(Puzzle(3));
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        // Set again for each way, because one that keeps the changes would otherwise hand flipped
        // options to the next. Every box clicked below then moves away from a known value:
        // guessing goes from false to true, right click from true to false.
        TheGame.options.UseGuessing = false;
        TheGame.options.UseRightClick = true;
        TheGame.options.ShowClashBox = false;
        TheGame.options.CheckForUpdates = true;
        TheGame.options.ProtectGivens = true;
        TheGame.options.UseAdvanced = true;
        auto* d = Open();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(d->btnCancel()->text(), "Cancel");
        for (QCheckBox* box : {d->chkGeussing(), d->chkRightClick(), d->chkClashBox(), d->chkCheckUpdates(),
                               d->chkProtectGivens(), d->chkAdvanced()})
            box->click();
        // Another size is picked only for the ways that cancel, to show that it is dropped. With
        // OK it would bring up the question about the game in progress, which has its own test.
        if (!way.Keeps) d->OptGridSize(1)->click();
        // Without this check a dialog that changed nothing until OK would also pass the cancelling
        // cases.
        ASSERT_TRUE(TheGame.options.UseGuessing) << "the boxes act at once";
        way.Close(d);
        // The dialog is deleted later, not inside the close call, and no event loop runs between
        // these statements. Delivering the deletion here makes the search below meaningful; d must
        // not be used after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Win->findChild<ui::FrmOptions*>(), nullptr) << "closed";
        const Options& o = TheGame.options;
        // With Keeps true each option holds its flipped value, otherwise the starting one. Options
        // that started true are therefore compared with !Keeps.
        EXPECT_EQ(o.UseGuessing, way.Keeps);
        EXPECT_EQ(o.UseRightClick, !way.Keeps);
        EXPECT_EQ(o.ShowClashBox, way.Keeps);
        EXPECT_EQ(o.CheckForUpdates, !way.Keeps);
        EXPECT_EQ(o.ProtectGivens, !way.Keeps);
        EXPECT_EQ(o.UseAdvanced, !way.Keeps);
        if (!way.Keeps) {
            EXPECT_EQ(Grid(), Puzzle(3)) << "the block size and the game stay";
        }
    }
}

TEST_F(OptionsDialog, ShowsWhereTheBookIsAndShortensALongPath) {
    // At 163 characters this path is far wider than the label, which forces the shortening.
    const std::string longPath = "/home/" + std::string(120, 'p') + "/.local/share/Kelmora/Kelmorabook.kbk";
    // The braced list holds copies of both paths, so assigning BookPath in the loop does not
    // disturb the values being compared.
    for (const std::string& path : {TheGame.book.BookPath, longPath}) {
        TheGame.book.BookPath = path;
        auto* d = Open();
        const QLabel* place = d->lblBookPlace();
        const QStringList lines = place->text().split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], "Puzzle book:");
        // The tool tip carries the full path even when the visible line is shortened. The
        // shortened line must still end with the file name.
        EXPECT_EQ(place->toolTip().toStdString(), path);
        EXPECT_TRUE(lines[1].endsWith("Kelmorabook.kbk")) << lines[1].toStdString();
        // Measured in pixels with the label's own font, since a character count would not tell
        // whether the text fits.
        EXPECT_LE(place->fontMetrics().horizontalAdvance(lines[1]), place->width());
        d->OkClicked();
    }
}

// The same size confirmed with OK must not rebuild the grid, as that would wipe the puzzle.
TEST_F(OptionsDialog, OkWithoutSizeChangeKeepsTheGrid) {
    Fill(Puzzle(3));
    auto* d = Open();
    d->btnOK()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(Grid(), Puzzle(3));
    EXPECT_EQ(TheGame.play.BlockSize(), 3);
}

TEST_F(OptionsDialog, OkWithSizeChangeRebuildsAnEmptyGrid) {
    Fill(Puzzle(3));
    auto* d = Open();
    d->OptGridSize(1)->click();
    EXPECT_EQ(TheGame.play.BlockSize(), 3) << "the size changes only on OK";
    // The grid holds an unfinished puzzle, so OK asks before changing the size; this is the Yes it
    // receives.
    Prompter.Answers = {true};
    d->btnOK()->click();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_EQ(Prompter.Log[0].Text, ui::frmSOLVER::BlockSizeQuestion);
    EXPECT_EQ(TheGame.play.BlockSize(), 4);
    EXPECT_EQ(TheGame.play.CellCount(), 256);
    // Block size 4 gives 16 x 16 = 256 cells, all empty. The old puzzle is not carried over.
    EXPECT_EQ(Grid(), std::string(256, '0'));
    EXPECT_EQ(Win->txtHorPos(1)->text(), "123456789ABCDEFG");

    // Back to 3 x 3 through a new dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first dialog was deleted just before, so this one is built anew and has to take its
    // selected size from the game.
    auto* again = Open();
    EXPECT_TRUE(again->OptGridSize(1)->isChecked());
    again->OptGridSize(0)->click();
    // No answer is queued for this change: the grid is empty, so there is no game to ask about.
    again->btnOK()->click();
    EXPECT_EQ(TheGame.play.CellCount(), 81);
}

// A game in progress is never dropped by a new block size without the player's word.
TEST_F(OptionsDialog, ANewBlockSizeAsksFirstWhenAGameIsInProgress) {
    // One starting grid with the scripted answers, whether a question is expected, and the block
    // size that should result.
    struct Case {
        const char* Name;
        std::string OnTheGrid;  // empty: nothing in play
        std::deque<bool> Answers;
        bool Asked;
        int SizeAfter;
    };
    // The question depends on the grid being neither empty nor solved. Only the unfinished puzzle
    // asks, and only the answer No keeps size 3.
    const Case cases[] = {
        {"empty grid", "", {}, false, 4},
        {"puzzle, answered No", Puzzle(3), {false}, true, 3},
        {"puzzle, answered Yes", Puzzle(3), {true}, true, 4},
        {"solved grid", Solved3(), {}, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An earlier case may have left size 4, and then picking size 4 would be no change at all.
        SetBlockSize(3);
        if (!c.OnTheGrid.empty()) Fill(c.OnTheGrid);
        // Removes messages of the previous case, so the count below belongs to this one alone.
        Prompter.Clear();
        Prompter.Answers = c.Answers;
        auto* d = Open();
        d->OptGridSize(1)->click();
        d->btnOK()->click();
        EXPECT_EQ(Prompter.Log.size(), c.Asked ? 1u : 0u);
        EXPECT_EQ(TheGame.play.BlockSize(), c.SizeAfter);
        // A refused change leaves the dialog open with its selection back on size 3. The second OK
        // is then a confirmation without a size change, so it closes the dialog without asking
        // again.
        if (c.SizeAfter == 3) {
            EXPECT_EQ(Grid(), c.OnTheGrid) << "the game stays";
            EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
            EXPECT_TRUE(d->OptGridSize(0)->isChecked()) << "on the size in play";
            d->btnOK()->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Win->findChild<ui::FrmOptions*>(), nullptr);
    }
}

TEST_F(OptionsDialog, CreateBookAnsweredNoChangesNothing) {
    auto* d = Open();
    // No answer is queued, and the test relies on the prompter then replying No.
    d->Command1()->click();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_TRUE(Prompter.Log[0].Question);
    EXPECT_EQ(Prompter.Log[0].Title, "Create book");
    EXPECT_EQ(Prompter.Log[0].Text,
              "This option will fill the book until 15 puzzles of every level is reached\r\n"
              "it will do that for the active GRIDSIZE\r\n"
              "WARNING. This can take a long time (especially by 4x4)\r\n"
              "Do you like to continue");
    // The refusal has to come before any work: no progress window was shown and no book file was
    // made.
    EXPECT_TRUE(Progress.Events.empty());
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(fs::exists(TheGame.book.BookPath));
}

// Records whether the options dialog was visible while the filling showed its window.
class WatchingProgress : public FakeProgress {
public:
    QWidget* Dialog = nullptr;
    bool DialogShownDuringWork = false;
    void Show(const std::string& caption, const std::string& label) override {
        // Once true the flag stays true, so a single showing with the dialog visible is enough to
        // be noticed. While Dialog is null nothing is recorded.
        DialogShownDuringWork = DialogShownDuringWork || (Dialog && Dialog->isVisible());
        // Passed on to the base class so that the showing still lands in Events, which the test
        // reads.
        FakeProgress::Show(caption, label);
    }
};

TEST_F(OptionsDialog, CreateBookRunsHiddenAndStopsOnCancel) {
    // A book whose 9x9 sections are full (those "Create book" fills with the options of the
    // run: the sections of puzzles with one solution by default): nothing to make.
    std::string book;
    // Writes entries 1= to 15= in each level's section, the number the dialog's question promises.
    // With every section at its target the filling has nothing to add.
    for (int level = 0; level < LevelCount; ++level) {
        book += "[" + PuzzleBook::BookSection(3, static_cast<kel::Level>(level), TheGame.options.OnlyOneSolution) + "]\r\n";
        for (int k = 1; k <= 15; ++k) book += std::to_string(k) + "=" + std::string(81, 'x') + "\r\n";
    }
    const std::string full = WriteFile("Kelmorabook.kbk", book);
    TheGame.book.BookPath = full;
    Fill(Puzzle(3));
    Prompter.Clear();

    WatchingProgress watch;
    Win->services().cancellableProgress = &watch;
    auto* d = Open();
    // Set between opening and clicking: the dialog does not exist earlier, and the work has
    // finished by the time click() returns.
    watch.Dialog = d;
    Prompter.Answers = {true};
    d->Command1()->click();
    ASSERT_FALSE(watch.Events.empty());
    // rfind with position 0 can match only at the start, so this is a test for the prefix; the
    // label after the bar is left open.
    EXPECT_EQ(watch.Events.front().rfind("show:Create book|", 0), 0u) << watch.Events.front();
    EXPECT_EQ(watch.Events.back(), "close");
    EXPECT_FALSE(watch.DialogShownDuringWork);
    EXPECT_TRUE(d->isVisible()) << "shown again afterwards";
    // Compared byte for byte, so even rewriting a full book with other line ends or order would
    // fail.
    EXPECT_EQ(ReadFile(full), book);

    // Cancel before the first puzzle of an empty book: stops at once and keeps the window usable.
    TheGame.book.BookPath = Path("empty.kbk");
    watch.Events.clear();
    // Set before the click, so the cancel is already waiting when the work first asks for it.
    watch.Cancel = true;
    Prompter.Answers = {true};
    d->Command1()->click();
    EXPECT_EQ(watch.Events.back(), "close");
    EXPECT_TRUE(d->isVisible());

    // Filling a book must not replace the puzzle that Reset goes back to.
    Win->cmdReset();
    EXPECT_EQ(Grid(), Puzzle(3)) << "Reset still returns to the grid's puzzle";
}

// ---- Help window --------------------------------------------------------------

using HelpWindow = FilesFixture;

// Help -> About names the version, the licence the package declares, and the folders the
// player's book and settings are kept in.
TEST_F(HelpWindow, AboutShowsTheVersionTheLicenceAndTheDataFolders) {
    TempFolder settings;
    // The settings folder is shared by the whole program, so the old one is remembered. It is put
    // back right after the trigger, before any ASSERT could leave the test early and pass the
    // scratch folder on to others.
    const QString before = ui::SettingsFolder();
    ui::SetSettingsFolder(QString::fromStdString(settings.Path.string()));
    const fs::path books = Dir / "books";
    TheGame.book.BookPath = (books / "Kelmorabook.kbk").string();

    Win->mnuAbout()->trigger();
    ui::SetSettingsFolder(before);
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_EQ(Prompter.Log[0].Title, "About Kelmora");
    const std::string& text = Prompter.Log[0].Text;
    EXPECT_EQ(text.rfind(std::string("Kelmora ") + ProgramVersion + "\r\n", 0), 0u) << text;
    EXPECT_NE(text.find(ProgramVersion), std::string::npos);
    EXPECT_NE(text.find("Copyright 2006-2026 The Kelmora developers"), std::string::npos) << text;
    EXPECT_NE(text.find("All rights reserved."), std::string::npos) << text;
    // The line end directly after the folder shows that only the folder is named, without the
    // book's file name.
    EXPECT_NE(text.find("Your puzzle book is kept in " + books.string() + "\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Your settings are kept in " + settings.Path.string()), std::string::npos) << text;
}

TEST_F(HelpWindow, HelpFilePathHasOneSeparator) {
    // The root folder already ends in a separator, so a plain join would give two.
    EXPECT_EQ(ui::HelpFilePath("/"), "/KelHelp.rtf");
    EXPECT_EQ(ui::HelpFilePath("/opt/kelmora"), "/opt/kelmora/KelHelp.rtf");
    EXPECT_EQ(ui::HelpFilePath("/opt/kelmora/"), "/opt/kelmora/KelHelp.rtf");
}

TEST_F(HelpWindow, MissingOrUnreadableFileIsReported) {
    const QString folder = QString::fromStdString(Dir.string());
    EXPECT_EQ(ui::OpenHelpWindow(Win.get(), Prompter, folder), nullptr);
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Helpfile is not availlible"});

    Prompter.Clear();
    // The length is given because the bytes contain zeros, at which a plain literal would stop.
    // The literal is split after \x7f because the E that follows is a hex digit and would be read
    // as part of the escape.
    WriteFile("KelHelp.rtf", std::string("\x7f" "ELF\0\0\x01garbage", 13));
    EXPECT_EQ(ui::OpenHelpWindow(Win.get(), Prompter, folder), nullptr);
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_NE(Prompter.Log[0].Text.find("KelHelp.rtf"), std::string::npos);
    EXPECT_NE(Prompter.Log[0].Text.find("not a rich-text"), std::string::npos) << Prompter.Log[0].Text;
    // A failed read must not leave an empty help window behind as a child of the main window.
    EXPECT_EQ(Win->findChild<ui::frmHelp*>(), nullptr);
}

TEST_F(HelpWindow, ShowsTheShippedHelpOnceAndCloses) {
    // Copies the real help file into the scratch folder, so its actual contents are read while the
    // source tree stays untouched.
    fs::copy_file(std::string(KELMORA_SOURCE_DIR) + "/resources/KelHelp.rtf", Dir / "KelHelp.rtf");
    const QString folder = QString::fromStdString(Dir.string());
    ui::frmHelp* w = ui::OpenHelpWindow(Win.get(), Prompter, folder);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(w->windowTitle(), "Kelmora help");
    EXPECT_TRUE(w->rtbHelp()->isReadOnly());
    // The title bar offers no close button, which leaves the Close button and Escape as the ways
    // out.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->btnClose()->text(), "Close");
    const QString text = w->rtbHelp()->toPlainText();
    EXPECT_TRUE(text.startsWith("Kelmora help"));
    EXPECT_TRUE(text.contains("Hidden single"));

    EXPECT_EQ(ui::OpenHelpWindow(Win.get(), Prompter, folder), w) << "the open window is reused";
    EXPECT_EQ(w->rtbHelp()->toPlainText(), text) << "the text is shown once, not twice";

    w->btnClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Win->findChild<ui::frmHelp*>(), nullptr);
}

// Centred on the main window, resizable, closed by Escape, and at its last size next time.
TEST_F(HelpWindow, OpensCentredClosesWithEscapeAndKeepsItsSize) {
    fs::copy_file(std::string(KELMORA_SOURCE_DIR) + "/resources/KelHelp.rtf", Dir / "KelHelp.rtf");
    const QString folder = QString::fromStdString(Dir.string());
    Win->resize(500, 600);
    Win->move(100, 20);
    // Lets the move and resize take effect before the help window centres itself on the main
    // window's geometry.
    QCoreApplication::processEvents();
    ui::frmHelp* w = ui::OpenHelpWindow(Win.get(), Prompter, folder);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), ui::frmHelp::DesignSize()) << "the designed size at first";
    EXPECT_LT(w->minimumWidth(), w->maximumWidth()) << "resizable";
    EXPECT_LT(w->minimumHeight(), w->maximumHeight());
    const QRect free = Win->screen()->availableGeometry();
    // Centring can be demanded only where the centred window would fit on the screen. The 10
    // pixels allow for window frames and rounding; on a smaller screen it is enough that the top
    // left corner is visible.
    if (free.contains(QRect(Win->frameGeometry().center() - w->rect().center(), w->size()))) {
        EXPECT_LE((w->frameGeometry().center() - Win->frameGeometry().center()).manhattanLength(), 10)
            << "help at " << w->frameGeometry().x() << "," << w->frameGeometry().y();
    } else {
        EXPECT_TRUE(free.contains(w->frameGeometry().topLeft())) << "kept on the screen";
    }

    w->resize(500, 300);
    // Sent to the text area and not to the window, since that is where the key arrives while the
    // player reads.
    QTest::keyClick(w->rtbHelp(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Win->findChild<ui::frmHelp*>(), nullptr) << "Escape closes it";

    w = ui::OpenHelpWindow(Win.get(), Prompter, folder);
    ASSERT_NE(w, nullptr);
    // The first window was destroyed, so the size must have been kept somewhere outside it.
    EXPECT_EQ(w->size(), QSize(500, 300)) << "the size the player gave it";
    w->btnClose()->click();
}

TEST_F(HelpWindow, TruncatedFileShowsWhatCouldBeReadWithANote) {
    // The outer brace is never closed and the last word is cut off. Everything before the cut
    // still has to appear, together with a single message.
    WriteFile("KelHelp.rtf", "{\\rtf1 {\\b First} part\\par second par");
    ui::frmHelp* w = ui::OpenHelpWindow(Win.get(), Prompter, QString::fromStdString(Dir.string()));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rtbHelp()->toPlainText(), "First part\nsecond par");
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_NE(Prompter.Log[0].Text.find("ends early"), std::string::npos);
}

TEST(RenderRtf, CarriesTheFormatting) {
    // Character formatting outlives \pard, so the second paragraph needs \b0 to end the bold.
    // Colour 1 is the red one because the table starts with an empty entry, and the final \par
    // must not add a third block.
    const auto read = ParseRtf(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fmodern Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\pard\\qc\\fs40\\b Title\\par\\pard\\li300 \\b0 a{\\i b}{\\ul c}{\\cf1 d}{\\f1 e}x\\line y\\par}");
    ASSERT_TRUE(read.Ok());
    QTextDocument doc;
    ui::RenderRtf(read.Document, doc);
    ASSERT_EQ(doc.blockCount(), 2);
    const QTextBlock title = doc.firstBlock();
    EXPECT_EQ(title.text(), "Title");
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(title.charFormat().fontPointSize(), 0);  // the block's own format; look at the fragment
    const auto titleFormat = title.begin().fragment().charFormat();
    EXPECT_EQ(titleFormat.fontWeight(), QFont::Bold);
    // \fs counts half points, so 40 becomes 20.
    EXPECT_DOUBLE_EQ(titleFormat.fontPointSize(), 20.0);

    const QTextBlock body = title.next();
    // \li counts twentieths of a point: 300 is 15 points, which is 20 pixels at 96 per inch.
    EXPECT_DOUBLE_EQ(body.blockFormat().leftMargin(), 20.0);
    // \line breaks the line inside the paragraph, so it becomes a line separator character and not
    // a new block.
    EXPECT_EQ(body.text(), QString("abcdex") + QChar(QChar::LineSeparator) + "y");
    // Finds the format of the i-th character of the body. Fragment positions count from the start
    // of the document, hence the subtraction: "Title" and its block end take 6 places, so index 1,
    // the italic b, is at position 7. An index outside the text gives an empty format.
    auto formatAt = [&](int i) {
        for (auto it = body.begin(); !it.atEnd(); ++it) {
            const auto f = it.fragment();
            if (i >= f.position() - body.position() && i < f.position() - body.position() + f.length())
                return f.charFormat();
        }
        return QTextCharFormat();
    };
    EXPECT_FALSE(formatAt(0).fontWeight() == QFont::Bold);
    EXPECT_TRUE(formatAt(1).fontItalic());
    EXPECT_TRUE(formatAt(2).fontUnderline());
    EXPECT_EQ(formatAt(3).foreground().color(), QColor(255, 0, 0));
    // Font 1 is declared \fmodern in the font table, and that has to arrive as fixed pitch.
    EXPECT_TRUE(formatAt(4).fontFixedPitch());
}

} // namespace
} // namespace kel::test
