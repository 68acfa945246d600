#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::UpdateCheckTick() {}

} // namespace kel::ui
