#pragma once
// Book filling: tops up every level's section of the puzzle book for the current block
// size to 15 entries with generated puzzles.

#include "book/BookNotes.h"
#include "book/PuzzleBook.h"
#include "creation/CreationContext.h"
#include "platform/ProgressWindow.h"

namespace kel {

inline constexpr int BookTarget = 15;

// The title of the "Create book" button's question (play/Messages.h) and of the filling's
// window.
inline constexpr const char* FillBookTitle = "Create book";

struct FillBookResult {
    int Made = 0;           // puzzles created and confirmed
    int Saved = 0;          // of those, stored as new entries
    bool Cancelled = false; // stopped on request between puzzles
    bool Failed = false;    // stopped because the book could not be written
    BookNotes Notes;        // what the player is to be told, in order (unless told already)
};

// For every level: counts the section's entries once (a book or section not there yet
// holds none, and is made by the first save without a note), then creates, confirms (ten
// trials) and saves 15 - count puzzles. Progress shows caption "Create book" and one label per
// puzzle ("Moderate: puzzle 3 of 15"); CancelRequested is checked before every puzzle
// and every new attempt. Whatever was stored stays stored when it stops early. A book
// that cannot take the puzzles is noted (BookNotFillable) before any is made.
// With tell, each note goes there as soon as it comes up instead of into Notes.
FillBookResult FillBook(CreationContext& ctx, PuzzleBook& book, ProgressWindow& progress,
                        const BookNoteSink& tell = {});

} // namespace kel
