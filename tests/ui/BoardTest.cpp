// The board as the player sees it and as assistive technology reads it: the window's size
// after a change of block size, the size and place of pencil marks, the colours on a light
// and a dark palette (from a screenshot), cells marked while a hint question is shown, and
// the board as an accessible table.
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <set>

#include "MainWindowFixture.h"

namespace kel::test {
namespace {

const QRect kLargeScreen(0, 0, 1920, 1040);  // 1920x1080 at 100 % with a 40-pixel panel
const QRect kSmallScreen(0, 0, 1366, 728);   // 1366x768 at 100 %

// Fixture for the tests of the board: it puts the window on a screen of a chosen size and measures
// the result from the widgets' own geometry. AccessibleBoard builds on it.
class Board : public MainWindowFixture {
protected:
    // The window on a screen with this free area, placed as at a first start.
    void OnScreen(const QRect& available) {
        // Captured by value, because the window asks for the area again later, for instance when
        // the block size changes. Tests may replace this function midway to act as if the screen
        // had shrunk.
        Win->AvailableArea = [available] { return available; };
        Win->PlaceOnScreen(available);
        QCoreApplication::processEvents();
    }
    int CellHeight(int k = 1) const { return Win->Board()->CellRect(k).height(); }
    // The empty band between the lowest column label and the bottom of the surface.
    int SpaceUnderLabels() const {
        int bottom = 0;
        // Stops at the first number that has no label, so it serves 9 and 16 columns alike.
        // QRect::bottom() is the last row inside the label, hence the + 1: a label at y 400 with
        // height 100 has bottom() 499 and ends at 500, which leaves 10 on a surface 510 high.
        for (int i = 1; Win->txtVerPos(i); ++i) bottom = std::max(bottom, Win->txtVerPos(i)->geometry().bottom() + 1);
        return Win->Surface()->height() - bottom;
    }
    // ToggleMark would take away a mark that is already there, so each symbol's bit is looked at
    // first and just the missing ones are toggled. The bit is the symbol's place in the symbol
    // set. Calling this twice on a cell therefore changes nothing the second time.
    void MarkEverySymbol(int k) {
        for (char s : TheGame.play.SymbolSet())
            if (!(TheGame.play.Marks(k) & (1u << TheGame.play.SymbolSet().find(s)))) TheGame.play.ToggleMark(k, s);
    }
};

// ---- Size ---------------------------------------------------------------------------------

struct FitCase {
    const char* Name;
    QRect Available;
    QPoint MoveTo;       // where the 9x9 window is put before the switch (null: as placed)
    int MinCell16;       // the smallest 16x16 cell allowed
    bool MustMove;       // the 16x16 window does not fit where the 9x9 one was
};

// Each case goes from 9x9 to 16x16 and back on one window. The sizes and the place noted before
// the switch are what the later checks compare with, so they must be read after the pending events
// have run.
TEST_F(Board, ChangingTheBlockSizeFitsTheWindowToTheNewBoard) {
    // In the second case the window starts at x 1300, which leaves 620 pixels to the right edge of
    // a 1920-pixel screen. The sixteen cells of 32 pixels alone take 512 of them, before labels
    // and everything beside the board, so the window must move.
    const FitCase cases[] = {
        {"large screen", kLargeScreen, {10, 10}, 32, false},
        {"large screen, window near the right edge", kLargeScreen, {1300, 100}, 32, true},
        {"small screen", kSmallScreen, {}, 24, true},
        {"panel on top", QRect(0, 40, 1366, 728), {}, 24, true},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetBlockSize(3);
        OnScreen(c.Available);
        EXPECT_EQ(CellHeight(), 40) << "comfortable 9x9 cells where the screen has room";
        // A QPoint of (0, 0) counts as null, so a case that gives no point keeps the place chosen
        // by OnScreen, and no case can ask for the top left corner itself.
        if (!c.MoveTo.isNull()) Win->move(c.MoveTo);
        QCoreApplication::processEvents();
        const QSize nineSize = Win->size();
        const QPoint before = Win->frameGeometry().topLeft();

        SetBlockSize(4);
        QCoreApplication::processEvents();
        const QRect frame = Win->frameGeometry();
        // frameGeometry() includes the title bar and borders of the window manager, so the whole
        // window has to fit the free area, not just its contents.
        EXPECT_TRUE(c.Available.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                                 << frame.height();
        EXPECT_GE(CellHeight(), c.MinCell16);
        // With enough room the cell size is exact; on the smaller areas MinCell16 is a lower bound
        // alone.
        if (c.Available == kLargeScreen) {
            EXPECT_EQ(CellHeight(), 32);
        }
        EXPECT_GT(Win->height(), nineSize.height()) << "the window grew";
        if (c.MustMove) {
            // One pixel of slack, since the centre of a rectangle with an even side is rounded to
            // a whole pixel.
            EXPECT_NEAR(frame.center().x(), c.Available.center().x(), 1) << "centred when it must move";
            EXPECT_NEAR(frame.center().y(), c.Available.center().y(), 1);
        } else {
            EXPECT_EQ(frame.topLeft(), before) << "stays where it was when it fits";
        }
        // The sixteenth labels are the last ones of the new grid, so they would be the first to be
        // cut off if the surface had kept its 9x9 layout.
        EXPECT_TRUE(Win->Surface()->rect().contains(Win->txtVerPos(16)->geometry()));
        EXPECT_TRUE(Win->Surface()->rect().contains(Win->txtHorPos(16)->geometry()));
        EXPECT_LE(SpaceUnderLabels(), 12) << "no empty band under the board";

        SetBlockSize(3);
        QCoreApplication::processEvents();
        EXPECT_EQ(CellHeight(), 40);
        // Compared exactly, so that switching back and forth does not let the window creep larger
        // or smaller.
        EXPECT_EQ(Win->size(), nineSize) << "back to the 9x9 size";
        EXPECT_LE(SpaceUnderLabels(), 10);
    }
}

// The enlargement is carried over as a ratio to the usual cell size of each grid. 48 against the
// usual 40 is 1.2, and 1.2 times 32 is 38.4, painted as 38. The first screen is large enough not
// to limit this; the second part repeats the switch where the free area may limit it.
TEST_F(Board, ABoardThePlayerEnlargedStaysAsLargeInProportion) {
    OnScreen(QRect(0, 0, 2560, 1560));
    // The scale counts from 32-pixel cells, so 1.5 gives 48, while the 9x9 board starts at 40.
    Win->resize(Win->ClientSizeAt(1.5));  // 48-pixel cells
    QCoreApplication::processEvents();
    ASSERT_EQ(CellHeight(), 48);
    SetBlockSize(4);
    QCoreApplication::processEvents();
    EXPECT_EQ(CellHeight(), 38) << "32 pixels enlarged as the 9x9 board was (48/40)";
    // Within the screen, even when that is smaller than the enlarged board.
    Win->AvailableArea = [] { return kLargeScreen; };
    SetBlockSize(3);
    OnScreen(kLargeScreen);
    Win->resize(Win->ClientSizeAt(1.5));
    QCoreApplication::processEvents();
    SetBlockSize(4);
    QCoreApplication::processEvents();
    EXPECT_TRUE(kLargeScreen.contains(Win->frameGeometry()));
    // The limit may cost some of the enlargement, but the cells must still be larger than the
    // usual 32.
    EXPECT_GT(CellHeight(), 32);
}

TEST_F(Board, ColumnLabelsHoldTheirSymbolsOnePerLine) {
    OnScreen(kLargeScreen);
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        SetBlockSize(n);
        OnScreen(kLargeScreen);
        const ui::LabelBox* label = Win->txtVerPos(1);
        // The text is the bare symbols, 9 or 16 characters without line breaks; stacking them is
        // left to the label.
        ASSERT_EQ(label->text().size(), n * n);
        // The label must be as high as one full line of its font for each symbol, less 2 pixels:
        // with a line spacing of 12, nine symbols need at least 106.
        EXPECT_GE(label->height(), QFontMetrics(label->font()).lineSpacing() * n * n - 2) << "no squeezed symbols";
    }
}

// ---- Pencil marks -------------------------------------------------------------------------

TEST_F(Board, PencilMarksAreLargeAndStayInsideTheSelectionFrame) {
    struct Case {
        int BlockSize;
        double Share;  // of the cell height, at least
    };
    // With cells of 40 and 32 pixels, these shares ask for marks of at least 16 pixels on 9x9 and
    // 9.6 on 16x16.
    for (const Case c : {Case{3, 0.4}, Case{4, 0.3}}) {
        SCOPED_TRACE(c.BlockSize);
        SetBlockSize(c.BlockSize);
        OnScreen(kLargeScreen);
        const int N = c.BlockSize * c.BlockSize;
        // Cell 11 on 9x9 and cell 18 on 16x16, which is B2 in both.
        const int k = N + 2;  // an inner cell, with neighbours on every side
        MarkEverySymbol(k);
        Win->Board()->setFocus();
        // Selecting the cell makes the board draw its selection frame, which the marks must stay
        // clear of.
        Win->Board()->Select(k);
        QCoreApplication::processEvents();

        ui::BoardView* board = Win->Board();
        const QRect cell = board->CellRect(k);
        // A point is 1/72 of an inch, so the size in points times the dots per inch over 72 gives
        // pixels: 12 points at 96 dpi are 16 pixels. The tiny allowance in the check below covers
        // rounding in this sum.
        const double pixels = board->PencilFont().pointSizeF() * board->logicalDpiY() / 72.0;
        EXPECT_GE(pixels, c.Share * cell.height() - 1e-6);
        const int f = board->FrameInset();
        const QRectF inside = QRectF(cell).adjusted(f, f, -f, -f);
        std::vector<QRectF> inks;
        for (int i = 0; i < N; ++i) {
            const QRectF ink = board->PencilMarkInk(k, i);
            EXPECT_TRUE(inside.contains(ink)) << "mark " << i << " under the frame or over the border";
            // Side by side they do not touch; one above the other they share at most the
            // blurred edges of their symbols.
            for (const QRectF& other : inks) {
                const QRectF both = ink.intersected(other);
                EXPECT_TRUE(both.isEmpty() || both.width() <= 1 || both.height() <= 2) << "mark " << i << " overlaps";
            }
            // Marks are laid out in rows of BlockSize. On 9x9, mark 4 must lie to the right of
            // mark 3, while mark 6 starts a new row and must lie lower than mark 5. Mark 0 has
            // nothing before it to compare with.
            if (i % c.BlockSize) {
                EXPECT_GT(ink.center().x(), inks.back().center().x()) << "mark " << i;
            } else if (i) {
                EXPECT_GT(ink.center().y(), inks.back().center().y()) << "mark " << i;
            }
            // Added after the comparisons, so that inks.back() above is the mark before this one
            // and no mark is compared with itself.
            inks.push_back(ink);
        }
        // What is painted inside the frame belongs to some mark.
        const QImage image = board->grab().toImage();
        // The corner just inside the frame serves as the background colour; each pixel that
        // differs from it counts as ink.
        const QColor back = image.pixelColor(cell.x() + f, cell.y() + f);
        int strays = 0;
        for (int y = cell.y() + f; y < cell.y() + cell.height() - f; ++y)
            for (int x = cell.x() + f; x < cell.x() + cell.width() - f; ++x) {
                if (image.pixelColor(x, y) == back) continue;
                bool inMark = false;
                // A pixel is judged by its centre, hence the 0.5, and each mark is widened by one
                // pixel to take in the soft edges of its symbol.
                for (const QRectF& ink : inks) inMark = inMark || ink.adjusted(-1, -1, 1, 1).contains(QPointF(x + 0.5, y + 0.5));
                if (!inMark) ++strays;
            }
        EXPECT_EQ(strays, 0) << "ink outside the places the marks are said to be";
    }
}

// ---- Colours ------------------------------------------------------------------------------

QPalette DarkPalette() {
    // Sets Base and Text as well, which the light palette below leaves at their defaults: without
    // them a dark window could keep a light field behind dark text.
    QPalette p;
    p.setColor(QPalette::Window, QColor(45, 45, 45));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(70, 70, 70));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    return p;
}

QPalette LightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    p.setColor(QPalette::Button, QColor(225, 225, 225));
    p.setColor(QPalette::ButtonText, QColor(0, 0, 0));
    return p;
}

