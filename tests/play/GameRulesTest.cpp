// The rules the main window asks about, on a game without a window: a game in progress, the
// cells a refused symbol clashes with, the print job of "Print This Puzzle" and what a
// collection for printing left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game.h"
#include "fakes/FakePrompter.h"
#include "play/GameRules.h"
#include "play/PlayCommands.h"

namespace kel::test {
namespace {

const std::string kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string kSolved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

TEST(GameRules, AGameIsInProgressWhileTheGridHoldsSomethingAndIsNotSolved) {
    struct Case {
        const char* Name;
        void (*SetUp)(PlayGrid&);
        bool InProgress;
    };
    const Case cases[] = {
        {"an empty grid", [](PlayGrid&) {}, false},
        {"a pencil mark on an empty grid", [](PlayGrid& p) { p.ToggleMark(5, '3'); }, true},
        {"one symbol typed", [](PlayGrid& p) { p.Enter(5, '3'); }, true},
        {"a puzzle", [](PlayGrid& p) { p.PutPuzzle(kEasy); }, true},
        {"a solved grid", [](PlayGrid& p) { p.PutPuzzle(kSolved); }, false},
        {"solved, then one cell emptied", [](PlayGrid& p) { p.PutPuzzle(kSolved); p.Erase(1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Game game;
        c.SetUp(game.play);
        EXPECT_EQ(play::GameInProgress(game), c.InProgress);
    }
}

TEST(GameRules, TheClashingCellsAreThoseOfTheRowColumnAndBlockHoldingTheSymbol) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    // A3 (cell 3): a symbol of its row, its column or its block; one cell sharing the row or
    // the column and the block is named once.
    struct Case {
        char Symbol;
        std::vector<int> Cells;
    };
    const Case cases[] = {{'5', {1}}, {'3', {2}}, {'7', {5}}, {'6', {10}}, {'9', {20}}, {'8', {21}}, {'4', {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Symbol);
        EXPECT_EQ(play::ClashingCells(g, 3, c.Symbol), c.Cells);
    }
    // Several cells come in cell order, and the cell itself is never one of them.
    g.Clear();
    g.Enter(19, '7');
    g.Enter(9, '7');
    EXPECT_EQ(play::ClashingCells(g, 1, '7'), (std::vector<int>{9, 19}));
    EXPECT_TRUE(play::ClashingCells(g, 9, '7').empty());
}

TEST(GameRules, PrintThisPuzzlePutsTheGivensAndTheEntriesApartIntoTheJob) {
    Game game;
    FakePrompter prompter;
    PlaySeams seams(prompter);
    EXPECT_FALSE(play::PrintThisPuzzle(game, seams));
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"There is no Puzzle to print"});

    prompter.Clear();
    game.play.PutPuzzle(kEasy);
    game.play.Enter(3, '4');
    ASSERT_TRUE(play::PrintThisPuzzle(game, seams));
    EXPECT_TRUE(prompter.Texts().empty());
    const PrintJob& job = game.printJob;
    EXPECT_EQ(job.PrintPuzzles, std::vector<std::string>{kEasy});
    std::string entries(81, '0');
    entries[2] = '4';
    EXPECT_EQ(job.PrintEntries, std::vector<std::string>{entries});
    EXPECT_EQ(job.PrintCount, 1);
    EXPECT_EQ(job.PrintPerPage, 1);
    EXPECT_EQ(job.PrintShowNames, 1);
    EXPECT_EQ(job.PrintLevels.size(), 1u);
}

TEST(GameRules, WhatACollectionLeftOutIsTold) {
    EXPECT_EQ(play::LeftOutMessage(CollectOutcome{6, 6}), "");
    EXPECT_EQ(play::LeftOutMessage(CollectOutcome{6, 0}),
              "No puzzles were printed: the book has no puzzles for the levels asked for");
    EXPECT_EQ(play::LeftOutMessage(CollectOutcome{6, 4}),
              "4 of the 6 puzzles asked for were printed: the book has no puzzles for some of the levels");
}

} // namespace
} // namespace kel::test
