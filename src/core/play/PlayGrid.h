#pragma once
// The play grid: what the player sees and the rules for changing it.
//
// Each cell holds a symbol or nothing, a colour class and the player's pencil marks. The
// colour class follows the program's red/black rule: "Clear" paints every cell red; a cell
// emptied because a "0" or a non-symbol was written into it, every empty cell a solve hands
// over, and every empty cell of a new or reset puzzle turns black; a symbol shows in the
// colour of its cell. So the givens of a puzzle are red, the player's entries and the cells
// found by the solver black, and after "Clear" everything typed counts as a given.
//
// "Protect the puzzle's givens": the givens of a puzzle put on the board (PutPuzzle: the
// book, the generator, a file, a paste) are fixed; while the option is on (the caller says so
// with each change) they cannot be typed over or emptied. A grid typed in by hand after
// "Clear" has no fixed givens: the player may correct anything in it.
//
// Beside the cells the grid keeps the position "Reset" returns to (with the colours of its
// cells, so entries stay entries), the level shown above the grid, and the undo history:
// every change the player can see (an entry, a deletion, a pencil mark, a hint placed, a
// solve, a reset, a clear, a new puzzle) is one edit; a refused entry is none. Each edit
// records what made it, so the game can say what Undo and Redo would take back or do again.
//
// The windows paint from it and forward input to it; the commands read and write it. Four
// notifications tell the listeners what happened: which cells changed; that the grid became
// complete or stopped being complete; that what Undo and Redo would do changed; that an edit
// was made or another puzzle came on the board.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "book/Levels.h"
#include "model/Geometry.h"
#include "model/GridModel.h"

namespace kel {

enum class Ink : std::uint8_t { Red, Black };

struct PlayCell {
    char Symbol = 0;          // 0 for an empty cell, otherwise a character of the symbol set
    Ink Colour = Ink::Red;
    CandidateMask Marks = 0;  // pencil marks: bit i for the i-th symbol
    bool operator==(const PlayCell&) const = default;
};

// One position of the game: what Undo goes back through.
struct PlayState {
    int BlockSize = 3;
    std::vector<PlayCell> Cells;    // cell k at index k - 1
    std::vector<PlayCell> Restore;  // the position Reset returns to (no marks)
    std::optional<kel::Level> Level;  // the level shown above the grid, if any
    // Which puzzle the position belongs to: a new puzzle, "Clear" and a new block size start
    // a new one. A level found for a puzzle is shown on every position of that puzzle.
    std::uint32_t Puzzle = 0;
    // The red symbols are the givens of a puzzle put on the board (PutPuzzle), which
    // "Protect the puzzle's givens" keeps; false on an empty board and after "Clear".
    bool FixedGivens = false;
    bool operator==(const PlayState&) const = default;
};

// An empty grid of block size 3 or 4: every cell empty and red, Reset returns to an empty grid.
PlayState EmptyPlayState(int gridSize);

// What made an edit of the history.
enum class EditKind : std::uint8_t {
    Start,       // the first position of a history: no edit made it
    Entry,       // a symbol (or another character) typed into a cell
    Delete,      // a cell emptied, or its pencil marks cleared
    PencilMark,  // a pencil mark added or removed
    Hint,        // a hint taken
    Solve,
    Reset,
    Clear,
    NewPuzzle,   // a puzzle from the book
    Load,        // a puzzle file
    Paste,       // a puzzle from the clipboard
};
// The player's word for an edit, as the Game menu shows it after "Undo" and "Redo": "Entry",
// "Pencil Mark", "New Puzzle", ...; empty for Start.
std::string_view EditName(EditKind kind);

// A position of the history and the edit that made it.
struct PlayEdit {
    PlayState Position;
    EditKind Made = EditKind::Start;
    bool operator==(const PlayEdit&) const = default;
};
// The whole undo history: the positions in order, the one shown at `At`.
struct PlayHistory {
    std::vector<PlayEdit> Edits;
    size_t At = 0;
    bool operator==(const PlayHistory&) const = default;
};

// What happened to a symbol written into a cell.
enum class Entry {
    Placed,     // the cell holds the symbol now (or already did)
    Dropped,    // not a symbol of the grid, or "0": the cell was emptied and turned black
    Clash,      // the row, column or block already holds the symbol: nothing changed
    Protected,  // the cell holds a fixed given and givens are protected: nothing changed
};

// Whether the givens of a puzzle put on the board may be changed ("Protect the puzzle's
// givens" on: Protected).
enum class Givens : std::uint8_t { Free, Protected };

class PlayGrid {
public:
    struct Change {
        std::vector<int> Cells;  // cell numbers whose symbol, colour, marks or check highlight changed
        bool Board = false;      // a new block size: everything changed
        bool Level = false;      // the level shown changed
    };
    using Listener = std::function<void(const Change&)>;

