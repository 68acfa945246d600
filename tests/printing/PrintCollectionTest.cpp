// Dividing a print count among levels and collecting the puzzles in order or at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "fakes/ScriptedRandom.h"
#include "printing/PrintCollection.h"

namespace kel::test {
namespace {

// Tests the path from a print count to a filled print job. PrintShares divides the count among the
// levels, SelectedLevelsOf turns ticks into a string of level digits, and CollectPuzzles uses such
// a string to ask a book for puzzles and store them with their levels. Fake books and scripted
// random numbers make the requests and draws visible. The grids name their level in their symbols,
// so a grid stored beside the wrong level shows up.
struct ShareCase {
    int Count;
    int Levels;
    std::vector<int> Shares;
};

class SharesTest : public ::testing::TestWithParam<ShareCase> {};

TEST_P(SharesTest, FirstLevelTakesTheRest) {
    const ShareCase c = GetParam();
    EXPECT_EQ(PrintShares(c.Count, c.Levels), c.Shares);
}

// The base share b is count / levels rounded, with halves going to the even number, and the first
// level gets what remains. For 10 over 3, b = 3 and the first gets 10 - 2 * 3 = 4. For 500 over 7,
// b = 71 and the first gets 500 - 426 = 74. In the even spread of 11 over 7, each level has 1 and
// the first four get one more.
INSTANTIATE_TEST_SUITE_P(Counts, SharesTest,
                         ::testing::Values(ShareCase{10, 3, {4, 3, 3}}, ShareCase{10, 4, {4, 2, 2, 2}},
                                           ShareCase{1, 3, {1, 0, 0}}, ShareCase{7, 7, {1, 1, 1, 1, 1, 1, 1}},
                                           // 14 / 4 = 3.5 goes to the even 4: the first level gets 2.
                                           ShareCase{14, 4, {2, 4, 4, 4}}, ShareCase{500, 7, {74, 71, 71, 71, 71, 71, 71}},
                                           ShareCase{5, 1, {5}},
                                           // b = 2 would leave the first level -1: spread evenly instead.
                                           ShareCase{11, 7, {2, 2, 2, 2, 1, 1, 1}}, ShareCase{5, 4, {2, 1, 1, 1}}));

TEST(SharesProperty, NeverNegativeAndAlwaysTheWholeCount) {
    for (int levels = 1; levels <= 7; ++levels) {
        for (int count = 0; count <= 500; ++count) {
            const auto shares = PrintShares(count, levels);
            // Must be an ASSERT: with an empty result, min_element below would return the end
            // iterator, which may not be dereferenced.
            ASSERT_EQ(static_cast<int>(shares.size()), levels);
            EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), count) << count << " over " << levels;
            EXPECT_GE(*std::min_element(shares.begin(), shares.end()), 0) << count << " over " << levels;
        }
    }
}

TEST(SelectedLevels, DigitsOfTheTickedLevelsInOrder) {
    EXPECT_EQ(SelectedLevelsOf({true, false, true, false, false, true, false}), "025");
    EXPECT_EQ(SelectedLevelsOf({}), "");
}

// A book that hands out a puzzle naming its level, and keeps a list of the requests.
struct FakeBook {
    // Filled before the check for empty levels, so requests that get no puzzle are counted too.
    std::vector<int> Asked;
    std::string EmptyLevels;
    std::string operator()(int level) {
        Asked.push_back(level);
        if (EmptyLevels.find(static_cast<char>('0' + level)) != std::string::npos) return {};
        // Level 2 gives a grid of 81 threes: the symbol is one above the level digit, which keeps
        // level 0 from looking like an empty grid.
        return std::string(81, static_cast<char>('1' + level));
    }
};

TEST(CollectPuzzles, InOrderGoesLevelByLevelWithTheShares) {
    PrintJob job;
    ScriptedRandom random;  // no draws in order
    FakeBook book;
    const auto out = CollectPuzzles(job, 10, "025", false, random, std::ref(book));
    EXPECT_EQ(job.PrintLevels, "0000222555");
    EXPECT_EQ(job.PrintCount, 10);
    ASSERT_EQ(job.PrintPuzzles.size(), 10u);
    // The first symbol less one must be the level digit stored at the same index, so grids and
    // levels are paired.
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(job.PrintPuzzles[i][0], job.PrintLevels[i] + 1);
    EXPECT_EQ(out.LeftOut(), 0);
    EXPECT_EQ(random.Drawn, 0);
}

