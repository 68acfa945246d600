// The game kept as it goes: a change is kept within two seconds without any exit, and a
// SIGTERM or SIGHUP keeps it before the program ends, each time through the safe writer; a
// save that fails keeps the game saved before. And the player's pause.
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include "MainWindowFixture.h"
#include "files/SafeWrite.h"
#include "play/PlayText.h"
#include "support/DiskSpaceLimit.h"
#include "ui/AppSettings.h"
#include "ui/FrmOptions.h"
#include "platform_qt/QuitSignals.h"

namespace kel::test {
namespace {

// What happens to the files of a folder while it lives: the names made in it and the
// renames within it, in order.
class FolderWatch {
public:
    // The descriptor is non-blocking so that Happened() can drain what is queued and return
    // instead of waiting for the next event. If inotify cannot be started, Fd is negative and
    // Watching() says so; tests assert that first.
    explicit FolderWatch(const QString& folder) : Fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // Both halves of a rename are asked for, since the old name comes with one event and the
        // new name with another.
        if (Fd >= 0) ::inotify_add_watch(Fd, folder.toLocal8Bit().constData(), IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO);
    }
    // Closing the descriptor also ends the watch that was added to it.
    ~FolderWatch() {
        if (Fd >= 0) ::close(Fd);
    }
    // A copy would share the descriptor, and both destructors would close it.
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool Watching() const { return Fd >= 0; }
    // "made NAME" and "renamed FROM to TO", for what happened since the last call.
    std::vector<std::string> Happened() {
        std::vector<std::string> seen;
        // The map lives for one call, so both halves of a rename must be read in the same call to
        // be paired.
        std::map<uint32_t, std::string> movedFrom;  // by the rename's cookie
        // Events are read in place through a cast, so the buffer needs the alignment of
        // inotify_event.
        alignas(inotify_event) char buffer[16 * 1024];
        ssize_t n = 0;
        // With the queue empty, the non-blocking read returns -1 and the loop ends.
        while ((n = ::read(Fd, buffer, sizeof buffer)) > 0) {
            for (const char* p = buffer; p < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(p);
                // An event about the folder itself carries no name and has a len of 0.
                const std::string name = e->len ? e->name : "";
                if (e->mask & IN_CREATE) seen.push_back("made " + name);
                if (e->mask & IN_MOVED_FROM) movedFrom[e->cookie] = name;
                // The old name was stored under the same cookie by the first half. For a file
                // moved in from outside the folder nothing was stored, and the line shows an empty
                // old name.
                if (e->mask & IN_MOVED_TO) seen.push_back("renamed " + movedFrom[e->cookie] + " to " + name);
                // Events vary in length: len counts the name with its padding, so this step lands
                // on the start of the next event.
                p += sizeof(inotify_event) + e->len;
            }
        }
        return seen;
    }

private:
    int Fd;
};

// Gives the whole file as raw bytes, so two results can be compared for an untouched file. A file
// that cannot be opened gives an empty string.
std::string FileText(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Keeping : public MainWindowFixture {
protected:
    // The second window goes before the fixture's own members, which the base class destroys after
    // this body.
    ~Keeping() override { Later.reset(); }

    // A start of the program beside this one, on the settings as they are now (this window
    // stays open: nothing is kept by closing it). The player takes up the game offered.
    ui::frmSOLVER& NextStart() {
        // The old window refers to the old LaterGame, so it must be gone before that game is
        // replaced.
        Later.reset();
        LaterGame = std::make_unique<Game>();
        Later = std::make_unique<ui::frmSOLVER>(*LaterGame, FakeServices());
        Later->Timer1()->stop();
        // Without its timer the second window does not save by itself over the settings the two
        // windows share.
        Later->KeepTimer()->stop();
        // One Yes is ready in case the start asks about the kept game. A start that has nothing to
        // ask leaves it unused, so tests that care count the prompter's log.
        Prompter.Answers = {true};
        // Kept for the tests to check: LaterGame holds a restored game only when this is true.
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

    // Checks that the settings file was replaced by the safe writer, under QSettings' lock:
    // one temporary file of ours was made beside it and renamed over it, and nothing else was.
    static void ExpectWrittenSafely(const std::vector<std::string>& happened) {
        // The events are split by kind, because the temporary file's name is not known beforehand:
        // it is found among the made files and then expected in the rename.
        std::vector<std::string> made;
        std::vector<std::string> renamed;
        for (const std::string& line : happened)
            (line.rfind("made ", 0) == 0 ? made : renamed).push_back(line);
        std::string temp;
        for (const std::string& line : made) {
            long pid = 0;
            // Drops the five characters of "made ".
            const std::string name = line.substr(5);
            if (IsOurTempFileName(name, pid)) {
                EXPECT_TRUE(temp.empty()) << "one temporary file for one save";
                // The name carries the number of the process that wrote it, which must be this
                // one.
                EXPECT_EQ(pid, static_cast<long>(::getpid()));
                temp = name;
            } else {
                EXPECT_EQ(name, "Kelmora.ini.lock") << "the only other file is QSettings' lock";
            }
        }
        ASSERT_FALSE(temp.empty()) << "the new text went to a temporary file of the safe writer";
        // Comparing the whole list also catches a second rename, or one to another name.
        EXPECT_EQ(renamed, std::vector<std::string>{"renamed " + temp + " to Kelmora.ini"});
    }

    // Declared before the window that refers to it, so that it is destroyed after it.
    std::unique_ptr<Game> LaterGame;
    std::unique_ptr<ui::frmSOLVER> Later;
    bool Offered = false;
};

TEST_F(Keeping, AChangeIsKeptOnceTheSaveTimerRunsWithoutAnyExit) {
    QTimer* timer = Win->KeepTimer();
    EXPECT_FALSE(timer->isActive()) << "nothing changed yet";
    EXPECT_EQ(timer->interval(), 2000);
    EXPECT_TRUE(timer->isSingleShot());

    PlaySome();
    ASSERT_TRUE(timer->isActive()) << "a change starts the save timer";
    // The second window reads the settings from disk, so it shows what a start at this moment
    // would find.
    NextStart();
    EXPECT_FALSE(Offered) << "nothing is kept before the timer runs out";

    const int left = timer->remainingTime();
    TheGame.play.ToggleMark(7, '2');
    // Had the change restarted the timer, the time left would have gone back up towards 2000 ms.
    // Without this rule a player who keeps typing would put the save off for as long as the typing
    // lasts.
    EXPECT_LE(timer->remainingTime(), left) << "later changes do not put the save off";

    // Fires at the next turn of the event loop, which qWaitFor runs. The timer is single-shot, so
    // it turns inactive when it has fired.
    timer->start(0);  // the two seconds are up
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    ui::frmSOLVER& next = NextStart();
    ASSERT_TRUE(Offered) << "the game was kept while the window stayed open";
    PlayState after = LaterGame->play.State();
    // Puzzle is left out of the comparison by copying it across; the rest of the state must match.
    after.Puzzle = TheGame.play.State().Puzzle;
    EXPECT_EQ(after, TheGame.play.State());
    EXPECT_EQ(LaterGame->play.Symbol(3), '4');
    EXPECT_TRUE(LaterGame->play.CanUndo()) << "the history is kept with the position";
    // The last step was the mark 2 in cell 7, so one undo must empty that cell's marks.
    next.cmdUndo();
    EXPECT_EQ(LaterGame->play.Marks(7), 0u);
}

TEST_F(Keeping, ASaveDueDuringLongWorkWaitsForItsEnd) {
    PlaySome();
    QTimer* timer = Win->KeepTimer();
    // Opens the settings anew at each call, so it sees what has been stored and not this window's
    // state.
    const auto kept = [] { return ui::OpenSettings()->contains("game/position"); };
    Win->RunLongWork([&] {
        timer->start(1);
        // The wait runs the event loop inside the work, so the 1 ms timer does come due there.
        // Active again afterwards, it shows that the save was put off.
        QTest::qWait(50);
        EXPECT_FALSE(kept()) << "not in the middle of the work";
        EXPECT_TRUE(timer->isActive()) << "put off, not dropped";
    });
    EXPECT_TRUE(QTest::qWaitFor(kept, 5000)) << "kept once the work is over";
}

TEST_F(Keeping, TermAndHangUpKeepTheGameBeforeQuitting) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // The first signal's save-and-quit has used up the window, so the next signal gets a new
        // one.
        Make();
        PlaySome();
        ASSERT_TRUE(Win->KeepTimer()->isActive());
        int arrived = 0;
        // The handler must be in place before the signal is sent: by default SIGTERM and SIGHUP
        // would end the test program.
        const qt::QuitSignals signals([&](int s) {
            arrived = s;
            Win->SaveAndQuit();
        });
        ASSERT_TRUE(signals.Watching());
        ASSERT_EQ(::kill(::getpid(), signal), 0);
        // The callback comes through the event loop and not inside kill(), so the test has to wait
        // for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived != 0; }, 5000));
        EXPECT_EQ(arrived, signal);
        EXPECT_FALSE(Win->KeepTimer()->isActive()) << "kept at once";
        NextStart();
        ASSERT_TRUE(Offered);
        EXPECT_EQ(LaterGame->play.Symbol(3), '4');
        // Marks are bits counted from symbol 1, so the pencil mark 6 is bit 5, the value 32.
        EXPECT_EQ(LaterGame->play.Marks(4), 1u << 5);
        Later.reset();
        // Clears the kept game, so that the second signal's checks cannot pass on what the first
        // one saved.
        ui::OpenSettings()->remove("game");
    }
}

TEST_F(Keeping, TheTimersAndTheSignalsSaveThroughTheSafeWriter) {
    const QString folder = ui::SettingsFolder();
    const QString file = ui::SettingsFilePath();
    {
        SCOPED_TRACE("the save two seconds after a change");
        PlaySome();
        // The watch starts after the edits, so the events it reports belong to the save that
        // follows.
        FolderWatch watch(folder);
        ASSERT_TRUE(watch.Watching());
        Win->KeepTimer()->start(0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Win->KeepTimer()->isActive(); }, 5000));
        ExpectWrittenSafely(watch.Happened());
        EXPECT_NE(FileText(file).find("position="), std::string::npos) << "the file holds the game";
    }
    {
        SCOPED_TRACE("the save on SIGTERM");
        TheGame.play.ToggleMark(7, '2');
        ASSERT_TRUE(Win->KeepTimer()->isActive());
        // A new watch, so that the files of the first save are not counted with this one.
        FolderWatch watch(folder);
        bool arrived = false;
        const qt::QuitSignals signals([&](int) {
            arrived = true;
            Win->SaveAndQuit();
        });
        ASSERT_TRUE(signals.Watching());
        ASSERT_EQ(::kill(::getpid(), SIGTERM), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return arrived; }, 5000));
        // Read before NextStart(), whose own use of the settings could add files to the list.
        ExpectWrittenSafely(watch.Happened());
        NextStart();
        ASSERT_TRUE(Offered);
        EXPECT_EQ(LaterGame->play.Marks(7), 1u << 1) << "the change just before the signal is kept";
    }
}

