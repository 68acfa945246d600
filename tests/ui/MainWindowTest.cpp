// The main window's grid: box and label positions for both block sizes, rebuilding,
// and the checked cell entry with its colours, messages, focus walk and labels.
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include "MainWindowFixture.h"

namespace kel::test {
namespace {

constexpr const char* kClash5 =
    "the digit 5 is not possible here.\r\nIt must already have been used in this row,column or 3x3 block";

using MainWindow = MainWindowFixture;

struct LayoutCase {
    int BlockSize;
    int Boxes;
    int Side;              // cell width and height
    int ProbeBox;          // a box and where it must be
    QPoint ProbeAt;
    int RowLabelX;         // left of every row label
    int ColumnLabelY;      // top of every column label
    QPoint LastBoxCorner;  // bottom-right of the last box (exclusive)
};

TEST_F(MainWindow, BoxesAndLabelsSitWhereTheGridPutsThem) {
    const LayoutCase cases[] = {
        {3, 81, 32, 10, {104, 50}, 422, 336, {412, 326}},
        {3, 81, 32, 4, {210, 18}, 422, 336, {412, 326}},
        {4, 256, 24, 5, {210, 18}, 528, 442, {518, 432}},
        {4, 256, 24, 17, {104, 42}, 528, 442, {518, 432}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.BlockSize);
        SCOPED_TRACE(c.ProbeBox);
        SetBlockSize(c.BlockSize);
        const int N = c.BlockSize * c.BlockSize;
        ASSERT_EQ(Win->CellBoxCount(), c.Boxes);
        EXPECT_EQ(Win->txtCELL(c.ProbeBox)->pos(), c.ProbeAt);
        EXPECT_EQ(Win->txtCELL(1)->pos(), QPoint(104, 18));
        EXPECT_EQ(Win->txtCELL(c.Boxes)->geometry().bottomRight() + QPoint(1, 1), c.LastBoxCorner);
        EXPECT_EQ(Win->txtCELL(c.ProbeBox)->size(), QSize(c.Side, c.Side));
        EXPECT_EQ(Win->txtCELL(c.ProbeBox)->font().bold(), c.BlockSize == 4);
        EXPECT_EQ(Win->txtCELL(c.ProbeBox)->font().pointSizeF(), c.BlockSize == 3 ? 16.0 : 8.0);
        for (int i = 1; i <= N; ++i) {
            EXPECT_EQ(Win->txtHorPos(i)->x(), c.RowLabelX);
            EXPECT_EQ(Win->txtVerPos(i)->y(), c.ColumnLabelY);
        }
        EXPECT_EQ(Win->txtHorPos(N + 1), nullptr);
        // Every box and label lies inside the window's surface.
        const QRect surface = Win->Surface()->rect();
        EXPECT_TRUE(surface.contains(Win->txtVerPos(N)->geometry())) << "column labels cut off";
        EXPECT_TRUE(surface.contains(Win->txtCELL(c.Boxes)->geometry()));
    }
}

TEST_F(MainWindow, StartsWithEmptyYellowBoxesAndFullLabels) {
    EXPECT_EQ(Win->windowTitle(), "Tolvane Kelmora 2006");
    ASSERT_EQ(Win->CellBoxCount(), 81);
    for (int k = 1; k <= 81; ++k) {
        EXPECT_TRUE(Text(k).isEmpty());
        EXPECT_EQ(Win->txtCELL(k)->palette().color(QPalette::Base), QColor(255, 255, 192));
        EXPECT_TRUE(Win->IsCellRed(k));
    }
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(Win->txtHorPos(i)->text(), "123456789");
        EXPECT_EQ(Win->txtVerPos(i)->text(), "123456789");
    }
    EXPECT_EQ(Win->LevLabel()->text(), "Level : ");
    EXPECT_EQ(Focused(), Win->txtCELL(1));
    EXPECT_FALSE(TheGame.options.UseRightClick);
    EXPECT_EQ(TheGame.book.BookPath,
              QCoreApplication::applicationDirPath().toStdString() + "/Kelmorabook.kbk");
    EXPECT_EQ(TheGame.printJob.PrintCount, 1);
    EXPECT_EQ(Win->Timer1()->interval(), 100);
}

TEST_F(MainWindow, ThreeToFourToThreeLeavesExactly81BoxesAndFullLabels) {
    Fill("500000000000000000000000000000000000000000000000000000000000000000000000000000000");
    SetBlockSize(4);
    EXPECT_EQ(Win->CellBoxCount(), 256);
    EXPECT_EQ(Win->txtHorPos(16)->text(), "123456789ABCDEFG");
    SetBlockSize(3);
    EXPECT_EQ(Win->CellBoxCount(), 81);
    // No box or label of the bigger grid is left behind on the surface.
    EXPECT_EQ(Win->Surface()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).size(), 82);
    EXPECT_EQ(Win->Surface()->findChildren<ui::LabelBox*>(Qt::FindDirectChildrenOnly).size(), 20);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(Win->txtHorPos(i)->text(), "123456789");
        EXPECT_EQ(Win->txtVerPos(i)->text(), "123456789");
    }
    EXPECT_TRUE(Text(1).isEmpty()) << "the cell values are not kept";
    EXPECT_FALSE(Win->FillingGrid);
}

