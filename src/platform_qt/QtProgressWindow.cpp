/*
 * Shows a modal progress dialog around long work. Calls made on the interface thread act at once;
 * those from other threads are queued to it with their own copies of the texts. Cancelling only
 * raises an atomic flag, which the work has to poll through CancelRequested; the dialog itself
 * stays until Close, the next Show or destruction removes it.
 */
#include "platform_qt/QtProgressWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace kel::qt {

namespace {

// No control box: Escape and the window manager's close do nothing; with a Cancel
// button they ask to stop, as the button does.
class ProgressDialog final : public QDialog {
public:
    ProgressDialog(QWidget* owner, std::atomic<bool>* cancel, bool cancellable)
        : QDialog(owner), CancelFlag(cancel), Cancellable(cancellable) {}
    // QDialog sends Escape here. The base method is not called, as it would hide the dialog while
    // the work still runs.
    void reject() override {
        if (Cancellable) CancelFlag->store(true);
    }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!Closing) {
            if (Cancellable) CancelFlag->store(true);
            e->ignore();
            return;
        }
        QDialog::closeEvent(e);
    }

public:
    bool Closing = false;

private:
    std::atomic<bool>* CancelFlag;
    bool Cancellable;
};

QFont DefaultLabelFont() {
    QFont f;
    f.setFamilies({"MS Sans Serif", "Liberation Sans", "DejaVu Sans", "Sans Serif"});
    f.setPointSize(18);
    return f;
}

} // namespace

QtProgressWindow::QtProgressWindow(QWidget* owner) : Owner(owner) {
    Settings.LabelFont = DefaultLabelFont();
}

QtProgressWindow::QtProgressWindow(QWidget* owner, const Look& look) : Owner(owner), Settings(look) {}

// The pointer is null if the dialog has already gone, for example with its owner, and deleting
// null does nothing.
QtProgressWindow::~QtProgressWindow() { delete Dialog.data(); }

// A queued call may run after the caller has returned, so the function passed in must hold its
// data by value.
template <typename F> void QtProgressWindow::OnInterfaceThread(F&& f) {
    if (QThread::currentThread() == thread()) f();
    else QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::QueuedConnection);
}

void QtProgressWindow::Show(const std::string& caption, const std::string& label) {
    // Cleared on the calling thread, before the dialog is queued, so that work polling right after
    // Show does not see the previous run's request.
    Cancel.store(false);
    OnInterfaceThread([this, c = QString::fromStdString(caption), l = QString::fromStdString(label)] {
        DoShow(c, l);
    });
}

void QtProgressWindow::SetLabel(const std::string& label) {
    OnInterfaceThread([this, l = QString::fromStdString(label)] { DoSetLabel(l); });
}

void QtProgressWindow::Close() {
    OnInterfaceThread([this] { DoClose(); });
}

QString QtProgressWindow::LabelText() const { return Label ? Label->text() : QString(); }

void QtProgressWindow::DoShow(const QString& caption, const QString& label) {
    DoClose();
    auto* dlg = new ProgressDialog(Owner, &Cancel, Settings.CancelButton);
    dlg->setObjectName("ProgressWindow");
    dlg->setProperty(MarkerProperty, true);
    dlg->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dlg->setWindowModality(Qt::ApplicationModal);
    dlg->setWindowTitle(caption);
    dlg->setFixedSize(Settings.Width, Settings.Height);

    auto* layout = new QVBoxLayout(dlg);
    auto* text = new QLabel(label, dlg);
    text->setObjectName("ProgressLabel");
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setFont(Settings.LabelFont);
    layout->addWidget(text, 1);
    if (Settings.CancelButton) {
        auto* cancel = new QPushButton("Cancel", dlg);
        cancel->setObjectName("btnCancel");
        connect(cancel, &QPushButton::clicked, dlg, [this, cancel] {
            Cancel.store(true);
            cancel->setEnabled(false);
        });
        layout->addWidget(cancel, 0, Qt::AlignHCenter);
    }
    Dialog = dlg;
    Label = text;

    // Centred on the owner (or the screen).
    if (Owner && Owner->isVisible()) {
        const QRect o = Owner->frameGeometry();
        // With the owner's centre at (500, 400) and the default 360 by 110, the corner goes to
        // (320, 345).
        dlg->move(o.center() - QPoint(Settings.Width / 2, Settings.Height / 2));
    }
    dlg->show();
    // Let it paint once before the work starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtProgressWindow::DoSetLabel(const QString& label) {
    if (Label) Label->setText(label);
}

void QtProgressWindow::DoClose() {
    if (!Dialog) return;
    auto* dlg = static_cast<ProgressDialog*>(Dialog.data());
    dlg->Closing = true;
    dlg->hide();
    // Deletion waits for the event loop, since this may run inside one of the dialog's own events.
    dlg->deleteLater();
    // Cleared before events are processed below: a queued SetLabel or Show may run there and must
    // not find the old dialog.
    Dialog.clear();
    Label.clear();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kel::qt
