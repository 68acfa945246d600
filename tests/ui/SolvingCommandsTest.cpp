// The solving commands as the window runs them: Solve with its progress window and
// messages, Hint and where the selection goes, Reset and Clear, Show status and Exit.
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "MainWindowFixture.h"
#include "play/PlayCommands.h"
#include "solver/SolutionCounter.h"
#include "ui/frmStatus.h"

namespace kel::test {
namespace {

using SolvingCommands = MainWindowFixture;

// A puzzle of a well-known list of hard puzzles that the techniques alone leave
// unsolved and guessing solves (checked again here, so a change of the solver shows).
std::optional<std::string> PuzzleNeedingGuessing() {
    // Nine rows of nine, read from left to right, with '0' for an empty cell.
    const std::string s = "400030000000600800000000001000050090080000600070200000000102700503000040900000000";
    // Both runs have to agree before the puzzle is handed out. Solved without guessing, it would
    // no longer bring up the message; unsolved even with guessing, it could not show the second
    // solve succeeding. Either way the caller gets nullopt. The log text is off because only the
    // result is read.
    if (SolvePuzzle(Puzzle{s, 3}, RunOptions{.Guessing = false, .LogText = false}).Result.Solved) return std::nullopt;
    if (!SolvePuzzle(Puzzle{s, 3}, RunOptions{.Guessing = true, .LogText = false}).Result.Solved) return std::nullopt;
    return s;
}

TEST_F(SolvingCommands, SolveFillsTheGridInItsProgressWindow) {
    Fill(kEasy);
    Win->GameAction("actSolve")->trigger();
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Grid(), kSolved);
    // txtHorPos(i) lists the symbols row i still lacks, so a full grid leaves each label empty.
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(Win->txtHorPos(i)->text(), "");
    EXPECT_EQ(Progress.Events,
              (std::vector<std::string>{"show:Solving puzzle|Trying to solve puzzle", "close"}));
    EXPECT_EQ(TheGame.play.RestoreString(), kEasy) << "the restore point is the grid before the solve";
    EXPECT_EQ(Selected(), 1) << "after the last cell written, which was the last of the grid";
}

TEST_F(SolvingCommands, SolveThatNeedsGuessingEndsCompleteBySearchThenResetRestores) {
    const auto puzzle = PuzzleNeedingGuessing();
    ASSERT_TRUE(puzzle.has_value()) << "no puzzle in the list needs guessing";
    Fill(*puzzle);
    TheGame.play.SetLevel(kel::Level::Hardest);
    // The seven methods and guessing alone: the advanced tier would finish it.
    TheGame.options.UseAdvanced = false;

    // Without guessing the techniques stop; the puzzle's one solution fills the rest and the
    // player is told so, and that guessing would come first.
    const SolveReport techniques = SolvePuzzle(Puzzle{*puzzle, 3}, RunOptions{.Guessing = false, .LogText = false});
    int open = 0;
    for (char c : techniques.DecidedCells()) open += c == '0' ? 1 : 0;
    std::string solution;
    ASSERT_EQ(CountSolutions(*puzzle, 3, 2, &solution), 1);
    Win->cmdSolve();
    ASSERT_EQ(Prompter.Texts(), std::vector<std::string>{play::SolvedBySearchText(open, false)});
    EXPECT_EQ(Grid(), solution);

    Win->cmdReset();
    EXPECT_EQ(Grid(), *puzzle);
    EXPECT_EQ(Win->LevLabel()->text(), "Level : Hardest") << "Reset keeps the level label";
    EXPECT_EQ(Selected(), 1);

    Prompter.Clear();
    TheGame.options.UseGuessing = true;
    Win->cmdSolve();
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Grid().find('0'), std::string::npos);
}

