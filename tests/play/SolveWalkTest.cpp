// Walking through a solve: every step line of the log paired with its step under the log's
// headers, and the grid before a step worked out again from the steps before it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/Geometry.h"
#include "play/SolveWalk.h"
#include "solver/Solver.h"
#include "support/PatternGrids.h"

namespace kel::test {
namespace {

// Whether a line of the log is a step's: how step lines begin (the line that tells a
// given is ruled out begins as a step's does, and is not one).
bool IsStepLine(std::string_view line) {
    static const std::vector<std::string_view> openings = {
        "Set cell [", "Removing ", "removing ", "Number ", "in block [", "The values ",
        "Found square from [", "found ", "Putting ", "Guessing "};
    if (line.find(" is not possible:") != std::string_view::npos) return false;
    for (std::string_view opening : openings)
        if (line.starts_with(opening)) return true;
    return false;
}

struct WalkRun {
    const char* Name;
    int BlockSize;
    std::string Cells;
    bool Guessing;
};

std::vector<WalkRun> Runs() {
    return {
        {"easy", 3, "530070000600195000098000060800060003400803001700020006060000280000419005000080079", false},
        {"hard, guessing", 3, "400030000000600800000000001000050090080000600070200000000102700503000040900000000", true},
        {"pattern 9x9", 3, PatternPuzzle(3), false},
        {"pattern 16x16", 4, PatternPuzzle(4), false},
    };
}

TEST(SolveWalk, EveryStepLineOfTheLogHasItsStep) {
    for (const WalkRun& run : Runs()) {
        SCOPED_TRACE(run.Name);
        const SolveReport report =
            SolvePuzzle(Puzzle{run.Cells, run.BlockSize}, RunOptions{.Guessing = run.Guessing, .LogText = true});
        const std::vector<WalkLine> lines = WalkLines(report);
        int headers = 0, stepLines = 0, withLine = 0;
        for (std::size_t at = 0, end; at < report.Log.size(); at = end + 2) {
            end = report.Log.find("\r\n", at);
            if (end == std::string::npos) end = report.Log.size();
            withLine += IsStepLine(std::string_view(report.Log).substr(at, end - at)) ? 1 : 0;
        }
        int lastStep = -1;
        const int N = run.BlockSize * run.BlockSize;
        for (const WalkLine& l : lines) {
            if (l.Section) {
                ++headers;
                EXPECT_TRUE(l.Text.starts_with("Solving using ")) << l.Text;
                continue;
            }
            ++stepLines;
            ASSERT_GT(l.Step, lastStep) << "steps in order";
            lastStep = l.Step;
            ASSERT_LT(static_cast<size_t>(l.Step), report.Steps.size());
            const SolveStep& s = report.Steps[static_cast<size_t>(l.Step)];
            EXPECT_TRUE(s.Counts);
            // The cell the step names is in its line (a pair found in a unit names its first cell).
            const int named = s.Entry == Method::NakedPairs && IsUnit(s.Unit) ? s.Because[0] : s.Cell;
            if (s.Entry != Method::Squares && s.Entry != Method::HiddenSubsets) {
                EXPECT_NE(l.Text.find("[" + CellName(named, N) + "]"), std::string::npos) << l.Text;
            }
        }
        EXPECT_EQ(stepLines, withLine);
        std::size_t logHeaders = 0;
        for (std::size_t at = report.Log.find("Solving using "); at != std::string::npos;
             at = report.Log.find("Solving using ", at + 1))
            ++logHeaders;
        EXPECT_EQ(static_cast<std::size_t>(headers), logHeaders);
        EXPECT_GT(stepLines, 0);
    }
}

TEST(SolveWalk, ThePositionAfterEveryStepIsTheRunsEnd) {
    for (const WalkRun& run : Runs()) {
        SCOPED_TRACE(run.Name);
        const SolveReport report =
            SolvePuzzle(Puzzle{run.Cells, run.BlockSize}, RunOptions{.Guessing = run.Guessing, .LogText = false});
        const Geometry geo(run.BlockSize);
        const int count = geo.CellCount();

        const StepPosition start = PositionBefore(report.Steps, 0, run.BlockSize);
        EXPECT_EQ(start.Cells, std::string(static_cast<size_t>(count), '0'));
        EXPECT_EQ(start.Candidates[1], static_cast<CandidateMask>((1u << geo.N) - 1));

        const StepPosition end = PositionBefore(report.Steps, report.Steps.size(), run.BlockSize);
        EXPECT_EQ(end.Cells, report.DecidedCells());
        for (int k = 1; k <= count; ++k) {
            if (end.Cells[static_cast<size_t>(k - 1)] != '0') continue;
            EXPECT_EQ(end.Candidates[static_cast<size_t>(k)], report.Candidates[static_cast<size_t>(k)]) << k;
        }
        // Every given is placed by then, with its own symbol.
        for (int k = 1; k <= count; ++k)
            if (run.Cells[static_cast<size_t>(k - 1)] != '0') {
                EXPECT_EQ(end.Cells[static_cast<size_t>(k - 1)], run.Cells[static_cast<size_t>(k - 1)]) << k;
            }
    }
}

} // namespace
} // namespace kel::test
