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
#include "ui/Form1.h"
#include "ui/frmSOLVER.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelmora");
    QApplication::setApplicationVersion("1.2");

    kel::Game game;
    kel::qt::QtPrompter prompter;
    kel::qt::QtProgressWindow progress;
    kel::qt::QtProgressWindow::Look cancellableLook;
    cancellableLook.LabelFont = QApplication::font();
    cancellableLook.LabelFont.setPointSize(12);
    cancellableLook.Height = 140;
    cancellableLook.CancelButton = true;
    kel::qt::QtProgressWindow cancellableProgress(nullptr, cancellableLook);
    kel::qt::QtProgressWindow::Look solveLook;
    solveLook.LabelFont = QApplication::font();
    solveLook.LabelFont.setPointSize(18);
    solveLook.Height = 140;
    solveLook.CancelButton = true;
    kel::qt::QtProgressWindow solveProgress(nullptr, solveLook);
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
    });
    splash->show();
    const int rc = app.exec();
    mainWindow.reset();
    return rc;
}