// Whether the rectangle holds a pixel of exactly this colour.
bool Shows(const QImage& image, const QRect& r, const QColor& colour) {
    // The match is exact, so text with smoothed edges is found by the pixels its strokes cover
    // fully. The rectangle is taken in pixels of the image, with no device ratio applied.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

// Needs no window: the colours are worked out from the palette alone. Backgrounds have to differ
// from the unit's shade, while inks need a distance of 80 on Qt's lightness scale of 0 to 255 to
// be readable.
TEST(BoardColours, AStepDrawnReadsOnALightAndADarkPalette) {
    for (const QPalette& palette : {LightPalette(), DarkPalette()}) {
        const ui::BoardColours c = ui::BoardColours::For(palette);
        SCOPED_TRACE(ui::BoardColours::IsDark(palette) ? "dark" : "light");
        // The unit's shade is none of the other backgrounds.
        for (const QColor& other : {c.Cell, c.Shade, c.Same, c.Selected, c.Wrong, c.Hinted, c.Clashing})
            EXPECT_NE(c.StepUnit, other) << other.name().toStdString();
        // The marks of the step stand out from every background they are drawn on.
        for (const QColor& ink : {c.StepStruck, c.StepPlaced, c.StepReason})
            for (const QColor& ground : {c.Cell, c.StepUnit, c.Hinted, c.Shade})
                EXPECT_GE(std::abs(ink.lightness() - ground.lightness()), 80)
                    << ink.name().toStdString() << " on " << ground.name().toStdString();
    }
}

// Puts one cell into each state the board can paint, takes a single picture and reads the colours
// back from it. Most checks compare what is painted with the board's own colour table or with
// another cell, so a changed colour passes as long as the states stay apart.
TEST_F(Board, EveryColourStaysDistinctOnALightAndADarkPalette) {
    struct Case {
        const char* Name;
        QPalette Palette;
    };
    for (const Case& c : {Case{"light", LightPalette()}, Case{"dark", DarkPalette()}}) {
        SCOPED_TRACE(c.Name);
        Win->setPalette(c.Palette);
        OnScreen(kLargeScreen);
        Fill(kEasy);                         // cell 1 holds a given 5, cell 15 another 5
        TheGame.play.Enter(3, '4');          // an entry in the first row
        TheGame.play.Enter(78, '2');         // an entry far from the selection
        MarkEverySymbol(41);
        // Must come after the entries and marks above, because any change to the board would take
        // the highlight away again.
        TheGame.play.HighlightWrong({3});         // until the next change
        Win->Board()->SetHighlightedCells({51}, ui::HighlightKind::Hinted);
        Win->Board()->SetHighlightedCells({60, 61}, ui::HighlightKind::Clashing);
        Win->Board()->setFocus();
        // Selecting cell 1 with its 5 also gives cell 15, the other 5, the look of a cell with the
        // same symbol.
        Win->Board()->Select(1);
        QCoreApplication::processEvents();

        const QImage shot = Win->grab().toImage();
        if (const QByteArray dir = qgetenv("KELMORA_SCREENSHOT_DIR"); !dir.isEmpty())
            shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString("board-9-%1.png").arg(c.Name)));
        const ui::BoardView* board = Win->Board();
        const int f = board->FrameInset();
        // The picture covers the whole window, so the board's cell rectangles are shifted by its
        // place there.
        const QPoint offset = board->mapTo(Win.get(), QPoint(0, 0));
        const auto cellOnShot = [&](int k) { return board->CellRect(k).translated(offset); };
        // The background just inside any frame.
        const auto back = [&](int k) { return shot.pixelColor(cellOnShot(k).topLeft() + QPoint(f + 1, f + 1)); };
        const ui::BoardColours& colours = board->Colours();
        ASSERT_EQ(ui::BoardColours::IsDark(c.Palette), std::string(c.Name) == "dark");

        struct Sample {
            const char* What;
            QColor Seen;
        };
        // One sample for each of seven backgrounds, compared in 21 pairs. Cell 49 lies in the
        // middle block and cell 5 in the one at the top middle, so the first two are a plain and a
        // shaded block.
        const Sample backs[] = {
            {"cell", back(49)},       {"shade", back(5)},       {"same symbol", back(15)}, {"selected", back(1)},
            {"wrong", back(3)},       {"hinted", back(51)},     {"clashing", back(60)},
        };
        for (size_t i = 0; i < std::size(backs); ++i)
            for (size_t j = i + 1; j < std::size(backs); ++j)
                EXPECT_NE(backs[i].Seen, backs[j].Seen) << backs[i].What << " and " << backs[j].What;
        EXPECT_EQ(back(51), colours.Hinted);
        EXPECT_EQ(back(60), colours.Clashing);
        // Frames lie over the cell's edge line and the neighbour's, not over the inside.
        for (int x : {-1, 0}) {
            EXPECT_EQ(shot.pixelColor(cellOnShot(51).topLeft() + QPoint(x, 5)), colours.HintedFrame) << x;
            EXPECT_EQ(shot.pixelColor(cellOnShot(60).topLeft() + QPoint(x, 5)), colours.ClashingFrame) << x;
            // The selected cell is read along its top edge and the other two along their left
            // edge, each 5 pixels from the corner so that the crossing lines do not matter.
            EXPECT_EQ(shot.pixelColor(cellOnShot(1).topLeft() + QPoint(5, x)), colours.Frame) << x;
        }

        // Givens, entries and marks in their own inks.
        EXPECT_TRUE(Shows(shot, cellOnShot(15), colours.Given));
        // Asked both ways for cells 15 and 78: the right ink is there and the other one is not, so
        // a given and an entry cannot pass for each other.
        EXPECT_FALSE(Shows(shot, cellOnShot(15), colours.Entry));
        EXPECT_TRUE(Shows(shot, cellOnShot(78), colours.Entry));
        EXPECT_FALSE(Shows(shot, cellOnShot(78), colours.Given));
        EXPECT_TRUE(Shows(shot, cellOnShot(41), colours.Marks));
        EXPECT_NE(colours.Marks, colours.Entry);
        EXPECT_NE(colours.Marks, colours.Given);

        // The labels lie on the window's own colour: no bars of another grey.
        const QColor window = shot.pixelColor(Win->Surface()->mapTo(Win.get(), QPoint(Win->Surface()->width() - 2, Win->Surface()->height() - 2)));
        // Read 2 pixels in from the bottom right corner of the surface, beyond the labels; the
        // labels are then compared with this colour.
        EXPECT_EQ(window, c.Palette.color(QPalette::Window));
        for (int i = 1; i <= 9; ++i) {
            const QRect row = Win->txtHorPos(i)->geometry().translated(Win->Surface()->mapTo(Win.get(), QPoint(0, 0)));
            EXPECT_EQ(shot.pixelColor(row.right() - 1, row.center().y()), window) << "row label " << i;
            const QRect column = Win->txtVerPos(i)->geometry().translated(Win->Surface()->mapTo(Win.get(), QPoint(0, 0)));
            EXPECT_EQ(shot.pixelColor(column.center().x(), column.bottom() - 1), window) << "column label " << i;
            // The label's text reads on it.
            EXPECT_TRUE(Shows(shot, row, c.Palette.color(QPalette::WindowText))) << "row label " << i;
        }
        // The marked cells belong to the 9x9 grid and are taken off before the size changes.
        Win->Board()->ClearHighlightedCells();

        // 16x16: the same look, the labels' symbols stacked to the bottom of their boxes.
        SetBlockSize(4);
        OnScreen(kLargeScreen);
        TheGame.play.Enter(1, 'A');
        TheGame.play.Enter(18, 'G');
        for (int k : {3, 40, 100, 255}) MarkEverySymbol(k);
        Win->Board()->SetHighlightedCells({120}, ui::HighlightKind::Hinted);
        Win->Board()->SetHighlightedCells({130, 131}, ui::HighlightKind::Clashing);
        Win->Board()->Select(40);
        QCoreApplication::processEvents();
        const QImage shot16 = Win->grab().toImage();
        if (const QByteArray dir = qgetenv("KELMORA_SCREENSHOT_DIR"); !dir.isEmpty())
            shot16.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString("board-16-%1.png").arg(c.Name)));
        const QPoint surface16 = Win->Surface()->mapTo(Win.get(), QPoint(0, 0));
        for (int i = 1; i <= 16; ++i) {
            const QRect row = Win->txtHorPos(i)->geometry().translated(surface16);
            // The colour still comes from the 9x9 picture, so the background must not change with
            // the grid size.
            EXPECT_EQ(shot16.pixelColor(row.right() - 1, row.center().y()), window) << "row label " << i;
        }
        const QRect column = Win->txtVerPos(16)->geometry().translated(surface16);
        // The symbols are stacked to the bottom of the box, so its top left corner shows bare
        // window.
        EXPECT_EQ(shot16.pixelColor(column.left(), column.top()), window);
        // The board's place is worked out anew, since the offset above was taken while the window
        // had its 9x9 layout.
        EXPECT_TRUE(Shows(shot16, Win->Board()->CellRect(40).translated(board->mapTo(Win.get(), QPoint(0, 0))),
                          colours.Marks));
        Win->Board()->ClearHighlightedCells();
        // The dark pass fills in a 9x9 puzzle again and needs the small grid back.
        SetBlockSize(3);
    }
}

