// The game: the splash window, then the main window on the program's state.
#include <QApplication>
#include <QPointer>
#include <memory>

#include "Game.h"
#include "platform_qt/LongWork.h"
#include "platform_qt/QtBrowser.h"
#include "platform_qt/QtFileDialogs.h"
#include "platform_qt/QtHttpFetch.h"
#include "platform_qt/QtPrinters.h"
#include "platform_qt/QtProgressWindow.h"
#include "platform_qt/QtPrompter.h"
#include "ui/Fonts.h"
#include "ui/Form1.h"
#include "ui/frmSOLVER.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelmora");
    QApplication::setApplicationVersion("1.2");

    kel::Game game;
    kel::qt::QtPrompter prompter;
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
    auto* splash = new kel::ui::Form1([&] {
        mainWindow = std::make_unique<kel::ui::frmSOLVER>(game, services);
        prompter.SetParent(mainWindow.get());
        progress.SetOwner(mainWindow.get());
        fileDialogs.SetParent(mainWindow.get());
        cancellableProgress.SetOwner(mainWindow.get());
        solveProgress.SetOwner(mainWindow.get());
        mainWindow->show();
        // The game left unfinished last time, if the player wants it.
        mainWindow->OfferSavedGame();
    });
    splash->show();
    const int rc = app.exec();
    mainWindow.reset();
    return rc;
}
