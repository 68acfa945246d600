#pragma once
// What the book and the work on it have to tell the player, in the order it came up. The
// lower layers only record it; the play commands and kelmora-cli word it
// (play/BookMessages.h).

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kel {

struct BookNote {
    enum class Kind {
        FileMissing,         // Name: the book's path
        FileIsFolder,        // Name: the book's path
        FileTooLarge,        // Name: the book's path
        FileUnreadable,      // Name: the book's path
        SectionNotCounted,   // Name: the section, missing where its entries were counted
        SectionNotListed,    // Name: the section, missing where an entry was looked up
        NoPuzzles,           // the level's section holds no puzzles
        EntrySkipped,        // Key of Name (the section) is damaged (Detail says how); another is drawn
        EntryUnusable,       // the same, and no other entry is left; Count: the section's entries
        PuzzleDoesNotFit,    // a puzzle to save does not fit the grid
        PuzzleHasNoSolution, // a puzzle to save has no solution
        NotSaved,            // a write failed; Detail says why
        BookNotFillable,     // the book cannot take puzzles; Detail says why
    };
    BookNote(Kind what, std::string name = {}, std::string key = {}, std::string detail = {}, int count = 0)
        : What(what), Name(std::move(name)), Key(std::move(key)), Detail(std::move(detail)), Count(count) {}

    Kind What;
    std::string Name;
    std::string Key;
    std::string Detail;
    int Count = 0;
};

using BookNotes = std::vector<BookNote>;
// Where notes go as soon as they come up, for work that tells them along the way.
using BookNoteSink = std::function<void(const BookNote&)>;

// Hands the notes to tell, when there is one, and keeps none of them then.
inline void PassOn(BookNotes& notes, const BookNoteSink& tell) {
    if (!tell) return;
    for (const BookNote& note : notes) tell(note);
    notes.clear();
}

} // namespace kel
