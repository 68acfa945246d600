#pragma once
// Where the grid, its row and column labels and the level label sit on the main window's
// surface, for a block size and a scale. At scale 1 every piece sits where the window's
// design puts it (cell 1 at 104, 18; 32-pixel cells for 9x9 and 24-pixel cells for 16x16;
// a 10-pixel gap between blocks; row labels 10 pixels right of the grid, column labels 10
// pixels below it). A larger or smaller surface scales everything alike and centres it.
// The window opens larger than the design where the screen has room, so that cells are
// comfortable to read and to hit: 40 pixels on 9x9, 32 on 16x16 (the preferred scale).

#include <QRect>
#include <QRectF>
#include <QSize>

namespace kel::ui {

struct BoardLayout {
    int GridSize = 3;      // block size n
    double Scale = 1.0;
    QPointF Origin;        // where the design's point (0, 0) lies on the surface
    // Compact labels: each column label holds its symbols three to a line, in a third of
    // the height and closer to the grid, so that a board on a low screen gets larger cells.
    bool Compact = false;

    // Design sizes, in pixels at scale 1.
    static constexpr int GridLeft = 104;
    static constexpr int GridTop = 18;
    static constexpr int BlockGap = 10;
    static constexpr int LabelGap = 10;
    static constexpr int RowLabelWidth = 121;     // 1815 twips
    static constexpr int RowLabelHeight = 13;     // 195 twips
    static constexpr int ColumnLabelWidth = 10;   // 150 twips
    static constexpr int ColumnLabelHeight = 217; // 3255 twips: room for 16 symbols
    static constexpr int LevelLabelWidth = 97;    // 1455 twips
    static constexpr int LevelLabelHeight = 17;   // 255 twips
    // The smallest and largest scale the board is drawn at.
    static constexpr double MinScale = 0.5;
    static constexpr double MaxScale = 4.0;

    int Side() const { return GridSize * GridSize; }
    static int CellSideFor(int gridSize) { return gridSize == 3 ? 32 : 24; }
    int CellSide() const { return CellSideFor(GridSize); }
    // A column label as tall as its symbols need: the designed height holds sixteen, a 9x9
    // label gets nine sixteenths of it, so no empty band is left under the board.
    static int ColumnLabelHeightFor(int gridSize, bool compact = false) {
        const int full = gridSize == 3 ? ColumnLabelHeight * 9 / 16 : ColumnLabelHeight;
        const int symbols = gridSize * gridSize, lines = (symbols + CompactPerLine - 1) / CompactPerLine;
        return compact ? (full * lines + symbols - 1) / symbols : full;
    }
    // Three symbols side by side in a compact column label, which lies this close to the
    // grid, with this much room under it.
    static constexpr int CompactPerLine = 3;
    // Narrower than a 16x16 cell, so that neighbouring labels stay apart, in a smaller face.
    static constexpr int CompactColumnLabelWidth = 20;
    static constexpr double CompactLabelPointSize = 7.0;
    static constexpr int CompactLabelGap = 4;
    int ColumnLabelGap() const { return Compact ? CompactLabelGap : LabelGap; }
    int BottomMargin() const { return Compact ? 2 : 6; }
    // The scale the window opens at when the screen has room: 40-pixel cells on 9x9,
    // 32-pixel cells on 16x16.
    static double PreferredScaleFor(int gridSize) { return gridSize == 3 ? 40.0 / 32.0 : 32.0 / 24.0; }
    // Cell font: 16 point for 9x9, 8 point bold for 16x16 (before scaling).
    double CellPointSize() const { return GridSize == 3 ? 16.0 : 8.0; }
    bool CellFontBold() const { return GridSize != 3; }

    // At scale 1: the rectangle of cell k (1-based) on the surface, the grid's rectangle,
    // the labels' rectangles, the level label's centre line.
    QRect DesignCell(int cell) const;
    QRect DesignGrid() const;
    QRect DesignRowLabel(int row) const;        // 0-based
    QRect DesignColumnLabel(int column) const;  // 0-based
    double DesignLevelCentre() const;

    // The same, scaled and placed on the surface.
    QRectF Map(const QRectF& design) const;
    QRect MapRect(const QRect& design) const { return Map(QRectF(design)).toAlignedRect(); }

    // The layout that fits `surface` when the design needs `designSurface` at scale 1.
    static BoardLayout Fit(int gridSize, QSize designSurface, QSize surface, bool compact = false);
};

// The window's size for a board at `scale`: the designed client size scaled, made smaller
// (the board scaled down alike) when the window with its frame would not fit the available
// part of the screen, and centred there. `fixedHeight` is what does not scale (menu bar and
// status bar), `frame` the window frame's extra width and height.
QRect InitialWindowRect(QSize designSurface, int fixedHeight, QSize frame, const QRect& available,
                        double scale);
// The same, where `fixed` is what does not scale in both directions: the panels beside the
// board take width, the menu bar, the status bar and panels under the board take height.
QRect InitialWindowRect(QSize designSurface, QSize fixed, QSize frame, const QRect& available, double scale);

} // namespace kel::ui
