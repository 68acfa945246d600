// The game: the splash window, then the main window on the program's state.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>

#include "Game.h"
#include "Version.h"
#include "platform_qt/LongWork.h"
#include "platform_qt/QtBrowser.h"
#include "platform_qt/QtFileDialogs.h"
#include "platform_qt/QtHttpFetch.h"
#include "platform_qt/QtPrinters.h"
#include "platform_qt/QtProgressWindow.h"
#include "platform_qt/QtPrompter.h"
#include "platform_qt/QuitSignals.h"
#include "ui/AppSettings.h"
#include "ui/Fonts.h"
#include "ui/Form1.h"
#include "ui/frmSOLVER.h"

namespace {

// --version and --help are answered before any window system is needed.
bool AnswerCommandLine(int argc, char** argv, int& status) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kelmora %s\n", kel::ProgramVersion);
            status = 0;
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("usage: kelmora [--version] [--help] [Qt options]\n"
                        "Kelmora, the number-placement puzzle game. kelmora-cli solves, grades and\n"
                        "creates puzzles from the command line.\n");
            status = 0;
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (int status = 0; AnswerCommandLine(argc, argv, status)) return status;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelmora");
    QApplication::setApplicationVersion(kel::ProgramVersion);

    kel::Game game;
    game.paths = kel::LocateData(QCoreApplication::applicationDirPath().toStdString());
    kel::ui::SetSettingsFolder(QString::fromStdString(kel::FolderOf(game.paths.SettingsPath)));
    kel::qt::QtPrompter prompter;
    // A new player's book starts as the shipped one; a failure is told, and the game goes on
    // (its first save creates the book).
    if (const kel::ProvideBookResult book = kel::ProvideBook(game.paths);
        book.State == kel::ProvideBookResult::Status::Failed)
        prompter.Message("The puzzle book could not be set up: " + book.Error);

    kel::qt::QtProgressWindow progress;
    // Progress windows with a Cancel button: book filling, and solving (its label as the
    // plain progress window's).
    const auto withCancel = [](double labelPointSize) {
        kel::qt::QtProgressWindow::Look look;
        look.LabelFont = kel::ui::SansSerifFont(labelPointSize);
        look.Height = 140;
        look.CancelButton = true;
        return look;
    };
    kel::qt::QtProgressWindow cancellableProgress(nullptr, withCancel(12));
    kel::qt::QtProgressWindow solveProgress(nullptr, withCancel(18));
    kel::qt::QtHttpFetch http;
    kel::qt::QtBrowser browser;
    kel::qt::QtFileDialogs fileDialogs;
    kel::qt::QtPrinters printers;

    kel::ui::ShellServices services;
    services.prompter = &prompter;
    services.progress = &progress;
    services.cancellableProgress = &cancellableProgress;
    services.solveProgress = &solveProgress;
    services.http = &http;
    services.browser = &browser;
    services.fileDialogs = &fileDialogs;
    services.printers = &printers;
    services.runLongWork = [](const std::function<void()>& work) { kel::qt::RunLongWork(work); };

    std::unique_ptr<kel::ui::frmSOLVER> mainWindow;
    // Ended from outside (kill, a logout): the game in progress is kept first.
    const kel::qt::QuitSignals quitSignals([&](int) {
        if (mainWindow) mainWindow->SaveAndQuit();
        else QCoreApplication::quit();
    });
    const auto showMain = [&] {
        mainWindow = std::make_unique<kel::ui::frmSOLVER>(game, services);
        prompter.SetParent(mainWindow.get());
        // The hint's question opens beside the board, not over the cells it is about.
        prompter.KeepClear = [w = mainWindow.get()] { return w->QuestionKeepClear(); };
        progress.SetOwner(mainWindow.get());
        fileDialogs.SetParent(mainWindow.get());
        cancellableProgress.SetOwner(mainWindow.get());
        solveProgress.SetOwner(mainWindow.get());
        mainWindow->show();
        mainWindow->StartPlaying();
    };
    // In the event loop, where a signal's quit ends the program even during a question.
    if (kel::ui::frmSOLVER::TitleWindowWanted()) (new kel::ui::Form1(showMain))->show();
    else QTimer::singleShot(0, showMain);
    const int rc = app.exec();
    mainWindow.reset();
    return rc;
}
