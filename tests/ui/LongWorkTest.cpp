// The progress window and the long-work runner: the work runs off the interface
// thread, the windows keep painting, input to the other windows is dropped, the
// progress window takes calls from the worker, and Cancel reaches the work.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "MainWindowFixture.h"
#include "platform_qt/LongWork.h"
#include "platform_qt/QtProgressWindow.h"
#include "ui/AppSettings.h"

namespace kel::test {
namespace {

using namespace std::chrono_literals;

// Waits on the worker until the interface thread has done what was asked of it.
void WaitFor(const std::atomic<bool>& flag) {
    // Gives up after 5000 sleeps of at least 1 ms, so a flag that stays false cannot hang the run.
    // It reports nothing itself; callers check the flag afterwards. Called on the interface
    // thread, it would block the very events that set the flag.
    for (int i = 0; i < 5000 && !flag.load(); ++i) std::this_thread::sleep_for(1ms);
}

TEST(LongWork, RunsOffTheInterfaceThreadWhileEventsFlowAndInputIsDropped) {
    QWidget other;
    auto* button = new QPushButton("press", &other);
    int presses = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++presses; });
    other.show();

    std::atomic<bool> ticked{false};
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ticked = true; });
    ticker.start(1);

    std::atomic<bool> clickSent{false};
    // Queued before the runner starts, so the click is sent by the event loop that runs during the
    // work.
    QTimer::singleShot(0, [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        clickSent = true;
    });

    std::thread::id workerThread;
    qt::RunLongWork([&] {
        workerThread = std::this_thread::get_id();
        // The work cannot end early until both flags are set, which takes a running event loop. If
        // the interface thread were blocked, both waits would run out and the checks below would
        // fail.
        WaitFor(ticked);
        WaitFor(clickSent);
    });
    EXPECT_NE(workerThread, std::this_thread::get_id());
    EXPECT_TRUE(ticked.load()) << "timers fire while the work runs";
    EXPECT_TRUE(clickSent.load());
    // Means something only together with clickSent: the click was sent and did not reach the
    // button, rather than not being tried.
    EXPECT_EQ(presses, 0) << "a click during the work is dropped";

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(presses, 1) << "and input flows again afterwards";
}

TEST(LongWork, PassesTheWorksExceptionOn) {
    // The throw happens inside the work, yet has to arrive at the caller of RunLongWork, where it
    // can be caught.
    EXPECT_THROW(qt::RunLongWork([] { throw std::runtime_error("broken"); }), std::runtime_error);
    int runs = 0;
    // A work that threw must leave the runner usable, and the next work must run exactly once.
    qt::RunLongWork([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST(ProgressWindow, ShowsWhatTheWorkerAsksInOrderAndCloses) {
    qt::QtProgressWindow progress;
    // The flags are atomic as they pass between the threads. The strings and bools below are
    // written by the probe on the interface thread and read there after the work.
    std::atomic<bool> shown{false}, relabelled{false};
    QString caption, label, relabel;
    bool modal = false;
    bool painted = false;
    // The interface thread looks at the window between the worker's calls.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Window() is null until the worker's Show has taken effect, so the probe checks for it at
        // each tick.
        if (!shown && progress.Window() && progress.Window()->isVisible()) {
            caption = progress.Window()->windowTitle();
            label = progress.LabelText();
            modal = progress.Window()->isModal();
            painted = !progress.Window()->grab().isNull();
            // Set last, because it releases the worker to change the label; set earlier, the first
            // label could be gone before it was read.
            shown = true;
        }
        if (shown && !relabelled && progress.LabelText() == "Step 2") {
            relabel = progress.LabelText();
            relabelled = true;
        }
    });
    probe.start(1);
    qt::RunLongWork([&] {
        progress.Show("Solving puzzle", "Trying to solve puzzle");
        // Without the two waits the worker could go through Show, SetLabel and Close before the
        // probe had looked once.
        WaitFor(shown);
        progress.SetLabel("Step 2");
        WaitFor(relabelled);
        progress.Close();
    });
    EXPECT_EQ(caption, "Solving puzzle");
    EXPECT_EQ(label, "Trying to solve puzzle");
    EXPECT_TRUE(modal) << "the main window is blocked meanwhile";
    EXPECT_TRUE(painted);
    EXPECT_EQ(relabel, "Step 2");
    EXPECT_EQ(progress.Window(), nullptr) << "closed when the work ends";
    EXPECT_FALSE(progress.CancelRequested());
}

TEST(ProgressWindow, CancelButtonReachesTheWorkAndEscapeDoesNotCloseIt) {
    qt::QtProgressWindow::Look look;
    // Set before the window is constructed, which takes the look as an argument; the probe below
    // finds the button by its name.
    look.CancelButton = true;
    qt::QtProgressWindow progress(nullptr, look);
    std::atomic<bool> shown{false};
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (shown || !progress.Window() || !progress.Window()->isVisible()) return;
        // Set before any input is sent, so a further tick of the probe does not press and click
        // again.
        shown = true;
        QTest::keyClick(progress.Window(), Qt::Key_Escape);
        // A plain QDialog would be hidden by Escape. This one has to stay until the work calls
        // Close.
        EXPECT_TRUE(progress.Window()->isVisible()) << "no control box: Escape asks to stop only";
        progress.Window()->findChild<QPushButton*>("btnCancel")->click();
    });
    probe.start(1);
    int steps = 0;
    qt::RunLongWork([&] {
        progress.Show("Filling the book", "Level Easy");
        // Each step sleeps at least 1 ms, so 100000 steps take 100 s or more. The bound ends the
        // loop if no cancel arrives, and the check on steps below tells the two endings apart.
        while (!progress.CancelRequested() && steps < 100000) {
            ++steps;
            std::this_thread::sleep_for(1ms);
        }
        progress.Close();
    });
    EXPECT_TRUE(shown.load());
    EXPECT_TRUE(progress.CancelRequested());
    EXPECT_LT(steps, 100000);

    // A new Show starts uncancelled.
    progress.Show("Again", "x");
    EXPECT_FALSE(progress.CancelRequested());
    progress.Close();
}

