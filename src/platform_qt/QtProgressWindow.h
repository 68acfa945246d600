#pragma once
// The small progress window shown around long work: a caption, one centred label,
// and optionally a Cancel button. It blocks the other windows while it is open.
//
// Show, SetLabel and Close may be called from any thread: off the interface thread
// they are queued to it in order. The window is made afresh by every Show.

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <string>

#include "platform/ProgressWindow.h"

class QDialog;
class QLabel;
class QWidget;

namespace kel::qt {

class QtProgressWindow final : public QObject, public ProgressWindow {
    Q_OBJECT
public:
    struct Look {
        QFont LabelFont;             // the label's font (18-point by default)
        int Width = 360;             // client size in pixels
        int Height = 110;
        bool CancelButton = false;   // a "Cancel" button that sets CancelRequested
    };

    explicit QtProgressWindow(QWidget* owner = nullptr);
    QtProgressWindow(QWidget* owner, const Look& look);
    ~QtProgressWindow() override;

    void SetOwner(QWidget* owner) { Owner = owner; }

    void Show(const std::string& caption, const std::string& label) override;
    void SetLabel(const std::string& label) override;
    void Close() override;
    bool CancelRequested() const override { return Cancel.load(); }

    // The open window, or null (interface thread only).
    QDialog* Window() const { return Dialog.data(); }
    QString LabelText() const;

    // Name of the dynamic property that marks a progress window; the long-work runner
    // lets input through to windows that carry it.
    static constexpr const char* MarkerProperty = "kelmoraProgressWindow";

private:
    void DoShow(const QString& caption, const QString& label);
    void DoSetLabel(const QString& label);
    void DoClose();
    template <typename F> void OnInterfaceThread(F&& f);

    QPointer<QWidget> Owner;
    Look Settings;
    QPointer<QDialog> Dialog;
    QPointer<QLabel> Label;
    std::atomic<bool> Cancel{false};
};

} // namespace kel::qt
