#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::cmdHint() {}
void frmSOLVER::cmdSolve() {}
void frmSOLVER::cmdShowStatus() {}
void frmSOLVER::cmdReset() {}
void frmSOLVER::cmdClear() {}

} // namespace kel::ui
