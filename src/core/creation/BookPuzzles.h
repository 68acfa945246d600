#pragma once
// The book's puzzles as creation sees them: a puzzle of a level from the book (or a new
// one, saved in the book first), and a puzzle graded and saved under its grade.

#include <optional>
#include <string>

#include "book/BookNotes.h"
#include "book/PuzzleBook.h"
#include "creation/CreationContext.h"

namespace kel {

struct BookPuzzle {
    std::string Puzzle;
    BookNotes Notes;
};
// A puzzle of the level, relabelled at random, ready for ShufflePuzzle; "" when the
// book has none (noted: NoPuzzles) or the entry drawn is damaged (noted, naming it). With
// AutoCreate on, an empty section or a draw of the entry handed out last makes a new
// puzzle, which is saved in the book first. With tell, the notes of the draw go there
// before any puzzle is made, the rest at the end, instead of into Notes.
// With book.PlayedPath set and FreshPuzzles on, the entry is one the player's record does
// not hold yet, and is added to it (PlayedRecord). Once the section's entries are all in
// the record, a new puzzle is made at once, saved in the book first and recorded (Create,
// New Game), or an entry is drawn as above (DrawAgain, printing many puzzles).
enum class WhenUsedUp { Create, DrawAgain };
BookPuzzle TakeBookPuzzle(CreationContext& ctx, PuzzleBook& book, Level level,
                          const BookNoteSink& tell = {}, WhenUsedUp whenUsedUp = WhenUsedUp::Create);

struct SaveOutcome {
    SaveResult Result = SaveResult::Failed;
    std::optional<kel::Level> Level;  // the grade, once graded
    BookNotes Notes;
};
// Grades the puzzle (ten trials, "Check" window) and stores it under its grade unless
// that section already holds it. A puzzle that does not fit the grid or has no solution
// is refused before any grading (noted), as is a failed write. With OnlyOneSolution on, a
// puzzle with one solution goes to the sections of such puzzles and any other to the
// usual ones. Notes the grade in book.LastSavedLevel.
SaveOutcome SaveInBook(CreationContext& ctx, PuzzleBook& book, const std::string& puzzle);

} // namespace kel
