// Where the techniques and guessing stop short: the solution counter's exact answer. A solve
// with guessing on a puzzle with one solution ends complete, its log unchanged up to a
// closing section that says the search filled the rest; several solutions and none are told
// so; a hint on a one-solution puzzle where no technique applies names a cell of the
// solution, the one that lets the techniques settle the most.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game.h"
#include "creation/CreationSetup.h"
#include "creation/Generator.h"
#include "fakes/FakePrompter.h"
#include "play/BySearch.h"
#include "play/PlayCommands.h"

namespace kel::test {
namespace {

// One solution; the techniques stop after the givens, and the guessing of one guess at a
// time runs out of alternatives.
const std::string kStubborn = "800000000003600000070090200050007000000045700000100030001000068008500010090000400";

// Counting up to a limit of 2 is enough to prove uniqueness: a result of 1 means the counter
// looked for a second solution and found none. The check is an EXPECT because ASSERT cannot be
// used in a function that returns a value, so after a failure the caller still gets whatever the
// string holds. The n is the side of a block: 3 for 81 cells, 4 for 256.
std::string SolutionOf(const std::string& puzzle, int n) {
    std::string solution;
    EXPECT_EQ(CountSolutions(puzzle, n, 2, &solution), 1) << puzzle;
    return solution;
}

// Counts the cells whose candidate mask has exactly one bit left. Clearing the lowest set bit with
// m & (m - 1) leaves zero for a single candidate: 0100 & 0011 is 0 and counts, while 0110 & 0101
// is 0100 and does not. The test for zero comes first because a cell with no candidates at all
// would otherwise count as decided. Candidates is indexed from 1, like the cell numbers.
int Decided(const SolveReport& r) {
    int count = 0;
    for (int k = 1; k <= r.CellCount; ++k) {
        const CandidateMask m = r.Candidates[static_cast<size_t>(k)];
        count += m != 0 && (m & (m - 1)) == 0 ? 1 : 0;
    }
    return count;
}

// kStubborn with one given emptied: more than one solution, and the techniques stop.
std::string SeveralAndStuck() {
    std::string p = kStubborn;
    p[0] = '0';
    return p;
}

// Reads puzzles from the data directory until it has the number asked for or the file ends. Lines
// shorter than 81 characters are passed over, and anything after the 81st is cut off. A file that
// cannot be opened gives an empty list rather than an error, so a caller has to check the size it
// got.
std::vector<std::string> HardForum(size_t count) {
    std::vector<std::string> puzzles;
    std::ifstream in(std::string(KELMORA_DATA_DIR) + "/hard-forum-375.txt");
    // The size is tested before the read, so no further line is taken once enough puzzles are in.
    for (std::string line; puzzles.size() < count && std::getline(in, line);)
        if (line.size() >= 81) puzzles.push_back(line.substr(0, 81));
    return puzzles;
}

// GoogleTest builds a new fixture for each test, so no grid, option or message passes from one
// test to the next. Within a test that loops over options both members are shared, which is why
// those loops clear the prompter and put the puzzle again on each round.
class BySearch : public ::testing::Test {
protected:
    // Builds a new set of seams around the fixture's prompter on each call. A test can therefore
    // change its own copy, such as the node limit or the drawing callback, and still read the
    // messages from Prompter.
    PlaySeams Seams() {
        PlaySeams s(Prompter);
        s.CountNodes = StandardCountNodes;  // the same answer on every machine
        return s;
    }
    Game TheGame;
    FakePrompter Prompter;
};

TEST(SolutionTally, CountsExactlyUpToMoreThanTwo) {
    const std::string solved = SolutionOf(kStubborn, 3);
    std::string clash = kStubborn;
    clash[1] = '8';  // a second 8 in row A
    struct Case {
        std::string Puzzle;
        SolutionTally::Kind Kind;
        const char* Sentence;
    };
    // One case for each kind of answer. The empty grid stands for a count that must stop early: it
    // has far too many solutions to list, so the sentence says more than 2 instead of a number.
    const std::vector<Case> cases = {
        {kStubborn, SolutionTally::Kind::One, "This puzzle has exactly one solution"},
        {SeveralAndStuck(), SolutionTally::Kind::Several, "This puzzle has more than 2 solutions"},
        {std::string(81, '0'), SolutionTally::Kind::Several, "This puzzle has more than 2 solutions"},
        {clash, SolutionTally::Kind::None, "This puzzle has no solution"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Puzzle);
        const SolutionTally t = TallySolutions(c.Puzzle, 3, StandardBudget());
        EXPECT_EQ(t.Result, c.Kind);
        EXPECT_EQ(TallySentence(t), c.Sentence);
        // A solution is handed out with the kind One alone. With several solutions the string
        // stays empty, so a caller cannot mistake one of many for the answer.
        EXPECT_EQ(t.Solution, c.Kind == SolutionTally::Kind::One ? solved : "");
    }
    // Dots count as empty cells.
    std::string dotted = kStubborn;
    for (char& ch : dotted)
        if (ch == '0') ch = '.';
    EXPECT_EQ(TallySolutions(dotted, 3, StandardBudget()).Solution, solved);
}

// The first half fills a tally by hand to check the wording by itself. With Found at 2, Decided
// makes the difference: true means the count is exact, false means there may be more, so the
// sentence promises no number.
TEST(SolutionTally, TwoSolutionsAndAnUndecidedCountAreToldApart) {
    SolutionTally two;
    two.Result = SolutionTally::Kind::Several;
    two.Found = 2;
    two.Decided = true;
    EXPECT_EQ(TallySentence(two), "This puzzle has 2 solutions");
    two.Decided = false;  // two found before the budget ran out
    EXPECT_EQ(TallySentence(two), "This puzzle has more than one solution");
    // One node on an empty 16x16 grid (256 cells, n = 4) is far too little to finish a count. The
    // kind it does report is left open; what matters is that a count cut short is not taken for
    // proof of a single solution and gives none out.
    CountBudget tiny;
    tiny.Nodes = 1;
    const SolutionTally t = TallySolutions(std::string(256, '0'), 4, tiny);
    EXPECT_NE(t.Result, SolutionTally::Kind::One);
    EXPECT_TRUE(t.Solution.empty());
}

// Runs the solver first and then lets the search finish the same report, without and with
// guessing. The log and the number of open cells are taken between the two steps, because
// CompleteBySearch changes the report in place.
TEST(CompleteBySearch, FillsTheOpenCellsAndOnlyAddsToTheLog) {
    const std::string solution = SolutionOf(kStubborn, 3);
    for (const bool guessing : {false, true}) {
        SCOPED_TRACE(guessing);
        SolveReport report = SolvePuzzle(Puzzle{kStubborn, 3}, RunOptions{.Guessing = guessing});
        // The rest of the test means something only if the run stopped short, so a solver that
        // learns to finish this puzzle stops the test here.
        ASSERT_FALSE(report.Result.Solved);
        const std::string log = report.Log;
        // The puzzle has 21 givens, so a run that settles nothing beyond them leaves 81 - 21 = 60
        // cells open. The same number must come back in LeftOpen and in the text of the log.
        const int open = report.CellCount - Decided(report);
        // The last argument, which says whether to fill the grid, is left out here; the check on
        // DecidedCells below shows that filling is the default.
        const Completion c = CompleteBySearch(report, kStubborn, true, StandardBudget());
        EXPECT_EQ(c.End, SolveEnd::Completed);
        EXPECT_EQ(c.LeftOpen, open);
        EXPECT_EQ(report.DecidedCells(), solution);
        EXPECT_FALSE(report.Result.Solved) << "the run's own result stays";
        // An ASSERT, since the next line cuts the log at the old length and substr throws if the
        // new log is shorter than that.
        ASSERT_EQ(report.Log.compare(0, log.size(), log), 0) << "the run's log is kept as it was";
        const std::string added = report.Log.substr(log.size());
        // With a start position of 0, rfind can match at the very beginning and nowhere else, so a
        // result of 0 means that the added text starts with this passage.
        EXPECT_EQ(added.rfind("\r\nSolving using search\r\nNo technique Kelmora knows takes the grid further (" +
                                  std::to_string(open) + " cells to go).",
                              0),
                  0u)
            << added;
        // Cell A2 is row A, column 2, which is index 1 in the solution string. It is empty in the
        // puzzle, so the closing section has to list it.
        EXPECT_NE(added.find("\r\nSet cell [A2] to " + solution.substr(1, 1) + " from the solution\r\n"), std::string::npos);
        // The closing line is 21 characters plus the line break of two, hence 23.
        EXPECT_EQ(added.substr(added.size() - 23), "The grid is complete.\r\n");
    }
}

// The cases where the search must leave the report as it is, each with its own SolveEnd. The run
// happens first in all of them, since CompleteBySearch works on a finished report.
TEST(CompleteBySearch, TellsWhatItCannotFill) {
    std::string clash = kStubborn;
    clash[2] = '8';  // a second 8 in row A and block 1: the run meets it
    struct Case {
        const char* Name;
        std::string Puzzle;
        bool Fill;
        SolveEnd End;
    };
    // The last grid lacks just its final symbol, the 9 of row I, so the run itself solves it and
    // nothing is left for a search. The stubborn puzzle does have a solution to fill in, but Fill
    // is false there and the end stays Unfinished.
    const std::vector<Case> cases = {
        {"several", SeveralAndStuck(), true, SolveEnd::Several},
        {"no solution", clash, true, SolveEnd::NoSolution},
        {"one, not filled when not asked", kStubborn, false, SolveEnd::Unfinished},
        {"already solved", "534678912672195348198342567859761423426853791713924856961537284287419635345286170", true,
         SolveEnd::Solved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SolveReport report = SolvePuzzle(Puzzle{c.Puzzle, 3});
        // A full copy, because the report is passed on to be changed and the checks below need the
        // state from before.
        const SolveReport before = report;
        const Completion done = CompleteBySearch(report, c.Puzzle, true, StandardBudget(), c.Fill);
        EXPECT_EQ(done.End, c.End);
        EXPECT_EQ(report.Log, before.Log);
        EXPECT_EQ(report.DecidedCells(), before.DecidedCells());
    }
}

TEST_F(BySearch, SolveOnTheStubbornPuzzleEndsCompleteAndSaysHow) {
    // The plainly wrong "is impossible or has multiple solutions" is gone, with guessing and
    // without.
    const std::string solution = SolutionOf(kStubborn, 3);
    // Both settings must give the same grid; they differ in the message, which mentions guessing
    // in one case and points to the option in the other.
    for (const bool guessing : {true, false}) {
        SCOPED_TRACE(guessing);
        Prompter.Clear();
        TheGame.options.UseGuessing = guessing;
        // The seven methods alone: the advanced tier would finish it.
        TheGame.options.UseAdvanced = false;
        TheGame.play.PutPuzzle(kStubborn);
        const play::SolveResult r = play::Solve(TheGame, Seams());
        EXPECT_TRUE(r.Solved);
        EXPECT_TRUE(r.BySearch);
        EXPECT_EQ(TheGame.play.GridString(), solution);
        // A separate run with the same guessing setting gives the log and the open cells that
        // play::Solve should have had before its search. SayHowManySolutions is on because the
        // game's log carries the count line, and without it the comparison below would fail at
        // that line.
        const SolveReport plain =
            SolvePuzzle(Puzzle{kStubborn, 3}, RunOptions{.Guessing = guessing, .SayHowManySolutions = true});
        const int open = plain.CellCount - Decided(plain);
        ASSERT_EQ(Prompter.Texts(), std::vector<std::string>{play::SolvedBySearchText(open, guessing)});
        EXPECT_EQ(Prompter.Texts()[0].find("impossible"), std::string::npos);
        // The log: the run's as it was, with its count of solutions, then the closing section.
        const std::string& log = TheGame.lastReport.Log;
        ASSERT_EQ(log.compare(0, plain.Log.size(), plain.Log), 0);
        // The sentence has 26 characters and the line break 2, so the last 28 characters of the
        // run's log are exactly the count line. The closing section is then expected right behind
        // it, starting with its 24 characters of heading.
        EXPECT_EQ(plain.Log.substr(plain.Log.size() - 28), "This puzzle has 1 solution\r\n");
        EXPECT_EQ(log.compare(plain.Log.size(), 24, "\r\nSolving using search\r\n"), 0);
        // Undo takes the whole solve back.
        TheGame.play.Undo();
        // A single Undo must bring back the puzzle as it was put, so the run's cells and the
        // search's cells have to form one step in the history.
        EXPECT_EQ(TheGame.play.GridString(), kStubborn);
    }
    // The wording is checked with fixed numbers too, since the loop compares the message with the
    // same function that makes it. 60 takes the plural and 1 the singular, and the advice about
    // the option comes with guessing off.
    EXPECT_EQ(play::SolvedBySearchText(60, true),
              "No technique Kelmora knows, nor guessing, could finish this puzzle: they stopped with 60 cells to go.\r\n"
              "The puzzle has exactly one solution; a search found it and filled in the rest (the solving log lists "
              "those cells).");
    EXPECT_EQ(play::SolvedBySearchText(1, false),
              "No technique Kelmora knows could finish this puzzle: they stopped with 1 cell to go.\r\n"
              "The puzzle has exactly one solution; a search found it and filled in the rest (the solving log lists "
              "those cells).\r\nWith option 'use geussing' the solver guesses before it searches.");
}

TEST_F(BySearch, AnUndecidedCountKeepsTheOldAdvice) {
    // A budget too small to prove the one solution the only one.
    for (const bool guessing : {false, true}) {
        SCOPED_TRACE(guessing);
        Prompter.Clear();
        TheGame.options.UseGuessing = guessing;
        // The seven methods alone: the advanced tier would finish it.
        TheGame.options.UseAdvanced = false;
        TheGame.play.PutPuzzle(kStubborn);
        PlaySeams s = Seams();
        // Changes this test's copy of the seams. After one node the count is undecided, so Solve
        // may not claim a single solution, must not fill the grid from a search and adds no
        // closing section to the log.
        s.CountNodes = 1;
        const play::SolveResult r = play::Solve(TheGame, s);
        EXPECT_FALSE(r.BySearch);
        ASSERT_EQ(Prompter.Texts().size(), 1u);
        EXPECT_EQ(Prompter.Texts()[0].rfind("Could not solve this puzzle\r\n", 0), 0u);
        EXPECT_EQ(TheGame.lastReport.Log.find("Solving using search"), std::string::npos);
    }
}

TEST_F(BySearch, SolveOnSeveralSolutionsSaysSoFromTheCount) {
    for (const bool guessing : {false, true}) {
        SCOPED_TRACE(guessing);
        Prompter.Clear();
        TheGame.options.UseGuessing = guessing;
        TheGame.play.PutPuzzle(SeveralAndStuck());
        const play::SolveResult r = play::Solve(TheGame, Seams());
        ASSERT_EQ(Prompter.Texts().size(), 1u);
        // Either outcome is accepted, as guessing may or may not complete the grid. In both the
        // message has to rest on the count, so a full grid is still not presented as the one
        // answer.
        if (r.Solved) {
            // Guessing filled the grid: one of the solutions.
            EXPECT_EQ(Prompter.Texts()[0], "This puzzle has more than 2 solutions: the grid shows one of them.");
        } else {
            EXPECT_EQ(Prompter.Texts()[0], "Could not solve this puzzle\r\nThis puzzle has more than 2 solutions, so the "
                                           "filled cells cannot decide every empty cell.");
        }
        EXPECT_FALSE(r.BySearch);
    }
}

TEST_F(BySearch, SolveThatSquaresFinishIsToldItIsOneOfSeveral) {
    // The solved grid with the four corners of a rectangle emptied whose symbols swap: the
    // ambiguous squares settle them, and the grid shown is one of two solutions.
    const std::string solved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    std::string puzzle = solved;
    bool found = false;
    // Looks for two rows of the same band and two columns of different blocks whose corners read a
    // b over b a. Exchanging a and b there leaves each row, column and block with the same
    // symbols, so both fillings are valid. The first hit is rows D and E with columns 6 and 9,
    // which hold 1 3 over 3 1; cells D6, D9, E6 and E9 are emptied.
    for (int r1 = 0; r1 < 9 && !found; ++r1)
        for (int r2 = r1 + 1; r2 < 9 && r2 / 3 == r1 / 3 && !found; ++r2)
            for (int c1 = 0; c1 < 9 && !found; ++c1)
                for (int c2 = c1 + 1; c2 < 9 && !found; ++c2) {
                    // Columns of one block would put all four corners into that block, where no
                    // symbol can stand twice.
                    if (c1 / 3 == c2 / 3) continue;
                    const auto at = [&](int r, int c) { return solved[static_cast<size_t>(r * 9 + c)]; };
                    if (at(r1, c1) != at(r2, c2) || at(r1, c2) != at(r2, c1)) continue;
                    for (int k : {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2}) puzzle[static_cast<size_t>(k)] = '0';
                    // The flag is part of all four loop conditions, so one rectangle is emptied
                    // and no more. A second one could raise the number of solutions above the 2
                    // that the message names.
                    found = true;
                }
    ASSERT_TRUE(found);
    TheGame.play.PutPuzzle(puzzle);
    const play::SolveResult r = play::Solve(TheGame, Seams());
    EXPECT_TRUE(r.Solved);
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"This puzzle has 2 solutions: the grid shows one of them."});
}

TEST(HintFromSolution, NamesTheSolutionsCellThatOpensTheMostSteps) {
    const std::string solution = SolutionOf(kStubborn, 3);
    auto solver = std::make_unique<Solver>(3);
    SolveReport run;
    const AnyHint any = FindAnyHint(*solver, Puzzle{kStubborn, 3}, StandardBudget(), run);
    ASSERT_TRUE(any.Found.has_value());
    EXPECT_TRUE(any.FromSolution);
    const CellHint& h = *any.Found;
    // Cells are numbered from 1 and strings from 0, hence the - 1. By the formula on the next
    // line, row 2 column 3 is cell 1 * 9 + 3 = 12, at index 11.
    EXPECT_EQ(h.Symbol, solution.substr(static_cast<size_t>(h.Cell - 1), 1));
    EXPECT_EQ(h.Cell, (h.Row - 1) * 9 + h.Column);
    EXPECT_EQ(h.Text, SolutionHintText(h.Row, h.Column, h.Symbol[0]));
    EXPECT_EQ(h.Text.rfind("No technique Kelmora knows settles a cell here. The puzzle's one solution, found by search, "
                           "has ",
                           0),
              0u);

    // No other cell of the solution lets the seven techniques settle more cells.
    const auto settled = [&](int cell) {
        std::string g = kStubborn;
        g[static_cast<size_t>(cell - 1)] = solution[static_cast<size_t>(cell - 1)];
        const SolveReport r = SolvePuzzle(Puzzle{g, 3}, RunOptions{.LogText = false});
        return r.Result.Solved ? 81 : Decided(r);
    };
    const int best = settled(h.Cell);
    for (int k = 1; k <= 81; ++k)
        if (kStubborn[static_cast<size_t>(k - 1)] == '0') {
            // Less or equal, because several cells may open up equally many steps and the hint may
            // name whichever of them it likes.
            EXPECT_LE(settled(k), best) << k;
        }
}

TEST(HintFromSolution, ComesOnlyWhereNoTechniqueApplies) {
    struct Case {
        const char* Name;
        std::string Puzzle;
        bool Found;
        bool FromSolution;
        std::optional<SolutionTally::Kind> Tally;
    };
    // Tally says whether the solutions had to be counted. It is empty when a technique gives the
    // hint; in the other cases it tells why there is or is not one. A complete grid counts as One
    // but still gives no hint, as it has no cell left to name.
    const std::vector<Case> cases = {
        {"a technique applies", "530070000600195000098000060800060003400803001700020006060000280000419005000080079", true,
         false, std::nullopt},
        {"stuck, one solution", kStubborn, true, true, SolutionTally::Kind::One},
        {"stuck, several solutions", SeveralAndStuck(), false, false, SolutionTally::Kind::Several},
        {"complete", "534678912672195348198342567859761423426853791713924856961537284287419635345286179", false,
         false, SolutionTally::Kind::One},
    };
    // One solver serves all the cases in turn, so a result that depended on the puzzle before it
    // would show up here.
    Solver solver(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SolveReport run;
        const AnyHint any = FindAnyHint(solver, Puzzle{c.Puzzle, 3}, StandardBudget(), run);
        EXPECT_EQ(any.Found.has_value(), c.Found);
        EXPECT_EQ(any.FromSolution, c.FromSolution);
        EXPECT_EQ(any.Tally.has_value(), c.Tally.has_value());
        // The presence check above is an EXPECT and does not stop the test, so both optionals are
        // tested again before they are read.
        if (any.Tally && c.Tally) {
            EXPECT_EQ(any.Tally->Result, *c.Tally);
        }
        // The technique's hint is the solver's own.
        if (!c.FromSolution && c.Found) {
            // Found is known to be expected here, but the solver's own hint is read without a
            // check: this branch relies on the puzzle being one that a technique can start.
            EXPECT_EQ(any.Found->Text, FindHint(Puzzle{c.Puzzle, 3})->Text);
        }
    }
}

TEST(HintFromSolution, AHintWalkNeverRunsOutOnHardPuzzles) {
    // Take the hint, ask again, to the end: every hint right, never none.
    const std::vector<std::string> puzzles = HardForum(12);
    ASSERT_EQ(puzzles.size(), 12u);
    Solver solver(3);
    for (const std::string& puzzle : puzzles) {
        SCOPED_TRACE(puzzle);
        const std::string solution = SolutionOf(puzzle, 3);
        std::string grid = puzzle;
        int bySearch = 0;
        // Each right hint fills one empty cell, so 81 rounds are enough for any 9x9 grid. The
        // limit keeps the walk from running on if a hint ever failed to make progress.
        for (int guard = 0; guard < 81 && grid.find('0') != std::string::npos; ++guard) {
            SolveReport run;
            const AnyHint any = FindAnyHint(solver, Puzzle{grid, 3}, StandardBudget(), run);
            ASSERT_TRUE(any.Found.has_value()) << "no hint at " << grid;
            const size_t at = static_cast<size_t>(any.Found->Cell - 1);
            // The hint must name a cell that is still empty and give the solution's symbol. Both
            // stop the test at once, since one wrong entry would make all later hints meaningless.
            ASSERT_EQ(grid[at], '0');
            ASSERT_EQ(any.Found->Symbol[0], solution[at]);
            grid[at] = solution[at];
            bySearch += any.FromSolution ? 1 : 0;
        }
        EXPECT_EQ(grid, solution);
        EXPECT_GT(bySearch, 0) << "these puzzles stop the techniques at once";
    }
}

TEST(HintFromSolution, WorksOnTheLargeGrid) {
    // Created "Hardest" 16x16 puzzles walked with the techniques' hints until they stop.
    CreationSetup setup(4, 77);
    Solver solver(4);
    std::optional<std::string> stuck;
    std::string solution;
    // Tries at most ten puzzles and ends with the first on which the techniques stop. The solution
    // string is used again for each puzzle, so leaving the loop at that point also makes it the
    // solution of the grid kept in stuck.
    for (int i = 0; i < 10 && !stuck; ++i) {
        std::string grid = CreateConfirmedPuzzle(setup.Ctx, Level::Hardest);
        ASSERT_EQ(CountSolutions(grid, 4, 2, &solution), 1);
        while (grid.find('0') != std::string::npos) {
            const std::optional<CellHint> h = solver.FindHint(Puzzle{grid, 4});
            if (!h) {
                stuck = grid;
                break;
            }
            // The symbol goes in without a check against the solution. A wrong one would surface
            // later, when the hint from the search is compared with it.
            grid[static_cast<size_t>(h->Cell - 1)] = h->Symbol[0];
        }
    }
    ASSERT_TRUE(stuck.has_value()) << "the techniques finished every puzzle";
    SolveReport run;
    const AnyHint any = FindAnyHint(solver, Puzzle{*stuck, 4}, StandardBudget(), run);
    ASSERT_TRUE(any.Found.has_value());
    EXPECT_TRUE(any.FromSolution);
    EXPECT_EQ(stuck->at(static_cast<size_t>(any.Found->Cell - 1)), '0');
    EXPECT_EQ(any.Found->Symbol[0], solution[static_cast<size_t>(any.Found->Cell - 1)]);
}

TEST_F(BySearch, HintOnTheStubbornPuzzleOffersACellOfTheSolution) {
    // The seven methods alone (the tier's reach changes as it grows).
    TheGame.options.UseAdvanced = false;
    TheGame.play.PutPuzzle(kStubborn);
    std::vector<StepDrawing> drawn;
    PlaySeams s = Seams();
    // The callback may be given a null pointer, which is skipped. Drawings are copied, so they can
    // be examined after Hint has returned without relying on the pointer.
    s.DrawAskedStep = [&drawn](const StepDrawing* d) {
        if (d) drawn.push_back(*d);
    };
    // The player's answer to the one question, Yes, is laid down before the call. Hint then enters
    // the symbol and returns the cell number.
    Prompter.Answers = {true};
    const int cell = play::Hint(TheGame, s);
    ASSERT_GT(cell, 0);
    const std::string solution = SolutionOf(kStubborn, 3);
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_TRUE(Prompter.Log[0].Question);
    // Turns the cell number back into row and column: cell 12 gives 11 / 9 + 1 = 2 and 11 % 9 + 1
    // = 3.
    const int row = (cell - 1) / 9 + 1, column = (cell - 1) % 9 + 1;
    EXPECT_EQ(Prompter.Log[0].Text,
              SolutionHintText(row, column, solution[static_cast<size_t>(cell - 1)]) + "\r\nPut number in place ?");
    EXPECT_EQ(TheGame.play.Symbol(cell), solution[static_cast<size_t>(cell - 1)]);
    // No step to draw: the cell and its symbol only.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_TRUE(drawn[0].Shaded.empty());
    EXPECT_TRUE(drawn[0].Outlined.empty());
    EXPECT_TRUE(drawn[0].Struck.empty());
    EXPECT_EQ(drawn[0].Placed.Cell, cell);
}

TEST_F(BySearch, WithAdvancedTechniquesTheStubbornPuzzleIsSolvedBeforeAnySearch) {
    // The option is on for a new player; guessing comes after the tier, the search last.
    EXPECT_TRUE(Options{}.UseAdvanced);
    const std::string solution = SolutionOf(kStubborn, 3);
    // Guessing is switched on and the advanced option is left at its default, so all three means
    // are available and the log shows which one finished the puzzle.
    TheGame.options.UseGuessing = true;
    TheGame.play.PutPuzzle(kStubborn);
    const play::SolveResult r = play::Solve(TheGame, Seams());
    EXPECT_TRUE(r.Solved);
    EXPECT_FALSE(r.BySearch);
    EXPECT_EQ(TheGame.play.GridString(), solution);
    const std::string& log = TheGame.lastReport.Log;
    EXPECT_EQ(log.find("Solving using search"), std::string::npos);
    // Stops the test before front() is called on an empty list, which would be undefined.
    ASSERT_FALSE(TheGame.lastReport.TierSteps.empty());
    EXPECT_NE(log.find(advanced::SectionHeader(TheGame.lastReport.TierSteps.front().Kind)), std::string::npos);
    for (const std::string& text : Prompter.Texts()) EXPECT_EQ(text.find("search"), std::string::npos) << text;
}

TEST_F(BySearch, HintNamesTheAdvancedTechniqueOnlyWithTheOption) {
    // The seven give no hint here; the tier's step does, the search's hint without it.
    const std::string puzzle = "400600300010020060008007001900800500040050010000002007500000600030080040000009005";
    const std::string solution = SolutionOf(puzzle, 3);
    for (const bool advanced : {true, false}) {
        SCOPED_TRACE(advanced);
        Prompter.Clear();
        TheGame.options.UseAdvanced = advanced;
        TheGame.play.PutPuzzle(puzzle);
        std::vector<StepDrawing> drawn;
        PlaySeams s = Seams();
        s.DrawAskedStep = [&drawn](const StepDrawing* d) {
            if (d) drawn.push_back(*d);
        };
        // With No as the answer Hint returns 0 and leaves the grid alone. The cell it offered
        // therefore has to be read from the drawing rather than from the return value.
        Prompter.Answers = {false};
        EXPECT_EQ(play::Hint(TheGame, s), 0);
        ASSERT_EQ(Prompter.Log.size(), 1u);
        const std::string& text = Prompter.Log[0].Text;
        ASSERT_EQ(drawn.size(), 1u);
        const int cell = drawn[0].Placed.Cell;
        ASSERT_GT(cell, 0);
        const int row = (cell - 1) / 9 + 1, column = (cell - 1) % 9 + 1;
        const char symbol = solution[static_cast<size_t>(cell - 1)];
        if (advanced) {
            // Just the opening is compared, up to the start of the reason in brackets, so the
            // check does not depend on which advanced technique is named.
            const std::string opening = "Row " + std::to_string(row) + " column " + std::to_string(column) +
                                        " could only be " + std::string(1, symbol) + " (after a";
            EXPECT_EQ(text.rfind(opening, 0), 0u) << text;
            EXPECT_FALSE(drawn[0].Struck.empty()) << "the tier's strikes are drawn";
        } else {
            EXPECT_EQ(text, SolutionHintText(row, column, symbol) + "\r\nPut number in place ?");
        }
        EXPECT_EQ(TheGame.play.GridString(), puzzle) << "the player said No";
    }
}

TEST_F(BySearch, HintOnSeveralSolutionsSaysWhyThereIsNone) {
    TheGame.play.PutPuzzle(SeveralAndStuck());
    // Unlike a hint that the player turns down, this 0 comes with no question asked: the single
    // message gives the reason, and the grid must be the one that was put.
    EXPECT_EQ(play::Hint(TheGame, Seams()), 0);
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{
                                    "I'm sorry, but i dont have any hints\r\nThis puzzle has more than 2 solutions, and "
                                    "no technique Kelmora knows settles a cell of it."});
    EXPECT_EQ(TheGame.play.GridString(), SeveralAndStuck());
}

TEST_F(BySearch, AKeptSolveComesBackWithItsClosingSection) {
    TheGame.options.UseGuessing = true;
    // The seven methods alone: the advanced tier would finish it.
    TheGame.options.UseAdvanced = false;
    TheGame.play.PutPuzzle(kStubborn);
    play::Solve(TheGame, Seams());
    // A copy, not a reference, because the recall may write to lastReport and the comparison would
    // then be of the log with itself.
    const std::string log = TheGame.lastReport.Log;
    // Makes sure that the closing section is there to begin with; otherwise two equal logs without
    // it would pass.
    ASSERT_NE(log.find("Solving using search"), std::string::npos);
    ASSERT_TRUE(play::RecallSolve(TheGame, true));
    EXPECT_EQ(TheGame.lastReport.Log, log);
}

} // namespace
} // namespace kel::test
