// The solving commands: hint, solve, check, show status, reset, clear, undo and redo.
#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::cmdHint() {
    const int k = play::Hint(TheGame, Seams());
    // The hint's cell took the symbol through the entry rule, as if typed.
    if (k != 0) MoveOn(k);
}

void frmSOLVER::cmdSolve() {
    const play::SolveResult result = play::Solve(TheGame, Seams());
    // Every decided cell is written in turn, givens with their own symbol: the selection
    // ends after the last one.
    if (!result.Refused)
        for (int k = TheGame.play.CellCount(); k >= 1; --k)
            if (TheGame.play.Symbol(k)) {
                MoveOn(k);
                break;
            }
}

void frmSOLVER::cmdCheck() { play::Check(TheGame, Seams()); }

void frmSOLVER::cmdShowStatus() { ShowStatus(); }

void frmSOLVER::cmdReset() {
    play::Reset(TheGame);
    BoardWidget->Select(1);
}

void frmSOLVER::cmdClear() {
    // The grid emptied is another puzzle, but the player's place stays.
    KeepPlace = true;
    play::Clear(TheGame);
    KeepPlace = false;
}

void frmSOLVER::cmdUndo() { TheGame.play.Undo(); }

void frmSOLVER::cmdRedo() { TheGame.play.Redo(); }

} // namespace kel::ui
