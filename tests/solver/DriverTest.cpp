// The solve driver, hidden singles and guessing from the stuck position.
#include <gtest/gtest.h>

#include "fakes/FakeProgress.h"
#include "SolverFixture.h"
#include "solver/techniques/Techniques.h"

namespace kel::test {
namespace {

// Runs the solver from start to end and checks its log, score, candidates and counters. The first
// tests cover the driver on full, empty and cancelled grids; the next strike candidates by hand
// and call the hidden singles search directly. The guessing tests compare a run without guessing,
// which ends at the stuck position, with a run that guesses on from there, and replay the
// alternatives one by one to confirm which must fail. The last tests compare quiet with logged
// runs and reuse one solver over many stored puzzles. Log pieces are counted by searching again
// one character after each match, so overlapping matches count too.
int CountOf(const std::string& text, const std::string& piece) {
    int n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// ---- Driver ----------------------------------------------------------------------------

TEST(Solve, FullGridIsCompleteAtOnce) {
    Engine e;
    e.Load(PatternGrid(3));
    EXPECT_TRUE(e.Solve());
    const std::string log = SolverPeer::Log(e.solver);
    // The givens are placed one by one like any other cell, so a full grid logs 81 placements and
    // counts down to 0.
    EXPECT_EQ(CountOf(log, "Set cell ["), 81);
    const size_t last = log.rfind("Set cell [");
    // The search starts at the last placement, so an earlier line cannot satisfy it.
    EXPECT_NE(log.find("(0 to go)\r\n", last), std::string::npos);
    EXPECT_NE(log.find("\r\n\r\nnumber of possible solution is 1\r\nLast status\r\n\r\n |"), std::string::npos);
    // Placing the givens already completes the grid, so no second method opens a section.
    EXPECT_EQ(CountOf(log, "Solving using method"), 1);
    EXPECT_EQ(SolverPeer::State(e.solver).CellsToGo, 0);
    EXPECT_EQ(SolverPeer::State(e.solver).MethodTrail, "1");
    EXPECT_EQ(SolverPeer::State(e.solver).CurrentMethod, Method::End);
    EXPECT_EQ(SolverPeer::State(e.solver).LastLoggedMethod, Method::End);
    EXPECT_EQ(e.Grid(), PatternGrid(3));
}

TEST(Solve, StuckWithoutGuessingWritesOnlyTheSummary) {
    Engine e;
    e.Load(std::string(81, '0'));
    EXPECT_FALSE(e.Solve());
    const auto lines = e.Lines();
    // Three summary lines (blank, count, Last status) and twelve of the drawing: a blank, the
    // column header, the rule and nine rows.
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "minimum possible solution is 1");
    EXPECT_EQ(lines[2], "Last status");
    EXPECT_EQ(lines[3], "");
    // Each open cell shows all nine candidates, so the rule is nine columns of width 9, which
    // makes 81 dashes.
    EXPECT_EQ(lines[5], std::string(81, '-'));
    EXPECT_FALSE(SolverPeer::State(e.solver).GuessUsed);
    EXPECT_EQ(SolverPeer::State(e.solver).DifficultyScore, 0);
}

TEST(Solve, LeavesShowingTheProgressWindowToItsCaller) {
    // The solver only asks the window whether the player cancelled; the game shows it
    // with its own caption (SolvingCommandsTest).
    Engine e;
    FakeProgress progress;
    e.run.Progress = &progress;
    e.Load(PatternGrid(3));
    EXPECT_TRUE(e.Solve());
    EXPECT_TRUE(progress.Events.empty());
}

TEST(Solve, StopsWhenThePlayerCancels) {
    Engine e;
    FakeProgress progress;
    // Cancel is set before the run starts. An empty grid with guessing on would otherwise go on to
    // guess, so GuessUsed staying false shows that the stop came first.
    progress.Cancel = true;
    e.run.Progress = &progress;
    e.run.Guessing = true;
    e.Load(std::string(81, '0'));
    const kel::RunResult result = e.SolveRun();
    EXPECT_FALSE(result.Solved);
    EXPECT_TRUE(result.Stopped);
    EXPECT_FALSE(SolverPeer::State(e.solver).GuessUsed);
    // A cancelled run still closes its log with the summary.
    EXPECT_NE(SolverPeer::Log(e.solver).find("minimum possible solution is 1"), std::string::npos);
    EXPECT_TRUE(progress.Events.empty()) << "the solver only asks the window about Cancel";
}

// ---- Hidden singles --------------------------------------------------------------------

TEST(HiddenSingles, BlocksThenRowsThenColumns) {
    Engine e;
    for (int p = 0; p < 9; ++p) {
        // BlockCell gives cell numbers counted from 1, while CellAt below takes row and column
        // counted from 0. E6 is 4 * 9 + 6 = 42.
        const int inBlock = e.model.Geo().BlockCell(4, p);
        if (inBlock != 42) e.Strike(inBlock, "7");       // only E6 holds 7 in the middle block
        if (p != 7) e.Strike(e.model.CellAt(2, p), "3");  // only C8 holds 3 in row C
        if (p != 6) e.Strike(e.model.CellAt(p, 1), "9");  // only G2 holds 9 in column 2
    }
    // With both methods equal, no section header is written and the log holds the entries alone.
    SolverPeer::State(e.solver).CurrentMethod = SolverPeer::State(e.solver).LastLoggedMethod = Method::HiddenSingles;
    EXPECT_TRUE(FindHiddenSingles(e.Steps()));
    // The three cells share no row, column or block, so no placement disturbs the next and the
    // order of the lines shows the search order alone.
    const std::vector<std::string> expected = {
        "Number 7 appearce only once at [E6] in block [D4]",
        "Set cell [E6] to 7: Removing 7 from related row, column & block (80 to go)",
        "Number 3 appearce only once at [C8] in row C",
        "Set cell [C8] to 3: Removing 3 from related row, column & block (79 to go)",
        "Number 9 appearce only once at [G2] in column 2",
        "Set cell [G2] to 9: Removing 9 from related row, column & block (78 to go)",
    };
    EXPECT_EQ(e.Lines(), expected);
    // Three hidden singles at 30 points each; the placements that follow them add nothing.
    EXPECT_EQ(SolverPeer::State(e.solver).DifficultyScore, 90);
    EXPECT_EQ(SolverPeer::State(e.solver).MethodTrail, "2");
    // Nothing left to find.
    const size_t taken = SolverPeer::State(e.solver).Steps.size();
    EXPECT_FALSE(FindHiddenSingles(e.Steps()));
    EXPECT_EQ(SolverPeer::LogSince(e.solver, taken), "");
}

TEST(HiddenSingles, SixteenBySixteenLettersCountLikeDigits) {
    Engine e(4);
    // G stays possible only in the last cell of row P, which is 15 * 16 + 16 = 256.
    for (int c = 0; c < 15; ++c) e.Strike(e.model.CellAt(15, c), "G");
    SolverPeer::State(e.solver).CurrentMethod = SolverPeer::State(e.solver).LastLoggedMethod = Method::HiddenSingles;
    EXPECT_TRUE(FindHiddenSingles(e.Steps()));
    EXPECT_EQ(e.Lines().at(0), "Number G appearce only once at [P16] in row P");
    EXPECT_EQ(e.Cand(256), "G");
}

TEST(HiddenSingles, TwoSymbolsOfOneCellArePlacedInTurn) {
    // A contradiction: A5 is the only cell of row A holding 3 and the only one holding 8.
    Engine e;
    for (int c = 0; c < 9; ++c)
        if (c != 4) e.Strike(c + 1, "38");
    SolverPeer::State(e.solver).CurrentMethod = SolverPeer::State(e.solver).LastLoggedMethod = Method::HiddenSingles;
    EXPECT_TRUE(FindHiddenSingles(e.Steps()));
    const auto lines = e.Lines();
    // ASSERT, since the lines are indexed below. More may follow, because the search goes on after
    // the two placements.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Number 3 appearce only once at [A5] in row A");
    EXPECT_EQ(lines[1], "Set cell [A5] to 3: Removing 3 from related row, column & block (80 to go)");
    EXPECT_EQ(lines[2], "Number 8 appearce only once at [A5] in row A");
    // The count drops a second time although no further cell was filled. This is how it can fall
    // below zero by the end of a run.
    EXPECT_EQ(lines[3], "Set cell [A5] to 8: Removing 8 from related row, column & block (79 to go)");
    // The second placement replaces the first, so only 8 is left in the cell.
    EXPECT_EQ(e.Cand(5), "8");
}

TEST(HiddenSingles, StopsAtACapturedHintWithoutPlacing) {
    Engine e;
    for (int p = 0; p < 9; ++p)
        if (e.model.Geo().BlockCell(0, p) != 21) e.Strike(e.model.Geo().BlockCell(0, p), "7");
    e.run.HintMode = true;
    e.Resync();
    // True although nothing is placed: a captured hint counts as a step found, and HintFound tells
    // the two apart.
    EXPECT_TRUE(FindHiddenSingles(e.Steps()));
    EXPECT_TRUE(e.Steps().HintFound());
    EXPECT_EQ(SolverPeer::State(e.solver).HintSymbol, "7");
    // The cell keeps all nine candidates and the count stays at 81, so the capture happens before
    // the placement touches the grid.
    EXPECT_EQ(e.Cand(21), "123456789");
    EXPECT_EQ(SolverPeer::State(e.solver).CellsToGo, 81);
}

// ---- Guessing --------------------------------------------------------------------------


// The log as it stood at the stuck position: a run without guessing, less its summary.
std::string StuckLog(const SolveRecord& off) {
    // The cut falls before the line break that opens the summary. The text searched for is that of
    // an unfinished run; if it is absent, rfind gives npos and the whole log is returned.
    return off.Log.substr(0, off.Log.rfind("\r\nminimum possible solution is "));
}

// Solves from the stuck position with one guess in force and no further guessing.
bool Attempt(const std::string& puzzle, const std::vector<CandidateMask>& stuck, int cell, CandidateMask symbol) {
    Engine e;
    e.Load(puzzle);
    // The stuck candidates replace whatever loading the puzzle produced, so the replay starts
    // where the guessing run did. Slot 0 is unused, as cells count from 1.
    e.model.Candidates = stuck;
    e.model.Candidates[static_cast<size_t>(cell)] = symbol;
    e.Sync();
    SolverPeer::State(e.solver).CurrentMethod = Method::Guessing;
    e.Steps().PlaceCell(cell);
    // The driver's loop without guessing: the techniques in turn until the rows are
    // complete or none applies. The completeness test reads rows only; a successful
    // attempt is a valid grid.
    Run& s = e.Steps();
    // The chain stops at the first technique that finds something, and the next pass starts again
    // from hidden singles. A later technique is therefore reached only when all those before it
    // find nothing. The loop ends when the rows are complete or the whole chain fails.
    while (!s.RowsComplete() && (FindHiddenSingles(s) || FindLineInBlock(s) || FindBlockInLine(s) ||
                                 FindHiddenSubsets(s) || SettleSquares(s) || FindNakedPairs(s) || TryPlacements(s))) {
    }
    return s.RowsComplete() && IsValidSolution(e.Grid(), 3);
}

// Checks the givens only: a cell that is 0 in the puzzle may hold anything. The grid must be at
// least as long as the puzzle.
bool Consistent(const std::string& grid, const std::string& puzzle) {
    for (size_t i = 0; i < puzzle.size(); ++i)
        if (puzzle[i] != '0' && grid[i] != puzzle[i]) return false;
    return true;
}

TEST(Guessing, KeepsOnlyTheSuccessfulAttemptInTheLog) {
    const auto puzzles = ReadPuzzles("hard-top1465.txt", 60);
    ASSERT_EQ(puzzles.size(), 60u);
    int checked = 0, firstFailed = 0, nextCell = 0;
    for (const std::string& puzzle : puzzles) {
        const SolveRecord off = SolveOnce(puzzle, false, true);
        // Puzzles solved without guessing have no stuck position to compare, and those that
        // guessing cannot solve have no successful attempt to look for.
        if (off.Solved) continue;
        const SolveRecord on = SolveOnce(puzzle, true, true);
        if (!on.Solved) continue;
        ++checked;
        SCOPED_TRACE(puzzle);
        EXPECT_TRUE(on.GuessUsed);
        EXPECT_TRUE(IsValidSolution(on.Grid, 3));
        EXPECT_TRUE(Consistent(on.Grid, puzzle));
        const std::string stuck = StuckLog(off);
        // The guessing run must begin with the very same text as the run without guessing; guesses
        // only add to it.
        ASSERT_EQ(on.Log.substr(0, stuck.size()), stuck);
        // Failed attempts leave no trace, so a single guess is logged however many were tried.
        EXPECT_EQ(CountOf(on.Log, "Guessing "), 1);
        EXPECT_EQ(CountOf(on.Log, "\r\n\r\nSolving using guessing\r\nGuessing "), 1);
        EXPECT_NE(on.Log.find("\r\nminimum possible solution is "), std::string::npos);
        // A grid completed by a guess has not been shown to have only one solution, so the summary
        // keeps the wording for a minimum.
        EXPECT_EQ(on.Log.find("number of possible solution is"), std::string::npos);

        // Which alternative succeeded: every earlier one, in cell order and then in
        // candidate order at the stuck position, must fail.
        const size_t at = on.Log.find("Guessing ");
        // The symbol follows the nine characters of the searched text.
        const char symbol = on.Log[at + 9];
        // The rest starts with the cell name. For E5, row is 4 and column is 4, since stoi stops
        // at the closing bracket, and guessed becomes 4 * 9 + 4 + 1 = 41.
        const std::string name = on.Log.substr(on.Log.find('[', at) + 1);
        const int row = name[0] - 'A';
        const int column = std::stoi(name.substr(1)) - 1;
        const int guessed = row * 9 + column + 1;
        // Built only for its SymbolSet, which turns a bit position into the symbol printed in the
        // log.
        const GridModel model = [] { GridModel m; m.GRIDSIZE = 3; m.InitGridModel(); return m; }();
        int rank = 0, cellsBefore = 0;
        for (int cell = 1; cell <= guessed; ++cell) {
            const CandidateMask m = off.Candidates[cell];
            // Cells with fewer than two candidates offer no alternative, so they are not counted
            // as open cells.
            if (Run::CountOf(m) < 2) continue;
            if (cell < guessed) ++cellsBefore;
            for (int i = 0; i < 9; ++i) {
                const CandidateMask bit = static_cast<CandidateMask>(1u << i);
                if (!(m & bit)) continue;
                // This is the alternative named in the log. It must succeed, and what comes after
                // it was never tried.
                if (cell == guessed && model.SymbolSet[static_cast<size_t>(i)] == symbol) {
                    EXPECT_TRUE(Attempt(puzzle, off.Candidates, cell, bit));
                    break;
                }
                EXPECT_FALSE(Attempt(puzzle, off.Candidates, cell, bit));
                ++rank;
            }
        }
        // Each comparison adds 0 or 1: firstFailed counts puzzles where at least one alternative
        // failed first, nextCell those where the guess fell on a later open cell.
        firstFailed += rank > 0;
        nextCell += cellsBefore > 0;
        if (checked == 8) break;
    }
    EXPECT_GE(checked, 5);
    // These two checks keep the sample meaningful. If the first alternative worked for every
    // puzzle, the order of attempts would not be tested at all.
    EXPECT_GT(firstFailed, 0) << "no sample puzzle needed a second attempt";
    EXPECT_GT(nextCell, 0) << "no sample puzzle moved on to the next open cell";
}

TEST(Guessing, RunningOutLeavesTheStuckPosition) {
    // A puzzle with one solution that one guess at a time cannot reach: every attempt
    // from the stuck position gets stuck again.
    const std::string puzzle = "000000008003000400090020060000079000000061200060502070008000500010000020405000003";
    const SolveRecord off = SolveOnce(puzzle, false, true);
    const SolveRecord on = SolveOnce(puzzle, true, true);
    // The stuck position leaves open cells, so alternatives were tried and dropped.
    EXPECT_TRUE(std::any_of(off.Candidates.begin() + 1, off.Candidates.end(),
                            [](CandidateMask m) { return Run::CountOf(m) >= 2; }));
    EXPECT_FALSE(on.Solved);
    EXPECT_TRUE(on.GuessUsed);
    // When the alternatives run out, the log goes back to the stuck position and no summary is
    // added, unlike in the run without guessing.
    EXPECT_EQ(on.Log, StuckLog(off));
    EXPECT_EQ(on.Log.find("Guessing"), std::string::npos);
    // Candidates, score and counters must all be restored; anything left over from a dropped
    // attempt would show here.
    EXPECT_EQ(on.Candidates, off.Candidates);
    EXPECT_EQ(on.Score, off.Score);
    EXPECT_EQ(on.CellsToGo, off.CellsToGo);
    EXPECT_EQ(on.Solutions, off.Solutions);
}

// ---- Quiet and logged runs -------------------------------------------------------------

TEST(QuietRun, GivesTheSameFiguresAsTheLoggedRun) {
    auto puzzles = ReadPuzzles("hard-top1465.txt", 40);
    const auto easy = ReadPuzzles("17clue-49158.txt", 20);
    puzzles.insert(puzzles.end(), easy.begin(), easy.end());
    for (const bool guessing : {false, true}) {
        for (const std::string& puzzle : puzzles) {
            SCOPED_TRACE(puzzle);
            const SolveRecord text = SolveOnce(puzzle, guessing, true);
            const SolveRecord quiet = SolveOnce(puzzle, guessing, false);
            EXPECT_EQ(quiet.Log, "");
            EXPECT_FALSE(text.Log.empty());
            EXPECT_EQ(quiet.Solved, text.Solved);
            EXPECT_EQ(quiet.Candidates, text.Candidates);
            EXPECT_EQ(quiet.Score, text.Score);
            EXPECT_EQ(quiet.Trail, text.Trail);
            EXPECT_EQ(quiet.CellsToGo, text.CellsToGo);
            EXPECT_EQ(quiet.Solutions, text.Solutions);
            EXPECT_EQ(quiet.GuessUsed, text.GuessUsed);
            // The method last logged is kept up even when no text is written, so a quiet run can
            // be compared in this too.
            EXPECT_EQ(quiet.LastLogged, text.LastLogged);
            EXPECT_EQ(quiet.Current, text.Current);
        }
    }
}

TEST(QuietRun, CapturesTheSameHint) {
    const auto full = ReadPuzzles("hard-top1465.txt", 40);
    for (const std::string& source : full) {
        Engine a, b;
        // LogText is the only setting in which the two engines differ.
        b.run.LogText = false;
        for (Engine* e : {&a, &b}) {
            e->run.HintMode = true;
            e->Load(source);
            e->Solve();
        }
        SCOPED_TRACE(source);
        EXPECT_EQ(a.Steps().HintFound(), b.Steps().HintFound());
        EXPECT_EQ(SolverPeer::State(a.solver).HintRow, SolverPeer::State(b.solver).HintRow);
        EXPECT_EQ(SolverPeer::State(a.solver).HintColumn, SolverPeer::State(b.solver).HintColumn);
        EXPECT_EQ(SolverPeer::State(a.solver).HintSymbol, SolverPeer::State(b.solver).HintSymbol);
        EXPECT_EQ(SolverPeer::State(a.solver).HintText, SolverPeer::State(b.solver).HintText);
        EXPECT_EQ(SolverPeer::State(a.solver).DifficultyScore, SolverPeer::State(b.solver).DifficultyScore);
        // Equal candidates show that both runs stopped at the same step, and not merely with the
        // same sentence.
        EXPECT_EQ(a.model.Candidates, b.model.Candidates);
        EXPECT_EQ(SolverPeer::State(a.solver).LastLoggedMethod, SolverPeer::State(b.solver).LastLoggedMethod);
    }
}

// ---- Broader check on stored puzzles -----------------------------------------------------

TEST(HardPuzzles, EndCompleteAndConsistentOrAtTheStuckPosition) {
    const auto puzzles = ReadPuzzles("hard-top1465.txt", 200);
    ASSERT_EQ(puzzles.size(), 200u);
    Engine e;  // one solver for all: runs must not leak into each other
    e.run.Guessing = true;
    e.run.LogText = false;
    int solved = 0;
    for (const std::string& puzzle : puzzles) {
        e.Load(puzzle);
        const bool ok = e.Solve();
        const std::string grid = e.Grid();
        SCOPED_TRACE(puzzle);
        // Checked before the branch, so a run that ended stuck must keep its givens too.
        EXPECT_TRUE(Consistent(grid, puzzle));
        if (ok) {
            ++solved;
            EXPECT_TRUE(IsValidSolution(grid, 3));
            // A hidden single may place a cell a second time: "(-1 to go)" is a known reading.
            EXPECT_LE(SolverPeer::State(e.solver).CellsToGo, 0);
        } else {
            // An unsolved run must still have cells to fill, so a complete grid cannot be reported
            // as a failure.
            EXPECT_GT(SolverPeer::State(e.solver).CellsToGo, 0);
        }
    }
    EXPECT_GT(solved, 100);
}

} // namespace
} // namespace kel::test
