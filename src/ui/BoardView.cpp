#include "ui/BoardView.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/BoardAccessible.h"
#include "ui/BoardLayout.h"
#include "ui/Fonts.h"

namespace kel::ui {

namespace {
constexpr unsigned char KindBit(HighlightKind kind) { return static_cast<unsigned char>(1u << static_cast<int>(kind)); }
} // namespace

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
        c.Hinted = QColor(206, 244, 206);  // light green
        c.HintedFrame = QColor(0, 140, 60);
        c.Clashing = QColor(236, 226, 255);  // lavender
        c.ClashingFrame = QColor(230, 110, 0);
        c.StepUnit = QColor(255, 222, 190);  // peach
        c.StepReason = QColor(150, 0, 170);
        c.StepStruck = QColor(200, 0, 0);
        c.StepPlaced = QColor(0, 110, 40);
        c.StepBase = QColor(206, 228, 255);  // pale blue
        c.StepCover = QColor(0, 128, 128);
        c.StepPivot = QColor(220, 100, 0);
        c.StepPincer = QColor(200, 0, 120);
        c.StepColourA = QColor(120, 196, 255);
        c.StepColourB = QColor(255, 176, 120);
        c.StepLink = QColor(30, 40, 170);
        c.StepChain[0] = QColor(150, 0, 170);
        c.StepChain[1] = QColor(0, 120, 120);
        c.StepChain[2] = QColor(170, 80, 0);
        c.StepChain[3] = QColor(0, 80, 190);
        c.StepBadgeText = QColor(255, 255, 255);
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
    c.Hinted = QColor(26, 84, 44);
    c.HintedFrame = QColor(100, 230, 130);
    c.Clashing = QColor(78, 40, 96);
    c.ClashingFrame = QColor(255, 160, 60);
    c.StepUnit = QColor(84, 58, 36);
    c.StepReason = QColor(230, 140, 255);
    c.StepStruck = QColor(255, 110, 110);
    c.StepPlaced = QColor(120, 240, 150);
    c.StepBase = QColor(30, 58, 96);
    c.StepCover = QColor(80, 220, 220);
    c.StepPivot = QColor(255, 170, 60);
    c.StepPincer = QColor(255, 120, 200);
    c.StepColourA = QColor(36, 100, 170);
    c.StepColourB = QColor(150, 80, 30);
    c.StepLink = QColor(170, 210, 255);
    c.StepChain[0] = QColor(230, 140, 255);
    c.StepChain[1] = QColor(90, 220, 210);
    c.StepChain[2] = QColor(255, 180, 90);
    c.StepChain[3] = QColor(130, 190, 255);
    c.StepBadgeText = QColor(0, 0, 0);
    return c;
}

bool BoardColours::IsDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

BoardView::BoardView(const PlayGrid& play, QWidget* parent) : QWidget(parent), Play(play) {
    // First: anything below may make Qt look up (and keep) the board's accessible interface.
    InstallBoardAccessibility();
    setObjectName("Board");
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName("Grid");
    Palette_ = BoardColours::For(palette());
    ClashTimer = new QTimer(this);
    ClashTimer->setSingleShot(true);
    ClashTimer->setInterval(ClashShownMs);
    connect(ClashTimer, &QTimer::timeout, this, [this] { HighlightClash({}); });
    SetScale(1.0);
}

void BoardView::HighlightClash(const std::vector<int>& cells) {
    SetHighlightedCells(cells, HighlightKind::Clashing);
    if (cells.empty()) ClashTimer->stop();
    else ClashTimer->start();
}

std::vector<int> BoardView::ClashCells() const {
    std::vector<int> cells;
    for (int k = 1; k < static_cast<int>(Highlighted.size()); ++k)
        if (IsHighlighted(k, HighlightKind::Clashing)) cells.push_back(k);
    return cells;
}

