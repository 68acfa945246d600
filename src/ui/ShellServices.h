#pragma once
// The platform seams the windows use. The game fills them with the Qt
// implementations; UI tests fill them with fakes.

#include "platform/Prompter.h"

namespace kel::ui {

struct ShellServices {
    Prompter* prompter = nullptr;  // message boxes
    // Further seams join as their commands land (progress windows, file dialogs,
    // HTTP fetch, browser, printer).
};

} // namespace kel::ui
