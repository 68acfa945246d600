/*
 * Presents the board to assistive technology as a table whose cells are built when first asked
 * for. Once installed, the factory makes a BoardAccessible for a board widget; its child method
 * creates a cell object, registers it with Qt and remembers the id, and lookups by position,
 * point, focus or selection go through child too. Cells hold no copy of the game, just a guarded
 * pointer to the board and an index, so their answers follow the current grid. The remembered ids
 * are shared state: they are dropped together when the model changes or the board's interface is
 * destroyed.
 */
#include "ui/BoardAccessible.h"

#include <QWidget>
#include <QWindow>
#include <string>

#include "model/Geometry.h"
#include "ui/BoardView.h"

namespace kel::ui {

namespace {

// One cell of the board; it reads the board afresh on every question.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // The index counts from 0, as Qt's child numbers do, while the board counts its cells from 1;
    // Cell converts between the two.
    CellAccessible(BoardView* board, int index) : Board(board), Index(index) {}

    int Cell() const { return Index + 1; }

    // A client can still hold a cell after the board has gone or its grid has shrunk: index 100
    // exists on a 16x16 grid but not among the 81 cells of a 9x9 one.
    bool isValid() const override { return Board && Index >= 0 && Index < Board->Grid().CellCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Board ? Board->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Asks Qt for the board's registered interface instead of storing a pointer, so the result can
    // be compared with the table itself, as indexOfChild does.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(Board.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const PlayGrid& play = Board->Grid();
        const int k = Cell();
        switch (t) {
        case QAccessible::Name:
            // The cell's symbol is part of its name: AT-SPI publishes no value for a table
            // cell, so a screen reader says "B3, 5" or "B3, empty".
            return QString::fromStdString(CellName(k, play.SideLength())) + ", " + text(QAccessible::Value);
        case QAccessible::Value:
            return play.Symbol(k) ? QString(QChar(play.Symbol(k))) : QStringLiteral("empty");
        case QAccessible::Description: {
            if (play.Symbol(k)) return play.IsGiven(k) ? QStringLiteral("given") : QStringLiteral("entry");
            QString marks;
            const std::string_view symbols = play.SymbolSet();
            // Bit i of the marks stands for the symbol at place i of the symbol set: with bits 0
            // and 2 set, the first and third symbols are listed with a space between them.
            for (size_t i = 0; i < symbols.size(); ++i)
                if (play.Marks(k) & (1u << i)) marks += (marks.isEmpty() ? "" : " ") + QString(QChar(symbols[i]));
            return marks.isEmpty() ? QString() : "pencil marks " + marks;
        }
        default:
            return {};
        }
    }

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = Board->CellRect(Cell());
        return {Board->mapToGlobal(r.topLeft()), r.size()};
    }

    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.selected = isSelected();
        // Selection outlasts the loss of keyboard focus, so a cell counts as focused only while
        // the board has the focus as well; focusChild applies the same condition.
        s.focused = s.selected && Board->hasFocus();
        if (!Board->isVisible()) s.invisible = true;
        return s;
    }

    // The cast matters because the cell interface is the second base class: its address differs
    // from that of the object, and a void pointer cannot be adjusted later.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return isValid() && Board->Selected() == Cell(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // Column and row come from the 0-based index: on a 9x9 grid index 11 gives column 2 and row 1,
    // the cell named B3.
    int columnIndex() const override { return Board ? Index % Board->Grid().SideLength() : -1; }
    int rowIndex() const override { return Board ? Index / Board->Grid().SideLength() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<BoardView> Board;
    int Index;
};

// The static cast rests on the class name Qt passes as the key; returning null for other names
// leaves them to the other factories.
QAccessibleInterface* BoardFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(BoardView::staticMetaObject.className()) && object && object->isWidgetType())
        return new BoardAccessible(static_cast<BoardView*>(object));
    return nullptr;
}

} // namespace

BoardAccessible::BoardAccessible(BoardView* board) : QAccessibleWidget(board, QAccessible::Table) {}

// Registered cells belong to Qt's cache, not to this object, so they have to be deleted through
// their ids here or they would outlive the table.
BoardAccessible::~BoardAccessible() { ForgetCells(); }

// Null once the widget has been destroyed, which is why the callers test it first.
BoardView* BoardAccessible::Board() const { return static_cast<BoardView*>(widget()); }

void BoardAccessible::ForgetCells() {
    for (QAccessible::Id id : Cells)
        if (id) QAccessible::deleteAccessibleInterface(id);
    Cells.clear();
}

int BoardAccessible::childCount() const { return Board() ? Board()->Grid().CellCount() : 0; }

QAccessibleInterface* BoardAccessible::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    // New places are filled with 0, meaning no cell made yet. The vector only grows here;
    // ForgetCells empties it.
    if (Cells.size() < static_cast<size_t>(childCount())) Cells.resize(static_cast<size_t>(childCount()), 0);
    QAccessible::Id& id = Cells[static_cast<size_t>(index)];
    // Registration hands the new cell to Qt, and keeping the id makes repeated questions return
    // the same object.
    if (!id) id = QAccessible::registerAccessibleInterface(new CellAccessible(Board(), index));
    return QAccessible::accessibleInterface(id);
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || child->role() != QAccessible::Cell || child->parent() != this) return -1;
    // The role and parent tests above are what allow this cast: an interface of another kind or
    // another table has already been turned away.
    return static_cast<const CellAccessible*>(child)->Cell() - 1;
}

QAccessibleInterface* BoardAccessible::childAt(int x, int y) const {
    if (!Board()) return nullptr;
    const int k = Board()->CellAt(Board()->mapFromGlobal(QPoint(x, y)));
    // CellAt gives 0 where no cell lies, such as in a gap or on a label.
    return k ? child(k - 1) : nullptr;
}

QAccessibleInterface* BoardAccessible::focusChild() const {
    if (!Board() || !Board()->hasFocus()) return nullptr;
    return child(Board()->Selected() - 1);
}

void* BoardAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* BoardAccessible::cellAt(int row, int column) const {
    const int N = rowCount();
    // The column needs its own test: on a 9x9 grid row 0, column 9 would otherwise come out as
    // index 9, the first cell of the next row. Without a board N is 0 and every position is
    // refused.
    if (row < 0 || column < 0 || row >= N || column >= N) return nullptr;
    return child(row * N + column);
}

int BoardAccessible::selectedCellCount() const { return Board() ? 1 : 0; }

QList<QAccessibleInterface*> BoardAccessible::selectedCells() const {
    if (!Board()) return {};
    return {child(Board()->Selected() - 1)};
}

QString BoardAccessible::columnDescription(int column) const { return QString::number(column + 1); }

// Row 0 is A and row 15 is P, matching the letters in the cell names.
QString BoardAccessible::rowDescription(int row) const { return QString(QChar('A' + row)); }

int BoardAccessible::columnCount() const { return rowCount(); }

int BoardAccessible::rowCount() const { return Board() ? Board()->Grid().SideLength() : 0; }

void BoardAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // The grid was rebuilt (perhaps at another size): cells are made afresh when asked for.
    ForgetCells();
}

void InstallBoardAccessibility() {
    // The initialiser of a static local runs once, so later calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(&BoardFactory);
        return true;
    }();
    (void)installed;
}

} // namespace kel::ui