TEST_F(Keeping, OurSettingsFileIsOneQSettingsReadsAndKeepsWhatOtherCopiesWrote) {
    {
        // An entry of a later copy of the program, in a group of its own and in ours.
        const auto settings = ui::OpenSettings();
        // Neither key is known to this program. The save below must add its own values around them
        // and not write the file from scratch.
        settings->setValue("later/wish", "kept");
        settings->setValue("game/laterKey", 7);
    }
    PlaySome();
    Win->SaveSettings();
    // A plain QSettings on the same path reads the file with Qt's own parser, which shows that
    // text written by the safe writer is valid for it.
    const QSettings plain(ui::SettingsFilePath(), QSettings::IniFormat);
    EXPECT_EQ(plain.status(), QSettings::NoError);
    EXPECT_EQ(plain.value("later/wish").toString(), "kept");
    EXPECT_EQ(plain.value("game/laterKey").toInt(), 7);
    EXPECT_EQ(plain.value("game/position").toString().toStdString(), WritePlayState(TheGame.play.State()));
    EXPECT_EQ(plain.value("window/geometry").toByteArray(), Win->saveGeometry()) << "binary data in QSettings' form";
    EXPECT_EQ(plain.value("options/GridSize").toInt(), 3);
}

TEST_F(Keeping, ASaveThatFailsKeepsTheGameSavedBeforeAndIsToldOnce) {
    // Past the lock file QSettings' lock writes, short of a copy of the settings.
    static constexpr rlim_t FullAt = 256;
    // A way for a save to fail. Begin sets the fault up and may return a guard that lifts it when
    // destroyed; End undoes what no guard covers.
    struct Fault {
        const char* Name;
        std::string Reason;
        std::function<std::unique_ptr<DiskSpaceLimit>(const QString& file)> Begin;
        std::function<void(const QString& file)> End;
    };
    const std::vector<Fault> faults = {
        {"a settings file marked read-only", "the file is read-only",
         [](const QString& file) {
             ::chmod(file.toLocal8Bit().constData(), 0444);
             // No guard is needed: the mode stays on the file until End puts it back, even after
             // the block that called Begin.
             return nullptr;
         },
         [](const QString& file) { ::chmod(file.toLocal8Bit().constData(), 0644); }},
        {"a full disk", "no scratch copy can be written (file too large)", [](const QString&) { return std::make_unique<DiskSpaceLimit>(FullAt); }, [](const QString&) {}},
    };
    const QString file = ui::SettingsFilePath();
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.Name);
        Make();
        PlaySome();
        Win->SaveSettings();
        const std::string saved = FileText(file);
        ASSERT_NE(saved.find("position="), std::string::npos);
        // With a file of 256 bytes or less the full-disk case would not fail, and the test would
        // prove nothing.
        ASSERT_GT(saved.size(), FullAt) << "a copy of the file does not fit";

        TheGame.play.ToggleMark(7, '2');
        QStatusBar* bar = Win->StatusBar1();
        bar->clearMessage();
        {
            // The disk limit holds until the end of this block, so the checks below run without
            // it. The read-only mode lasts until End.
            auto limit = fault.Begin(file);
            Win->SaveSettings();
        }
        EXPECT_EQ(FileText(file), saved) << "the file is as it was";
        const QString told = bar->currentMessage();
        EXPECT_EQ(told.toStdString(), ui::frmSOLVER::KeepFailureNote(fault.Reason));
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(ui::SettingsFolder().toStdString(), ec)) {
            long pid = 0;
            EXPECT_FALSE(IsOurTempFileName(entry.path().filename().string(), pid)) << "no temporary file is left";
        }

        // With the message cleared, any text found after the second failed save must come from
        // that save.
        bar->clearMessage();
        {
            auto limit = fault.Begin(file);
            Win->KeepTimer()->start(0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !Win->KeepTimer()->isActive(); }, 5000));
        }
        EXPECT_EQ(bar->currentMessage(), "") << "told once, not at every save";
        // The edit to cell 7 is still in the open window but never reached the file, so the next
        // start shows the entry in cell 3 without it.
        NextStart();
        ASSERT_TRUE(Offered) << "the game saved before is offered";
        EXPECT_EQ(LaterGame->play.Symbol(3), '4');
        EXPECT_EQ(LaterGame->play.Marks(7), 0u) << "without the change that could not be saved";

        // A save that succeeds also ends the silence about failures: the next failure counts as
        // new and is told again.
        fault.End(file);
        Win->SaveSettings();
        EXPECT_EQ(bar->currentMessage(), "") << "a save that goes through is not told";
        EXPECT_NE(FileText(file), saved);
        {
            auto limit = fault.Begin(file);
            Win->SaveSettings();
        }
        EXPECT_EQ(bar->currentMessage().toStdString(), ui::frmSOLVER::KeepFailureNote(fault.Reason))
            << "told again after a save went through";
        fault.End(file);
        Later.reset();
        // The next fault starts without a kept game, so it cannot be offered this one's.
        ui::OpenSettings()->remove("game");
    }
}