    // How the position shown was reached.
    enum class Reached : std::uint8_t {
        Edit,   // a new edit (or a change that is none)
        Undo,
        Redo,
        Fresh,  // the history started afresh (a new block size, a resumed game)
    };
    // The grid became complete (every cell filled, every row, column and block holding every
    // symbol once) or stopped being complete.
    struct Completion {
        bool Complete = false;
        EditKind Made = EditKind::Start;  // the edit that made the position shown
        Reached How = Reached::Edit;
        // The player finished the grid: a new entry or a taken hint completed it (not Solve,
        // Reset, a new puzzle, Undo or Redo).
        bool ByPlayer() const {
            return Complete && How == Reached::Edit && (Made == EditKind::Entry || Made == EditKind::Hint);
        }
    };
    using CompletionListener = std::function<void(const Completion&)>;
    // An edit was added to the history, or another puzzle came on the board: one put on it
    // (PutPuzzle), the grid cleared, a new block size or a resumed game. Undo and Redo, even
    // back to another puzzle, are neither.
    struct Edited {
        EditKind Kind = EditKind::Start;  // the change asked for (Start: the history started afresh)
        Reached How = Reached::Edit;      // Edit or Fresh
        bool NewEdit = false;             // an edit of `Kind` was added to the history
        bool NewPuzzle = false;           // the position shown belongs to another puzzle
    };
    using EditListener = std::function<void(const Edited&)>;
    // What Undo and Redo would do changed: whether they can, or the kind of edit they would
    // take back or do again (UndoKind, RedoKind).
    using HistoryListener = std::function<void()>;

    explicit PlayGrid(int gridSize = 3);

    // ---- Geometry ---------------------------------------------------------------
    int BlockSize() const { return Geom.n; }
    int SideLength() const { return Geom.N; }
    int CellCount() const { return Geom.CellCount(); }
    const Geometry& Geo() const { return Geom; }
    std::string_view SymbolSet() const { return AllSymbols.substr(0, static_cast<size_t>(Geom.N)); }
    int SymbolIndex(char symbol) const;  // 0-based, -1 for no symbol of this grid

    // ---- Reading (cells numbered 1..CellCount) ---------------------------------------
    const PlayState& State() const { return History[At].Position; }
    char Symbol(int cell) const { return Cell(cell).Symbol; }
    Ink InkOf(int cell) const { return Cell(cell).Colour; }
    bool IsGiven(int cell) const { return Cell(cell).Symbol != 0 && Cell(cell).Colour == Ink::Red; }
    // A given of a puzzle put on the board (not one typed in after "Clear").
    bool IsFixedGiven(int cell) const { return State().FixedGivens && IsGiven(cell); }
    // The cell cannot be typed over or emptied under `givens`.
    bool IsLocked(int cell, Givens givens) const { return givens == Givens::Protected && IsFixedGiven(cell); }
    // The character a key stands for: on the 16x16 grid lower-case a-g enter A-G; anything
    // else stands for itself.
    char SymbolOfKey(char typed) const;
    CandidateMask Marks(int cell) const { return Cell(cell).Marks; }
    std::optional<kel::Level> Level() const { return State().Level; }
    // Cells the last "Check" found to conflict with every solution; cleared by any change.
    bool IsHighlightedWrong(int cell) const { return Wrong[static_cast<size_t>(cell - 1)]; }

    // The grid as a puzzle string: "0" for an empty cell.
    std::string GridString() const;
    // Only the givens (red symbols), "0" elsewhere.
    std::string GivensString() const;
    // The position Reset returns to, as a puzzle string.
    std::string RestoreString() const;
    // At least one cell is empty and at least one filled.
    bool HasPuzzle() const;
    bool IsFull() const;
    // Every cell filled and every row, column and block holding every symbol once.
    bool IsSolved() const;

    // The symbols cell k may take given the other cells of its row, column and block, in
    // symbol order; the cell's own symbol is not counted.
    std::string ComputeCellChoices(int cell) const;
    // The symbols missing from a row or a column (0-based), in symbol order.
    std::string RowRemaining(int row) const;
    std::string ColumnRemaining(int column) const;

    // ---- Changes ---------------------------------------------------------------------
    // An empty grid of another block size; the history starts afresh.
    void NewBoard(int gridSize);
    // Writes what was typed into a cell (through SymbolOfKey): a symbol is checked against
    // the row, column and block (typing over a filled cell replaces it); anything else empties
    // the cell and turns it black. A placed symbol leaves the pencil marks of its row, column
    // and block. With givens Protected, a fixed given is left as it is (Entry::Protected).
    // `kind` says what the edit is (a typed entry, or a hint the player took).
    Entry Enter(int cell, char typed, Givens givens = Givens::Free, EditKind kind = EditKind::Entry);
    // Empties a filled cell, or clears the pencil marks of an empty one. False when there
    // was nothing to remove, or the cell is locked under `givens`.
    bool Erase(int cell, Givens givens = Givens::Free);
    // Adds or removes a pencil mark in an empty cell (through SymbolOfKey). False for a
    // filled cell or no symbol.
    bool ToggleMark(int cell, char symbol);
    // Every cell empty and red, Reset returns to an empty grid, no level, no fixed givens
    // ("Clear").
    void Clear();
    // Back to the recorded position, the level kept ("Reset").
    void Reset();
    // The grid as it is becomes the position Reset returns to (the grid is handed over to
    // a hint or a solve). Not an edit of its own.
    void SetRestorePoint();