// ---- Hint ---------------------------------------------------------------------------------

// Notes which cells of the board are marked as hinted while a question is shown.
class WatchingPrompter : public FakePrompter {
public:
    // Null until the test sets it; a question asked before that is noted with no cells marked.
    const ui::BoardView* Board = nullptr;
    std::vector<std::vector<int>> MarkedWhenAsked;
    // Looks at the board before passing the question on, because the marks are expected to be gone
    // once the hint is over. An entry is added even when no cell is marked, so the number of
    // entries is the number of questions.
    bool AskYesNo(const std::string& text, const std::string& title = {}) override {
        std::vector<int> marked;
        for (int k = 1; Board && k <= Board->Grid().CellCount(); ++k)
            if (Board->IsHighlighted(k, ui::HighlightKind::Hinted)) marked.push_back(k);
        MarkedWhenAsked.push_back(marked);
        return FakePrompter::AskYesNo(text, title);
    }
};

TEST_F(Board, TheHintedCellIsMarkedWhileTheQuestionIsShown) {
    WatchingPrompter watcher;
    ui::ShellServices s = FakeServices();
    s.prompter = &watcher;
    // The prompter is handed over when the window is made, so a new window is built here, and the
    // pointer to its board has to be taken afterwards.
    MakeWindow(s);
    Win->show();
    watcher.Board = Win->Board();
    Fill(kEasy);
    // The refusal comes first: it leaves the grid as filled, so the second pass gets its hint from
    // the same position.
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        watcher.MarkedWhenAsked.clear();
        watcher.Answers = {answer};
        const std::string before = Grid();
        Win->cmdHint();
        ASSERT_EQ(watcher.MarkedWhenAsked.size(), 1u);
        ASSERT_EQ(watcher.MarkedWhenAsked[0].size(), 1u) << "one cell marked";
        const int k = watcher.MarkedWhenAsked[0][0];
        // Cells count from 1 and the text from 0, so cell k is character k - 1; an empty cell
        // reads '0'.
        EXPECT_EQ(before[static_cast<size_t>(k - 1)], '0') << "an empty cell";
        // One check for both passes: the cell is filled exactly when the answer was yes.
        EXPECT_EQ(Grid()[static_cast<size_t>(k - 1)] != '0', answer) << "the hint went into the marked cell";
        for (int j = 1; j <= 81; ++j) EXPECT_FALSE(Win->Board()->IsHighlighted(j, ui::HighlightKind::Hinted)) << "mark left on " << j;
    }
}

