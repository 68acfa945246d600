// Playing with the mouse alone, in the main window: the number panel (shown from the View
// menu and remembered, following the selected cell, its pencil toggle and eraser, the room
// the board keeps), the pop-up's pencil marks, and "Enter a Puzzle" (a refusal, a warning,
// a start with the givens protected and the level shown, Cancel).
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string>

#include "Game.h"
#include "play/PuzzleEntry.h"
#include "support/MainWindowBase.h"
#include "ui/NumberPanel.h"
#include "ui/frmSOLVER.h"

namespace kel::test {
namespace {

const std::string kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string kNoSolution = "123456780000000009" + std::string(63, '0');
const std::string kMany = "12" + std::string(79, '0');

class MousePlay : public MainWindowBase {
protected:
    MousePlay() {
        MakeWindow(FakeServices());
        Win->show();
    }
    ui::NumberPanel* Panel() const { return Win->NumberPad(); }
    QToolButton* Key(char symbol) const {
        return Panel()->SymbolButton(TheGame.play.SymbolIndex(symbol));
    }
    void Click(QAbstractButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The symbols whose buttons are enabled, and those shown pressed.
    std::string Enabled() const {
        std::string s;
        for (int i = 0; i < Panel()->SymbolCount(); ++i)
            if (Panel()->SymbolButton(i)->isEnabled()) s += Panel()->SymbolButton(i)->text().toStdString();
        return s;
    }
    std::string Pressed() const {
        std::string s;
        for (int i = 0; i < Panel()->SymbolCount(); ++i)
            if (Panel()->SymbolButton(i)->isChecked()) s += Panel()->SymbolButton(i)->text().toStdString();
        return s;
    }
    std::string MarksOf(int k) const {
        std::string s;
        for (char c : TheGame.play.SymbolSet())
            if (TheGame.play.Marks(k) >> TheGame.play.SymbolIndex(c) & 1u) s += c;
        return s;
    }
    QPushButton* BarButton(const char* name) const { return Win->EnterPuzzleBar()->findChild<QPushButton*>(name); }
    // Types a puzzle in through the window, cell by cell.
    void TypeIn(const std::string& givens) {
        for (int k = 1; k <= TheGame.play.CellCount(); ++k) {
            if (givens[static_cast<size_t>(k - 1)] == '0') continue;
            Win->Board()->Select(k);
            Win->TypeIntoCell(QChar(givens[static_cast<size_t>(k - 1)]));
            ASSERT_EQ(TheGame.play.Symbol(k), givens[static_cast<size_t>(k - 1)]) << k;
        }
    }
};

TEST_F(MousePlay, TheViewMenuShowsThePanelBesideTheBoardAndTheSettingsRememberIt) {
    QAction* item = Win->mnuView()->actions().value(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Number Panel");
    EXPECT_FALSE(Win->NumberPanelShown()) << "hidden at a first start";
    const QRect screen(0, 0, 1366, 768);
    Win->AvailableArea = [screen] { return screen; };
    Win->PlaceOnScreen(screen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Win->Board()->Scale() > 1.2; }, 2000));
    const int boardWidth = Win->Board()->width();

