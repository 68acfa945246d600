#pragma once
// The board: every cell of the play grid drawn in one widget. The selected cell is framed,
// its row, column and block lightly shaded, and every cell holding its symbol highlighted;
// givens and entries keep the program's red and black (colours that read on a dark palette
// when the palette is dark); pencil marks are drawn small inside their cells; cells found
// wrong by "Check" are marked.
//
// The board moves the selection itself (arrow keys, Home and End, mouse) and hands what
// is typed, Delete and Backspace, and right clicks to the window; the Menu key and
// Shift+F10 count as a right click on the selected cell.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <vector>

class QTimer;

#include "play/PlayGrid.h"

namespace kel::ui {

struct BoardColours {
    QColor Cell;        // an ordinary cell
    QColor Shade;       // the row, column and block of the selected cell
    QColor Same;        // cells holding the selected cell's symbol
    QColor Selected;    // the selected cell
    QColor Frame;       // the selected cell's frame
    QColor Wrong;       // a cell marked by "Check"
    QColor WrongFrame;
    QColor Given;       // red in the program's colours
    QColor Entry;       // black in the program's colours
    QColor Marks;       // pencil marks
    QColor Line;        // the line around every cell

    // The program's colours on a light palette; colours that read on a dark one.
    static BoardColours For(const QPalette& palette);
    static bool IsDark(const QPalette& palette);
};

class BoardView : public QWidget {
    Q_OBJECT
public:
    BoardView(const PlayGrid& play, QWidget* parent = nullptr);

    // The cell size and font for a scale; the widget's own size is set by the window.
    void SetScale(double scale);
    double Scale() const { return ScaleNow; }
    // The rectangle of cell k (1-based) in the board's own coordinates.
    QRect CellRect(int cell) const;
    // The cell under a point of the board, 0 for none (the gaps between blocks).
    int CellAt(QPoint point) const;
    QFont CellFont() const { return SymbolFont; }

    int Selected() const { return Current; }
    void Select(int cell);
    void SetColours(const BoardColours& colours);
    const BoardColours& Colours() const { return Palette_; }
    // What the player sees of these cells changed.
    void CellsChanged(const std::vector<int>& cells);
    // The whole grid changed (a new block size).
    void BoardChanged();
    // Marks the cells a refused entry clashes with, for a moment (until the next entry at
    // the latest); an empty list takes the marks away.
    void MarkClash(const std::vector<int>& cells);
    const std::vector<int>& ClashCells() const { return Clashing; }
    static constexpr int ClashShownMs = 1500;
    // How many times the board was painted (for the measurements of repaint speed).
    int PaintCount() const { return Paints; }

signals:
    void Typed(QChar typed);
    void EraseRequested();      // Delete
    void EraseBackRequested();  // Backspace
    void RightClicked(int cell, QPoint globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The cells whose look depends on the selection: its row, column and block and the
    // cells holding its symbol.
    QRegion SelectionRegion(int cell) const;
    void Move(int rowStep, int columnStep);

    const PlayGrid& Play;
    BoardColours Palette_;
    double ScaleNow = 1.0;
    QFont SymbolFont;
    QFont MarkFont;
    int Current = 1;
    int Paints = 0;
    std::vector<int> Clashing;
    QTimer* ClashTimer = nullptr;
    // The Menu key or Shift+F10 opened the pop-up already; the context menu event it brings is spent.
    bool MenuKeyUsed = false;
};

} // namespace kel::ui
