#include "platform_qt/LongWork.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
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

// Drops input meant for anything but a progress window.
class InputBlocker final : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!IsInput(event->type())) return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w) return false;  // reaches the widgets later, and is judged there
        const QWidget* top = w->window();
        if (top && top->property(QtProgressWindow::MarkerProperty).toBool()) return false;
        if (event->type() == QEvent::Close) event->ignore();
        return true;
    }
};

} // namespace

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
