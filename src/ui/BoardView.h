#pragma once
// The board: every cell of the play grid drawn in one widget. The selected cell is framed,
// its row, column and block lightly shaded, and every cell holding its symbol highlighted;
// givens and entries keep the program's red and black (colours that read on a dark palette
// when the palette is dark); pencil marks are drawn small inside their cells, clear of the
// selection frame; cells found wrong by "Check" are highlighted. Other cells can be highlighted for a
// while by kind (the cell a hint is about, cells that clash with a refused entry).
//
// Assistive technology sees the board as a table of cells (BoardAccessible.h).
//
// The board moves the selection itself (arrow keys, Home and End, mouse) and hands what
// is typed, Delete and Backspace, and right clicks to the window; the Menu key and
// Shift+F10 count as a right click on the selected cell.

#include <QAccessibleEvent>
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QTimer;

#include "play/PlayGrid.h"
#include "play/StepDrawing.h"

namespace kel::ui {

struct BoardColours {
    QColor Cell;        // an ordinary cell
    QColor Shade;       // the row, column and block of the selected cell
    QColor Same;        // cells holding the selected cell's symbol
    QColor Selected;    // the selected cell
    QColor Frame;       // the selected cell's frame
    QColor Wrong;       // a cell highlighted by "Check"
    QColor WrongFrame;
    QColor Given;       // red in the program's colours
    QColor Entry;       // black in the program's colours
    QColor Marks;       // pencil marks
    QColor Line;        // the line around every cell
    QColor Hinted;      // the cell a hint is about, while the question is shown
    QColor HintedFrame;
    QColor Clashing;    // cells that clash with a refused entry
    QColor ClashingFrame;
    QColor StepUnit;    // the unit a drawn step looked at
    QColor StepReason;  // the frames of the cells that justify it
    QColor StepStruck;  // the candidates it strikes, and their stroke
    QColor StepPlaced;  // the symbol it settles
    QColor StepBase;    // the base lines of a fish (a shade)
    QColor StepCover;   // the frame round a fish's cover lines
    QColor StepPivot;   // a wing's pivot, framed
    QColor StepPincer;  // its pincers, framed
    QColor StepColourA; // the two colours of a colouring's or a chain's candidates (discs)
    QColor StepColourB;
    QColor StepLink;    // links between candidates: strong solid, weak dashed
    // The chains of a forcing chain or a trial: the numbered badges and rings, one colour
    // per branch; the badge's number in StepBadgeText.
    QColor StepChain[4];
    QColor StepBadgeText;

    // The program's colours on a light palette; colours that read on a dark one.
    static BoardColours For(const QPalette& palette);
    static bool IsDark(const QPalette& palette);
};

// Cells highlighted on the board for a while, by what they show.
enum class HighlightKind { Hinted, Clashing };

class BoardView : public QWidget {
    Q_OBJECT
public:
    BoardView(const PlayGrid& play, QWidget* parent = nullptr);

    const PlayGrid& Grid() const { return Play; }

    // The cell size and font for a scale; the widget's own size is set by the window.
    void SetScale(double scale);
    double Scale() const { return ScaleNow; }
    // The rectangle of cell k (1-based) in the board's own coordinates.
    QRect CellRect(int cell) const;
    // The cell under a point of the board, 0 for none (the gaps between blocks).
    int CellAt(QPoint point) const;
    QFont CellFont() const { return SymbolFont; }
    // Pencil marks: their font, and where the ink of mark i (0-based, in symbol order) of
    // cell k lies.
    QFont PencilFont() const { return MarkFont; }
    QRectF PencilMarkInk(int cell, int index) const;
    // The height of the tallest mark's ink, in pixels.
    double PencilMarkHeight() const { return MarkInkHeight; }
    // The pixels left free between the marks and the cell's edge line: none on 9x9, where
    // the marks reach the line as designed; one on 16x16, whose marks never touch it.
    int MarkClearance() const { return Play.BlockSize() == 3 ? 0 : 1; }
    // How far a frame (the selection's, a highlighted cell's) reaches into a cell: its edge line.
    // The rest of the frame's width lies over the neighbours' edges or the gap beside.
    static constexpr int FrameInset() { return 1; }
    int FrameWidth() const { return Frame; }
    // The board's size: the grid, and the part of a frame that may lie outside it.
    QSize BoardSize() const;
    int Margin() const { return Frame - 1; }

    int Selected() const { return Current; }
    void Select(int cell);
    void SetColours(const BoardColours& colours);
    const BoardColours& Colours() const { return Palette_; }
    // What the player sees of these cells changed.
    void CellsChanged(const std::vector<int>& cells);
    // The whole grid changed (a new puzzle, a new block size); highlights go.
    void BoardChanged();
    // Highlights the cells a refused entry clashes with (HighlightKind::Clashing) for a moment (until
    // the next entry at the latest); an empty list takes the highlights away.
    void HighlightClash(const std::vector<int>& cells);
    std::vector<int> ClashCells() const;
    static constexpr int ClashShownMs = 1500;
    // How many times the board was painted (for the measurements of repaint speed).
    int PaintCount() const { return Paints; }

