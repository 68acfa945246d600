// The advanced tier inside a solver run (RunOptions::Advanced): it runs only where methods
// 2 to 8 are stuck, records its steps with their patterns, logs them under a section of
// their own, strikes nothing of the solution, and names itself in a hint that follows
// from it. Without the option a run is the seven methods' run.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <iostream>
#include <string>

#include "play/SolveWalk.h"
#include "solver/SolutionCounter.h"
#include "solver/Solver.h"
#include "support/SolverRig.h"

namespace kel::test {
namespace {

// From the hard list: the seven methods are stuck after the givens; the tier takes a step,
// the seven go on after it, and the two finish the puzzle.
const std::string RunPuzzle = "400030000000600800000000001000050090080000600070200000000102700503000040900000000";
// The seven give no hint here; after the tier's step they settle a cell.
const std::string HintPuzzle = "400600300010020060008007001900800500040050010000002007500000600030080040000009005";

std::string SolutionOf(const std::string& puzzle) {
    std::string solution;
    EXPECT_EQ(CountSolutions(puzzle, 3, 2, &solution), 1) << puzzle;
    return solution;
}

size_t FirstTierStep(const SolveReport& report) {
    for (size_t i = 0; i < report.Steps.size(); ++i)
        if (report.Steps[i].Entry == Method::Advanced) return i;
    return report.Steps.size();
}

TEST(AdvancedRun, TheTierTakesOverWhereTheSevenAreStuckAndTheLadderGoesOn) {
    const std::string& puzzle = RunPuzzle;
    const SolveReport seven = SolvePuzzle(Puzzle{puzzle, 3});
    ASSERT_FALSE(seven.Result.Solved);
    const SolveReport tier = SolvePuzzle(Puzzle{puzzle, 3}, RunOptions{.Advanced = true});

    // Up to the tier's first step the run is the seven methods' run, to its stuck end.
    const size_t first = FirstTierStep(tier);
    ASSERT_LT(first, tier.Steps.size());
    ASSERT_FALSE(seven.Steps.empty());
    ASSERT_EQ(seven.Steps.back().Entry, Method::End);
    ASSERT_EQ(first, seven.Steps.size() - 1);
    for (size_t i = 0; i < first; ++i) EXPECT_EQ(tier.Steps[i], seven.Steps[i]) << "step " << i;

    // The step carries its pattern and strikes what the pattern strikes.
    const SolveStep& step = tier.Steps[first];
    ASSERT_TRUE(step.Counts);
    const advanced::AdvancedStep* pattern = tier.TierStepOf(step);
    ASSERT_NE(pattern, nullptr);
    ASSERT_GT(step.StruckCount, 0);
    for (int i = 0; i < step.StruckCount; ++i) {
        const CellMark& m = step.Struck[static_cast<size_t>(i)];
        for (unsigned rest = m.Symbols; rest != 0; rest &= rest - 1) {
            const advanced::Candidate c{m.Cell, std::countr_zero(rest)};
            EXPECT_NE(std::find(pattern->Strikes.begin(), pattern->Strikes.end(), c), pattern->Strikes.end());
        }
    }
    // And the ladder goes on from the top after it: a method of the seven follows.
    bool sevenAfter = false;
    for (size_t i = first + 1; i < tier.Steps.size(); ++i) {
        const Method m = tier.Steps[i].Technique;
        sevenAfter = sevenAfter || (m != Method::Advanced && m != Method::End && m != Method::Placement);
    }
    EXPECT_TRUE(sevenAfter);
    EXPECT_TRUE(tier.Result.Solved);
    EXPECT_EQ(tier.DecidedCells(), SolutionOf(puzzle));
    EXPECT_NE(tier.MethodTrail.find('9'), std::string::npos) << tier.MethodTrail;

    // The log: the seven's log up to where they were stuck, then the tier's section header
    // and its line, as the walk lists them.
    const std::string header = advanced::SectionHeader(pattern->Kind);
    EXPECT_NE(tier.Log.find("\r\n" + header + "\r\n"), std::string::npos);
    const std::vector<WalkLine> walk = WalkLines(tier);
    bool headerListed = false, lineListed = false;
    for (size_t i = 0; i < walk.size(); ++i) {
        if (walk[i].Section && walk[i].Text == header) {
            headerListed = true;
            ASSERT_LT(i + 1, walk.size());
            EXPECT_EQ(walk[i + 1].Step, static_cast<int>(first));
        }
        if (walk[i].Step == static_cast<int>(first)) {
            lineListed = true;
            EXPECT_NE(tier.Log.find(walk[i].Text), std::string::npos);
            std::string line = walk[i].Text, name(advanced::TechniqueName(pattern->Kind));
            std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return std::tolower(c); });
            std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
            EXPECT_NE(line.find(name), std::string::npos) << walk[i].Text;
        }
    }
    EXPECT_TRUE(headerListed);
    EXPECT_TRUE(lineListed);
    // The position before the step (as the walk and the board replay it) is the seven's
    // stuck end.
    const StepPosition before = PositionBefore(tier.Steps, first, 3);
    for (int k = 1; k <= 81; ++k)
        if (before.Cells[static_cast<size_t>(k - 1)] == '0') {
            EXPECT_EQ(before.Candidates[static_cast<size_t>(k)], seven.Candidates[static_cast<size_t>(k)]) << CellName(k, 9);
        }
}

