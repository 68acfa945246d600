// The update check as the main window runs it: Timer1 starts it, panel 1 of the
// status bar shows the outcome, and the timer stops once the check is over.
#include <QLabel>
#include <QStatusBar>
#include <QNetworkProxy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

#include "Game.h"
#include "fakes/FakeBrowser.h"
#include "fakes/FakeHttpFetch.h"
#include "fakes/FakePrompter.h"
#include "platform_qt/LongWork.h"
#include "platform_qt/QtHttpFetch.h"
#include "ui/frmSOLVER.h"
#include "ui_update/LoopbackHttpServer.h"

namespace kel::test {
namespace {

using ui::frmSOLVER;

// Longest any single wait may take; qWaitFor returns as soon as its condition holds, so a passing
// run seldom comes near it. Three attempts of 1500 ms with pauses of 150 and 300 ms would add up
// to 4950 ms, just inside it.
constexpr int kWaitMs = 5000;

// A real window on fake services. Win is declared last, so it is destroyed first, while the game,
// the fakes and Fetch that it was given pointers or references to still exist. Keep that order
// when adding members.
struct WindowRig {
    Game TheGame;
    FakePrompter Prompter;
    FakeBrowser Web;
    qt::QtHttpFetch Fetch;
    std::unique_ptr<frmSOLVER> Win;

    explicit WindowRig(bool withHttp = true, bool threadedLongWork = false) {
        Fetch.SetProxy(QNetworkProxy::NoProxy);
        ui::ShellServices s;
        s.prompter = &Prompter;
        if (withHttp) s.http = &Fetch;
        s.browser = &Web;
        // Needed where a test must go on handling Qt events while long work runs; the other tests
        // leave the hook as ShellServices sets it.
        if (threadedLongWork) s.runLongWork = [](const std::function<void()>& work) { qt::RunLongWork(work); };
        Win = std::make_unique<frmSOLVER>(TheGame, s);
        // Whatever this build's default, these tests check.
        TheGame.options.CheckForUpdates = true;
    }
    // Call this before the first wait: the check starts from Timer1, which cannot fire until
    // events are handled, so settings changed after construction still count. Each pause allows
    // one more attempt after a failure.
    void Aim(const std::string& url, std::vector<int> pauses = {}) {
        Win->UpdateConfig.VersionUrl = url;
        Win->UpdateConfig.TimeoutMs = 1500;
        Win->UpdateConfig.RetryPausesMs = std::move(pauses);
    }
    std::string Status() const { return Win->StatusPanel1()->text().toStdString(); }
    // The temporary message of the status bar, which Qt clears when its time is up, unlike the
    // lasting text in panel 1.
    std::string Passing() const { return Win->StatusBar1()->currentMessage().toStdString(); }
    // False as long as there is no Updater yet, so it can be polled from the moment the window
    // exists.
    bool CheckOver() const { return Win->Updater() != nullptr && Win->Updater()->Over(); }
};

TEST(UpdateWindow, TimerRunsOneCheckAndStops) {
    struct Case {
        QByteArray Body;
        std::deque<bool> Answers;
        std::string Status;
        size_t Questions;
        size_t Browsed;
    };
    const ui::UpdateSettings defaults;
    const Case cases[] = {
        {"1.2", {}, ui::UpToDateText(defaults), 0, 0},
        {"1.3", {false}, ui::NotUpToDateText(defaults), 1, 0},
        {"1.3", {true}, "", 1, 1},
    };
    // A new server and window for each case, so the request, question and browser counts start
    // from zero. With 1.3, a refusal leaves the lasting text in the panel, while acceptance opens
    // the browser once and leaves the panel empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body.toStdString());
        LoopbackHttpServer server;
        server.Serve(c.Body);
        WindowRig rig;
        rig.Prompter.Answers = c.Answers;
        rig.Aim(server.Url());
        EXPECT_TRUE(rig.Win->Timer1()->isActive());
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.CheckOver(); }, kWaitMs));
        EXPECT_FALSE(rig.Win->Timer1()->isActive());
        EXPECT_EQ(rig.Status(), c.Status);
        EXPECT_EQ(rig.Prompter.Log.size(), c.Questions);
        EXPECT_EQ(rig.Web.Opened.size(), c.Browsed);
        QTest::qWait(250);  // two more timer periods: nothing more happens
        EXPECT_EQ(server.Requests(), 1);
    }
}