struct EntryCase {
    int BlockSize;
    const char* Typed;
    const char* Kept;  // text left in the box
    bool Red;          // colour afterwards
};

TEST_F(MainWindow, OnlySymbolsOfTheGridAreKeptAndDroppedCharactersTurnTheBoxBlack) {
    const EntryCase cases[] = {
        {3, "5", "5", true}, {3, "A", "", false}, {3, "a", "", false}, {3, "0", "", false},
        {3, "G", "", false}, {3, "-", "", false}, {4, "A", "A", true}, {4, "G", "G", true},
        {4, "a", "", false}, {4, "H", "", false}, {4, "0", "", false},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " in block size " + std::to_string(c.BlockSize));
        if (TheGame.model.GRIDSIZE != c.BlockSize) SetBlockSize(c.BlockSize);
        Win->cmdClear();
        QTest::keyClicks(Win->txtCELL(7), c.Typed);
        EXPECT_EQ(Text(7), c.Kept);
        EXPECT_EQ(Win->IsCellRed(7), c.Red);
        EXPECT_EQ(Win->txtCELL(7)->palette().color(QPalette::Text),
                  c.Red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        EXPECT_TRUE(Prompter.Log.empty()) << "dropped without a message";
        EXPECT_EQ(Focused(), Win->txtCELL(8)) << "the focus walks on";
    }
}

TEST_F(MainWindow, ClashingSymbolIsRefusedWithTheMessageAndTheFocusMovesOn) {
    Win->SetCellText(5, "5");   // same row as cell 1
    Win->SetCellText(28, "7");  // same column as cell 1
    Win->SetCellText(21, "9");  // same block as cell 1
    for (const char* typed : {"5", "7", "9"}) {
        SCOPED_TRACE(typed);
        Prompter.Clear();
        QTest::keyClicks(Win->txtCELL(1), typed);
        ASSERT_EQ(Prompter.Log.size(), 1u);
        EXPECT_EQ(Prompter.Log[0].Text, std::string("the digit ") + typed +
                                            " is not possible here.\r\nIt must already have been "
                                            "used in this row,column or 3x3 block");
        EXPECT_FALSE(Prompter.Log[0].Question);
        EXPECT_TRUE(Text(1).isEmpty());
        EXPECT_TRUE(Win->IsCellRed(1)) << "a refused symbol leaves the colour alone";
        EXPECT_EQ(Focused(), Win->txtCELL(2));
    }
    EXPECT_EQ(Win->txtHorPos(1)->text(), "12346789");
}

