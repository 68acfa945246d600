#pragma once
// The solving techniques, tried by the solve driver in this order after every success.
// Each returns true when it changed the grid during the call (also when it stopped
// early because a hint was captured). Each is a function over the run: it reads the
// run's grid and changes it through the run's calls (Solver.h, class Run).

namespace kel {

class Run;

bool FindHiddenSingles(Run& run);   // method 2
bool FindLineInBlock(Run& run);     // method 3: line confined to a block
bool FindBlockInLine(Run& run);     // method 4: block confined to a line
bool FindHiddenSubsets(Run& run);   // method 5: hidden pairs, triples and quads
bool SettleSquares(Run& run);       // method 6: ambiguous squares
bool FindNakedPairs(Run& run);      // method 7: naked pairs
bool TryPlacements(Run& run);       // method 8: trial placement

} // namespace kel