void BoardView::SetScale(double scale) {
    ScaleNow = scale;
    BoardLayout l;
    l.GridSize = Play.BlockSize();
    SymbolFont = TrebuchetFont(l.CellPointSize() * scale, l.CellFontBold());
    const double side = l.CellSide() * scale;
    // Frames lie over the cell's edge line and reach out over its neighbours' edges (or the
    // gap beside the block), so they never cover a cell's inside and its pencil marks.
    Frame = std::max(2, static_cast<int>(std::floor(side * 0.05)));
    SizePencilMarks(side);
    update();
}

namespace {
// Pencil marks: a plain face for the nine digits, a narrow one for sixteen symbols.
QFont PencilFontOf(int gridSize, double pixelSize, double dpi) {
    const QStringList plain = {"Liberation Sans", "Arial", "DejaVu Sans", "Sans Serif"};
    const QStringList narrow = {"Liberation Sans Narrow", "Arial Narrow", "DejaVu Sans Condensed", "Liberation Sans",
                                "DejaVu Sans", "Sans Serif"};
    QFont f = FontOf(gridSize == 3 ? plain : narrow, pixelSize * 72.0 / dpi, false);
    // Fitted to whole pixels: crisp at small sizes, and no blurred edge between rows.
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}
} // namespace

void BoardView::SizePencilMarks(double side) {
    // An n x n grid of marks inside the cell's edge line, the outer ones touching it: on 9x9
    // at least 40 % of the cell height, on 16x16 at least 30 %. The rows may share the
    // blurred edge of their symbols (two pixels), never more; the columns do not touch. A
    // cell too small for that gets smaller marks.
    // On 16x16 the marks keep a pixel clear of the edge line, and start from as large a
    // face as the cell might hold: the fit below makes them as large as it allows.
    const int n = Play.BlockSize(), N = Play.SideLength();
    const double inner = std::floor(side) - 2 - 2 * MarkClearance();
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    double pixels = (n == 3 ? 0.4 : 0.5) * std::ceil(side);
    const std::string_view symbols = Play.SymbolSet();
    MarkInk.assign(static_cast<size_t>(N), QRectF());
    MarkText.clear();
    for (int i = 0; i < N; ++i) MarkText.push_back(QString(QChar(symbols[static_cast<size_t>(i)])));
    for (int attempt = 0; attempt < 40; ++attempt) {
        MarkFont = PencilFontOf(n, pixels, dpi);
        const QFontMetricsF fm(MarkFont, this);
        MarkInkHeight = MarkInkWidth = 0;
        for (int i = 0; i < N; ++i) {
            const QRectF ink = fm.tightBoundingRect(MarkText[static_cast<size_t>(i)]);
            MarkInk[static_cast<size_t>(i)] = ink;
            MarkInkHeight = std::max(MarkInkHeight, ink.height());
            MarkInkWidth = std::max(MarkInkWidth, ink.width());
        }
        if (n * MarkInkHeight - 2 * (n - 1) <= inner && n * MarkInkWidth - (n - 1) <= inner) break;
        pixels *= 0.95;
    }
}

QPointF BoardView::PencilMarkOrigin(const QRect& cellRect, int index) const {
    const int n = Play.BlockSize();
    const int clear = 1 + MarkClearance();
    const QRect inner = cellRect.adjusted(clear, clear, -clear, -clear);
    const QRectF& ink = MarkInk[static_cast<size_t>(index)];
    // Bands as wide and tall as the largest symbol, the outer ones at the frame.
    const double stepX = (inner.width() - MarkInkWidth) / (n - 1);
    const double stepY = (inner.height() - MarkInkHeight) / (n - 1);
    const double cx = inner.x() + (index % n) * stepX + MarkInkWidth / 2;
    const double cy = inner.y() + (index / n) * stepY + MarkInkHeight / 2;
    // The ink centred in its band, on whole pixels, and never over the frame.
    const auto fit = [](double v, double lo, double hi) { return lo > hi ? lo : std::clamp(v, lo, hi); };
    const double x = fit(std::round(cx - ink.center().x()), std::ceil(inner.x() - ink.left()),
                         std::floor(inner.x() + inner.width() - ink.right()));
    const double y = fit(std::round(cy - ink.center().y()), std::ceil(inner.y() - ink.top()),
                         std::floor(inner.y() + inner.height() - ink.bottom()));
    return {x, y};
}

