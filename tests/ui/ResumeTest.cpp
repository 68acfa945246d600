// What lasts between runs: the options, the window's place and the game in progress are
// kept on exit and come back at the next start; a first start begins as it always did.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSettings>
#include <functional>

#include "MainWindowFixture.h"

namespace kel::test {
namespace {

// Simulates several program runs inside one test. NextRun closes the current window, which is when
// things are kept, and opens another on a fresh Game, so what turns up there has come through the
// settings and not through shared memory. The fixture's Win and TheGame stay alive after the first
// run, which lets tests compare old state with new. Prompter serves all runs: tests queue its
// Answers before OfferSavedGame and read its Log afterwards.
class Resume : public MainWindowFixture {
protected:
    // Ends this run (the window closes) and starts the next on a game state of its own.
    ui::frmSOLVER& NextRun() {
        (NextWin ? NextWin.get() : Win.get())->close();
        // The old window was built on the old Next, so it has to go before the next line replaces
        // that game. References returned by an earlier call dangle from here on.
        NextWin.reset();
        Next = std::make_unique<Game>();
        NextWin = std::make_unique<ui::frmSOLVER>(*Next, FakeServices());
        // With the timer stopped, the clock panel changes when a test calls ShowClock, not with
        // real time.
        NextWin->Timer1()->stop();
        NextWin->show();
        return *NextWin;
    }
    ~Resume() override { NextWin.reset(); }

