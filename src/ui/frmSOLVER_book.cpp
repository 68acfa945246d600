// The level menu's Create, "New puzzle", "Test level", "Save in Book", "Print This Puzzle"
// and "Print more puzzles".
#include <string>

#include "play/GameRules.h"
#include "ui/frmPrint.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::cmdCreate(Level level) {
    LastLevel = level;
    play::Create(TheGame, Seams(), level);
}

void frmSOLVER::cmdNewPuzzle() {
    // The level the player last asked for: a level shown by "Test level" does not change it.
    cmdCreate(LastLevel);
}

void frmSOLVER::cmdTestLevel() { play::TestLevel(TheGame, Seams()); }

void frmSOLVER::cmdSaveInBook() { play::SaveInBookCommand(TheGame, Seams()); }

void frmSOLVER::cmdPrintThis() {
    if (play::PrintThisPuzzle(TheGame, Seams())) PrintTheJob(TheGame, Services);
}

void frmSOLVER::cmdPrintMore() {
    // One print dialog at a time: a second request brings the open one forward.
    auto* dialog = findChild<frmPrint*>("frmPrint", Qt::FindDirectChildrenOnly);
    if (dialog && !dialog->isVisible()) dialog = nullptr;  // closed, on its way out
    if (!dialog) dialog = new frmPrint(TheGame, Services, this);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace kel::ui
