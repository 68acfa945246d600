#pragma once
// Puzzles and positions as text: a puzzle pasted from the clipboard, and the position of
// a game kept between runs.

#include <string>
#include <string_view>

#include "play/PlayGrid.h"

namespace kel {

// A puzzle given as text: CellCount cells in cell order, "0" or "." for an empty cell, a
// symbol of the grid otherwise; white space anywhere is ignored, so the one-line form of a
// puzzle file and its row form (one row per line) both read.
struct PuzzleTextRead {
    enum class Status { Ok, NotAPuzzle };
    Status State = Status::NotAPuzzle;
    std::string Cells;  // Ok: CellCount characters, "0" for an empty cell
    std::string Error;  // NotAPuzzle: what is wrong, for the player
};
PuzzleTextRead ReadPuzzleText(std::string_view text, int gridSize);

// A game position as text (block size, cells with colours and pencil marks, the position
// Reset returns to, the level, whether its givens are fixed), and back. Reading refuses anything that is not a valid
// position of a 9x9 or 16x16 grid.
std::string WritePlayState(const PlayState& state);
struct PlayStateRead {
    enum class Status { Ok, Unreadable };
    Status State = Status::Unreadable;
    PlayState Position;
    std::string Error;
};
PlayStateRead ReadPlayState(std::string_view text);

} // namespace kel
