// Grading: thresholds, rounding, trail weights, modes and windows, the shuffle, and
// trials spread over threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CreationTestSupport.h"
#include "book/Levels.h"
#include "creation/Generator.h"
#include "creation/Grading.h"
#include "fakes/ScriptedRandom.h"
#include "solver/PlacementsAlone.h"
#include "solver/SeveralSolutions.h"
#include "solver/SolutionCounter.h"
#include "support/SolverRig.h"

namespace kel::test {
namespace {

// Checks grading from the bottom up: first the pure rules that turn trails and scores into a
// level, then the shuffle, then whole gradings, and last the quick gradings the generator uses.
// Whole gradings run through a bench whose Ctx carries the random source, so what a grading
// returns depends on how many numbers were drawn from it before. Tests that compare two ways of
// grading therefore give each its own bench with the same seed and then compare results. The last
// test also compares the next number drawn, which shows whether both ways used up equally many.
TEST(GradingRules, ThresholdsApplyFromTheirLowerBound) {
    struct Case {
        double Rating;
        int GridSize;
        int Level;
    };
    // Most rows come in pairs, a bound and a value just under it. The bounds depend on the block
    // size: 200 already gives level 2 at size 3, while 249.99 is still level 1 at size 4.
    const Case cases[] = {
        {0, 3, 0},      {1.99, 3, 0},   {2, 3, 1},          {199.99, 3, 1},    {200, 3, 2},
        {2800, 3, 3},   {6000, 3, 4},   {28999.9, 3, 4},    {29000, 3, 5},     {69999.99, 3, 5},
        {70000, 3, 6},  {1e12, 3, 6},   {2, 4, 1},          {249.99, 4, 1},    {250, 4, 2},
        {7000, 4, 3},   {50000, 4, 4},  {100000, 4, 5},     {799999.9, 4, 5},  {800000, 4, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Number(LevelForRating(c.Rating, c.GridSize)), c.Level) << c.Rating << " size " << c.GridSize;
}

TEST(GradingRules, AveragesRoundHalfToEven) {
    struct Case {
        std::int64_t Sum, Count, Mean;
    };
    // Exact halves go to the even neighbour: 25/10 = 2.5 gives 2, 35/10 = 3.5 gives 4, and -25/10
    // = -2.5 gives -2. The last row has a sum beyond 32 bits that also ends in a half.
    const Case cases[] = {{25, 10, 2}, {35, 10, 4}, {15, 10, 2}, {26, 10, 3}, {24, 10, 2},
                          {5, 10, 0},  {7, 1, 7},   {0, 10, 0},  {-25, 10, -2},
                          {10'000'000'000'005, 10, 1'000'000'000'000}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.Sum, c.Count), c.Mean) << c.Sum;
}

TEST(GradingRules, TrailWeightsSumPositionTimesWeightIn64Bits) {
    EXPECT_EQ(TrailWeight(""), 0);
    EXPECT_EQ(TrailWeight("12"), 1 * 1 + 2 * 30);
    EXPECT_EQ(TrailWeight("1232"), 1 + 2 * 30 + 3 * 100 + 4 * 30);
    // Unknown symbols still take up a position, so the 8 counts as third and adds 3 * 600 = 1800.
    EXPECT_EQ(TrailWeight("9x8"), 3 * 600);  // unknown symbols weigh nothing
    // Indexed by the method's digit; entry 0 only fills the place before method 1 and is not
    // compared.
    const int weights[] = {0, 1, 30, 100, 100, 80, 100, 100, 600};
    for (int m = 1; m <= 8; ++m) EXPECT_EQ(MethodWeight(static_cast<char>('0' + m)), weights[m]);
    // 300 symbols with method 8 late in it: products far above 32767.
    std::string trail;
    for (int i = 0; i < 299; ++i) trail += (i % 2) ? '2' : '3';
    trail += '8';
    std::int64_t expected = 0;
    // Position k is index k - 1 in the trail, so odd positions hold '3' (100) and even ones '2'
    // (30). With the closing 8 the total is 3,100,500.
    for (int k = 1; k <= 299; ++k) expected += k * ((k - 1) % 2 ? 30 : 100);
    expected += 300 * 600;
    EXPECT_EQ(TrailWeight(trail), expected);
}

TEST(Shuffle, DrawsInOrderAndSwapsLinesOrGroups) {
    const std::string grid(SolutionGrid(3, 0));
    // Round 1: whole groups (0.9), columns (0.1), stacks 0 and 2 (f first draws 0 again).
    // Rounds 2..40: single lines (0.1), rows (0.9), rows 1 and 2 of band 0: 39 swaps.
    ScriptedRandom random{0.9, 0.1, 0.0, 0.0, 0.9};
    // Each round takes five numbers. Of three choices 0.4 picks 1, 0.7 picks 2 and 0.2 picks 0,
    // which gives the two rows and then their band.
    for (int r = 0; r < 39; ++r)
        for (double v : {0.1, 0.9, 0.4, 0.7, 0.2}) random.Numbers.push_back(v);
    const std::string out = ShufflePuzzle(random, 3, grid);
    // All 5 + 39 * 5 = 200 numbers must be used. One draw more would throw, one less would leave
    // the queue filled.
    EXPECT_TRUE(random.Numbers.empty());

    std::string expected = grid;
    auto at = [](int row, int col) { return static_cast<size_t>(row * 9 + col); };
    for (int row = 0; row < 9; ++row)
        for (int c = 0; c < 3; ++c) std::swap(expected[at(row, c)], expected[at(row, 6 + c)]);
    // The 39 equal swaps cancel in pairs, so a single swap of rows 1 and 2 remains.
    for (int col = 0; col < 9; ++col) std::swap(expected[at(1, col)], expected[at(2, col)]);
    EXPECT_EQ(out, expected);
}

TEST(Shuffle, KeepsGridsValidAndPuzzlesTheirShape) {
    SeededRandom random(11);
    for (int n : {3, 4}) {
        for (int i = 0; i < StoredGridCount; ++i) {
            const std::string grid(SolutionGrid(n, i));
            const std::string out = ShufflePuzzle(random, n, grid);
            EXPECT_TRUE(IsValidGrid(out, n)) << n << "/" << i;
            // Swaps can cancel out, so this rests on the fixed seed, which gives the same shuffles
            // on every run.
            EXPECT_NE(out, grid);

            std::string puzzle = grid;
            // The step grows with the grid's index: grid 0 loses every second cell, grid 1 every
            // third, so the puzzles differ in how full they are.
            for (std::size_t k = 0; k < puzzle.size(); k += static_cast<size_t>(i + 2)) puzzle[k] = '0';
            std::string shuffled = ShufflePuzzle(random, n, puzzle);
            EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), '0'),
                      std::count(puzzle.begin(), puzzle.end(), '0'));
            std::sort(puzzle.begin(), puzzle.end());
            std::sort(shuffled.begin(), shuffled.end());
            // Equal once sorted means the shuffle only moves cells: no digit is lost, added or
            // renamed.
            EXPECT_EQ(shuffled, puzzle);
        }
    }
}

