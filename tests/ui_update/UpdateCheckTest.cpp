// The update check against a real HTTP server on 127.0.0.1.
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "fakes/FakeBrowser.h"
#include "fakes/FakePrompter.h"
#include "platform_qt/QtHttpFetch.h"
#include "ui/UpdateCheck.h"
#include "ui_update/LoopbackHttpServer.h"

namespace kel::test {
namespace {

using ui::UpdateCheck;
using ui::UpdateSettings;

// The tests drive the update check and its fetcher through real sockets, with only the browser and
// the prompter faked. CheckRig joins the parts: Tick() starts a fetch, the reply leads to a status
// text, a question or a retry through the hooks, and the rig records each for comparison. Server,
// fetcher and timers share one thread, so progress needs the event loop that the QTest waits run.
// The QtHttpFetch tests leave the check out and look at the raw reply: its success, its body and
// whether it was cut.
constexpr int kWaitMs = 5000;

UpdateSettings LoopbackSettings(const std::string& versionUrl) {
    UpdateSettings s;
    s.VersionUrl = versionUrl;
    s.InstallerUrl = "https://download.kelmora.example/kelmora/setup.exe";
    s.SiteUrl = "https://kelmora.example/";
    s.DownloadSite = "download.kelmora.example";
    // Kept below kWaitMs so that a time-out is handled before the test stops waiting.
    s.TimeoutMs = 1500;
    // With no pauses, one failed fetch ends the check. Tests of retries fill this in.
    s.RetryPausesMs = {};
    return s;
}

// A check wired to the real Qt fetch, recording what it shows.
struct CheckRig {
    qt::QtHttpFetch Fetch;
    FakePrompter Prompter;
    FakeBrowser Web;
    std::vector<std::string> Status;
    // The pauses the check asked for, in order, noted before each timer starts.
    std::vector<int> Pauses;
    // Declared last so that it is destroyed first, while the fetcher, browser and prompter it
    // points to still exist.
    std::unique_ptr<UpdateCheck> Check;

    // The hooks keep the rig's address, so a rig must stay where it was built.
    explicit CheckRig(UpdateSettings settings) {
        Fetch.SetProxy(QNetworkProxy::NoProxy);
        UpdateCheck::Hooks hooks;
        hooks.SetStatus = [this](const std::string& t) { Status.push_back(t); };
        hooks.RunAgainAfter = [this](int ms) {
            Pauses.push_back(ms);
            // The fetcher is the timer's context, so a retry still pending when the rig goes is
            // dropped with it.
            QTimer::singleShot(ms, &Fetch, [this] { Check->Tick(); });
        };
        Check = std::make_unique<UpdateCheck>(std::move(settings), &Fetch, &Web, &Prompter, hooks);
    }