TEST(CollectPuzzles, RandomOrderDrawsALevelBeforeEachTake) {
    PrintJob job;
    // 4 over "136": shares 2, 1, 1. Each place draws its level, then the book draws once.
    ScriptedRandom random{0.5, 0.0, 0.5, 0.0, 0.99, 0.0, 0.1, 0.0};
    std::vector<double> bookDraws;
    auto take = [&](int level) {
        // Peeks at the number the book is about to draw. If the book were asked before the level
        // was drawn, a level number such as 0.5 would show up here instead of 0.0.
        bookDraws.push_back(random.Numbers.empty() ? -1 : random.Numbers.front());
        random.Next();
        return std::string(81, static_cast<char>('1' + level));
    };
    CollectPuzzles(job, 4, "136", true, random, take);
    // 0.5: e = 2.5 rounds to 2, level 3. 0.5 again: level 3 is used up, so 4, 5 (none), then 6.
    // 0.99: e = 3.97 -> 4, lowered to 3, level 6 used up, on to 0 (none) and 1. 0.1: level 1.
    EXPECT_EQ(job.PrintLevels, "3611");
    // Four places with two draws each, one for the level and one by the book.
    EXPECT_EQ(random.Drawn, 8);
    EXPECT_EQ(bookDraws, std::vector<double>(4, 0.0));
}

TEST(CollectPuzzles, RandomOrderKeepsTheCountPerLevel) {
    for (const auto& [count, levels] : std::vector<std::pair<int, std::string>>{
             {11, "0123456"}, {10, "036"}, {7, "0123456"}, {3, "45"}, {500, "0246"}}) {
        PrintJob job;
        // A seed worked out from the count makes each case repeatable.
        SeededRandom random(static_cast<std::uint64_t>(count) * 7919u);
        FakeBook book;
        CollectPuzzles(job, count, levels, true, random, std::ref(book));
        ASSERT_EQ(job.PrintCount, count);
        ASSERT_EQ(static_cast<int>(job.PrintPuzzles.size()), count);
        const auto shares = PrintShares(count, static_cast<int>(levels.size()));
        for (std::size_t i = 0; i < levels.size(); ++i)
            EXPECT_EQ(std::count(job.PrintLevels.begin(), job.PrintLevels.end(), levels[i]), shares[i])
                << count << " over " << levels << ", level " << levels[i];
        // Captions follow their grids.
        for (std::size_t i = 0; i < job.PrintPuzzles.size(); ++i)
            EXPECT_EQ(job.PrintPuzzles[i][0], job.PrintLevels[i] + 1);
    }
}

TEST(CollectPuzzles, PlacesWithoutAPuzzleAreLeftOut) {
    for (bool random : {false, true}) {
        PrintJob job;
        // A leftover puzzle shows that collecting replaces the old contents: the size checked
        // below would otherwise be 7.
        job.PrintPuzzles = {"stale"};
        SeededRandom rnd(5);
        FakeBook book;
        // Nine over three levels is three each, so the places of level 2 come back empty and six
        // puzzles remain.
        book.EmptyLevels = "2";
        // std::ref keeps the requests in this book, whose list is read below, even if the callable
        // gets copied.
        const auto out = CollectPuzzles(job, 9, "024", random, rnd, std::ref(book));
        EXPECT_EQ(book.Asked.size(), 9u);  // the book was asked for every place
        EXPECT_EQ(out.Asked, 9);
        EXPECT_EQ(out.Collected, 6);
        EXPECT_EQ(out.LeftOut(), 3);
        EXPECT_EQ(job.PrintCount, 6);
        EXPECT_EQ(job.PrintPuzzles.size(), 6u);
        EXPECT_EQ(job.PrintLevels.find('2'), std::string::npos);
    }
}

TEST(CollectPuzzles, NothingAskedCollectsNothing) {
    PrintJob job;
    ScriptedRandom random;
    FakeBook book;
    EXPECT_EQ(CollectPuzzles(job, 0, "01", true, random, std::ref(book)).Collected, 0);
    // With no levels there is nothing to divide the five among, so the result is the same as for a
    // count of 0.
    EXPECT_EQ(CollectPuzzles(job, 5, "", false, random, std::ref(book)).Collected, 0);
    EXPECT_TRUE(book.Asked.empty());
    EXPECT_EQ(job.PrintCount, 0);
}

} // namespace
} // namespace kel::test
