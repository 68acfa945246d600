#pragma once
// The board as assistive technology sees it: a table of N x N cells. Each cell is named as
// the solving log names it (row letter, then 1-based column: "A2"); its value is its symbol
// or "empty"; its description says whether it is a given, or lists its pencil marks. The
// selected cell is the focused one, and the board reports a focus change whenever the
// selection moves while it has the focus.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

namespace kel::ui {

class BoardView;

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit BoardAccessible(BoardView* board);
    ~BoardAccessible() override;

    // QAccessibleInterface
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    BoardView* Board() const;

private:
    void ForgetCells();
    mutable std::vector<QAccessible::Id> Cells;  // by 0-based cell index; 0 until asked for
};

// Lets Qt's accessibility find BoardAccessible for every board (installed once).
void InstallBoardAccessibility();

} // namespace kel::ui
