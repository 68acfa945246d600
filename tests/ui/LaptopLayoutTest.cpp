// The board on a laptop's screen and beside the status panel: the 16x16 board at a
// 1366x768 screen's free area gets the largest cells the area allows (compact column labels)
// and pencil marks of a readable size clear of the cell's edge; the status panel opens
// beside the board, never over it, for both sizes; the hint's question keeps clear of the
// board; the selected cell's marks shown enlarged in the status bar where the board's are small.
#include <QDockWidget>
#include <QFontInfo>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "MainWindowFixture.h"
#include "platform_qt/QtPrompter.h"
#include "support/PatternGrids.h"
#include "ui/frmStatus.h"

namespace kel::test {
namespace {

const QRect kLaptop(0, 0, 1366, 728);        // 1366x768 at 100 % with a 40-pixel panel
const QRect kDesktop(0, 0, 1920, 1040);      // 1920x1080 at 100 % with a 40-pixel panel

class LaptopLayout : public MainWindowFixture {
protected:
    void OnScreen(const QRect& available) {
        Win->AvailableArea = [available] { return available; };
        Win->PlaceOnScreen(available);
        QCoreApplication::processEvents();
    }
    int CellSide(int k = 1) const { return Win->Board()->CellRect(k).height(); }
    int MarkPixels() const { return QFontInfo(Win->Board()->PencilFont()).pixelSize(); }
    double MarkInkHeight() const {
        double h = 0;
        for (int i = 0; i < TheGame.play.SideLength(); ++i) h = std::max(h, Win->Board()->PencilMarkInk(1, i).height());
        return h;
    }
    // The board's cells, in the window's coordinates.
    QRect BoardInWindow() const {
        const ui::BoardView* b = Win->Board();
        return QRect(b->mapTo(Win.get(), QPoint(0, 0)), b->size());
    }
};

// ---- 16x16 on a laptop -----------------------------------------------------------------

TEST_F(LaptopLayout, SixteenBySixteenOnALaptopGetsTheLargestCellsAndReadableMarksClearOfTheEdge) {
    struct Case {
        const char* Name;
        QRect Available;
        bool Compact;   // compact column labels
        int MinCell;
    };
    for (const Case& c : {Case{"1366x768", kLaptop, true, 30}, Case{"1920x1080", kDesktop, false, 32}}) {
        SCOPED_TRACE(c.Name);
        SetBlockSize(4);
        OnScreen(c.Available);
        EXPECT_TRUE(c.Available.contains(Win->frameGeometry()));
        EXPECT_EQ(Win->Layout().Compact, c.Compact);
        EXPECT_GE(CellSide(), c.MinCell);
        if (c.Compact) {
            // The largest cells the area allows: a pixel more per cell needs the surface's
            // height over a cell's side more than the window has left (with its 29-pixel frame).
            EXPECT_GT(Win->height() + 29 + Win->Surface()->height() / CellSide(), c.Available.height());
        }
        // The labels inside the surface, under the grid, apart from each other.
        const QRect grid(Win->Board()->pos(), Win->Board()->size());
        for (int i = 1; i <= 16; ++i) {
            const QRect label = Win->txtVerPos(i)->geometry();
            EXPECT_TRUE(Win->Surface()->rect().contains(label)) << i;
            EXPECT_GT(label.top(), grid.bottom()) << i;
            if (i > 1) {
                EXPECT_FALSE(label.intersects(Win->txtVerPos(i - 1)->geometry())) << i;
            }
        }
        // Marks at least 8 pixels high, a pixel clear of the cell's edge line all round.
        EXPECT_GE(MarkInkHeight(), 8.0);
        for (int k : {1, 16, 241, 256})
            for (int i = 0; i < 16; ++i) {
                const QRectF ink = Win->Board()->PencilMarkInk(k, i);
                EXPECT_TRUE(QRectF(Win->Board()->CellRect(k).adjusted(2, 2, -2, -2)).contains(ink))
                    << "cell " << k << " mark " << i;
            }
    }
    // The 9x9 board is as before on both screens.
    for (const QRect& screen : {kLaptop, kDesktop}) {
        SetBlockSize(3);
        OnScreen(screen);
        EXPECT_EQ(CellSide(), 40);
        EXPECT_FALSE(Win->Layout().Compact);
    }
}

TEST_F(LaptopLayout, TheSelectedCellsMarksShowEnlargedInTheStatusBarWhereTheBoardsAreTooSmall) {
    SetBlockSize(4);
    OnScreen(QRect(0, 0, 1024, 560));  // a small netbook screen: 16x16 marks below 8 pixels
    ASSERT_LT(Win->Board()->PencilMarkHeight(), 8.0);
    QLabel* panel = Win->MarksPanel();
    TheGame.play.ToggleMark(2, '1');
    TheGame.play.ToggleMark(2, 'A');
    Win->Board()->Select(2);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->text(), "1 A");
    EXPECT_GT(QFontInfo(panel->font()).pixelSize(), QFontInfo(Win->StatusBar1()->font()).pixelSize());
    TheGame.play.ToggleMark(2, 'G');
    EXPECT_EQ(panel->text(), "1 A G") << "follows the marks";
    Win->Board()->Select(3);
    EXPECT_FALSE(panel->isVisible()) << "a cell without marks";
    Win->Board()->Select(2);
    EXPECT_TRUE(panel->isVisible());
    // Where the board's own marks are large enough, the status bar does not repeat them.
    OnScreen(kLaptop);
    ASSERT_GE(Win->Board()->PencilMarkHeight(), 8.0);
    EXPECT_FALSE(panel->isVisible());
}

// ---- The status panel beside the board ------------------------------------------------------

TEST_F(LaptopLayout, TheStatusPanelOpensBesideTheBoardAndNeverCoversIt) {
    for (const QRect& screen : {kLaptop, kDesktop})
        for (int n : {3, 4}) {
            SCOPED_TRACE(testing::Message() << screen.width() << " " << n);
            SetBlockSize(n);
            OnScreen(screen);
            const int cell = CellSide();
            const QSize alone = Win->size();
            Fill(n == 3 ? kEasy : PatternPuzzle(n));
            Win->cmdSolve();
            Win->cmdShowStatus();
            QCoreApplication::processEvents();
            ui::frmStatus* panel = Win->StatusWindow();
            ASSERT_NE(panel, nullptr);
            ASSERT_TRUE(panel->isVisible());
            EXPECT_FALSE(panel->isFloating());
            EXPECT_EQ(Win->dockWidgetArea(panel), Qt::RightDockWidgetArea);
            const QRect inWindow(panel->mapTo(Win.get(), QPoint(0, 0)), panel->size());
            EXPECT_FALSE(inWindow.intersects(BoardInWindow())) << "beside the board, not over it";
            for (int i = 1; i <= n * n; ++i) {
                const QRect row(Win->txtHorPos(i)->mapTo(Win.get(), QPoint(0, 0)), Win->txtHorPos(i)->size());
                EXPECT_FALSE(inWindow.intersects(row)) << "nor over the row labels " << i;
            }
            EXPECT_GE(inWindow.width(), ui::frmStatus::PreferredWidth() - 2);
            EXPECT_TRUE(screen.contains(Win->frameGeometry())) << "the window with the panel fits the screen";
            EXPECT_GE(CellSide(), 24);
            EXPECT_EQ(CellSide(), cell) << "these screens have room for the panel beside the board";
            EXPECT_GE(panel->lstSteps()->height(), 100) << "room to walk the steps";

            // Closed: the window gives the panel's room back.
            panel->btnClose()->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            EXPECT_EQ(Win->StatusWindow(), nullptr);
            EXPECT_EQ(Win->size(), alone);
            EXPECT_EQ(CellSide(), cell);
            EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget() : Win->focusWidget(), Win->Board());
        }
}