    // Runs one tick and waits until its answer has been handled.
    bool RunOnce() {
        Check->Tick();
        // False means the check was still busy after kWaitMs. Busy() also turns false between
        // retries, so tests with pauses wait for Over() instead.
        return QTest::qWaitFor([this] { return !Check->Busy(); }, kWaitMs);
    }
};

struct AnswerCase {
    const char* Name;
    int HttpStatus;
    QByteArray Body;
    // Replies lined up for the prompter. Rows that expect no question may still hold a Yes, so a
    // question asked by mistake would also open the browser.
    std::deque<bool> Answers;
    // What the player should see: the status text ("" for none), whether the
    // question came, and whether the browser was asked to open the installer.
    enum { None, ServerDown, UpToDate, NotUpToDate } Status;
    bool Asked;
    bool Browsed;
};

TEST(UpdateCheck, AnswersOfTheServer) {
    // The program's own version counts as 1.2 here. Parts compare as numbers: 1.10 is newer
    // because 10 is above 2, though as text it would sort before 1.2. The NUL row gives its length
    // of 5, since a plain literal would end at the first NUL and leave a valid 1.3. The 404 and
    // 500 rows carry 1.2 in their bodies to show that an error status outweighs the body.
    const AnswerCase cases[] = {
        {"own version", 200, "1.2", {}, AnswerCase::UpToDate, false, false},
        {"other version, No", 200, "1.3", {false}, AnswerCase::NotUpToDate, true, false},
        {"other version, Yes", 200, "1.3", {true}, AnswerCase::None, true, true},
        {"older version", 200, "1.1", {}, AnswerCase::UpToDate, false, false},
        {"line break after the number", 200, "1.2\r\n", {}, AnswerCase::UpToDate, false, false},
        {"1.10 after 1.9", 200, "1.10", {false}, AnswerCase::NotUpToDate, true, false},
        // No version number: nothing to tell, nothing asked.
        {"body beyond the size cap", 200, QByteArray(100 * 1024, '1'), {true}, AnswerCase::None, false, false},
        {"a portal's login page", 200, "<html><body><form>Log in</form></body></html>", {true},
         AnswerCase::None, false, false},
        {"NUL bytes", 200, QByteArray("1.3\0\0", 5), {true}, AnswerCase::None, false, false},
        {"status line for a body", 200, "HTTP/1.9999999", {true}, AnswerCase::None, false, false},
        {"empty body", 200, "", {}, AnswerCase::ServerDown, false, false},
        {"error page", 404, "<html>1.2 not found</html>", {}, AnswerCase::ServerDown, false, false},
        {"server error", 500, "1.2", {}, AnswerCase::ServerDown, false, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new server and rig for each row keep request counts, status texts and questions from
        // adding up.
        LoopbackHttpServer server;
        ASSERT_TRUE(server.Listening());
        server.Serve(c.Body, c.HttpStatus);
        CheckRig rig(LoopbackSettings(server.Url()));
        rig.Prompter.Answers = c.Answers;
        ASSERT_TRUE(rig.RunOnce());

        const UpdateSettings& s = rig.Check->Settings();
        switch (c.Status) {
        case AnswerCase::None: EXPECT_TRUE(rig.Status.empty()); break;
        case AnswerCase::ServerDown:
            EXPECT_EQ(rig.Status, std::vector<std::string>{
                                      "The server is down, i cannot see if there is a newer version."});
            break;
        case AnswerCase::UpToDate:
            // The wording is spelled out, run of spaces included, so a change to it fails here;
            // comparing with ui::UpToDateText would let it pass.
            EXPECT_EQ(rig.Status, std::vector<std::string>{"I'm upto date!                                        "
                                                           "https://kelmora.example/"});
            break;
        case AnswerCase::NotUpToDate:
            EXPECT_EQ(rig.Status,
                      std::vector<std::string>{"I'm not upto date any more - download my update @ "
                                               "download.kelmora.example! "});
            break;
        }
        if (c.Asked) {
            // Stops the test before Log[0] would be read from an empty log.
            ASSERT_EQ(rig.Prompter.Log.size(), 1u);
            EXPECT_TRUE(rig.Prompter.Log[0].Question);
            EXPECT_EQ(rig.Prompter.Log[0].Text, "There is a newer version of this program available. "
                                                "Would you like to download it?");
            EXPECT_EQ(rig.Prompter.Log[0].Title, "Program Update");
        } else {
            EXPECT_TRUE(rig.Prompter.Log.empty());
        }
        if (c.Browsed) {
            EXPECT_EQ(rig.Web.Opened, std::vector<std::string>{s.InstallerUrl});
        } else {
            EXPECT_TRUE(rig.Web.Opened.empty());
        }
        EXPECT_EQ(server.Requests(), 1);
        // Only a failed fetch may lead to another try; with no pauses left the check is over.
        EXPECT_TRUE(rig.Check->Over());
        // A tick after the end must start no fetch.
        rig.Check->Tick();
        EXPECT_FALSE(rig.Check->Busy());
    }
}

TEST(UpdateCheck, ClosedPortMeansTheServerIsDown) {
    std::string url;
    {
        LoopbackHttpServer gone;
        // The address is taken while the server still listens, as the port is unknown once it
        // closes. Leaving the block closes the port, so the connection finds nobody there.
        url = gone.Url();
    }
    CheckRig rig(LoopbackSettings(url));
    ASSERT_TRUE(rig.RunOnce());
    EXPECT_EQ(rig.Status, std::vector<std::string>{ui::kServerDownText});
    EXPECT_TRUE(rig.Prompter.Log.empty());
}

TEST(UpdateCheck, SilentServerTimesOut) {
    LoopbackHttpServer server;
    server.StaySilent();
    UpdateSettings settings = LoopbackSettings(server.Url());
    settings.TimeoutMs = 300;
    CheckRig rig(settings);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(rig.RunOnce());
    // The 50 ms below the time-out allow for timer inaccuracy.
    EXPECT_GE(clock.elapsed(), 250);
    // The request did arrive, so it was the missing answer that ended the fetch and not a failed
    // connection.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(rig.Status, std::vector<std::string>{ui::kServerDownText});
    EXPECT_TRUE(rig.Prompter.Log.empty());
}

TEST(UpdateCheck, FailedFetchRetriesWithGrowingPausesThenStops) {
    LoopbackHttpServer server;
    server.Serve("", 503);
    UpdateSettings settings = LoopbackSettings(server.Url());
    // Three pauses allow four attempts: the first, then one after each of 20, 40 and 80 ms.
    settings.RetryPausesMs = {20, 40, 80};
    CheckRig rig(settings);
    rig.Check->Tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Check->Over(); }, kWaitMs));
    EXPECT_EQ(server.Requests(), 4);
    EXPECT_EQ(rig.Check->Attempts(), 4);
    EXPECT_EQ(rig.Pauses, (std::vector<int>{20, 40, 80}));
    // Each failed attempt reports again, so the same text comes four times.
    EXPECT_EQ(rig.Status, std::vector<std::string>(4, ui::kServerDownText));
    // Over for this run: further ticks fetch nothing.
    rig.Check->Tick();
    // Gives a fetch started by mistake time to reach the server before the count is read again.
    QTest::qWait(50);
    EXPECT_EQ(server.Requests(), 4);
}

