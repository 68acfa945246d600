#pragma once
// The program's fonts, each with the nearest installed families behind the one it was
// designed for (Liberation is metric-compatible with the classic Windows faces).

#include <QFont>
#include <QStringList>

namespace kel::ui {

// A font of the first installed family in the list.
inline QFont FontOf(const QStringList& families, double pointSize, bool bold) {
    QFont f;
    f.setFamilies(families);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

// "Trebuchet MS": cell boxes and command buttons.
inline QFont TrebuchetFont(double pointSize, bool bold = false) {
    return FontOf({"Trebuchet MS", "DejaVu Sans", "Liberation Sans", "Sans Serif"}, pointSize, bold);
}

// "Tahoma": the row and column labels.
inline QFont TahomaFont(double pointSize, bool bold = false) {
    return FontOf({"Tahoma", "Liberation Sans", "DejaVu Sans", "Sans Serif"}, pointSize, bold);
}

// "MS Sans Serif": the progress windows and small dialogs.
inline QFont SansSerifFont(double pointSize, bool bold = false) {
    return FontOf({"MS Sans Serif", "Liberation Sans", "DejaVu Sans", "Sans Serif"}, pointSize, bold);
}

// "Courier New": fixed pitch, for the text drawings of the solving log.
inline QFont CourierFont(double pointSize) {
    QFont f;
    f.setFamilies({"Courier New", "Liberation Mono", "DejaVu Sans Mono", "Monospace"});
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    f.setPointSizeF(pointSize);
    return f;
}

// Window sizes are designed in twips: 15 twips per pixel.
constexpr int TwipsToPixels(int twips) { return twips / 15; }

} // namespace kel::ui
