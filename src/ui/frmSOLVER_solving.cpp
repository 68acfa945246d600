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
    // The solver, not the player, finished it: the clock stopped without a message (a complete
    // grid stops it), and Reset or Undo lets it run again. A puzzle the solver helped with
    // keeps no best time.
    if (!result.Written.empty()) TheGame.clock.SolverHelped();
    ShowClock();
}

void frmSOLVER::cmdCheck() { play::Check(TheGame, Seams()); }

void frmSOLVER::cmdShowStatus() { ShowStatus(); }

void frmSOLVER::cmdReset() {
    play::Reset(TheGame);
    BoardWidget->Select(1);
}

void frmSOLVER::cmdClear() {
    play::Clear(TheGame);
    TheGame.clock.Clear();
    ShowClock();
}

void frmSOLVER::cmdUndo() { TheGame.play.Undo(); }

void frmSOLVER::cmdRedo() { TheGame.play.Redo(); }

} // namespace kel::ui