    item->trigger();
    ASSERT_TRUE(Win->NumberPanelShown());
    EXPECT_TRUE(item->isChecked());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Panel()->isVisible(); }, 2000));
    // Beside the board, which keeps its size where the screen has room and never runs
    // under the panel.
    const QRect panel(Panel()->mapTo(Win.get(), QPoint(0, 0)), Panel()->size());
    const QRect board(Win->Board()->mapTo(Win.get(), QPoint(0, 0)), Win->Board()->size());
    EXPECT_FALSE(panel.intersects(board));
    EXPECT_GE(panel.left(), board.right());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Win->Board()->width() == boardWidth; }, 2000)) << Win->Board()->width();
    EXPECT_TRUE(screen.contains(Win->frameGeometry()));
    EXPECT_LE(Win->Surface()->width() + Panel()->width(), Win->centralWidget()->width());

    // Where the screen has no room to spare, the board gives way: smaller, and still beside
    // the panel.
    item->trigger();
    const QRect small(0, 0, 760, 600);
    Win->AvailableArea = [small] { return small; };
    Win->PlaceOnScreen(small);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Win->frameGeometry().width() <= small.width(); }, 2000));
    const int fullWidth = Win->Board()->width();
    item->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Panel()->isVisible() && Win->Board()->width() < fullWidth; }, 2000))
        << Win->Board()->width() << " of " << fullWidth;
    EXPECT_LE(Win->frameGeometry().width(), small.width());
    EXPECT_LE(Win->Board()->mapTo(Win.get(), QPoint(Win->Board()->width(), 0)).x(), Panel()->mapTo(Win.get(), QPoint(0, 0)).x());

    Win->SaveSettings();
    MakeWindow(FakeServices());
    EXPECT_TRUE(Win->NumberPanelShown()) << "kept between runs";
    Win->mnuView()->actions().value(0)->trigger();
    EXPECT_FALSE(Win->NumberPanelShown());
    Win->SaveSettings();
    MakeWindow(FakeServices());
    EXPECT_FALSE(Win->NumberPanelShown());
}

TEST_F(MousePlay, ThePanelHasAButtonForEverySymbolOfTheGrid) {
    Win->ShowNumberPanel(true);
    struct Case {
        int GridSize;
        std::string Symbols;
    };
    for (const Case& c : {Case{3, "123456789"}, Case{4, "123456789ABCDEFG"}, Case{3, "123456789"}}) {
        SCOPED_TRACE(c.GridSize);
        SetBlockSize(c.GridSize);
        ASSERT_EQ(Panel()->SymbolCount(), static_cast<int>(c.Symbols.size()));
        EXPECT_EQ(Panel()->Symbols().toStdString(), c.Symbols);
        for (int i = 0; i < Panel()->SymbolCount(); ++i) {
            EXPECT_EQ(Panel()->SymbolButton(i)->text().toStdString(), c.Symbols.substr(static_cast<size_t>(i), 1));
            EXPECT_EQ(Panel()->SymbolButton(i)->accessibleName().toStdString(), "Enter " + c.Symbols.substr(static_cast<size_t>(i), 1));
            EXPECT_EQ(Panel()->SymbolButton(i)->focusPolicy(), Qt::NoFocus) << "the board keeps the keys";
        }
        EXPECT_EQ(Panel()->PencilButton()->accessibleName(), "Pencil marks");
        EXPECT_EQ(Panel()->EraseButton()->accessibleName(), "Erase");
        // The board fits beside it.
        const QRect board(Win->Board()->mapTo(Win.get(), QPoint(0, 0)), Win->Board()->size());
        EXPECT_LE(board.right(), Panel()->mapTo(Win.get(), QPoint(0, 0)).x());
    }
}

TEST_F(MousePlay, ThePanelFollowsTheSelectedCellAndPlaysIntoIt) {
    Win->ShowNumberPanel(true);
    Fill(kEasy);
    // An empty cell: only the symbols the entry rule allows.
    Win->Board()->Select(3);
    EXPECT_EQ(Enabled(), TheGame.play.ComputeCellChoices(3));
    EXPECT_EQ(Pressed(), "");
    EXPECT_FALSE(Panel()->EraseButton()->isEnabled());
    EXPECT_EQ(Key('5')->accessibleDescription(), "not possible here") << "5 is in the row";

    // A click enters the symbol; the selection moves on as after a typed one, and the
    // panel with it.
    Click(Key('4'));
    EXPECT_EQ(TheGame.play.Symbol(3), '4');
    EXPECT_EQ(Win->Board()->Selected(), 4);
    EXPECT_EQ(Enabled(), TheGame.play.ComputeCellChoices(4));
    // Back on the entry: its symbol pressed, the eraser takes it away.
    Win->Board()->Select(3);
    EXPECT_EQ(Pressed(), "4");
    EXPECT_EQ(Key('4')->accessibleDescription(), "in this cell");
    Click(Panel()->EraseButton());
    EXPECT_EQ(TheGame.play.Symbol(3), 0);
    EXPECT_EQ(Win->Board()->Selected(), 3);

    // A protected given offers nothing.
    Win->Board()->Select(1);
    EXPECT_EQ(Enabled(), "");
    EXPECT_EQ(Pressed(), "5");
    EXPECT_FALSE(Panel()->EraseButton()->isEnabled());

    // Paused: nothing to press, the board is hidden.
    Win->Board()->Select(3);
    Win->SetPaused(true);
    EXPECT_EQ(Enabled(), "");
    EXPECT_FALSE(Panel()->PencilButton()->isEnabled());
    Win->SetPaused(false);
    EXPECT_EQ(Enabled(), TheGame.play.ComputeCellChoices(3));
}

