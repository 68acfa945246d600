// "Enter a Puzzle" on the play grid: the check of the givens typed in (refused without
// solution, asked about with several), the new game they become (protected givens, the
// level "Test level" finds), Cancel, and the end of entering when another puzzle comes.
// And what a mouse player is offered for a cell (the number panel, the pop-up's marks).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Game.h"
#include "fakes/FakePrompter.h"
#include "play/CellOffer.h"
#include "play/PlayCommands.h"
#include "play/PuzzleEntry.h"

namespace kel::test {
namespace {

// A given is a digit from 1 to 9 and a 0 is an open cell, read row by row. Cell 3 is open here and
// the solved grid below has a 4 in it, which is why the tests use a 4 there as a legal entry.
const std::string kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
// This is the puzzle above with its open cells filled in. It has no repeats, so it can be typed
// cell by cell without a refusal and reaches the check as a full grid.
const std::string kSolved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
// Row 1 holds 1 to 8 and row 2 a 9 under the open cell: no symbol is left for A9, though
// no two givens clash.
const std::string kNoSolution = "123456780000000009" + std::string(63, '0');
// Two givens: a great many solutions.
const std::string kMany = "12" + std::string(79, '0');

using Verdict = play::EnteredCheck::Verdict;
using Outcome = play::EnteredStart::Outcome;

TEST(PuzzleEntryCheck, SaysWhatTheCounterFoundAndWhatThePlayerIsTold) {
    struct Case {
        const char* Name;
        std::string Givens;
        Verdict Result;
        std::string Text;
    };
    const Case cases[] = {
        {"nothing typed", std::string(81, '0'), Verdict::Empty, play::EnteredEmptyText},
        {"every cell filled", kSolved, Verdict::Full, play::EnteredFullText},
        {"one solution", kEasy, Verdict::OneSolution, ""},
        {"no solution", kNoSolution, Verdict::NoSolution,
         "This puzzle has no solution\r\nCheck the givens you typed, then press Start again."},
        {"several", kMany, Verdict::Several,
         "This puzzle has more than 2 solutions\r\nA puzzle should have one solution.\r\nStart it anyway?"},
    };
    // The text is compared along with the verdict because the two must agree: with one solution
    // the text is empty, and in the other cases it tells the player what is wrong or asks whether
    // to go on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const play::EnteredCheck check = play::CheckEntered(c.Givens, 3);
        EXPECT_EQ(check.Result, c.Result);
        EXPECT_EQ(play::EnteredCheckText(check), c.Text);
    }
}

TEST(PuzzleEntryCheck, ACountThatRunsOutAsksWithTheSecondsItHad) {
    CountBudget stopped;
    stopped.Seconds = 3;
    // Stop answers true from its first call, so the count ends without a verdict and the test
    // doesn't wait three seconds. The givens are the ones that get Several in the table above, so
    // only the budget makes the difference. The Seconds value has to turn up in the message.
    stopped.Stop = [] { return true; };
    stopped.Nodes = 1;
    const play::EnteredCheck check = play::CheckEntered(kMany, 3, stopped);
    ASSERT_EQ(check.Result, Verdict::Undecided);
    EXPECT_EQ(play::EnteredCheckText(check),
              "Kelmora could not decide within 3 seconds how many solutions this puzzle has\r\nStart it anyway?");
}

// Keeps a list of games and one prompter for a test. The helpers act on the newest game through
// Current(), while TheGame stays bound to the first one. A test that calls FreshGame() must
// therefore go on with Current(), or it would check a game the helpers no longer touch.
class PuzzleEntry : public ::testing::Test {
protected:
    PlaySeams Seams() {
        PlaySeams s(Prompter);
        s.CountNodes = StandardCountNodes;
        return s;
    }
    PlayGrid& Play() { return Current().play; }
    Game& Current() { return *Games.back(); }
    // A game of its own for each case.
    void FreshGame() { Games.push_back(std::make_unique<Game>()); }
    // Types a puzzle in cell by cell, as the player does.
    void TypeIn(const std::string& givens) {
        // Cells are numbered from 1 and the string from 0, hence k - 1. Zeros are skipped, so an
        // open cell gets no call at all.
        for (int k = 1; k <= Play().CellCount(); ++k)
            if (givens[static_cast<size_t>(k - 1)] != '0') {
                // Placed is demanded for each typed given, so the strings used here must not hold
                // two givens that clash. A failed ASSERT leaves only this helper, not the test
                // that called it.
                ASSERT_EQ(play::TypeInto(Current(), k, givens[static_cast<size_t>(k - 1)]), Entry::Placed) << k;
            }
    }
    // A game in progress: a puzzle with an entry.
    void PlayAGame() {
        Play().PutPuzzle(kEasy, Level::Easy);
        ASSERT_EQ(play::TypeInto(Current(), 3, '4'), Entry::Placed);
    }