// Notes the step drawn on the board while a question is shown.
class DrawingPrompter : public FakePrompter {
public:
    ui::BoardView* Board = nullptr;
    std::vector<StepDrawing> DrawnWhenAsked;
    std::vector<QImage> Shots;
    // Keeps a copy of the drawing and a picture of the board at the moment of the question, since
    // both are to be gone when cmdHint returns.
    bool AskYesNo(const std::string& text, const std::string& title = {}) override {
        if (Board) {
            DrawnWhenAsked.push_back(Board->StepShown());
            Shots.push_back(Board->grab().toImage());
        }
        return FakePrompter::AskYesNo(text, title);
    }
};

// Asks for the same hint twice, first refused and then accepted, and compares the recorded drawing
// with the reason it should show, then the recorded picture with the board's colours. The expected
// cells hold for this one puzzle and change with it.
TEST_F(Board, TheHintIsDrawnWhileTheQuestionIsShown) {
    DrawingPrompter watcher;
    ui::ShellServices s = FakeServices();
    s.prompter = &watcher;
    MakeWindow(s);
    Win->show();
    watcher.Board = Win->Board();
    Fill(kEasy);
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer);
        watcher.DrawnWhenAsked.clear();
        // Emptied for each pass, so that Log[0] below is the question of this pass.
        watcher.Log.clear();
        watcher.Answers = {answer};
        Win->cmdHint();
        ASSERT_EQ(watcher.DrawnWhenAsked.size(), 1u);
        const StepDrawing& d = watcher.DrawnWhenAsked[0];
        // E5 could only be 5: taking 2 (placed in F5) from it leaves only 5, in the middle block.
        ASSERT_EQ(watcher.Log[0].Text, "Row 5 column 5 could only be 5\r\nPut number in place ?");
        // The middle block: row 4, column 4 is 3 * 9 + 4 = 31, and its rows start at 31, 40 and
        // 49.
        EXPECT_EQ(d.Shaded, (std::vector<int>{31, 32, 33, 40, 41, 42, 49, 50, 51}));
        // The whole reason: every symbol but 5 struck in E5, each held by a peer outlined
        // (F5 for the 2 just placed).
        EXPECT_EQ(d.Struck, (std::vector<CellMark>{{41, static_cast<CandidateMask>(0x1FFu & ~(1u << 4))}}));
        // F5 is in row 6, column 5, so its number is 5 * 9 + 5 = 50.
        EXPECT_NE(std::find(d.Outlined.begin(), d.Outlined.end(), 50), d.Outlined.end());
        std::string held;
        for (int k : d.Outlined) {
            const Geometry geo(3);
            // Rows, columns and blocks count from 0 here. E5 has index 4 in all three, so an
            // outlined cell must share at least one of them with it.
            EXPECT_TRUE(geo.RowOf(k) == 4 || geo.ColumnOf(k) == 4 || geo.BlockOf(k) == 4) << k << " is no peer of E5";
            held += kEasy[static_cast<size_t>(k - 1)];
        }
        std::sort(held.begin(), held.end());
        // Equal after sorting means exactly eight outlined cells, one for each symbol but 5: a
        // second cell for the same symbol, or an empty cell with its '0', would make the text
        // differ.
        EXPECT_EQ(held, "12346789");
        // Bit 4 is the fifth symbol, so the mask says 5 in cell 41.
        EXPECT_EQ(d.Placed, (CellMark{41, 1u << 4}));
        // The unit is shaded on the board: an empty cell of it away from the marks.
        ASSERT_EQ(watcher.Shots.size(), 1u);
        const QImage& shot = watcher.Shots[0];
        const QPoint inside = Win->Board()->CellRect(31).topLeft() + QPoint(4, 4);
        const ui::BoardColours& colours = Win->Board()->Colours();
        EXPECT_EQ(shot.pixelColor(inside * shot.devicePixelRatio()), colours.StepUnit);
        // Pixels of a colour inside a rectangle of the board.
        const auto inkOf = [&shot](const QRectF& area, const QColor& colour) {
            int found = 0;
            // Widened by 2 pixels on each side, since a stroke or ring drawn around a mark may
            // reach past the symbol's own ink.
            const QRect r = area.toAlignedRect().adjusted(-2, -2, 2, 2);
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (shot.pixelColor(QPoint(x, y) * shot.devicePixelRatio()) == colour) ++found;
            return found;
        };
        // Marks are counted from 0, so 1 is the symbol 2 and 4 is the symbol 5.
        EXPECT_GT(inkOf(Win->Board()->PencilMarkInk(41, 1), colours.StepStruck), 0) << "2 crossed out in E5";
        EXPECT_GT(inkOf(Win->Board()->PencilMarkInk(41, 4), colours.StepPlaced), 0) << "5 marked in E5";
        const QRect reason = Win->Board()->CellRect(50);
        // A single pixel halfway down the left edge of F5, which the widening turns into a 5 by 5
        // square across the frame's line.
        EXPECT_GT(inkOf(QRectF(reason.left(), reason.center().y(), 1, 1), colours.StepReason), 0) << "F5 framed";
        watcher.Shots.clear();
        EXPECT_TRUE(Win->Board()->StepShown().Empty()) << "the drawing goes with the question";
        // Character 40 is cell 41, E5: it holds 5 after a yes and not after a no.
        EXPECT_EQ(Grid()[40] == '5', answer);
    }
}