TEST_F(MainWindow, SixteenBySixteenClashUsesTheSameWords) {
    SetBlockSize(4);
    Win->SetCellText(16, "5");
    Win->SetCellText(1, "5");
    ASSERT_EQ(Prompter.Texts(), std::vector<std::string>{kClash5});
    EXPECT_TRUE(Text(1).isEmpty());
}

TEST_F(MainWindow, TheLastBoxWrapsTheFocusToTheFirst) {
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        SetBlockSize(n);
        const int last = Win->CellBoxCount();
        Win->txtCELL(last - 1)->setFocus();
        QTest::keyClicks(Win->txtCELL(last), "1");
        EXPECT_EQ(Text(last), "1");
        EXPECT_EQ(Focused(), Win->txtCELL(1));
    }
}

TEST_F(MainWindow, RetypingTheSameSymbolIsAccepted) {
    Win->SetCellText(40, "6");
    Win->txtCELL(40)->selectAll();
    QTest::keyClicks(Win->txtCELL(40), "6");
    EXPECT_EQ(Text(40), "6");
    EXPECT_TRUE(Prompter.Log.empty());
    // A symbol used elsewhere in the cell's units only.
    Win->ComputeCellChoices(40);
    EXPECT_TRUE(Win->CellChoices.contains('6')) << "the cell's own text is not counted";
}

TEST_F(MainWindow, LabelsListWhatEachRowAndColumnStillLacks) {
    Win->SetCellText(1, "5");
    Win->SetCellText(2, "3");
    Win->SetCellText(19, "9");
    EXPECT_EQ(Win->txtHorPos(1)->text(), "1246789");
    EXPECT_EQ(Win->txtVerPos(1)->text(), "1234678");
    EXPECT_EQ(Win->txtVerPos(2)->text(), "12456789");
    EXPECT_EQ(Win->txtHorPos(3)->text(), "12345678");
    // Emptying a cell gives its symbol back; while a command fills the grid the
    // labels wait for the command's own refresh.
    Win->SetCellText(1, "");
    EXPECT_EQ(Win->txtHorPos(1)->text(), "12456789");
    Win->FillingGrid = true;
    Win->SetCellText(81, "4");
    EXPECT_EQ(Win->txtHorPos(9)->text(), "123456789");
    Win->FillingGrid = false;
    Win->RefreshLabels();
    EXPECT_EQ(Win->txtHorPos(9)->text(), "12356789");
    EXPECT_EQ(Win->txtVerPos(9)->text(), "12356789");
}

TEST_F(MainWindow, ClearEmptiesTheGridPaintsItRedAndResetsTheLevelLabel) {
    Fill("530070000600195000098000060800060003400803001700020006060000280000419005000080079");
    Win->SetCellText(3, "x");  // dropped: the box turns black
    ASSERT_FALSE(Win->IsCellRed(3));
    Win->LevLabel()->setText("Level : Hard");
    Win->cmdClear();
    for (int k = 1; k <= 81; ++k) {
        EXPECT_TRUE(Text(k).isEmpty());
        EXPECT_TRUE(Win->IsCellRed(k));
    }
    EXPECT_EQ(Win->LevLabel()->text(), "Level : ");
    EXPECT_EQ(Win->txtHorPos(1)->text(), "123456789");
    EXPECT_EQ(TheGame.model.PuzzleString, std::string(81, '0'));
    // A symbol typed now shows red; after a dropped character, black.
    QTest::keyClicks(Win->txtCELL(3), "4");
    EXPECT_TRUE(Win->IsCellRed(3));
    QTest::keyClicks(Win->txtCELL(4), "z");
    QTest::keyClicks(Win->txtCELL(4), "8");
    EXPECT_EQ(Text(4), "8");
    EXPECT_FALSE(Win->IsCellRed(4));
}

