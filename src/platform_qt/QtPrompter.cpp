/*
 * Shows modal message boxes and yes/no questions, using the application's name where a title is
 * empty. A question first asks KeepClear for a screen area to leave uncovered. If there is one,
 * PlaceBeside works out a position from plain rectangles, and the box is moved there before and
 * just after it opens.
 */
#include "platform_qt/QtPrompter.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace kel::qt {

namespace {
QString TitleOr(const std::string& title) {
    return title.empty() ? QApplication::applicationName() : QString::fromStdString(title);
}
} // namespace

void QtPrompter::Message(const std::string& text, const std::string& title) {
    QMessageBox::information(Parent, TitleOr(title), QString::fromStdString(text), QMessageBox::Ok);
}

QPoint QtPrompter::PlaceBeside(QSize box, const QRect& keepClear, const QRect& screen) {
    constexpr int gap = 8;
    // The inner max keeps the upper limit from falling below the lower, which std::clamp requires;
    // a box taller than the screen starts at its top edge.
    const auto clampY = [&](int y) { return std::clamp(y, screen.top(), std::max(screen.top(), screen.bottom() + 1 - box.height())); };
    const auto clampX = [&](int x) { return std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - box.width())); };
    // QRect::right() is the last pixel inside: an area at x 100, 200 wide, ends at 299, so the box
    // starts at 308.
    if (keepClear.right() + gap + box.width() <= screen.right() + 1)
        return {keepClear.right() + 1 + gap, clampY(keepClear.top())};
    if (keepClear.left() - gap - box.width() >= screen.left())
        return {keepClear.left() - gap - box.width(), clampY(keepClear.top())};
    if (keepClear.bottom() + gap + box.height() <= screen.bottom() + 1)
        return {clampX(keepClear.left()), keepClear.bottom() + 1 + gap};
    if (keepClear.top() - gap - box.height() >= screen.top())
        return {clampX(keepClear.left()), keepClear.top() - gap - box.height()};
    return {std::max(screen.left(), screen.right() + 1 - box.width()), screen.top()};
}

bool QtPrompter::AskYesNo(const std::string& text, const std::string& title) {
    const QRect avoid = KeepClear ? KeepClear() : QRect();
    if (avoid.isEmpty())
        return QMessageBox::question(Parent, TitleOr(title), QString::fromStdString(text),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    QMessageBox box(QMessageBox::Question, TitleOr(title), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, Parent);
    // The screen the cells are on.
    const QScreen* screen = QGuiApplication::screenAt(avoid.center());
    // screenAt gives null when the centre lies on no screen.
    if (!screen) screen = Parent && Parent->screen() ? Parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // Placed before it opens (so it is not centred over the board first), and again once it
    // has its final size.
    const auto place = [&box, avoid, area] {
        // Until the box is shown its frame size may not be final, so the size hint serves as a
        // minimum.
        const QSize outer = box.frameGeometry().size().expandedTo(box.sizeHint());
        box.move(PlaceBeside(outer, avoid, area));
    };
    place();
    // exec() blocks, so this zero timer fires inside its event loop; with the box as context, it
    // cannot fire after the box is gone.
    QTimer::singleShot(0, &box, place);
    return box.exec() == QMessageBox::Yes;
}

} // namespace kel::qt
