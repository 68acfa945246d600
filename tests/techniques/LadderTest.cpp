// The whole ladder of methods 2 to 8 on samples of the hard puzzle lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TechniqueFixture.h"

namespace kel::test {
namespace {

struct Sample {
    const char* file;
    size_t count;
    size_t minimumSolvedWithoutGuessing;
    bool compareWithGuessing;  // guessing solves this list (one guess at a time)
};

class Ladder : public ::testing::TestWithParam<Sample> {};

// Without guessing every step is a sound deduction on these one-solution puzzles: a
// solved grid is valid and keeps its givens, a stuck grid places no symbol twice in a
// unit and, where guessing finds the solution, every placed cell agrees with it.
TEST_P(Ladder, SolvesAShareSoundly) {
    const Sample& s = GetParam();
    const auto puzzles = ReadPuzzles(s.file, s.count);
    ASSERT_EQ(puzzles.size(), s.count) << "puzzle list " << s.file << " not found";
    size_t solved = 0;
    for (const std::string& puzzle : puzzles) {
        const SolveRecord ladder = SolveOnce(puzzle, false, false);
        EXPECT_TRUE(HasNoClash(ladder.Grid, 3)) << puzzle;
        EXPECT_TRUE(KeepsGivens(ladder.Grid, puzzle)) << puzzle;
        if (ladder.Solved) {
            ++solved;
            EXPECT_TRUE(IsValidSolution(ladder.Grid, 3)) << puzzle;
            EXPECT_EQ(ladder.Solutions, 1u) << puzzle;
        }
        if (!s.compareWithGuessing) continue;
        const SolveRecord reference = SolveOnce(puzzle, true, false);
        if (!reference.Solved) continue;
        ASSERT_TRUE(IsValidSolution(reference.Grid, 3)) << puzzle;
        for (size_t i = 0; i < ladder.Grid.size(); ++i) {
            if (ladder.Grid[i] == '0') continue;
            ASSERT_EQ(ladder.Grid[i], reference.Grid[i]) << puzzle << " cell " << i + 1;
        }
    }
    EXPECT_GE(solved, s.minimumSolvedWithoutGuessing);
}

INSTANTIATE_TEST_SUITE_P(Samples, Ladder,
                         ::testing::Values(Sample{"hard-top1465.txt", 100, 45, true},
                                           Sample{"17clue-49158.txt", 200, 190, true},
                                           Sample{"hard-forum-375.txt", 100, 0, false}),
                         [](const ::testing::TestParamInfo<Sample>& tested) {
                             std::string name = tested.param.file;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

// Building the log text or not changes no figure: candidates, score, trail, counters.
TEST(LadderFigures, QuietRunMatchesTheRunThatBuildsTheLog) {
    for (const bool guessing : {false, true}) {
        for (const std::string& puzzle : ReadPuzzles("hard-top1465.txt", 20)) {
            const SolveRecord text = SolveOnce(puzzle, guessing, true);
            const SolveRecord quiet = SolveOnce(puzzle, guessing, false);
            EXPECT_EQ(quiet.Solved, text.Solved) << puzzle;
            EXPECT_EQ(quiet.Candidates, text.Candidates) << puzzle;
            EXPECT_EQ(quiet.Score, text.Score) << puzzle;
            EXPECT_EQ(quiet.Trail, text.Trail) << puzzle;
            EXPECT_EQ(quiet.CellsToGo, text.CellsToGo) << puzzle;
            EXPECT_EQ(quiet.Solutions, text.Solutions) << puzzle;
            EXPECT_EQ(quiet.Log, "");
            EXPECT_FALSE(text.Log.empty());
        }
    }
}

// Across a sample the ladder puts every method to work. On these one-solution puzzles
// squares only arise after a wrong guess: the digit 6 stays in the trail but the lines
// of the failed attempt are dropped from the log.
TEST(LadderFigures, EveryMethodTakesPart) {
    std::set<char> used;
    std::string headers;
    for (const std::string& puzzle : ReadPuzzles("hard-top1465.txt", 25)) {
        const SolveRecord o = SolveOnce(puzzle, true, true);
        used.insert(o.Trail.begin(), o.Trail.end());
        for (char m = '2'; m <= '8'; ++m) {
            const std::string header = std::string("Solving using method ") + m + "\r\n";
            if (o.Log.find(header) != std::string::npos && headers.find(m) == std::string::npos) headers += m;
        }
    }
    EXPECT_EQ(std::string(used.begin(), used.end()), "12345678");
    std::sort(headers.begin(), headers.end());
    EXPECT_EQ(headers, "234578");
}

} // namespace
} // namespace kel::test
