#pragma once
// The words the solver, its log and the grading share: method numbers and unit kinds.

#include <cstdint>

namespace kel {

// The method numbers: the techniques in the driver's order, placing and guessing. They
// are the entry kinds of the solving log, the digits of MethodTrail and the weights of
// the grading.
enum class Method : std::uint8_t {
    End = 0,             // the closing summary of a run
    // Every placement of a cell and its propagation, the filled cells' and those the
    // techniques settle; also the progress a placement makes (SolveStep::Marker).
    Placement = 1,
    HiddenSingles = 2,
    LineInBlock = 3,     // a line's candidates confined to one block
    BlockInLine = 4,     // a block's candidates confined to one line
    HiddenSubsets = 5,   // hidden pairs, triples and quads
    Squares = 6,         // ambiguous squares
    NakedPairs = 7,
    TrialPlacement = 8,
    // The advanced tier (X-Wing, chains, ...), run where methods 2 to 8 are stuck and only
    // when the run asks for it (RunOptions::Advanced); its steps are SolveStep::Tier.
    Advanced = 9,
    Guessing = 99,
};

constexpr int Number(Method m) { return static_cast<int>(m); }

// The unit a log entry names (its subkind); None for entries that name no unit.
enum class UnitKind : char { None = 0, Row = 'R', Column = 'C', Block = 'B' };

constexpr bool IsUnit(UnitKind k) { return k == UnitKind::Row || k == UnitKind::Column || k == UnitKind::Block; }

} // namespace kel
