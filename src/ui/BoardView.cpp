#include "ui/BoardView.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/BoardLayout.h"
#include "ui/Fonts.h"

namespace kel::ui {

BoardColours BoardColours::For(const QPalette& palette) {
    BoardColours c;
    if (!IsDark(palette)) {
        c.Cell = QColor(255, 255, 192);  // light yellow
        c.Shade = QColor(242, 242, 176);
        c.Same = QColor(214, 234, 255);
        c.Selected = QColor(255, 236, 150);
        c.Frame = QColor(0, 84, 200);
        c.Wrong = QColor(255, 196, 196);
        c.WrongFrame = QColor(200, 0, 0);
        c.Given = QColor(255, 0, 0);
        c.Entry = QColor(0, 0, 0);
        c.Marks = QColor(80, 80, 80);
        c.Line = QColor(160, 160, 128);
        return c;
    }
    c.Cell = QColor(46, 46, 36);
    c.Shade = QColor(64, 64, 48);
    c.Same = QColor(28, 60, 100);
    c.Selected = QColor(96, 80, 20);
    c.Frame = QColor(110, 180, 255);
    c.Wrong = QColor(110, 30, 30);
    c.WrongFrame = QColor(255, 110, 110);
    c.Given = QColor(255, 128, 128);
    c.Entry = QColor(236, 236, 236);
    c.Marks = QColor(190, 190, 190);
    c.Line = QColor(96, 96, 80);
    return c;
}

bool BoardColours::IsDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

BoardView::BoardView(const PlayGrid& play, QWidget* parent) : QWidget(parent), Play(play) {
    setObjectName("Board");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName("Grid");
    Palette_ = BoardColours::For(palette());
    ClashTimer = new QTimer(this);
    ClashTimer->setSingleShot(true);
    ClashTimer->setInterval(ClashShownMs);
    connect(ClashTimer, &QTimer::timeout, this, [this] { MarkClash({}); });
    SetScale(1.0);
}

void BoardView::MarkClash(const std::vector<int>& cells) {
    if (cells.empty() && Clashing.empty()) return;
    QRegion dirty;
    for (int k : Clashing) dirty += CellRect(k);
    Clashing.clear();
    for (int k : cells)
        if (k >= 1 && k <= Play.CellCount()) Clashing.push_back(k);
    for (int k : Clashing) dirty += CellRect(k);
    if (Clashing.empty()) ClashTimer->stop();
    else ClashTimer->start();
    update(dirty);
}

void BoardView::SetScale(double scale) {
    ScaleNow = scale;
    BoardLayout l;
    l.GridSize = Play.GridSize();
    SymbolFont = TrebuchetFont(l.CellPointSize() * scale, l.CellFontBold());
    const int side = static_cast<int>(std::lround(l.CellSide() * scale));
    // Pencil marks: an n x n grid of small symbols inside the cell.
    MarkFont = TrebuchetFont(8, false);
    MarkFont.setPixelSize(std::max(5, static_cast<int>(side * (Play.GridSize() == 3 ? 0.3 : 0.24))));
    update();
}

QRect BoardView::CellRect(int cell) const {
    BoardLayout l;
    l.GridSize = Play.GridSize();
    l.Scale = ScaleNow;
    // Cells are placed relative to the grid's own corner; edges are rounded so that
    // neighbouring cells touch exactly.
    const QRect grid = l.DesignGrid();
    const QRect d = l.DesignCell(cell);
    const double x0 = (d.x() - grid.x()) * ScaleNow, y0 = (d.y() - grid.y()) * ScaleNow;
    const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    const int right = static_cast<int>(std::lround(x0 + d.width() * ScaleNow));
    const int bottom = static_cast<int>(std::lround(y0 + d.height() * ScaleNow));
    return {left, top, right - left, bottom - top};
}

int BoardView::CellAt(QPoint point) const {
    const int N = Play.SideLength();
    // Row and column from the first cell of each row and column.
    int row = -1, column = -1;
    for (int i = 0; i < N; ++i) {
        const QRect r = CellRect(i * N + 1);
        if (point.y() >= r.top() && point.y() <= r.bottom()) row = i;
        const QRect c = CellRect(i + 1);
        if (point.x() >= c.left() && point.x() <= c.right()) column = i;
    }
    return row < 0 || column < 0 ? 0 : row * N + column + 1;
}

void BoardView::Select(int cell) {
    if (cell < 1 || cell > Play.CellCount()) cell = 1;
    if (cell == Current) return;
    const QRegion before = SelectionRegion(Current);
    Current = cell;
    update(before.united(SelectionRegion(Current)));
}

void BoardView::SetColours(const BoardColours& colours) {
    Palette_ = colours;
    update();
}

QRegion BoardView::SelectionRegion(int cell) const {
    if (cell < 1 || cell > Play.CellCount()) return {};
    const Geometry& g = Play.Geo();
    const int N = g.N;
    const int r = g.RowOf(cell), c = g.ColumnOf(cell), b = g.BlockOf(cell);
    QRegion region = CellRect(g.CellAt(r, 0)).united(CellRect(g.CellAt(r, N - 1)));
    region += CellRect(g.CellAt(0, c)).united(CellRect(g.CellAt(N - 1, c)));
    region += CellRect(g.BlockCell(b, 0)).united(CellRect(g.BlockCell(b, N - 1)));
    if (const char s = Play.Symbol(cell))
        for (int k = 1; k <= Play.CellCount(); ++k)
            if (Play.Symbol(k) == s) region += CellRect(k);
    return region;
}

void BoardView::CellsChanged(const std::vector<int>& cells) {
    // A cell's look depends on its own content and on the selection; only a change of the
    // selected cell itself moves the highlight of its symbol, which may be anywhere.
    QRegion dirty;
    for (int k : cells) {
        if (k == Current) {
            update();
            return;
        }
        dirty += CellRect(k);
    }
    update(dirty);
}

void BoardView::BoardChanged() {
    if (Current > Play.CellCount()) Current = 1;
    Clashing.clear();
    ClashTimer->stop();
    SetScale(ScaleNow);
}

void BoardView::paintEvent(QPaintEvent* event) {
    ++Paints;
    QPainter p(this);
    p.setClipRegion(event->region());
    // The gaps between blocks show the window behind.
    for (const QRect& part : event->region()) p.fillRect(part, palette().color(QPalette::Window));

    const Geometry& g = Play.Geo();
    const int count = Play.CellCount();
    const int n = g.n;
    const bool haveSelection = Current >= 1 && Current <= count;
    const int sr = haveSelection ? g.RowOf(Current) : -1;
    const int sc = haveSelection ? g.ColumnOf(Current) : -1;
    const int sb = haveSelection ? g.BlockOf(Current) : -1;
    const char sameSymbol = haveSelection ? Play.Symbol(Current) : 0;
    const bool focused = hasFocus();
    const QRegion& clip = event->region();

    for (int k = 1; k <= count; ++k) {
        const QRect r = CellRect(k);
        if (!clip.intersects(r)) continue;
        const char symbol = Play.Symbol(k);
        QColor back = Palette_.Cell;
        if (haveSelection && (g.RowOf(k) == sr || g.ColumnOf(k) == sc || g.BlockOf(k) == sb)) back = Palette_.Shade;
        if (sameSymbol && symbol == sameSymbol) back = Palette_.Same;
        if (k == Current) back = Palette_.Selected;
        const bool clash = std::find(Clashing.begin(), Clashing.end(), k) != Clashing.end();
        if (Play.IsMarkedWrong(k) || clash) back = Palette_.Wrong;
        p.fillRect(r, back);
        p.setPen(Palette_.Line);
        p.drawRect(r.adjusted(0, 0, -1, -1));

        if (symbol) {
            p.setFont(SymbolFont);
            p.setPen(Play.InkOf(k) == Ink::Red ? Palette_.Given : Palette_.Entry);
            p.drawText(r, Qt::AlignCenter, QString(QChar(symbol)));
        } else if (const CandidateMask marks = Play.Marks(k)) {
            p.setFont(MarkFont);
            p.setPen(Palette_.Marks);
            const double w = r.width() / double(n), h = r.height() / double(n);
            const std::string_view symbols = Play.SymbolSet();
            for (int i = 0; i < g.N; ++i) {
                if (!(marks & (1u << i))) continue;
                const QRectF place(r.x() + (i % n) * w, r.y() + (i / n) * h, w, h);
                p.drawText(place, Qt::AlignCenter, QString(QChar(symbols[static_cast<size_t>(i)])));
            }
        }

        if (Play.IsMarkedWrong(k) || clash) {
            p.setPen(QPen(Palette_.WrongFrame, std::max(1.0, 2 * ScaleNow)));
            p.drawRect(QRectF(r).adjusted(1, 1, -1, -1));
        }
        if (k == Current) {
            const double width = std::max(2.0, (focused ? 3.0 : 2.0) * ScaleNow);
            p.setPen(QPen(Palette_.Frame, width, focused ? Qt::SolidLine : Qt::DashLine));
            p.drawRect(QRectF(r).adjusted(width / 2, width / 2, -width / 2, -width / 2));
        }
    }
}

void BoardView::Move(int rowStep, int columnStep) {
    const Geometry& g = Play.Geo();
    const int r = std::clamp(g.RowOf(Current) + rowStep, 0, g.N - 1);
    const int c = std::clamp(g.ColumnOf(Current) + columnStep, 0, g.N - 1);
    Select(g.CellAt(r, c));
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    const Geometry& g = Play.Geo();
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Some platforms follow these keys with a context menu event of their own.
    MenuKeyUsed = event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (MenuKeyUsed) {
        emit RightClicked(Current, mapToGlobal(CellRect(Current).center()));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left: Move(0, -1); return;
    case Qt::Key_Right: Move(0, 1); return;
    case Qt::Key_Up: Move(-1, 0); return;
    case Qt::Key_Down: Move(1, 0); return;
    case Qt::Key_Home:
        Select(control ? 1 : g.CellAt(g.RowOf(Current), 0));
        return;
    case Qt::Key_End:
        Select(control ? Play.CellCount() : g.CellAt(g.RowOf(Current), g.N - 1));
        return;
    case Qt::Key_Delete:
        emit EraseRequested();
        return;
    case Qt::Key_Backspace:
        emit EraseBackRequested();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        emit Typed(text[0]);
        return;
    }
    QWidget::keyPressEvent(event);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const int cell = CellAt(event->position().toPoint());
    if (cell == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    Select(cell);
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::RightButton) emit RightClicked(cell, event->globalPosition().toPoint());
}

void BoardView::contextMenuEvent(QContextMenuEvent* event) {
    // A right click was handled on the press; a context menu asked for from the keyboard
    // opens the pop-up of the selected cell, unless its key did so already.
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse) return;
    if (MenuKeyUsed) {
        MenuKeyUsed = false;
        return;
    }
    emit RightClicked(Current, mapToGlobal(CellRect(Current).center()));
}

void BoardView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update(CellRect(Current));
}

void BoardView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update(CellRect(Current));
}

} // namespace kel::ui
