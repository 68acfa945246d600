#pragma once
// The solving techniques, tried by the solve driver in this order after every success.
// Each returns true when it changed the grid during the call (also when it stopped
// early because a hint was captured).

namespace kel {

class Solver;

bool FindHiddenSingles(Solver& solver);    // method 2
bool FindLineInBlock(Solver& solver);  // method 3: line confined to a block
bool FindBlockInLine(Solver& solver);  // method 4: block confined to a line
bool FindHiddenSubsets(Solver& solver);    // method 5: hidden pairs, triples and quads
bool SettleSquares(Solver& solver);        // method 6: ambiguous squares
bool FindNakedPairs(Solver& solver);       // method 7: naked pairs
bool TryPlacements(Solver& solver);        // method 8: trial placement

} // namespace kel
