/*
 * Lists the lines of a finished solve and rebuilds the grid as it stood before a chosen step.
 * WalkLines renders the log and cuts lines out at the recorded offsets, while PositionBefore
 * ignores the text and replays the steps themselves. Both use the same step index, so a line's
 * Step can be passed to PositionBefore.
 */
#include "play/SolveWalk.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "solver/GridTables.h"

namespace kel {

namespace {

// The log's line that begins at `at` (without its line break); empty when there is none.
std::string LineAt(std::string_view log, std::int32_t at) {
    // The sign is tested before the cast, which would turn -1 into a huge offset.
    if (at < 0 || static_cast<std::size_t>(at) >= log.size()) return {};
    const std::string_view rest = log.substr(static_cast<std::size_t>(at));
    return std::string(rest.substr(0, rest.find("\r\n")));
}

} // namespace

std::vector<WalkLine> WalkLines(const SolveReport& report) {
    std::vector<WalkLine> lines;
    // A run without text has no lines to walk.
    if (report.Log.empty()) return lines;
    std::vector<LogPlace> places;
    const std::string log = RenderLog(report, &places);
    for (std::size_t i = 0; i < report.Steps.size(); ++i) {
        if (std::string header = LineAt(log, places[i].HeaderAt); !header.empty())
            lines.push_back(WalkLine{std::move(header), true, -1});
        if (std::string line = LineAt(log, places[i].LineAt); !line.empty())
            lines.push_back(WalkLine{std::move(line), false, static_cast<int>(i)});
    }
    return lines;
}

StepPosition PositionBefore(const std::vector<SolveStep>& steps, std::size_t index, int blockSize) {
    const GridTables& t = TablesFor(blockSize);
    const int count = t.Cells;
    StepPosition p;
    p.Cells.assign(static_cast<std::size_t>(count), '0');
    // One extra entry because cells count from 1. For N = 9 the mask is 511, nine set bits.
    p.Candidates.assign(static_cast<std::size_t>(count) + 1, static_cast<CandidateMask>((1u << t.N) - 1));
    p.Candidates[0] = 0;
    // An index past the end replays every step and gives the final position.
    for (std::size_t i = 0; i < index && i < steps.size(); ++i) {
        const SolveStep& s = steps[i];
        // Replayed before the test below, so steps that place nothing still change the candidates.
        ReplayStep(p.Candidates.data(), t, s);
        // A placement settles its cell.
        const int k = s.Placed.Cell;
        if (s.Entry != Method::Placement || s.Unit != UnitKind::None || k < 1 || k > count || s.Placed.Symbols == 0) continue;
        // The lowest set bit is the symbol's index: mask 4 gives AllSymbols[2]. A zero mask would
        // index far outside, hence the test above.
        p.Cells[static_cast<std::size_t>(k - 1)] = AllSymbols[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(s.Placed.Symbols)))];
    }
    for (int k = 1; k <= count; ++k)
        if (p.Cells[static_cast<std::size_t>(k - 1)] != '0') p.Candidates[static_cast<std::size_t>(k)] = 0;
    return p;
}

} // namespace kel
