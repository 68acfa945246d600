// Puzzle files, the clipboard, the options dialog, the help window and the About box.
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>

#include "Version.h"
#include "ui/AppSettings.h"

#include "ui/FrmOptions.h"
#include "ui/frmHelp.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

// Passes the window's commands on to play functions and dialogs that work on the one TheGame. Copy
// and paste convert between Qt's strings and std::string here, and the About text is put together
// from the paths in use at the moment it is asked for.
void frmSOLVER::cmdLoad() {
    play::Load(TheGame, Seams());
}

void frmSOLVER::cmdSaveAsFile() { play::SaveAsFile(TheGame, Seams()); }

void frmSOLVER::cmdCopy() {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(QString::fromStdString(play::CopyText(TheGame)));
}

void frmSOLVER::cmdPaste() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a clipboard the text is empty, and Paste still runs with it.
    const QString text = clipboard ? clipboard->text() : QString();
    play::Paste(TheGame, Seams(), text.toStdString());
}

void frmSOLVER::cmdOptions() {
    // Modeless; a second request brings the open dialog forward.
    FrmOptions* dialog = findChild<FrmOptions*>("FrmOptions", Qt::FindDirectChildrenOnly);
    // A dialog that is found but hidden is shown again, not replaced.
    if (!dialog) dialog = new FrmOptions(*this);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void frmSOLVER::cmdHelp() {
    OpenHelpWindow(this, prompter(), QString::fromStdString(FolderOf(TheGame.paths.HelpPath)),
                   [this](const std::function<void()>& work) { RunLongWork(work); });
}

std::string frmSOLVER::AboutText() const {
    const auto folder = [](const QString& path) {
        // absolutePath() drops the file name and makes the rest absolute: "/home/x/book.dat" gives
        // "/home/x".
        return QDir::toNativeSeparators(QFileInfo(path).absolutePath()).toStdString();
    };
    const QString settings = OpenSettings()->fileName();
    return std::string("Kelmora ") + ProgramVersion + "\r\n" + CopyrightLine + "\r\n\r\n" + LicenceText +
           "\r\n\r\nYour puzzle book is kept in " + folder(QString::fromStdString(TheGame.book.BookPath)) +
           "\r\nYour settings are kept in " + folder(settings);
}

void frmSOLVER::cmdAbout() { prompter().Message(AboutText(), AboutTitle); }

} // namespace kel::ui
