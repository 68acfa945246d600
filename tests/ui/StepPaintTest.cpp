// The board paints a step's pattern: links in their colour along the line between two
// candidates (dashes leave gaps on a weak link), candidates in two colours, a fish's base
// line shaded, a pivot framed and a chain's numbered badges; on both grid sizes and both
// palettes. With KELMORA_SHOTS set, the pictures are written to that folder too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <cstdlib>
#include <string>

#include "play/PlayGrid.h"
#include "play/StepDrawing.h"
#include "ui/BoardView.h"

namespace kel::test {
namespace {

QPalette Palette(bool dark) {
    QPalette p;
    p.setColor(QPalette::Window, dark ? QColor(40, 40, 40) : QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, dark ? QColor(230, 230, 230) : QColor(0, 0, 0));
    return p;
}

// Pixels of exactly this colour within the rectangle.
int InkOf(const QImage& shot, const QRectF& area, const QColor& colour) {
    int found = 0;
    const QRect r = area.toAlignedRect().intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (shot.pixelColor(x, y) == colour) ++found;
    return found;
}

// A drawing with every new part: a strong link along row A and a weak one down column 1
// (of symbol 1), the two colours, the base line row C, cover column 3, a pivot at E5, and
// a chain from E9 to G9.
StepDrawing Hand(int N) {
    StepDrawing d;
    const auto at = [N](int r, int c) { return r * N + c + 1; };
    d.Links = {{{at(0, 0), 0}, {at(0, 4), 0}, true}, {{at(0, 0), 0}, {at(4, 0), 0}, false}};
    d.ColourA = {{at(0, 0), 0}};
    d.ColourB = {{at(0, 4), 0}, {at(4, 0), 0}};
    d.BaseLines = {2};
    d.CoverLines = {N + 2};
    d.Pivot = at(4, 4);
    d.Pincers = {at(4, 6)};
    d.Chain = {{at(4, 8), 1, 1, 0, false}, {at(5, 8), 2, 2, 0, false}, {at(6, 8), -1, 3, 0, false}};
    d.Struck = {{static_cast<std::int16_t>(at(0, 8)), 1u}};
    return d;
}

TEST(StepPaint, LinksColoursLinesAndChainsAreOnTheBoard) {
    const char* shots = std::getenv("KELMORA_SHOTS");
    for (int n : {3, 4}) {
        for (bool dark : {false, true}) {
            SCOPED_TRACE(std::to_string(n) + (dark ? " dark" : " light"));
            PlayGrid play(n);
            ui::BoardView board(play);
            board.setPalette(Palette(dark));
            board.SetColours(ui::BoardColours::For(Palette(dark)));
            board.SetScale(n == 3 ? 1.0 : 1.25);
            board.resize(board.BoardSize());
            const int N = n * n;
            // Every cell open with every candidate, so that the marks are where they sit.
            ui::BoardView::ShownPosition shown{std::string(static_cast<size_t>(N * N), '0'),
                                               std::vector<CandidateMask>(static_cast<size_t>(N * N) + 1, static_cast<CandidateMask>((1u << N) - 1))};
            board.ShowPosition(shown);
            board.Select(N * N);
            board.SetStepDrawing(Hand(N));
            const QImage shot = board.grab().toImage();
            ASSERT_EQ(shot.devicePixelRatio(), 1.0);
            if (shots) shot.save(QDir(shots).filePath(QString("paint-%1-%2.png").arg(N).arg(dark ? "dark" : "light")));
            const ui::BoardColours& c = board.Colours();
            const auto cell = [N](int r, int col) { return r * N + col + 1; };
            // The strong link runs along row A from A1's 1 to A5's 1: unbroken in the cells between.
            const double y = board.PencilMarkInk(cell(0, 0), 0).center().y();
            for (int col = 1; col < 4; ++col) {
                const QRect r = board.CellRect(cell(0, col));
                EXPECT_GT(InkOf(shot, QRectF(r.left(), y - 2, r.width(), 5), c.StepLink), 0) << "link over A" << col + 1;
            }
            // The weak link down column 1 is dashed: somewhere along it, a gap.
            const double x = board.PencilMarkInk(cell(0, 0), 0).center().x();
            int gaps = 0, inked = 0;
            for (int row = 1; row < 4; ++row) {
                const QRect r = board.CellRect(cell(row, 0));
                for (int yy = r.top(); yy <= r.bottom(); ++yy)
                    (InkOf(shot, QRectF(x - 2, yy, 5, 1), c.StepLink) > 0 ? inked : gaps) += 1;
            }
            EXPECT_GT(inked, 0);
            EXPECT_GT(gaps, 0);
            // The two colours under the marks.
            EXPECT_GT(InkOf(shot, board.PencilMarkInk(cell(0, 0), 0).adjusted(-2, -2, 2, 2), c.StepColourA), 0);
            EXPECT_GT(InkOf(shot, board.PencilMarkInk(cell(4, 0), 0).adjusted(-2, -2, 2, 2), c.StepColourB), 0);
            // Row C shaded as a base line, column 3 framed as a cover line, E5 framed as the pivot.
            EXPECT_GT(InkOf(shot, board.CellRect(cell(2, 5)), c.StepBase), 0);
            EXPECT_EQ(InkOf(shot, board.CellRect(cell(3, 5)), c.StepBase), 0);
            EXPECT_GT(InkOf(shot, board.CellRect(cell(7, 2)), c.StepCover), 0);
            EXPECT_GT(InkOf(shot, board.CellRect(cell(4, 4)), c.StepPivot), 0);
            EXPECT_GT(InkOf(shot, board.CellRect(cell(4, 6)), c.StepPincer), 0);
            // The chain's badges, and the cell left empty framed.
            for (int row : {4, 5, 6}) EXPECT_GT(InkOf(shot, board.CellRect(cell(row, 8)), c.StepChain[0]), 0) << row;
            EXPECT_GT(InkOf(shot, board.CellRect(cell(6, 8)), c.StepStruck), 0);
            // Nothing of the link outside the board's cells' span of it.
            EXPECT_EQ(InkOf(shot, QRectF(board.CellRect(cell(0, 6)).adjusted(0, 0, 0, 0)), c.StepLink), 0);
            // Taken away, none of it is left.
            board.SetStepDrawing(StepDrawing{});
            const QImage plain = board.grab().toImage();
            EXPECT_EQ(InkOf(plain, QRectF(plain.rect()), c.StepLink), 0);
            EXPECT_EQ(InkOf(plain, QRectF(plain.rect()), c.StepBase), 0);
        }
    }
}

TEST(StepPaint, TheNewColoursReadOnBothPalettes) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const ui::BoardColours c = ui::BoardColours::For(Palette(dark));
        // Lines, frames and badges stand out from the grounds they are drawn on.
        for (const QColor& ink : {c.StepLink, c.StepPivot, c.StepCover, c.StepChain[0], c.StepChain[1], c.StepChain[2], c.StepChain[3]})
            for (const QColor& ground : {c.Cell, c.StepBase})
                EXPECT_GE(std::abs(ink.lightness() - ground.lightness()), 60) << ink.name().toStdString() << " on " << ground.name().toStdString();
        // The two colours differ from each other and from the grounds.
        EXPECT_NE(c.StepColourA, c.StepColourB);
        for (const QColor& ground : {c.Cell, c.Shade, c.Same, c.Selected, c.StepUnit})
            EXPECT_NE(c.StepBase, ground);
        // The badge's number on its badge.
        for (const QColor& badge : c.StepChain) EXPECT_GE(std::abs(badge.lightness() - c.StepBadgeText.lightness()), 80);
        // Pencil marks stay readable on the colours' discs.
        for (const QColor& disc : {c.StepColourA, c.StepColourB}) EXPECT_GE(std::abs(disc.lightness() - c.Marks.lightness()), 40);
    }
}

} // namespace
} // namespace kel::test
