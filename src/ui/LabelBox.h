#pragma once
// A read-only, borderless text field on the window's own colour (no bar of another grey on
// a dark palette): the row labels (one line) and the column labels (the characters stacked
// one per line) beside the grid.

#include <QString>
#include <QWidget>

namespace kel::ui {

class LabelBox : public QWidget {
    Q_OBJECT
public:
    explicit LabelBox(bool stacked, QWidget* parent = nullptr);

    QString text() const { return Text; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Stacked = false;
    QString Text;
};

} // namespace kel::ui
