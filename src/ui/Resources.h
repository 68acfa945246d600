#pragma once

namespace kel::ui {

// Registers the pictures compiled into the program (kelmora.qrc). The windows call it
// themselves; calling it again does no harm.
void LoadResources();

} // namespace kel::ui
