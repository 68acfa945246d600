/*
 * Computes board geometry in two stages: the Design functions give integer rectangles at scale 1,
 * built up from DesignCell, and Map turns them into surface coordinates with the Scale and Origin
 * that Fit chose. InitialWindowRect works the other way, from the screen's free space to a client
 * rectangle. Both bound the scale by MinScale and MaxScale.
 */
#include "ui/BoardLayout.h"

#include <algorithm>
#include <cmath>

namespace kel::ui {

// Dividing by n before multiplying adds a gap only at block borders. On 9x9, cell 41 has i = j =
// 4, so x = 10 + 128 + 104 = 242.
QRect BoardLayout::DesignCell(int cell) const {
    const int n = GridSize, N = Side(), w = CellSide();
    const int i = (cell - 1) / N, j = (cell - 1) % N;
    return {j / n * BlockGap + j * w + GridLeft, i / n * BlockGap + i * w + GridTop, w, w};
}

QRect BoardLayout::DesignGrid() const {
    return DesignCell(1).united(DesignCell(Side() * Side()));
}

QRect BoardLayout::DesignRowLabel(int row) const {
    // The row's last cell; QRect::right() is the last pixel inside, hence the + 1 before the gap.
    const QRect last = DesignCell((row + 1) * Side());
    return {last.right() + 1 + LabelGap, last.height() / 2 + last.y() - RowLabelHeight / 2, RowLabelWidth,
            RowLabelHeight};
}

QRect BoardLayout::DesignColumnLabel(int column) const {
    const QRect bottom = DesignCell(Side() * (Side() - 1) + 1 + column);
    const int width = Compact ? CompactColumnLabelWidth : ColumnLabelWidth;
    return {bottom.width() / 2 + bottom.x() - width / 2, bottom.bottom() + 1 + ColumnLabelGap(), width,
            ColumnLabelHeightFor(GridSize, Compact)};
}

double BoardLayout::DesignLevelCentre() const {
    return (BlockGap * GridSize + Side() * CellSide() + 2 * GridLeft) / 2;
}

QRectF BoardLayout::Map(const QRectF& design) const {
    return {Origin.x() + design.x() * Scale, Origin.y() + design.y() * Scale, design.width() * Scale,
            design.height() * Scale};
}

BoardLayout BoardLayout::Fit(int gridSize, QSize designSurface, QSize surface, bool compact) {
    BoardLayout l;
    l.GridSize = gridSize;
    l.Compact = compact;
    // Avoids dividing by zero; the result keeps scale 1 and origin (0, 0).
    if (designSurface.isEmpty() || surface.isEmpty()) return l;
    // The tighter direction decides: a 600x400 design on 900x500 gives min(1.5, 1.25) = 1.25.
    const double s = std::min(double(surface.width()) / designSurface.width(),
                              double(surface.height()) / designSurface.height());
    l.Scale = std::clamp(s, MinScale, MaxScale);
    // Whole pixels at the designed size, so the board sits exactly where the design says.
    if (std::abs(l.Scale - 1.0) < 1e-9) l.Scale = 1.0;
    // When MinScale makes the board larger than the surface, the origin stays at 0, so the
    // overflow falls to the right and bottom.
    l.Origin = QPointF(std::max(0.0, std::floor((surface.width() - designSurface.width() * l.Scale) / 2)),
                       std::max(0.0, std::floor((surface.height() - designSurface.height() * l.Scale) / 2)));
    return l;
}

QRect InitialWindowRect(QSize designSurface, int fixedHeight, QSize frame, const QRect& available,
                        double scale) {
    return InitialWindowRect(designSurface, QSize(0, fixedHeight), frame, available, scale);
}

QRect InitialWindowRect(QSize designSurface, QSize fixed, QSize frame, const QRect& available, double scale) {
    const int fixedHeight = fixed.height(), fixedWidth = fixed.width();
    const double room = std::min(double(available.width() - frame.width() - fixedWidth) / designSurface.width(),
                                 double(available.height() - frame.height() - fixedHeight) / designSurface.height());
    // The requested scale is an upper wish, cut to the room left; MinScale wins even when that
    // does not fit.
    const double s = std::clamp(std::min(room, scale), BoardLayout::MinScale, BoardLayout::MaxScale);
    // Rounded up, so that the board fills the client area at no less than `s`, unless that
    // pixel more would not fit.
    const auto scaled = [s](int design, int limit) {
        // The small subtraction keeps rounding noise just above a whole number from adding a
        // pixel.
        const int up = static_cast<int>(std::ceil(design * s - 1e-6));
        return up <= limit ? up : static_cast<int>(std::floor(design * s));
    };
    // Fixed parts leave the limit first and return unscaled.
    const QSize client(scaled(designSurface.width(), available.width() - frame.width() - fixedWidth) + fixedWidth,
                       scaled(designSurface.height(), available.height() - frame.height() - fixedHeight) + fixedHeight);
    const QSize outer = client + frame;
    // Top left of the outer frame; an oversized window starts at the available area's corner.
    const QPoint topLeft(available.x() + std::max(0, (available.width() - outer.width()) / 2),
                         available.y() + std::max(0, (available.height() - outer.height()) / 2));
    // The client area, placed so that the whole frame is centred.
    return {topLeft + QPoint(frame.width() / 2, frame.height() - frame.width() / 2), client};
}

} // namespace kel::ui