TEST(Shuffle, LeavesAStringOfTheWrongLengthAlone) {
    ScriptedRandom random;
    // The script is empty and would throw on a draw, so this also shows that the length is checked
    // before any number is taken.
    EXPECT_EQ(ShufflePuzzle(random, 3, "123"), "123");
}

// GoogleTest builds the fixture anew for each test, so W starts from the same seed every time and
// no test depends on the draws of another.
class GradingTest : public ::testing::Test {
protected:
    Workbench W{3, 5};
    // A stored grid with every fourth cell emptied: singles finish it.
    std::string Easy = [] {
        std::string p(SolutionGrid(3, 7));
        for (std::size_t i = 0; i < p.size(); i += 4) p[i] = '0';
        return p;
    }();
};

TEST_F(GradingTest, ModesDecideTrialsWindowAndMessage) {
    struct Case {
        const char* Name;
        GradeMode Mode;
        int Trials;
        bool Window;
        bool Message;
    };
    // kelmora-cli's numbers: 0 shows the window, 1 is quick, any other grades like 2.
    // The window goes with the message, whatever the number of trials.
    for (const Case& c : {Case{"0", GradeModeOfNumber(0), 10, true, true}, Case{"1", GradeModeOfNumber(1), 1, false, false},
                          Case{"2", GradeModeOfNumber(2), 10, false, false}, Case{"7", GradeModeOfNumber(7), 10, false, false},
                          Case{"one shown", GradeMode{GradeTrials::One, true}, 1, true, true}}) {
        // All cases share W, so the records of the previous case have to go first.
        W.Checking.Events.clear();
        W.Prompt.Clear();
        EXPECT_EQ(GradeWithFigures(W.Ctx, Easy, c.Mode).Trials, c.Trials) << c.Name;
        GradePuzzle(W.Ctx, Easy, c.Mode);
        std::vector<std::string> window;
        // The puzzle is graded twice above, once by each function, so a shown window opens and
        // closes twice.
        if (c.Window) window = {"show:Check|Checking level", "close", "show:Check|Checking level", "close"};
        EXPECT_EQ(W.Checking.Events, window) << c.Name;
        // Grading itself tells nothing; the report of a grading with the window shown is worded
        // by its caller.
        EXPECT_TRUE(W.Prompt.Log.empty()) << c.Name;
        if (c.Message) {
            EXPECT_EQ(HowManySolutions(Easy, 3), SolutionsCounted::One) << c.Name;
        }
        EXPECT_TRUE(W.Creating.Events.empty());
    }
}

