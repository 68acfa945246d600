#pragma once
// The puzzle book: an INI-style file beside the program with one section per block size
// and level ("3Easy" .. "3Hardest", "4Easy" .. "4Hardest"), numbered keys "1", "2", ...
// and puzzles stored in a letter coding: "x" for an empty cell, the character with code
// 71 + k for the k-th symbol of the SymbolSet ("H" for "1" up to "W" for "G").

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "book/IniFile.h"
#include "book/Levels.h"
#include "creation/CreationContext.h"
#include "model/Options.h"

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
    Failed,         // not stored; the player was told why
};

class PuzzleBook {
public:
    static constexpr const char* FileName = "Kelmorabook.kbk";
    // What SaveInBook says, quiet or not, when the puzzle has no solution.
    static constexpr const char* NoSolutionRefusal =
        "This puzzle has no solution; it was not saved in the book.";

    // Folder of the program followed by the book's file name.
    std::string BookPath;
    BookPick LastPick;

    // Sets BookPath to folder + "/Kelmorabook.kbk", LastPick to (Easy, 0) and AutoCreate off.
    void InitBook(const std::string& folder, Options& options);

    // GRIDSIZE digit followed by the level's name: "3Easy", "4Hardest"; the sections of
    // puzzles with one solution add "OneSolution": "3EasyOneSolution".
    static std::string BookSection(int gridSize, Level level, bool oneSolution = false);
    // The section of the level for the block size and the OnlyOneSolution option in force.
    static std::string BookSection(const CreationContext& ctx, Level level) {
        return BookSection(ctx.Model.GRIDSIZE, level, ctx.Settings.OnlyOneSolution);
    }
    // The stored form of a puzzle string over symbolSet: letters and "x".
    static std::string EncodeBookValue(std::string_view puzzle, std::string_view symbolSet);
    // "" when value is a sound stored form for this block size, otherwise why it is not
    // (wrong length, a character outside "x" and the block size's letters).
    static std::string CheckBookValue(std::string_view value, int gridSize);

    // A puzzle of the level, relabelled at random, ready for ShufflePuzzle; "" when the
    // book has none (after "There are no puzzles for this level") or the entry drawn is
    // damaged (after a message naming it). With AutoCreate on, an empty section or a draw
    // of the entry handed out last makes a new puzzle, which is saved in the book first.
    std::string TakeBookPuzzle(CreationContext& ctx, Level level);
    // Grades the puzzle (ten trials, "Check" window) and stores it under its grade unless
    // that section already holds it. Unless quiet, reports "Puzzle saved as <level>" or
    // "This puzzle is already in the book". A failed write, and a puzzle that has no
    // solution (NoSolutionRefusal, before any grading), are always reported. With
    // OnlyOneSolution on, a puzzle with one solution goes to the sections of such puzzles
    // and any other to the usual ones.
    SaveResult SaveInBook(CreationContext& ctx, const std::string& puzzle, bool quiet);
    bool IsInSection(CreationContext& ctx, const std::string& value, const std::string& section);

    // The level the last SaveInBook graded the puzzle as (nothing before any).
    std::optional<Level> LastSavedLevel;
    // How long SaveInBook waits while another program writes to the book.
    std::chrono::milliseconds LockWait{5000};
};

} // namespace kel
