// The game's rules of time on a game of its own: the clock following the play grid's events,
// the report of a finished grid and the best times kept.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "play/PuzzleEntry.h"
#include "play/Timekeeper.h"

namespace kel::test {
namespace {

// The puzzle and its solution, cell for cell: entering '4' in cell 3 of the one agrees with the
// other, and applying the second to the first solves the grid.
const std::string kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string kSolved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Keep overwrites whatever the key holds without comparing, so the caller must decide whether a
// time is a best before it calls.
struct MemoryBestTimes final : BestTimes {
    std::optional<PlayClock::Ms> Best(const std::string& key) const override {
        const auto at = Kept.find(key);
        if (at == Kept.end()) return std::nullopt;
        return at->second;
    }
    void Keep(const std::string& key, PlayClock::Ms ms) override { Kept[key] = ms; }
    std::map<std::string, PlayClock::Ms> Kept;
};

// Time moves only when a test adds to it, so elapsed times can be compared exactly. The keeper
// reads it through Now, and its reports and clock notices land in Told and Redrawn.
class Timekeeping : public ::testing::Test {
protected:
    Timekeeping() {
        Keeper.Now = [this] { return Time; };
        Keeper.Tell = [this](const std::string& text) { Told.push_back(text); };
        Keeper.ClockChanged = [this] { ++Redrawn; };
    }
    PlayClock::Ms Shown() const { return TheGame.clock.Elapsed(Time); }
    // The grid one symbol short of solved (cell 81 is a "9").
    static std::string Almost() {
        std::string s = kSolved;
        s[80] = '0';
        return s;
    }

