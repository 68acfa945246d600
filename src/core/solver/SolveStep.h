#pragma once
// One step of the solver as a small value: what it looked at, what it placed and struck,
// what justifies it and what it adds to the run's figures. The score, the method trail,
// the cells to go, the solution count and the hint are worked out from these records as
// they are taken; the log is rendered from them after the run (RenderLog).

#include <array>
#include <cstdint>

#include "model/GridModel.h"
#include "solver/Vocabulary.h"

namespace kel {

// A cell and some of its symbols.
struct CellMark {
    std::int16_t Cell = 0;
    CandidateMask Symbols = 0;

    bool operator==(const CellMark&) const = default;
};

struct SolveStep {
    // The method running when the step was taken (the log's section) and the kind of
    // entry the step is (its line); the two differ for the placements a technique sets off.
    Method Technique = Method::End;
    Method Entry = Method::End;
    // The unit the step looked at: its kind as the log names it, and its number in
    // GridTables (-1 when the step names no unit). A placement's removals along its column
    // are named Row, as the log has always written them; their number is the column's.
    UnitKind Unit = UnitKind::None;
    std::int16_t UnitIndex = -1;
    // The cell the entry names, and its candidates once the step is taken.
    std::int16_t Cell = 0;
    CandidateMask Left = 0;
    // The symbols the step is about: the symbol placed, struck, confined, guessed or
    // forced; a naked pair; the symbols of a hidden group.
    CandidateMask Symbols = 0;
    // A trial placement: the candidates of the tried cell.
    CandidateMask Tried = 0;
    // A step of the advanced tier (Entry Method::Advanced): its pattern's index in the
    // run's tier steps (RunState::TierSteps, SolveReport::TierSteps); -1 for the others.
    // A tier step striking more than Struck holds goes on in steps that do not count
    // (Counts false), with the same index.
    std::int16_t Tier = -1;

    // The cell settled by the step, with its symbol (Cell 0: none).
    CellMark Placed;
    // The candidates struck. (A placement's removals from its peers are implied by the
    // cell placed; only a peer left with one symbol has a step of its own.)
    std::array<CellMark, 4> Struck{};
    std::uint8_t StruckCount = 0;
    // The cells that justify the step: the cell whose placement struck the symbol, the
    // pair, the square's corners (first and opposite ones first), the block of a
    // confinement (its first cell), the cells of a hidden group, the tried cell of a
    // trial placement.
    std::array<std::int16_t, 4> Because{};
    std::uint8_t BecauseCount = 0;

    // The progress the step makes, as the method trail counts it: the method of a
    // technique that changes the grid with it, Method::Placement for a cell placed, End for
    // a step that notes no progress (a peer left with one symbol by a placement).
    Method Marker = Method::End;

    // False for a removal by a line confined to a block that leaves more than one symbol:
    // such a step counts for nothing. It adds no figures, gives no hint and has no line in
    // the log (it still changes the grid).
    bool Counts = true;

    // The figures the step adds: score points, cells placed (one less to go), and
    // whether it doubles the solution count (a square).
    std::int32_t Points = 0;
    std::int8_t CellsDone = 0;
    bool DoublesSolutions = false;

    // The method of the counting step before it in the run as it was taken (a dropped
    // attempt's steps included; after trial placement's trials, the method they ran
    // under; RunOptions::LogStartsUnder for the first). A step under another method opens
    // a new section of the run.
    Method Follows = Method::End;

    void Strike(int cell, CandidateMask symbols) {
        if (StruckCount < Struck.size()) Struck[StruckCount++] = CellMark{static_cast<std::int16_t>(cell), symbols};
    }
    void Justify(int cell) {
        if (BecauseCount < Because.size()) Because[BecauseCount++] = static_cast<std::int16_t>(cell);
    }

    bool operator==(const SolveStep&) const = default;
};

// The points an entry adds to the score, by its kind and unit kind.
int PointsOf(Method entry, UnitKind unit);

} // namespace kel
