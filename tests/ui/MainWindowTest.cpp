// What the main window itself does: where the board and its labels sit and how they scale,
// the keys of the board, the highlight and colours, the menus with their shortcuts, the
// window's first size on small screens, and that a key press repaints without moving or
// resizing any widget.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QApplication>
#include <QDialog>
#include <cmath>
#include <functional>
#include <map>

#include "MainWindowFixture.h"
#include "book/Levels.h"
#include "ui/frmStatus.h"

namespace kel::test {
namespace {

// Drives the main window through simulated keys, clicks, menu actions and direct command calls,
// then compares three places with what is expected: the game state in TheGame, the widgets of Win,
// and the message boxes recorded in Prompter.Log. Typing goes to the board widget, which acts on
// the selected cell, so tests select a cell before they type and select it again when an entry has
// moved the selection on. Clock tests replace Win->Now with a local counter in milliseconds and
// advance it by hand, so no test waits for real seconds. Layout tests first bring the window to a
// known scale and let pending events run before they measure. The window placement test needs no
// window and calls a function on plain rectangles.
constexpr const char* kClash5 =
    "the digit 5 is not possible here.\r\nIt must already have been used in this row,column or 3x3 block";

// Adds to the fixture the ways these tests measure and press. Cells are numbered from 1, row by
// row, so on a 9x9 grid cell 41 is row 5, column 5.
class MainWindow : public MainWindowFixture {
protected:
    // The window at its designed size: the board at scale 1.
    void DesignSize() {
        // The resize takes effect on the layout through events, so these are processed before the
        // scale is read. A failed ASSERT here leaves just this helper; the calling test goes on
        // and fails at its own measurements.
        Win->resize(Win->ClientSizeAt(1.0));
        QCoreApplication::processEvents();
        ASSERT_DOUBLE_EQ(Win->Layout().Scale, 1.0);
    }
    // Where cell k sits on the window's surface.
    QRect CellOnSurface(int k) const {
        // CellRect counts from the board's own corner; adding the board's position in its parent
        // makes the result comparable with the geometry of the labels.
        return Win->Board()->CellRect(k).translated(Win->Board()->pos());
    }
    // Reads the background the board really paints for cell k. The point lies 6 pixels in from the
    // cell's top left corner, clear of the frame at the edge and of the symbol in the middle. The
    // offset is used directly as an image pixel, so it counts on a device pixel ratio of 1.
    QColor BackOf(int k) const {
        const QRect r = Win->Board()->CellRect(k);
        return Win->Board()->grab().toImage().pixelColor(r.x() + 6, r.y() + 6);
    }
    // Sends the key straight to the board, whether or not it has the focus. Tests about focus
    // therefore send to QApplication::focusWidget() instead.
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(Win->Board(), Qt::Key(key), mods); }
    void Type(const char* text) { QTest::keyClicks(Win->Board(), text); }
};

// One block size with one probe cell. Two rows per size probe different things: a cell below the
// first shows the cell height, the first cell of the second block shows the gap between blocks.
struct LayoutCase {
    int BlockSize;
    int Cells;
    int Side;              // cell width and height
    int ProbeCell;         // a cell and where it must be
    QPoint ProbeAt;
    int RowLabelX;         // left of every row label
    int ColumnLabelY;      // top of every column label
    QPoint LastCellCorner; // bottom-right of the last cell (exclusive)
};

TEST_F(MainWindow, AtTheDesignedSizeCellsAndLabelsSitWhereTheDesignPutsThem) {
    // The numbers follow from a board starting at (104, 18), cells that touch inside a block and
    // gaps of 10 between blocks. For 9x9, cell 4 is at 104 + 3*32 + 10 = 210 and the last cell
    // ends at 104 + 9*32 + 2*10 = 412; the row labels start 10 further, at 422. For 16x16 the last
    // cell ends at 104 + 16*24 + 3*10 = 518 and the row labels start at 528.
    const LayoutCase cases[] = {
        {3, 81, 32, 10, {104, 50}, 422, 336, {412, 326}},
        {3, 81, 32, 4, {210, 18}, 422, 336, {412, 326}},
        {4, 256, 24, 5, {210, 18}, 528, 442, {518, 432}},
        {4, 256, 24, 17, {104, 42}, 528, 442, {518, 432}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.BlockSize);
        SCOPED_TRACE(c.ProbeCell);
        // The block size goes first, because the designed client size depends on the board that is
        // shown.
        SetBlockSize(c.BlockSize);
        DesignSize();
        const int N = c.BlockSize * c.BlockSize;
        ASSERT_EQ(TheGame.play.CellCount(), c.Cells);
        EXPECT_EQ(CellOnSurface(c.ProbeCell).topLeft(), c.ProbeAt);
        EXPECT_EQ(CellOnSurface(1).topLeft(), QPoint(104, 18));
        // QRect::bottomRight() is the last pixel inside the rectangle, so one pixel is added each
        // way to get the exclusive corner of the table.
        EXPECT_EQ(CellOnSurface(c.Cells).bottomRight() + QPoint(1, 1), c.LastCellCorner);
        EXPECT_EQ(CellOnSurface(c.ProbeCell).size(), QSize(c.Side, c.Side));
        EXPECT_EQ(Win->Board()->CellFont().bold(), c.BlockSize == 4);
        EXPECT_DOUBLE_EQ(Win->Board()->CellFont().pointSizeF(), c.BlockSize == 3 ? 16.0 : 8.0);
        for (int i = 1; i <= N; ++i) {
            EXPECT_EQ(Win->txtHorPos(i)->x(), c.RowLabelX);
            EXPECT_EQ(Win->txtVerPos(i)->y(), c.ColumnLabelY);
        }
        // Label numbers run from 1 to N; the next one gives null instead of a label left over from
        // a larger grid.
        EXPECT_EQ(Win->txtHorPos(N + 1), nullptr);
        const QRect surface = Win->Surface()->rect();
        EXPECT_TRUE(surface.contains(Win->txtVerPos(N)->geometry())) << "column labels cut off";
        EXPECT_TRUE(surface.contains(Win->Board()->geometry()));
    }
}

TEST_F(MainWindow, TheBoardAndItsLabelsScaleWithTheWindow) {
    DesignSize();
    const QRect small = Win->Board()->geometry();
    // This doubles the whole window, including the bars around the surface, so the scale is only
    // expected near 2. The checks after it multiply by the scale actually reached, not by 2.
    Win->resize(Win->size() * 2);
    QCoreApplication::processEvents();
    EXPECT_NEAR(Win->Layout().Scale, 2.0, 0.05);
    EXPECT_NEAR(Win->Board()->width(), small.width() * Win->Layout().Scale, 2);
    EXPECT_NEAR(Win->Board()->CellFont().pointSizeF(), 16.0 * Win->Layout().Scale, 0.01);
    // The label font is 8.25 points at scale 1; 1.9 instead of 2 leaves room for a scale slightly
    // under 2, so the limit is 15.675 points.
    EXPECT_GT(Win->txtHorPos(1)->font().pointSizeF(), 8.25 * 1.9);
    EXPECT_TRUE(Win->Surface()->rect().contains(Win->txtVerPos(9)->geometry()));
    EXPECT_TRUE(Win->Surface()->rect().contains(Win->txtHorPos(9)->geometry()));
    // The row labels stay beside their rows, the column labels under their columns.
    for (int i = 1; i <= 9; ++i) {
        // Cell 9*i is the last one of row i, the cell next to the row label: i = 3 gives cell 27.
        const QRect row = CellOnSurface(9 * i);
        EXPECT_NEAR(Win->txtHorPos(i)->geometry().center().y(), row.center().y(), 2.5) << i;
        // Cells 73 to 81 form the bottom row, so 72 + i is the cell right above column label i.
        const QRect column = CellOnSurface(72 + i);
        EXPECT_NEAR(Win->txtVerPos(i)->geometry().center().x(), column.center().x(), 2.5) << i;
    }
    // With this flag set, Windows would give the window a border that cannot be dragged.
    EXPECT_FALSE(Win->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    EXPECT_LT(Win->minimumWidth(), small.width()) << "the window may be made smaller too";
}

TEST_F(MainWindow, TheLevelLabelShowsWholeNamesAndEmptiesOnANewBlockSize) {
    DesignSize();
    QLabel* label = Win->LevLabel();
    for (int level = 0; level < LevelCount; ++level) {
        // The level is set on the game, not on the window, so this also shows that the label
        // follows the game state by itself.
        TheGame.play.SetLevel(static_cast<kel::Level>(level));
        EXPECT_EQ(label->text().toStdString(), "Level : " + std::string(LevelNames[static_cast<size_t>(level)]));
        // Compares the label's width with what its text needs in its current font, so a long level
        // name that would be cut off fails here.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    }
    // Centred where the design centres it: over the grid and its block gaps.
    EXPECT_NEAR(label->geometry().center().x(), (10 * 3 + 9 * 32 + 2 * 104) / 2, 1);
    // A new block size starts a new grid, and the level of the old one no longer applies; the
    // caption stays with nothing after it.
    SetBlockSize(4);
    EXPECT_EQ(label->text(), "Level : ");
}

TEST_F(MainWindow, StartsWithAnEmptyGridFullLabelsAndTheFirstCellSelected) {
    EXPECT_EQ(Win->windowTitle(), "Tolvane Kelmora 2006");
    ASSERT_EQ(TheGame.play.CellCount(), 81);
    // Grid() gives the cells as one string in cell order with '0' for an empty cell, the same form
    // that Fill takes.
    EXPECT_EQ(Grid(), std::string(81, '0'));
    for (int i = 1; i <= 9; ++i) {
        // A label lists the symbols still missing from its row or column, so on an empty grid it
        // holds all nine.
        EXPECT_EQ(Win->txtHorPos(i)->text(), "123456789");
        EXPECT_EQ(Win->txtVerPos(i)->text(), "123456789");
    }
    EXPECT_EQ(Win->LevLabel()->text(), "Level : ");
    EXPECT_EQ(Focused(), Win->Board());
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(TheGame.options.UseRightClick);
    EXPECT_TRUE(TheGame.options.MoveOnAfterEntry);
    EXPECT_TRUE(TheGame.options.OnlyOneSolution);
    EXPECT_TRUE(TheGame.options.ProtectGivens);
    EXPECT_EQ(TheGame.book.BookPath,
              QCoreApplication::applicationDirPath().toStdString() + "/Kelmorabook.kbk");
    EXPECT_EQ(TheGame.printJob.PrintCount, 1);
    EXPECT_EQ(Win->Timer1()->interval(), 100);
    EXPECT_EQ(Win->ClockPanel()->text(), "") << "no puzzle, no clock";
}

TEST_F(MainWindow, ThreeToFourToThreeLeavesNineLabelsEachWay) {
    // One digit on the board is enough to tell at the end whether values survive a change of block
    // size.
    Fill("500000000000000000000000000000000000000000000000000000000000000000000000000000000");
    SetBlockSize(4);
    EXPECT_EQ(TheGame.play.CellCount(), 256);
    EXPECT_EQ(Win->txtHorPos(16)->text(), "123456789ABCDEFG");
    SetBlockSize(3);
    EXPECT_EQ(TheGame.play.CellCount(), 81);
    // The 16x16 grid has 32 labels and the 9x9 grid 18. Counting the children of the surface finds
    // labels that were left behind even when txtHorPos and txtVerPos no longer reach them.
    EXPECT_EQ(Win->Surface()->findChildren<ui::LabelBox*>(Qt::FindDirectChildrenOnly).size(), 18);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(Win->txtHorPos(i)->text(), "123456789");
        EXPECT_EQ(Win->txtVerPos(i)->text(), "123456789");
    }
    EXPECT_EQ(Grid(), std::string(81, '0')) << "the cell values are not kept";
}

// ---- Keys -------------------------------------------------------------------------

TEST_F(MainWindow, ArrowsHomeAndEndMoveTheSelection) {
    struct Step {
        int From;
        int Key;
        Qt::KeyboardModifiers Mods;
        int To;
    };
    // From cell 41, Up and Down change the number by 9, and Home and End go to the ends of its
    // row, 37 and 45. With Ctrl they go to the ends of the grid. Arrows stop at the first and last
    // cell, unlike an entry, which wraps from 81 to 1.
    const Step steps[] = {
        {41, Qt::Key_Left, {}, 40},  {41, Qt::Key_Right, {}, 42}, {41, Qt::Key_Up, {}, 32},
        {41, Qt::Key_Down, {}, 50},  {41, Qt::Key_Home, {}, 37},  {41, Qt::Key_End, {}, 45},
        {1, Qt::Key_Left, {}, 1},    {1, Qt::Key_Up, {}, 1},      {81, Qt::Key_Right, {}, 81},
        {81, Qt::Key_Down, {}, 81},  {41, Qt::Key_Home, Qt::ControlModifier, 1},
        {41, Qt::Key_End, Qt::ControlModifier, 81},
    };
    for (const Step& s : steps) {
        Win->Board()->Select(s.From);
        Key(s.Key, s.Mods);
        EXPECT_EQ(Selected(), s.To) << s.From << " key " << s.Key;
    }
}

TEST_F(MainWindow, SymbolKeysEnterReplaceAndMoveOn) {
    Win->Board()->Select(7);
    Type("5");
    EXPECT_EQ(TheGame.play.Symbol(7), '5');
    EXPECT_EQ(Selected(), 8) << "the selection walks on";
    // The entry moved the selection to 8, so cell 7 has to be selected again before it can be
    // typed over.
    Win->Board()->Select(7);
    Type("6");
    EXPECT_EQ(TheGame.play.Symbol(7), '6') << "typing over a filled cell replaces it";
    // Row 1 now misses all but the 6. The 5 is back in the list, which shows that replacing a
    // symbol also returns the old one to the label.
    EXPECT_EQ(Win->txtHorPos(1)->text(), "12345789");
    Win->Board()->Select(81);
    Type("1");
    EXPECT_EQ(Selected(), 1) << "the last cell wraps to the first";
    EXPECT_TRUE(Prompter.Log.empty());

    // A key that is no symbol empties the cell without a message and keeps the player's
    // place; a "0" empties it on purpose and walks on, as a symbol does.
    struct KeyCase {
        const char* Key;
        int SelectedAfter;
    };
    // On a 9x9 grid "A" is as little a symbol as "x". The selection tells the two ways of emptying
    // apart: 1 means it stayed, 2 means it walked on.
    for (const KeyCase& c : {KeyCase{"x", 1}, KeyCase{"q", 1}, KeyCase{"A", 1}, KeyCase{"0", 2}}) {
        SCOPED_TRACE(c.Key);
        Win->Board()->Select(1);
        Type("1");
        // Typing the "1" moved the selection to cell 2; without this the next key would act on the
        // wrong cell.
        Win->Board()->Select(1);
        Type(c.Key);
        EXPECT_EQ(TheGame.play.Symbol(1), 0) << "emptied";
        EXPECT_EQ(Selected(), c.SelectedAfter);
        EXPECT_TRUE(Prompter.Log.empty()) << "dropped without a message";
    }

    TheGame.options.MoveOnAfterEntry = false;
    Win->Board()->Select(20);
    Type("3");
    EXPECT_EQ(Selected(), 20) << "the option keeps the selection where it is";
}

TEST_F(MainWindow, AClashIsMarkedOnTheBoardAndToldInTheStatusBar) {
    // The text of kClash5 with a space in place of the line break, since the status bar shows a
    // single line.
    const QString told =
        "the digit 5 is not possible here. It must already have been used in this row,column or 3x3 block";
    // 5 in the row (cell 5), the column (cell 28) and the block (cell 21) of cell 1.
    Fill("000050000" "000000000" "005000000" "500000000" + std::string(45, '0'));
    Win->Board()->Select(1);
    // Puts a symbol into the cell first, so that the refused 5 has something it could wrongly
    // replace.
    Type("3");
    Win->Board()->Select(1);
    Type("5");
    EXPECT_TRUE(Prompter.Log.empty()) << "no message box";
    EXPECT_EQ(Win->StatusBar1()->currentMessage(), told);
    // The list holds the cells that already have the digit, in ascending order, and not the cell
    // that was refused.
    EXPECT_EQ(Win->Board()->ClashCells(), (std::vector<int>{5, 21, 28}));
    EXPECT_EQ(TheGame.play.Symbol(1), '3') << "the old symbol stays";
    EXPECT_EQ(Selected(), 1) << "the refused cell keeps the selection";

    // The next entry takes the marks and the text away.
    Type("4");
    // The refusal left cell 1 selected, so the 4 was accepted there. An accepted entry clears both
    // signs at once, without waiting for their timers.
    EXPECT_TRUE(Win->Board()->ClashCells().empty());
    EXPECT_TRUE(Win->StatusBar1()->currentMessage().isEmpty());

    // Left alone, the marks go after a moment and the text a little later.
    Win->Board()->Select(2);
    Type("5");
    // Cell 2 shares its row with cell 5 and its block with cell 21, but column 2 holds no 5, so
    // cell 28 is not marked this time.
    EXPECT_EQ(Win->Board()->ClashCells(), (std::vector<int>{5, 21}));
    // Waiting runs the event loop, which the timers need. The 5 and 10 seconds are upper limits
    // for a slow machine, not the times after which the signs go.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Win->Board()->ClashCells().empty(); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Win->StatusBar1()->currentMessage().isEmpty(); }, 10000));

    // The same words for 16x16, but for the size of its blocks.
    SetBlockSize(4);
    // Entered directly into the game, so the selection is not involved. Cell 16 is at the far end
    // of row 1 and shares neither column nor block with cell 1, which leaves it as the single
    // clash.
    TheGame.play.Enter(16, '5');
    Win->Board()->Select(1);
    Type("5");
    EXPECT_EQ(Win->StatusBar1()->currentMessage(), QString(told).replace("3x3 block", "4x4 block"));
    EXPECT_EQ(Selected(), 1);
    EXPECT_EQ(Win->Board()->ClashCells(), (std::vector<int>{16}));
    EXPECT_TRUE(Prompter.Log.empty());
}

TEST_F(MainWindow, AClashIsToldInABoxWhenTheOptionAsksForIt) {
    TheGame.options.ShowClashBox = true;
    Fill("000050000" + std::string(72, '0'));
    Win->Board()->Select(1);
    Type("3");
    Win->Board()->Select(1);
    Type("5");
    // The box uses the text with its line break. With the option on, the box replaces the other
    // two signs, so the marks and the status bar stay empty below.
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{kClash5});
    EXPECT_EQ(TheGame.play.Symbol(1), '3');
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(Win->Board()->ClashCells().empty());
    EXPECT_TRUE(Win->StatusBar1()->currentMessage().isEmpty());
}

TEST_F(MainWindow, DeleteEmptiesTheCellInPlaceAndBackspaceEmptiesItAndMovesBack) {
    Fill(kEasy);
    Win->Board()->Select(3);
    // Cell 3 is empty in kEasy and 4 is its digit in kSolved, so this is a player's entry that may
    // be erased while the givens are protected.
    Type("4");
    ASSERT_EQ(TheGame.play.Symbol(3), '4');
    struct Case {
        int Key;
        int SelectedAfter;
    };
    for (const Case c : {Case{Qt::Key_Delete, 3}, Case{Qt::Key_Backspace, 2}}) {
        SCOPED_TRACE(c.Key);
        Win->Board()->Select(3);
        Key(c.Key);
        EXPECT_EQ(TheGame.play.Symbol(3), 0);
        EXPECT_EQ(Selected(), c.SelectedAfter);
        // Puts the 4 back for the next round, and shows that each of the two keys makes a step
        // that Undo can take back.
        Win->cmdUndo();
        ASSERT_EQ(TheGame.play.Symbol(3), '4');
    }
    // Backspace on an empty cell only moves back; on the first cell it stays.
    Win->Board()->Select(4);
    // Cell 4 is empty. The 4 in cell 3 must survive, because Backspace erases the cell it leaves
    // and not the one it arrives at.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Selected(), 3);
    EXPECT_EQ(TheGame.play.Symbol(3), '4');
    Win->Board()->Select(1);
    // Cell 1 holds a given. With protection on, the key would be refused and the selection would
    // stay for that reason, which would prove nothing about the first cell.
    TheGame.options.ProtectGivens = false;
    Key(Qt::Key_Backspace);
    EXPECT_EQ(TheGame.play.Symbol(1), 0) << "with the givens free";
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(Prompter.Log.empty());
}

TEST_F(MainWindow, AProtectedGivenStaysWithANoteInTheStatusBarAndNoMessageBox) {
    Fill(kEasy);  // a puzzle put on the board: cell 1 holds the given 5
    ASSERT_TRUE(TheGame.options.ProtectGivens);
    const std::string note = "A1 is one of the puzzle's givens and cannot be changed";
    // A symbol, a key that is no symbol, "0" and both erasing keys reach the same refusal. The 1
    // clashes with nothing in row, column or block of cell 1, so it is the protection and not a
    // clash that turns it down.
    for (const char* what : {"1", "x", "0", "Delete", "Backspace"}) {
        SCOPED_TRACE(what);
        // Empties the bar before each key, so that the note from the round before cannot satisfy
        // the check.
        Win->StatusBar1()->clearMessage();
        Win->Board()->Select(1);
        if (std::string(what) == "Delete") Key(Qt::Key_Delete);
        else if (std::string(what) == "Backspace") Key(Qt::Key_Backspace);
        else Type(what);
        EXPECT_EQ(TheGame.play.Symbol(1), '5');
        EXPECT_EQ(Win->StatusBar1()->currentMessage().toStdString(), note);
        EXPECT_EQ(Selected(), 1) << "a refused change does not move the selection";
    }
    EXPECT_TRUE(Prompter.Log.empty()) << "no message box";

    // The right-click pop-up offers nothing for a protected given.
    TheGame.options.UseRightClick = true;
    Win->StatusBar1()->clearMessage();
    // Calls the handler directly with the option on, so the given itself is the reason why no menu
    // appears.
    Win->CellRightClicked(1, QPoint(0, 0));
    EXPECT_FALSE(Win->mnuPopup()->isVisible());
    EXPECT_EQ(Win->StatusBar1()->currentMessage().toStdString(), note);

    // A grid typed in after Clear has no givens to protect.
    Win->cmdClear();
    Win->Board()->Select(1);
    Type("5");
    // IsGiven also holds for a symbol typed into a cleared grid, yet the next lines can change it.
    // Protection therefore needs more than this flag: it applies to a puzzle that was put on the
    // board.
    ASSERT_TRUE(TheGame.play.IsGiven(1));
    Win->Board()->Select(1);
    Type("6");
    EXPECT_EQ(TheGame.play.Symbol(1), '6');
    Win->Board()->Select(1);
    Key(Qt::Key_Delete);
    EXPECT_EQ(TheGame.play.Symbol(1), 0);

    // Off, the puzzle's givens are free as before.
    Fill(kEasy);
    // The option is read at the time of the change, so it works on a puzzle that is already on the
    // board.
    TheGame.options.ProtectGivens = false;
    Win->Board()->Select(1);
    Type("1");
    EXPECT_EQ(TheGame.play.Symbol(1), '1');
    EXPECT_TRUE(Prompter.Log.empty());
}

TEST_F(MainWindow, LowerCaseLettersEnterTheirSymbolOnTheSixteenGrid) {
    SetBlockSize(4);
    Win->Board()->Select(1);
    Type("a");
    EXPECT_EQ(TheGame.play.Symbol(1), 'A');
    // The selection walked on to cell 2, where the "g" goes next.
    EXPECT_EQ(Selected(), 2);
    Type("g");
    EXPECT_EQ(TheGame.play.Symbol(2), 'G');
    Win->SetPencilMode(true);
    Win->Board()->Select(40);
    Type("c");
    // Marks are bits numbered by the symbol's index, not by its character code, so a lower case
    // letter has to be turned into its symbol before the bit is set.
    EXPECT_EQ(TheGame.play.Marks(40), 1u << TheGame.play.SymbolIndex('C'));
    // Back to normal entry; in pencil mode the check on "h" would say nothing about symbols in the
    // grid.
    Win->SetPencilMode(false);
    Win->Board()->Select(3);
    Type("h");
    EXPECT_EQ(TheGame.play.Symbol(3), 0) << "h is no symbol";
}

TEST_F(MainWindow, UndoAndRedoKeysStepThroughTheGrid) {
    Win->activateWindow();
    // Keyboard shortcuts are matched against the active window, so Ctrl+Z would do nothing before
    // the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    Win->Board()->Select(1);
    // Two entries in a row: the selection walks on after the 1, so the 2 lands in cell 2 and each
    // digit is a step of its own for Undo.
    Type("12");
    ASSERT_EQ(Grid().substr(0, 2), "12");
    QTest::keyClick(Win->Board(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Grid().substr(0, 2), "10");
    QTest::keyClick(Win->Board(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Grid().substr(0, 2), "00");
    EXPECT_FALSE(Win->GameAction("actUndo")->isEnabled());
    // Redo has two shortcuts. Each is used for one of the two steps, so both have to work to get
    // back to "12".
    QTest::keyClick(Win->Board(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Grid().substr(0, 2), "10");
    QTest::keyClick(Win->Board(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Grid().substr(0, 2), "12");
    EXPECT_FALSE(Win->GameAction("actRedo")->isEnabled());
}

TEST_F(MainWindow, UndoAndRedoInTheGameMenuNameTheStepTheyWouldTakeBackOrDoAgain) {
    QAction* undo = Win->GameAction("actUndo");
    QAction* redo = Win->GameAction("actRedo");
    // Packs both menu entries into one string: "+" for enabled, "-" for disabled, then the text.
    // "+&Undo Paste / -Re&do" means a paste can be undone and there is nothing to redo.
    const auto menu = [&] {
        return (undo->isEnabled() ? "+" : "-") + undo->text().toStdString() + " / " + (redo->isEnabled() ? "+" : "-") +
               redo->text().toStdString();
    };
    EXPECT_EQ(menu(), "-&Undo / -Re&do") << "nothing to undo or redo";
    std::string holed = kSolved;
    // Indexes 11 to 13 are cells 12 to 14, whose digits are 2, 1 and 9. With three holes, the one
    // entry below still leaves cells for Hint and then Solve to fill, so each of them makes a
    // step.
    holed[11] = '0';
    holed[12] = '0';
    holed[13] = '0';
    struct Step {
        const char* Name;
        std::function<void()> Do;
        const char* Menu;
    };
    // The steps run in order on one game, and each expected text depends on all the steps before
    // it. Two undos after the delete make the pencil mark the next step to redo; the hint that
    // follows drops what could be redone.
    const Step steps[] = {
        {"paste",
         [&] {
             QGuiApplication::clipboard()->setText(QString::fromStdString(holed));
             Win->cmdPaste();
         },
         "+&Undo Paste / -Re&do"},
        {"entry",
         [&] {
             Win->Board()->Select(12);
             Win->TypeIntoCell(QChar('2'));
         },
         "+&Undo Entry / -Re&do"},
        {"pencil mark",
         [&] {
             Win->SetPencilMode(true);
             Win->Board()->Select(13);
             Win->TypeIntoCell(QChar('1'));
             Win->SetPencilMode(false);
         },
         "+&Undo Pencil Mark / -Re&do"},
        {"delete",
         [&] {
             Win->Board()->Select(12);
             Win->EraseCell();
         },
         "+&Undo Delete / -Re&do"},
        {"undo", [&] { Win->cmdUndo(); }, "+&Undo Pencil Mark / +Re&do Delete"},
        {"undo again", [&] { Win->cmdUndo(); }, "+&Undo Entry / +Re&do Pencil Mark"},
        {"redo", [&] { Win->cmdRedo(); }, "+&Undo Pencil Mark / +Re&do Delete"},
        {"hint",
         [&] {
             // Hint asks a question first; this answer lets it go ahead.
             Prompter.Answers = {true};
             Win->cmdHint();
         },
         "+&Undo Hint / -Re&do"},
        {"solve", [&] { Win->cmdSolve(); }, "+&Undo Solve / -Re&do"},
        {"reset", [&] { Win->cmdReset(); }, "+&Undo Reset / -Re&do"},
        {"clear", [&] { Win->cmdClear(); }, "+&Undo Clear / -Re&do"},
        {"undo to the start",
         [&] {
             while (TheGame.play.CanUndo()) Win->cmdUndo();
         },
         "-&Undo / +Re&do Paste"},
        {"a new block size", [&] { Win->SetBlockSize(4); }, "-&Undo / -Re&do"},
    };
    // The menu is read right after each step, so the texts must be up to date without the menu
    // being opened.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Do();
        EXPECT_EQ(menu(), step.Menu);
    }
}

TEST_F(MainWindow, PencilModeTogglesMarksThroughItsKeyAndMenuEntry) {
    Win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    Win->Board()->Select(10);
    QTest::keyClick(Win->Board(), Qt::Key_N);
    ASSERT_TRUE(Win->PencilMode());
    EXPECT_TRUE(Win->GameAction("actPencil")->isChecked());
    EXPECT_EQ(Win->PencilPanel()->text(), "Pencil marks");
    Type("37");
    // Digit d is bit d - 1: the 3 sets bit 2 and the 7 sets bit 6, which together make 68.
    EXPECT_EQ(TheGame.play.Marks(10), (1u << 2) | (1u << 6));
    EXPECT_EQ(Selected(), 10) << "marks do not move the selection";
    EXPECT_EQ(TheGame.play.Symbol(10), 0);
    // Leaves the mode through the menu entry, after the key switched it on; both act on the same
    // state.
    Win->GameAction("actPencil")->trigger();
    EXPECT_FALSE(Win->PencilMode());
    Win->Board()->Select(1);
    Type("3");
    // Cell 10 shares its column and its block with cell 1. The entry there takes bit 2 away and
    // leaves the 7, so the marks go from 68 to 64.
    EXPECT_EQ(TheGame.play.Marks(10), 1u << 6) << "the 3 left the marks of its block";
}

// ---- Seeing -------------------------------------------------------------------------

TEST_F(MainWindow, TheSelectionItsUnitsAndItsSymbolAreHighlighted) {
    DesignSize();
    Fill(kEasy);
    Win->Board()->Select(1);  // a 5; cell 15 (row 1, column 5) holds another 5
    // Expected colours come from the board itself, so the test holds on a light and on a dark
    // palette alike.
    const ui::BoardColours& c = Win->Board()->Colours();
    EXPECT_EQ(BackOf(1), c.Selected);
    EXPECT_EQ(BackOf(5), c.Shade) << "same row";
    EXPECT_EQ(BackOf(73), c.Shade) << "same column";
    EXPECT_EQ(BackOf(21), c.Shade) << "same block";
    EXPECT_EQ(BackOf(15), c.Same) << "the same symbol elsewhere";
    // Cell 41 in the middle shares no row, column or block with cell 1 and is empty, so it keeps
    // the plain background.
    EXPECT_EQ(BackOf(41), c.Cell);
    Win->Board()->Select(41);
    // Cell 41 is empty, so selecting it gives no symbol to look for, and cell 1 loses its
    // highlight altogether.
    EXPECT_EQ(BackOf(1), c.Cell);
    EXPECT_EQ(BackOf(41), c.Selected);

    // Cell 23 is in column 5 like the selected cell 41 and would be shaded; the mark for a wrong
    // cell wins over the shade.
    TheGame.play.HighlightWrong({23});
    EXPECT_EQ(BackOf(23), c.Wrong);
}

// Relative luminance as WCAG defines it: each channel is made linear, then weighted by how bright
// it looks. Black gives 0 and white gives 1.
double Luminance(const QColor& c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}
// Contrast ratio from 1 for equal colours to 1.05 / 0.05 = 21 for black on white. The brighter
// colour goes on top whichever argument it is, so the order of the two does not matter.
double Contrast(const QColor& a, const QColor& b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

TEST_F(MainWindow, ColoursReadOnLightAndDarkPalettes) {
    // The Window colour alone makes these palettes light or dark; their other roles keep the
    // defaults.
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    const ui::BoardColours l = ui::BoardColours::For(light);
    EXPECT_EQ(l.Given, QColor(255, 0, 0)) << "the program's red and black on a light palette";
    EXPECT_EQ(l.Entry, QColor(0, 0, 0));
    EXPECT_EQ(l.Cell, QColor(255, 255, 192));
    ASSERT_TRUE(ui::BoardColours::IsDark(dark));
    for (const ui::BoardColours& c : {l, ui::BoardColours::For(dark)}) {
        for (const QColor& back : {c.Cell, c.Shade, c.Same, c.Selected, c.Hinted, c.Clashing}) {
            EXPECT_GE(Contrast(c.Entry, back), 4.5) << back.name().toStdString();
            // Givens and marks have the lower limit of 3. Pure red on the light cell colour (255,
            // 255, 192) reaches about 3.9, enough here but under the 4.5 asked of entries.
            EXPECT_GE(Contrast(c.Given, back), 3.0) << back.name().toStdString();
            EXPECT_GE(Contrast(c.Marks, back), 3.0) << back.name().toStdString();
        }
        // Only entries are marked wrong.
        EXPECT_GE(Contrast(c.Entry, c.Wrong), 4.5);
        EXPECT_NE(c.Given, c.Entry);
        const QColor backs[] = {c.Cell, c.Shade, c.Same, c.Selected, c.Wrong, c.Hinted, c.Clashing};
        // Compares each pair once by starting the inner loop after i: the 7 backgrounds make 21
        // pairs, so no two kinds of cell can look alike.
        for (size_t i = 0; i < std::size(backs); ++i)
            for (size_t j = i + 1; j < std::size(backs); ++j) EXPECT_NE(backs[i], backs[j]);
        // Marked cells are framed in a colour of their own.
        const QColor frames[] = {c.Frame, c.WrongFrame, c.HintedFrame, c.ClashingFrame};
        for (size_t i = 0; i < std::size(frames); ++i)
            for (size_t j = i + 1; j < std::size(frames); ++j) EXPECT_NE(frames[i], frames[j]);
    }
}

// ---- Commands and menus -------------------------------------------------------------

TEST_F(MainWindow, EveryCommandIsInTheGameMenuWithItsShortcut) {
    struct Entry {
        const char* Name;
        QKeySequence Key;
    };
    // An empty key means that the action has to exist but its shortcut is not compared; actOptions
    // is the exception and must have some shortcut.
    const Entry entries[] = {
        {"actNewPuzzle", QKeySequence("Ctrl+N")}, {"actOpen", QKeySequence("Ctrl+O")},
        {"actSave", QKeySequence("Ctrl+S")},      {"actPrint", QKeySequence("Ctrl+P")},
        {"actUndo", QKeySequence("Ctrl+Z")},  {"actRedo", QKeySequence("Ctrl+Shift+Z")},
        {"actCopy", QKeySequence("Ctrl+C")},  {"actPaste", QKeySequence("Ctrl+V")},
        {"actHint", QKeySequence("Ctrl+H")},  {"actCheck", QKeySequence("Ctrl+K")},
        {"actSolve", QKeySequence("Ctrl+L")}, {"actStatus", QKeySequence("Ctrl+I")},
        {"actPencil", QKeySequence("N")},     {"actTestLevel", QKeySequence("Ctrl+T")},
        {"actReset", QKeySequence("Ctrl+R")}, {"actClear", QKeySequence()},
        {"actSaveBook", QKeySequence()},      {"actPrintMore", QKeySequence()},
        {"actOptions", QKeySequence()},       {"mnuHelp", QKeySequence("F1")},
        {"mnuExit", QKeySequence("Ctrl+Q")},
    };
    for (const Entry& e : entries) {
        const QAction* a = Win->GameAction(e.Name);
        // Stops at a name that is not found, because the next lines read from the action.
        ASSERT_NE(a, nullptr) << e.Name;
        if (!e.Key.isEmpty()) {
            EXPECT_EQ(a->shortcut(), e.Key) << e.Name;
        } else if (std::string(e.Name) == "actOptions") {
            EXPECT_FALSE(a->shortcut().isEmpty());
        }
    }
    // shortcut() returns the first key alone, so the second one has to be looked up in the whole
    // list.
    EXPECT_TRUE(Win->GameAction("actRedo")->shortcuts().contains(QKeySequence("Ctrl+Y")));
    EXPECT_EQ(Win->GameAction("mnuHelp")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(Win->GameAction("mnuExit")->shortcut(), QKeySequence("Ctrl+Q"));
    EXPECT_EQ(Win->GameAction("actPencil")->shortcuts().size(), 2) << "N and Insert";

    // The menu bar: "&File" as it was, "&Game", "&View" with the number panel, and "&Help"
    // with the help window and the About box; the hidden menus are on none of them.
    const auto bar = Win->menuBar()->actions();
    // Stops the test on another count, since the entries are read by index below.
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0]->text(), "&File");
    EXPECT_EQ(bar[1]->text(), "&Game");
    EXPECT_EQ(bar[2]->text(), "&View");
    EXPECT_EQ(bar[2]->menu(), Win->mnuView());
    EXPECT_EQ(bar[3]->text(), "&Help");
    EXPECT_EQ(bar[3]->menu(), Win->mnuHelpMenu());
    // Writes a menu as one line with "-" for a separator, so entries, order and separators are
    // compared at once.
    const auto texts = [](const QMenu* menu) {
        QStringList list;
        for (QAction* a : menu->actions()) list << (a->isSeparator() ? "-" : a->text());
        return list.join(",");
    };
    EXPECT_EQ(texts(bar[0]->menu()), "Help,-,&Exit");
    EXPECT_EQ(texts(Win->mnuHelpMenu()), "Help,&About Kelmora");
    // Both menus must hold the same action object. A second action with F1 would make the key
    // ambiguous, and Qt would then trigger neither.
    EXPECT_EQ(Win->mnuHelpMenu()->actions()[0], Win->GameAction("mnuHelp")) << "the one Help command, with F1";
    for (const QMenu* hidden : {Win->mnuLevel(), Win->mnuSave(), Win->mnuPrint(), Win->mnuPopup()})
        for (QAction* a : Win->mnuGame()->actions()) EXPECT_NE(a->menu(), hidden);
}

// One Escape closes a menu of the menu bar and the keys go to the board again, however the
// menu was opened: the next digit lands in the selected cell.
TEST_F(MainWindow, OneEscapeFromAnOpenMenuGivesTheBoardTheKeysBack) {
    Win->activateWindow();
    QApplication::setActiveWindow(Win.get());
    // Opens a menu from code and by Alt with its letter. These take different ways through the
    // menu bar, and each has to give the focus back.
    const std::function<void()> opens[] = {
        [this] { Win->menuBar()->setActiveAction(Win->mnuGame()->menuAction()); },
        [this] { QTest::keyClick(Win.get(), Qt::Key_G, Qt::AltModifier); },
        [this] { QTest::keyClick(Win.get(), Qt::Key_H, Qt::AltModifier); },  // the "&Help" menu
        [this] { QTest::keyClick(Win.get(), Qt::Key_V, Qt::AltModifier); },  // the "&View" menu
    };
    // Each round types another digit into cell 10, so the check cannot pass on the digit left
    // there by the round before.
    char digit = '1';
    for (const auto& open : opens) {
        SCOPED_TRACE(digit);
        Win->Board()->Select(10);
        open();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        // The key goes to the open pop-up itself, where a real Escape would arrive. It is sent
        // once, so a menu that needs a second Escape fails.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu closed";
        EXPECT_EQ(Win->menuBar()->activeAction(), nullptr) << "no menu title left highlighted";
        EXPECT_EQ(QApplication::focusWidget(), Win->Board());
        // Sent to whatever has the focus instead of to the board, so the digit arrives only if the
        // focus really came back. Qt numbers the digit keys in sequence: '3' gives Key_0 + 3,
        // which is Key_3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_0 + (digit - '0')));
        EXPECT_EQ(TheGame.play.Symbol(10), digit);
        ++digit;
    }
}

TEST_F(MainWindow, MnemonicsAreUniqueWithinEachMenu) {
    // Collects the letter after the first single "&" of each text and fails when a letter comes
    // twice in one menu. "Re&do" counts as d, case is ignored, and "&&" is skipped because it
    // shows an ampersand. Returns the number of different letters found.
    const auto check = [](const QString& where, const QList<QAction*>& actions) {
        std::map<QChar, QString> seen;
        for (const QAction* a : actions) {
            const QString text = a->text();
            for (qsizetype i = 0; i + 1 < text.size(); ++i) {
                if (text[i] != '&') continue;
                if (text[i + 1] == '&') {  // a literal ampersand
                    ++i;
                    continue;
                }
                const QChar key = text[i + 1].toLower();
                // emplace keeps the first text for a letter, so when the letter is taken the
                // message can name both entries.
                const auto [at, added] = seen.emplace(key, text);
                EXPECT_TRUE(added) << where.toStdString() << ": " << text.toStdString() << " and "
                                   << at->second.toStdString();
                break;
            }
        }
        return seen.size();
    };
    EXPECT_EQ(check("menu bar", Win->menuBar()->actions()), 4u);
    const auto menus = Win->findChildren<QMenu*>();
    ASSERT_GE(menus.size(), 6);
    // Adds up the letters of all menus. Without this total, menus that lost their ampersands would
    // pass the check for duplicates with nothing to compare.
    size_t withMnemonics = 0;
    for (const QMenu* menu : menus) withMnemonics += check(menu->title(), menu->actions());
    EXPECT_GE(withMnemonics, 20u) << "the menus still have their mnemonics";
}

TEST_F(MainWindow, TheGridKeepsTheKeysAfterMenusDialogsAndStrayFocus) {
    Win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    ASSERT_EQ(QApplication::focusWidget(), Win->Board());

    // The tool bar's menus, closed with Escape.
    const std::pair<const char*, QMenu*> menus[] = {
        {"create", Win->mnuLevel()}, {"save", Win->mnuSave()}, {"print", Win->mnuPrint()}};
    for (const auto& [key, menu] : menus) {
        Win->ToolbarClicked(key);
        // A structured binding cannot be captured by a lambda before C++20, so the menu is copied
        // into m.
        ASSERT_TRUE(QTest::qWaitFor([m = menu] { return m->isVisible(); }, 2000)) << key;
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([m = menu] { return !m->isVisible(); }, 2000)) << key;
        EXPECT_EQ(QApplication::focusWidget(), Win->Board()) << key;
    }
    // The "&Game" menu, opened and closed with Escape.
    Win->mnuGame()->popup(Win->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Win->mnuGame()->isVisible(); }, 2000));
    QTest::keyClick(Win->mnuGame(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Win->mnuGame()->isVisible(); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), Win->Board());

    // Nothing else of the window keeps the focus, and Tab walks nowhere.
    Win->Button("btnHint")->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), Win->Board());
    // Looks at the visible widgets of this window. Dialogs and pop-up menus are windows of their
    // own and are left out, as are the menu bar and its children.
    for (QWidget* w : Win->findChildren<QWidget*>())
        if (w != Win->Board() && w->window() == Win.get() && w->isVisibleTo(Win.get()) && !qobject_cast<QMenuBar*>(w) &&
            !qobject_cast<QMenuBar*>(w->parentWidget())) {
            EXPECT_EQ(w->focusPolicy() & Qt::TabFocus, 0) << w->objectName().toStdString() << " takes Tab";
        }
    QTest::keyClick(Win->Board(), Qt::Key_Tab);
    QTest::keyClick(Win->Board(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), Win->Board());

    // A dialog, closed with Escape: back in the main window, the keys go to the grid.
    Win->cmdOptions();
    // The command returns with the dialog still open, so it can be found by its object name and
    // closed from here.
    auto* options = Win->findChild<QDialog*>("FrmOptions");
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(options));
    QTest::keyClick(options, Qt::Key_Escape);
    // Asks for the activation instead of relying on the window system to pick the main window
    // after the dialog has closed.
    Win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    EXPECT_EQ(QApplication::focusWidget(), Win->Board());

    // The status window, closed with Escape.
    Fill(kEasy);
    Win->cmdSolve();
    Win->cmdShowStatus();
    ASSERT_NE(Win->StatusWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win->StatusWindow()));
    QTest::keyClick(Win->StatusWindow(), Qt::Key_Escape);
    Win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    EXPECT_EQ(QApplication::focusWidget(), Win->Board());

    // And the keys reach it.
    Win->cmdClear();
    Win->Board()->Select(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_7);
    EXPECT_EQ(TheGame.play.Symbol(1), '7');
}

