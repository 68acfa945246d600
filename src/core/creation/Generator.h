#pragma once
// The puzzle generator: empties cells of a stored solution grid one at a time, grading
// after every change with one trial, until the quick grade equals the wanted level.

#include <string>
#include <string_view>

#include "book/Levels.h"
#include "creation/CreationContext.h"

namespace kel {

inline constexpr int StoredGridCount = 10;

// Stored complete solution grid index (0..9) for block size 3 or 4, in cell order, written
// with the SymbolSet of its size.
std::string_view SolutionGrid(int gridSize, int index);

// A new puzzle of the level for the block size of ctx: a puzzle string over one
// stored grid's own symbols, neither relabelled nor rearranged, "0" for empty cells. Shows
// ctx.Creating while it works. Callers confirm the level with a ten-trial grading. With
// ctx.Settings.OnlyOneSolution on, the puzzle returned has exactly one solution.
std::string CreatePuzzle(CreationContext& ctx, Level level);

// Creates puzzles of level until the ten-trial grading (quiet) confirms one, and returns
// it. With cancel, an attempt that missed the level ends the work when cancel asks to stop:
// "" then.
std::string CreateConfirmedPuzzle(CreationContext& ctx, Level level, const ProgressWindow* cancel = nullptr);

} // namespace kel
