// The update check, driven by the main window's timer: the first tick starts the
// check; after a failed fetch the timer is set to the next retry pause; once the
// check is over the timer stays stopped for the rest of the run. "Check for a newer
// version at start" off: the first tick only stops the timer. A server that cannot be
// reached is told in the status bar for a few seconds only.
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::UpdateCheckTick() {
    if (QTimer* timer = Timer1()) timer->stop();
    // Turned off by the player, or by the build of a package whose system updates it.
    if (!TheGame.options.CheckForUpdates) return;
    if (!UpdateChecker) {
        UpdateCheck::Hooks hooks;
        hooks.SetStatus = [this](const std::string& text) {
            if (QLabel* panel = StatusPanel1()) panel->setText(QString::fromStdString(text));
        };
        hooks.SetPassingStatus = [this](const std::string& text) {
            statusBar()->showMessage(QString::fromStdString(text), UpdateConfig.ServerDownShownMs);
        };
        // The question about a newer version never opens inside long work.
        hooks.WhenFree = [this](std::function<void()> ask) { WhenNoLongWork(std::move(ask)); };
        hooks.RunAgainAfter = [this](int pauseMs) {
            if (QTimer* timer = Timer1()) timer->start(pauseMs);
        };
        UpdateChecker = std::make_unique<UpdateCheck>(UpdateConfig, Services.http, Services.browser,
                                                      Services.prompter, std::move(hooks));
    }
    UpdateChecker->Tick();
}

} // namespace kel::ui
