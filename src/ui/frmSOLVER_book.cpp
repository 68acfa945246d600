#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::cmdTestLevel() {}
void frmSOLVER::cmdSaveInBook() {}
void frmSOLVER::cmdPrintThis() {}
void frmSOLVER::cmdPrintMore() {}
void frmSOLVER::cmdCreate(int) {}

} // namespace kel::ui