// The window's own path from the timer to the status bar: an answer that is no version
// number ends the check with nothing shown and nothing asked.
TEST(UpdateWindow, OnlyANewerVersionNumberIsOffered) {
    struct Case {
        std::string Body;
        bool Truncated;
        std::string Status;
        size_t Questions;
    };
    // The window's UpdateConfig is left untouched here, so a default-made UpdateSettings gives the
    // same address and texts to compare with.
    const ui::UpdateSettings defaults;
    const Case cases[] = {
        {"2.0\n", false, ui::NotUpToDateText(defaults), 1},
        {"1.2", false, ui::UpToDateText(defaults), 0},
        {"<html><head><title>Wi-Fi login</title></head></html>", false, "", 0},
        {std::string(1024, 'x'), true, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body.substr(0, 16));
        Game game;
        game.options.CheckForUpdates = true;
        FakePrompter prompter;
        // One refusal is enough for the case that asks; it also keeps the browser unopened.
        prompter.Answers = {false};
        FakeBrowser web;
        FakeHttpFetch fetch;
        fetch.Reply = HttpReply{true, c.Body, c.Truncated};
        ui::ShellServices services;
        services.prompter = &prompter;
        services.browser = &web;
        services.http = &fetch;
        frmSOLVER win(game, services);
        ASSERT_TRUE(QTest::qWaitFor([&] { return win.Updater() != nullptr && win.Updater()->Over(); }, kWaitMs));
        // Comparing the whole list checks the address and also that there was exactly one fetch.
        EXPECT_EQ(fetch.Asked, std::vector<std::string>{defaults.VersionUrl});
        EXPECT_FALSE(win.Timer1()->isActive());
        EXPECT_EQ(win.StatusPanel1()->text().toStdString(), c.Status);
        EXPECT_EQ(win.StatusBar1()->currentMessage().toStdString(), "");
        EXPECT_EQ(prompter.Log.size(), c.Questions);
        EXPECT_TRUE(web.Opened.empty());
    }
}

TEST(UpdateWindow, FailedFetchRetriesOnTheTimerThenStops) {
    std::string url;
    {
        // The server is destroyed at the end of this block, which leaves an address where nothing
        // listens and makes each fetch fail without an outside network.
        LoopbackHttpServer gone;
        url = gone.Url();
    }
    WindowRig rig;
    rig.Aim(url, {150, 300});
    // Short enough for the last wait of this test to see the message disappear within kWaitMs.
    rig.Win->UpdateConfig.ServerDownShownMs = 1000;
    // Both conditions matter: the checks below belong to the gap after the first attempt has ended
    // and before the second begins.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Win->Updater() && rig.Win->Updater()->Attempts() == 1 &&
                                             !rig.Win->Updater()->Busy(); },
                                kWaitMs));
    // Told for a moment only: an offline start leaves no lasting complaint.
    EXPECT_EQ(rig.Passing(), ui::kServerDownText);
    EXPECT_EQ(rig.Status(), "");
    // The timer now waits for the first pause instead of ticking every 100 ms.
    EXPECT_TRUE(rig.Win->Timer1()->isActive());
    EXPECT_EQ(rig.Win->Timer1()->interval(), 150);

    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.CheckOver(); }, kWaitMs));
    // The first attempt plus one after each of the two pauses.
    EXPECT_EQ(rig.Win->Updater()->Attempts(), 3);
    EXPECT_FALSE(rig.Win->Timer1()->isActive());
    EXPECT_EQ(rig.Passing(), ui::kServerDownText);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.Passing().empty(); }, kWaitMs)) << "and then it goes";
    EXPECT_EQ(rig.Status(), "");
    EXPECT_TRUE(rig.Prompter.Log.empty());
}

