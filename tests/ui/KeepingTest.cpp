// The game kept as it goes: a change is kept within two seconds without any exit, and a
// SIGTERM or SIGHUP keeps it before the program ends. And the player's pause.
#include <signal.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QTest>

#include "MainWindowFixture.h"
#include "ui/FrmOptions.h"
#include "platform_qt/QuitSignals.h"

namespace kel::test {
namespace {

// Plays in the fixture's window and then looks at the stored settings through a second game and
// window, to show what would survive if the program ended at that moment. PlaySome makes the
// changes; NextStart builds the second window from the settings and leaves in Offered whether a
// game was there to take up. Both windows share the settings and the scripted Prompter, so the
// order of storing, clearing and starting matters in each test. A reference returned by NextStart
// ends with the next call, which destroys that window. The pause tests drive the first window
// alone, on a clock they set by hand.
class Keeping : public MainWindowFixture {
protected:
    // The window was built on *LaterGame, so it goes while that game still exists. The member
    // order below keeps the same rule.
    ~Keeping() override { Later.reset(); }

    // A start of the program beside this one, on the settings as they are now (this window
    // stays open: nothing is kept by closing it). The player takes up the game offered.
    ui::frmSOLVER& NextStart() {
        // Destroys the old window before the next line replaces its game; the other way round it
        // would still refer to a game that is gone.
        Later.reset();
        LaterGame = std::make_unique<Game>();
        Later = std::make_unique<ui::frmSOLVER>(*LaterGame, FakeServices());
        Later->Timer1()->stop();
        // Left running, this timer could store the second window's game over the one the test is
        // looking for.
        Later->KeepTimer()->stop();
        // Replaces the whole list, so an answer left over from an earlier start cannot be taken
        // for this one.
        Prompter.Answers = {true};
        Offered = Later->OfferSavedGame();
        return *Later;
    }
    // A game with an entry and a pencil mark, two steps to undo.
    void PlaySome() {
        Fill(kEasy);
        Win->Board()->Select(3);
        Win->TypeIntoCell(QChar('4'));
        TheGame.play.ToggleMark(4, '6');
    }