class SolveOffThread : public MainWindowFixture {};

TEST_F(SolveOffThread, SolveThroughTheRunnerAndTheQtProgressWindowGivesTheSameGrid) {
    qt::QtProgressWindow progress(Win.get());
    ui::ShellServices s = FakeServices();
    s.progress = &progress;
    // Replaces the fixture's runner with the real one, so Solve calls the progress window from a
    // worker thread.
    s.runLongWork = [](const std::function<void()>& work) { qt::RunLongWork(work); };
    MakeWindow(s);
    Win->show();
    // The progress window was constructed with the fixture's earlier window as owner, so it is
    // pointed at the one MakeWindow put in Win.
    progress.SetOwner(Win.get());

    Fill("530070000600195000098000060800060003400803001700020006060000280000419005000080079");
    Win->cmdSolve();
    EXPECT_TRUE(Prompter.Log.empty());
    // The grid must come out the same as a solve without threads, and the empty Prompter log shows
    // that no message was needed.
    EXPECT_EQ(Grid(), kSolved);
    EXPECT_EQ(progress.Window(), nullptr);
    EXPECT_TRUE(Win->Timer1()->isActive() == false) << "a stopped update timer stays stopped";
}

// Quitting while long work runs: the Quit keys, or the main window's close button, reach
// the work as a request to stop; once it has stopped, the window closes and keeps the game
// in progress, as every quit does.
struct QuitCase {
    // Becomes the last part of the test's name, where GoogleTest accepts letters, digits and
    // underscores but no spaces.
    const char* Name;
    // A plain function pointer, so the lambdas given for it cannot capture; the window comes in as
    // the argument.
    void (*Ask)(ui::frmSOLVER& win);
};

class QuitDuringWork : public MainWindowFixture, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitDuringWork, StopsTheWorkThenClosesKeepingTheGame) {
    ui::ShellServices s = FakeServices();
    s.runLongWork = [](const std::function<void()>& work) { qt::RunLongWork(work); };
    MakeWindow(s);
    Win->show();
    Fill(kEasy);
    // One entry by the player, so there is a game in progress for the quit to keep.
    TheGame.play.Enter(3, '4');

    // The request arrives through the event loop that runs while the work does.
    QTimer::singleShot(0, Win.get(), [this] { GetParam().Ask(*Win); });
    std::atomic<bool> stopped{false};
    Win->RunLongWork([&] {
        // Bounded: a work that is never asked to stop gives up after a minute.
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!Win->WorkStopped() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
        // Asked again, because the loop also ends when the minute is over; the flag is true only
        // if the stop request arrived.
        stopped = Win->WorkStopped();
    });
    EXPECT_TRUE(stopped.load()) << "the work was asked to stop";
    EXPECT_TRUE(Win->Quitting());
    EXPECT_TRUE(Win->isVisible()) << "the window closes after the command that ran the work";

    // The close is still waiting as a posted event, which is why the window was visible a line
    // earlier. Delivering it here closes the window and stores the game.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(Win->isVisible());
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_FALSE(ui::OpenSettings()->value("game/position").toString().isEmpty()) << "the game is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, QuitDuringWork,
    ::testing::Values(QuitCase{"QuitKeys", [](ui::frmSOLVER& win) { QTest::keyClick(&win, Qt::Key_Q, Qt::ControlModifier); }},
                      QuitCase{"CloseButton", [](ui::frmSOLVER& win) { win.close(); }}),
    [](const auto& tested) { return std::string(tested.param.Name); });

TEST_F(SolveOffThread, AQuitRequestAfterTheWorkEndedChangesNothing) {
    ui::ShellServices s = FakeServices();
    s.runLongWork = [](const std::function<void()>& work) { qt::RunLongWork(work); };
    MakeWindow(s);
    Win->show();
    // Empty work, so the runner has started and finished before the request comes.
    Win->RunLongWork([] {});
    // Posts by hand the request that a quit during work would send, as if it had been overtaken by
    // the end of the work. The event queue owns the event and deletes it.
    QCoreApplication::postEvent(Win.get(), new QEvent(qt::QuitDuringWork()));
    // Delivers the request now; otherwise the checks below would pass without the window having
    // seen it.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(Win->Quitting());
    EXPECT_TRUE(Win->isVisible());
}

} // namespace
} // namespace kel::test