TEST_F(SolvingCommands, StoppedSolveShowsWhatWasFoundWithoutTheFailureMessage) {
    // The game's solve window has a Cancel button; here the player pressed it at once,
    // so the run ends after the givens are placed. With 17 givens that is far from done.
    const std::string puzzle =
        "000000000000000001000002030000003020001040000005000060030000004070080009620007000";
    // The services are given to the window when it is made, so the window is made anew around this
    // one. Cancel is set beforehand, so the run finds it at its first look.
    FakeProgress solveWindow;
    solveWindow.Cancel = true;
    ui::ShellServices s = FakeServices();
    s.solveProgress = &solveWindow;
    MakeWindow(s);
    // Guessing is on, so the lack of it cannot be what leaves the grid unfinished.
    TheGame.options.UseGuessing = true;
    Fill(puzzle);

    Win->cmdSolve();
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_TRUE(Progress.Events.empty()) << "the solve window with Cancel stands in for it";
    EXPECT_EQ(solveWindow.Events,
              (std::vector<std::string>{"show:Solving puzzle|Trying to solve puzzle", "close"}));
    EXPECT_TRUE(TheGame.play.HasPuzzle()) << "the solve stopped early";
}

TEST_F(SolvingCommands, SolveWithGuessingThatRunsOutEndsCompleteFromTheSearch) {
    // One solution, yet the techniques stop after the givens and one guess at a time never
    // finishes it: the grid ends complete all the same, and the player is told how.
    const std::string puzzle = "800000000003600000070090200050007000000045700000100030001000068008500010090000400";
    std::string solution;
    ASSERT_EQ(CountSolutions(puzzle, 3, 2, &solution), 1);
    TheGame.options.UseGuessing = true;
    // The seven methods and guessing alone: the advanced tier would finish it.
    TheGame.options.UseAdvanced = false;
    Fill(puzzle);
    Win->cmdSolve();
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{play::SolvedBySearchText(60, true)});
    EXPECT_EQ(Grid(), solution);
    Win->cmdShowStatus();
    ASSERT_NE(Win->StatusWindow(), nullptr);
    EXPECT_TRUE(Win->StatusWindow()->ShownText().contains("\r\nSolving using search\r\n") ||
                Win->StatusWindow()->ShownText().contains("\nSolving using search\n"))
        << "the log closes with the search";
}

TEST_F(SolvingCommands, SolveOverAWrongEntryChangesNothingAndMarksIt) {
    Fill(kEasy);
    // A3 must be 4; a 1 clashes with nothing there.
    ASSERT_EQ(TheGame.play.Enter(3, '1'), Entry::Placed);
    const std::string before = Grid();
    Win->cmdSolve();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_EQ(Prompter.Log[0].Text.rfind("Could not solve this puzzle\r\n", 0), 0u);
    EXPECT_NE(Prompter.Log[0].Text.find("A3"), std::string::npos);
    EXPECT_EQ(Grid(), before);
    EXPECT_EQ(Progress.Events, (std::vector<std::string>{"show:Solving puzzle|Trying to solve puzzle", "close"}))
        << "the solver ran and met the contradiction";
    EXPECT_TRUE(TheGame.play.IsHighlightedWrong(3));
    Win->cmdShowStatus();
    ASSERT_NE(Win->StatusWindow(), nullptr);
    EXPECT_TRUE(Win->StatusWindow()->ShownText().contains("the filled cells contradict each other"))
        << "the status window shows where the run stopped";
}

TEST_F(SolvingCommands, HintWithYesWritesTheSymbolAndMovesTheSelectionOn) {
    std::string holed = kSolved;
    // Index 11 is 1 * 9 + 2. The board counts cells from 1, so this is cell 12, and the selection
    // ends one further on, at 13.
    holed[11] = '0';  // row 2, column 3: a "2"
    Fill(holed);
    Prompter.Answers = {true};
    Win->cmdHint();
    ASSERT_EQ(Prompter.Log.size(), 2u);
    EXPECT_EQ(Prompter.Log[0].Text, "Row 2 column 3 could only be 2\r\nPut number in place ?");
    EXPECT_EQ(Prompter.Log[1].Text, "Well done: the puzzle is solved.") << "the hint finished the grid";
    EXPECT_EQ(Grid(), kSolved);
    EXPECT_EQ(Win->txtHorPos(2)->text(), "") << "the labels follow the hint";
    EXPECT_EQ(Selected(), 13);
    EXPECT_TRUE(Progress.Events.empty()) << "the hint run is quiet";
}

