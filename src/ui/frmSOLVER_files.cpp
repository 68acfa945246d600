// Puzzle files, the options dialog and the help window.
#include <QCoreApplication>
#include <QLineEdit>
#include <string>

#include "files/PuzzleFile.h"
#include "ui/FrmOptions.h"
#include "ui/frmHelp.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

namespace {

QString OneChar(char c) { return QString::fromLatin1(&c, 1); }

// Fills the grid from the puzzle file at path. A file that cannot be opened or read
// is reported and the grid keeps what it had; a file that is not a puzzle of the
// current size gives "Illigal puzzle file" (the rows of a row-form file read before
// the fault stay). What the load puts on the grid becomes the position Reset returns to.
void LoadPuzzleFile(frmSOLVER& w, const std::string& path) {
    if (path.empty()) return;
    GridModel& model = w.game().model;
    const PuzzleFileContent file = ReadPuzzleFile(path, model.SideLength);
    if (file.State == PuzzleFileContent::Status::CannotRead) {
        w.prompter().Message(file.Error);
        return;
    }

    w.ClearGrid(true);
    w.FillingGrid = true;
    // Every character passes the cell change handler: "0" and non-symbols leave the
    // cell empty, a clashing symbol is reported and dropped.
    if (file.SingleLine) {
        if (file.State == PuzzleFileContent::Status::Ok)
            for (int k = 1; k <= model.CellCount; ++k) w.SetCellText(k, OneChar(file.Cells[static_cast<size_t>(k - 1)]));
    } else {
        for (size_t r = 0; r < file.Rows.size(); ++r)
            for (int c = 0; c < model.SideLength; ++c)
                w.SetCellText(model.CellAt(static_cast<int>(r), c), OneChar(file.Rows[r][static_cast<size_t>(c)]));
    }
    if (file.State == PuzzleFileContent::Status::Illegal) w.prompter().Message("Illigal puzzle file");

    // The restore point of Reset.
    for (int k = 1; k <= model.CellCount; ++k) {
        const QString t = w.CellText(k);
        if (!t.isEmpty()) model.SetCellValue(k, t.toStdString());
    }
    w.RefreshLabels();
    w.FillingGrid = false;
}

} // namespace

void frmSOLVER::cmdLoad() {
    FileDialogs* dialogs = Services.fileDialogs;
    const std::string path = dialogs ? dialogs->OpenFileName("Select the file you want to load") : std::string();
    LoadPuzzleFile(*this, path);
}

void frmSOLVER::cmdSaveAsFile() {
    const std::string puzzle = GridString().toStdString();
    FileDialogs* dialogs = Services.fileDialogs;
    if (!dialogs) return;
    while (true) {
        std::string path = dialogs->SaveFileName("Type in the name you want to save with");
        if (path.empty()) return;
        path = SaveNameFor(path);
        if (ClassifySaveTarget(path) == SaveTarget::ExistingFile &&
            !prompter().AskYesNo("File already exists\r\rOverwrite"))
            continue;  // No: choose another name
        // The old file is replaced only once the new one is completely written.
        const std::string error = WritePuzzleFile(path, puzzle);
        if (!error.empty()) prompter().Message(error);
        return;
    }
}

void frmSOLVER::cmdOptions() {
    // Modeless; a second request brings the open dialog forward.
    FrmOptions* dialog = findChild<FrmOptions*>("FrmOptions", Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new FrmOptions(*this);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void frmSOLVER::cmdHelp() {
    OpenHelpWindow(this, prompter(), QString::fromStdString(FolderOf(TheGame.paths.HelpPath)));
}

} // namespace kel::ui
