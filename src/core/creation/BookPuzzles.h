#pragma once
// The book's puzzles as creation sees them: a puzzle of a level from the book (or a new
// one, saved in the book first), and a puzzle graded and saved under its grade.

#include <string>

#include "book/PuzzleBook.h"
#include "creation/CreationContext.h"

namespace kel {

// A puzzle of the level, relabelled at random, ready for ShufflePuzzle; "" when the
// book has none (after "There are no puzzles for this level") or the entry drawn is
// damaged (after a message naming it). With AutoCreate on, an empty section or a draw
// of the entry handed out last makes a new puzzle, which is saved in the book first.
std::string TakeBookPuzzle(CreationContext& ctx, PuzzleBook& book, int level);

// Grades the puzzle (ten trials, "Check" window) and stores it under its grade unless
// that section already holds it. Unless quiet, reports "Puzzle saved as <level>" or
// "This puzzle is already in the book". A failed write, and a puzzle that has no
// solution (NoSolutionRefusal, before any grading), are always reported. With
// OnlyOneSolution on, a puzzle with one solution goes to the sections of such puzzles
// and any other to the usual ones. Notes the grade in book.LastSavedLevel.
SaveResult SaveInBook(CreationContext& ctx, PuzzleBook& book, const std::string& puzzle, bool quiet);

} // namespace kel