TEST_F(MainWindow, GridStringAndHasPuzzle) {
    EXPECT_EQ(Win->GridString().toStdString(), std::string(81, '0'));
    EXPECT_FALSE(Win->HasPuzzle()) << "an empty grid is no puzzle";
    Win->SetCellText(2, "8");
    EXPECT_EQ(Win->GridString().toStdString(), "08" + std::string(79, '0'));
    EXPECT_TRUE(Win->HasPuzzle());
    Fill(kSolved);
    EXPECT_EQ(Win->GridString().toStdString(), kSolved);
    EXPECT_FALSE(Win->HasPuzzle()) << "a full grid is no puzzle";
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
        EXPECT_EQ(actions[i]->data().toString(), expected[static_cast<size_t>(i)].first);
        EXPECT_EQ(actions[i]->toolTip(), expected[static_cast<size_t>(i)].second);
        EXPECT_FALSE(actions[i]->icon().pixmap(32, 32).isNull()) << "picture of " << i;
    }
}

TEST_F(MainWindow, ToolBarKeysOpenTheirMenusAndUnknownKeysDoNothing) {
    Fill("530070000600195000098000060800060003400803001700020006060000280000419005000080079");
    const QString before = Win->GridString();
    for (const char* key : {"", "Create", "solve ", "clear", "exit", "unknown"}) {
        Win->ToolbarClicked(key);
        EXPECT_EQ(Win->GridString(), before) << key;
    }
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_TRUE(Progress.Events.empty());
    for (QMenu* m : {Win->mnuLevel(), Win->mnuSave(), Win->mnuPrint()}) EXPECT_FALSE(m->isVisible());

    const std::pair<const char*, QMenu*> menus[] = {
        {"create", Win->mnuLevel()}, {"save", Win->mnuSave()}, {"print", Win->mnuPrint()}};
    for (const auto& [key, menu] : menus) {
        Win->ToolbarClicked(key);
        EXPECT_TRUE(menu->isVisible()) << key;
        menu->hide();
    }
    EXPECT_EQ(Win->GridString(), before);
}

TEST_F(MainWindow, HiddenMenusCarryTheirItems) {
    QStringList levels;
    for (int i = 0; i < 7; ++i) levels << Win->mnuLev(i)->text();
    EXPECT_EQ(levels.join(","), "Easy,Mild,Moderate,Difficult,Hard,Harder,Hardest");
    EXPECT_EQ(Win->mnuSaveFile()->text(), "Save as File");
    EXPECT_EQ(Win->mnuSaveBook()->text(), "Save in Book");
    EXPECT_EQ(Win->mnuPrintThis()->text(), "This Puzzle");
    EXPECT_EQ(Win->mnuPrintBook()->text(), "Print more puzzles");
    // None of them is on the menu bar, which has "&File" only.
    const auto bar = Win->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), "&File");
    QStringList file;
    for (QAction* a : bar[0]->menu()->actions()) file << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(file.join(","), "Help,-,&Exit");
}

TEST_F(MainWindow, CommandButtonsHideUnderTheToolBar) {
    const QRect bar = Win->Toolbar1()->geometry();
    for (const char* name : {"BtnCreate", "btnLoad", "BtnSave", "btnHint", "BtnShowStatus", "cmdSOLVE",
                             "btnReset", "btnOptions", "btnPrint", "btnTest", "cmdCLEAR"}) {
        QPushButton* b = Win->Button(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(bar.contains(b->geometry())) << name;
    }
    // They still work by keyboard: "Clear" clears.
    Win->SetCellText(1, "3");
    Win->LevLabel()->setText("Level : Mild");
    Win->Button("cmdCLEAR")->click();
    EXPECT_TRUE(Text(1).isEmpty());
    EXPECT_EQ(Win->LevLabel()->text(), "Level : ");
}

TEST_F(MainWindow, RightMouseDownOnABoxGoesToThePopUp) {
    // With the option off the pop-up answers with its message; the box's own menu never shows.
    QTest::mouseClick(Win->txtCELL(12), Qt::RightButton);
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Right click not activated"});
    Prompter.Clear();
    QTest::mouseClick(Win->txtCELL(12), Qt::LeftButton);
    EXPECT_TRUE(Prompter.Log.empty());
}

} // namespace
} // namespace kel::test
