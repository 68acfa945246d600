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

void LabelBox::SetPaired(bool on) {
    if (on == Pair) return;
    Pair = on;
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
    // Paired: two to a line, as a box wide enough for two wraps them.
    const int perLine = Pair ? 2 : 1;
    const qsizetype lines = (Text.size() + perLine - 1) / perLine;
    const double step = lines == 0 ? 0.0 : std::min<double>(fm.lineSpacing(), double(height()) / lines);
    const double half = width() / 2.0;
    double y = 0;
    for (qsizetype i = 0; i < Text.size(); i += perLine) {
        if (Pair) {
            p.drawText(QRectF(0, y, half, fm.height()), Qt::AlignHCenter | Qt::AlignTop, QString(Text[i]));
            if (i + 1 < Text.size())
                p.drawText(QRectF(half, y, half, fm.height()), Qt::AlignHCenter | Qt::AlignTop, QString(Text[i + 1]));
        } else {
            p.drawText(QRectF(0, y, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, QString(Text[i]));
        }
        y += step;
        if (y >= height()) break;
    }
}

} // namespace kel::ui
