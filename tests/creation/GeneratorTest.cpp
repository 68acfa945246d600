// The generator: the stored grids, the grid drawn, puzzles that agree with their grid at
// every level, and the "Create new puzzle" window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CreationTestSupport.h"
#include "creation/Generator.h"
#include "creation/Grading.h"

namespace kel::test {
namespace {

// Indexes of the stored grids that every given of the puzzle agrees with.
std::vector<int> GridsAgreeingWith(const std::string& puzzle, int n) {
    std::vector<int> found;
    for (int i = 0; i < StoredGridCount; ++i) {
        const std::string_view grid = SolutionGrid(n, i);
        bool agrees = grid.size() == puzzle.size();
        for (std::size_t k = 0; agrees && k < puzzle.size(); ++k)
            agrees = puzzle[k] == '0' || puzzle[k] == grid[k];
        if (agrees) found.push_back(i);
    }
    return found;
}

TEST(StoredGrids, EveryGridIsACompleteValidSolution) {
    for (int n : {3, 4})
        for (int i = 0; i < StoredGridCount; ++i)
            EXPECT_TRUE(IsValidGrid(std::string(SolutionGrid(n, i)), n)) << n << "/" << i;
    EXPECT_TRUE(SolutionGrid(3, 10).empty());
    EXPECT_TRUE(SolutionGrid(3, -1).empty());
}

TEST(Generator, TheFirstDrawChoosesTheGridRoundingTiesToEven) {
    struct Case {
        std::vector<double> Draws;
        int Grid;
    };
    const Case cases[] = {
        {{0.0}, 0}, {{0.25}, 2}, {{0.75}, 8}, {{0.375}, 4}, {{0.9375}, 9},
        {{0.96875, 0.125}, 1},  // 9.6875 rounds to 10: drawn again
    };
    for (const Case& c : cases) {
        Workbench w(3, 21);
        w.Random.Script.assign(c.Draws.begin(), c.Draws.end());
        const std::string p = CreatePuzzle(w.Ctx, kel::Level::Easy);
        EXPECT_EQ(GridsAgreeingWith(p, 3), std::vector<int>{c.Grid}) << p;
    }
}

TEST(Generator, PuzzlesOfEveryLevelAgreeWithOneStoredGrid) {
    for (int level = 0; level < 7; ++level) {
        Workbench w(3, 100 + static_cast<std::uint64_t>(level));
        const std::string p = CreatePuzzle(w.Ctx, static_cast<kel::Level>(level));
        ASSERT_EQ(p.size(), 81u);
        EXPECT_EQ(GridsAgreeingWith(p, 3).size(), 1u) << level << " " << p;
        EXPECT_GT(std::count(p.begin(), p.end(), '0'), 0);
        EXPECT_EQ(w.Creating.Events, (std::vector<std::string>{
                                         "show:Create new puzzle|Creating new puzzle\nOne moment please",
                                         "close"}));
        EXPECT_TRUE(w.Checking.Events.empty());
        EXPECT_TRUE(w.Prompt.Log.empty());
    }
}

TEST(Generator, TheSameDrawsMakeTheSamePuzzle) {
    Workbench a(3, 77), b(3, 77);
    EXPECT_EQ(CreatePuzzle(a.Ctx, kel::Level::Moderate), CreatePuzzle(b.Ctx, kel::Level::Moderate));
}

TEST(Generator, AnEasyPuzzleIsEasyAtTheMomentItIsMade) {
    // Level 0 returns after thinning; every removal kept was graded 0 when made. A puzzle
    // of singles grades alike whatever the shuffle, so a later quick grade agrees.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        Workbench w(3, seed);
        const std::string p = CreatePuzzle(w.Ctx, kel::Level::Easy);
        EXPECT_EQ(GradePuzzle(w.Ctx, p, GradeQuick), kel::Level::Easy) << p;
    }
}

TEST(Generator, BigGridsAgreeWithTheirStoredGrid) {
    Workbench w(4, 5);
    const std::string p = CreatePuzzle(w.Ctx, kel::Level::Mild);
    ASSERT_EQ(p.size(), 256u);
    EXPECT_EQ(GridsAgreeingWith(p, 4).size(), 1u);
}

} // namespace
} // namespace kel::test