TEST(UpdateCheck, RetryReachesAServerThatCameBack) {
    LoopbackHttpServer server;
    // The 503 is used up by the first request and the 200 stays for the second.
    server.Script({{503, "", false}, {200, "1.2", false}});
    UpdateSettings settings = LoopbackSettings(server.Url());
    settings.RetryPausesMs = {20, 40};
    CheckRig rig(settings);
    rig.Check->Tick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.Check->Over(); }, kWaitMs));
    // The second pause goes unused: a good answer ends the check even with retries left.
    EXPECT_EQ(server.Requests(), 2);
    ASSERT_EQ(rig.Status.size(), 2u);
    EXPECT_EQ(rig.Status[0], ui::kServerDownText);
    EXPECT_EQ(rig.Status[1], ui::UpToDateText(settings));
}

TEST(UpdateCheck, BrowserThatFailsToStartIsReported) {
    LoopbackHttpServer server;
    server.Serve("2.0");
    CheckRig rig(LoopbackSettings(server.Url()));
    rig.Prompter.Answers = {true};
    // The player says Yes, but the browser does not start.
    rig.Web.Works = false;
    ASSERT_TRUE(rig.RunOnce());
    // Entry 0 is the question. Entry 1 is a plain message that must hold the installer's address,
    // so the player can still reach it. The status then reads as it does after a No.
    ASSERT_EQ(rig.Prompter.Log.size(), 2u);
    EXPECT_FALSE(rig.Prompter.Log[1].Question);
    EXPECT_NE(rig.Prompter.Log[1].Text.find(rig.Check->Settings().InstallerUrl), std::string::npos);
    EXPECT_EQ(rig.Status, std::vector<std::string>{ui::NotUpToDateText(rig.Check->Settings())});
}

TEST(UpdateCheck, AnswerAfterTheCheckIsGoneIsDropped) {
    LoopbackHttpServer server;
    server.StaySilent();
    UpdateSettings settings = LoopbackSettings(server.Url());
    settings.TimeoutMs = 100;
    CheckRig rig(settings);
    rig.Check->Tick();
    // The check must go while its fetch is under way, so the test first waits until the request
    // has arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 1; }, kWaitMs));
    // Only the check is destroyed. The fetcher lives on in the rig and still has a reply to
    // deliver.
    rig.Check.reset();
    QTest::qWait(250);  // the time-out fires with nobody left to tell
    EXPECT_TRUE(rig.Status.empty());
}