    std::unique_ptr<Game> LaterGame;
    std::unique_ptr<ui::frmSOLVER> Later;
    bool Offered = false;
};

TEST_F(Keeping, AChangeIsKeptOnceTheSaveTimerRunsWithoutAnyExit) {
    QTimer* timer = Win->KeepTimer();
    EXPECT_FALSE(timer->isActive()) << "nothing changed yet";
    EXPECT_EQ(timer->interval(), 2000);
    // Single shot: one run of the timer gives one save, and it then rests until another change
    // starts it.
    EXPECT_TRUE(timer->isSingleShot());

    PlaySome();
    ASSERT_TRUE(timer->isActive()) << "a change starts the save timer";
    NextStart();
    EXPECT_FALSE(Offered) << "nothing is kept before the timer runs out";

    // Taken before the second change. If NextStart took 300 ms, about 1700 is left here; a change
    // that restarted the timer would bring it back to about 2000 and fail the check.
    const int left = timer->remainingTime();
    TheGame.play.ToggleMark(7, '2');
    EXPECT_LE(timer->remainingTime(), left) << "later changes do not put the save off";

    // Restarting with 0 makes the timer due at the next pass of the event loop, so the window's
    // own save runs without a two second wait.
    timer->start(0);  // the two seconds are up
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    ui::frmSOLVER& next = NextStart();
    ASSERT_TRUE(Offered) << "the game was kept while the window stayed open";
    PlayState after = LaterGame->play.State();
    // Puzzle is copied over from the running game, so the comparison leaves that field out and
    // holds for the rest of the state.
    after.Puzzle = TheGame.play.State().Puzzle;
    EXPECT_EQ(after, TheGame.play.State());
    EXPECT_EQ(LaterGame->play.Symbol(3), '4');
    EXPECT_TRUE(LaterGame->play.CanUndo()) << "the history is kept with the position";
    // The last change was mark 2 in cell 7, so a single undo has to leave that cell without marks.
    next.cmdUndo();
    EXPECT_EQ(LaterGame->play.Marks(7), 0u);
}

TEST_F(Keeping, ASaveDueDuringLongWorkWaitsForItsEnd) {
    PlaySome();
    QTimer* timer = Win->KeepTimer();
    // Opens the settings anew at each call, so it sees what has been stored by then.
    const auto kept = [] { return ui::OpenSettings()->contains("game/position"); };
    Win->RunLongWork([&] {
        timer->start(1);
        // Runs the event loop for 50 ms, so the 1 ms timer comes due inside the work. A
        // single-shot timer that has fired is inactive; finding it active means the save was
        // scheduled again.
        QTest::qWait(50);
        EXPECT_FALSE(kept()) << "not in the middle of the work";
        EXPECT_TRUE(timer->isActive()) << "put off, not dropped";
    });
    EXPECT_TRUE(QTest::qWaitFor(kept, 5000)) << "kept once the work is over";
}

TEST_F(Keeping, TermAndHangUpKeepTheGameBeforeQuitting) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // Each signal gets a fresh window, as SaveAndQuit has already run on the one before.
        Make();
        PlaySome();
        ASSERT_TRUE(Win->KeepTimer()->isActive());
        int arrived = 0;
        const qt::QuitSignals signals([&](int s) {
            arrived = s;
            Win->SaveAndQuit();
        });
        // Has to stop the test on failure: with no handler in place, the default action of either
        // signal would end the test program itself.
        ASSERT_TRUE(signals.Watching());
        ASSERT_EQ(::kill(::getpid(), signal), 0);
        // The signal reaches the callback while events are processed, so the loop has to run
        // before the result is checked.
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived != 0; }, 5000));
        EXPECT_EQ(arrived, signal);
        EXPECT_FALSE(Win->KeepTimer()->isActive()) << "kept at once";
        NextStart();
        ASSERT_TRUE(Offered);
        EXPECT_EQ(LaterGame->play.Symbol(3), '4');
        // Digit d is bit d - 1 of the marks: the 6 set in PlaySome is bit 5, value 32.
        EXPECT_EQ(LaterGame->play.Marks(4), 1u << 5);
        Later.reset();
        // Clears the kept game, so that the offer in the SIGHUP round cannot come from what
        // SIGTERM stored.
        ui::OpenSettings()->remove("game");
    }
}

TEST_F(Keeping, TheSolveLogAndItsWalkComeBackWhenSolveMadeTheLastPosition) {
    Fill(kEasy);
    Win->cmdSolve();
    ASSERT_TRUE(TheGame.play.IsSolved());
    const SolveReport solved = TheGame.lastReport;
    ASSERT_FALSE(solved.Log.empty());
    Win->close();

    // Empties the log, so the count below covers the questions of this start alone.
    Prompter.Clear();
    ui::frmSOLVER& next = NextStart();
    ASSERT_TRUE(Offered) << "a grid Solve completed is kept for its log";
    EXPECT_EQ(Prompter.Log.size(), 0u) << "nothing to go on with: no question";
    EXPECT_EQ(LaterGame->play.GridString(), TheGame.play.GridString());
    EXPECT_EQ(LaterGame->lastReport.Log, solved.Log);
    ASSERT_EQ(LaterGame->lastReport.Steps.size(), solved.Steps.size());
    next.ShowSolveStep(0);
    EXPECT_TRUE(next.Board()->ShowingPosition()) << "the walk works on the report brought back";
    next.EndWalk();

    // A step after the solve: the game is no longer one Solve made, and no log comes back.
    next.cmdUndo();
    // Here the second window is the one that stores the game. It must close before NextStart
    // destroys it, and next is not to be used after that call.
    next.close();
    Prompter.Clear();
    NextStart();
    ASSERT_TRUE(Offered);
    EXPECT_EQ(Prompter.Log.size(), 1u) << "a game in progress is asked about";
    EXPECT_TRUE(LaterGame->lastReport.Log.empty());
}