TEST(AdvancedRun, WhereTheSevenFinishTheTierNeverRuns) {
    // Puzzles the seven methods solve: with the tier allowed, the run and its log are the same.
    int compared = 0;
    for (const std::string& puzzle : ReadPuzzles("17clue-49158.txt", 30)) {
        const SolveReport seven = SolvePuzzle(Puzzle{puzzle, 3});
        if (!seven.Result.Solved) continue;
        const SolveReport tier = SolvePuzzle(Puzzle{puzzle, 3}, RunOptions{.Advanced = true, .UniqueSolution = true});
        EXPECT_EQ(tier.Log, seven.Log) << puzzle;
        EXPECT_EQ(tier.Steps, seven.Steps) << puzzle;
        EXPECT_TRUE(tier.TierSteps.empty());
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

TEST(AdvancedRun, WithoutTheOptionAHardRunIsTheSevenMethodsRun) {
    // The option off is the default; the tier's records stay empty and nothing says "9".
    for (const std::string& puzzle : ReadPuzzles("hard-top1465.txt", 5)) {
        for (const bool guessing : {false, true}) {
            const SolveReport off = SolvePuzzle(Puzzle{puzzle, 3}, RunOptions{.Guessing = guessing, .Advanced = false});
            EXPECT_TRUE(off.TierSteps.empty());
            for (const SolveStep& s : off.Steps) EXPECT_NE(s.Entry, Method::Advanced);
            EXPECT_EQ(off.Log.find("Solving using X-Wing"), std::string::npos);
            EXPECT_EQ(off.Log, SolvePuzzle(Puzzle{puzzle, 3}, RunOptions{.Guessing = guessing}).Log);
        }
    }
}

// Every candidate a run's steps strike and every cell they place agrees with the solution.
void ExpectTrueToTheSolution(const SolveReport& run, const std::string& puzzle, const std::string& solution, int& tierSteps) {
    const int N = 9;
    for (const SolveStep& step : run.Steps) {
        if (step.Entry == Method::Guessing) return;  // what follows a guess may be undone
        const bool tier = step.Entry == Method::Advanced;
        for (int i = 0; i < step.StruckCount; ++i) {
            const CellMark& m = step.Struck[static_cast<size_t>(i)];
            ASSERT_GE(m.Cell, 1);
            ASSERT_LE(m.Cell, N * N);
            const auto bit = static_cast<CandidateMask>(1u << AllSymbols.find(solution[static_cast<size_t>(m.Cell - 1)]));
            ASSERT_EQ(m.Symbols & bit, 0) << puzzle << ": step " << (tier ? "of the tier " : "") << "strikes the solution at "
                                          << CellName(m.Cell, N);
        }
        if (tier && step.Counts) ++tierSteps;
    }
    for (int k = 1; k <= N * N; ++k) {
        const CandidateMask m = run.Candidates[static_cast<size_t>(k)];
        const auto bit = static_cast<CandidateMask>(1u << AllSymbols.find(solution[static_cast<size_t>(k - 1)]));
        if (!run.GuessUsed) {
            ASSERT_NE(m & bit, 0) << puzzle << " lost the solution at " << CellName(k, N);
        }
    }
}

TEST(AdvancedRun, EveryStrikeOfTheTierInFullRunsKeepsTheSolution) {
    int tierSteps = 0, solved = 0, runs = 0;
    for (const char* file : {"hard-forum-375.txt", "hard-top1465.txt"}) {
        for (const std::string& puzzle : ReadPuzzles(file, 1000)) {
            const std::string solution = SolutionOf(puzzle);
            const SolveReport run =
                SolvePuzzle(Puzzle{puzzle, 3}, RunOptions{.LogText = false, .Advanced = true, .UniqueSolution = true});
            ExpectTrueToTheSolution(run, puzzle, solution, tierSteps);
            if (::testing::Test::HasFatalFailure()) return;
            if (run.Result.Solved) {
                ++solved;
                EXPECT_EQ(run.DecidedCells(), solution) << puzzle;
            }
            ++runs;
        }
    }
    std::cout << solved << " of " << runs << " hard puzzles solved by the seven and the tier, " << tierSteps
              << " tier steps\n";
    EXPECT_GT(tierSteps, runs);
}

TEST(AdvancedRun, GuessingComesAfterTheTier) {
    // The puzzle the Parts' guessing cannot finish: with the tier before any guess the
    // run completes it.
    const std::string puzzle = "800000000003600000070090200050007000000045700000100030001000068008500010090000400";
    const std::string solution = SolutionOf(puzzle);
    const SolveReport run = SolvePuzzle(Puzzle{puzzle, 3}, RunOptions{.Guessing = true, .Advanced = true, .UniqueSolution = true});
    int tierSteps = 0;
    ExpectTrueToTheSolution(run, puzzle, solution, tierSteps);
    EXPECT_GT(tierSteps, 0);
    // Every tier step comes before the first guess.
    const size_t first = FirstTierStep(run);
    for (size_t i = 0; i < first && i < run.Steps.size(); ++i) EXPECT_NE(run.Steps[i].Entry, Method::Guessing);
    EXPECT_TRUE(run.Result.Solved);
    EXPECT_EQ(run.DecidedCells(), solution);
}

TEST(AdvancedRun, AHintAfterATierStepNamesTheTechnique) {
    const std::string& puzzle = HintPuzzle;
    const std::string solution = SolutionOf(puzzle);
    // The seven give no hint here.
    EXPECT_FALSE(FindHint(Puzzle{puzzle, 3}));

    SolveReport run;
    const std::optional<CellHint> hint = FindHint(Puzzle{puzzle, 3}, StandardBudget(), &run, HintOptions{.Advanced = true});
    ASSERT_TRUE(hint);
    ASSERT_TRUE(hint->Tier);
    EXPECT_EQ(hint->Symbol, std::string(1, solution[static_cast<size_t>(hint->Cell - 1)]));
    const std::string sentence = "Row " + std::to_string(hint->Row) + " column " + std::to_string(hint->Column) +
                                 " could only be " + hint->Symbol + " (after " + TierStepPhrase(*hint->Tier) + ")";
    EXPECT_EQ(hint->Text, sentence);
    EXPECT_NE(hint->Text.find(advanced::TechniqueName(hint->Tier->Kind)), std::string::npos);
    // The hint run's report keeps the step and its pattern, for the board to draw.
    ASSERT_FALSE(run.TierSteps.empty());
    EXPECT_EQ(run.TierSteps.back(), *hint->Tier);
    EXPECT_LT(FirstTierStep(run), run.Steps.size());
}

TEST(AdvancedRun, HintsOfTheSevenKeepTheirSentences) {
    // Where a technique of the seven gives the hint, the option changes nothing.
    for (const std::string& puzzle : ReadPuzzles("17clue-49158.txt", 10)) {
        const std::optional<CellHint> seven = FindHint(Puzzle{puzzle, 3});
        const std::optional<CellHint> tier = FindHint(Puzzle{puzzle, 3}, StandardBudget(), nullptr, HintOptions{.Advanced = true});
        ASSERT_EQ(seven.has_value(), tier.has_value()) << puzzle;
        if (!seven) continue;
        EXPECT_EQ(tier->Text, seven->Text);
        EXPECT_EQ(tier->Placement(), seven->Placement());
        EXPECT_FALSE(tier->Tier);
    }
}

TEST(AdvancedRun, PhrasesNameTheTechniqueAndItsSymbol) {
    struct Case {
        advanced::Technique Kind;
        int Symbol;
        const char* Phrase;
    };
    const Case cases[] = {
        {advanced::Technique::XWing, 6, "an X-Wing on 7"},
        {advanced::Technique::Swordfish, 0, "a Swordfish on 1"},
        {advanced::Technique::XYWing, -1, "an XY-Wing"},
        {advanced::Technique::WWing, -1, "a W-Wing"},
        {advanced::Technique::SimpleColouring, 2, "a simple colouring on 3"},
        {advanced::Technique::ForcingChain, -1, "a forcing chain"},
    };
    for (const Case& c : cases) {
        advanced::AdvancedStep step;
        step.Kind = c.Kind;
        step.Symbol = c.Symbol;
        EXPECT_EQ(TierStepPhrase(step), c.Phrase);
    }
}

} // namespace
} // namespace kel::test