TEST_F(MousePlay, ThePencilToggleMarksAndShowsTheMode) {
    Win->ShowNumberPanel(true);
    Fill(kEasy);
    Win->Board()->Select(3);
    Click(Panel()->PencilButton());
    EXPECT_TRUE(Win->PencilMode());
    EXPECT_TRUE(Panel()->PencilButton()->isChecked());
    EXPECT_TRUE(Win->GameAction("actPencil")->isChecked()) << "the Game menu shows it too";
    EXPECT_EQ(Key('1')->accessibleName(), "Pencil mark 1");

    Click(Key('1'));
    Click(Key('2'));
    EXPECT_EQ(MarksOf(3), "12");
    EXPECT_EQ(Win->Board()->Selected(), 3) << "marks keep the selection";
    EXPECT_EQ(Pressed(), "12");
    EXPECT_EQ(Key('1')->accessibleDescription(), "marked");
    Click(Key('1'));
    EXPECT_EQ(MarksOf(3), "2");
    Click(Panel()->EraseButton());
    EXPECT_EQ(MarksOf(3), "");

    // The mode set from the Game menu shows on the panel.
    Win->GameAction("actPencil")->trigger();
    EXPECT_FALSE(Win->PencilMode());
    EXPECT_FALSE(Panel()->PencilButton()->isChecked());
    EXPECT_EQ(Key('1')->accessibleName(), "Enter 1");
    // A filled cell takes no marks.
    Win->SetPencilMode(true);
    Win->Board()->Select(1);
    EXPECT_EQ(Enabled(), "");
}

TEST_F(MousePlay, ThePopupTogglesPencilMarksOfAnEmptyCell) {
    TheGame.options.UseRightClick = true;
    Fill(kEasy);
    const int k = 3;
    const std::string choices = TheGame.play.ComputeCellChoices(k);
    Win->CellRightClicked(k, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Win->mnuPopup()->isVisible(); }, 2000));
    QAction* marks = Win->mnuPopupMarks()->menuAction();
    EXPECT_TRUE(marks->isVisible());
    EXPECT_EQ(marks->text(), "Pencil Marks");
    std::string shown;
    for (int i = 1; i <= 16; ++i)
        if (Win->PopupMark(i)->isVisible()) shown += Win->PopupMark(i)->text().toStdString();
    EXPECT_EQ(shown, choices);
    const int first = TheGame.play.SymbolIndex(choices[0]) + 1;
    Win->PopupMark(first)->trigger();
    Win->mnuPopup()->hide();
    EXPECT_EQ(MarksOf(k), choices.substr(0, 1));
    EXPECT_EQ(TheGame.play.Symbol(k), 0) << "a mark, not an entry";
    EXPECT_FALSE(Win->PencilMode()) << "the pencil mode stays as it was";

    // The next right click shows the mark ticked; choosing it again takes it away.
    Win->CellRightClicked(k, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Win->mnuPopup()->isVisible(); }, 2000));
    EXPECT_TRUE(Win->PopupMark(first)->isChecked());
    Win->PopupMark(first)->trigger();
    Win->mnuPopup()->hide();
    EXPECT_EQ(MarksOf(k), "");

    // A filled cell has no marks to offer.
    ASSERT_EQ(TheGame.play.Enter(k, choices[0]), Entry::Placed);
    Win->CellRightClicked(k, QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Win->mnuPopup()->isVisible(); }, 2000));
    EXPECT_FALSE(Win->mnuPopupMarks()->menuAction()->isVisible());
    Win->mnuPopup()->hide();
}

