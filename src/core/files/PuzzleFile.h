#pragma once
// Puzzle files: one puzzle per file.
//
// Single-line form (the form the program writes), used for every path that
// contains ".kel": one line of CellCount characters in cell order, "0" for an
// empty cell, ending in CR LF. The file carries neither block size nor level.
// When the grid held the player's own entries, a second line of CellCount
// characters follows with only those entries ("0" elsewhere); a reader that
// takes the first line only still gets the whole grid.
//
// Row form (read only), used for every other path: SideLength lines of exactly
// SideLength characters; character j of line i is the cell in row i, column j.

#include <string>
#include <string_view>
#include <vector>

namespace kel {

inline constexpr std::string_view PuzzleFileMark = ".kel";

// True when the path names a single-line file: it contains ".kel" anywhere
// (exact, case-sensitive; a folder name counts too).
bool IsSingleLineName(std::string_view path);

// The name a puzzle is saved under: ".kel" appended unless the path already contains it.
std::string SaveNameFor(std::string path);

struct PuzzleFileContent {
    enum class Status {
        Ok,          // Cells (single-line) or Rows (row form) hold the whole puzzle
        Illegal,     // the file is not a puzzle of this size; Rows holds the good rows before the fault
        CannotRead,  // the file could not be opened or read; Error says why
    };
    Status State = Status::CannotRead;
    bool SingleLine = false;
    std::string Cells;              // single-line form: CellCount characters
    // Single-line form with a sound second line: CellCount characters, the player's
    // entries (each the same as in Cells) and "0" elsewhere. Empty otherwise.
    std::string Entries;
    std::vector<std::string> Rows;  // row form: rows of SideLength characters, in order
    std::string Error;              // CannotRead: a message naming the file and the reason
};

// Reads a puzzle of side length sideLength (9 or 16) from path. Reads only the
// few hundred bytes a puzzle can take, so huge or binary files cost nothing;
// refuses folders, devices and pipes without opening them.
PuzzleFileContent ReadPuzzleFile(const std::string& path, int sideLength);

// Saving.
enum class SaveTarget { Free, ExistingFile, Folder };
SaveTarget ClassifySaveTarget(const std::string& path);

// Writes puzzle followed by CR LF to path through WriteFileSafely (files/SafeWrite.h),
// so an existing file is either fully replaced or left as it was, and a symbolic link
// is written through. Returns the empty text on success, otherwise a message naming
// the file and the reason.
std::string WritePuzzleFile(const std::string& path, std::string_view puzzle);

} // namespace kel
