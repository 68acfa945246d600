// The update check, driven by the main window's timer: the first tick starts the
// check; after a failed fetch the timer is set to the next retry pause; once the
// check is over the timer stays stopped for the rest of the run.
#include <QLabel>
#include <QTimer>

#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::UpdateCheckTick() {
    if (QTimer* timer = Timer1()) timer->stop();
    if (!UpdateChecker) {
        UpdateCheck::Hooks hooks;
        hooks.SetStatus = [this](const std::string& text) {
            if (QLabel* panel = StatusPanel1()) panel->setText(QString::fromStdString(text));
        };
        hooks.RunAgainAfter = [this](int pauseMs) {
            if (QTimer* timer = Timer1()) timer->start(pauseMs);
        };
        UpdateChecker = std::make_unique<UpdateCheck>(UpdateConfig, Services.http, Services.browser,
                                                      Services.prompter, std::move(hooks));
    }
    UpdateChecker->Tick();
}

} // namespace kel::ui