TEST(UpdateWindow, TurnedOffTheCheckAsksNoServer) {
    LoopbackHttpServer server;
    server.Serve("1.3");
    WindowRig rig;
    // Still in time, since no event has been handled since the window was built.
    rig.TheGame.options.CheckForUpdates = false;
    rig.Aim(server.Url());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Win->Timer1()->isActive(); }, kWaitMs));
    QTest::qWait(300);
    EXPECT_EQ(server.Requests(), 0);
    EXPECT_EQ(rig.Status(), "");
    EXPECT_TRUE(rig.Prompter.Log.empty());
}

// The answer naming a newer version comes while long work runs: the question waits until
// the work is over (inside it, every click and key would be dropped), then comes once.
TEST(UpdateWindow, ANewerVersionDuringLongWorkIsAskedAfterIt) {
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply late;
    late.Body = "1.3";
    late.DelayMs = 200;
    server.Script({late});
    WindowRig rig(true, true);
    rig.Prompter.Answers = {false};
    rig.Aim(server.Url());
    // The request has arrived but its answer is held back for 200 ms, so the work below starts
    // before the answer comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 1; }, kWaitMs));

    // The work lasts until the answer has been handled (or a bound passes).
    std::atomic<bool> answered{false};
    // This timer can fire during the work only because the rig's threaded RunLongWork keeps events
    // going. The flag is atomic because the work reads it while the timer's handler sets it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (rig.Win->Updater() && rig.Win->Updater()->Over()) answered = true;
    });
    watch.start(10);
    bool askedInside = false;
    rig.Win->RunLongWork([&] {
        // At most 1000 sleeps of 10 ms, about 10 seconds, so a missing answer fails the test
        // instead of hanging it.
        for (int i = 0; i < 1000 && !answered; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    // Read before events are handled again, so an entry found here must have been asked during the
    // work.
    askedInside = !rig.Prompter.Log.empty();
    watch.stop();
    ASSERT_TRUE(answered.load()) << "the answer came during the work";
    EXPECT_FALSE(askedInside);
    // Over() is already true at this point, so a finished check can still have its question
    // outstanding.
    EXPECT_TRUE(rig.Win->Updater()->QuestionWaiting());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Prompter.Log.empty(); }, kWaitMs));
    EXPECT_EQ(rig.Prompter.Log.size(), 1u);
    EXPECT_EQ(rig.Prompter.Log[0].Text, ui::kUpdateQuestion);
    EXPECT_FALSE(rig.Win->Updater()->QuestionWaiting());
    EXPECT_EQ(rig.Status(), ui::NotUpToDateText(rig.Win->UpdateConfig));
}

TEST(UpdateWindow, WithoutAnHttpSeamTheTimerJustStops) {
    WindowRig rig(false);
    // Waits on the timer itself, because CheckOver() would stay false if no Updater is ever made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig.Win->Timer1()->isActive(); }, kWaitMs));
    EXPECT_EQ(rig.Status(), "");
    EXPECT_TRUE(rig.Prompter.Log.empty());
}

TEST(UpdateWindow, WindowClosedWhileFetching) {
    LoopbackHttpServer server;
    server.StaySilent();
    WindowRig rig;
    rig.Aim(server.Url());
    // Set after Aim, which would put it back to 1500; it has to run out within the 300 ms wait
    // below.
    rig.Win->UpdateConfig.TimeoutMs = 200;
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 1; }, kWaitMs));
    // Only the window goes, in the middle of a fetch; Fetch and Prompter live on, so a late result
    // still has somewhere to arrive and a question would be logged.
    rig.Win.reset();
    QTest::qWait(300);  // the time-out fires with the window gone
    EXPECT_TRUE(rig.Prompter.Log.empty());
}

} // namespace
} // namespace kel::test
