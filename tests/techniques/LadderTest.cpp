// The whole ladder of methods 2 to 8 on samples of the hard puzzle lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "TechniqueFixture.h"

namespace kel::test {
namespace {

struct Outcome {
    bool complete = false;
    std::string grid;
    std::vector<CandidateMask> candidates;
    std::int64_t score = 0;
    std::string trail;
    int cellsToGo = 0;
    std::uint64_t solutions = 0;
    std::string log;
};

Outcome SolveOne(const std::string& puzzle, bool guessing, bool buildText) {
    Board b;
    b.options.UseGuessing = guessing;
    b.solver.BuildLogText = buildText;
    b.Load(puzzle);
    Outcome o;
    o.complete = b.solver.Solve(true);
    o.grid = b.Grid();
    o.candidates = b.model.Candidates;
    o.score = b.solver.DifficultyScore;
    o.trail = b.solver.MethodTrail;
    o.cellsToGo = b.solver.CellsToGo;
    o.solutions = b.solver.SolutionCount;
    o.log = b.solver.SolveLog;
    return o;
}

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
        const Outcome ladder = SolveOne(puzzle, false, false);
        EXPECT_TRUE(HasNoClash(ladder.grid, 3)) << puzzle;
        EXPECT_TRUE(KeepsGivens(ladder.grid, puzzle)) << puzzle;
        if (ladder.complete) {
            ++solved;
            EXPECT_TRUE(IsValidSolution(ladder.grid, 3)) << puzzle;
            EXPECT_EQ(ladder.solutions, 1u) << puzzle;
        }
        if (!s.compareWithGuessing) continue;
        const Outcome reference = SolveOne(puzzle, true, false);
        if (!reference.complete) continue;
        ASSERT_TRUE(IsValidSolution(reference.grid, 3)) << puzzle;
        for (size_t i = 0; i < ladder.grid.size(); ++i) {
            if (ladder.grid[i] == '0') continue;
            ASSERT_EQ(ladder.grid[i], reference.grid[i]) << puzzle << " cell " << i + 1;
        }
    }
    EXPECT_GE(solved, s.minimumSolvedWithoutGuessing);
}

INSTANTIATE_TEST_SUITE_P(Samples, Ladder,
                         ::testing::Values(Sample{"hard-top1465.txt", 100, 45, true},
                                           Sample{"17clue-49158.txt", 200, 190, true},
                                           Sample{"hard-forum-375.txt", 100, 0, false}),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                             std::string name = info.param.file;
                             name = name.substr(0, name.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

// Building the log text or not changes no figure: candidates, score, trail, counters.
TEST(LadderFigures, QuietRunMatchesTheRunThatBuildsTheLog) {
    for (const bool guessing : {false, true}) {
        for (const std::string& puzzle : ReadPuzzles("hard-top1465.txt", 20)) {
            const Outcome text = SolveOne(puzzle, guessing, true);
            const Outcome quiet = SolveOne(puzzle, guessing, false);
            EXPECT_EQ(quiet.complete, text.complete) << puzzle;
            EXPECT_EQ(quiet.candidates, text.candidates) << puzzle;
            EXPECT_EQ(quiet.score, text.score) << puzzle;
            EXPECT_EQ(quiet.trail, text.trail) << puzzle;
            EXPECT_EQ(quiet.cellsToGo, text.cellsToGo) << puzzle;
            EXPECT_EQ(quiet.solutions, text.solutions) << puzzle;
            EXPECT_EQ(quiet.log, "");
            EXPECT_FALSE(text.log.empty());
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
        const Outcome o = SolveOne(puzzle, true, true);
        used.insert(o.trail.begin(), o.trail.end());
        for (char m = '2'; m <= '8'; ++m) {
            const std::string header = std::string("Solving using method ") + m + "\r\n";
            if (o.log.find(header) != std::string::npos && headers.find(m) == std::string::npos) headers += m;
        }
    }
    EXPECT_EQ(std::string(used.begin(), used.end()), "12345678");
    std::sort(headers.begin(), headers.end());
    EXPECT_EQ(headers, "234578");
}

} // namespace
} // namespace kel::test
