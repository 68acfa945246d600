#pragma once
// What the board draws to show one step of the solver: the unit the step looked at
// (shaded), the cells that justify it (outlined), the candidates it struck (crossed out in
// the cells they leave) and the cell it settles with its symbol. Worked out from the
// step's record and the grid's geometry; the window only paints it.

#include <cstddef>
#include <optional>
#include <vector>

#include "model/Geometry.h"
#include "play/SolveWalk.h"
#include "solver/SolveStep.h"

namespace kel {

struct StepDrawing {
    std::vector<int> Shaded;      // the cells of the unit looked at, in the unit's order
    std::vector<int> Outlined;    // the cells that justify the step
    std::vector<CellMark> Struck; // candidates struck, by the cell they leave
    CellMark Placed;              // the cell settled and its symbol (Cell 0: none)

    bool Empty() const { return Shaded.empty() && Outlined.empty() && Struck.empty() && Placed.Cell == 0; }
    bool operator==(const StepDrawing&) const = default;
};

// The cells of unit `unit` numbered as the solver numbers them: rows 0..N-1, columns
// N..2N-1, blocks 2N..3N-1 (empty for any other number).
std::vector<int> UnitCells(int unit, const Geometry& geo);

// The drawing of a step, from its record alone.
StepDrawing DrawingOf(const SolveStep& step, const Geometry& geo);

// The drawing of a step with its whole reason, from the position before it (symbols placed
// there, as PositionBefore gives it). For the two single kinds:
// - a cell a placement leaves with one symbol (a naked single): every other symbol struck
//   in the cell, and for each a peer that holds it (the cell just placed for its symbol);
// - a hidden single: the unit shaded, and for each other empty cell of the unit the symbol
//   struck there and a peer that rules it out, as few peers as cover them all.
// A symbol that no peer holds was struck by an earlier step; it is crossed out without one.
// Every other step is drawn from its record.
StepDrawing DrawingOf(const SolveStep& step, const Geometry& geo, const StepPosition& before);
// The same for step `index` of a run's steps on a grid of block size `blockSize`.
StepDrawing DrawingOf(const std::vector<SolveStep>& steps, std::size_t index, int blockSize);

// The step of a hint run that gave the hint on `cell`: the first one that settles the
// cell (the run stops at its first hint). Nothing when no recorded step does (a hint found
// inside a trial placement).
std::optional<std::size_t> HintStepOf(const std::vector<SolveStep>& steps, int cell);

} // namespace kel