// The fetch keeps no more than the cap and says when the body went on.
TEST(QtHttpFetch, ReadsAtMostTheCap) {
    struct Case {
        QByteArray Body;
        std::size_t Cap;
        std::string Kept;
        bool Truncated;
    };
    // The edge lies at the cap itself: three bytes with a cap of 3 are complete, a fourth makes
    // the body truncated. A cut body still counts as Ok, so callers must look at Truncated as
    // well.
    const Case cases[] = {
        {"1.2", 3, "1.2", false},
        {"1.2x", 3, "1.2", true},
        {QByteArray(100 * 1024, 'x'), 1024, std::string(1024, 'x'), true},
    };
    for (const Case& c : cases) {
        // Eight bytes are enough to tell the cases apart without printing a 100 KB body.
        SCOPED_TRACE(c.Body.left(8).toStdString());
        LoopbackHttpServer server;
        server.Serve(c.Body);
        qt::QtHttpFetch fetch;
        fetch.SetProxy(QNetworkProxy::NoProxy);
        std::optional<HttpReply> got;
        fetch.Get(server.Url(), 2000, c.Cap, [&](const HttpReply& r) { got = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, kWaitMs));
        EXPECT_TRUE(got->Ok);
        EXPECT_EQ(got->Body, c.Kept);
        EXPECT_EQ(got->Truncated, c.Truncated);
    }
}

// Fetches one address with a fresh fetcher and waits for the answer.
std::optional<HttpReply> FetchOnce(const std::string& url, int timeoutMs, std::size_t cap, int waitMs,
                                   qt::QtHttpFetch* keep = nullptr) {
    qt::QtHttpFetch own;
    // A caller's fetcher outlives this call, so its state can be examined after the reply;
    // otherwise the local one ends here.
    qt::QtHttpFetch& fetch = keep ? *keep : own;
    fetch.SetProxy(QNetworkProxy::NoProxy);
    std::optional<HttpReply> got;
    fetch.Get(url, timeoutMs, cap, [&](const HttpReply& r) { got = r; });
    // No value means no callback within waitMs, which differs from a reply with Ok false.
    if (!QTest::qWaitFor([&] { return got.has_value(); }, waitMs)) return std::nullopt;
    return got;
}

// Answers as servers really send them: in chunks, after an interim answer, redirected,
// cut short, or with more header lines than a version file ever needs.
TEST(QtHttpFetch, ReadsTheFormsAnAnswerTakes) {
    using Reply = LoopbackHttpServer::Reply;
    const auto raw = [](const QByteArray& bytes) {
        Reply r;
        r.Raw = bytes;
        return r;
    };
    // Apart from its 101 header lines this is a valid answer with the body 1.2. The added lines
    // come to only 890 bytes, so it is their number that gets it refused.
    QByteArray manyHeaders = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n";
    for (int i = 0; i < 100; ++i) manyHeaders += "X-" + QByteArray::number(i) + ": a\r\n";
    manyHeaders += "\r\n1.2";
    // Here a single header line of over 8000 bytes is the only thing wrong.
    QByteArray longLine = "HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(8000, 'a') + "\r\nContent-Length: 3\r\n\r\n1.2";
    struct Case {
        const char* Name;
        std::deque<Reply> Script;
        bool Ok;
        std::string Body;
        int Requests;
    };
    // The chunked body joins a chunk of two bytes and one of one byte into 1.2, skipping the
    // extension after the semicolon. The endless redirect repeats its only reply: four requests
    // are the first one and three redirects followed. A body of 3 bytes where 10 were promised
    // fails, and the part received is not handed on.
    const Case cases[] = {
        {"chunked", {raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\n1.\r\n1;x=y\r\n2\r\n0\r\n\r\n")},
         true, "1.2", 1},
        {"no length, ends with the connection", {raw("HTTP/1.0 200 OK\r\n\r\n1.2")}, true, "1.2", 1},
        {"interim answer first", {raw("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n1.2")},
         true, "1.2", 1},
        {"redirected", {raw("HTTP/1.1 302 Found\r\nLocation: /moved/kelver.txt\r\nContent-Length: 0\r\n\r\n"),
                        {200, "1.2", false}},
         true, "1.2", 2},
        {"redirected without end", {raw("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n")},
         false, "", 4},
        {"body shorter than its length", {raw("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n1.2")}, false, "", 1},
        {"not an answer", {raw("SSH-2.0-OpenSSH\r\n\r\n")}, false, "", 1},
        {"too many header lines", {raw(manyHeaders)}, false, "", 1},
        {"a header line too long", {raw(longLine)}, false, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoopbackHttpServer server;
        server.Script(c.Script);
        const auto got = FetchOnce(server.Url(), 5000, 1024, kWaitMs);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->Ok, c.Ok);
        EXPECT_EQ(got->Body, c.Body);
        // Truncated speaks of the cap only; a body that the server cut short is a failure instead.
        EXPECT_FALSE(got->Truncated);
        EXPECT_EQ(server.Requests(), c.Requests);
    }
}

// Servers that would keep the game busy or make it grow: each is cut off by a limit, or
// by the time-out for a slow one, and the connection is dropped so the server cannot go on.
TEST(QtHttpFetch, HostileServersAreCutOffAndHungUpOn) {
    using Hostile = LoopbackHttpServer::Hostile;
    struct Case {
        const char* Name;
        Hostile How;
        int TimeoutMs;
        bool Ok;
        bool Truncated;
    };
    // The limits end the first three long before their time-out; the trickle needs it.
    const Case cases[] = {
        {"a flood of header lines", Hostile::HeaderFlood, 60000, false, false},
        {"one header line without end", Hostile::EndlessLine, 60000, false, false},
        {"a body without end", Hostile::EndlessBody, 60000, true, true},
        {"a slow trickle past the time-out", Hostile::Trickle, 3000, false, false},
    };
    // The trickle sends a byte every 50 ms, so its 43 header bytes take a little over 2 s and some
    // body follows before the 3 s are up. The time-out must therefore cover the whole fetch; one
    // restarted by each byte would not end it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LoopbackHttpServer server;
        server.Attack(c.How);
        // Kept alive past the reply, so the connection must be dropped because the fetch ended and
        // not because the fetcher was destroyed.
        qt::QtHttpFetch fetch;
        // The wait of 30 s is shorter than the 60 s time-out, so a reply to the first three cases
        // can only come from a limit.
        const auto got = FetchOnce(server.Url(), c.TimeoutMs, 1024, 30000, &fetch);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->Ok, c.Ok);
        EXPECT_EQ(got->Truncated, c.Truncated);
        if (c.Truncated) {
            EXPECT_EQ(got->Body, std::string(1024, '1'));
        }
        EXPECT_EQ(fetch.Running(), 0);
        // The server learns of the hang-up only while events run, hence a wait and not a plain
        // check.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.ClientHungUp(); }, kWaitMs)) << "the connection is dropped";
        // What the server got out before the client hung up: what the connection's
        // buffers hold, far from the flood it had in store.
        EXPECT_LT(server.BytesSent(), 16 * 1024 * 1024);
    }
}