// Cell 4 starts with both kinds on it. Setting new clashing cells replaces the earlier clashing
// ones and leaves the hinted ones alone, and clearing one kind does the same.
TEST_F(Board, MarkedCellsKeepTheirKindsApartAndGoWithANewGrid) {
    ui::BoardView* b = Win->Board();
    b->SetHighlightedCells({3, 4}, ui::HighlightKind::Clashing);
    b->SetHighlightedCells({4, 9}, ui::HighlightKind::Hinted);
    b->SetHighlightedCells({5}, ui::HighlightKind::Clashing);  // in place of 3 and 4
    EXPECT_FALSE(b->IsHighlighted(3, ui::HighlightKind::Clashing));
    EXPECT_TRUE(b->IsHighlighted(5, ui::HighlightKind::Clashing));
    EXPECT_TRUE(b->IsHighlighted(4, ui::HighlightKind::Hinted));
    b->ClearHighlightedCells(ui::HighlightKind::Clashing);
    EXPECT_FALSE(b->IsHighlighted(5, ui::HighlightKind::Clashing));
    EXPECT_TRUE(b->IsHighlighted(9, ui::HighlightKind::Hinted));
    b->SetHighlightedCells({0, 82, 81}, ui::HighlightKind::Clashing);  // cells off the grid are ignored
    EXPECT_TRUE(b->IsHighlighted(81, ui::HighlightKind::Clashing));
    // A new grid drops both kinds. All 256 cells are asked, so a mark that had been kept under its
    // old number would show up.
    SetBlockSize(4);
    for (int k = 1; k <= 256; ++k) {
        EXPECT_FALSE(b->IsHighlighted(k, ui::HighlightKind::Hinted));
        EXPECT_FALSE(b->IsHighlighted(k, ui::HighlightKind::Clashing));
    }
}