QRectF BoardView::PencilMarkInk(int cell, int index) const {
    if (index < 0 || index >= Play.SideLength() || cell < 1 || cell > Play.CellCount()) return {};
    return MarkInk[static_cast<size_t>(index)].translated(PencilMarkOrigin(CellRect(cell), index));
}

QRect BoardView::CellRect(int cell) const {
    BoardLayout l;
    l.GridSize = Play.BlockSize();
    l.Scale = ScaleNow;
    // Cells are placed relative to the grid's own corner; edges are rounded so that
    // neighbouring cells touch exactly.
    const QRect grid = l.DesignGrid();
    const QRect d = l.DesignCell(cell);
    // The board reaches past the grid by the part of a frame that lies outside a cell.
    const double x0 = (d.x() - grid.x()) * ScaleNow + Margin(), y0 = (d.y() - grid.y()) * ScaleNow + Margin();
    const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
    const int right = static_cast<int>(std::lround(x0 + d.width() * ScaleNow));
    const int bottom = static_cast<int>(std::lround(y0 + d.height() * ScaleNow));
    return {left, top, right - left, bottom - top};
}

QSize BoardView::BoardSize() const {
    const QPoint corner = CellRect(Play.CellCount()).bottomRight();
    return {corner.x() + 1 + Margin(), corner.y() + 1 + Margin()};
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
    NotifyFocus();
    Q_EMIT SelectionChanged(Current);
}

bool BoardView::Announcing() const { return AccessibleEvents || QAccessible::isActive(); }

void BoardView::Announce(QAccessibleEvent& event) {
    if (AccessibleEvents) AccessibleEvents(&event);
    else QAccessible::updateAccessibility(&event);
}

void BoardView::NotifyFocus() {
    if (!hasFocus() || !Announcing()) return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(Current - 1);
    Announce(event);
}

void BoardView::SetHighlightedCells(const std::vector<int>& cells, HighlightKind kind) {
    ClearHighlightedCells(kind);
    const unsigned char bit = KindBit(kind);
    Highlighted.resize(static_cast<size_t>(Play.CellCount()) + 1, 0);
    QRegion dirty;
    for (int k : cells) {
        if (k < 1 || k > Play.CellCount()) continue;
        Highlighted[static_cast<size_t>(k)] |= bit;
        dirty += Area(k);
    }
    update(dirty);
}

void BoardView::ClearHighlightedCells(HighlightKind kind) {
    const unsigned char bit = KindBit(kind);
    QRegion dirty;
    for (size_t k = 1; k < Highlighted.size(); ++k)
        if (Highlighted[k] & bit) {
            Highlighted[k] = static_cast<unsigned char>(Highlighted[k] & ~bit);
            dirty += Area(static_cast<int>(k));
        }
    update(dirty);
}

void BoardView::ClearHighlightedCells() {
    ClearHighlightedCells(HighlightKind::Hinted);
    ClearHighlightedCells(HighlightKind::Clashing);
}

bool BoardView::IsHighlighted(int cell, HighlightKind kind) const {
    return cell >= 1 && cell < static_cast<int>(Highlighted.size()) && (Highlighted[static_cast<size_t>(cell)] & KindBit(kind));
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
    region += Area(cell);  // its frame
    if (const char s = SymbolAt(cell))
        for (int k = 1; k <= Play.CellCount(); ++k)
            if (SymbolAt(k) == s) region += CellRect(k);
    return region;
}

