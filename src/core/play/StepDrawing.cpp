#include "play/StepDrawing.h"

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