    Game TheGame;
    MemoryBestTimes Bests;
    play::Timekeeper Keeper{TheGame, Bests};
    // Not zero, so elapsed time differs from the time of day: a clock started here shows 20000
    // when Time is 21000.
    PlayClock::Ms Time = 1000;
    std::vector<std::string> Told;
    int Redrawn = 0;
};

TEST_F(Timekeeping, TheClockFollowsThePlayGrid) {
    PlayGrid& play = TheGame.play;
    EXPECT_FALSE(TheGame.clock.IsStarted()) << "no puzzle, no clock";
    struct Case {
        const char* Name;
        void (*Step)(PlayGrid&);
        PlayClock::Ms Later;  // ms passing after the step
        bool Started;
        PlayClock::Ms Shown;
    };
    // The cases share one grid and one clock, so their order matters. 20000, 10000 and 5000 add up
    // to 35000; the 60000 after the solve does not count, and the reset goes on from 35000 to
    // 40000.
    const Case cases[] = {
        {"a puzzle pasted starts it", [](PlayGrid& p) { p.PutPuzzle(kEasy, std::nullopt, {}, EditKind::Paste); }, 20000, true, 20000},
        {"an entry lets it run", [](PlayGrid& p) { p.Enter(3, '4'); }, 10000, true, 30000},
        {"undone, it runs on", [](PlayGrid& p) { p.Undo(); }, 5000, true, 35000},
        {"the solved grid stops it", [](PlayGrid& p) { p.ApplySolve(kSolved); }, 60000, true, 35000},
        {"reset lets it run on", [](PlayGrid& p) { p.Reset(); }, 5000, true, 40000},
        {"undone back to solved: stopped", [](PlayGrid& p) { p.Undo(); }, 9000, true, 40000},
        {"redone: running", [](PlayGrid& p) { p.Redo(); }, 1000, true, 41000},
        {"a new puzzle starts from zero", [](PlayGrid& p) { p.PutPuzzle(kEasy); }, 7000, true, 7000},
        {"a solved grid put on the board has no clock", [](PlayGrid& p) { p.PutPuzzle(kSolved); }, 7000, false, 0},
        {"another puzzle", [](PlayGrid& p) { p.PutPuzzle(kEasy); }, 3000, true, 3000},
        {"cleared: no clock", [](PlayGrid& p) { p.Clear(); }, 3000, false, 0},
        {"undone back to the puzzle: still none", [](PlayGrid& p) { p.Undo(); }, 3000, false, 0},
        {"a new block size: none", [](PlayGrid& p) { p.NewBoard(4); }, 3000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Step(play);
        // Time passes after the step, so it counts or not by the state the step left the clock in.
        Time += c.Later;
        EXPECT_EQ(TheGame.clock.IsStarted(), c.Started);
        EXPECT_EQ(Shown(), c.Shown);
    }
    // The grid became solved by ApplySolve, by Undo and by PutPuzzle above, and none of them is
    // reported.
    EXPECT_TRUE(Told.empty()) << "the player finished nothing";
}

TEST_F(Timekeeping, MinimisingPausingAndEnteringAPuzzleHoldTheClock) {
    TheGame.play.PutPuzzle(kEasy);
    Time += 10000;
    Keeper.Minimised(true);
    Time += 600000;
    Keeper.Minimised(false);
    Time += 2000;
    // 10000 before and 2000 after; the 600000 between is left out.
    EXPECT_EQ(Shown(), 12000) << "minimised, it stood";
    Keeper.Hold(true);
    Time += 50000;
    // Minimising and holding stop the clock separately: restoring the window must not release the
    // pause.
    Keeper.Minimised(true);
    Keeper.Minimised(false);
    EXPECT_EQ(Shown(), 12000) << "held by the pause, the window restored";
    Keeper.Hold(false);
    Time += 3000;
    EXPECT_EQ(Shown(), 15000);

    // The clock is set aside before BeginEntering empties the grid, and brought back once
    // CancelEntering has restored it. The 40000 between is not counted: 15000 + 1000 = 16000.
    Keeper.SetAside();
    play::BeginEntering(TheGame);
    EXPECT_FALSE(TheGame.clock.IsStarted()) << "the grid emptied for the givens";
    Time += 40000;
    play::CancelEntering(TheGame);
    Keeper.BringBack();
    Time += 1000;
    EXPECT_EQ(TheGame.play.GridString(), kEasy);
    EXPECT_EQ(Shown(), 16000) << "the game left runs on from where it stood";

    Keeper.Resumed(90000, true);
    Time += 1000;
    EXPECT_EQ(Keeper.Elapsed(), 91000);
    EXPECT_TRUE(TheGame.clock.WasHelped());
    EXPECT_GT(Redrawn, 0);
}

TEST_F(Timekeeping, AGridThePlayerFinishedIsReportedAndKeepsANewBestTime) {
    PlayGrid& play = TheGame.play;
    const std::string head = "Well done: the puzzle is solved.\r\nTime taken: ";
    // Plays one game: a grid lacking cell 81, a wait of the given length, then the last symbol.
    // Told is emptied first, so the text returned can only come from this game.
    const auto finish = [&](std::optional<Level> level, PlayClock::Ms took, EditKind how = EditKind::Entry) {
        Told.clear();
        play.PutPuzzle(Almost(), level);
        Time += took;
        play.Enter(81, '9', Givens::Free, how);
        EXPECT_TRUE(play.IsSolved());
        return Told.empty() ? std::string() : Told.back();
    };
    // 271000 ms is 271 s, or 4:31. With no earlier time to beat, it is kept without "a new best";
    // 5:00 then leaves it standing and 3:20 replaces it.
    EXPECT_EQ(finish(Level::Hard, 271000), head + "4:31\r\nBest for Hard on 9\u00d79: 4:31");
    EXPECT_EQ(finish(Level::Hard, 300000), head + "5:00\r\nBest for Hard on 9\u00d79: 4:31");
    EXPECT_EQ(finish(Level::Hard, 200000, EditKind::Hint), head + "3:20\r\nBest for Hard on 9\u00d79: 3:20, a new best")
        << "a hint the player took finishes the grid as an entry does";
    EXPECT_EQ(finish(std::nullopt, 1000), head + "0:01") << "no level, no best";
    EXPECT_EQ(Bests.Kept, (std::map<std::string, PlayClock::Ms>{{"9x9/Hard", 200000}}));

    // The clock stopped with the report.
    Time += 5000;
    EXPECT_EQ(Shown(), 1000);

    // A grid the solver helped with is reported, but keeps no best.
    Told.clear();
    play.PutPuzzle(Almost(), Level::Hard);
    play.Erase(80);
    // Cell 81 stays '0' here, so the solver helps without finishing and the player's own entry
    // completes the grid.
    play.ApplySolve(std::string(79, '0') + "70");  // the solver writes cell 80 back
    Time += 100000;
    play.Enter(81, '9');
    ASSERT_EQ(Told.size(), 1u);
    EXPECT_EQ(Told[0], head + "1:40\r\nBest for Hard on 9\u00d79: 3:20\r\n"
                              "(Solve was used on this puzzle: the time is not kept as a best.)");
    // 1:40 would have beaten 3:20, so it is the help that keeps it out, not the time.
    EXPECT_EQ(Bests.Kept.at("9x9/Hard"), 200000);

    // Solve, Undo and Redo completing the grid report nothing.
    Told.clear();
    play.PutPuzzle(Almost(), Level::Hard);
    play.ApplySolve(kSolved);
    play.Undo();
    play.Redo();
    EXPECT_TRUE(Told.empty());
}

TEST_F(Timekeeping, AGridTypedInFullWhileEnteringAPuzzleIsNoGameFinished) {
    play::BeginEntering(TheGame);
    for (int k = 1; k <= 81; ++k) TheGame.play.Enter(k, kSolved[static_cast<size_t>(k - 1)]);
    // Must hold for the next check to mean anything: an unfinished grid would report nothing
    // either.
    ASSERT_TRUE(TheGame.play.IsSolved());
    EXPECT_TRUE(Told.empty());
    EXPECT_TRUE(Bests.Kept.empty());
}

} // namespace
} // namespace kel::test
