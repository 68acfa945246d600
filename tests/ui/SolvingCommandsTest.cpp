// The solving commands: Solve with its messages and colours, Hint, Reset, Clear and
// Show status, through the recording message box and progress window.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAction>
#include <QPointer>
#include <QPushButton>
#include <fstream>
#include <optional>

#include "MainWindowFixture.h"
#include "ui/frmStatus.h"

namespace kel::test {
namespace {

using SolvingCommands = MainWindowFixture;

const std::string kPushReset =
    "Could not solve this puzzle\r\nPush 'reset grid' and try it again with option 'use geussing'";
const std::string kImpossible =
    "Could not solve this puzzle\r\nThis one is extremely difficult, is impossible or has multiple "
    "solutions";
const std::string kEasy =
    "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

// The first puzzle of the hard lists that the techniques alone leave unsolved and
// guessing solves, found with a solver of its own.
std::optional<std::string> PuzzleNeedingGuessing() {
    for (const char* file : {"/hard-top1465.txt", "/hard-forum-375.txt"}) {
        std::ifstream in(std::string(KELMORA_DATA_DIR) + file);
        std::string line;
        for (int tried = 0; tried < 300 && std::getline(in, line); ++tried) {
            if (line.size() < 81) continue;
            line.resize(81);
            Game g;
            g.model.GRIDSIZE = 3;
            g.solver.InitGridModel();
            auto load = [&] {
                g.solver.ResetGridModel();
                for (int k = 1; k <= 81; ++k)
                    if (line[k - 1] != '0') g.model.SetCellValue(k, line.substr(k - 1, 1));
            };
            load();
            if (g.solver.Solve(RunOptions{.Guessing = false, .LogText = false}).Solved) continue;
            load();
            if (g.solver.Solve(RunOptions{.Guessing = true, .LogText = false}).Solved) return line;
        }
    }
    return std::nullopt;
}

TEST_F(SolvingCommands, SolveFillsTheGridGivensStayRedFoundCellsBlack) {
    Fill(kEasy);
    Win->cmdSolve();
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Win->GridString().toStdString(), kSolved);
    for (int k = 1; k <= 81; ++k) EXPECT_EQ(Win->IsCellRed(k), kEasy[k - 1] != '0') << k;
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(Win->txtHorPos(i)->text(), "");
    EXPECT_FALSE(Win->FillingGrid);
    EXPECT_EQ(Progress.Events,
              (std::vector<std::string>{"show:Solving puzzle|Trying to solve puzzle", "close"}));
    EXPECT_EQ(TheGame.model.PuzzleString, kEasy) << "the restore point is the grid before the solve";
}

TEST_F(SolvingCommands, SolveThatNeedsGuessingAsksForItThenResetRestores) {
    const auto puzzle = PuzzleNeedingGuessing();
    ASSERT_TRUE(puzzle.has_value()) << "no puzzle in the lists needs guessing";
    Fill(*puzzle);
    Win->LevLabel()->setText("Level : Hardest");

    Win->cmdSolve();
    ASSERT_EQ(Prompter.Texts(), std::vector<std::string>{kPushReset});
    // The grid shows the cells found so far: every given, and more.
    const std::string after = Win->GridString().toStdString();
    int found = 0;
    for (int k = 1; k <= 81; ++k) {
        if ((*puzzle)[k - 1] != '0') EXPECT_EQ(after[k - 1], (*puzzle)[k - 1]) << k;
        else if (after[k - 1] != '0') {
            ++found;
            EXPECT_FALSE(Win->IsCellRed(k)) << k;
        }
    }
    EXPECT_GT(found, 0);
    EXPECT_NE(after.find('0'), std::string::npos);

    Win->cmdReset();
    EXPECT_EQ(Win->GridString().toStdString(), *puzzle);
    EXPECT_EQ(Win->LevLabel()->text(), "Level : Hardest") << "Reset keeps the level label";
    for (int k = 1; k <= 81; ++k) EXPECT_EQ(Win->IsCellRed(k), (*puzzle)[k - 1] != '0') << k;
    EXPECT_EQ(Focused(), Win->txtCELL(1));

    // With guessing on, the same puzzle is solved.
    Prompter.Clear();
    TheGame.options.UseGuessing = true;
    Win->cmdSolve();
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Win->GridString().indexOf('0'), -1);
}

TEST_F(SolvingCommands, UnsolvableWithGuessingOnGivesTheOtherAdvice) {
    // Cell 9 has no symbol left: its row holds 1 to 8 and its column and block the 9.
    TheGame.options.UseGuessing = true;
    Fill("123456780000000009000000000000000000000000000000000000000000000000000000000000000");
    Win->cmdSolve();
    ASSERT_FALSE(Prompter.Log.empty());
    EXPECT_EQ(Prompter.Log[0].Text, kImpossible);
}

TEST_F(SolvingCommands, StoppedSolveShowsWhatWasFoundWithoutTheFailureMessage) {
    // The game's solve window has a Cancel button; here the player pressed it at once,
    // so the run ends after the givens are placed. With 17 givens that is far from done.
    const std::string puzzle =
        "000000000000000001000002030000003020001040000005000060030000004070080009620007000";
    FakeProgress solveWindow;
    solveWindow.Cancel = true;
    ui::ShellServices s = FakeServices();
    s.solveProgress = &solveWindow;
    MakeWindow(s);
    TheGame.options.UseGuessing = true;
    Fill(puzzle);

    Win->cmdSolve();
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_TRUE(Progress.Events.empty()) << "the solve window with Cancel stands in for it";
    EXPECT_EQ(solveWindow.Events,
              (std::vector<std::string>{"show:Solving puzzle|Trying to solve puzzle", "close"}));
    EXPECT_TRUE(Win->HasPuzzle()) << "the solve stopped early";
    for (int k = 1; k <= 81; ++k) {
        if (puzzle[k - 1] != '0') {
            EXPECT_EQ(Text(k).toStdString(), puzzle.substr(k - 1, 1)) << k;
        }
    }
}