    // Declared before NextWin because members are destroyed in reverse order: the window goes
    // first, then the game it refers to.
    std::unique_ptr<Game> Next;
    std::unique_ptr<ui::frmSOLVER> NextWin;
};

// OfferSavedGame returns false both for "nothing kept" and for "declined"; the empty Log shows
// that no question was asked.
TEST_F(Resume, AFirstStartOffersNothingAndUsesTheDefaults) {
    EXPECT_FALSE(Win->OfferSavedGame());
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_FALSE(TheGame.options.UseGuessing);
    EXPECT_TRUE(TheGame.options.UseRightClick);
    EXPECT_FALSE(TheGame.options.AutoCreate);
    EXPECT_TRUE(TheGame.options.MoveOnAfterEntry);
    EXPECT_TRUE(TheGame.options.OnlyOneSolution) << "puzzles with one solution for a new player";
    EXPECT_TRUE(TheGame.options.ProtectGivens);
    EXPECT_FALSE(TheGame.options.ShowClashBox);
    EXPECT_TRUE(TheGame.options.UseAdvanced);
    EXPECT_EQ(TheGame.play.BlockSize(), 3);
}

TEST_F(Resume, OptionsAndTheGameInProgressComeBack) {
    // Nearly every value set here is the opposite of its default, so a next run that merely fell
    // back to defaults would fail.
    SetBlockSize(4);
    TheGame.options.UseGuessing = true;
    TheGame.options.UseRightClick = false;
    TheGame.options.MoveOnAfterEntry = false;
    TheGame.options.OnlyOneSolution = false;
    TheGame.options.ProtectGivens = false;
    TheGame.options.ShowClashBox = true;
    TheGame.options.CheckForUpdates = false;
    TheGame.options.UseAdvanced = false;
    qint64 now = 0;
    Win->Now = [&] { return now; };
    // Block size 4 makes a 16 by 16 grid, hence 256 characters, with '0' for an empty cell.
    std::string puzzle(256, '0');
    puzzle[0] = 'A';
    puzzle[17] = 'G';
    QGuiApplication::clipboard()->setText(QString::fromStdString(puzzle));
    Win->cmdPaste();
    // Cells count from 1 here while the string counts from 0, so cell 3 is puzzle[2], which is
    // empty in the paste. The entry is therefore the player's own, and IsGiven(3) must still be
    // false after the restore.
    TheGame.play.Enter(3, '5');
    TheGame.play.ToggleMark(40, 'C');
    TheGame.play.SetLevel(kel::Level::Mild);
    now = 95000;
    const PlayState before = TheGame.play.State();

    ui::frmSOLVER& next = NextRun();
    EXPECT_TRUE(Next->options.UseGuessing);
    EXPECT_FALSE(Next->options.UseRightClick);
    EXPECT_FALSE(Next->options.MoveOnAfterEntry);
    EXPECT_FALSE(Next->options.UseAdvanced) << "the advanced techniques stay off";
    EXPECT_FALSE(Next->options.OnlyOneSolution) << "turned off, it stays off";
    EXPECT_FALSE(Next->options.ProtectGivens);
    EXPECT_TRUE(Next->options.ShowClashBox);
    EXPECT_FALSE(Next->options.CheckForUpdates);
    EXPECT_EQ(Next->play.BlockSize(), 4) << "the block size is kept too";
    // Options and block size apply as soon as the window is built, but the grid stays empty until
    // OfferSavedGame gets a yes.
    EXPECT_EQ(Next->play.GridString(), std::string(256, '0')) << "the game waits for the player's answer";

    // The new run's time source starts at another value than the old one ended on, so only elapsed
    // time can carry over, not clock readings.
    qint64 later = 1000;
    next.Now = [&] { return later; };
    Prompter.Answers = {true};
    ASSERT_TRUE(next.OfferSavedGame());
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_TRUE(Prompter.Log[0].Question);
    EXPECT_EQ(Prompter.Log[0].Text, "Do you want to go on with the game you left last time?");
    PlayState after = Next->play.State();
    // Copying Puzzle across leaves that one field out of the comparison below; all others must
    // match.
    after.Puzzle = before.Puzzle;
    EXPECT_EQ(after, before) << "cells, colours, pencil marks, restore point and level";
    EXPECT_EQ(next.LevLabel()->text(), "Level : Mild");
    EXPECT_FALSE(Next->play.IsGiven(3));
    // 95000 ms from the first run plus 5000 ms in this one make 100 seconds, shown as 1:40.
    later += 5000;
    next.ShowClock();
    EXPECT_EQ(next.ClockPanel()->text(), "1:40") << "the clock goes on from where it was";
}

TEST_F(Resume, ANoStartsAfreshAndAFinishedGameIsNotKept) {
    Fill(kEasy);
    Prompter.Answers = {false};
    ui::frmSOLVER& next = NextRun();
    EXPECT_FALSE(next.OfferSavedGame());
    // One logged question tells this false apart from the one given when there is nothing to
    // offer.
    EXPECT_EQ(Prompter.Log.size(), 1u);
    EXPECT_EQ(Next->play.GridString(), std::string(81, '0'));

    Prompter.Clear();
    // A full grid counts as finished. Closing on it must also leave nothing of the easy game kept
    // by the first run, or the third run would ask again.
    Next->play.PutPuzzle(kSolved);
    ui::frmSOLVER& third = NextRun();
    EXPECT_FALSE(third.OfferSavedGame());
    EXPECT_TRUE(Prompter.Log.empty()) << "nothing to offer";
}

TEST_F(Resume, SettingsWithoutTheOneSolutionOptionTurnItOn) {
    // NextRun can't be used after this, as it would call close through the empty Win; the test
    // builds its own window below.
    Win.reset();  // gone without keeping anything
    {
        // Settings of an earlier version: options, but not these two.
        const auto settings = ui::OpenSettings();
        // Both values differ from the defaults, which proves that the stored options are read
        // while the absent ones fall back to on.
        settings->setValue("options/UseGuessing", true);
        settings->setValue("options/MoveOnAfterEntry", false);
    }
    Game next;
    ui::frmSOLVER window(next, FakeServices());
    window.Timer1()->stop();
    EXPECT_TRUE(next.options.UseGuessing);
    EXPECT_FALSE(next.options.MoveOnAfterEntry);
    EXPECT_TRUE(next.options.OnlyOneSolution) << "settings from before the option was on by default";
    EXPECT_TRUE(next.options.UseAdvanced) << "settings from before the advanced techniques turn them on";
    EXPECT_TRUE(next.options.ProtectGivens);
}

TEST_F(Resume, BestTimesAndASolveThatHelpedAreKept) {
    qint64 now = 0;
    Win->Now = [&] { return now; };
    std::string almost = kSolved;
    almost[80] = '0';
    TheGame.play.PutPuzzle(almost, kel::Level::Hard);
    TheGame.clock.Start(now);
    // 271000 ms after the start at 0 is 271 seconds, or 4:31. The time must move before the last
    // digit is typed, since that entry ends the game.
    now = 271000;
    // Cell 81 is almost[80], the only empty one.
    Win->Board()->Select(81);
    Win->TypeIntoCell(QChar('9'));
    ASSERT_EQ(Prompter.Texts().back(),
              "Well done: the puzzle is solved.\r\nTime taken: 4:31\r\nBest for Hard on 9\u00d79: 4:31");
    EXPECT_EQ(Win->BestTime(3, kel::Level::Hard), 271000);
    EXPECT_EQ(Win->BestTime(3, kel::Level::Difficult), std::nullopt);
    EXPECT_EQ(Win->BestTime(4, kel::Level::Hard), std::nullopt) << "each size has its own";

    // A game the solver helped with, left unfinished.
    TheGame.play.PutPuzzle(kEasy, kel::Level::Hard);
    TheGame.clock.Start(now);
    // Solving marks the clock as helped, and the reset makes the game unfinished again so that it
    // is kept. The assertion below makes sure the reset did not clear the mark.
    Win->cmdSolve();
    Win->cmdReset();
    ASSERT_TRUE(TheGame.clock.WasHelped());
    Prompter.Clear();

    ui::frmSOLVER& next = NextRun();
    EXPECT_EQ(next.BestTime(3, kel::Level::Hard), 271000) << "the best time comes back";
    Prompter.Answers = {true};
    ASSERT_TRUE(next.OfferSavedGame());
    EXPECT_TRUE(Next->clock.WasHelped()) << "and so does the help of the solver";
}

// The Game menu's Undo and Redo, as "&Undo Entry / Re&do Pencil Mark".
std::string UndoRedo(ui::frmSOLVER& window) {
    // With no step to take, the texts are just "&Undo" and "Re&do", so one string shows both the
    // names of the steps and their absence.
    return window.GameAction("actUndo")->text().toStdString() + " / " +
           window.GameAction("actRedo")->text().toStdString();
}

TEST_F(Resume, TheWholeHistoryComesBackWithItsSteps) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(kEasy));
    Win->cmdPaste();
    Win->Board()->Select(3);
    Win->TypeIntoCell(QChar('4'));
    Win->SetPencilMode(true);
    Win->Board()->Select(4);
    Win->TypeIntoCell(QChar('6'));
    Win->SetPencilMode(false);
    Win->Board()->Select(6);
    Win->TypeIntoCell(QChar('8'));
    // Undoing the last of four steps (paste, entry, pencil mark, entry) leaves the history with
    // something on both sides: the mark to undo and the 8 to redo.
    Win->cmdUndo();
    const PlayHistory before = TheGame.play.SavedHistory();
    ASSERT_EQ(UndoRedo(*Win), "&Undo Pencil Mark / Re&do Entry");