void BoardView::CellsChanged(const std::vector<int>& cells) {
    if (Announcing())
        for (int k : cells) {
            if (k < 1 || k > Play.CellCount()) continue;
            const char s = Play.Symbol(k);
            QAccessibleValueChangeEvent event(this, s ? QString(QChar(s)) : QStringLiteral("empty"));
            event.setChild(k - 1);
            Announce(event);
            // The name holds the symbol too (see BoardAccessible).
            QAccessibleEvent renamed(this, QAccessible::NameChanged);
            renamed.setChild(k - 1);
            Announce(renamed);
        }
    // A cell's look depends on its own content and on the selection; only a change of the
    // selected cell itself moves the highlight of its symbol, which may be anywhere.
    QRegion dirty;
    for (int k : cells) {
        if (k == Current) {
            update();
            return;
        }
        dirty += Area(k);
    }
    update(dirty);
}

char BoardView::SymbolAt(int cell) const {
    if (Shown) {
        const char c = cell >= 1 && cell <= static_cast<int>(Shown->Cells.size()) ? Shown->Cells[static_cast<size_t>(cell - 1)] : '0';
        return Play.SymbolSet().find(c) == std::string_view::npos ? 0 : c;
    }
    return Play.Symbol(cell);
}

CandidateMask BoardView::MarksAt(int cell) const {
    if (Shown)
        return cell >= 1 && cell < static_cast<int>(Shown->Candidates.size()) ? Shown->Candidates[static_cast<size_t>(cell)] : 0;
    return Play.Marks(cell);
}

void BoardView::SetStepDrawing(const StepDrawing& drawing) {
    Drawing = drawing;
    update();
}

void BoardView::ShowPosition(const ShownPosition& position) {
    Shown = position;
    update();
}

void BoardView::ClearShownPosition() {
    Shown.reset();
    update();
}

void BoardView::BoardChanged() {
    if (Current > Play.CellCount()) Current = 1;
    // A new grid: the marks of the old one mean nothing on it.
    Highlighted.clear();
    Drawing = StepDrawing{};
    Shown.reset();
    ClashTimer->stop();
    SetScale(ScaleNow);
    if (Announcing()) {
        QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::ModelReset);
        Announce(event);
    }
}