TEST_F(SolvingCommands, HintWithNoStepSaysSoAndChangesNothing) {
    Fill(kSolved);
    Win->cmdHint();
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"I'm sorry, but i dont have any hints"});
    EXPECT_EQ(Win->GridString().toStdString(), kSolved);
}

TEST_F(SolvingCommands, HintWithYesWritesTheSymbolIntoItsCellAndNoLeavesTheGrid) {
    std::string holed = kSolved;
    holed[11] = '0';  // row 2, column 3: a "2"
    Fill(holed);

    Prompter.Answers = {false};
    Win->cmdHint();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_TRUE(Prompter.Log[0].Question);
    EXPECT_EQ(Prompter.Log[0].Text, "Row 2 column 3 could only be 2\r\nPut number in place ?");
    EXPECT_EQ(Win->GridString().toStdString(), holed);

    Prompter.Clear();
    Prompter.Answers = {true};
    Win->cmdHint();
    EXPECT_EQ(Prompter.Log.size(), 1u);
    EXPECT_EQ(Text(12), "2");
    EXPECT_EQ(Win->GridString().toStdString(), kSolved);
    EXPECT_EQ(Win->txtHorPos(2)->text(), "") << "the labels follow the hint";
    EXPECT_EQ(Focused(), Win->txtCELL(13));
    EXPECT_TRUE(Progress.Events.empty()) << "the hint run is quiet";
}

TEST_F(SolvingCommands, HintFindsAHiddenSingleOnAnOpenGrid) {
    Fill(kEasy);
    Prompter.Answers = {true};
    Win->cmdHint();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    // Whatever the hint named, the grid took it and it is the solution's symbol.
    const std::string after = Win->GridString().toStdString();
    int changed = 0;
    for (int k = 1; k <= 81; ++k) {
        if (after[k - 1] != kEasy[k - 1]) {
            ++changed;
            EXPECT_EQ(after[k - 1], kSolved[k - 1]) << k;
        }
    }
    EXPECT_EQ(changed, 1);
}

TEST_F(SolvingCommands, ClearResetsTheLevelLabelResetKeepsIt) {
    Fill(kEasy);
    Win->cmdSolve();  // records the puzzle as the restore point
    Win->LevLabel()->setText("Level : Moderate");
    Win->cmdReset();
    EXPECT_EQ(Win->LevLabel()->text(), "Level : Moderate");
    EXPECT_EQ(Win->GridString().toStdString(), kEasy);
    Win->cmdClear();
    EXPECT_EQ(Win->LevLabel()->text(), "Level : ");
    EXPECT_EQ(Win->GridString().toStdString(), std::string(81, '0'));
    // Reset after Clear brings back nothing: the model was cleared too.
    Win->cmdReset();
    EXPECT_EQ(Win->GridString().toStdString(), std::string(81, '0'));
}

TEST_F(SolvingCommands, ShowStatusWithAnEmptyLogShowsOnlyNothingToShow) {
    Win->cmdShowStatus();
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Nothing to show"});
    EXPECT_EQ(Win->StatusWindow(), nullptr);
    // The hint run's log is thrown away: still nothing to show.
    Prompter.Clear();
    Fill(kEasy);
    Prompter.Clear();
    Win->cmdHint();
    Prompter.Clear();
    Win->cmdShowStatus();
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Nothing to show"});
}

TEST_F(SolvingCommands, ShowStatusShowsTheLogAndCloseKeepsIt) {
    Fill(kEasy);
    Win->ToolbarClicked("solve");
    const std::string log = TheGame.solver.State.SolveLog;
    ASSERT_FALSE(log.empty());
    Win->ToolbarClicked("status");
    EXPECT_TRUE(Prompter.Log.empty());
    ui::frmStatus* status = Win->StatusWindow();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->windowTitle(), "Status");
    QString expected = QString::fromStdString(log);
    expected.replace("\r\n", "\n");
    if (expected.endsWith('\n')) expected.chop(1);
    EXPECT_EQ(status->ShownText(), expected);

    status->btnClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Win->StatusWindow(), nullptr) << "Close destroys the window";
    EXPECT_EQ(TheGame.solver.State.SolveLog, log);
    Win->cmdShowStatus();
    ASSERT_NE(Win->StatusWindow(), nullptr);
    EXPECT_EQ(Win->StatusWindow()->ShownText(), expected);
}

} // namespace
} // namespace kel::test

namespace kel::test {
namespace {

TEST_F(SolvingCommands, ExitClosesTheMainWindowAndEveryOtherWindow) {
    Fill(kEasy);
    Win->cmdSolve();
    Win->cmdShowStatus();
    QPointer<ui::frmStatus> status = Win->StatusWindow();
    ASSERT_TRUE(status && status->isVisible());
    QAction* exitItem = Win->findChild<QAction*>("mnuExit");
    ASSERT_NE(exitItem, nullptr);
    exitItem->trigger();
    EXPECT_FALSE(Win->isVisible());
    EXPECT_TRUE(status.isNull() || !status->isVisible());
}

} // namespace
} // namespace kel::test