    ui::frmSOLVER& next = NextRun();
    Prompter.Answers = {true};
    ASSERT_TRUE(next.OfferSavedGame());
    EXPECT_EQ(UndoRedo(next), "&Undo Pencil Mark / Re&do Entry");
    EXPECT_TRUE(next.GameAction("actUndo")->isEnabled());
    EXPECT_TRUE(next.GameAction("actRedo")->isEnabled());
    const PlayHistory after = Next->play.SavedHistory();
    // Must be an assertion that stops the test, because the loop indexes both lists with the same
    // i.
    ASSERT_EQ(after.Edits.size(), before.Edits.size());
    EXPECT_EQ(after.At, before.At);
    for (size_t i = 0; i < after.Edits.size(); ++i) {
        PlayEdit step = after.Edits[i];
        // As with the whole state, Puzzle is left out of the comparison of each step.
        step.Position.Puzzle = before.Edits[i].Position.Puzzle;
        EXPECT_EQ(step, before.Edits[i]) << i;
    }
    next.cmdRedo();
    EXPECT_EQ(Next->play.Symbol(6), '8');
    while (Next->play.CanUndo()) next.cmdUndo();
    EXPECT_EQ(Next->play.GridString(), std::string(81, '0')) << "back to before the paste";
    EXPECT_EQ(UndoRedo(next), "&Undo / Re&do Paste");
}

