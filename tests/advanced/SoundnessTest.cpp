// The tier over the hard puzzles kept with the tests: from the givens, singles and the
// tier's steps in turn, every strike checked against the puzzle's one solution (found by
// the solution counter); a forcing chain's implications checked to replay as singles.
// The share of puzzles solved to the end this way is printed (a figure, not a goal); the
// tier is expected to finish some of the first list, while the second needs more than it.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <iostream>

#include "advanced/AdvancedFixture.h"
#include "advanced/LargePuzzles.h"
#include "solver/SolutionCounter.h"
#include "support/SolverRig.h"

namespace kel::test {
namespace {

using namespace kel::advanced;

struct Walk {
    bool Solved = false;
    int Steps = 0;
    std::array<int, TechniqueCount> Used{};
};

// Singles and the tier until the grid is complete or the tier finds nothing; every
// strike and every placement agrees with the solution.
Walk WalkToTheEnd(const std::string& puzzle, const std::string& solution, int blockSize) {
    Walk walk;
    std::optional<Position> start = Position::FromPuzzle(puzzle, blockSize);
    EXPECT_TRUE(start);
    if (!start) return walk;
    Position p = *start;
    const AdvancedOptions options{.UniqueSolution = true};
    auto symbolOf = [&](int cell) { return static_cast<int>(AllSymbols.find(solution[static_cast<size_t>(cell - 1)])); };
    for (int round = 0; round < 2 * p.Cells(); ++round) {
        EXPECT_TRUE(SettleSingles(p)) << puzzle;
        for (int k = 1; k <= p.Cells(); ++k)
            EXPECT_TRUE((p.At(k) >> symbolOf(k)) & 1u) << puzzle << " lost the solution's symbol at " << CellName(k, p.N());
        if (::testing::Test::HasFailure()) return walk;
        if (p.Complete()) {
            walk.Solved = true;
            return walk;
        }
        const std::optional<AdvancedStep> step = FindAdvancedStep(p, options);
        if (!step) return walk;
        for (const Candidate& c : step->Strikes)
            EXPECT_NE(c.Symbol, symbolOf(c.Cell)) << puzzle << ": " << StepText(p, *step);
        if (::testing::Test::HasFailure()) return walk;
        ++walk.Used[static_cast<size_t>(step->Kind)];
        ++walk.Steps;
        EXPECT_GT(ApplyAdvancedStep(p, *step), 0) << StepText(p, *step);
    }
    return walk;
}

void WalkList(const char* file, bool someSolved) {
    const std::vector<std::string> puzzles = ReadPuzzles(file, 1000);
    ASSERT_FALSE(puzzles.empty()) << file;
    int solved = 0;
    std::array<int, TechniqueCount> used{};
    for (const std::string& puzzle : puzzles) {
        std::string solution;
        ASSERT_EQ(CountSolutions(puzzle, 3, 2, &solution), 1) << puzzle;
        const Walk walk = WalkToTheEnd(puzzle, solution, 3);
        if (::testing::Test::HasFailure()) return;
        solved += walk.Solved ? 1 : 0;
        for (int t = 0; t < TechniqueCount; ++t) used[static_cast<size_t>(t)] += walk.Used[static_cast<size_t>(t)];
    }
    std::cout << file << ": " << solved << " of " << puzzles.size() << " solved by singles and the tier; steps:";
    for (int t = 0; t < TechniqueCount; ++t)
        if (used[static_cast<size_t>(t)] > 0) std::cout << " " << TechniqueName(static_cast<Technique>(t)) << " " << used[static_cast<size_t>(t)];
    std::cout << "\n";
    if (someSolved) {
        EXPECT_GT(solved, 0);
    }
}

TEST(AdvancedSoundness, EveryStrikeKeepsTheSolutionOnHardTop) { WalkList("hard-top1465.txt", true); }
TEST(AdvancedSoundness, EveryStrikeKeepsTheSolutionOnHardForum) { WalkList("hard-forum-375.txt", false); }  // these need more than the tier

TEST(AdvancedSoundness, EveryStrikeKeepsTheSolutionOnLargeGrids) {
    for (int index = 0; index < 3; ++index) {
        const std::string puzzle = LargePuzzle(index, 150);
        std::string solution;
        ASSERT_EQ(CountSolutions(puzzle, 4, 2, &solution), 1);
        const Walk walk = WalkToTheEnd(puzzle, solution, 4);
        if (HasFailure()) return;
        std::cout << "16x16 puzzle " << index << ": " << (walk.Solved ? "solved" : "not solved") << " after "
                  << walk.Steps << " steps of the tier\n";
    }
}

// Replays a forcing chain's implications from its assumption: each is a single (or a
// confinement) of the position as the earlier ones leave it. Returns the position reached.
Position Replay(const Position& p, const AdvancedStep& step, const Candidate& assumption,
                const std::vector<Implication>& implications, int& confinements) {
    Position q = p;
    EXPECT_TRUE(q.Has(assumption.Cell, assumption.Symbol)) << StepText(p, step);
    Place(q, assumption.Cell, assumption.Symbol);
    for (const Implication& i : implications) {
        if (i.Within >= 0) {
            // A confinement: the symbol's places in the unit all lie in the other unit.
            bool strikes = false;
            for (int x = 0; x < q.N(); ++x) {
                const int c = q.Tab->Cell(i.Unit, x);
                if (!q.Has(c, i.Placed.Symbol)) continue;
                EXPECT_NE(std::find(i.Places.begin(), i.Places.end(), c), i.Places.end()) << StepText(p, step);
                bool inside = false;
                for (int y = 0; y < q.N(); ++y) inside = inside || q.Tab->Cell(i.Within, y) == c;
                EXPECT_TRUE(inside) << StepText(p, step);
            }
            for (int y = 0; y < q.N(); ++y) {
                const int c = q.Tab->Cell(i.Within, y);
                if (std::find(i.Places.begin(), i.Places.end(), c) != i.Places.end() || !q.Has(c, i.Placed.Symbol)) continue;
                q.Candidates[static_cast<size_t>(c)] &= static_cast<CandidateMask>(~(1u << i.Placed.Symbol));
                strikes = true;
            }
            EXPECT_TRUE(strikes) << StepText(p, step);
            // Named in the log line: "6 in block [D4] is only in row E".
            std::string words(1, AllSymbols[static_cast<size_t>(i.Placed.Symbol)]);
            words += " in ";
            words += i.Unit < q.N() ? "row " : i.Unit < 2 * q.N() ? "column " : "block [";
            EXPECT_NE(StepText(p, step).find(words), std::string::npos) << StepText(p, step);
            EXPECT_NE(StepText(p, step).find(" is only in "), std::string::npos);
            ++confinements;
            continue;
        }
        EXPECT_TRUE(q.Has(i.Placed.Cell, i.Placed.Symbol)) << StepText(p, step);
        if (i.Unit < 0) {
            EXPECT_EQ(q.At(i.Placed.Cell), 1u << i.Placed.Symbol) << StepText(p, step);
        } else {
            int places = 0;
            for (int x = 0; x < q.N(); ++x) places += q.Has(q.Tab->Cell(i.Unit, x), i.Placed.Symbol) ? 1 : 0;
            EXPECT_EQ(places, 1) << StepText(p, step);
        }
        Place(q, i.Placed.Cell, i.Placed.Symbol);
    }
    return q;
}

// A contradiction replays to the named cell (or unit) left without the candidate it
// needs; each branch of a cell or unit forcing chain replays to the strike, and the
// branches cover every candidate of the cell or every place of the symbol in the unit.
void ExpectReplays(const Position& p, const AdvancedStep& step, int& confinements) {
    ASSERT_EQ(step.Kind, Technique::ForcingChain);
    if (step.Branches.empty()) {
        const Position q = Replay(p, step, step.Start, step.Implications, confinements);
        if (step.EmptyUnit < 0) {
            EXPECT_TRUE(q.Open(step.EmptyCell));
            EXPECT_EQ(q.At(step.EmptyCell), 0) << StepText(p, step);
        } else {
            for (int x = 0; x < q.N(); ++x) {
                const int c = q.Tab->Cell(step.EmptyUnit, x);
                EXPECT_FALSE((q.At(c) >> step.EmptySymbol) & 1u) << StepText(p, step);
            }
        }
        return;
    }
    ASSERT_EQ(step.Strikes.size(), 1u);
    const Candidate target = step.Strikes.front();
    std::vector<Candidate> covered;
    for (const auto& branch : step.Branches) {
        const Position q = Replay(p, step, branch.Assumption, branch.Implications, confinements);
        EXPECT_FALSE((q.At(target.Cell) >> target.Symbol) & 1u) << StepText(p, step);
        covered.push_back(branch.Assumption);
    }
    std::vector<Candidate> needed;
    if (step.ForcingUnit < 0) {
        for (unsigned rest = p.At(step.Start.Cell); rest != 0; rest &= rest - 1)
            needed.push_back({step.Start.Cell, std::countr_zero(rest)});
    } else {
        for (int x = 0; x < p.N(); ++x)
            if (p.Has(p.Tab->Cell(step.ForcingUnit, x), step.Start.Symbol)) needed.push_back({p.Tab->Cell(step.ForcingUnit, x), step.Start.Symbol});
    }
    EXPECT_EQ(covered, needed) << StepText(p, step);
}

TEST(AdvancedSoundness, ForcingChainsReplay) {
    int checked = 0, cells = 0, units = 0, confinements = 0;
    for (const std::string& puzzle : ReadPuzzles("hard-forum-375.txt", 100)) {
        std::optional<Position> p = Position::FromPuzzle(puzzle, 3);
        ASSERT_TRUE(p);
        ASSERT_TRUE(SettleSingles(*p));
        if (const auto step = FindForcingChain(*p, 60)) {
            ++checked;
            ExpectReplays(*p, *step, confinements);
        }
        if (const auto step = FindCellForcingChain(*p, 60)) {
            ++cells;
            ExpectReplays(*p, *step, confinements);
        }
        if (const auto step = FindUnitForcingChain(*p, 60)) {
            ++units;
            ExpectReplays(*p, *step, confinements);
        }
    }
    EXPECT_GT(checked, 0);
    EXPECT_GT(cells, 0);
    EXPECT_GT(units, 0);
    EXPECT_GT(confinements, 0);
}

// From the givens, the basic techniques and then the tier, as the benchmark walks: where
// the tier gives no step of at most 30 cells the solution's symbol goes into a cell. Every
// candidate the basics leave and every strike of the tier agrees with the solution, and
// every forcing chain of the walk replays (cell and unit forcing chains among them).
void WalkWithBasics(const std::string& puzzle, int blockSize, std::array<int, 3>& forcing) {
    std::string solution;
    ASSERT_EQ(CountSolutions(puzzle, blockSize, 2, &solution), 1) << puzzle;
    std::optional<Position> start = Position::FromPuzzle(puzzle, blockSize);
    ASSERT_TRUE(start);
    Position p = *start;
    auto symbolOf = [&](int cell) { return static_cast<int>(AllSymbols.find(solution[static_cast<size_t>(cell - 1)])); };
    const AdvancedOptions options{.UniqueSolution = true};
    int confinements = 0;
    for (int round = 0; round < 4 * p.Cells(); ++round) {
        const BasicsOutcome outcome = SettleBasics(p);
        ASSERT_NE(outcome, BasicsOutcome::Broken) << puzzle;
        for (int k = 1; k <= p.Cells(); ++k)
            ASSERT_TRUE((p.At(k) >> symbolOf(k)) & 1u) << puzzle << " lost the solution's symbol at " << CellName(k, p.N());
        if (outcome == BasicsOutcome::Complete) {
            EXPECT_EQ(p.Text(), solution);
            return;
        }
        const std::optional<AdvancedStep> step = FindAdvancedStep(p, options);
        if (step) {
            for (const Candidate& c : step->Strikes) ASSERT_NE(c.Symbol, symbolOf(c.Cell)) << puzzle << ": " << StepText(p, *step);
            if (step->Kind == Technique::ForcingChain) {
                ExpectReplays(p, *step, confinements);
                ++forcing[step->ForcingUnit >= 0 ? 2 : step->Branches.empty() ? 0 : 1];
            }
        }
        if (step && step->CellsSpanned <= 30) {
            ASSERT_GT(ApplyAdvancedStep(p, *step), 0) << StepText(p, *step);
            continue;
        }
        int open = 1;
        while (!p.Open(open)) ++open;
        ASSERT_TRUE(Place(p, open, symbolOf(open)));
    }
    ADD_FAILURE() << puzzle << " was not finished";
}

TEST(AdvancedSoundness, BasicsThenTierKeepTheSolution) {
    std::array<int, 3> forcing{};  // contradictions, cell and unit forcing chains
    for (const std::string& puzzle : ReadPuzzles("hard-forum-375.txt", 20)) {
        WalkWithBasics(puzzle, 3, forcing);
        if (HasFailure()) return;
    }
    for (int index = 0; index < 2; ++index) {
        WalkWithBasics(LargePuzzle(index, 170), 4, forcing);
        if (HasFailure()) return;
    }
    std::cout << "forcing chains replayed: " << forcing[0] << " contradictions, " << forcing[1] << " cell, " << forcing[2]
              << " unit\n";
    EXPECT_GT(forcing[0], 0);
}

} // namespace
} // namespace kel::test