TEST_F(MainWindow, ClearAndTestLevelRunFromTheGameMenu) {
    Fill(kEasy);
    // Gives the label a level to lose, so the check after Clear is not met by a label that was
    // empty all along.
    TheGame.play.SetLevel(kel::Level::Difficult);
    Win->GameAction("actClear")->trigger();
    EXPECT_EQ(Grid(), std::string(81, '0'));
    EXPECT_EQ(Win->LevLabel()->text(), "Level : ");
    Fill(kEasy);
    Win->GameAction("actTestLevel")->trigger();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    // rfind with position 0 can match at the start alone, so this tests the beginning of the
    // message and leaves the level open.
    EXPECT_EQ(Prompter.Log[0].Text.rfind("Puzzle scaled as level ", 0), 0u);
    EXPECT_NE(Win->LevLabel()->text(), "Level : ");
}

TEST_F(MainWindow, CopyAndPasteGoThroughTheClipboard) {
    Fill(kEasy);
    Win->cmdCopy();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kEasy);
    Win->cmdClear();
    // The solution with its last cell empty: a valid puzzle that differs from the copied one, so
    // the grid shows that the paste took place.
    QGuiApplication::clipboard()->setText(QString::fromStdString(kSolved.substr(0, 80)) + "0");
    Win->cmdPaste();
    EXPECT_EQ(Grid(), kSolved.substr(0, 80) + "0");
    EXPECT_EQ(Selected(), 1);
    QGuiApplication::clipboard()->setText("no puzzle");
    Win->cmdPaste();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_EQ(Prompter.Log[0].Text.rfind("The clipboard does not hold a 9x9 puzzle:", 0), 0u);
    // The refused text has not touched the grid; the earlier paste is still there.
    EXPECT_EQ(Grid(), kSolved.substr(0, 80) + "0");
}