TEST_F(Resume, AGameKeptWithoutItsHistoryOrWithADamagedOneComesBackAsItsPosition) {
    Fill(kEasy);
    TheGame.play.Enter(3, '4');
    const std::string grid = Grid();
    struct Case {
        const char* Name;
        std::function<void(QSettings&)> Spoil;
    };
    // In turn: no value at all, a truncated one, bytes that are no text of ours, and a history
    // that doesn't belong to the kept position. The byte array needs its length of 5, since a zero
    // byte inside would otherwise end it early.
    const Case cases[] = {
        {"kept before histories were", [](QSettings& s) { s.remove("game/history"); }},
        {"cut short", [](QSettings& s) { s.setValue("game/history", s.value("game/history").toString().left(60)); }},
        {"not a history", [](QSettings& s) { s.setValue("game/history", QByteArray("\x01\xff\x00zz", 5)); }},
        {"of another position",
         [](QSettings& s) {
             s.setValue("game/history", "kelmora-history 1\nsize 3\npositions 1 0\nstep start 1 -1 0 c1=1R0000\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ui::frmSOLVER& next = NextRun();
        {
            const auto settings = ui::OpenSettings();
            // Proves that closing the previous run did write a history; without one, the spoiling
            // would test nothing.
            ASSERT_FALSE(settings->value("game/history").toString().isEmpty());
            // The damage is done after the window has opened and before the offer, so it counts
            // only because the history is read when the offer is made.
            c.Spoil(*settings);
        }
        Prompter.Answers = {true};
        ASSERT_TRUE(next.OfferSavedGame());
        EXPECT_EQ(Next->play.GridString(), grid) << "the position comes back";
        EXPECT_FALSE(Next->play.IsGiven(3));
        EXPECT_FALSE(Next->play.CanUndo());
        EXPECT_EQ(UndoRedo(next), "&Undo / Re&do");
        // TheGame still holds the first run's full history. Loading it here gives the next round's
        // close an intact one to keep, which that round then spoils in its own way.
        ASSERT_TRUE(Next->play.Load(TheGame.play.SavedHistory())) << "kept again for the next run";
    }
}

TEST_F(Resume, ADamagedSavedGameIsIgnored) {
    // The temporary settings object is gone at the end of this statement, before the offer looks
    // for a game. A position that can't be read must lead to no question and no message.
    ui::OpenSettings()->setValue("game/position", "kelmora-game 1\nsize 3\ncells 55\n");
    EXPECT_FALSE(Win->OfferSavedGame());
    EXPECT_TRUE(Prompter.Log.empty());
}

TEST_F(Resume, TheWindowOpensAsLargeAsItWas) {
    Win->PlaceOnScreen(QRect(0, 0, 3000, 2000));
    // The size must differ from the one the window opened with, or a window that forgot its size
    // would pass too.
    Win->resize(Win->size() + QSize(40, 30));
    // Lets pending resize and layout events run, so that the size read next is the settled one.
    QCoreApplication::processEvents();
    const QSize size = Win->size();
    ui::frmSOLVER& next = NextRun();
    QCoreApplication::processEvents();
    EXPECT_EQ(next.size(), size);
}

} // namespace
} // namespace kel::test
