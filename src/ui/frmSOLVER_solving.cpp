// The solving commands: hint, solve, show status, reset and clear.
#include <QLineEdit>
#include <optional>
#include <string>

#include "ui/frmSOLVER.h"

namespace kel::ui {

void frmSOLVER::cmdHint() {
    Solver& solver = TheGame.solver;
    GridModel& model = TheGame.model;
    const QString symbols = QString::fromStdString(model.SymbolSet);

    solver.ResetGridModel();
    for (int k = 1; k <= model.CellCount; ++k) {
        const QString t = CellText(k);
        if (symbols.contains(t)) {
            model.SetCellValue(k, t.toStdString());
        } else {
            SetCellText(k, QString());
            SetCellColor(k, false);
        }
    }

    // The core finds the hint; the window asks whether to place it.
    const std::optional<Hint> hint = solver.FindHint();
    if (!hint) {
        prompter().Message(NoHintMessage);
        return;
    }
    if (!prompter().AskYesNo(HintQuestion(*hint))) return;
    if (hint->Cell < 1 || hint->Cell > model.CellCount) return;
    SetCellText(hint->Cell, QString::fromStdString(hint->Symbol));
}

void frmSOLVER::cmdSolve() {
    Solver& solver = TheGame.solver;
    GridModel& model = TheGame.model;

    solver.ResetGridModel();
    FillingGrid = true;
    for (int k = 1; k <= model.CellCount; ++k) {
        const QString t = CellText(k);
        if (!t.isEmpty()) {
            model.SetCellValue(k, t.toStdString());
        } else {
            SetCellText(k, QString());
            SetCellColor(k, false);
        }
    }

    bool solved = false;
    ProgressWindow* window = Services.solveProgress ? Services.solveProgress : Services.progress;
    // The status log ends with how many solutions the puzzle has.
    const RunOptions run{.Guessing = TheGame.options.UseGuessing,
                         .LogText = true,
                         .HintMode = false,
                         .SayHowManySolutions = true,
                         .Progress = window};
    RunLongWork([&solver, &solved, &run] { solved = solver.Solve(run).Solved; });
    // A player who stopped the solve knows it is unfinished: the cells found so far
    // are shown without the failure message.
    const bool stopped = window && window->CancelRequested();

    if (!solved && !stopped) {
        prompter().Message(
            std::string("Could not solve this puzzle\r\n") +
            (TheGame.options.UseGuessing
                 ? "This one is extremely difficult, is impossible or has multiple solutions"
                 : "Push 'reset grid' and try it again with option 'use geussing'"));
    }

    for (int k = 1; k <= model.CellCount; ++k) {
        const std::string c = model.CandidateText(k);
        if (c.size() == 1) SetCellText(k, QString::fromStdString(c));
    }
    RefreshLabels();
    FillingGrid = false;
}

void frmSOLVER::cmdShowStatus() { ShowStatus(); }

void frmSOLVER::cmdReset() {
    GridModel& model = TheGame.model;
    FillingGrid = true;
    const std::string s = model.GetPuzzleString();
    ClearGrid(false);
    for (int k = 1; k <= model.CellCount; ++k) {
        const std::string ch =
            static_cast<size_t>(k) <= s.size() ? s.substr(static_cast<size_t>(k - 1), 1) : std::string();
        SetCellText(k, QString::fromStdString(ch));
        if (ch != "0") model.SetCellValue(k, ch);
    }
    txtCELL(1)->setFocus();
    RefreshLabels();
    FillingGrid = false;
}

void frmSOLVER::cmdClear() { ClearGrid(true); }

} // namespace kel::ui
