#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::CellRightClicked(int, const QPoint&) {}
void frmSOLVER::PopupItemClicked(int) {}

} // namespace kel::ui