TEST_F(MainWindow, ToolBarHasTheNineKeysInOrderWithTips) {
    const std::vector<std::pair<QString, QString>> expected = {
        {"create", "Create A New Puzzle"}, {"load", "Load A Puzzle"}, {"save", "Save This Puzzle"},
        {"hint", "Hint"}, {"solve", "Solve The Puzzle"}, {"status", "Show Status"},
        {"reset", "Reset The Grid"}, {"options", "Options"}, {"print", "Print This Puzzle"},
    };
    const auto actions = Win->Toolbar1()->actions();
    ASSERT_EQ(actions.size(), 9);
    for (int i = 0; i < 9; ++i) {
        // The action's data holds the key that the tests below pass to ToolbarClicked, so a
        // changed key would cut the button off from its command.
        EXPECT_EQ(actions[i]->data().toString(), expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(actions[i]->toolTip(), expected[static_cast<size_t>(i)].second);
        EXPECT_FALSE(actions[i]->icon().pixmap(32, 32).isNull()) << "picture of " << i;
    }
}

TEST_F(MainWindow, ToolBarKeysOpenTheirMenusAndUnknownKeysDoNothing) {
    Fill(kEasy);
    const std::string before = Grid();
    // Keys have to match exactly: another case, a trailing space, and names of commands that have
    // no tool bar key all leave the grid alone.
    for (const char* key : {"", "Create", "solve ", "clear", "exit", "unknown"}) {
        Win->ToolbarClicked(key);
        EXPECT_EQ(Grid(), before) << key;
    }
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_TRUE(Progress.Events.empty());
    const std::pair<const char*, QMenu*> menus[] = {
        {"create", Win->mnuLevel()}, {"save", Win->mnuSave()}, {"print", Win->mnuPrint()}};
    for (const auto& [key, menu] : menus) {
        Win->ToolbarClicked(key);
        EXPECT_TRUE(menu->isVisible()) << key;
        // Closes the menu before the next one opens, so each visible menu comes from its own key.
        menu->hide();
    }
    QStringList levels;
    for (int i = 0; i < 7; ++i) levels << Win->mnuLev(i)->text();
    EXPECT_EQ(levels.join(","), "Easy,Mild,Moderate,Difficult,Hard,Harder,Hardest");
}

TEST_F(MainWindow, CommandButtonsHideUnderTheToolBarAndStillWork) {
    const QRect bar = Win->Toolbar1()->geometry();
    for (const char* name : {"BtnCreate", "btnLoad", "BtnSave", "btnHint", "BtnShowStatus", "cmdSOLVE",
                             "btnReset", "btnOptions", "btnPrint", "btnTest", "cmdCLEAR"}) {
        QPushButton* b = Win->Button(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(bar.contains(b->geometry())) << name;
    }
    Fill(kEasy);
    // click() works on a covered button, since it does not go through the mouse.
    Win->Button("cmdCLEAR")->click();
    EXPECT_EQ(Grid(), std::string(81, '0'));
}

TEST_F(MainWindow, RightMouseDownOnACellGoesToThePopUp) {
    DesignSize();
    const QPoint centre = Win->Board()->CellRect(12).center();
    QTest::mouseClick(Win->Board(), Qt::RightButton, {}, centre);
    EXPECT_TRUE(Prompter.Log.empty());
    // The right button selects the cell under it as well, so the menu and the highlight agree on
    // the cell.
    EXPECT_EQ(Selected(), 12);
    EXPECT_EQ(Win->PopupCell, 12) << "on by default";
    // An open pop-up would take the next mouse click for itself, so it is closed first.
    Win->mnuPopup()->hide();
    QTest::mouseClick(Win->Board(), Qt::LeftButton, {}, Win->Board()->CellRect(30).center());
    EXPECT_EQ(Selected(), 30);
    EXPECT_EQ(Win->PopupCell, 12) << "a left click never opens the menu";

    TheGame.options.UseRightClick = false;
    QTest::mouseClick(Win->Board(), Qt::RightButton, {}, centre);
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Right click not activated"});
}

TEST_F(MainWindow, TheMenuKeyAndShiftF10OpenThePopUpOfTheSelectedCell) {
    DesignSize();
    struct Press {
        int Key;
        Qt::KeyboardModifiers Mods;
        int Cell;
    };
    const Press presses[] = {{Qt::Key_Menu, {}, 23}, {Qt::Key_F10, Qt::ShiftModifier, 57}};
    for (const Press& p : presses) {
        Win->Board()->Select(p.Cell);
        Key(p.Key, p.Mods);
        EXPECT_EQ(Win->PopupCell, p.Cell) << p.Key;
        EXPECT_EQ(Selected(), p.Cell);
        Win->mnuPopup()->hide();
    }
    // Clears the cell left by Shift+F10; otherwise a pop-up wrongly opened by F10 alone could not
    // be told from the old value.
    Win->PopupCell = 0;
    Key(Qt::Key_F10);
    EXPECT_EQ(Win->PopupCell, 0) << "F10 alone is not the pop-up's key";

    // The context menu event a platform sends after the key opens nothing more; one asked
    // for from the keyboard otherwise opens the pop-up, a mouse one never (the press did).
    QSignalSpy opened(Win->Board(), &ui::BoardView::RightClicked);
    // Sends the event by hand, because the simulated key press does not bring the one a platform
    // would add. The reason is what decides whether the board reacts.
    const auto contextMenu = [&](QContextMenuEvent::Reason why) {
        QContextMenuEvent e(why, QPoint(5, 5), Win->Board()->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(Win->Board(), &e);
    };
    Key(Qt::Key_Menu);
    contextMenu(QContextMenuEvent::Keyboard);
    // The event right after the Menu key is swallowed, as the key has already opened the menu.
    // Just one is swallowed: the next keyboard event counts again and makes 2.
    EXPECT_EQ(opened.count(), 1);
    contextMenu(QContextMenuEvent::Keyboard);
    EXPECT_EQ(opened.count(), 2);
    contextMenu(QContextMenuEvent::Mouse);
    EXPECT_EQ(opened.count(), 2);
    Win->mnuPopup()->hide();

    TheGame.options.UseRightClick = false;
    Key(Qt::Key_Menu);
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Right click not activated"});
}

// ---- The clock ----------------------------------------------------------------------

TEST_F(MainWindow, TheClockRunsFromANewPuzzlePausesWhileMinimisedAndNamesTheTime) {
    qint64 now = 1000;
    // Replaces the window's time source; the lambda holds a reference, so adding to now moves the
    // clock on.
    Win->Now = [&] { return now; };
    std::string almost = kSolved;
    // The last digit of kSolved is 9. Emptying it leaves a puzzle that one key finishes.
    almost[80] = '0';
    QGuiApplication::clipboard()->setText(QString::fromStdString(almost));
    Win->cmdPaste();
    now += 30000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:30");
    Win->showMinimized();
    // The change of window state has to arrive before the time is moved on, or the pause would
    // begin too late. The same holds after showNormal.
    QCoreApplication::processEvents();
    now += 600000;
    Win->showNormal();
    QCoreApplication::processEvents();
    now += 12000;
    Win->Board()->Select(81);
    Type("9");
    ASSERT_EQ(Prompter.Log.size(), 1u);
    // 30 seconds before the pause and 12 after it make 0:42; the 600 seconds while minimised are
    // not counted.
    EXPECT_EQ(Prompter.Log[0].Text, "Well done: the puzzle is solved.\r\nTime taken: 0:42");
    now += 5000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:42") << "the clock stopped";
}

TEST_F(MainWindow, AfterSolveTheClockStopsWithoutATimeAndResetOrUndoLetsItRunAgain) {
    qint64 now = 1000;
    Win->Now = [&] { return now; };
    TheGame.options.ProtectGivens = false;
    QGuiApplication::clipboard()->setText(QString::fromStdString(kEasy));
    Win->cmdPaste();
    now += 20000;
    Win->cmdSolve();
    ASSERT_TRUE(TheGame.play.IsSolved());
    EXPECT_TRUE(Prompter.Log.empty()) << "a grid finished by Solve reports no time";
    // Long enough to show: a clock still running would read 1:20 instead of 0:20.
    now += 60000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:20") << "stopped";

    Win->cmdReset();
    // Only spans with an unsolved grid count: 20 seconds before Solve, 10 after Reset and 5 after
    // Solve is undone make 35.
    now += 10000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:30") << "Reset lets it run again from where it was";
    Win->cmdUndo();  // the Reset: the solved grid again
    EXPECT_TRUE(TheGame.play.IsSolved());
    now += 10000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:30") << "the solved grid again: stopped";
    Win->cmdUndo();  // the Solve
    EXPECT_FALSE(TheGame.play.IsSolved());
    now += 5000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:35") << "Undo of the solve lets it run again";

    // The player finishes it now: the time is named, but it is no best time.
    TheGame.play.SetLevel(kel::Level::Easy);
    for (int k = 1; k <= 81; ++k) {
        // Skips the filled cells, so the loop types the missing digits alone; the time stands
        // still meanwhile and the message names 0:35.
        if (TheGame.play.Symbol(k)) continue;
        Win->Board()->Select(k);
        Type(std::string(1, kSolved[static_cast<size_t>(k - 1)]).c_str());
    }
    ASSERT_TRUE(TheGame.play.IsSolved());
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_EQ(Prompter.Log[0].Text,
              "Well done: the puzzle is solved.\r\nTime taken: 0:35\r\n"
              "(Solve was used on this puzzle: the time is not kept as a best.)");
    // The first argument is the block size, so 3 stands for the 9x9 grid.
    EXPECT_EQ(Win->BestTime(3, kel::Level::Easy), std::nullopt);
}

TEST_F(MainWindow, UndoAndRedoOfTheLastEntryLetTheClockRunAndStopItWithoutAReport) {
    qint64 now = 1000;
    Win->Now = [&] { return now; };
    std::string almost = kSolved;
    almost[80] = '0';
    QGuiApplication::clipboard()->setText(QString::fromStdString(almost));
    Win->cmdPaste();
    now += 10000;
    Win->Board()->Select(81);
    Type("9");
    ASSERT_EQ(Prompter.Texts(), std::vector<std::string>{"Well done: the puzzle is solved.\r\nTime taken: 0:10"});
    now += 5000;
    // The 5 seconds before this fall into the stopped span. The clock goes on from 0:10, and the 3
    // seconds after it make 0:13.
    Win->cmdUndo();
    now += 3000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:13") << "runs again from where it stopped";
    Win->cmdRedo();
    now += 7000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:13") << "stopped again";
    // Redo brings back the finished grid and stops the clock, but adds no second message.
    EXPECT_EQ(Prompter.Log.size(), 1u) << "the grid is told finished once, when the player finished it";
}

TEST_F(MainWindow, AFinishedGridNamesTheBestTimeForItsLevelAndSize) {
    qint64 now = 0;
    Win->Now = [&] { return now; };
    std::string almost = kSolved;
    almost[80] = '0';
    // Plays one puzzle to its end in the given number of milliseconds and returns the message
    // shown. The puzzle is put straight into the game, so the clock is started here by hand.
    auto finish = [&](qint64 took) {
        Prompter.Clear();
        TheGame.play.PutPuzzle(almost, kel::Level::Hard);
        TheGame.clock.Start(now);
        now += took;
        Win->Board()->Select(81);
        Type("9");
        EXPECT_TRUE(TheGame.play.IsSolved());
        return Prompter.Log.empty() ? std::string() : Prompter.Log.back().Text;
    };
    const std::string head = "Well done: the puzzle is solved.\r\nTime taken: ";
    // 271000 ms are 4:31. The first time becomes the best without being called new, as there was
    // none to beat; the slower 5:00 leaves it alone, and 3:20 replaces it and says so.
    EXPECT_EQ(finish(271000), head + "4:31\r\nBest for Hard on 9\u00d79: 4:31");
    EXPECT_EQ(finish(300000), head + "5:00\r\nBest for Hard on 9\u00d79: 4:31");
    EXPECT_EQ(finish(200000), head + "3:20\r\nBest for Hard on 9\u00d79: 3:20, a new best");
    EXPECT_EQ(Win->BestTime(3, kel::Level::Hard), 200000) << "kept in the settings";
    // Reads the stored value itself, which fixes the key under which best times are kept: size,
    // then level name, in milliseconds.
    EXPECT_EQ(ui::OpenSettings()->value("best/9x9/Hard").toLongLong(), 200000);
}

// ---- Size on the screen ---------------------------------------------------------------

TEST(WindowPlace, TheFirstSizeFitsSmallScreensAndIsCentred) {
    // Free areas in logical pixels: 1920x1080 at 150 % with a 48-pixel panel, 1366x768 at
    // 100 % with a 40-pixel panel; a 16x16 board needs about 655x665 at scale 1 and is
    // preferred at scale 4/3 (32-pixel cells).
    struct Case {
        const char* Name;
        // Physical sizes divided by the screen scale: 1080 / 1.5 = 720 and 48 / 1.5 = 32, which
        // leaves a height of 688.
        QRect Available;
    };
    const Case cases[] = {
        {"1920x1080 at 150 %", QRect(0, 0, 1280, 720 - 32)},
        {"1366x768 at 100 %", QRect(0, 0, 1366, 768 - 40)},
        {"panel on top", QRect(0, 40, 1366, 728)},
    };
    // The part that grows with the scale. At 4/3, with the fixed height and the frame, the window
    // would be 887 + 50 + 29 = 966 high, more than each area in the table, so the size has to be
    // reduced in all the cases.
    const QSize design(655, 665);
    const QSize frame(6, 29);
    // Height that does not scale with the board, added to the board's height after scaling.
    const int fixed = 50;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QRect client = ui::InitialWindowRect(design, fixed, frame, c.Available, 4.0 / 3.0);
        // Adds the frame around the client area: half of the frame's width, 3, at the left, right
        // and bottom, and the remaining 26 of its height on top for the title bar.
        const QRect outer = client.adjusted(-frame.width() / 2, -(frame.height() - frame.width() / 2),
                                            frame.width() / 2, frame.width() / 2);
        EXPECT_TRUE(c.Available.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x"
                                                 << outer.height();
        // One pixel of tolerance, since an odd remainder cannot be split evenly.
        EXPECT_NEAR(outer.center().x(), c.Available.center().x(), 1);
        EXPECT_NEAR(outer.center().y(), c.Available.center().y(), 1);
    }
    // On a large screen the size asked for: scale 1 gives the designed size, 4/3 the 16x16
    // board with 32-pixel cells.
    EXPECT_EQ(ui::InitialWindowRect(design, fixed, frame, QRect(0, 0, 1920, 1040), 1.0).size(), QSize(655, 715));
    // Scaled sizes are rounded up: 655 * 4/3 = 873.3 becomes 874, and 665 * 4/3 = 886.7 becomes
    // 887.
    EXPECT_EQ(ui::InitialWindowRect(design, fixed, frame, QRect(0, 0, 1920, 1040), 4.0 / 3.0).size(),
              QSize(874, 887 + fixed));
}

TEST_F(MainWindow, TheSixteenBySixteenWindowFitsTheScreenItOpensOn) {
    SetBlockSize(4);
    const QRect available(0, 0, 1280, 688);
    // The area is passed in, so the result does not depend on the screen the test runs on.
    Win->PlaceOnScreen(available);
    QCoreApplication::processEvents();
    EXPECT_TRUE(available.contains(Win->frameGeometry())) << Win->frameGeometry().width() << "x"
                                                          << Win->frameGeometry().height();
    // Too low a screen for the designed board: the column labels go compact, two symbols to
    // a line, and the board is larger than designed.
    EXPECT_TRUE(Win->Layout().Compact);
    // With two symbols to a line a column label needs 8 lines instead of 16, and the height saved
    // goes to the board.
    EXPECT_GT(Win->Layout().Scale, 1.0);
    EXPECT_TRUE(Win->Surface()->rect().contains(Win->txtVerPos(16)->geometry()));
    EXPECT_TRUE(Win->Surface()->rect().contains(Win->txtHorPos(16)->geometry()));
}

// ---- Repainting -----------------------------------------------------------------------

// Counts moves and resizes of the widgets on the surface.
class GeometryWatch : public QObject {
public:
    // Counts both kinds of event together for all watched widgets; the test needs to know only
    // whether it stayed at 0.
    int Changes = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) ++Changes;
        // Lets each event through to its widget, so watching does not change what the window does.
        return false;
    }
};

TEST_F(MainWindow, AKeyPressRepaintsWithoutMovingOrResizingAnyWidget) {
    SetBlockSize(4);
    DesignSize();
    GeometryWatch watch;
    // Installed after the window has settled, so the moves of the new block size and of the resize
    // are not counted. Qt forgets a filter that is destroyed, so watch may go before the widgets.
    for (QWidget* w : Win->Surface()->findChildren<QWidget*>()) w->installEventFilter(&watch);
    const int paints = Win->Board()->PaintCount();
    Win->Board()->Select(1);
    // Entries change the label texts, marks and highlight, the changes most likely to trigger a
    // new layout.
    Type("123");
    Key(Qt::Key_Delete);
    Key(Qt::Key_Down);
    // Lets posted layout requests and repaints run; before that, a count of 0 would prove little.
    QCoreApplication::processEvents();
    EXPECT_EQ(watch.Changes, 0);
    // Shows that the keys had a visible effect, so the unchanged geometry does not come from a
    // board that ignored them.
    EXPECT_GT(Win->Board()->PaintCount(), paints);
}

} // namespace
} // namespace kel::test
