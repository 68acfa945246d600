// The level menu's Create, "New puzzle", "Test level", "Save in Book", "Print This Puzzle"
// and "Print more puzzles".
#include <string>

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

void frmSOLVER::cmdSaveInBook() { play::SaveInBook(TheGame, Seams()); }

void frmSOLVER::cmdPrintThis() {
    if (!TheGame.play.HasPuzzle()) {
        prompter().Message("There is no Puzzle to print");
        return;
    }
    // The puzzle is its givens; the player's entries go with it, printed only when the
    // print dialog's option asks for them.
    const std::string s = TheGame.play.GivensString();
    std::string entries = TheGame.play.GridString();
    for (size_t i = 0; i < entries.size(); ++i)
        if (s[i] != '0') entries[i] = '0';
    const Level level = play::LevelForPrint(TheGame, Seams(), s);

    PrintJob& job = TheGame.printJob;
    job.PrintPerPage = 1;
    job.PrintCount = 1;
    job.PrintShowNames = 1;
    job.PrintLevels = std::to_string(Number(level));
    job.PrintPuzzles = {s};
    job.PrintEntries = {entries};
    PrintTheJob(TheGame, Services);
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
