// The game in progress kept between runs, on games without a window: what is kept, what a
// kept game reads back as, and how it is taken up.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "Game.h"
#include "fakes/FakePrompter.h"
#include "play/KeptGame.h"
#include "play/PlayCommands.h"
#include "play/PlayText.h"
#include "play/Timekeeper.h"

namespace kel::test {
namespace {

const std::string kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string kSolved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// A store that has no best time for any puzzle and drops what it is given, so these tests neither
// depend on earlier times nor leave any behind. Declare it before the Timekeeper that is built on
// it, so that it is destroyed after it.
struct NoBestTimes final : BestTimes {
    std::optional<PlayClock::Ms> Best(const std::string&) const override { return std::nullopt; }
    void Keep(const std::string&, PlayClock::Ms) override {}
};

// Each case sets up a new game and asks KeepGame for it. An empty result means there is nothing
// worth keeping.
TEST(KeptGame, AGameInProgressOrASolveShownIsKeptAndNothingElse) {
    struct Case {
        const char* Name;
        // A plain function pointer, so the setups must be lambdas without captures. That is why
        // the ones that call Solve make a prompter of their own.
        void (*SetUp)(Game&);
        bool Kept;
        // Has three states: empty when the game shows no solve, false for a solve made without
        // guessing, true for one made with it.
        std::optional<bool> SolveGuessed;
    };
    const Case cases[] = {
        {"an empty grid", [](Game&) {}, false, std::nullopt},
        {"a solved grid put on the board", [](Game& g) { g.play.PutPuzzle(kSolved); }, false, std::nullopt},
        {"a puzzle", [](Game& g) { g.play.PutPuzzle(kEasy); }, true, std::nullopt},
        {"a pencil mark alone", [](Game& g) { g.play.ToggleMark(4, '2'); }, true, std::nullopt},
        {"a puzzle solved by Solve",
         [](Game& g) {
             g.play.PutPuzzle(kEasy);
             FakePrompter prompter;
             play::Solve(g, PlaySeams(prompter));
         },
         true, false},
        {"solved, then reset", 
         [](Game& g) {
             g.play.PutPuzzle(kEasy);
             FakePrompter prompter;
             play::Solve(g, PlaySeams(prompter));
             // The reset takes the solve off the board, so the puzzle is kept as an ordinary game
             // and SolveGuessed is empty again.
             g.play.Reset();
         },
         true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Game game;
        c.SetUp(game);
        const std::optional<play::KeptGame> kept = play::KeepGame(game, 4200);
        ASSERT_EQ(kept.has_value(), c.Kept);
        // A game that was rightly not kept has no fields to compare, and reading the empty
        // optional would be undefined.
        if (!kept) continue;
        EXPECT_EQ(kept->Position, WritePlayState(game.play.State()));
        EXPECT_EQ(kept->History, WritePlayHistory(game.play.SavedHistory()));
        EXPECT_EQ(kept->Elapsed, 4200);
        EXPECT_EQ(kept->SolveGuessed, c.SolveGuessed);
    }
}

// Follows one game through keeping, reading and taking up. Two entries, the level, the elapsed
// time and the solver's help all have to survive the trip into a second Game.
TEST(KeptGame, AKeptGameComesBackWithItsHistoryItsSolveAndItsClock) {
    NoBestTimes bests;
    Game first;
    first.play.PutPuzzle(kEasy, Level::Mild);
    first.play.Enter(3, '4');
    first.play.Enter(4, '6');
    first.clock.Start(0);
    first.clock.SolverHelped();
    const play::KeptGame kept = *play::KeepGame(first, 65000);
    EXPECT_TRUE(kept.Helped);

    Game next;
    play::Timekeeper keeper(next, bests);
    // The time is fixed at 500, and the clock is asked at 500 as well. No time passes after the
    // game is taken up, so Elapsed must be exactly the 65000 that was kept.
    keeper.Now = [] { return PlayClock::Ms{500}; };
    const play::KeptGameRead read = play::ReadKeptGame(kept);
    ASSERT_TRUE(read.Ok);
    EXPECT_FALSE(read.FinishedBySolve) << "the player is asked first";
    ASSERT_TRUE(play::TakeUpKeptGame(next, kept, read, keeper));
    EXPECT_EQ(next.play.GridString(), first.play.GridString());
    EXPECT_EQ(next.play.Level(), Level::Mild);
    EXPECT_EQ(next.play.UndoKind(), EditKind::Entry) << "the history came with it";
    EXPECT_EQ(next.clock.Elapsed(500), 65000) << "the clock goes on from where it was";
    EXPECT_TRUE(next.clock.WasHelped());

    // A damaged history leaves the position alone; a damaged position, nothing.
    play::KeptGame damaged = kept;
    // History and position are damaged one after the other. Without a readable history the game is
    // still taken up but has nothing to undo; without a readable position ReadKeptGame reports
    // failure and TakeUpKeptGame refuses.
    damaged.History = "nonsense";
    Game third;
    play::Timekeeper thirdKeeper(third, bests);
    ASSERT_TRUE(play::TakeUpKeptGame(third, damaged, play::ReadKeptGame(damaged), thirdKeeper));
    EXPECT_EQ(third.play.GridString(), first.play.GridString());
    EXPECT_FALSE(third.play.CanUndo());
    damaged.Position = "nonsense";
    EXPECT_FALSE(play::ReadKeptGame(damaged).Ok);
    EXPECT_FALSE(play::TakeUpKeptGame(third, damaged, play::ReadKeptGame(damaged), thirdKeeper));
    EXPECT_FALSE(play::ReadKeptGame(play::KeptGame{}).Ok) << "nothing kept";
}

TEST(KeptGame, AGridCompletedBySolveComesBackWithoutAQuestionAndWithItsLog) {
    NoBestTimes bests;
    Game first;
    first.play.PutPuzzle(kEasy);
    FakePrompter prompter;
    play::Solve(first, PlaySeams(prompter));
    // Without a complete grid the kept game would not count as finished by a solve, and the checks
    // that follow would test something else.
    ASSERT_TRUE(first.play.IsSolved());
    const play::KeptGame kept = *play::KeepGame(first, 1000);
    const play::KeptGameRead read = play::ReadKeptGame(kept);
    EXPECT_TRUE(read.FinishedBySolve);

    Game next;
    play::Timekeeper keeper(next, bests);
    ASSERT_TRUE(play::TakeUpKeptGame(next, kept, read, keeper));
    EXPECT_EQ(next.lastReport.Log, first.lastReport.Log) << "the solve is recalled";
    EXPECT_FALSE(next.clock.IsStarted()) << "a complete grid has no clock running";

    // A solve that left cells empty is no finished grid: the player is asked.
    play::KeptGame partial = kept;
    // Only the position is exchanged for that of the unsolved puzzle; the history and the mark of
    // a solve stay as they were. FinishedBySolve must therefore look at the grid too and not at
    // that mark alone.
    Game holed;
    holed.play.PutPuzzle(kEasy);
    partial.Position = WritePlayState(holed.play.State());
    EXPECT_FALSE(play::ReadKeptGame(partial).FinishedBySolve);
}

} // namespace
} // namespace kel::test
