#include "ui/LabelBox.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace kel::ui {

LabelBox::LabelBox(bool stacked, QWidget* parent) : QWidget(parent), Stacked(stacked) {
    // The window behind shows through: on the usual light palettes the button face the
    // labels were designed on is the window's colour anyway.
    setAutoFillBackground(false);
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(Qt::NoFocus);
}

void LabelBox::setText(const QString& text) {
    if (text == Text) return;
    Text = text;
    setAccessibleName(text);
    update();
}

void LabelBox::SetPerLine(int count) {
    count = std::max(1, count);
    if (count == Columns) return;
    Columns = count;
    update();
}

void LabelBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    const QFontMetrics fm(font());
    if (!Stacked) {
        p.drawText(rect().adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Text);
        return;
    }
    // One character per line, as a narrow multi-line box wraps them; closer together when
    // the font's lines would not all fit.
    // Several to a line, as a box wide enough for them wraps them.
    const qsizetype lines = (Text.size() + Columns - 1) / Columns;
    const double step = lines == 0 ? 0.0 : std::min<double>(fm.lineSpacing(), double(height()) / lines);
    const double column = double(width()) / Columns;
    double y = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const qsizetype at = i % Columns;
        p.drawText(QRectF(at * column, y, column, fm.height()), Qt::AlignHCenter | Qt::AlignTop, QString(Text[i]));
        if (at == Columns - 1) y += step;
        if (y >= height()) break;
    }
}

} // namespace kel::ui