TEST_F(SolvingCommands, ClearResetsTheLevelLabelResetKeepsIt) {
    Fill(kEasy);
    TheGame.play.SetLevel(kel::Level::Moderate);
    // Puts an entry of the player's own on the grid, so the first Reset has something to take away
    // and the last Undo something to bring back.
    Win->Board()->Select(3);
    QTest::keyClicks(Win->Board(), "4");
    Win->cmdReset();
    EXPECT_EQ(Win->LevLabel()->text(), "Level : Moderate");
    EXPECT_EQ(Grid(), kEasy);
    Win->cmdClear();
    EXPECT_EQ(Win->LevLabel()->text(), "Level : ");
    EXPECT_EQ(Grid(), std::string(81, '0'));
    Win->cmdReset();
    EXPECT_EQ(Grid(), std::string(81, '0')) << "Reset after Clear brings back nothing";
    // The steps so far are the 4, Reset and Clear. The Reset on the cleared grid must not have
    // added one, or this Undo would land on an empty grid instead of the puzzle. The next Undo
    // takes back the first Reset and the 4 returns.
    Win->cmdUndo();
    EXPECT_EQ(Grid(), kEasy) << "Clear was a step of its own";
    EXPECT_EQ(Win->LevLabel()->text(), "Level : Moderate");
    Win->cmdUndo();
    EXPECT_EQ(Grid()[2], '4') << "and so was the first Reset";
}

TEST_F(SolvingCommands, ShowStatusWithAnEmptyLogShowsOnlyNothingToShow) {
    Win->cmdShowStatus();
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Nothing to show"});
    EXPECT_EQ(Win->StatusWindow(), nullptr);
    // The hint run writes no log: still nothing to show.
    Fill(kEasy);
    Win->cmdHint();
    // Drops what the hint itself asked or told, so only the status command's message is left to
    // compare.
    Prompter.Clear();
    Win->cmdShowStatus();
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Nothing to show"});
}

TEST_F(SolvingCommands, ShowStatusShowsTheLogAndCloseKeepsIt) {
    Fill(kEasy);
    Win->ToolbarClicked("solve");
    const std::string log = TheGame.lastReport.Log;
    ASSERT_FALSE(log.empty());
    Win->ToolbarClicked("status");
    EXPECT_TRUE(Prompter.Log.empty());
    ui::frmStatus* status = Win->StatusWindow();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->windowTitle(), "Status");
    // The log ends its lines with CR LF, while the text widget gives back plain line feeds and no
    // line end after the last line.
    QString expected = QString::fromStdString(log);
    expected.replace("\r\n", "\n");
    if (expected.endsWith('\n')) expected.chop(1);
    EXPECT_EQ(status->ShownText(), expected);

    status->btnClose()->click();
    // No event loop runs inside the test, so a deletion put off with deleteLater is carried out
    // only when it is asked for by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Win->StatusWindow(), nullptr) << "Close destroys the window";
    // The log belongs to the last report and not to the window, which is why a new window can show
    // it again.
    EXPECT_EQ(TheGame.lastReport.Log, log);
    Win->cmdShowStatus();
    ASSERT_NE(Win->StatusWindow(), nullptr);
    EXPECT_EQ(Win->StatusWindow()->ShownText(), expected);
}

TEST_F(SolvingCommands, ExitClosesTheMainWindowAndEveryOtherWindow) {
    Fill(kEasy);
    Win->cmdSolve();
    Win->cmdShowStatus();
    // A QPointer turns null when its window is destroyed, so the last check can accept either end:
    // deleted or merely hidden.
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
