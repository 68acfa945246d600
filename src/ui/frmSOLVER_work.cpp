// Long work (solving, grading, the help file) through the shell: the update check waits,
// input is dropped, and a request to quit during the work stops it and closes the window
// once it has ended; windows for the player wait until no long work runs.
#include <QTimer>

#include "platform_qt/LongWork.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::RunLongWork(const std::function<void()>& work) {
    // The update check waits while the work runs.
    const bool timerWasActive = UpdateTimer && UpdateTimer->isActive();
    if (timerWasActive) UpdateTimer->stop();
    const bool outer = LongWorkDepth == 0;
    if (outer) StopWork = false;
    ++LongWorkDepth;
    try {
        Services.RunLong(work);
    } catch (...) {
        LongWorkEnded();
        throw;
    }
    LongWorkEnded();
    if (!outer) return;
    if (QuitAsked) {
        // The command that ran the work ends first, then the window closes.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    if (timerWasActive) UpdateTimer->start();
}

void frmSOLVER::LongWorkEnded() {
    if (--LongWorkDepth > 0) return;
    // A quit asked during the work closes the window: nothing waiting is asked any more.
    if (QuitAsked) Deferred.clear();
    if (Deferred.empty()) return;
    // From the event loop, once the command that ran the work has returned; work started
    // before then queues them again.
    QTimer::singleShot(0, this, [this] {
        std::vector<std::function<void()>> due;
        due.swap(Deferred);
        for (auto& fn : due) WhenNoLongWork(std::move(fn));
    });
}

void frmSOLVER::WhenNoLongWork(std::function<void()> fn) {
    if (LongWorkDepth > 0) Deferred.push_back(std::move(fn));
    else fn();
}

void frmSOLVER::customEvent(QEvent* event) {
    if (event->type() != qt::QuitDuringWork()) {
        QMainWindow::customEvent(event);
        return;
    }
    if (LongWorkDepth == 0) return;  // the work ended meanwhile: the request came too late
    QuitAsked = true;
    StopWork = true;
}

} // namespace kel::ui