    // The vector is filled by a lambda that is called at once, because an initializer list would
    // have to copy the unique_ptr. It must be declared before TheGame: members are initialized in
    // the order of declaration, and TheGame takes the first element.
    std::vector<std::unique_ptr<Game>> Games = [] {
        std::vector<std::unique_ptr<Game>> v;
        v.push_back(std::make_unique<Game>());
        return v;
    }();
    // The reference stays good when FreshGame() makes the vector grow, since only the pointers
    // move and the games stay where they are on the heap.
    Game& TheGame = *Games.front();
    FakePrompter Prompter;
};

TEST_F(PuzzleEntry, StartMakesTheTypedGivensAProtectedNewGameOfTheirLevel) {
    // The level "Test level" finds for the same givens, with the random source alike.
    Game graded;
    FakePrompter gradedPrompter;
    // The puzzle is put in without a level, so the level read below can only be the one that the
    // level test found.
    graded.play.PutPuzzle(kEasy);
    play::TestLevel(graded, PlaySeams(gradedPrompter));
    ASSERT_TRUE(graded.play.Level());

    PlayAGame();
    play::BeginEntering(TheGame);
    EXPECT_TRUE(play::IsEntering(TheGame));
    EXPECT_EQ(Play().GridString(), std::string(81, '0'));
    TypeIn(kEasy);
    EXPECT_FALSE(Play().State().FixedGivens) << "while typed in, the givens can be corrected";

    const play::EnteredStart start = play::StartEntered(TheGame, Seams());
    EXPECT_EQ(start.Result, Outcome::Started);
    EXPECT_TRUE(Prompter.Log.empty()) << "one solution: nothing to ask";
    EXPECT_FALSE(play::IsEntering(TheGame));
    // Cell 3 is open again: the 4 entered in the game before has not come along into the new one.
    EXPECT_EQ(Play().GridString(), kEasy);
    EXPECT_EQ(Play().RestoreString(), kEasy);
    EXPECT_TRUE(Play().State().FixedGivens);
    EXPECT_EQ(start.Graded, graded.play.Level());
    EXPECT_EQ(Play().Level(), graded.play.Level());
    // The givens are protected now; the open cells take entries.
    EXPECT_EQ(play::TypeInto(TheGame, 1, '4'), Entry::Protected);
    EXPECT_EQ(play::EraseCell(TheGame, 1), play::Erasure::Protected);
    EXPECT_EQ(play::TypeInto(TheGame, 3, '4'), Entry::Placed);
    // A second Start has nothing to start.
    EXPECT_EQ(play::StartEntered(TheGame, Seams()).Result, Outcome::NotEntering);
}

TEST_F(PuzzleEntry, RefusedOrDeclinedGivensStayOnTheGridToBeCorrected) {
    struct Case {
        const char* Name;
        std::string Givens;
        std::vector<bool> Answers;
        Outcome Result;
        bool Asked;
    };
    const Case cases[] = {
        {"nothing typed", std::string(81, '0'), {}, Outcome::Refused, false},
        {"no solution", kNoSolution, {}, Outcome::Refused, false},
        {"every cell filled", kSolved, {}, Outcome::Refused, false},
        {"several, declined", kMany, {false}, Outcome::Declined, true},
        {"several, taken", kMany, {true}, Outcome::Started, true},
    };
    // The prompter is shared by the cases, so its log is cleared for each one. Otherwise the count
    // of one message below would fail from the second case on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FreshGame();
        Prompter.Clear();
        play::BeginEntering(Current());
        TypeIn(c.Givens);
        Prompter.Answers.assign(c.Answers.begin(), c.Answers.end());
        const play::EnteredStart start = play::StartEntered(Current(), Seams());
        EXPECT_EQ(start.Result, c.Result);
        // A refusal is shown as a message and several solutions as a question, so one log line is
        // due either way. It is an ASSERT because the next lines read Log[0].
        ASSERT_EQ(Prompter.Log.size(), 1u);
        EXPECT_EQ(Prompter.Log[0].Question, c.Asked);
        EXPECT_EQ(Prompter.Log[0].Text, play::EnteredCheckText(start.Check));
        EXPECT_EQ(Play().GridString(), c.Givens);
        // One flag settles three things: only a start ends the entering, protects the givens and
        // gives the game a level. The grid itself is the same in all cases.
        const bool started = c.Result == Outcome::Started;
        EXPECT_EQ(play::IsEntering(Current()), !started);
        EXPECT_EQ(Play().State().FixedGivens, started);
        EXPECT_EQ(Play().Level().has_value(), started);
    }
}