TEST_F(Keeping, TheSolveLogAndItsWalkComeBackWhenSolveMadeTheLastPosition) {
    Fill(kEasy);
    Win->cmdSolve();
    ASSERT_TRUE(TheGame.play.IsSolved());
    // Copied now, to compare with what the next start brings back.
    const SolveReport solved = TheGame.lastReport;
    ASSERT_FALSE(solved.Log.empty());
    Win->close();

    // Empties the log, so that the count below covers the questions of the next start alone.
    Prompter.Clear();
    ui::frmSOLVER& next = NextStart();
    ASSERT_TRUE(Offered) << "a grid Solve completed is kept for its log";
    EXPECT_EQ(Prompter.Log.size(), 0u) << "nothing to go on with: no question";
    EXPECT_EQ(LaterGame->play.GridString(), TheGame.play.GridString());
    EXPECT_EQ(LaterGame->lastReport.Log, solved.Log);
    ASSERT_EQ(LaterGame->lastReport.Steps.size(), solved.Steps.size());
    // Walking needs the restored steps and not just the log text, so the first step is shown on
    // the board.
    next.ShowSolveStep(0);
    EXPECT_TRUE(next.Board()->ShowingPosition()) << "the walk works on the report brought back";
    next.EndWalk();

    // A step after the solve: the game is no longer one Solve made, and no log comes back.
    next.cmdUndo();
    next.close();
    Prompter.Clear();
    NextStart();
    ASSERT_TRUE(Offered);
    EXPECT_EQ(Prompter.Log.size(), 1u) << "a game in progress is asked about";
    EXPECT_TRUE(LaterGame->lastReport.Log.empty());
}

