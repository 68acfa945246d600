#pragma once
// The book's work as the game and kelmora-cli do it: the work itself is creation's
// (creation/BookPuzzles.h, creation/BookFiller.h); here its notes become the messages the
// player sees, in the order they came up.

#include <string>

#include "book/BookNotes.h"
#include "book/PuzzleBook.h"
#include "creation/BookFiller.h"
#include "creation/BookPuzzles.h"
#include "creation/CreationContext.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompter.h"

namespace kel {

struct NoteText {
    std::string Text;
    std::string Title;  // "" for the application's default title
};
NoteText BookNoteText(const BookNote& note);
void TellBookNotes(Prompter& prompt, const BookNotes& notes);

// Each of the book's works comes in three layers: creation's work, which returns its notes
// (TakeBookPuzzle, SaveInBook, FillBook); the same work with its notes told through a
// prompter (the ...AndTell functions here, for the game and kelmora-cli); and the game's
// command on the play grid (play::SaveInBookCommand, play::FillBookCommand, play::Create).

// TakeBookPuzzle with its notes told through prompt.
std::string TakeBookPuzzleAndTell(CreationContext& ctx, PuzzleBook& book, Level level, Prompter& prompt,
                                  WhenUsedUp whenUsedUp = WhenUsedUp::Create);
// SaveInBook with its notes told through prompt, then, unless quiet, "Puzzle saved as
// <level>" or "This puzzle is already in the book".
SaveResult SaveInBookAndTell(CreationContext& ctx, PuzzleBook& book, const std::string& puzzle, bool quiet,
                             Prompter& prompt);
// The same messages for a save that has already run (off the interface thread, say).
void TellSaveOutcome(Prompter& prompt, const SaveOutcome& saved, bool quiet);
// FillBook with its notes told through prompt as they come up.
FillBookResult FillBookAndTell(CreationContext& ctx, PuzzleBook& book, ProgressWindow& progress, Prompter& prompt);

} // namespace kel