// ---- Accessibility ------------------------------------------------------------------------

// The board's accessibility events, as assistive technology would receive them: the cell
// each one is about, by its accessible name.
class AccessibleBoard : public Board {
protected:
    // Installs the hook that collects the board's events. The cell's name is copied as text while
    // the event is handled, so the list keeps what the name was then, even if the cell changes
    // later. An event without an interface is kept with an empty name.
    AccessibleBoard() {
        Win->Board()->AccessibleEvents = [this](QAccessibleEvent* e) {
            QAccessibleInterface* about = e->accessibleInterface();
            Events.emplace_back(e->type(), about ? about->text(QAccessible::Name).toStdString() : std::string());
        };
    }
    // Asked for anew on each call, so that tests do not hold on to an interface across a change of
    // the board.
    QAccessibleInterface* Table() const { return QAccessible::queryAccessibleInterface(Win->Board()); }
    // Keeps the order in which the focus events arrived, so a test can compare the whole path of
    // the selection.
    std::vector<std::string> FocusedNames() const {
        std::vector<std::string> names;
        for (const auto& [type, name] : Events)
            if (type == QAccessible::Focus) names.push_back(name);
        return names;
    }
    std::vector<std::pair<QAccessible::Event, std::string>> Events;
};

// Checks the table twice on one window, filled as 9x9 and then as a new 16x16 grid, both from the
// table down to the cell and from the cell back to the table.
TEST_F(AccessibleBoard, TheBoardIsATableOfNamedCells) {
    Fill(kEasy);
    TheGame.play.Enter(3, '4');
    MarkEverySymbol(4);
    TheGame.play.ToggleMark(4, '2');  // all but 2
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        if (n == 4) {
            SetBlockSize(4);
            // Cell 256 is the last one, P16, at row 15 and column 15 counted from 0.
            TheGame.play.ToggleMark(256, 'G');
        }
        QAccessibleInterface* table = Table();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->role(), QAccessible::Table);
        QAccessibleTableInterface* t = table->tableInterface();
        ASSERT_NE(t, nullptr);
        const int N = n * n;
        EXPECT_EQ(t->rowCount(), N);
        EXPECT_EQ(t->columnCount(), N);
        // The children are the cells and nothing else: labels that counted as children would shift
        // the indexes checked below.
        EXPECT_EQ(table->childCount(), N * N);

        struct Expect {
            int Row, Column;
            const char* Name;
            const char* Value;
            const char* Description;
        };
        // Rows and columns count from 0 here, while names start at A1. The description says
        // "given" or "entry" for a filled cell, lists the marks of an empty one and is empty text
        // where there are none.
        const std::vector<Expect> cells =
            n == 3 ? std::vector<Expect>{{0, 0, "A1, 5", "5", "given"},
                                         {0, 1, "A2, 3", "3", "given"},
                                         {0, 2, "A3, 4", "4", "entry"},
                                         {0, 3, "A4, empty", "empty", "pencil marks 1 3 4 5 6 7 8 9"},
                                         {8, 8, "I9, 9", "9", "given"},
                                         {1, 1, "B2, empty", "empty", ""}}
                   : std::vector<Expect>{{0, 1, "A2, empty", "empty", ""}, {15, 15, "P16, empty", "empty", "pencil marks G"}};
        for (const Expect& e : cells) {
            SCOPED_TRACE(e.Name);
            QAccessibleInterface* cell = t->cellAt(e.Row, e.Column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), e.Name);
            EXPECT_EQ(cell->text(QAccessible::Value).toStdString(), e.Value);
            EXPECT_EQ(cell->text(QAccessible::Description).toStdString(), e.Description);
            EXPECT_EQ(cell->parent(), table);
            // Children run row by row from 0, one less than the cell's number on the board: I9 is
            // 8 * 9 + 8 = 80.
            EXPECT_EQ(table->indexOfChild(cell), e.Row * N + e.Column);
            QAccessibleTableCellInterface* ci = cell->tableCellInterface();
            ASSERT_NE(ci, nullptr);
            EXPECT_EQ(ci->rowIndex(), e.Row);
            EXPECT_EQ(ci->columnIndex(), e.Column);
            // The cell is where it is drawn.
            const QRect r = Win->Board()->CellRect(e.Row * N + e.Column + 1);
            // Accessible rectangles are in screen coordinates, so the top left corner is mapped
            // from the board to the screen while the size stays the same.
            EXPECT_EQ(cell->rect(), QRect(Win->Board()->mapToGlobal(r.topLeft()), r.size()));
            // Compared as pointers: asking for a cell by its position on the screen must give the
            // same object as asking by row and column.
            EXPECT_EQ(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
        }
        // Row N is one past the last, since rows end at N - 1, and must give no cell.
        EXPECT_EQ(t->cellAt(N, 0), nullptr);
        EXPECT_EQ(t->rowDescription(1).toStdString(), "B");
        EXPECT_EQ(t->columnDescription(1).toStdString(), "2");
    }
}