// The prompter of a start that is asked about the kept game while the session ends (the
// signal's save comes during the question).
class SavingWhileAsked final : public FakePrompter {
public:
    bool AskYesNo(const std::string& text, const std::string& title = {}) override {
        // Saves before the answer is given, when the window has the kept game in its settings but
        // has not yet taken it up. A save that stored the window's own empty report here would
        // lose the solve's log.
        if (Window) Window->SaveSettings();
        return FakePrompter::AskYesNo(text, title);
    }
    // Set while the window exists and null otherwise, in which case this is a plain FakePrompter.
    ui::frmSOLVER* Window = nullptr;
};

TEST_F(Keeping, ASaveWhileThePlayerIsAskedKeepsTheSolveOfTheKeptGame) {
    // A solve that leaves cells empty (givens with several solutions, so no search finishes
    // it): the game is in progress, and the solve's log is kept.
    const std::string hard = "000030000000600800000000001000050090080000600070200000000102700503000040900000000";
    Fill(hard);
    Win->cmdSolve();
    // Solve being the last edit is what ties the log to the position, even though the grid is not
    // complete.
    ASSERT_EQ(TheGame.play.UndoKind(), EditKind::Solve) << "the solve wrote cells";
    ASSERT_FALSE(TheGame.play.IsSolved());
    const std::string log = TheGame.lastReport.Log;
    Win->SaveSettings();
    // This key stands for the stored solve report: it is checked here and again after the
    // question.
    ASSERT_TRUE(ui::OpenSettings()->contains(ui::keys::SolveGuessed));

    SavingWhileAsked asking;
    ui::ShellServices services = FakeServices();
    services.prompter = &asking;
    Game game;
    {
        ui::frmSOLVER asked(game, services);
        asked.Timer1()->stop();
        // With the timer stopped, the save under test is the one the prompter makes during the
        // question.
        asked.KeepTimer()->stop();
        asking.Window = &asked;
        asked.StartPlaying();  // answered No: the window is not shown, so no new puzzle either
        asking.Window = nullptr;
        ASSERT_EQ(asking.Log.size(), 1u) << "the game in progress was asked about";
    }
    EXPECT_TRUE(ui::OpenSettings()->contains(ui::keys::SolveGuessed)) << "kept as it was while asked";

    Prompter.Clear();
    NextStart();
    ASSERT_TRUE(Offered);
    EXPECT_EQ(LaterGame->play.GridString(), TheGame.play.GridString());
    EXPECT_EQ(LaterGame->lastReport.Log, log) << "the solve's log comes back";
}