TEST_F(PuzzleEntry, CancelGoesBackToTheGameBeforeAndRedoCanBringTheTypingBack) {
    PlayAGame();
    // A copy, not a reference, so that it still holds the old position after the entering has
    // changed the grid.
    const PlayState game = Play().State();
    play::BeginEntering(TheGame);
    TypeIn("1000000000000000000000000000000000000000000000000000000000000000000000000000000002");
    play::CancelEntering(TheGame);
    EXPECT_FALSE(play::IsEntering(TheGame));
    EXPECT_EQ(Play().State(), game);
    EXPECT_TRUE(Play().CanRedo());

    // Entering on an empty grid: Cancel empties what was typed and goes no further back.
    FreshGame();
    Play().PutPuzzle(kEasy);
    play::Clear(Current());
    // The grid is empty both before and after the entering begins, so its cells alone can't show
    // how far Cancel went back. The position in the history can, and it is noted here before the
    // entering starts.
    const size_t at = Play().SavedHistory().At;
    play::BeginEntering(Current());
    TypeIn("12" + std::string(79, '0'));
    play::CancelEntering(Current());
    EXPECT_EQ(Play().GridString(), std::string(81, '0'));
    EXPECT_EQ(Play().SavedHistory().At, at);
}

TEST_F(PuzzleEntry, AnotherPuzzleOnTheBoardEndsTheEntering) {
    struct Case {
        const char* Name;
        std::function<void(Game&)> Step;
    };
    const Case cases[] = {
        {"a new puzzle", [](Game& g) { g.play.PutPuzzle(kEasy, Level::Mild); }},
        {"Clear", [](Game& g) { play::Clear(g); }},
        {"a new block size", [](Game& g) { play::NewBlockSize(g, 4); }},
        {"Undo past the beginning", [](Game& g) { while (g.play.CanUndo()) g.play.Undo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FreshGame();
        // A game is played first so that there is history from before the entering, which the Undo
        // case runs back through.
        PlayAGame();
        play::BeginEntering(Current());
        TypeIn("12" + std::string(79, '0'));
        c.Step(Current());
        EXPECT_FALSE(play::IsEntering(Current()));
        // Read after the step, since the steps leave different boards, one of them of another
        // size. The refused Start must then leave that board as it is.
        const std::string grid = Play().GridString();
        EXPECT_EQ(play::StartEntered(Current(), Seams()).Result, Outcome::NotEntering);
        EXPECT_EQ(Play().GridString(), grid);
        EXPECT_TRUE(Prompter.Log.empty());
    }
}

// ---- What a mouse player is offered for a cell -----------------------------------------

CandidateMask MaskOf(const PlayGrid& play, std::string_view symbols) {
    // Sets one bit per symbol. A symbol named twice sets the same bit again, so the marks and the
    // choices of a cell can be joined in one string even where they overlap.
    CandidateMask m = 0;
    for (char s : symbols) m = static_cast<CandidateMask>(m | (1u << play.SymbolIndex(s)));
    return m;
}

TEST(CellOffer, FollowsTheEntryRuleThePencilModeAndTheProtectedGivens) {
    PlayGrid play;
    play.PutPuzzle(kEasy);
    ASSERT_EQ(play.Enter(3, '4'), Entry::Placed);  // an entry
    // Both marks fit cell 4: with the 4 just entered, its row holds 3, 4, 5 and 7, its column 1, 4
    // and 8, and its block 1, 5, 7 and 9, which leaves 2 and 6.
    ASSERT_TRUE(play.ToggleMark(4, '2'));           // marks in an empty cell
    ASSERT_TRUE(play.ToggleMark(4, '6'));
    struct Case {
        const char* Name;
        int Cell;
        bool Pencil;
        Givens Rule;
        std::string Allowed;
        std::string Ticked;
        bool CanErase;
    };
    // Cell 1 is listed under both rules: protected, its 5 is still ticked but nothing can be
    // chosen or erased. Cell 82 is one past the last cell of the grid and must give an empty
    // offer.
    const Case cases[] = {
        {"an empty cell", 4, false, Givens::Protected, play.ComputeCellChoices(4), "", true},
        {"an empty cell in pencil mode: choices and marks", 4, true, Givens::Protected, "26" + play.ComputeCellChoices(4), "26", true},
        {"an entry: the other choices, its own ticked", 3, false, Givens::Protected, play.ComputeCellChoices(3), "4", true},
        {"an entry in pencil mode: no marks in a filled cell", 3, true, Givens::Protected, "", "", true},
        {"a protected given", 1, false, Givens::Protected, "", "5", false},
        {"a given, not protected", 1, false, Givens::Free, play.ComputeCellChoices(1), "5", true},
        {"outside the grid", 82, false, Givens::Free, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const CellOffer offer = OfferFor(play, c.Cell, c.Pencil, c.Rule);
        EXPECT_EQ(offer.Allowed, MaskOf(play, c.Allowed));
        EXPECT_EQ(offer.Ticked, MaskOf(play, c.Ticked));
        EXPECT_EQ(offer.CanErase, c.CanErase);
    }
}

} // namespace
} // namespace kel::test