// A flood through the whole check: it ends as "the server is down", nothing is asked.
TEST(UpdateCheck, HeaderFloodMeansTheServerIsDown) {
    LoopbackHttpServer server;
    server.Attack(LoopbackHttpServer::Hostile::HeaderFlood);
    UpdateSettings settings = LoopbackSettings(server.Url());
    // Far longer than RunOnce() waits, so its success shows that a limit ended the flood.
    settings.TimeoutMs = 60000;
    CheckRig rig(settings);
    ASSERT_TRUE(rig.RunOnce());
    EXPECT_EQ(rig.Status, std::vector<std::string>{ui::kServerDownText});
    EXPECT_TRUE(rig.Prompter.Log.empty());
}

// A body cut at a small cap is no version number, even when its start looks like one.
TEST(UpdateCheck, CutBodyTellsNothing) {
    LoopbackHttpServer server;
    server.Serve("1.2.1");
    UpdateSettings settings = LoopbackSettings(server.Url());
    // The cap leaves 1.2, the program's own version. Taken at face value it would report an
    // up-to-date program, so the empty status shows that the cut was noticed.
    settings.MaxBytes = 3;
    CheckRig rig(settings);
    rig.Prompter.Answers = {true};
    ASSERT_TRUE(rig.RunOnce());
    EXPECT_TRUE(rig.Prompter.Log.empty());
    EXPECT_TRUE(rig.Status.empty());
    // A cut body is not a failed fetch, so it leads to no retry.
    EXPECT_TRUE(rig.Check->Over());
}

TEST(UpdateCheck, FetcherDestroyedWhileFetchingNeverCallsBack) {
    LoopbackHttpServer server;
    server.StaySilent();
    // Lives outside the block, so a late callback would still write to a valid variable and be
    // seen.
    bool called = false;
    {
        qt::QtHttpFetch fetch;
        fetch.SetProxy(QNetworkProxy::NoProxy);
        fetch.Get(server.Url(), 2000, 1024, [&](const HttpReply&) { called = true; });
        // Leaving the block before the request arrived would test a fetch that had hardly begun.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.Requests() == 1; }, kWaitMs));
    }
    // Lets events queued by the destruction run, so a late callback would show.
    QTest::qWait(50);
    EXPECT_FALSE(called);
}

} // namespace
} // namespace kel::test
