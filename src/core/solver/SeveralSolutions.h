#pragma once
// What a run of the solver can make of a puzzle with several solutions.
//
// Call S the solutions the candidates of a run still allow. Every step but an ambiguous
// square only strikes candidates that no member of S holds: placements, hidden singles,
// confinements, hidden subsets and naked pairs follow from the candidates, and a trial
// placement forces a cell only when the trial of every candidate of the tried cell leaves it
// with the same symbol (each trial propagates placements only, which every solution with
// that candidate obeys). So S changes only at a square: four cells, two rows of one band
// or two columns of one stack, each holding the same two symbols a and b. Every member of
// S holds them crosswise there; the square keeps the members with a in its first corner
// and drops the others, which hold the square the other way round (and S never empties:
// swapping the square of a dropped member gives a kept one). A run without guessing that
// finishes ends on one solution F, kept by every square, so every other solution was
// dropped by a square that it holds the other way round from F: it differs from F by a
// swap rectangle. Rearranging rows within bands, columns within stacks, bands and stacks
// (the grading's shuffle) keeps all of this.

#include <string_view>

namespace kel {

// False when no run without guessing can finish the puzzle whose solutions are exactly the
// `count` grids (two or more, CellCount symbols each, one after the other) of block size
// 3 or 4: every one of them has another solution that differs from it by no swap rectangle
// (four cells at the crossings of two rows of one band, or of two columns of one stack,
// where one grid holds a, b / b, a and the other b, a / a, b). Such a run ends unfinished,
// whatever the shuffle of the puzzle. True otherwise, and for fewer than two grids.
bool RunCanFinish(std::string_view grids, int count, int gridSize);

} // namespace kel
