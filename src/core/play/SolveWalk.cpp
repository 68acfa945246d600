#include "play/SolveWalk.h"

#include <array>

#include "model/Geometry.h"

namespace kel {

namespace {

// How the log's step lines begin.
constexpr std::array<std::string_view, 10> StepOpenings = {
    "Set cell [", "Removing ", "removing ", "Number ", "in block [", "The values ",
    "Found square from [", "found ", "Putting ", "Guessing "};

bool IsStepLine(std::string_view line) {
    // The line that tells a given is ruled out begins as a step's does.
    if (line.find(" is not possible:") != std::string_view::npos) return false;
    for (std::string_view opening : StepOpenings)
        if (line.substr(0, opening.size()) == opening) return true;
    return false;
}

} // namespace

bool HasLogLine(const SolveStep& step) {
    if (!step.Logged) return false;
    const UnitKind u = step.Unit;
    const bool line = u == UnitKind::Row || u == UnitKind::Column;
    switch (step.Entry) {
    case Method::Givens: return u == UnitKind::None || IsUnit(u);
    case Method::HiddenSingles: return IsUnit(u);
    case Method::LineInBlock:
    case Method::BlockInLine: return u == UnitKind::None || line;
    case Method::NakedPairs: return u == UnitKind::None || IsUnit(u);
    case Method::HiddenSubsets:
    case Method::Squares:
    case Method::TrialPlacement:
    case Method::Guessing: return true;
    default: return false;
    }
}

std::vector<WalkLine> WalkLines(const SolveReport& report) {
    std::vector<WalkLine> lines;
    std::size_t step = 0;
    const std::string_view log = report.Log;
    std::size_t at = 0;
    while (at < log.size()) {
        std::size_t end = log.find('\n', at);
        if (end == std::string_view::npos) end = log.size();
        std::string_view line = log.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with("Solving using ")) {
            lines.push_back(WalkLine{std::string(line), true, -1});
            continue;
        }
        if (!IsStepLine(line)) continue;
        while (step < report.Steps.size() && !HasLogLine(report.Steps[step])) ++step;
        if (step >= report.Steps.size()) break;
        lines.push_back(WalkLine{std::string(line), false, static_cast<int>(step)});
        ++step;
    }
    return lines;
}

StepPosition PositionBefore(const std::vector<SolveStep>& steps, std::size_t index, int blockSize) {
    const Geometry geo(blockSize);
    const int N = geo.N, count = geo.CellCount();
    const auto all = static_cast<CandidateMask>((1u << N) - 1);
    StepPosition p;
    p.Cells.assign(static_cast<std::size_t>(count), '0');
    p.Candidates.assign(static_cast<std::size_t>(count) + 1, all);
    p.Candidates[0] = 0;
    const auto onGrid = [count](int k) { return k >= 1 && k <= count; };
    for (std::size_t i = 0; i < index && i < steps.size(); ++i) {
        const SolveStep& s = steps[i];
        for (std::size_t j = 0; j < s.StruckCount; ++j)
            if (onGrid(s.Struck[j].Cell))
                p.Candidates[static_cast<std::size_t>(s.Struck[j].Cell)] &= static_cast<CandidateMask>(~s.Struck[j].Symbols);
        const int k = s.Placed.Cell;
        if (!onGrid(k) || s.Placed.Symbols == 0) continue;
        p.Candidates[static_cast<std::size_t>(k)] = s.Placed.Symbols;
        // A placement settles the cell and takes its symbol from the cell's peers.
        if (s.Entry != Method::Givens || s.Unit != UnitKind::None) continue;
        int symbol = 0;
        while (symbol < N && !(s.Placed.Symbols & (1u << symbol))) ++symbol;
        if (symbol < N) p.Cells[static_cast<std::size_t>(k - 1)] = AllSymbols[static_cast<std::size_t>(symbol)];
        const int r = geo.RowOf(k), c = geo.ColumnOf(k), b = geo.BlockOf(k);
        for (int q = 0; q < N; ++q)
            for (int peer : {geo.CellAt(r, q), geo.CellAt(q, c), geo.BlockCell(b, q)})
                if (peer != k && p.Cells[static_cast<std::size_t>(peer - 1)] == '0')
                    p.Candidates[static_cast<std::size_t>(peer)] &= static_cast<CandidateMask>(~s.Placed.Symbols);
    }
    for (int k = 1; k <= count; ++k)
        if (p.Cells[static_cast<std::size_t>(k - 1)] != '0') p.Candidates[static_cast<std::size_t>(k)] = 0;
    return p;
}

} // namespace kel
