#pragma once
// The platform seams the windows use. The game fills them with the Qt
// implementations; UI tests fill them with fakes.

#include <functional>

#include "platform/Browser.h"
#include "platform/FileDialogs.h"
#include "platform/HttpFetch.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompter.h"
#include "platform_qt/PrinterAccess.h"

namespace kel::ui {

struct ShellServices {
    Prompter* prompter = nullptr;  // message boxes
    // Small progress windows around long work (solving, grading, generating, printing):
    // `progress` has no buttons, `cancellableProgress` has a Cancel button (book filling).
    // Null shows nothing.
    ProgressWindow* progress = nullptr;
    ProgressWindow* cancellableProgress = nullptr;
    // The solve window: as `progress`, with a Cancel button, since a 16x16 grid with
    // guessing can take long. Null: `progress` serves.
    ProgressWindow* solveProgress = nullptr;
    // The update check: the version file is fetched through `http`, the installer
    // opened through `browser`. Null `http`: no check is made.
    HttpFetch* http = nullptr;
    Browser* browser = nullptr;
    // Open and save dialogs for puzzle files. Null: every dialog counts as cancelled.
    FileDialogs* fileDialogs = nullptr;
    // The current printer, the PDF file in its place and the printer settings.
    // Null: nothing can be printed (the player is told).
    PrinterAccess* printers = nullptr;
    // Runs long work so that the windows keep painting while the player can start
    // nothing else (the game: a worker thread, see platform_qt/LongWork.h). The work
    // must not touch widgets. Empty: the work runs inline.
    std::function<void(const std::function<void()>&)> runLongWork;

    void RunLong(const std::function<void()>& work) const {
        if (runLongWork) runLongWork(work);
        else work();
    }
};

} // namespace kel::ui