TEST_F(Keeping, TheTitleWindowCanBeTurnedOffInTheOptions) {
    EXPECT_TRUE(TheGame.options.ShowTitleWindow);
    EXPECT_TRUE(ui::frmSOLVER::TitleWindowWanted()) << "shown at a first start";
    Win->cmdOptions();
    // cmdOptions returns with the dialog still open, so it can be found among the window's
    // children and clicked like a player would.
    auto* dialog = Win->findChild<ui::FrmOptions*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chkTitleWindow()->text(), "Show the title window at start");
    EXPECT_TRUE(dialog->chkTitleWindow()->isChecked());
    dialog->chkTitleWindow()->click();
    dialog->btnOK()->click();
    EXPECT_FALSE(TheGame.options.ShowTitleWindow);
    // TitleWindowWanted takes no game and answers from the settings, so the changed option has to
    // be stored by closing first.
    Win->close();
    EXPECT_FALSE(ui::frmSOLVER::TitleWindowWanted());
    NextStart();
    EXPECT_FALSE(LaterGame->options.ShowTitleWindow) << "the next run's dialog shows it off";
}

// ---- Pause ------------------------------------------------------------------------------

TEST_F(Keeping, PauseCoversTheBoardAndHoldsTheClockUntilThePlayerGoesOn) {
    Win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    // Milliseconds fed to the clock by hand. The paste starts it at 1000; 20000 more reads 0:20,
    // the 600000 added during the pause count for nothing, and 5000 after it make 0:25.
    qint64 now = 1000;
    Win->Now = [&] { return now; };
    QGuiApplication::clipboard()->setText(QString::fromStdString(kEasy));
    Win->cmdPaste();
    Win->Board()->Select(3);
    // The uncovered picture is kept to show that the cover changes what is drawn; without it, two
    // equal covered pictures would prove little.
    const QImage playing = Win->Board()->grab().toImage();
    now += 20000;

    QTest::keyClick(Win->Board(), Qt::Key_P);
    ASSERT_TRUE(Win->IsPaused());
    EXPECT_TRUE(Win->GameAction("actPause")->isChecked());
    EXPECT_TRUE(Win->Board()->Covered());
    EXPECT_FALSE(Win->txtHorPos(1)->isVisible()) << "the missing symbols are hidden with the grid";
    EXPECT_FALSE(Win->txtVerPos(1)->isVisible());
    now += 600000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:20") << "the clock stands";
    QTest::keyClicks(Win->Board(), "4");
    EXPECT_EQ(TheGame.play.Symbol(3), 0) << "nothing is typed into a covered board";

    // Nothing of the grid is drawn: the covered board looks the same whatever it holds.
    const QImage covered = Win->Board()->grab().toImage();
    EXPECT_NE(covered, playing);
    TheGame.play.PutPuzzle(kSolved);
    // Pauses again after the grid was replaced, so both pictures are of a covered board whatever
    // the new puzzle did to the pause.
    Win->SetPaused(true);
    EXPECT_EQ(Win->Board()->grab().toImage(), covered);
    // Puts back the puzzle whose cell 3 is blank; in the solved grid the 4 typed at the end would
    // prove nothing.
    TheGame.play.PutPuzzle(kEasy);

    Win->GameAction("actPause")->trigger();  // the Game menu's entry
    EXPECT_FALSE(Win->IsPaused());
    EXPECT_FALSE(Win->Board()->Covered());
    EXPECT_TRUE(Win->txtHorPos(1)->isVisible());
    EXPECT_TRUE(Win->txtVerPos(1)->isVisible());
    EXPECT_FALSE(Win->GameAction("actPause")->isChecked());
    now += 5000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:25") << "and runs on";
    Win->Board()->Select(3);
    QTest::keyClicks(Win->Board(), "4");
    EXPECT_EQ(TheGame.play.Symbol(3), '4');
}

TEST_F(Keeping, AClockHeldByPauseStaysHeldWhenTheWindowIsRestored) {
    qint64 now = 0;
    Win->Now = [&] { return now; };
    QGuiApplication::clipboard()->setText(QString::fromStdString(kEasy));
    Win->cmdPaste();
    now = 10000;
    Win->SetPaused(true);
    Win->showMinimized();
    // Lets the window handle the change of state before the time moves on.
    QCoreApplication::processEvents();
    now = 50000;
    Win->showNormal();
    QCoreApplication::processEvents();
    // Paused at 10 s, restored at 50 s, read at 90 s. A restore that set the clock going would add
    // 40 s and show 0:50 instead of 0:10.
    now = 90000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:10");
    EXPECT_TRUE(Win->Board()->Covered());
}

} // namespace
} // namespace kel::test
