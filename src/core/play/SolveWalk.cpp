#include "play/SolveWalk.h"

#include <cstdint>
#include <utility>

#include "model/Geometry.h"

namespace kel {

namespace {

// The log's line that begins at `at` (without its line break); empty when there is none.
std::string LineAt(std::string_view log, std::int32_t at) {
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
        if (s.Entry != Method::Placement || s.Unit != UnitKind::None) continue;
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
