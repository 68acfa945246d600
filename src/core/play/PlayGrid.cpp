/*
 * Holds the board as a history of whole positions and turns every change into a move within it. A
 * typical edit copies the current position, alters the copy, and hands it to Commit, which either
 * stores it as a new undo step or folds it into the current one. Notify then compares the
 * positions before and after and tells the listeners what changed. Cell numbers run from 1 while
 * the vectors start at 0, hence the many "- 1" conversions. Red ink marks a given and black ink a
 * player's entry, so the colour left in an empty cell decides what a symbol typed there becomes.
 */
#include "play/PlayGrid.h"

#include <algorithm>
#include <utility>

#include "model/GivenClash.h"

namespace kel {

namespace {

// The index must not be negative, since shifting by -1 is undefined. Typed or pasted characters
// are therefore tested with SymbolIndex before they reach this, and symbols already in cells are
// expected to belong to the board's symbol set.
CandidateMask Bit(int index) { return static_cast<CandidateMask>(1u << index); }

// The position Reset returns to, taken from the cells: symbols keep their colour, empty
// cells come back black (as when a "0" is written into them), no marks.
std::vector<PlayCell> RestoreOf(const std::vector<PlayCell>& cells) {
    std::vector<PlayCell> r(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        r[i].Symbol = cells[i].Symbol;
        r[i].Colour = cells[i].Symbol ? cells[i].Colour : Ink::Black;
    }
    return r;
}

} // namespace

// The cells keep the default red ink, so symbols typed on a fresh board count as givens, while the
// restore copy has black empties.
PlayState EmptyPlayState(int gridSize) {
    PlayState s;
    s.BlockSize = gridSize;
    const size_t count = static_cast<size_t>(Geometry(gridSize).CellCount());
    s.Cells.assign(count, PlayCell{});
    s.Restore = RestoreOf(s.Cells);
    return s;
}

// Start gives an empty name, as does a value outside the listed kinds.
std::string_view EditName(EditKind kind) {
    switch (kind) {
    case EditKind::Start: return {};
    case EditKind::Entry: return "Entry";
    case EditKind::Delete: return "Delete";
    case EditKind::PencilMark: return "Pencil Mark";
    case EditKind::Hint: return "Hint";
    case EditKind::Solve: return "Solve";
    case EditKind::Reset: return "Reset";
    case EditKind::Clear: return "Clear";
    case EditKind::NewPuzzle: return "New Puzzle";
    case EditKind::Load: return "Load";
    case EditKind::Paste: return "Paste";
    }
    return {};
}

PlayGrid::PlayGrid(int gridSize) { NewBoard(gridSize); }

// On a 4x4-block board a typed 'c' becomes 'C'. On the smaller board letters pass through
// unchanged and are then found not to be symbols.
char PlayGrid::SymbolOfKey(char typed) const {
    if (Geom.n == 4 && typed >= 'a' && typed <= 'g') return static_cast<char>(typed - 'a' + 'A');
    return typed;
}

int PlayGrid::SymbolIndex(char symbol) const {
    const auto at = SymbolSet().find(symbol);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// ---------------------------------------------------------------------------------
// Reading

std::string PlayGrid::GridString() const {
    std::string s;
    s.reserve(State().Cells.size());
    for (const PlayCell& c : State().Cells) s.push_back(c.Symbol ? c.Symbol : '0');
    return s;
}

// Ink alone decides what is a given: a filled black cell is written as '0', just like an empty
// one.
std::string PlayGrid::GivensString() const {
    std::string s;
    s.reserve(State().Cells.size());
    for (const PlayCell& c : State().Cells) s.push_back(c.Symbol && c.Colour == Ink::Red ? c.Symbol : '0');
    return s;
}

std::string PlayGrid::RestoreString() const {
    std::string s;
    s.reserve(State().Restore.size());
    for (const PlayCell& c : State().Restore) s.push_back(c.Symbol ? c.Symbol : '0');
    return s;
}

bool PlayGrid::HasPuzzle() const {
    bool anyEmpty = false, anyFilled = false;
    // The conditional picks which of the two flags the assignment sets, so a single pass finds out
    // both whether a cell is empty and whether one is filled.
    for (const PlayCell& c : State().Cells) (c.Symbol ? anyFilled : anyEmpty) = true;
    return anyEmpty && anyFilled;
}

bool PlayGrid::IsFull() const {
    for (const PlayCell& c : State().Cells)
        if (!c.Symbol) return false;
    return true;
}

// Each row, column and block must collect all N bits. With N = 9 the full mask is 511; a unit of
// nine cells holding a duplicate leaves at least one bit unset and fails.
bool PlayGrid::IsSolved() const {
    // An empty cell has symbol index -1, which must not reach Bit below.
    if (!IsFull()) return false;
    const int N = SideLength();
    const CandidateMask full = static_cast<CandidateMask>((1u << N) - 1);
    for (int u = 0; u < N; ++u) {
        CandidateMask row = 0, column = 0, block = 0;
        for (int p = 0; p < N; ++p) {
            row |= Bit(SymbolIndex(Symbol(Geom.CellAt(u, p))));
            column |= Bit(SymbolIndex(Symbol(Geom.CellAt(p, u))));
            block |= Bit(SymbolIndex(Symbol(Geom.BlockCell(u, p))));
        }
        if (row != full || column != full || block != full) return false;
    }
    return true;
}

// Collects the symbols of the cell's row, column and block. The cell itself is skipped, so
// retyping the symbol it already holds is no clash, and the choices computed for a filled cell
// include its own symbol. Cells met twice, through a row and the block, do no harm because bits
// are only OR-ed in.
CandidateMask PlayGrid::UsedAround(const PlayState& s, int cell) const {
    const int N = SideLength();
    const int r = Geom.RowOf(cell), c = Geom.ColumnOf(cell), b = Geom.BlockOf(cell);
    CandidateMask used = 0;
    auto take = [&](int other) {
        if (other == cell) return;
        const char symbol = s.Cells[static_cast<size_t>(other - 1)].Symbol;
        if (symbol) used |= Bit(SymbolIndex(symbol));
    };
    for (int i = 0; i < N; ++i) {
        take(Geom.CellAt(r, i));
        take(Geom.CellAt(i, c));
        take(Geom.BlockCell(b, i));
    }
    return used;
}

std::string PlayGrid::SymbolsOutside(CandidateMask used) const {
    std::string left;
    for (int i = 0; i < SideLength(); ++i)
        if (!(used & Bit(i))) left.push_back(SymbolSet()[static_cast<size_t>(i)]);
    return left;
}

// Pencil marks play no part here; only placed symbols narrow the choices.
std::string PlayGrid::ComputeCellChoices(int cell) const { return SymbolsOutside(UsedAround(State(), cell)); }

std::string PlayGrid::RowRemaining(int row) const {
    CandidateMask used = 0;
    for (int i = 0; i < SideLength(); ++i)
        if (const char s = Symbol(Geom.CellAt(row, i))) used |= Bit(SymbolIndex(s));
    return SymbolsOutside(used);
}

std::string PlayGrid::ColumnRemaining(int column) const {
    CandidateMask used = 0;
    for (int i = 0; i < SideLength(); ++i)
        if (const char s = Symbol(Geom.CellAt(i, column))) used |= Bit(SymbolIndex(s));
    return SymbolsOutside(used);
}

// ---------------------------------------------------------------------------------
// Changes

void PlayGrid::NewBoard(int gridSize) {
    // Any size other than 4 falls back to 3. The geometry has to be set before StartAfresh, which
    // sizes the highlight flags by the cell count.
    Geom = Geometry(gridSize == 4 ? 4 : 3);
    PlayState fresh = EmptyPlayState(Geom.n);
    fresh.Puzzle = NextPuzzle++;
    StartAfresh({PlayEdit{std::move(fresh), EditKind::Start}}, 0);
}

// Works with a geometry built from the state itself, because the state may have a different block
// size from the current board.
bool PlayGrid::IsValid(const PlayState& state) {
    if (state.BlockSize != 3 && state.BlockSize != 4) return false;
    const Geometry g(state.BlockSize);
    const size_t count = static_cast<size_t>(g.CellCount());
    if (state.Cells.size() != count || state.Restore.size() != count) return false;
    // Converting the level to its number and back rejects an enum value that stands for no known
    // level.
    if (state.Level && !LevelOf(Number(*state.Level))) return false;
    const std::string_view symbols = AllSymbols.substr(0, static_cast<size_t>(g.N));
    const CandidateMask all = static_cast<CandidateMask>((1u << g.N) - 1);
    for (size_t i = 0; i < count; ++i) {
        for (const PlayCell* c : {&state.Cells[i], &state.Restore[i]})
            if (c->Symbol && symbols.find(c->Symbol) == std::string_view::npos) return false;
        // Marks may use only the lowest N bits: with N = 9, a mark at bit 9 or above makes the
        // state invalid.
        if (state.Cells[i].Marks & ~all) return false;
    }
    // No symbol may clash with another of its row, column or block.
    std::string symbolsOnGrid;
    symbolsOnGrid.reserve(count);
    for (const PlayCell& c : state.Cells) symbolsOnGrid.push_back(c.Symbol ? c.Symbol : '0');
    return !FindGivenClash(g.n, symbolsOnGrid).Found;
}

bool PlayGrid::Load(const PlayState& state) {
    return Load(PlayHistory{{PlayEdit{state, EditKind::Start}}, 0});
}

// Everything is checked before the first member is changed, so a refused history leaves the board
// as it was. The limit is MaxEdits + 1 because the starting position is stored besides the edits.
// All positions must share one block size, as the board has a single geometry.
bool PlayGrid::Load(const PlayHistory& history) {
    const std::vector<PlayEdit>& steps = history.Edits;
    if (steps.empty() || steps.size() > MaxEdits + 1 || history.At >= steps.size()) return false;
    const int gridSize = steps.front().Position.BlockSize;
    for (const PlayEdit& step : steps)
        if (step.Position.BlockSize != gridSize || !IsValid(step.Position)) return false;
    Geom = Geometry(gridSize);
    // Positions of one puzzle stay together under a number of this grid's own.
    std::vector<PlayEdit> loaded = steps;
    // Maps each incoming puzzle number to a fresh one. With NextPuzzle at 12, positions numbered
    // 5, 5, 8 become 12, 12, 13. Drawing from NextPuzzle keeps loaded positions from sharing a
    // number with a puzzle created later, which SetLevel would otherwise treat as the same one.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> renumbered;
    for (PlayEdit& step : loaded) {
        std::uint32_t& puzzle = step.Position.Puzzle;
        auto known = std::find_if(renumbered.begin(), renumbered.end(), [&](const auto& r) { return r.first == puzzle; });
        if (known == renumbered.end()) known = renumbered.insert(renumbered.end(), {puzzle, NextPuzzle++});
        puzzle = known->second;
    }
    StartAfresh(std::move(loaded), history.At);
    return true;
}

void PlayGrid::StartAfresh(std::vector<PlayEdit> steps, size_t at) {
    // A copy is needed because the history it comes from is replaced next. The history is empty
    // only while the first board is being set up.
    const PlayState before = History.empty() ? PlayState{} : State();
    History = std::move(steps);
    At = at;
    Wrong.assign(static_cast<size_t>(CellCount()), false);
    Notify(before, true, true, Reached::Fresh);
}

// Works on a copy, so a clash returns without touching the board. A placed symbol takes the ink
// its cell already had: red after Clear, making it a given, or black in the blanks of a loaded
// puzzle, making it an entry. A character that is no symbol empties the cell and turns it black
// but leaves its pencil marks.
Entry PlayGrid::Enter(int cell, char typed, Givens givens, EditKind kind) {
    if (IsLocked(cell, givens)) return Entry::Protected;
    typed = SymbolOfKey(typed);
    PlayState next = State();
    PlayCell& c = next.Cells[static_cast<size_t>(cell - 1)];
    const int index = SymbolIndex(typed);
    if (index < 0) {
        c.Symbol = 0;
        c.Colour = Ink::Black;
        Commit(std::move(next), kind);
        return Entry::Dropped;
    }
    if (UsedAround(next, cell) & Bit(index)) return Entry::Clash;
    c.Symbol = typed;
    c.Marks = 0;
    ClearMarksAround(next, cell, typed);
    Commit(std::move(next), kind);
    return Entry::Placed;
}

// Removes one thing per call: the symbol if there is one, otherwise the marks. The ink stays, so a
// given that is erased and retyped is a given again.
bool PlayGrid::Erase(int cell, Givens givens) {
    if (IsLocked(cell, givens)) return false;
    PlayState next = State();
    PlayCell& c = next.Cells[static_cast<size_t>(cell - 1)];
    if (c.Symbol) c.Symbol = 0;
    else if (c.Marks) c.Marks = 0;
    else return false;
    Commit(std::move(next), EditKind::Delete);
    return true;
}

// Flips one mark with XOR, so the same key sets and removes it. Filled cells are refused, but a
// symbol already used nearby can still be marked.
bool PlayGrid::ToggleMark(int cell, char symbol) {
    symbol = SymbolOfKey(symbol);
    const int index = SymbolIndex(symbol);
    if (index < 0 || Symbol(cell)) return false;
    PlayState next = State();
    next.Cells[static_cast<size_t>(cell - 1)].Marks ^= Bit(index);
    Commit(std::move(next), EditKind::PencilMark);
    return true;
}

void PlayGrid::ClearMarksAround(PlayState& s, int cell, char symbol) const {
    // All bits except the symbol's: for index 4 this clears bit 16 and keeps the rest.
    const CandidateMask keep = static_cast<CandidateMask>(~Bit(SymbolIndex(symbol)));
    const int N = SideLength();
    const int r = Geom.RowOf(cell), c = Geom.ColumnOf(cell), b = Geom.BlockOf(cell);
    for (int i = 0; i < N; ++i) {
        s.Cells[static_cast<size_t>(Geom.CellAt(r, i) - 1)].Marks &= keep;
        s.Cells[static_cast<size_t>(Geom.CellAt(i, c) - 1)].Marks &= keep;
        s.Cells[static_cast<size_t>(Geom.BlockCell(b, i) - 1)].Marks &= keep;
    }
}

// Goes through Commit, so the old puzzle can be brought back with Undo. The restore copy is
// emptied too, which makes a following Reset return to the empty board rather than the old puzzle.
void PlayGrid::Clear() {
    PlayState next = State();
    for (PlayCell& c : next.Cells) c = PlayCell{};
    next.Restore = RestoreOf(next.Cells);
    next.Level.reset();
    next.Puzzle = NextPuzzle++;
    next.FixedGivens = false;
    Commit(std::move(next), EditKind::Clear);
}

// Only the cells go back; the level, puzzle number and restore position carry over. The restore
// copy has no marks, so pencil marks vanish as well.
void PlayGrid::Reset() {
    PlayState next = State();
    next.Cells = next.Restore;
    Commit(std::move(next), EditKind::Reset);
}

// Written straight into the current position without Commit, so it makes no undo step and notifies
// nobody. Later edits inherit it because they start as copies of this position; earlier ones keep
// their own.
void PlayGrid::SetRestorePoint() { History[At].Position.Restore = RestoreOf(State().Cells); }

// Fills the board in cell order, so of two clashing givens the earlier one stays. For a puzzle
// starting "55", cell 1 takes the 5 and cell 2 is left out and returned. A short text leaves the
// remaining cells empty, and surplus characters are ignored. A position in `entries` other than
// '0' makes that symbol a black entry.
std::vector<int> PlayGrid::PutPuzzle(std::string_view puzzle, std::optional<kel::Level> level, std::string_view entries, EditKind kind) {
    PlayState next = State();
    for (PlayCell& c : next.Cells) c = PlayCell{};
    std::vector<int> clashes;
    const int count = CellCount();
    for (int k = 1; k <= count && static_cast<size_t>(k) <= puzzle.size(); ++k) {
        const char ch = puzzle[static_cast<size_t>(k - 1)];
        PlayCell& c = next.Cells[static_cast<size_t>(k - 1)];
        const int index = SymbolIndex(ch);
        if (index < 0) {
            // Blanks turn black so that what the player types there counts as an entry, not a
            // given.
            c.Colour = Ink::Black;
            continue;
        }
        if (UsedAround(next, k) & Bit(index)) {
            clashes.push_back(k);  // left out; the cell keeps its red
            continue;
        }
        c.Symbol = ch;
        if (static_cast<size_t>(k) <= entries.size() && entries[static_cast<size_t>(k - 1)] != '0')
            c.Colour = Ink::Black;
    }
    next.Restore = RestoreOf(next.Cells);
    next.Level = level;
    next.Puzzle = NextPuzzle++;
    next.FixedGivens = true;
    Commit(std::move(next), kind);
    return clashes;
}

std::vector<int> PlayGrid::ApplySolve(std::string_view decided) {
    PlayState next = State();
    // Empty cells turn black first, so the symbols the solver supplies are not taken for givens.
    for (PlayCell& c : next.Cells)
        if (!c.Symbol) c.Colour = Ink::Black;
    std::vector<int> written;
    const int count = CellCount();
    for (int k = 1; k <= count && static_cast<size_t>(k) <= decided.size(); ++k) {
        PlayCell& c = next.Cells[static_cast<size_t>(k - 1)];
        const char ch = decided[static_cast<size_t>(k - 1)];
        const int index = SymbolIndex(ch);
        if (c.Symbol || index < 0) continue;
        // A symbol that would clash is skipped silently; its cell stays empty and is missing from
        // the returned list.
        if (UsedAround(next, k) & Bit(index)) continue;
        c.Symbol = ch;
        c.Marks = 0;
        ClearMarksAround(next, k, ch);
        written.push_back(k);
    }
    Commit(std::move(next), EditKind::Solve);
    return written;
}

void PlayGrid::SetLevel(kel::Level level) {
    const PlayState before = State();
    // The level belongs to the puzzle, not to one position, so it is stored in all its positions
    // and survives Undo and Redo. This adds no undo step and keeps the wrong-cell highlights.
    for (PlayEdit& s : History)
        if (s.Position.Puzzle == before.Puzzle) s.Position.Level = level;
    Notify(before, false, false);
}

// Replaces the previous highlights; an empty list just removes them. Cells highlighted before are
// reported as well, so they get redrawn, and a cell in both sets is reported twice. Numbers
// outside the board are ignored.
void PlayGrid::HighlightWrong(const std::vector<int>& cells) {
    Change change;
    for (int k = 1; k <= CellCount(); ++k)
        if (Wrong[static_cast<size_t>(k - 1)]) change.Cells.push_back(k);
    Wrong.assign(static_cast<size_t>(CellCount()), false);
    for (int k : cells) {
        if (k < 1 || k > CellCount()) continue;
        Wrong[static_cast<size_t>(k - 1)] = true;
        change.Cells.push_back(k);
    }
    if (OnChange && !change.Cells.empty()) OnChange(change);
}

// ---------------------------------------------------------------------------------
// History

bool PlayGrid::SameToSee(const PlayState& a, const PlayState& b) {
    if (a.Level != b.Level || a.Cells.size() != b.Cells.size()) return false;
    for (size_t i = 0; i < a.Cells.size(); ++i) {
        const PlayCell& x = a.Cells[i];
        const PlayCell& y = b.Cells[i];
        // The colour of an empty cell shows only once a symbol is written into it.
        if (x.Symbol != y.Symbol || x.Marks != y.Marks || (x.Symbol && x.Colour != y.Colour)) return false;
    }
    return true;
}

// A change with nothing to see replaces the current position, keeping the redo steps and
// highlights. Clearing an already empty board, for example, adds no undo step yet still stores the
// new puzzle number. A visible change drops the redo steps and is appended.
void PlayGrid::Commit(PlayState next, EditKind kind) {
    const PlayState before = State();
    const bool same = SameToSee(next, before);
    if (same) {
        History[At].Position = std::move(next);
    } else {
        History.resize(At + 1);
        History.push_back(PlayEdit{std::move(next), kind});
        ++At;
        // Once the limit is passed the oldest position goes, and At moves down by one to keep
        // pointing at the position just added.
        if (History.size() > MaxEdits + 1) {
            History.erase(History.begin());
            --At;
        }
    }
    Notify(before, false, !same, Reached::Edit, kind, !same);
}

bool PlayGrid::Undo() {
    if (!CanUndo()) return false;
    const PlayState before = State();
    --At;
    Notify(before, false, true, Reached::Undo);
    return true;
}

bool PlayGrid::Redo() {
    if (!CanRedo()) return false;
    const PlayState before = State();
    ++At;
    Notify(before, false, true, Reached::Redo);
    return true;
}

// Reports in a fixed order: cells, undo state, completion, then the edit itself. The history and
// At must already be updated, since everything is read from the current position and compared with
// `before`.
void PlayGrid::Notify(const PlayState& before, bool board, bool clearWrong, Reached how, EditKind kind, bool newEdit) {
    Change change;
    change.Board = board;
    const PlayState& now = State();
    for (int k = 1; k <= CellCount(); ++k) {
        const size_t i = static_cast<size_t>(k - 1);
        const bool wasWrong = clearWrong && i < Wrong.size() && Wrong[i];
        if (wasWrong) Wrong[i] = false;
        // Without a full redraw, a cell is listed if its contents differ, it just lost its
        // highlight, or the earlier board had no such cell.
        if (board || wasWrong || i >= before.Cells.size() || !(before.Cells[i] == now.Cells[i]))
            change.Cells.push_back(k);
    }
    change.Level = board || before.Level != now.Level;
    if (OnChange && (change.Board || change.Level || !change.Cells.empty())) OnChange(change);

    // The kinds are compared along with the two flags, so listeners also hear when Undo stays
    // possible but would now undo a different kind of edit.
    const UndoRedo undoRedo{CanUndo(), CanRedo(), UndoKind(), RedoKind()};
    if (!(undoRedo == LastUndoRedo)) {
        LastUndoRedo = undoRedo;
        if (OnHistory) OnHistory();
    }
    const bool complete = IsSolved();
    // Fires only when the solved state flips: once on completion, and again with false when an
    // undo or erase breaks it.
    if (complete != WasComplete) {
        WasComplete = complete;
        if (OnCompletion) OnCompletion(Completion{complete, History[At].Made, how});
    }
    // The puzzle number tells one puzzle from another; Undo and Redo only walk back to one.
    const bool newPuzzle = (how == Reached::Edit || how == Reached::Fresh) && before.Puzzle != now.Puzzle;
    if (OnEdit && (newEdit || newPuzzle)) OnEdit(Edited{kind, how, newEdit, newPuzzle});
}

// Names at most 30 cells but always gives the full count: 31 clashes produce 30 names, an ellipsis
// and "31 givens".
std::string ClashMessage(const std::vector<int>& cells, int sideLength) {
    if (cells.empty()) return {};
    constexpr size_t MaxNamed = 30;
    std::string names;
    for (size_t i = 0; i < cells.size() && i < MaxNamed; ++i) {
        if (i) names += ", ";
        names += CellName(cells[i], sideLength);
    }
    if (cells.size() > MaxNamed) names += ", \u2026";
    if (cells.size() == 1) return "1 given clashes with others and was left out: " + names;
    return std::to_string(cells.size()) + " givens clash with others and were left out: " + names;
}

} // namespace kel
