#pragma once
// What the board draws to show one step of the solver: the unit the step looked at
// (shaded), the cells that justify it (outlined), the candidates it struck (crossed out in
// the cells they leave) and the cell it settles with its symbol; for the advanced tier and
// trial placements also its pattern: a fish's lines, a wing's pivot and pincers,
// candidates in two colours, links between candidates, and chains of placements numbered
// in order. Worked out from the step's record (or an AdvancedStep), the grid's geometry
// and the position before the step; the window only paints it.

#include <cstddef>
#include <optional>
#include <vector>

#include "model/Geometry.h"
#include "play/SolveWalk.h"
#include "solver/SolveStep.h"
#include "solver/Solver.h"

namespace kel {

namespace advanced {
struct AdvancedStep;
struct Position;
} // namespace advanced

// A candidate of a cell (Symbol 0-based).
struct DrawnCandidate {
    int Cell = 0;
    int Symbol = -1;
    bool operator==(const DrawnCandidate&) const = default;
};

// A link between two candidates: strong (one of the two is true) drawn solid, weak (not
// both) dashed, with its head at To.
struct DrawnLink {
    DrawnCandidate From, To;
    bool Strong = false;
    bool operator==(const DrawnLink&) const = default;
};

// A cell of a chain of consequences, numbered in order from the assumption (1).
struct ChainCell {
    int Cell = 0;
    int Symbol = -1;        // the symbol the cell takes; -1: the cell left without a candidate
    int Number = 0;         // its place in its chain, 1 for the assumption
    int Branch = 0;         // which chain it belongs to (the assumptions of one cell, in order)
    bool Confined = false;  // one of the places a symbol is confined to, not a placement
    bool operator==(const ChainCell&) const = default;
};

struct StepDrawing {
    std::vector<int> Shaded;      // the cells of the unit looked at, in the unit's order
    std::vector<int> Outlined;    // the cells that justify the step
    std::vector<CellMark> Struck; // candidates struck, by the cell they leave
    CellMark Placed;              // the cell settled and its symbol (Cell 0: none)

    // The lines of a fish (unit numbers as UnitCells takes them): the base lines that hold
    // the symbol's places, and the cover lines it is struck from.
    std::vector<int> BaseLines = {}, CoverLines = {};
    // A wing: its pivot (0: none) and its pincers.
    int Pivot = 0;
    std::vector<int> Pincers = {};
    // Candidates in two colours: the two classes of a colouring, the two ends' parities of
    // a chain.
    std::vector<DrawnCandidate> ColourA = {}, ColourB = {};
    // Links between candidates, in the chain's order.
    std::vector<DrawnLink> Links = {};
    // A chain of consequences in order: from the assumption to the cell left without a
    // candidate (a forcing chain, a trial placement), one chain per branch.
    std::vector<ChainCell> Chain = {};

    bool Empty() const {
        return Shaded.empty() && Outlined.empty() && Struck.empty() && Placed.Cell == 0 && BaseLines.empty() &&
               CoverLines.empty() && Pivot == 0 && Pincers.empty() && ColourA.empty() && ColourB.empty() &&
               Links.empty() && Chain.empty();
    }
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
// A trial placement adds its chains (TrialChains). Every other step is drawn from its
// record.
StepDrawing DrawingOf(const SolveStep& step, const Geometry& geo, const StepPosition& before);
// The same for step `index` of a run's steps on a grid of block size `blockSize`.
StepDrawing DrawingOf(const std::vector<SolveStep>& steps, std::size_t index, int blockSize);

// The drawing of a step of the advanced tier, from its pattern: strikes crossed out, and
// - fish: base lines and cover lines (and, given the position before, the symbol's
//   places in the base lines outlined);
// - XY-Wing, XYZ-Wing: the pivot and the pincers; W-Wing: the pair cells as pincers and
//   the links over the linking symbol;
// - simple colouring: the two classes in two colours and the strong links between them;
// - unique rectangle: the four corners outlined;
// - X-chain, XY-chain, alternating chain: the links in order, the candidates in two
//   colours by their place in the chain (the ends differ);
// - forcing chain: the assumption, the implications and the cell left without a candidate
//   numbered in order (a unit left without a place for a symbol is shaded); a cell
//   forcing chain: each assumption's chain as a branch of its own.
StepDrawing DrawingOf(const advanced::AdvancedStep& step, const Geometry& geo,
                      const advanced::Position* before = nullptr);

// The drawing of step `index` of a solve's report, as the walk shows it, from the position
// shown before it: a step of the advanced tier from its pattern (SolveReport::TierStepOf),
// every other step as DrawingOf(step, geo, before) draws it.
StepDrawing WalkDrawing(const SolveReport& report, std::size_t index, const StepPosition& before);

// The reason a trial placement struck symbols from a cell, rebuilt from the position
// before the hint: for each struck symbol (in symbol order) the symbol assumed in the
// cell, and the placements it forces as a trial places them (a peer left with one
// candidate takes it; block, row and column in turn, last found first), up to the first
// cell left without a candidate (a cell still waiting to take its one symbol loses it to
// a peer that takes the same symbol first: the trial's two cells with one symbol). Only the placements that lead to that cell are kept,
// numbered in the order they were made; each symbol's chain is a branch of its own. A
// symbol whose trial leaves every cell a candidate draws no chain. The struck symbols are
// crossed out in the cell.
StepDrawing TrialDrawing(const StepPosition& before, int cell, CandidateMask struck, const Geometry& geo);

// The chains of a trial placement step, from the position before it: for each candidate
// of the tried cell (in symbol order), the placements a trial of it makes (as above) up to
// the forced cell taking its symbol, or up to a cell left without a candidate first (that
// candidate cannot be); each a branch numbered from its assumption. A candidate whose
// trial reaches neither draws no branch. Nothing for any other step.
std::vector<ChainCell> TrialChains(const SolveStep& step, const Geometry& geo, const StepPosition& before);

// The step of a hint run that gave the hint on `cell`: the first one that settles the
// cell (the run stops at its first hint). Nothing when no recorded step does (a hint found
// inside a trial placement).
std::optional<std::size_t> HintStepOf(const std::vector<SolveStep>& steps, int cell);

} // namespace kel