void BoardView::paintEvent(QPaintEvent* event) {
    ++Paints;
    QPainter p(this);
    p.setClipRegion(event->region());
    // The gaps between blocks show the window behind.
    for (const QRect& part : event->region()) p.fillRect(part, palette().color(QPalette::Window));

    if (Cover) {
        PaintCover(p);
        return;
    }

    const Geometry& g = Play.Geo();
    const int count = Play.CellCount();
    const bool haveSelection = Current >= 1 && Current <= count;
    const int sr = haveSelection ? g.RowOf(Current) : -1;
    const int sc = haveSelection ? g.ColumnOf(Current) : -1;
    const int sb = haveSelection ? g.BlockOf(Current) : -1;
    const char sameSymbol = haveSelection ? SymbolAt(Current) : 0;
    const bool focused = hasFocus();
    const QRegion& clip = event->region();

    const auto kindOf = [this](int k) -> int {
        const unsigned char m = k < static_cast<int>(Highlighted.size()) ? Highlighted[static_cast<size_t>(k)] : 0;
        if (m & KindBit(HighlightKind::Clashing)) return 2;
        return m & KindBit(HighlightKind::Hinted) ? 1 : 0;
    };
    // A frame covers the cell's own edge line and reaches out by the rest of its width.
    const double ring = 1 - Frame / 2.0;
    const auto frame = [&](int k, const QColor& colour, Qt::PenStyle style) {
        p.setPen(QPen(colour, Frame, style, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(CellRect(k)).adjusted(ring, ring, -ring, -ring));
    };

    for (int k = 1; k <= count; ++k) {
        const QRect r = CellRect(k);
        if (!clip.intersects(r)) continue;
        const char symbol = SymbolAt(k);
        const int kind = kindOf(k);
        QColor back = Palette_.Cell;
        if (haveSelection && (g.RowOf(k) == sr || g.ColumnOf(k) == sc || g.BlockOf(k) == sb)) back = Palette_.Shade;
        if (sameSymbol && symbol == sameSymbol) back = Palette_.Same;
        if (k == Current) back = Palette_.Selected;
        if (std::find(Drawing.Shaded.begin(), Drawing.Shaded.end(), k) != Drawing.Shaded.end()) back = Palette_.StepUnit;
        if (Play.IsHighlightedWrong(k)) back = Palette_.Wrong;
        if (kind == 1) back = Palette_.Hinted;
        if (kind == 2) back = Palette_.Clashing;
        p.fillRect(r, back);
        if (!Drawing.Empty()) PaintStepGround(p, k, r);
        p.setPen(Palette_.Line);
        p.drawRect(r.adjusted(0, 0, -1, -1));

        if (symbol) {
            p.setFont(SymbolFont);
            // A cell the shown position found holds no ink of the play grid's.
            const bool playInk = !Shown || Play.Symbol(k) == symbol;
            p.setPen(playInk && Play.InkOf(k) == Ink::Red ? Palette_.Given : Palette_.Entry);
            p.drawText(r, Qt::AlignCenter, QString(QChar(symbol)));
        } else if (const CandidateMask marks = MarksAt(k)) {
            p.setFont(MarkFont);
            p.setPen(Palette_.Marks);
            for (int i = 0; i < g.N; ++i)
                if (marks & (1u << i)) p.drawText(PencilMarkOrigin(r, i), MarkText[static_cast<size_t>(i)]);
        }
    }

    // Frames over the cells' edges, after every cell, so that no neighbour paints over them.
    for (int k = 1; k <= count; ++k) {
        const bool wrong = Play.IsHighlightedWrong(k);
        const int kind = kindOf(k);
        if ((!wrong && kind == 0 && k != Current) || !clip.intersects(Area(k))) continue;
        if (wrong) frame(k, Palette_.WrongFrame, Qt::SolidLine);
        if (kind != 0) frame(k, kind == 1 ? Palette_.HintedFrame : Palette_.ClashingFrame, Qt::SolidLine);
        if (k == Current) frame(k, Palette_.Frame, focused ? Qt::SolidLine : Qt::DashLine);
    }
    if (!Drawing.Empty()) PaintStep(p, clip);
}

QPointF BoardView::MarkCentre(int cell, int symbol) const { return PencilMarkInk(cell, symbol).center(); }

QRect BoardView::UnitRect(int unit) const {
    QRect r;
    for (int k : UnitCells(unit, Play.Geo())) r = r.united(CellRect(k));
    return r;
}

void BoardView::PaintStepGround(QPainter& p, int k, const QRect& r) {
    const Geometry& g = Play.Geo();
    // A fish's base lines: the cells shaded (a unit looked at keeps its own shade).
    if (std::find(Drawing.Shaded.begin(), Drawing.Shaded.end(), k) == Drawing.Shaded.end())
        for (int u : Drawing.BaseLines)
            if ((u < g.N && g.RowOf(k) == u) || (u >= g.N && u < 2 * g.N && g.ColumnOf(k) == u - g.N) ||
                (u >= 2 * g.N && u < 3 * g.N && g.BlockOf(k) == u - 2 * g.N)) {
                p.fillRect(r.adjusted(1, 1, -1, -1), Palette_.StepBase);
                break;
            }
    if (SymbolAt(k)) return;
    // Coloured candidates: a disc under the mark.
    p.setPen(Qt::NoPen);
    const double radius = std::max(MarkInkWidth, MarkInkHeight) / 2 + 1.5;
    for (const auto* colour : {&Drawing.ColourA, &Drawing.ColourB}) {
        p.setBrush(colour == &Drawing.ColourA ? Palette_.StepColourA : Palette_.StepColourB);
        for (const DrawnCandidate& c : *colour)
            if (c.Cell == k && c.Symbol >= 0 && c.Symbol < g.N) p.drawEllipse(MarkCentre(k, c.Symbol), radius, radius);
    }
    p.setBrush(Qt::NoBrush);
}

void BoardView::PaintStepLinks(QPainter& p) {
    const int count = Play.CellCount(), N = Play.SideLength();
    const auto valid = [count, N](const DrawnCandidate& c) { return c.Cell >= 1 && c.Cell <= count && c.Symbol >= 0 && c.Symbol < N; };
    const double side = CellRect(1).width();
    const double width = std::max(2.0, std::round(side / 16));
    const double clearance = std::max(MarkInkWidth, MarkInkHeight) / 2 + 1.5;
    for (const DrawnLink& link : Drawing.Links) {
        if (!valid(link.From) || !valid(link.To)) continue;
        const QPointF a = MarkCentre(link.From.Cell, link.From.Symbol), b = MarkCentre(link.To.Cell, link.To.Symbol);
        const double length = QLineF(a, b).length();
        if (length < 1) continue;
        const QPointF u = (b - a) / length;
        QPointF normal(-u.y(), u.x());
        const QPen pen(Palette_.StepLink, width, link.Strong ? Qt::SolidLine : Qt::DashLine, Qt::FlatCap);
        const double head = std::max(4.0, side / 7);
        QPointF end, along;
        if (length < 2 * clearance + head) {
            // Two marks side by side (the two candidates of one cell): an arc beside them,
            // bowed towards the middle of the cell so that it stays inside it.
            const QPointF middle = QRectF(CellRect(link.To.Cell)).center();
            if (QPointF::dotProduct(middle - (a + b) / 2, normal) < 0) normal = -normal;
            const QPointF start = a + normal * clearance;
            end = b + normal * clearance;
            const QPointF control = (a + b) / 2 + normal * (clearance * 2.2);
            QPainterPath arc(start);
            arc.quadTo(control, end);
            p.setPen(pen);
            p.drawPath(arc);
            along = end - control;
            along /= std::max(1e-6, QLineF(control, end).length());
        } else {
            // From the edge of one mark to the edge of the other, so both stay readable.
            const QPointF start = a + u * clearance;
            end = b - u * clearance;
            p.setPen(pen);
            p.drawLine(QLineF(start, end));
            along = u;
        }
        // The head: a small filled triangle at the end.
        const QPointF across(-along.y(), along.x());
        const QPointF base = end - along * head;
        const QPointF tri[3] = {end, base + across * (head / 2), base - across * (head / 2)};
        // Lines in whole pixels of the link's colour; the head smooth.
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(Palette_.StepLink);
        p.drawPolygon(tri, 3);
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
}

void BoardView::PaintStepChain(QPainter& p, const QRegion& clip) {
    const int count = Play.CellCount(), N = Play.SideLength();
    const double ring = 1 - Frame / 2.0;
    std::vector<int> badges(static_cast<size_t>(count) + 1, 0);
    QFont badgeFont = MarkFont;
    const double side = CellRect(1).width();
    badgeFont.setPixelSize(std::max(9, static_cast<int>(std::lround(side * 0.32))));
    badgeFont.setBold(true);
    const QFontMetricsF metrics(badgeFont);
    for (const ChainCell& c : Drawing.Chain) {
        if (c.Cell < 1 || c.Cell > count || !clip.intersects(Area(c.Cell))) continue;
        const QColor colour = Palette_.StepChain[static_cast<size_t>(std::clamp(c.Branch, 0, 3))];
        const QRect r = CellRect(c.Cell);
        QPointF markAt = r.center();
        if (c.Symbol >= 0 && c.Symbol < N) {
            markAt = MarkCentre(c.Cell, c.Symbol);
            if (!SymbolAt(c.Cell)) {
                // The symbol the cell takes, bold in a ring (dashed: one of a confinement's places).
                QFont bold = MarkFont;
                bold.setBold(true);
                p.setFont(bold);
                p.setPen(colour);
                p.drawText(PencilMarkOrigin(r, c.Symbol), MarkText[static_cast<size_t>(c.Symbol)]);
                const QRectF ink = PencilMarkInk(c.Cell, c.Symbol);
                const double radius = std::max(ink.width(), ink.height()) / 2 + 2;
                p.setPen(QPen(colour, 1, c.Confined ? Qt::DotLine : Qt::SolidLine));
                p.drawEllipse(ink.center(), radius, radius);
            }
        } else {
            // The cell left without a candidate: framed in the colour of what is struck.
            p.setPen(QPen(Palette_.StepStruck, Frame, Qt::DashLine, Qt::SquareCap, Qt::MiterJoin));
            p.drawRect(QRectF(r).adjusted(ring, ring, -ring, -ring));
        }
        // The number in a badge, in the corner farthest from the mark; a cell in several
        // chains takes the next corner for each.
        const QString text = QString::number(c.Number);
        const double h = metrics.height(), w = std::max(h, metrics.horizontalAdvance(text) + 4);
        std::array<QPointF, 4> corners = {QPointF(r.left() + 1, r.top() + 1), QPointF(r.right() - w, r.top() + 1),
                                          QPointF(r.left() + 1, r.bottom() - h), QPointF(r.right() - w, r.bottom() - h)};
        std::stable_sort(corners.begin(), corners.end(), [&](const QPointF& a, const QPointF& b) {
            const auto dist = [&](const QPointF& q) { return QLineF(q + QPointF(w / 2, h / 2), markAt).length(); };
            return dist(a) > dist(b);
        });
        int& used = badges[static_cast<size_t>(c.Cell)];
        const QRectF badge(corners[static_cast<size_t>(used++ % 4)], QSizeF(w, h));
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(badge, h / 4, h / 4);
        p.setBrush(Qt::NoBrush);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setFont(badgeFont);
        p.setPen(Palette_.StepBadgeText);
        p.drawText(badge, Qt::AlignCenter, text);
    }
}

void BoardView::PaintStep(QPainter& p, const QRegion& clip) {
    const double ring = 1 - Frame / 2.0;
    const int count = Play.CellCount();
    const auto onBoard = [count](int k) { return k >= 1 && k <= count; };
    // A fish's cover lines: a frame round each whole line.
    p.setBrush(Qt::NoBrush);
    for (int u : Drawing.CoverLines) {
        const QRect line = UnitRect(u);
        if (line.isNull()) continue;
        p.setPen(QPen(Palette_.StepCover, Frame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(line).adjusted(ring + 1, ring + 1, -ring - 1, -ring - 1));
    }
    // A wing: the pivot framed thick, the pincers dashed.
    if (onBoard(Drawing.Pivot) && clip.intersects(Area(Drawing.Pivot))) {
        p.setPen(QPen(Palette_.StepPivot, Frame + 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(CellRect(Drawing.Pivot)).adjusted(ring + 0.5, ring + 0.5, -ring - 0.5, -ring - 0.5));
    }
    for (int k : Drawing.Pincers) {
        if (!onBoard(k) || !clip.intersects(Area(k))) continue;
        p.setPen(QPen(Palette_.StepPincer, Frame, Qt::DashLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(CellRect(k)).adjusted(ring, ring, -ring, -ring));
    }
    // The cells that justify the step, framed.
    p.setBrush(Qt::NoBrush);
    for (int k : Drawing.Outlined) {
        if (!onBoard(k) || !clip.intersects(Area(k))) continue;
        p.setPen(QPen(Palette_.StepReason, Frame, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(QRectF(CellRect(k)).adjusted(ring, ring, -ring, -ring));
    }
    // Struck candidates: the mark with a stroke through it, where the mark sits.
    p.setFont(MarkFont);
    for (const CellMark& m : Drawing.Struck) {
        if (!onBoard(m.Cell) || !clip.intersects(CellRect(m.Cell))) continue;
        for (int i = 0; i < Play.SideLength(); ++i) {
            if (!(m.Symbols & (1u << i))) continue;
            const QRectF ink = PencilMarkInk(m.Cell, i);
            p.setPen(Palette_.StepStruck);
            p.drawText(PencilMarkOrigin(CellRect(m.Cell), i), MarkText[static_cast<size_t>(i)]);
            p.setPen(QPen(Palette_.StepStruck, std::max(1.0, ink.height() / 8)));
            p.drawLine(QLineF(ink.bottomLeft() + QPointF(-1, 1), ink.topRight() + QPointF(1, -1)));
        }
    }
    // The symbol settled, as a bold mark in a ring.
    const int k = Drawing.Placed.Cell;
    if (onBoard(k) && clip.intersects(CellRect(k)) && !SymbolAt(k)) {
        for (int i = 0; i < Play.SideLength(); ++i) {
            if (!(Drawing.Placed.Symbols & (1u << i))) continue;
            QFont bold = MarkFont;
            bold.setBold(true);
            p.setFont(bold);
            p.setPen(Palette_.StepPlaced);
            p.drawText(PencilMarkOrigin(CellRect(k), i), MarkText[static_cast<size_t>(i)]);
            p.setPen(QPen(Palette_.StepPlaced, 1));
            const QRectF ink = PencilMarkInk(k, i);
            const double r = std::max(ink.width(), ink.height()) / 2 + 2;
            p.drawEllipse(ink.center(), r, r);
        }
    }
    if (!Drawing.Links.empty()) PaintStepLinks(p);
    if (!Drawing.Chain.empty()) PaintStepChain(p, clip);
}

void BoardView::Move(int rowStep, int columnStep) {
    const Geometry& g = Play.Geo();
    const int r = std::clamp(g.RowOf(Current) + rowStep, 0, g.N - 1);
    const int c = std::clamp(g.ColumnOf(Current) + columnStep, 0, g.N - 1);
    Select(g.CellAt(r, c));
}

void BoardView::SetCovered(bool on) {
    if (Cover == on) return;
    Cover = on;
    update();
}

void BoardView::PaintCover(QPainter& p) {
    // One plain area over the cells, with nothing of the grid on it.
    const QRect grid = CellRect(1).united(CellRect(Play.CellCount()));
    p.fillRect(grid, Palette_.Cell);
    p.setPen(Palette_.Line);
    p.drawRect(grid.adjusted(0, 0, -1, -1));
    p.setFont(SymbolFont);
    p.setPen(Palette_.Entry);
    p.drawText(grid, Qt::AlignCenter, "Paused");
}

void BoardView::keyPressEvent(QKeyEvent* event) {
    if (Cover) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Geometry& g = Play.Geo();
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Some platforms follow these keys with a context menu event of their own.
    MenuKeyUsed = event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (MenuKeyUsed) {
        Q_EMIT RightClicked(Current, mapToGlobal(CellRect(Current).center()));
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
        Q_EMIT EraseRequested();
        return;
    case Qt::Key_Backspace:
        Q_EMIT EraseBackRequested();
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        Q_EMIT Typed(text[0]);
        return;
    }
    QWidget::keyPressEvent(event);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const int cell = Cover ? 0 : CellAt(event->position().toPoint());
    if (cell == 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    Select(cell);
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::RightButton) Q_EMIT RightClicked(cell, event->globalPosition().toPoint());
}

void BoardView::contextMenuEvent(QContextMenuEvent* event) {
    // A right click was handled on the press; a context menu asked for from the keyboard
    // opens the pop-up of the selected cell, unless its key did so already.
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse || Cover) return;
    if (MenuKeyUsed) {
        MenuKeyUsed = false;
        return;
    }
    Q_EMIT RightClicked(Current, mapToGlobal(CellRect(Current).center()));
}

void BoardView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update(Area(Current));
    NotifyFocus();
}

void BoardView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update(Area(Current));
}

} // namespace kel::ui
