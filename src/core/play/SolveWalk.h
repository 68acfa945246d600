#pragma once
// Walking through the last solve a step at a time: the log's line of every step, under the
// log's section headers, and the grid as it was before a step, with its candidates.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "solver/Solver.h"

namespace kel {

// A line of the walk: a section header of the log, or the log's line of a step.
struct WalkLine {
    std::string Text;
    bool Section = false;
    // The step the line is of (index into the report's steps); -1 for a header.
    int Step = -1;

    bool operator==(const WalkLine&) const = default;
};

// The log's section headers and step lines, in the log's order, each step line paired with
// its step (as the run recorded where it wrote them). Steps without a line of their own (a
// placement's summary, removals the log leaves out) have none.
std::vector<WalkLine> WalkLines(const SolveReport& report);

// The grid before step `index` of a run on a grid of block size `blockSize`: a character
// per cell (its symbol once placed, '0' while open) and every open cell's candidates
// (index 1..CellCount). Worked out by replaying the steps before it (ReplayStep) from an
// empty grid, as the log draws its candidates.
struct StepPosition {
    std::string Cells;
    std::vector<CandidateMask> Candidates;
};
StepPosition PositionBefore(const std::vector<SolveStep>& steps, std::size_t index, int blockSize);

} // namespace kel
