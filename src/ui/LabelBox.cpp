#include "ui/LabelBox.h"

#include <QFontMetrics>
#include <QPainter>

namespace kel::ui {

LabelBox::LabelBox(bool stacked, QWidget* parent) : QWidget(parent), Stacked(stacked) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setForegroundRole(QPalette::ButtonText);
    setFocusPolicy(Qt::NoFocus);
}

void LabelBox::setText(const QString& text) {
    if (text == Text) return;
    Text = text;
    setAccessibleName(text);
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
    // One character per line, as a narrow multi-line box wraps them.
    int y = 0;
    for (const QChar ch : Text) {
        p.drawText(QRect(0, y, width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, QString(ch));
        y += fm.lineSpacing();
        if (y >= height()) break;
    }
}

} // namespace kel::ui
