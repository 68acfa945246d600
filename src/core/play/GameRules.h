#pragma once
// Rules of the game the main window asks about: whether a game is in progress, which cells
// a refused symbol clashes with, a pencil mark from the pop-up, and the work behind the
// print commands and the book filling. The window shows what they say.

#include <string>
#include <vector>

#include "play/PlayGrid.h"
#include "printing/PrintCollection.h"

namespace kel {

struct Game;
struct PlaySeams;
class ProgressWindow;
class Prompter;

namespace play {

// A puzzle or entries (or pencil marks) on the grid, not yet solved: what a new block size
// or "Enter a Puzzle" would end, and what is kept between runs.
bool GameInProgress(const Game& game);

// The cells of cell k's row, column and block, k left out, that hold the symbol (in cell
// order, each once): what a refused symbol clashes with.
std::vector<int> ClashingCells(const PlayGrid& play, int cell, char symbol);

// A pencil mark toggled in the cell, whatever the pencil mode (the pop-up's marks).
bool TogglePencilMark(Game& game, int cell, char symbol);

// "Print This Puzzle": the print job holds the puzzle on the board (its givens, with the
// player's entries to print when the dialog asks for them) and its level for the caption.
// False, with "There is no Puzzle to print" told, when there is no puzzle.
inline constexpr const char* NothingToPrintMessage = "There is no Puzzle to print";
bool PrintThisPuzzle(Game& game, const PlaySeams& seams);

// "Print more puzzles": `count` puzzles of the chosen levels (digits in increasing order)
// from the book into the print job, shuffled, entries not yet printed or played first; a
// level without puzzles is told once.
CollectOutcome CollectBookPuzzles(Game& game, ProgressWindow& windows, Prompter& prompt, int count,
                                  const std::string& selectedLevels, bool randomOrder);
// After the print: what was left out, for the player; empty when nothing was.
std::string LeftOutMessage(const CollectOutcome& collected);

// "Create book": every level of the book filled up for the grid's block size, `progress`
// showing how far (with Cancel), the windows of the steps inside hidden, the notes told
// through `prompt` as they come up.
void FillBookCommand(Game& game, ProgressWindow& progress, Prompter& prompt);

} // namespace play
} // namespace kel
