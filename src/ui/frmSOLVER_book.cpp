// The level menu's Create, "Test level", "Save in Book", "Print This Puzzle" and
// "Print more puzzles".
#include <QLabel>
#include <QLineEdit>
#include <string>

#include "book/Levels.h"
#include "creation/CreationContext.h"
#include "creation/Grading.h"
#include "ui/frmPrint.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

namespace {

QString LevelLabelText(int level) {
    QString text = "Level : ";
    if (level >= 0 && level < LevelCount) {
        const auto name = LevelNames[static_cast<size_t>(level)];
        text += QString::fromUtf8(name.data(), static_cast<int>(name.size()));
    }
    return text;
}

} // namespace

void frmSOLVER::cmdCreate(int level) {
    ClearGrid(true);
    FillingGrid = true;

    NoProgress none;
    ProgressWindow& windows = Services.progress ? *Services.progress : static_cast<ProgressWindow&>(none);
    CreationContext ctx{TheGame.model, TheGame.options, TheGame.random, prompter(), windows, windows};
    std::string s = TheGame.book.TakeBookPuzzle(ctx, level);
    if (s.empty()) {
        FillingGrid = false;
        return;
    }
    s = ShufflePuzzle(ctx, s);

    TheGame.solver.ResetGridModel();
    const int count = TheGame.model.CellCount;
    for (int k = 1; k <= count && static_cast<size_t>(k) <= s.size(); ++k) {
        const std::string ch = s.substr(static_cast<size_t>(k - 1), 1);
        SetCellText(k, QString::fromStdString(ch));
        if (ch != "0") TheGame.model.SetCellValue(k, ch);
    }
    txtCELL(1)->setFocus();
    RefreshLabels();
    LevLabel()->setText(LevelLabelText(level));
    FillingGrid = false;
}

void frmSOLVER::cmdTestLevel() {
    NoProgress none;
    ProgressWindow& windows = Services.progress ? *Services.progress : static_cast<ProgressWindow&>(none);
    CreationContext ctx{TheGame.model, TheGame.options, TheGame.random, prompter(), windows, windows};
    const int level = GradeAndReport(ctx, GridString().toStdString(), GradeShowWindow);
    LevLabel()->setText(LevelLabelText(level));
}

void frmSOLVER::cmdSaveInBook() {
    if (!HasPuzzle()) {
        prompter().Message("There is nothing to be saved");
        return;
    }
    NoProgress none;
    ProgressWindow& windows = Services.progress ? *Services.progress : static_cast<ProgressWindow&>(none);
    CreationContext ctx{TheGame.model, TheGame.options, TheGame.random, prompter(), windows, windows};
    TheGame.book.SaveInBook(ctx, GridString().toStdString(), false);
}

void frmSOLVER::cmdPrintThis() {
    if (!HasPuzzle()) {
        prompter().Message("There is no Puzzle to print");
        return;
    }
    const std::string s = GridString().toStdString();

    // The level for the caption; quiet grading, so it may run off the interface thread.
    int level = 0;
    {
        NoProgress none;
        CreationContext ctx{TheGame.model, TheGame.options, TheGame.random, prompter(), none, none};
        RunLongWork([&] { level = GradePuzzle(ctx, s, GradeQuiet); });
    }

    PrintJob& job = TheGame.printJob;
    job.PrintPerPage = 1;
    job.PrintCount = 1;
    job.PrintShowNames = 1;
    job.PrintLevels = std::to_string(level);
    job.PrintPuzzles = {s};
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