TEST_F(Keeping, TheTitleWindowCanBeTurnedOffInTheOptions) {
    EXPECT_TRUE(TheGame.options.ShowTitleWindow);
    EXPECT_TRUE(ui::frmSOLVER::TitleWindowWanted()) << "shown at a first start";
    // The call returns with the dialog still open, so the test can find it as a child of the
    // window and click in it.
    Win->cmdOptions();
    auto* dialog = Win->findChild<ui::FrmOptions*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->chkTitleWindow()->text(), "Show the title window at start");
    EXPECT_TRUE(dialog->chkTitleWindow()->isChecked());
    dialog->chkTitleWindow()->click();
    dialog->btnOK()->click();
    EXPECT_FALSE(TheGame.options.ShowTitleWindow);
    Win->close();
    // Asked without a window, as a start must know the answer before it builds one. The close
    // above has stored the choice.
    EXPECT_FALSE(ui::frmSOLVER::TitleWindowWanted());
    NextStart();
    EXPECT_FALSE(LaterGame->options.ShowTitleWindow) << "the next run's dialog shows it off";
}

// ---- Pause ------------------------------------------------------------------------------

TEST_F(Keeping, PauseCoversTheBoardAndHoldsTheClockUntilThePlayerGoesOn) {
    Win->activateWindow();
    // The key presses and visibility checks below need a window that is really shown and active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Win.get()));
    qint64 now = 1000;
    // The test's own clock, in milliseconds, set before the puzzle is pasted so that the game's
    // time counts from 1000.
    Win->Now = [&] { return now; };
    QGuiApplication::clipboard()->setText(QString::fromStdString(kEasy));
    Win->cmdPaste();
    Win->Board()->Select(3);
    const QImage playing = Win->Board()->grab().toImage();
    now += 20000;

    QTest::keyClick(Win->Board(), Qt::Key_P);
    ASSERT_TRUE(Win->IsPaused());
    EXPECT_TRUE(Win->GameAction("actPause")->isChecked());
    EXPECT_TRUE(Win->Board()->Covered());
    EXPECT_FALSE(Win->txtHorPos(1)->isVisible()) << "the missing symbols are hidden with the grid";
    EXPECT_FALSE(Win->txtVerPos(1)->isVisible());
    // Ten minutes pass under pause. Had they counted, the panel would show 10:20.
    now += 600000;
    Win->ShowClock();
    EXPECT_EQ(Win->ClockPanel()->text(), "0:20") << "the clock stands";
    QTest::keyClicks(Win->Board(), "4");
    EXPECT_EQ(TheGame.play.Symbol(3), 0) << "nothing is typed into a covered board";

    // Nothing of the grid is drawn: the covered board looks the same whatever it holds.
    const QImage covered = Win->Board()->grab().toImage();
    EXPECT_NE(covered, playing);
    // (Changed by steps of this puzzle: another puzzle would start the clock afresh.)
    TheGame.play.ApplySolve(kSolved);
    // Pauses again in case the edit lifted the pause, so that the picture is taken of a covered
    // board.
    Win->SetPaused(true);
    EXPECT_EQ(Win->Board()->grab().toImage(), covered);
    // Empties the solved cells again, so that the 4 typed below can go into cell 3.
    TheGame.play.Undo();

    Win->GameAction("actPause")->trigger();  // the Game menu's entry
    EXPECT_FALSE(Win->IsPaused());
    EXPECT_FALSE(Win->Board()->Covered());
    EXPECT_TRUE(Win->txtHorPos(1)->isVisible());
    EXPECT_TRUE(Win->txtVerPos(1)->isVisible());
    EXPECT_FALSE(Win->GameAction("actPause")->isChecked());
    now += 5000;
    Win->ShowClock();
    // The 20 seconds before the pause and the 5 after it, without the ten minutes between.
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
    // Minimizing is a second reason to hold the clock. Restoring the window may end that one but
    // not the player's pause.
    Win->showMinimized();
    // Lets the change of window state reach the window before the time moves on.
    QCoreApplication::processEvents();
    now = 50000;
    Win->showNormal();
    QCoreApplication::processEvents();
    now = 90000;
    Win->ShowClock();
    // Had the restore at 50 seconds started the clock, 40 more would have counted by now and the
    // panel would show 0:50.
    EXPECT_EQ(Win->ClockPanel()->text(), "0:10");
    EXPECT_TRUE(Win->Board()->Covered());
}

} // namespace
} // namespace kel::test