TEST_F(LaptopLayout, MovedToTheBoardsLeftThePanelStaysBesideItAndOpensThereAgain) {
    SetBlockSize(4);
    OnScreen(kLaptop);
    Fill(PatternPuzzle(4));
    Win->cmdSolve();
    Win->cmdShowStatus();
    QCoreApplication::processEvents();
    ui::frmStatus* panel = Win->StatusWindow();
    ASSERT_NE(panel, nullptr);
    Win->addDockWidget(Qt::LeftDockWidgetArea, panel);  // as the player drags it there
    QCoreApplication::processEvents();
    const QRect left(panel->mapTo(Win.get(), QPoint(0, 0)), panel->size());
    EXPECT_LT(left.right(), BoardInWindow().left());
    panel->btnClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    Win->cmdShowStatus();
    QCoreApplication::processEvents();
    ASSERT_NE(Win->StatusWindow(), nullptr);
    EXPECT_EQ(Win->dockWidgetArea(Win->StatusWindow()), Qt::LeftDockWidgetArea);
    const QRect again(Win->StatusWindow()->mapTo(Win.get(), QPoint(0, 0)), Win->StatusWindow()->size());
    EXPECT_FALSE(again.intersects(BoardInWindow()));
    EXPECT_TRUE(kLaptop.contains(Win->frameGeometry()));
}

TEST_F(LaptopLayout, AWindowKeptWithThePanelOpenComesBackWithoutItsWidth) {
    OnScreen(kDesktop);
    const QSize alone = Win->size();
    Fill(kEasy);
    Win->cmdSolve();
    Win->cmdShowStatus();
    QCoreApplication::processEvents();
    ASSERT_GT(Win->width(), alone.width());
    Win->SaveSettings();
    Win->StatusWindow()->btnClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    Win->resize(300, 300);
    Win->PlaceWindow();
    EXPECT_EQ(Win->size(), alone);
}

