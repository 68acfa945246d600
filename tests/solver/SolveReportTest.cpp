// One solve call on a puzzle value: its report against the run state it leaves, the
// figures worked out from the steps, and the hint on a puzzle value.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "SolverFixture.h"

namespace kel::test {
namespace {

// Checks the solver's value interface, a puzzle string in and a report out, against independent
// sources for the same answers. One test compares each report with what a solver leaves behind
// after loading the same puzzle into its grid model, and another rebuilds the totals from the
// report's own steps. The hint tests do likewise for a single hint, and the last test moves to
// block size 4. The first three tests share one puzzle list, which mixes stored puzzles with one
// contradictory grid so that failing runs are compared too.
std::vector<std::string> Puzzles() {
    std::vector<std::string> puzzles = ReadPuzzles("hard-top1465.txt", 25);
    for (const std::string& p : ReadPuzzles("17clue-49158.txt", 10)) puzzles.push_back(p);
    // Givens that clash: the run stops at the conflict.
    std::string clash = PatternGrid(3).substr(0, 9) + std::string(72, '0');
    // Index 20 is row 3, column 3, and index 0 is row 1, column 1. The two 1s share only the first
    // block, so the conflict shows in no row or column.
    clash[20] = clash[0];
    puzzles.push_back(clash);
    return puzzles;
}

// The report holds what the run left in the solver's state (read through the peer).
TEST(SolveReport, HoldsWhatTheRunLeftInTheSolver) {
    for (const std::string& p : Puzzles()) {
        for (const bool guessing : {false, true}) {
            for (const bool text : {false, true}) {
                SCOPED_TRACE(p + (guessing ? " guessing" : "") + (text ? " text" : ""));
                const SolveRecord model = SolveOnce(p, guessing, text);
                const SolveReport report = SolvePuzzle(Puzzle{p, 3}, RunOptions{.Guessing = guessing, .LogText = text});
                EXPECT_EQ(report.Result.Solved, model.Solved);
                EXPECT_EQ(report.Log, model.Log);
                EXPECT_EQ(report.MethodTrail, model.Trail);
                EXPECT_EQ(report.Score, model.Score);
                EXPECT_EQ(report.CellsToGo, model.CellsToGo);
                EXPECT_EQ(report.SolutionCount, model.Solutions);
                EXPECT_EQ(report.GuessUsed, model.GuessUsed);
                EXPECT_EQ(report.CurrentMethod, model.Current);
                EXPECT_EQ(report.LastLoggedMethod, model.LastLogged);
                EXPECT_EQ(report.DecidedCells(), model.Grid);
                for (int k = 1; k <= 81; ++k) ASSERT_EQ(report.Candidates[static_cast<size_t>(k)], model.Candidates[static_cast<size_t>(k)]) << k;
            }
        }
    }
}

// The steps are the same with and without text, and the figures add up from them.
TEST(SolveReport, FiguresAddUpFromTheSteps) {
    for (const std::string& p : Puzzles()) {
        for (const bool guessing : {false, true}) {
            SCOPED_TRACE(p + (guessing ? " guessing" : ""));
            const SolveReport quiet = SolvePuzzle(Puzzle{p, 3}, RunOptions{.Guessing = guessing, .LogText = false});
            const SolveReport logged = SolvePuzzle(Puzzle{p, 3}, RunOptions{.Guessing = guessing, .LogText = true});
            // The same steps; the log is rendered from them, and says where each step's
            // text stands.
            EXPECT_EQ(quiet.Steps, logged.Steps);
            EXPECT_EQ(quiet.Log, "");
            std::vector<LogPlace> places;
            EXPECT_EQ(RenderLog(quiet, &places), logged.Log);
            ASSERT_EQ(places.size(), logged.Steps.size());
            for (const LogPlace& place : places) {
                EXPECT_LT(place.LineAt, static_cast<std::int32_t>(logged.Log.size()));
                if (place.HeaderAt >= 0) {
                    EXPECT_EQ(logged.Log.compare(static_cast<size_t>(place.HeaderAt), 14, "Solving using "), 0);
                }
            }

            std::int64_t points = 0;
            int placed = 0, squares = 0;
            for (const SolveStep& step : logged.Steps) {
                points += step.Points;
                placed += step.CellsDone;
                squares += step.DoublesSolutions ? 1 : 0;
            }
            EXPECT_EQ(points, logged.Score);
            EXPECT_EQ(81 - placed, logged.CellsToGo);
            if (logged.SolutionCount != 0) {
                EXPECT_EQ(logged.SolutionCount, std::uint64_t{1} << squares);
            }
            // A step the log has no line for adds nothing.
            for (const SolveStep& step : logged.Steps)
                if (!step.Counts) {
                    EXPECT_EQ(step.Points, 0);
                }
            // The trail: the method running at every change of the progress marker, once
            // in a row, never guessing. (The attempts guessing gave up left their steps out
            // but their methods in the trail.)
            std::string trail;
            Method marker = Method::End;
            for (const SolveStep& step : logged.Steps) {
                if (step.Marker == Method::End || step.Marker == marker) continue;
                marker = step.Marker;
                const int method = Number(step.Technique);
                if (step.Technique == Method::Guessing || method < 1 || method > 8) continue;
                const char digit = static_cast<char>('0' + method);
                if (trail.empty() || trail.back() != digit) trail += digit;
            }
            if (!logged.GuessUsed) {
                EXPECT_EQ(trail, logged.MethodTrail);
            }
        }
    }
}

TEST(SolveReport, HintOfTheFreeCallIsTheHintOfAReusedSolver) {
    for (const std::string& p : Puzzles()) {
        SCOPED_TRACE(p);
        SolverRig e;
        e.Load(p);
        const std::optional<CellHint> expected = e.FindHint();
        SolveReport run;
        const std::optional<CellHint> hint = FindHint(Puzzle{p, 3}, StandardBudget(), &run);
        const RunResult& outcome = run.Result;
        ASSERT_EQ(hint.has_value(), expected.has_value());
        if (hint) {
            EXPECT_EQ(hint->Placement(), expected->Placement());
            EXPECT_EQ(hint->Text, expected->Text);
        }
        EXPECT_EQ(outcome.Contradiction, e.solver.LastResult().Contradiction);
        EXPECT_EQ(outcome.ConflictCell, e.solver.LastResult().ConflictCell);
    }
}

// Replaying a run's steps from every cell open gives the candidates the run ended with:
// the steps say all a run did to the grid (the log's drawings and the walk rely on it).
TEST(SolveReport, ReplayingTheStepsGivesTheCandidatesTheRunEndedWith) {
    std::vector<std::pair<std::string, int>> puzzles;
    for (const std::string& p : Puzzles()) puzzles.emplace_back(p, 3);
    std::string sixteen = PatternGrid(4);
    for (int k = 1; k <= 256; k += 3) sixteen[static_cast<size_t>(k - 1)] = '0';
    puzzles.emplace_back(sixteen, 4);
    for (const auto& [p, n] : puzzles) {
        for (const bool guessing : {false, true}) {
            SCOPED_TRACE(p + (guessing ? " guessing" : ""));
            const SolveReport run = SolvePuzzle(Puzzle{p, n}, RunOptions{.Guessing = guessing, .LogText = false});
            const GridTables& t = TablesFor(n);
            std::array<CandidateMask, GridTables::MaxCells + 1> cand{};
            std::fill_n(cand.begin() + 1, t.Cells, static_cast<CandidateMask>((1u << t.N) - 1));
            for (const SolveStep& step : run.Steps) ReplayStep(cand.data(), t, step);
            EXPECT_EQ(cand, run.Candidates);
        }
    }
}

// Everything a report holds, for comparing two runs.
void ExpectSameReport(const SolveReport& a, const SolveReport& b) {
    EXPECT_EQ(a.Result.Solved, b.Result.Solved);
    EXPECT_EQ(a.Result.Contradiction, b.Result.Contradiction);
    EXPECT_EQ(a.Result.ConflictCell, b.Result.ConflictCell);
    EXPECT_EQ(a.Result.Undecided, b.Result.Undecided);
    EXPECT_EQ(a.BlockSize, b.BlockSize);
    EXPECT_EQ(a.Candidates, b.Candidates);
    EXPECT_EQ(a.Log, b.Log);
    EXPECT_EQ(a.SavedLog, b.SavedLog);
    EXPECT_EQ(a.Score, b.Score);
    EXPECT_EQ(a.MethodTrail, b.MethodTrail);
    EXPECT_EQ(a.SolutionCount, b.SolutionCount);
    EXPECT_EQ(a.CellsToGo, b.CellsToGo);
    EXPECT_EQ(a.GuessUsed, b.GuessUsed);
    EXPECT_EQ(a.CurrentMethod, b.CurrentMethod);
    EXPECT_EQ(a.LastLoggedMethod, b.LastLoggedMethod);
    EXPECT_EQ(a.Steps, b.Steps);
}

// A run's report is the same whatever ran before it on the same solver: a hint (which
// ends under the hint's method), a solve with guessing, a run on the other block size, a
// run on givens that clash.
TEST(SolveReport, ARunIsTheSameWhateverRanBeforeItOnTheSameSolver) {
    const std::vector<std::string> puzzles = Puzzles();
    std::string clash = puzzles.back();
    std::string sixteen = PatternGrid(4);
    for (int k : {1, 40, 77, 200, 256}) sixteen[static_cast<size_t>(k - 1)] = '0';
    const auto before = std::to_array<std::function<void(Solver&, const std::string&)>>({
        [](Solver& s, const std::string& p) { s.FindHint(Puzzle{p, 3}); },
        [](Solver& s, const std::string& p) { s.SolvePuzzle(Puzzle{p, 3}, RunOptions{.Guessing = true}); },
        [&](Solver& s, const std::string&) { s.SolvePuzzle(Puzzle{sixteen, 4}); },
        [&](Solver& s, const std::string&) { s.FindHint(Puzzle{clash, 3}); },
        [&](Solver& s, const std::string&) { s.SolvePuzzle(Puzzle{clash, 3}); },
    });
    for (size_t i = 0; i < puzzles.size(); i += 3) {
        const std::string& p = puzzles[i];
        const std::string& other = puzzles[(i + 1) % puzzles.size()];
        for (const bool guessing : {false, true}) {
            const RunOptions options{.Guessing = guessing, .SayHowManySolutions = true};
            const SolveReport fresh = SolvePuzzle(Puzzle{p, 3}, options);
            SolveReport freshHint;
            const std::optional<CellHint> freshHinted = FindHint(Puzzle{p, 3}, StandardBudget(), &freshHint);
            for (size_t b = 0; b < before.size(); ++b) {
                for (const std::string* earlier : {&p, &other}) {
                    SCOPED_TRACE(p + (guessing ? " guessing" : "") + " after run " + std::to_string(b) + " on " + *earlier);
                    Solver solver;
                    before[b](solver, *earlier);
                    ExpectSameReport(solver.SolvePuzzle(Puzzle{p, 3}, options), fresh);
                    before[b](solver, *earlier);
                    SolveReport hintRun;
                    const std::optional<CellHint> hinted = solver.FindHint(Puzzle{p, 3}, StandardBudget(), &hintRun);
                    ASSERT_EQ(hinted.has_value(), freshHinted.has_value());
                    if (hinted) {
                        EXPECT_EQ(hinted->Text, freshHinted->Text);
                    }
                    ExpectSameReport(hintRun, freshHint);
                }
            }
        }
    }
}

// The log reads on from an earlier run only when asked: after a hint settled by a
// placement the log opens without the placements' header, as the game's always has.
TEST(SolveReport, TheLogReadsOnFromTheMethodItIsToldToStartUnder) {
    const std::string p = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
    SolveReport hintRun;
    ASSERT_TRUE(FindHint(Puzzle{p, 3}, StandardBudget(), &hintRun).has_value());
    const SolveReport fresh = SolvePuzzle(Puzzle{p, 3});
    EXPECT_EQ(fresh.Log.rfind("\r\nSolving using method 1\r\n", 0), 0u) << fresh.Log.substr(0, 40);
    for (const Method under : {Method::Placement, Method::HiddenSingles}) {
        SCOPED_TRACE(Number(under));
        const SolveReport readOn = SolvePuzzle(Puzzle{p, 3}, RunOptions{.LogStartsUnder = under});
        // The figures and steps do not depend on it (but for the method the first step
        // follows); only the text before the first line.
        std::vector<SolveStep> steps = readOn.Steps;
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps[0].Follows, under);
        steps[0].Follows = Method::End;
        EXPECT_EQ(steps, fresh.Steps);
        EXPECT_EQ(readOn.Score, fresh.Score);
        const std::string firstLine = "Set cell [";
        const size_t at = fresh.Log.find(firstLine);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(readOn.Log.substr(readOn.Log.find(firstLine)), fresh.Log.substr(at));
        if (under == Method::Placement) {
            EXPECT_EQ(readOn.Log.find(firstLine), 0u);
        } else {
            // A drawing of the grid before the header, as at every change of method.
            EXPECT_EQ(readOn.Log.rfind("\r\n |", 0), 0u);
        }
    }
    // The hint's method is what the game hands on.
    EXPECT_NE(hintRun.LastLoggedMethod, Method::End);
}

TEST(SolveReport, AnyCharacterOutsideTheSymbolsIsAnEmptyCell) {
    const std::string zeros = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
    for (const char empty : {'.', '?', 'x'}) {
        SCOPED_TRACE(empty);
        std::string other = zeros;
        std::replace(other.begin(), other.end(), '0', empty);
        const std::optional<CellHint> expected = FindHint(Puzzle{zeros, 3});
        const std::optional<CellHint> hint = FindHint(Puzzle{other, 3});
        ASSERT_TRUE(hint.has_value());
        EXPECT_EQ(hint->Placement(), expected->Placement());
        EXPECT_EQ(SolvePuzzle(Puzzle{other, 3}).Log, SolvePuzzle(Puzzle{zeros, 3}).Log);
    }
}

TEST(SolveReport, SixteenBySixteen) {
    std::string p = PatternGrid(4);
    // The five cells lie in five different rows, so each row lacks one symbol and the solution is
    // unique.
    for (int k : {1, 40, 77, 200, 256}) p[static_cast<size_t>(k - 1)] = '0';
    const SolveReport report = SolvePuzzle(Puzzle{p, 4});
    EXPECT_TRUE(report.Result.Solved);
    EXPECT_EQ(report.CellCount, 256);
    EXPECT_EQ(report.DecidedCells(), PatternGrid(4));
    // Cell 256 was opened above, so its single candidate has to be worked out: (4 * 3 + 3 + 15) %
    // 16 = 14, the symbol F.
    EXPECT_EQ(report.CandidateText(256), PatternGrid(4).substr(255));
}

} // namespace
} // namespace kel::test
