// "Create book" as the game runs it: the filling on a worker thread behind the real
// progress window with its Cancel button.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <sstream>

#include "platform_qt/LongWork.h"
#include "platform_qt/QtProgressWindow.h"
#include "ui/FrmOptions.h"
#include "ui_files/FilesFixture.h"

namespace kel::test {
namespace {

using BookFillingWindow = FilesFixture;

TEST_F(BookFillingWindow, CancelStopsAfterTheCurrentPuzzleAndKeepsIt) {
    qt::QtProgressWindow::Look look;
    look.CancelButton = true;
    qt::QtProgressWindow progress(Win.get(), look);
    Win->services().cancellableProgress = &progress;
    Win->services().runLongWork = [](const std::function<void()>& work) { qt::RunLongWork(work); };

    Win->cmdOptions();
    auto* dialog = Win->findChild<ui::FrmOptions*>("FrmOptions");
    ASSERT_NE(dialog, nullptr);

    // Watches the window on the interface thread while the work runs: notes what it
    // showed, and presses Cancel once the first puzzle is under way.
    QStringList labels;
    bool dialogHidden = true;
    bool cancelled = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QDialog* w = progress.Window();
        if (!w || !w->isVisible()) return;
        dialogHidden = dialogHidden && !dialog->isVisible();
        const QString label = progress.LabelText();
        if (labels.isEmpty() || labels.back() != label) labels << label;
        if (!cancelled && label.contains("puzzle 1 of")) {
            w->findChild<QPushButton*>("btnCancel")->click();
            cancelled = true;
        }
    });
    watch.start(5);

    Prompter.Answers = {true};
    dialog->Command1()->click();  // returns when the work has ended
    watch.stop();

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(dialogHidden);
    EXPECT_TRUE(labels.contains("Easy: puzzle 1 of 15")) << labels.join(" | ").toStdString();
    EXPECT_TRUE(dialog->isVisible()) << "shown again afterwards";
    EXPECT_TRUE(!progress.Window() || !progress.Window()->isVisible());

    // At most the puzzle under way when Cancel was pressed is stored.
    const std::string book = ReadFile(TheGame.book.BookPath);
    int entries = 0;
    std::istringstream lines(book);
    for (std::string line; std::getline(lines, line);) {
        const auto digits = line.find_first_not_of("0123456789");
        entries += digits > 0 && digits != std::string::npos && line[digits] == '=' ? 1 : 0;
    }
    EXPECT_LE(entries, 1) << book;

    // The book did not exist: its messages, raised on the worker thread, are shown
    // afterwards on the interface thread, each once.
    std::vector<std::string> titles;
    for (const auto& m : Prompter.Log) titles.push_back(m.Title);
    EXPECT_EQ(std::count(titles.begin(), titles.end(), "File Not Found"), 1);
}

} // namespace
} // namespace kel::test