    // Highlights these cells with `kind`, in place of the cells highlighted with it before; a cell
    // highlighted with both kinds shows the clash.
    void SetHighlightedCells(const std::vector<int>& cells, HighlightKind kind);
    void ClearHighlightedCells(HighlightKind kind);
    void ClearHighlightedCells();
    bool IsHighlighted(int cell, HighlightKind kind) const;

    // A step of the solver drawn over the board (a hint while its question is shown, a step
    // of the last solve walked through); an empty drawing takes it away. A fish's base
    // lines are shaded and its cover lines framed, a wing's pivot framed thick and its
    // pincers dashed, coloured candidates sit on discs, links run from mark to mark with a
    // head (strong solid, weak dashed; within a cell an arc), and a chain's cells carry
    // their numbers in small badges, the symbol taken ringed and an emptied cell framed.
    void SetStepDrawing(const StepDrawing& drawing);
    const StepDrawing& StepShown() const { return Drawing; }
    // A position shown in place of the play grid (a step of the last solve walked
    // through): a symbol or '0' per cell, and the candidates of the open cells (index
    // 1..CellCount). The play grid is neither read nor changed while it is shown.
    struct ShownPosition {
        std::string Cells;
        std::vector<CandidateMask> Candidates;
    };
    void ShowPosition(const ShownPosition& position);
    void ClearShownPosition();
    bool ShowingPosition() const { return Shown.has_value(); }
    const std::optional<ShownPosition>& PositionShown() const { return Shown; }

    // Covered (the game paused): no cell is drawn, and keys and clicks do nothing.
    void SetCovered(bool on);
    bool Covered() const { return Cover; }

    // Where the board's accessibility events go when set (tests watch them here); empty:
    // to Qt's accessibility, while assistive technology listens.
    std::function<void(QAccessibleEvent*)> AccessibleEvents;

Q_SIGNALS:
    void Typed(QChar typed);
    void EraseRequested();      // Delete
    void EraseBackRequested();  // Backspace
    void RightClicked(int cell, QPoint globalPos);
    // The selection moved to another cell.
    void SelectionChanged(int cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // What a cell shows: the shown position's, else the play grid's.
    char SymbolAt(int cell) const;
    CandidateMask MarksAt(int cell) const;
    void PaintStep(QPainter& p, const QRegion& clip);
    // The parts of a step drawn under the marks of cell k: a fish's base lines, and the
    // coloured discs of candidates.
    void PaintStepGround(QPainter& p, int k, const QRect& r);
    // Links between candidates and the numbered chains, over everything else.
    void PaintStepLinks(QPainter& p);
    void PaintStepChain(QPainter& p, const QRegion& clip);
    // The centre of candidate `symbol`'s mark in cell k.
    QPointF MarkCentre(int cell, int symbol) const;
    // The rectangle of unit u (rows, columns, blocks as UnitCells numbers them).
    QRect UnitRect(int unit) const;
    void PaintCover(QPainter& p);
    // The cells whose look depends on the selection: its row, column and block and the
    // cells holding its symbol.
    QRegion SelectionRegion(int cell) const;
    void Move(int rowStep, int columnStep);
    // The pencil-mark font and where each symbol's ink sits, for the cell size.
    void SizePencilMarks(double side);
    // Where mark i of a cell is drawn from (its baseline origin).
    QPointF PencilMarkOrigin(const QRect& cellRect, int index) const;
    // Tells assistive technology which cell has the focus.
    void NotifyFocus();
    // A cell with its frame.
    QRect Area(int cell) const { return CellRect(cell).adjusted(-Margin(), -Margin(), Margin(), Margin()); }
    bool Announcing() const;
    void Announce(QAccessibleEvent& event);

    const PlayGrid& Play;
    BoardColours Palette_;
    double ScaleNow = 1.0;
    QFont SymbolFont;
    QFont MarkFont;
    std::vector<QString> MarkText;  // mark i's symbol
    std::vector<QRectF> MarkInk;    // the ink of mark i relative to its baseline origin
    double MarkInkHeight = 0;       // of the tallest and the widest mark
    double MarkInkWidth = 0;
    int Frame = 2;
    int Current = 1;
    int Paints = 0;
    std::vector<unsigned char> Highlighted;  // per cell (1-based): a bit per HighlightKind
    QTimer* ClashTimer = nullptr;
    // The Menu key or Shift+F10 opened the pop-up already; the context menu event it brings is spent.
    bool MenuKeyUsed = false;
    StepDrawing Drawing;
    std::optional<ShownPosition> Shown;
    bool Cover = false;
};

} // namespace kel::ui
