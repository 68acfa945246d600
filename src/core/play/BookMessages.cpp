/*
 * Turns the notes handed back by work on the puzzle book into titled texts and shows them through
 * a Prompter. BookNoteText words one note and TellBookNotes shows a list of them, so taking,
 * saving and filling share the same wording. Taking and filling pass a callback that tells each
 * note they are handed, while saving runs to its end first and has its whole outcome told
 * afterwards.
 */
#include "play/BookMessages.h"

#include "book/Levels.h"

namespace kel {

// note.Name is read as a file name by the File kinds and as a section name by the kinds about
// sections and entries, so What must be known before Name means anything.
NoteText BookNoteText(const BookNote& note) {
    using Kind = BookNote::Kind;
    const std::string damaged = "Puzzle " + note.Key + " of section " + note.Name + " in the puzzle book is damaged";
    switch (note.What) {
        case Kind::FileMissing:
            return {note.Name + " not found.", "File Not Found"};
        case Kind::FileIsFolder:
            return {note.Name + " is a folder, not a puzzle book.", "File Error"};
        case Kind::FileTooLarge:
            return {note.Name + " is too large to be a puzzle book (more than 16 MB); it was not read.", "File Error"};
        case Kind::FileUnreadable:
            return {note.Name + " could not be read.", "File Error"};
        // Both kinds share one text and differ only in the word in brackets: NumKeys when the
        // section was not counted, GetKey when it was not listed.
        case Kind::SectionNotCounted:
        case Kind::SectionNotListed:
            return {"Section, " + note.Name + ", Not Found. ~(" +
                        (note.What == Kind::SectionNotCounted ? "NumKeys" : "GetKey") +
                        ")\r\nVerify spelling and capitilization is correct.  Case-sensative.",
                    "Section Not Found."};
        case Kind::NoPuzzles:
            return {"There are no puzzles for this level", {}};
        case Kind::EntrySkipped:
            return {damaged + " and was skipped: " + note.Detail + ".", {}};
        // The second sentence appears only for a Count above 1: with Count 3 it reads "None of the
        // 3 puzzles of this level in the book can be used."
        case Kind::EntryUnusable:
            return {damaged + " and cannot be used: " + note.Detail + "." +
                        (note.Count > 1 ? " None of the " + std::to_string(note.Count) +
                                              " puzzles of this level in the book can be used."
                                        : std::string()),
                    {}};
        case Kind::PuzzleDoesNotFit:
            return {"This puzzle cannot be saved in the book: it does not fit the grid.", {}};
        case Kind::PuzzleHasNoSolution:
            return {PuzzleBook::NoSolutionRefusal, {}};
        case Kind::NotSaved:
            return {"The puzzle could not be saved in the book: " + note.Detail + ".", "Save in Book"};
        case Kind::BookNotFillable:
            return {"The book cannot be filled: " + note.Detail + ".", FillBookTitle};
    }
    // Reached only by a kind that has no case above; the text and title are then both empty.
    return {};
}

void TellBookNotes(Prompter& prompt, const BookNotes& notes) {
    for (const BookNote& note : notes) {
        const NoteText shown = BookNoteText(note);
        prompt.Message(shown.Text, shown.Title);
    }
}

std::string TakeBookPuzzleAndTell(CreationContext& ctx, PuzzleBook& book, Level level, Prompter& prompt,
                                  WhenUsedUp whenUsedUp) {
    // The lambda holds prompt by reference, so it must not be kept beyond this call.
    const auto tell = [&](const BookNote& note) { TellBookNotes(prompt, {note}); };
    return TakeBookPuzzle(ctx, book, level, tell, whenUsedUp).Puzzle;
}

SaveResult SaveInBookAndTell(CreationContext& ctx, PuzzleBook& book, const std::string& puzzle, bool quiet,
                             Prompter& prompt) {
    const SaveOutcome saved = SaveInBook(ctx, book, puzzle);
    TellSaveOutcome(prompt, saved, quiet);
    return saved.Result;
}

// quiet holds back only the two closing messages; the notes are told either way, and they come
// first.
void TellSaveOutcome(Prompter& prompt, const SaveOutcome& saved, bool quiet) {
    TellBookNotes(prompt, saved.Notes);
    if (!quiet && saved.Result == SaveResult::AlreadyInBook) prompt.Message("This puzzle is already in the book");
    // Level is dereferenced only for Saved, so an outcome with that result must carry a level.
    if (!quiet && saved.Result == SaveResult::Saved)
        prompt.Message("Puzzle saved as " + std::string(NameOf(*saved.Level)));
}

FillBookResult FillBookAndTell(CreationContext& ctx, PuzzleBook& book, ProgressWindow& progress, Prompter& prompt) {
    return FillBook(ctx, book, progress, [&](const BookNote& note) { TellBookNotes(prompt, {note}); });
}

} // namespace kel
