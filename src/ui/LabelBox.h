#pragma once
// A read-only, borderless text field on the window's own colour (no bar of another grey on
// a dark palette): the row labels (one line) and the column labels (the characters stacked
// one per line, or two to a line where the labels are compact) beside the grid.

#include <QString>
#include <QWidget>

namespace kel::ui {

class LabelBox : public QWidget {
    Q_OBJECT
public:
    explicit LabelBox(bool stacked, QWidget* parent = nullptr);

    QString text() const { return Text; }
    void setText(const QString& text);
    // A stacked label with two symbols to a line, in half the height (compact labels).
    void SetPaired(bool on);
    bool Paired() const { return Pair; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Stacked = false;
    bool Pair = false;
    QString Text;
};

} // namespace kel::ui
