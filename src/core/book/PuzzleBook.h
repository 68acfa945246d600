#pragma once
// The puzzle book: an INI-style file beside the program with one section per block size
// and level ("3Easy" .. "3Hardest", "4Easy" .. "4Hardest"), numbered keys "1", "2", ...
// and puzzles stored in a letter coding: "x" for an empty cell, the character with code
// 71 + k for the k-th symbol of the SymbolSet ("H" for "1" up to "W" for "G").

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "book/BookNotes.h"
#include "book/IniFile.h"
#include "book/Levels.h"
#include "book/PlayedRecord.h"
#include "files/DataPaths.h"
#include "model/Options.h"
#include "platform/RandomSource.h"

namespace kel {

// The book entry handed out last; Entry 0 marks a created puzzle.
struct BookPick {
    kel::Level Level = kel::Level::Easy;
    int Entry = 0;
    bool operator==(const BookPick&) const = default;
};

enum class SaveResult {
    Saved,          // stored under a new key
    AlreadyInBook,  // the same stored form is already in the section of its grade
    Failed,         // not stored; the notes say why
};

// What a draw from a section gives: the stored form of an entry, or the request to make a
// new puzzle (AutoCreate), or neither (the notes say why).
struct BookDraw {
    std::string Value;
    bool Create = false;
    std::string Section;  // the section drawn from (DrawFreshEntry)
};

// What storing an entry gives; Error says why a write failed.
struct BookStore {
    SaveResult Result = SaveResult::Failed;
    std::string Error;
    // Lines of the book the store passed over (IniFile::LinesLooked): a small multiple of
    // the book's lines, whatever the section's size.
    std::uint64_t LinesLooked = 0;
};

// The book's storage: reads and writes its entries. Choosing, creating and grading the
// puzzles it holds is creation's work (creation/BookPuzzles.h).
class PuzzleBook {
public:
    static constexpr const char* FileName = BookFileName;
    // What Save in Book says, quiet or not, when the puzzle has no solution.
    static constexpr const char* NoSolutionRefusal =
        "This puzzle has no solution; it was not saved in the book.";

    // Folder of the program followed by the book's file name.
    std::string BookPath;
    BookPick LastPick;
    // The player's record of the entries handed out (PlayedRecord); "" for none. With a
    // record and the option FreshPuzzles on, TakeBookPuzzle hands out entries not in it.
    std::string PlayedPath;

    // Sets BookPath to folder + "/Kelmorabook.kbk", LastPick to (Easy, 0) and AutoCreate off.
    void InitBook(const std::string& folder, Options& options);

    // GRIDSIZE digit followed by the level's name: "3Easy", "4Hardest"; the sections of
    // puzzles with one solution add "OneSolution": "3EasyOneSolution".
    static std::string BookSection(int gridSize, Level level, bool oneSolution = false);
    // The stored form of a puzzle string over symbolSet: letters and "x".
    static std::string EncodeBookValue(std::string_view puzzle, std::string_view symbolSet);
    // "" when value is a sound stored form for this block size, otherwise why it is not
    // (wrong length, a character outside "x" and the block size's letters).
    static std::string CheckBookValue(std::string_view value, int gridSize);

    // Draws an entry of the level's section (of gridSize, with oneSolution the sections of
    // puzzles with one solution) from one reading of the book and notes it in LastPick.
    // Nothing (noted: NoPuzzles) when the section is empty, or when every entry is damaged
    // (noted, naming it). Damaged: not a stored form of the block size, no givens, givens
    // that clash or have no solution, and in a section of puzzles with one solution givens
    // with more than one (a count that does not end within the standard budget proves
    // nothing). A damaged entry is skipped with a note and another drawn from the rest;
    // the first draw is the usual one among all entries. With autoCreate on, an empty
    // section, a draw of the entry handed out last or only damaged entries ask for a new
    // puzzle instead.
    BookDraw DrawEntry(BookNotes& notes, RandomSource& random, int gridSize, std::string_view symbolSet,
                       bool oneSolution, bool autoCreate, Level level);
    // Draws an entry of the level's section that record does not hold, from one reading of
    // the book, and notes it in LastPick; Create when every sound entry is in the record (or
    // the section is empty or missing). A damaged entry is skipped with a note, as DrawEntry
    // does. The section drawn from is in Section.
    BookDraw DrawFreshEntry(BookNotes& notes, RandomSource& random, int gridSize, std::string_view symbolSet,
                            bool oneSolution, Level level, const PlayedRecord& record);
    // A stored form as a puzzle string over symbolSet, relabelled through a fresh random
    // permutation of the symbols.
    static std::string Relabel(RandomSource& random, std::string value, std::string_view symbolSet);

    // Stores the stored form value under a new key of section unless the section already
    // holds it. Counting, the duplicate test and the write form one read-modify-write
    // under the book's lock, on one reading of the file and one pass over the section, so
    // a save takes time in proportion to the book's size: another writer of the book
    // waits until it is done (or this one waits, up to LockWait). A book or section not
    // there yet is made without a note; a book that cannot be read or written is not
    // (Error says why). When hand-edited numbering already uses the count plus one as a
    // key, the next free number is taken so no stored puzzle is replaced.
    BookStore Store(BookNotes& notes, const std::string& section, const std::string& value);

    // The level the last SaveInBook graded the puzzle as (nothing before any).
    std::optional<Level> LastSavedLevel;
    // How long SaveInBook waits while another program writes to the book.
    std::chrono::milliseconds LockWait{5000};
};

} // namespace kel