TEST_F(GradingTest, AnEmptyGridIsHardestAndNoTrialGuesses) {
    W.Settings.UseGuessing = true;
    const GradeFigures f = GradeWithFigures(W.Ctx, std::string(81, '0'), GradeQuiet);
    // The player's option has to be on again after the grading, even though the trials run without
    // guessing.
    EXPECT_TRUE(W.Settings.UseGuessing);
    EXPECT_EQ(f.Unfinished, 10);
    EXPECT_EQ(f.Level, kel::Level::Hardest);
    // The bounds fit together: a mean score of 1000 times a mean weight of 100000, divided by 100,
    // is 1,000,000, well past the 70000 where the hardest level starts at size 3.
    EXPECT_GE(f.Rating, 1'000'000.0);
    EXPECT_GE(f.MeanScore, 1000);
    EXPECT_GE(f.MeanWeight, 100000);

    Workbench big(4);
    EXPECT_EQ(GradePuzzle(big.Ctx, std::string(256, '0'), GradeQuick), kel::Level::Hardest);
}

TEST_F(GradingTest, FiguresAreTheRoundedAveragesOfTheTrials) {
    const GradeFigures f = GradeWithFigures(W.Ctx, Easy, GradeQuiet);
    EXPECT_EQ(f.Unfinished, 0);
    EXPECT_EQ(f.MeanScore, RoundHalfEven(f.ScoreSum, 10));
    EXPECT_EQ(f.MeanWeight, RoundHalfEven(f.WeightSum, 10));
    // The rating comes from the rounded means, not from the sums, so rounding can move a puzzle
    // across a threshold.
    EXPECT_DOUBLE_EQ(f.Rating, static_cast<double>(f.MeanScore) * static_cast<double>(f.MeanWeight) / 100.0);
    EXPECT_EQ(f.Level, LevelForRating(f.Rating, 3));
}

TEST_F(GradingTest, LeavesTheCallersModelAsItWasWhateverTheThreads) {
    std::string hard = "000000010400000000020000000000050407008000300001090000300400200050100000000806000";

    for (const std::string& p : {Easy, hard}) {
        Workbench one(3, 99), two(3, 99);
        two.Ctx.TrialThreads = 2;
        // A value set beforehand makes a grading visible that clears the caller's model or leaves
        // its own puzzle in it.
        one.Model.SetCellValue(5, "7");
        two.Model.SetCellValue(5, "7");
        // One copy serves for both benches, as they were built and changed alike.
        const GridModel before = one.Model;
        const GradeFigures a = GradeWithFigures(one.Ctx, p, GradeQuiet);
        const GradeFigures b = GradeWithFigures(two.Ctx, p, GradeQuiet);
        // Sums over all trials must not depend on which thread ran which trial, or the same seed
        // would give other levels on other settings.
        EXPECT_EQ(a.ScoreSum, b.ScoreSum);
        EXPECT_EQ(a.WeightSum, b.WeightSum);
        EXPECT_EQ(a.Level, b.Level);
        for (const GridModel* m : {&one.Model, &two.Model}) {
            EXPECT_EQ(m->CellValues, before.CellValues);
            EXPECT_EQ(m->Candidates, before.Candidates);
        }
    }
}

