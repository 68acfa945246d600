// "Create book" as the game runs it: the filling on a worker thread behind the real
// progress window with its Cancel button.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <sstream>

#include "book/Levels.h"
#include "platform_qt/LongWork.h"
#include "platform_qt/QtProgressWindow.h"
#include "ui/FrmOptions.h"
#include "ui_files/FilesFixture.h"

namespace kel::test {
namespace {

using BookFillingWindow = FilesFixture;

// The puzzles stored in a book's text.
int StoredPuzzles(const std::string& book) {
    int entries = 0;
    std::istringstream lines(book);
    for (std::string line; std::getline(lines, line);) {
        const auto digits = line.find_first_not_of("0123456789");
        entries += digits > 0 && digits != std::string::npos && line[digits] == '=' ? 1 : 0;
    }
    return entries;
}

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
    // showed, and presses Cancel once a puzzle is under way (an easy puzzle takes a few
    // milliseconds, so the first one the watch sees need not be the first one made).
    QStringList labels;
    bool dialogHidden = true;
    bool cancelled = false;
    int underWay = 0;  // the puzzle the label named when Cancel was pressed
    // The puzzles the book held just after Cancel was pressed. The label may lag behind
    // the work on a busy machine; the book tells where the work was.
    int storedAtCancel = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QDialog* w = progress.Window();
        if (!w || !w->isVisible()) return;
        dialogHidden = dialogHidden && !dialog->isVisible();
        const QString label = progress.LabelText();
        if (labels.isEmpty() || labels.back() != label) labels << label;
        const QRegularExpressionMatch round = QRegularExpression("^(\\w+): puzzle (\\d+) of 15$").match(label);
        if (!cancelled && round.hasMatch()) {
            w->findChild<QPushButton*>("btnCancel")->click();
            cancelled = true;
            // Counted over the levels: the book was empty, so every level makes 15.
            const auto level = std::find(LevelNames.begin(), LevelNames.end(), round.captured(1).toStdString());
            underWay = static_cast<int>(level - LevelNames.begin()) * 15 + round.captured(2).toInt();
            storedAtCancel = StoredPuzzles(ReadFile(TheGame.book.BookPath));
        }
    });
    watch.start(5);

    Prompter.Answers = {true};
    dialog->Command1()->click();  // returns when the work has ended
    watch.stop();

    EXPECT_TRUE(cancelled) << labels.join(" | ").toStdString();
    EXPECT_TRUE(dialogHidden);
    EXPECT_GE(underWay, 1);
    EXPECT_TRUE(dialog->isVisible()) << "shown again afterwards";
    EXPECT_TRUE(!progress.Window() || !progress.Window()->isVisible());

    // The work stops after the puzzle under way when Cancel was pressed: at most one more
    // is stored than the book held then.
    const std::string book = ReadFile(TheGame.book.BookPath);
    ASSERT_GE(storedAtCancel, 0);
    EXPECT_LE(StoredPuzzles(book), storedAtCancel + 1) << book;

    // The book did not exist: the filling made it, and nothing went wrong to tell of. The
    // question is all the player saw.
    ASSERT_FALSE(Prompter.Log.empty());
    EXPECT_TRUE(Prompter.Log.front().Question);
    for (std::size_t i = 1; i < Prompter.Log.size(); ++i)
        ADD_FAILURE() << Prompter.Log[i].Title << ": " << Prompter.Log[i].Text;
}

} // namespace
} // namespace kel::test
