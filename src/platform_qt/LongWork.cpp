#include "platform_qt/LongWork.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <atomic>
#include <exception>
#include <thread>

#include "platform_qt/QtProgressWindow.h"

namespace kel::qt {

namespace {

bool IsInput(QEvent::Type t) {
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

bool IsProgressWindow(const QWidget* top) { return top && top->property(QtProgressWindow::MarkerProperty).toBool(); }

bool IsQuitKey(const QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->matches(QKeySequence::Quit) || key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Q);
}

// Tells the windows that the player asks to quit (once per request).
void PostQuit(QWidget* only) {
    const auto post = [](QWidget* w) { QCoreApplication::postEvent(w, new QEvent(QuitDuringWork())); };
    if (only) {
        post(only);
        return;
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!IsProgressWindow(w) && w->isVisible()) post(w);
}

// Drops input meant for anything but a progress window, and passes a request to quit on.
class InputBlocker final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsInput(event->type())) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;  // reaches the widgets later, and is judged there
        if (IsQuitKey(event)) {
            // Where the keys are a shortcut of the focused window, the shortcut closes it
            // (seen below); elsewhere (a progress window) the key press itself arrives.
            if (event->type() == QEvent::KeyPress) PostQuit(nullptr);
            return true;
        }
        QWidget* top = w->window();
        if (IsProgressWindow(top)) return false;
        if (event->type() == QEvent::Close) {
            event->ignore();
            if (w == top) PostQuit(top);
        }
        return true;
    }
};

} // namespace

QEvent::Type QuitDuringWork() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void RunLongWork(const std::function<void()>& work) {
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    QEventLoop loop;
    InputBlocker blocker;
    QCoreApplication::instance()->installEventFilter(&blocker);

    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued behind everything the work posted (its progress window calls).
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();

    QCoreApplication::instance()->removeEventFilter(&blocker);
    if (failure) std::rethrow_exception(failure);
}

} // namespace kel::qt
