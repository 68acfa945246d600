#pragma once
// A read-only, borderless text field on the window's own colour (no bar of another grey on
// a dark palette): the row labels (one line) and the column labels (the characters stacked
// one per line, or a few to a line where the labels are compact) beside the grid.

#include <QString>
#include <QWidget>

namespace kel::ui {

class LabelBox : public QWidget {
    Q_OBJECT
public:
    explicit LabelBox(bool stacked, QWidget* parent = nullptr);

    QString text() const { return Text; }
    void setText(const QString& text);
    // How many symbols a stacked label holds to a line (more than one: compact labels).
    void SetPerLine(int count);
    int PerLine() const { return Columns; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Stacked = false;
    int Columns = 1;
    QString Text;
};

} // namespace kel::ui
