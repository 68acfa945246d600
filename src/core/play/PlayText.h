#pragma once
// Puzzles and positions as text: a puzzle pasted from the clipboard, and the position and
// undo history of a game kept between runs.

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
// The length of the text WritePlayState writes for a position of the grid with block size
// gridSize (3 or 4; 0 for another) when it has no level, its longest. Longer text is refused
// as damaged before it is looked at.
size_t PlayStateTextLength(int gridSize);
struct PlayStateRead {
    enum class Status { Ok, Unreadable };
    Status State = Status::Unreadable;
    PlayState Position;
    std::string Error;
};
PlayStateRead ReadPlayState(std::string_view text);

// The undo history of a game as text (the block size, then each position with the edit that
// made it, as its difference from the one before), and back. The text keeps at most
// `maxChars` characters: the oldest positions go first, then the last ones Redo would reach;
// the position shown always stays. Reading refuses anything that is not a valid history
// (PlayGrid::Load) of at most PlayGrid::MaxEdits edits, or is longer than HistoryTextLimit.
inline constexpr size_t HistoryTextLimit = 256 * 1024;
std::string WritePlayHistory(const PlayHistory& history, size_t maxChars = HistoryTextLimit);
struct PlayHistoryRead {
    enum class Status { Ok, Unreadable };
    Status State = Status::Unreadable;
    PlayHistory History;
    std::string Error;
};
PlayHistoryRead ReadPlayHistory(std::string_view text);

// The history a resumed game goes on with: the one kept beside its position when it reads
// and shows that very position; the position alone (no edit to undo) otherwise, as a game
// kept without its history, or with a damaged one, comes back.
PlayHistory ResumedHistory(const PlayState& position, std::string_view historyText);

} // namespace kel