TEST_F(LaptopLayout, KeysWalkTheListAndEscapeThereGivesTheKeysBackToTheGrid) {
    Fill(kEasy);
    Win->cmdSolve();
    Win->cmdShowStatus();
    QCoreApplication::processEvents();
    QListWidget* list = Win->StatusWindow()->lstSteps();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Win->focusWidget(), list) << "the keys walk the steps at once: "
                                         << (Win->focusWidget() ? Win->focusWidget()->objectName().toStdString() : "");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Win->StatusWindow()->CurrentStep(), ui::frmStatus::GivensStep);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_GE(Win->StatusWindow()->CurrentStep(), 0);
    QTest::keyClick(list, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(Win->StatusWindow(), nullptr);
    EXPECT_FALSE(Win->Board()->ShowingPosition());
    EXPECT_EQ(Win->focusWidget(), Win->Board());
}

// ---- The hint's question -----------------------------------------------------------------------

// Answers No, noting what the window asks the question's box to keep clear of.
struct ClearanceWatcher final : Prompter {
    ui::frmSOLVER* Window = nullptr;
    std::vector<std::string> Questions;
    std::vector<QRect> KeptClear;
    void Message(const std::string&, const std::string&) override {}
    bool AskYesNo(const std::string& text, const std::string&) override {
        Questions.push_back(text);
        KeptClear.push_back(Window->QuestionKeepClear());
        return false;
    }
};

TEST_F(LaptopLayout, TheHintsQuestionKeepsClearOfTheBoard) {
    ClearanceWatcher watcher;
    ui::ShellServices s = FakeServices();
    s.prompter = &watcher;
    MakeWindow(s);
    watcher.Window = Win.get();
    Win->show();
    OnScreen(kLaptop);
    Fill(kEasy);
    EXPECT_TRUE(Win->QuestionKeepClear().isEmpty()) << "no question asked";
    Win->cmdHint();
    ASSERT_EQ(watcher.Questions.size(), 1u);
    EXPECT_EQ(watcher.Questions[0].rfind("Row ", 0), 0u) << "the hint's words: " << watcher.Questions[0];
    const QRect board(Win->Board()->mapToGlobal(QPoint(0, 0)), Win->Board()->size());
    EXPECT_TRUE(watcher.KeptClear[0].contains(board)) << "the cells";
    for (int i = 1; i <= 9; ++i) {
        const QRect row(Win->txtHorPos(i)->mapToGlobal(QPoint(0, 0)), Win->txtHorPos(i)->size());
        const QRect column(Win->txtVerPos(i)->mapToGlobal(QPoint(0, 0)), Win->txtVerPos(i)->size());
        EXPECT_TRUE(watcher.KeptClear[0].contains(row)) << "the rows' missing symbols " << i;
        EXPECT_TRUE(watcher.KeptClear[0].contains(column)) << "the columns' missing symbols " << i;
    }
    EXPECT_TRUE(QRect(Win->mapToGlobal(QPoint(0, 0)), Win->size()).contains(watcher.KeptClear[0]))
        << "and nothing beyond the window";
    EXPECT_TRUE(Win->QuestionKeepClear().isEmpty()) << "once answered";
    // Other questions go where they always went.
    Win->ChangeBlockSize(4);
    ASSERT_EQ(watcher.Questions.size(), 2u);
    EXPECT_TRUE(watcher.KeptClear[1].isEmpty());
}

TEST(QuestionPlace, TheBoxGoesBesideWhatItKeepsClearOf) {
    const QRect screen(0, 0, 1366, 728);
    const QSize box(300, 120);
    struct Case {
        const char* Name;
        QRect Clear;
        QPoint Expected;
    };
    const Case cases[] = {
        {"right of it", QRect(100, 50, 500, 500), QPoint(608, 50)},
        {"left of it, no room on the right", QRect(700, 50, 500, 500), QPoint(392, 50)},
        {"under it, no room beside", QRect(100, 50, 1100, 500), QPoint(100, 558)},
        {"over it, no room beside or under", QRect(100, 200, 1100, 500), QPoint(100, 72)},
        {"the corner, no room anywhere", QRect(50, 50, 1266, 628), QPoint(1066, 0)},
        {"right of it, kept on the screen", QRect(100, 650, 500, 60), QPoint(608, 608)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QPoint at = qt::QtPrompter::PlaceBeside(box, c.Clear, screen);
        EXPECT_EQ(at, c.Expected);
        if (std::string(c.Name) != "the corner, no room anywhere") {
            EXPECT_FALSE(QRect(at, box).intersects(c.Clear));
        }
        EXPECT_TRUE(screen.contains(QRect(at, box)));
    }
}

} // namespace
} // namespace kel::test
