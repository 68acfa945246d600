// Walking through the last solve in the status window: the steps under the log's headers,
// the board showing the grid before the chosen step with the step drawn, Up/Down and
// Next/Previous, and the board, the play grid and the undo history as before once the
// window closes. Both grid sizes.
#include <QListWidget>
#include <algorithm>
#include <QPushButton>
#include <QTest>

#include "MainWindowFixture.h"
#include "play/SolveWalk.h"
#include "ui/frmStatus.h"
#include "support/PatternGrids.h"

namespace kel::test {
namespace {

using SolveWalkWindow = MainWindowFixture;

TEST_F(SolveWalkWindow, WalksTheSolveOnTheBoardAndPutsItBackOnClose) {
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        if (n != 3) SetBlockSize(n);
        const std::string puzzle = n == 3 ? kEasy : PatternPuzzle(n);
        Fill(puzzle);
        Win->cmdSolve();
        ASSERT_TRUE(Prompter.Log.empty());
        const std::string solved = Grid();
        const PlayHistory history = TheGame.play.SavedHistory();
        ui::BoardView* board = Win->Board();

        Win->cmdShowStatus();
        ui::frmStatus* status = Win->StatusWindow();
        ASSERT_NE(status, nullptr);
        QListWidget* list = status->lstSteps();
        ASSERT_NE(list, nullptr);
        const std::vector<WalkLine> lines = Win->StatusLines();
        ASSERT_EQ(list->count(), static_cast<int>(lines.size()));
        ASSERT_TRUE(lines[0].Section) << "the steps come under the log's first header";
        EXPECT_EQ(list->item(0)->text().toStdString(), lines[0].Text);
        EXPECT_FALSE(board->ShowingPosition()) << "nothing shown before a step is chosen";
        // The placing of the givens is one entry, first under the header; no given's own line is left.
        ASSERT_EQ(lines[1].Text, ui::frmStatus::GivensText);
        EXPECT_EQ(list->item(1)->text().toStdString(), ui::frmStatus::GivensText);
        const size_t givens = static_cast<size_t>(std::count_if(puzzle.begin(), puzzle.end(), [](char c) { return c != '0'; }));
        EXPECT_EQ(lines.size(), WalkLines(TheGame.lastReport).size() - givens + 1);
        for (const WalkLine& line : lines)
            EXPECT_TRUE(line.Step == ui::frmStatus::GivensStep || line.Text.rfind("Set cell [", 0) != 0 ||
                        line.Text.find("(") != std::string::npos)
                << line.Text;

        // Next from the top: the givens' entry, past the header; the board shows the puzzle.
        status->btnNext()->click();
        ASSERT_EQ(status->CurrentStep(), ui::frmStatus::GivensStep);
        ASSERT_TRUE(board->ShowingPosition());
        EXPECT_EQ(board->PositionShown()->Cells, puzzle) << "every given, and nothing else";
        EXPECT_TRUE(board->StepShown().Empty());

        // Down walks on; each position is the grid before the step, with every given in
        // place, and the step drawn.
        list->setFocus();
        for (int i = 0; i < 40; ++i) {
            const int before = status->CurrentStep();
            QTest::keyClick(list, Qt::Key_Down);
            const int step = status->CurrentStep();
            ASSERT_GT(step, before);
            const StepPosition expected = PositionBefore(TheGame.lastReport.Steps, static_cast<size_t>(step), n);
            const std::string& cells = board->PositionShown()->Cells;
            for (size_t k = 0; k < cells.size(); ++k) {
                if (puzzle[k] != '0') EXPECT_EQ(cells[k], puzzle[k]) << "given " << k + 1;
                else EXPECT_EQ(cells[k], expected.Cells[k]) << k + 1;
            }
            // The step with its whole reason, from the position shown before it.
            const StepPosition shownBefore{cells, board->PositionShown()->Candidates};
            EXPECT_EQ(board->StepShown(), DrawingOf(TheGame.lastReport.Steps[static_cast<size_t>(step)], Geometry(n), shownBefore));
        }
        // The givens are in by now, the cells the solve found not all yet.
        const std::string shown = board->PositionShown()->Cells;
        EXPECT_NE(shown.find('0'), std::string::npos);
        for (size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == '0') continue;
            EXPECT_EQ(shown[i], solved[i]) << i + 1;
        }
        const int here = status->CurrentStep();
        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_LT(status->CurrentStep(), here);
        status->btnPrevious()->click();
        status->btnNext()->click();
        status->btnNext()->click();
        EXPECT_EQ(status->CurrentStep(), here);

        // Walking changed nothing of the play grid or its history.
        EXPECT_EQ(Grid(), solved);
        EXPECT_EQ(TheGame.play.SavedHistory(), history);

        status->btnClose()->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(board->ShowingPosition());
        EXPECT_TRUE(board->StepShown().Empty());
        EXPECT_EQ(Grid(), solved);
        EXPECT_EQ(TheGame.play.SavedHistory(), history);
        Prompter.Clear();
    }
}

TEST_F(SolveWalkWindow, AChangeOfThePlayGridEndsTheWalk) {
    Fill(kEasy);
    Win->cmdSolve();
    Win->cmdShowStatus();
    ui::frmStatus* status = Win->StatusWindow();
    ASSERT_NE(status, nullptr);
    status->btnNext()->click();
    ASSERT_TRUE(Win->Board()->ShowingPosition());
    Win->cmdUndo();
    EXPECT_EQ(Grid(), kEasy);
    EXPECT_FALSE(Win->Board()->ShowingPosition()) << "the board shows the grid undone to";
    EXPECT_TRUE(Win->Board()->StepShown().Empty());
    EXPECT_EQ(status->CurrentStep(), -1);
}

} // namespace
} // namespace kel::test
