#include "play/StepDrawing.h"

#include <algorithm>
#include <array>

namespace kel {

namespace {
bool OneSymbol(CandidateMask mask) { return mask != 0 && (mask & (mask - 1)) == 0; }
} // namespace

std::vector<int> UnitCells(int unit, const Geometry& geo) {
    std::vector<int> cells;
    const int N = geo.N;
    if (unit < 0 || unit >= 3 * N) return cells;
    cells.reserve(static_cast<std::size_t>(N));
    for (int p = 0; p < N; ++p) {
        if (unit < N) cells.push_back(geo.CellAt(unit, p));
        else if (unit < 2 * N) cells.push_back(geo.CellAt(p, unit - N));
        else cells.push_back(geo.BlockCell(unit - 2 * N, p));
    }
    return cells;
}

StepDrawing DrawingOf(const SolveStep& step, const Geometry& geo) {
    StepDrawing d;
    const int count = geo.CellCount();
    const auto onGrid = [count](int cell) { return cell >= 1 && cell <= count; };
    // The unit's number says which line or block it is (a placement's removals along a
    // column carry the row kind but the column's number).
    d.Shaded = UnitCells(step.UnitIndex, geo);
    for (std::size_t i = 0; i < step.BecauseCount; ++i) {
        const int cell = step.Because[i];
        if (onGrid(cell)) d.Outlined.push_back(cell);
    }
    for (std::size_t i = 0; i < step.StruckCount; ++i) {
        const CellMark& m = step.Struck[i];
        if (onGrid(m.Cell) && m.Symbols != 0) d.Struck.push_back(m);
    }
    if (onGrid(step.Placed.Cell) && step.Placed.Symbols != 0) d.Placed = step.Placed;
    return d;
}

namespace {

// The symbol (0-based) a cell holds in the position, -1 when it is empty.
int HeldAt(const StepPosition& before, int cell) {
    if (cell < 1 || static_cast<std::size_t>(cell) > before.Cells.size()) return -1;
    const char c = before.Cells[static_cast<std::size_t>(cell - 1)];
    if (c == '0') return -1;
    const std::size_t i = AllSymbols.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// The cells that share a row, a column or a block with the cell (the cell itself not),
// row first, then column, then block; the block's cells outside the row and column.
std::vector<int> PeersOf(int cell, const Geometry& geo) {
    std::vector<int> peers;
    const int r = geo.RowOf(cell), c = geo.ColumnOf(cell), b = geo.BlockOf(cell);
    for (int q = 0; q < geo.N; ++q)
        if (geo.CellAt(r, q) != cell) peers.push_back(geo.CellAt(r, q));
    for (int q = 0; q < geo.N; ++q)
        if (geo.CellAt(q, c) != cell) peers.push_back(geo.CellAt(q, c));
    for (int q = 0; q < geo.N; ++q) {
        const int k = geo.BlockCell(b, q);
        if (geo.RowOf(k) != r && geo.ColumnOf(k) != c) peers.push_back(k);
    }
    return peers;
}

bool Sees(int a, int b, const Geometry& geo) {
    return a != b && (geo.RowOf(a) == geo.RowOf(b) || geo.ColumnOf(a) == geo.ColumnOf(b) || geo.BlockOf(a) == geo.BlockOf(b));
}

void OutlineOnce(StepDrawing& d, int cell) {
    if (std::find(d.Outlined.begin(), d.Outlined.end(), cell) == d.Outlined.end()) d.Outlined.push_back(cell);
}

// A cell left with one symbol: each other symbol struck, with a peer that holds it.
void NakedSingleReason(StepDrawing& d, const SolveStep& step, const Geometry& geo, const StepPosition& before) {
    const int cell = step.Cell;
    const auto all = static_cast<CandidateMask>((1u << geo.N) - 1);
    const auto struck = static_cast<CandidateMask>(all & ~step.Placed.Symbols);
    d.Struck = {CellMark{static_cast<std::int16_t>(cell), struck}};
    d.Outlined.clear();
    std::array<int, 16> holder{};
    holder.fill(0);
    // The cell just placed holds the symbol the step removes.
    if (step.BecauseCount > 0)
        for (int s = 0; s < geo.N; ++s)
            if (step.Symbols & (1u << s)) holder[static_cast<std::size_t>(s)] = step.Because[0];
    for (int peer : PeersOf(cell, geo)) {
        const int s = HeldAt(before, peer);
        if (s >= 0 && (struck & (1u << s)) && holder[static_cast<std::size_t>(s)] == 0)
            holder[static_cast<std::size_t>(s)] = peer;
    }
    for (int s = 0; s < geo.N; ++s)
        if (holder[static_cast<std::size_t>(s)] != 0) OutlineOnce(d, holder[static_cast<std::size_t>(s)]);
}

// A hidden single: in every other empty cell of the unit the symbol is struck, and the
// fewest peers holding the symbol that rule it out of all of them are outlined (each time
// the one that rules it out of most cells still to explain).
void HiddenSingleReason(StepDrawing& d, const SolveStep& step, const Geometry& geo, const StepPosition& before) {
    int symbol = 0;
    while (symbol < geo.N && !(step.Placed.Symbols & (1u << symbol))) ++symbol;
    if (symbol >= geo.N) return;
    const auto mask = static_cast<CandidateMask>(1u << symbol);
    std::vector<int> open;
    for (int k : d.Shaded)
        if (k != step.Placed.Cell && HeldAt(before, k) < 0) open.push_back(k);
    for (int k : open) d.Struck.push_back(CellMark{static_cast<std::int16_t>(k), mask});
    std::vector<int> holders;
    for (int k = 1; k <= geo.CellCount(); ++k)
        if (HeldAt(before, k) == symbol) holders.push_back(k);
    std::vector<bool> explained(open.size(), false);
    for (;;) {
        int best = 0, bestCount = 0;
        for (int h : holders) {
            int count = 0;
            for (std::size_t i = 0; i < open.size(); ++i)
                if (!explained[i] && Sees(h, open[i], geo)) ++count;
            if (count > bestCount) {
                best = h;
                bestCount = count;
            }
        }
        if (bestCount == 0) break;
        OutlineOnce(d, best);
        for (std::size_t i = 0; i < open.size(); ++i)
            if (Sees(best, open[i], geo)) explained[i] = true;
    }
}

} // namespace

StepDrawing DrawingOf(const SolveStep& step, const Geometry& geo, const StepPosition& before) {
    StepDrawing d = DrawingOf(step, geo);
    const bool onGrid = step.Cell >= 1 && step.Cell <= geo.CellCount();
    if (!onGrid || !OneSymbol(step.Placed.Symbols) || step.Unit == UnitKind::None) return d;
    if (step.Entry == Method::Placement) NakedSingleReason(d, step, geo, before);
    else if (step.Entry == Method::HiddenSingles) HiddenSingleReason(d, step, geo, before);
    return d;
}

StepDrawing DrawingOf(const std::vector<SolveStep>& steps, std::size_t index, int blockSize) {
    if (index >= steps.size()) return {};
    return DrawingOf(steps[index], Geometry(blockSize), PositionBefore(steps, index, blockSize));
}

std::optional<std::size_t> HintStepOf(const std::vector<SolveStep>& steps, int cell) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const SolveStep& s = steps[i];
        // The placement that follows a hint step is no reason of its own.
        if (!s.Counts || (s.Entry == Method::Placement && s.Unit == UnitKind::None)) continue;
        if (s.Placed.Cell == cell && OneSymbol(s.Placed.Symbols)) return i;
        // A peer left with one symbol by a placement, a naked pair or a confinement.
        if (s.Cell == cell && OneSymbol(s.Left)) return i;
    }
    return std::nullopt;
}

} // namespace kel
