#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::cmdLoad() {}
void frmSOLVER::cmdSaveAsFile() {}
void frmSOLVER::cmdOptions() {}
void frmSOLVER::cmdHelp() {}

} // namespace kel::ui