// The generator's shortcuts of a quick grading: the same level as a trial, the same
// numbers drawn after it, and whether the puzzle has one solution. Solutions of listed
// puzzles with more and more cells emptied: first solved by placements alone, then by
// techniques, then with several solutions, up to many. The graders draw from the seeded
// source itself (which skips a shuffle by reading its numbers ahead), after a varying
// number of draws so that shuffles start anywhere in its blocks, and from a source the
// grading only knows through its interface.
TEST(QuickGrading, ShortcutsGiveTheTrialsLevelAndDrawTheSameNumbers) {
    std::vector<std::pair<std::string, int>> puzzles;  // puzzle, block size
    for (const std::string& listed : ReadPuzzles("hard-top1465.txt", 6)) {
        std::string p;
        ASSERT_EQ(CountSolutions(listed, 3, 1, &p), 1);
        for (int i = 0; i < 81; ++i) {
            // 37 shares no factor with 81, so the steps 0, 37, 74, 30 and so on reach every cell
            // once, scattered over the grid.
            p[static_cast<size_t>(i * 37 % 81)] = '0';
            // While the solution is unique every second puzzle is enough; from two solutions on
            // each one is kept.
            if (i % 2 == 0 || CountSolutions(p, 3, 2) == 2) puzzles.emplace_back(p, 3);
            // The limit of 40 lies above the 32 solutions listed below, so the last puzzles kept
            // overflow that list.
            if (CountSolutions(p, 3, 40) == 40) break;
        }
    }
    std::string big(SolutionGrid(4, 0));
    for (int i = 0; i < 256; ++i) {
        big[static_cast<size_t>(i * 97 % 256)] = '0';
        if (i > 150 && i % 5 == 0) puzzles.emplace_back(big, 4);
        if (CountSolutions(big, 4, 40) == 40) break;
    }

    // Count how often the special cases occur. Without the checks at the end, a change to the
    // puzzles could leave those shortcuts untried while the test still passed.
    int placed = 0, unfinishable = 0;
    std::uint64_t seed = 0;
    for (const auto& [p, n] : puzzles) {
        ++seed;
        std::string grids;
        const int count = ListSolutions(p, n, 32, grids);
        if (n == 3 && SolvedByPlacements(p, n)) ++placed;
        // A count of 32 may mean the list was cut short, so only complete lists are asked whether
        // a run can finish.
        if (count >= 2 && count < 32 && !RunCanFinish(grids, count, n)) ++unfinishable;

        // The names are captured by initialiser because lambdas could not capture structured
        // bindings directly before C++20.
        auto check = [&, n = n, &p = p](auto make) {
            auto trial = make(), quick = make(), first = make(), unique = make();
            Grader trialGrader(trial->Ctx), quickGrader(quick->Ctx), firstGrader(first->Ctx), uniqueGrader(unique->Ctx);
            for (auto* bench : {&trial, &quick, &first, &unique})
                for (std::uint64_t k = 0; k < seed * 37 % 320; ++k) (*bench)->Ctx.Random.Next();
            const kel::Level level = trialGrader.Grade(p, GradeQuick).Level;
            const Grader::Quick q = quickGrader.GradeQuickly(p);
            EXPECT_EQ(q.Level, level) << p;
            EXPECT_EQ(q.OneSolution, count == 1) << p;
            EXPECT_EQ(firstGrader.IsFirstLevel(p), level == kel::Level::Easy) << p;
            const Grader::Quick u = uniqueGrader.GradeQuicklyIfOneSolution(p);
            EXPECT_EQ(u.OneSolution, count == 1) << p;
            // Without a single solution the level is not compared; only the numbers drawn still
            // have to agree.
            if (u.OneSolution) {
                EXPECT_EQ(u.Level, level) << p;
            }
            // A shortcut that drew more or fewer numbers than the trial would change every puzzle
            // made after it from the same seed.
            const double next = trial->Ctx.Random.Next();
            EXPECT_EQ(quick->Ctx.Random.Next(), next) << p;
            EXPECT_EQ(first->Ctx.Random.Next(), next) << p;
            EXPECT_EQ(unique->Ctx.Random.Next(), next) << p;
        };
        check([&, n = n] { return std::make_unique<CreationSetup>(n, seed); });
        check([&, n = n] { return std::make_unique<Workbench>(n, seed); });
    }
    EXPECT_GT(placed, 0);
    EXPECT_GT(unfinishable, 0);
}

} // namespace
} // namespace kel::test