    // A new puzzle (a file, the book, the clipboard), one edit: the grid is cleared, then
    // every character is written as typed: symbols become red givens, "0" and other
    // characters leave the cell empty and black, and a symbol that clashes with one already
    // written is left out. `entries`, when given, has a character other than "0" where the
    // puzzle's symbol is the player's entry (shown black). The result becomes the position
    // Reset returns to, and its givens are fixed. `kind` says where the puzzle came from.
    // Returns the cells left out because they clashed.
    std::vector<int> PutPuzzle(std::string_view puzzle, std::optional<kel::Level> level = std::nullopt, std::string_view entries = {},
                               EditKind kind = EditKind::NewPuzzle);

    // A solve's result, one edit: every empty cell turns black and the cells the solver
    // decided (a symbol in `decided`, "0" elsewhere) are written into the empty ones; filled
    // cells are never changed. Returns the cells written, in order.
    std::vector<int> ApplySolve(std::string_view decided);

    // The level shown for the current puzzle (on every position of it). Not an edit.
    void SetLevel(kel::Level level);
    // Highlights cells as conflicting with every solution until the next change.
    void HighlightWrong(const std::vector<int>& cells);

    // A whole position (a resumed game); the history starts afresh. False when the
    // position is not a valid one of block size 3 or 4.
    bool Load(const PlayState& state);
    // A whole history (a resumed game), shown at its position `At`. False, changing nothing,
    // when a position is not valid, the positions are not all of one block size, `At` is
    // outside them, or they are more than the history keeps (MaxEdits + 1).
    bool Load(const PlayHistory& history);

    // ---- Undo ----------------------------------------------------------------------
    bool CanUndo() const { return At > 0; }
    bool CanRedo() const { return At + 1 < History.size(); }
    // The edit Undo would take back and the one Redo would do again; Start when none.
    EditKind UndoKind() const { return CanUndo() ? History[At].Made : EditKind::Start; }
    EditKind RedoKind() const { return CanRedo() ? History[At + 1].Made : EditKind::Start; }
    bool Undo();
    bool Redo();
    // Positions kept behind the current one at most; older ones are forgotten.
    static constexpr size_t MaxEdits = 5000;
    // The history as it is, to keep it between runs.
    PlayHistory SavedHistory() const { return PlayHistory{History, At}; }

    void SetListener(Listener listener) { OnChange = std::move(listener); }
    void SetCompletionListener(CompletionListener listener) { OnCompletion = std::move(listener); }
    void SetHistoryListener(HistoryListener listener) { OnHistory = std::move(listener); }
    void SetEditListener(EditListener listener) { OnEdit = std::move(listener); }

private:
    const PlayCell& Cell(int cell) const { return State().Cells[static_cast<size_t>(cell - 1)]; }
    // Makes `next` the current position: an edit of `kind` when it differs from the current
    // one in what the player sees, otherwise it replaces the current position in place.
    void Commit(PlayState next, EditKind kind);
    // A new history of one position, shown: a new block size or a resumed game.
    void StartAfresh(std::vector<PlayEdit> steps, size_t at);
    // Tells the listeners what changed since `before`; a change the player can see also
    // clears the check highlights. `kind` is the change asked for, `newEdit` whether it added a
    // edit to the history.
    void Notify(const PlayState& before, bool board, bool clearWrong, Reached how = Reached::Edit,
                EditKind kind = EditKind::Start, bool newEdit = false);
    // Whether a position is a valid one of block size 3 or 4.
    static bool IsValid(const PlayState& state);
    // The entry rule on a position: the symbols another cell of k's row, column or block holds.
    CandidateMask UsedAround(const PlayState& s, int cell) const;
    // The symbols of the grid not in `used`, in symbol order.
    std::string SymbolsOutside(CandidateMask used) const;
    void ClearMarksAround(PlayState& s, int cell, char symbol) const;
    static bool SameToSee(const PlayState& a, const PlayState& b);

    // What Undo and Redo would do, as last told to the history listener.
    struct UndoRedo {
        bool CanUndo = false;
        bool CanRedo = false;
        EditKind Undo = EditKind::Start;
        EditKind Redo = EditKind::Start;
        bool operator==(const UndoRedo&) const = default;
    };

    Geometry Geom;
    std::vector<PlayEdit> History;
    size_t At = 0;
    std::uint32_t NextPuzzle = 1;
    std::vector<bool> Wrong;
    bool WasComplete = false;  // as last told to the completion listener
    UndoRedo LastUndoRedo;
    Listener OnChange;
    CompletionListener OnCompletion;
    HistoryListener OnHistory;
    EditListener OnEdit;
};

// The message for givens left out of a new puzzle because they clash with others
// (empty when none were): "N givens clash with others and were left out: A2, A3, …".
std::string ClashMessage(const std::vector<int>& cells, int sideLength);

} // namespace kel