TEST_F(MousePlay, EnterAPuzzleAsksFirstThenEmptiesTheGridForTheGivens) {
    TheGame.play.PutPuzzle(kEasy, Level::Easy);
    ASSERT_EQ(TheGame.play.Enter(3, '4'), Entry::Placed);
    const std::string game = Grid();
    QAction* enter = Win->GameAction("actEnterPuzzle");
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(enter->text(), "Enter a Puzzle");

    Prompter.Answers = {false};
    enter->trigger();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_EQ(Prompter.Log[0].Text, ui::frmSOLVER::EnterQuestion);
    EXPECT_EQ(Grid(), game);
    EXPECT_FALSE(Win->EnterPuzzleBar()->isVisible());

    Prompter.Answers = {true};
    enter->trigger();
    EXPECT_EQ(Grid(), std::string(81, '0'));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Win->EnterPuzzleBar()->isVisible(); }, 2000));
    EXPECT_EQ(Win->LevLabel()->text(), "Level : ");
    // Cancel brings the game back.
    TypeIn(kMany);
    Click(BarButton("btnCancelEntering"));
    EXPECT_EQ(Grid(), game);
    EXPECT_FALSE(Win->EnterPuzzleBar()->isVisible());
    EXPECT_EQ(Win->LevLabel()->text(), "Level : Easy");
}

TEST_F(MousePlay, StartRefusesNoSolutionWarnsOfSeveralAndStartsAProtectedGameWithItsLevel) {
    Win->GameAction("actEnterPuzzle")->trigger();  // an empty grid: nothing to ask
    EXPECT_TRUE(Prompter.Log.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Win->EnterPuzzleBar()->isVisible(); }, 2000));

    // No solution: refused with the counter's answer, the givens stay to be corrected.
    TypeIn(kNoSolution);
    Click(BarButton("btnStartPuzzle"));
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_FALSE(Prompter.Log[0].Question);
    EXPECT_EQ(Prompter.Log[0].Text.rfind("This puzzle has no solution", 0), 0u) << Prompter.Log[0].Text;
    EXPECT_EQ(Grid(), kNoSolution);
    EXPECT_TRUE(Win->EnterPuzzleBar()->isVisible());

    // Several solutions: a warning, and the player may go on typing.
    Win->cmdClear();
    Win->GameAction("actEnterPuzzle")->trigger();
    Prompter.Clear();
    TypeIn(kMany);
    Prompter.Answers = {false};
    Click(BarButton("btnStartPuzzle"));
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_TRUE(Prompter.Log[0].Question);
    EXPECT_NE(Prompter.Log[0].Text.find("solutions"), std::string::npos) << Prompter.Log[0].Text;
    EXPECT_TRUE(Win->EnterPuzzleBar()->isVisible());
    EXPECT_FALSE(TheGame.play.State().FixedGivens);

    // One solution: the game starts, givens protected, the level shown, the clock running.
    Win->cmdClear();
    Win->GameAction("actEnterPuzzle")->trigger();
    Prompter.Clear();
    TypeIn(kEasy);
    Click(BarButton("btnStartPuzzle"));
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_FALSE(Win->EnterPuzzleBar()->isVisible());
    EXPECT_EQ(Grid(), kEasy);
    ASSERT_TRUE(TheGame.play.Level());
    EXPECT_EQ(Win->LevLabel()->text(), "Level : " + ui::LevelName(TheGame.play.Level()));
    EXPECT_EQ(Win->StatusBar1()->currentMessage(), "Puzzle scaled as level " + ui::LevelName(TheGame.play.Level()));
    EXPECT_TRUE(TheGame.clock.IsStarted());
    Win->Board()->Select(1);
    Win->TypeIntoCell('4');
    EXPECT_EQ(TheGame.play.Symbol(1), '5') << "a protected given";
    EXPECT_EQ(Win->StatusBar1()->currentMessage(), "A1 is one of the puzzle's givens and cannot be changed");
    EXPECT_EQ(Win->LastLevel, Level::Easy) << "New Puzzle keeps the level the player asked for";
}

} // namespace
} // namespace kel::test