TEST_F(AccessibleBoard, TheSelectedCellHasTheFocusAndMovingItSaysSo) {
    Win->activateWindow();
    Win->Board()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Win->Board()->hasFocus());
    // Cell 1 is the known starting point; the events it causes are then thrown away so that the
    // list holds just the three moves below.
    Win->Board()->Select(1);
    Events.clear();

    QTest::keyClick(Win->Board(), Qt::Key_Right);
    QTest::keyClick(Win->Board(), Qt::Key_Down);
    Win->Board()->Select(81);
    // From A1, Right leads to A2 and Down to B2, then Select(81) to I9. The lists must match
    // exactly, so a move that gave two focus events, or none, would fail.
    EXPECT_EQ(FocusedNames(), (std::vector<std::string>{"A2, empty", "B2, empty", "I9, empty"}));

    QAccessibleInterface* table = Table();
    QAccessibleInterface* focus = table->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->text(QAccessible::Name).toStdString(), "I9, empty");
    EXPECT_TRUE(focus->state().focused);
    EXPECT_TRUE(focus->tableCellInterface()->isSelected());
    // A2 held the focus on the way, and must have given it up.
    EXPECT_FALSE(table->tableInterface()->cellAt(0, 1)->state().focused);
    const QList<QAccessibleInterface*> selected = table->tableInterface()->selectedCells();
    ASSERT_EQ(selected.size(), 1);
    // The selected cell and the focus child are expected to be one and the same object.
    EXPECT_EQ(selected[0], focus);

    // Without the focus the board does not claim it.
    Win->Board()->clearFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(Win->Board()->hasFocus());
    Events.clear();
    // The selection still moves while the board lacks the keyboard focus, but a focus event now
    // would draw a screen reader away from where the player is.
    Win->Board()->Select(5);
    EXPECT_TRUE(FocusedNames().empty());
    EXPECT_EQ(table->focusChild(), nullptr);
}

TEST_F(AccessibleBoard, ATypedSymbolIsAnnouncedAsTheCellsNewValue) {
    Win->Board()->setFocus();
    Win->Board()->Select(2);
    Events.clear();
    QTest::keyClicks(Win->Board(), "7");
    ASSERT_FALSE(Events.empty());
    // The value event must come first, and its name must already hold the new symbol, so the board
    // has to change the cell before it sends the event.
    EXPECT_EQ(Events.front().first, QAccessible::ValueChanged);
    EXPECT_EQ(Events.front().second, "A2, 7");
    // The name, which a screen reader reads on the AT-SPI bus, changes with it.
    EXPECT_NE(std::find(Events.begin(), Events.end(), std::pair(QAccessible::NameChanged, std::string("A2, 7"))),
              Events.end());
    // What the table answers when asked must agree with what the event announced. A2 is cell 2, at
    // row 0 and column 1.
    EXPECT_EQ(Table()->tableInterface()->cellAt(0, 1)->text(QAccessible::Value).toStdString(), "7");
}

} // namespace
} // namespace kel::test
