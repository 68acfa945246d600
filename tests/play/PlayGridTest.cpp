// The play grid: the entry rule, colours, pencil marks, new puzzles, reset, clear, the
// undo history and the change notification.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/PlayGrid.h"

namespace kel::test {
namespace {

// The same pair of puzzle and solution as in the command tests, one character per cell in reading
// order with '0' for empty. Cells count from 1, so cell 3 is index 2; rows and columns passed to
// the grid count from 0.
const std::string kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
const std::string kSolved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Builds the set of pencil marks as the grid stores it, one bit for each symbol at the place
// SymbolIndex gives. Going through the grid lets the same helper serve both sizes, letters
// included. The cast is needed because the result of | is wider than or different from the mask's
// type.
CandidateMask MarkBits(const PlayGrid& g, const std::string& symbols) {
    CandidateMask m = 0;
    for (char c : symbols) m = static_cast<CandidateMask>(m | (1u << g.SymbolIndex(c)));
    return m;
}

struct EntryCase {
    const char* Name;
    int BlockSize;
    char Typed;
    Entry Result;
    char Kept;  // symbol left in cell 7 (0 for empty)
    Ink Colour;
};

// A new board is red in each cell, as after Clear, so an accepted symbol stays red. A character
// outside the grid's symbols has the opposite effect: it empties the cell and turns it black.
// Whether a letter belongs depends on the block size, so A is dropped for 3 and kept for 4.
TEST(PlayGridEntry, OnlySymbolsOfTheGridAreKeptAndOtherCharactersEmptyTheCellAndTurnItBlack) {
    const EntryCase cases[] = {
        {"digit", 3, '5', Entry::Placed, '5', Ink::Red},
        {"letter in 9x9", 3, 'A', Entry::Dropped, 0, Ink::Black},
        {"lower case", 3, 'a', Entry::Dropped, 0, Ink::Black},
        {"zero", 3, '0', Entry::Dropped, 0, Ink::Black},
        {"dash", 3, '-', Entry::Dropped, 0, Ink::Black},
        {"A in 16x16", 4, 'A', Entry::Placed, 'A', Ink::Red},
        {"G in 16x16", 4, 'G', Entry::Placed, 'G', Ink::Red},
        {"a in 16x16 enters A", 4, 'a', Entry::Placed, 'A', Ink::Red},
        {"g in 16x16 enters G", 4, 'g', Entry::Placed, 'G', Ink::Red},
        {"h in 16x16", 4, 'h', Entry::Dropped, 0, Ink::Black},
        {"H in 16x16", 4, 'H', Entry::Dropped, 0, Ink::Black},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh board for each row of the table keeps a symbol of one case from clashing with
        // the next, and restores the red that a dropped character takes away.
        PlayGrid g(c.BlockSize);
        EXPECT_EQ(g.Enter(7, c.Typed), c.Result);
        EXPECT_EQ(g.Symbol(7), c.Kept);
        EXPECT_EQ(g.InkOf(7), c.Colour);
    }
}

TEST(PlayGridEntry, ClashingSymbolIsRefusedAndChangesNothing) {
    PlayGrid g;
    g.Enter(5, '5');   // same row as cell 1
    g.Enter(28, '7');  // same column
    g.Enter(21, '9');  // same block
    // The 2 clashes with none of the three neighbours. It gives cell 1 something to lose, so a
    // refusal that emptied the cell first would be noticed.
    g.Enter(1, '2');
    const PlayState before = g.State();
    for (char typed : {'5', '7', '9'}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(g.Enter(1, typed), Entry::Clash);
        EXPECT_EQ(g.State(), before) << "typing over a cell with a clashing symbol keeps the old one";
    }
    g.Undo();
    EXPECT_EQ(g.Symbol(1), 0) << "the refused entries were no steps: undo takes back the 2";
    // 16x16 uses the same rule.
    PlayGrid big(4);
    // Cell 16 is the last of the first row on this board, so the G in it rules out a G in cell 1.
    big.Enter(16, 'G');
    EXPECT_EQ(big.Enter(1, 'G'), Entry::Clash);
    EXPECT_EQ(big.Symbol(1), 0);
}

TEST(PlayGridEntry, TypingOverAFilledCellReplacesItAndRetypingIsAccepted) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    ASSERT_TRUE(g.IsGiven(1));
    // Enter defaults to leaving the givens free. 1 fits because row, column and block of cell 1
    // hold no 1 once its own 5 is set aside.
    EXPECT_EQ(g.Enter(1, '1'), Entry::Placed) << "with givens free no cell is locked, givens included";
    EXPECT_EQ(g.Symbol(1), '1');
    EXPECT_EQ(g.InkOf(1), Ink::Red) << "the symbol shows in its cell's colour";
    EXPECT_EQ(g.Enter(3, '4'), Entry::Placed);
    const PlayState before = g.State();
    // If the cell's own symbol were counted among its neighbours, typing the 4 again would be a
    // clash. It is accepted, yet makes no step, so the undo below reaches back to the first entry.
    EXPECT_EQ(g.Enter(3, '4'), Entry::Placed) << "the cell's own symbol is not counted";
    EXPECT_EQ(g.State(), before);
    g.Undo();
    EXPECT_EQ(g.Symbol(3), 0) << "retyping was no step";
}

TEST(PlayGridEntry, LowerCaseLettersMarkTheirSymbolOnTheSixteenGrid) {
    PlayGrid big(4);
    EXPECT_EQ(big.SymbolOfKey('a'), 'A');
    EXPECT_EQ(big.SymbolOfKey('g'), 'G');
    // A key with no symbol on the board comes back unchanged instead of as 0. It is left to Enter
    // or ToggleMark to turn it down.
    EXPECT_EQ(big.SymbolOfKey('h'), 'h');
    EXPECT_EQ(big.SymbolOfKey('5'), '5');
    // ToggleMark converts the key itself, so the caller need not do so, and the mark is stored
    // under the capital C.
    EXPECT_TRUE(big.ToggleMark(10, 'c'));
    EXPECT_EQ(big.Marks(10), MarkBits(big, "C"));
    PlayGrid small(3);
    EXPECT_EQ(small.SymbolOfKey('a'), 'a') << "the 9x9 grid has no letters";
    EXPECT_FALSE(small.ToggleMark(10, 'a'));
}

// "Protect the puzzle's givens": what typing, emptying and marking do to a cell, with the
// givens protected or free, on a puzzle put on the board and on a grid typed in after Clear.
enum class Origin { Puzzle, TypedAfterClear };
enum class Action { Type, Erase };

// Result is read for Type and Erased for Erase; the other field is a filler. In the Erase rows the
// filler is Placed, which matters: the test derives from Result whether the cell is locked, so
// Protected there would give a wrong expectation.
struct GivenCase {
    const char* Name;
    Origin From;
    Givens Rule;
    int Cell;
    Action Do;
    char Typed;     // Action::Type
    Entry Result;   // Action::Type
    bool Erased;    // Action::Erase
    char Kept;      // the cell's symbol afterwards (0 for empty)
};

// The four refused kinds of typing include retyping the same 5 and characters that would otherwise
// empty the cell. The lock is thus tested before the character is looked at, or 'x' over a given
// would be Dropped.
TEST(PlayGridGivens, AProtectedGivenOfAPuzzleCannotBeOverwrittenOrEmptied) {
    // kEasy: cell 1 holds the given 5, cell 3 is empty (the player enters 4 there first).
    const GivenCase cases[] = {
        {"given typed over, protected", Origin::Puzzle, Givens::Protected, 1, Action::Type, '1', Entry::Protected, false, '5'},
        {"given retyped, protected", Origin::Puzzle, Givens::Protected, 1, Action::Type, '5', Entry::Protected, false, '5'},
        {"letter over a given, protected", Origin::Puzzle, Givens::Protected, 1, Action::Type, 'x', Entry::Protected, false, '5'},
        {"0 over a given, protected", Origin::Puzzle, Givens::Protected, 1, Action::Type, '0', Entry::Protected, false, '5'},
        {"given emptied, protected", Origin::Puzzle, Givens::Protected, 1, Action::Erase, 0, Entry::Placed, false, '5'},
        {"entry typed over, protected", Origin::Puzzle, Givens::Protected, 3, Action::Type, '1', Entry::Placed, false, '1'},
        {"entry emptied with 0, protected", Origin::Puzzle, Givens::Protected, 3, Action::Type, '0', Entry::Dropped, false, 0},
        {"entry emptied, protected", Origin::Puzzle, Givens::Protected, 3, Action::Erase, 0, Entry::Placed, true, 0},
        {"given typed over, free", Origin::Puzzle, Givens::Free, 1, Action::Type, '1', Entry::Placed, false, '1'},
        {"letter over a given, free", Origin::Puzzle, Givens::Free, 1, Action::Type, 'x', Entry::Dropped, false, 0},
        {"given emptied, free", Origin::Puzzle, Givens::Free, 1, Action::Erase, 0, Entry::Placed, true, 0},
        {"typed after Clear, typed over", Origin::TypedAfterClear, Givens::Protected, 1, Action::Type, '1', Entry::Placed, false, '1'},
        {"typed after Clear, emptied", Origin::TypedAfterClear, Givens::Protected, 1, Action::Erase, 0, Entry::Placed, true, 0},
        {"typed after Clear, letter", Origin::TypedAfterClear, Givens::Protected, 1, Action::Type, 'x', Entry::Dropped, false, 0},
    };
    for (const GivenCase& c : cases) {
        SCOPED_TRACE(c.Name);
        PlayGrid g;
        if (c.From == Origin::Puzzle) {
            g.PutPuzzle(kEasy);
            ASSERT_EQ(g.Enter(3, '4'), Entry::Placed);
        } else {
            // The puzzle goes on first and is then cleared, so the case also shows that its fixed
            // givens do not linger. The 5 typed afterwards is red like a given but can be changed.
            g.PutPuzzle(kEasy);
            g.Clear();
            ASSERT_EQ(g.Enter(1, '5'), Entry::Placed);
            ASSERT_TRUE(g.IsGiven(1)) << "typed after Clear: red";
            ASSERT_FALSE(g.IsFixedGiven(1)) << "but no given of a puzzle";
        }
        const PlayState before = g.State();
        // The expected lock follows from the expected outcome: typing is locked when it answers
        // Protected, erasing when nothing is erased. IsLocked is asked before the change, so it
        // must agree with what Enter or Erase then does.
        const bool locked = c.Result == Entry::Protected || (c.Do == Action::Erase && !c.Erased);
        EXPECT_EQ(g.IsLocked(c.Cell, c.Rule), locked);
        if (c.Do == Action::Type) EXPECT_EQ(g.Enter(c.Cell, c.Typed, c.Rule), c.Result);
        else EXPECT_EQ(g.Erase(c.Cell, c.Rule), c.Erased);
        EXPECT_EQ(g.Symbol(c.Cell), c.Kept);
        if (locked) {
            EXPECT_EQ(g.State(), before) << "a refused change changes nothing";
            // A locked cell must come from a puzzle. This also guards the undo that follows, which
            // relies on the 4 entered in cell 3 on that path.
            ASSERT_EQ(c.From, Origin::Puzzle);
            EXPECT_TRUE(g.Undo());
            EXPECT_EQ(g.Symbol(3), 0) << "and is no step: undo takes back the entry of 4";
        }
    }
}

TEST(PlayGridGivens, PencilMarksAndTheSolveNeverTouchAGiven) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    EXPECT_FALSE(g.ToggleMark(1, '1')) << "a filled cell takes no marks";
    const std::vector<int> written = g.ApplySolve(kSolved);
    // ApplySolve returns the cells it wrote. Cell 1 must not be among them, although the solution
    // has a symbol for it, because it was filled already.
    EXPECT_EQ(std::count(written.begin(), written.end(), 1), 0);
    EXPECT_TRUE(g.IsFixedGiven(1)) << "the solve leaves the givens fixed";
    EXPECT_FALSE(g.IsFixedGiven(3)) << "a solved cell is black";
    EXPECT_FALSE(g.IsLocked(3, Givens::Protected));
}

// One board is taken through the ways of getting a grid, and the flag must follow each. It is part
// of the position, which is why undo can bring it back along with the cells.
TEST(PlayGridGivens, WhichGridsHaveFixedGivens) {
    PlayGrid g;
    EXPECT_FALSE(g.State().FixedGivens) << "an empty board";
    g.PutPuzzle(kEasy);
    EXPECT_TRUE(g.State().FixedGivens) << "a new puzzle";
    g.Enter(3, '4');
    g.Reset();
    EXPECT_TRUE(g.IsLocked(1, Givens::Protected)) << "Reset keeps them";
    g.Clear();
    EXPECT_FALSE(g.State().FixedGivens) << "Clear";
    g.Enter(1, '5');
    EXPECT_FALSE(g.IsLocked(1, Givens::Protected));
    // The first undo takes back the 5 typed after Clear, the second the Clear itself. The board is
    // then the puzzle as Reset left it, with its givens fixed again.
    g.Undo();
    g.Undo();
    EXPECT_TRUE(g.IsLocked(1, Givens::Protected)) << "undo back to the puzzle brings its fixed givens back";
    std::string grid = kEasy, entries(81, '0');
    grid[2] = '4';
    entries[2] = '4';
    // The third argument marks which filled cells are the player's: a symbol at index 2 of the
    // entries makes cell 3 an entry, while cell 1, with '0' there, is a given.
    g.PutPuzzle(grid, std::nullopt, entries);
    EXPECT_TRUE(g.IsLocked(1, Givens::Protected)) << "a file's givens";
    EXPECT_FALSE(g.IsLocked(3, Givens::Protected)) << "a file's entries stay free";
    g.NewBoard(4);
    EXPECT_FALSE(g.State().FixedGivens) << "a new block size";
    std::string big(256, '0');
    big[0] = 'A';
    g.PutPuzzle(big);
    // The b stands for B and would fit the otherwise empty board, so the refusal is due to the
    // protection and not to a clash.
    EXPECT_EQ(g.Enter(1, 'b', Givens::Protected), Entry::Protected) << "16x16 the same";
    EXPECT_FALSE(g.Erase(1, Givens::Protected));
    EXPECT_EQ(g.Symbol(1), 'A');
}

// Missing symbols are worked out from the cells on each board position. Cell 1 is in row 0 and
// column 0, cell 19 in row 2 and cell 37 in row 4, both in column 0. Column 0 thus holds 5, 9 and
// 3, which leaves 124678.
TEST(PlayGridEntry, ChoicesAndMissingSymbolsFollowTheCells) {
    PlayGrid g;
    EXPECT_EQ(g.RowRemaining(0), "123456789");
    g.Enter(1, '5');
    g.Enter(2, '3');
    g.Enter(19, '9');
    g.Enter(37, '3');  // column 0, outside block 0
    EXPECT_EQ(g.RowRemaining(0), "1246789");
    EXPECT_EQ(g.ColumnRemaining(0), "124678");
    EXPECT_EQ(g.ColumnRemaining(1), "12456789");
    EXPECT_EQ(g.RowRemaining(2), "12345678");
    EXPECT_EQ(g.ComputeCellChoices(10), "124678") << "row 1 is empty; column 0 and block 0 hold 5, 3, 9";
    // The cell is left out when its neighbours are looked at. Row, column and block give 3 and 9,
    // so seven symbols remain and the 5 already in the cell is one of them.
    EXPECT_EQ(g.ComputeCellChoices(1), "1245678") << "its own 5 counts as possible";
    g.Erase(1);
    EXPECT_EQ(g.RowRemaining(0), "12456789");
}

TEST(PlayGridColours, GivensRedEntriesBlackAndResetKeepsEntriesAsEntries) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    for (int k = 1; k <= 81; ++k) {
        EXPECT_EQ(g.InkOf(k), kEasy[static_cast<size_t>(k - 1)] != '0' ? Ink::Red : Ink::Black) << k;
        EXPECT_EQ(g.IsGiven(k), kEasy[static_cast<size_t>(k - 1)] != '0') << k;
    }
    g.Enter(3, '4');
    EXPECT_FALSE(g.IsGiven(3)) << "an entry into a puzzle's empty cell is black";
    EXPECT_EQ(g.InkOf(3), Ink::Black);
    // Splits the entries in two: the 4 is part of the position Reset returns to, the 6 entered
    // next is not. Colours have to be kept with the restore point, or the 4 would return as a
    // given.
    g.SetRestorePoint();  // as a hint or a solve does
    g.Enter(4, '6');
    g.Reset();
    EXPECT_EQ(g.Symbol(4), 0) << "what was entered since is gone";
    EXPECT_EQ(g.Symbol(3), '4');
    EXPECT_FALSE(g.IsGiven(3)) << "the entry comes back as an entry";
    EXPECT_TRUE(g.IsGiven(1));
    EXPECT_EQ(g.InkOf(4), Ink::Black);

    // After Clear everything typed counts as a given.
    g.Clear();
    // Clear turns empty cells red as well. The colour of an empty cell is what decides whether the
    // next symbol typed there counts as a given.
    for (int k = 1; k <= 81; ++k) EXPECT_EQ(g.InkOf(k), Ink::Red);
    g.Enter(3, '4');
    EXPECT_TRUE(g.IsGiven(3));
    // A dropped character turns the cell black: what is typed there next is an entry.
    g.Enter(4, 'z');
    // The 8 goes into a cell that the z has turned black, so it is an entry although the rest of
    // the board is still red.
    g.Enter(4, '8');
    EXPECT_FALSE(g.IsGiven(4));
}

TEST(PlayGridColours, ResetAfterClearEmptiesTheGridAndLeavesEveryCellBlack) {
    PlayGrid g;
    g.PutPuzzle(kEasy, kel::Level::Difficult);
    g.Clear();
    EXPECT_EQ(g.Level(), std::nullopt);
    EXPECT_EQ(g.RestoreString(), std::string(81, '0'));
    // Clear makes the empty grid the restore point, so this Reset changes no symbol. It does
    // change the colours: cells red after Clear are black after Reset, and the 1 typed next is an
    // entry where it would have been a given before.
    g.Reset();
    EXPECT_EQ(g.GridString(), std::string(81, '0'));
    g.Enter(1, '1');
    EXPECT_FALSE(g.IsGiven(1)) << "Reset wrote an empty cell into every box";
}

TEST(PlayGridSolve, ApplySolveFillsEmptyCellsBlackAndNeverChangesAFilledOne) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    // Two cells of the solver's result are altered to show the two reasons for not writing: cell 1
    // is filled already, and the '0' for cell 3 says that the solver has no symbol for it.
    std::string decided = kSolved;
    decided[0] = '9';  // a "decided" given that differs: never written
    decided[2] = '0';  // still open
    const std::vector<int> written = g.ApplySolve(decided);
    EXPECT_EQ(g.Symbol(1), '5');
    EXPECT_TRUE(g.IsGiven(1));
    EXPECT_EQ(g.Symbol(3), 0);
    EXPECT_EQ(g.InkOf(3), Ink::Black);
    ASSERT_FALSE(written.empty());
    // Written cells come in ascending order. Cells 1 and 2 are givens and 3 is open, so 4 is
    // first; the empty cell with the highest number is 79.
    EXPECT_EQ(written.front(), 4);
    EXPECT_EQ(written.back(), 79) << "cells 80 and 81 are givens";
    for (int k : written) EXPECT_FALSE(g.IsGiven(k)) << k;
    std::string expected = kSolved;
    expected[2] = '0';
    // The expected grid starts with 5, not with the altered 9, because kSolved agrees with the
    // given in cell 1. The hole at index 2 is the one difference from the solution.
    EXPECT_EQ(g.GridString(), expected);
}

TEST(PlayGridNewPuzzle, ClashingGivensAreLeftOutAndNamedOnce) {
    PlayGrid g;
    // Taken in reading order, a 1 fits in A1, B4, C7, D2, E5, F8, G3, H6 and I9. The other 72
    // clash with one of these, are left empty and are returned.
    const std::vector<int> clashes = g.PutPuzzle(std::string(81, '1'));
    EXPECT_EQ(clashes.size(), 72u);
    int kept = 0;
    for (int k = 1; k <= 81; ++k) kept += g.Symbol(k) == '1';
    EXPECT_EQ(kept, 9);
    const std::string message = ClashMessage(clashes, 9);
    EXPECT_EQ(message.rfind("72 givens clash with others and were left out: A2, A3, A4,", 0), 0u) << message;
    EXPECT_EQ(ClashMessage({}, 9), "");
    // One cell needs its own wording: "1 given clashes" and "was" instead of "72 givens clash" and
    // "were". An empty list gives an empty text, by which a caller can tell that there is nothing
    // to show.
    EXPECT_EQ(ClashMessage({81}, 9), "1 given clashes with others and was left out: I9");
    EXPECT_EQ(ClashMessage({256}, 16), "1 given clashes with others and was left out: P16");
    // A clashing given left out leaves its cell red, as after Clear.
    EXPECT_EQ(g.InkOf(2), Ink::Red);
}

TEST(PlayGridNewPuzzle, EntriesOfASavedGameComeBackBlack) {
    PlayGrid g;
    std::string grid = kEasy, entries(81, '0');
    grid[2] = '4';
    entries[2] = '4';
    // Entries is read beside the grid and adds no symbols of its own: the 4 has to be in both
    // strings. Passing no level leaves it unknown.
    g.PutPuzzle(grid, std::nullopt, entries);
    EXPECT_FALSE(g.IsGiven(3));
    EXPECT_EQ(g.Symbol(3), '4');
    EXPECT_TRUE(g.IsGiven(1));
    g.Enter(4, '6');
    // Takes back the 6 but keeps the 4, since the restore point of a loaded game is the grid with
    // its entries, not the bare puzzle.
    g.Reset();
    EXPECT_EQ(g.GridString(), grid) << "the loaded grid is the position Reset returns to";
    EXPECT_FALSE(g.IsGiven(3));
}

TEST(PlayGridNewPuzzle, GridStringHasPuzzleAndTheGivens) {
    PlayGrid g;
    EXPECT_EQ(g.GridString(), std::string(81, '0'));
    // HasPuzzle needs at least one filled and one empty cell. It is false at both ends, for the
    // empty board here and for the full one further down.
    EXPECT_FALSE(g.HasPuzzle()) << "an empty grid is no puzzle";
    g.Enter(2, '8');
    EXPECT_EQ(g.GridString(), "08" + std::string(79, '0'));
    EXPECT_TRUE(g.HasPuzzle());
    g.PutPuzzle(kSolved);
    EXPECT_FALSE(g.HasPuzzle()) << "a full grid is no puzzle";
    EXPECT_TRUE(g.IsSolved());
    g.PutPuzzle(kEasy);
    g.Enter(3, '4');
    // Leaves out the 4 because it is an entry, so the result is the bare puzzle, while GridString
    // would contain the 4.
    EXPECT_EQ(g.GivensString(), kEasy);
}

// ---- Pencil marks ---------------------------------------------------------------

TEST(PlayGridMarks, MarksToggleInEmptyCellsAndLeaveThePeersOfAPlacedSymbol) {
    PlayGrid g;
    // The eight cells are chosen around cell 1: 2 and 9 share its row, 10, 19 and 28 its column,
    // 11 just its block, and 50 and 81 share nothing with it. Each gets a 3, which the entry will
    // remove, and a 7, which it must leave.
    for (int k : {2, 10, 11, 19, 28, 9, 81, 50})
        for (char s : {'3', '7'}) ASSERT_TRUE(g.ToggleMark(k, s)) << k;
    // The result tells whether the mark was accepted, not whether it is on afterwards: switching
    // the 3 off also gives true. False is kept for a foreign symbol or a filled cell.
    EXPECT_TRUE(g.ToggleMark(2, '3'));  // off again
    EXPECT_EQ(g.Marks(2), MarkBits(g, "7"));
    EXPECT_FALSE(g.ToggleMark(2, 'A')) << "not a symbol of a 9x9 grid";

    g.Enter(1, '3');
    // Row 0 (2, 9), column 0 (10, 19, 28) and block 0 (11) lose the 3; 81 and 50 keep it.
    for (int k : {9, 10, 11, 19, 28}) EXPECT_EQ(g.Marks(k), MarkBits(g, "7")) << k;
    for (int k : {81, 50}) EXPECT_EQ(g.Marks(k), MarkBits(g, "37")) << k;
    EXPECT_FALSE(g.ToggleMark(1, '5')) << "a filled cell takes no marks";

    // The entry and the marks it removed from other cells form one step, so a single undo restores
    // both.
    g.Undo();
    EXPECT_EQ(g.Marks(10), MarkBits(g, "37")) << "undo brings the marks back";
    // Erasing an empty cell removes its pencil marks and counts as a change. The second call finds
    // neither symbol nor marks and says so with false.
    EXPECT_TRUE(g.Erase(10));
    EXPECT_EQ(g.Marks(10), 0);
    EXPECT_FALSE(g.Erase(10)) << "nothing left to remove";
}

TEST(PlayGridMarks, NewPuzzlesResetAndClearDropTheMarks) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    // The mark is made anew before Clear, because the Reset above has just dropped the first one
    // and Clear would have nothing to remove.
    g.ToggleMark(3, '4');
    g.Reset();
    EXPECT_EQ(g.Marks(3), 0);
    g.ToggleMark(3, '4');
    g.Clear();
    EXPECT_EQ(g.Marks(3), 0);
}

// ---- Undo -----------------------------------------------------------------------

struct StepCase {
    const char* Name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // board they work on is handed in, so each case can have its own.
    void (*Step)(PlayGrid&);
};

TEST(PlayGridUndo, EveryKindOfStepIsUndoneAndRedoneAsOne) {
    const StepCase steps[] = {
        {"entry", [](PlayGrid& g) { g.Enter(3, '4'); }},
        {"replacement", [](PlayGrid& g) { g.Enter(1, '1'); }},
        {"deletion", [](PlayGrid& g) { g.Erase(1); }},
        {"pencil mark", [](PlayGrid& g) { g.ToggleMark(3, '1'); }},
        {"dropped character", [](PlayGrid& g) { g.Enter(1, 'x'); }},
        {"hint placed", [](PlayGrid& g) { g.Enter(3, '4'); }},
        {"solve", [](PlayGrid& g) { g.ApplySolve(kSolved); }},
        {"reset", [](PlayGrid& g) { g.Reset(); }},
        {"clear", [](PlayGrid& g) { g.Clear(); }},
        {"new puzzle", [](PlayGrid& g) { g.PutPuzzle(kSolved, kel::Level::Moderate); }},
    };
    for (const StepCase& c : steps) {
        SCOPED_TRACE(c.Name);
        PlayGrid g;
        g.PutPuzzle(kEasy, kel::Level::Mild);
        // Puts something besides symbols into the position. A history that kept just the symbols
        // would lose this mark on the way through Undo and Redo.
        g.ToggleMark(4, '6');
        g.Enter(5, '6');  // something for reset to take back
        const PlayState before = g.State();
        c.Step(g);
        const PlayState after = g.State();
        // Guards the rest of the case. A step that left the position as it was would not be
        // recorded, and Undo would then take back an earlier step.
        ASSERT_NE(after, before);
        ASSERT_TRUE(g.Undo());
        EXPECT_EQ(g.State(), before);
        ASSERT_TRUE(g.Redo());
        // Whole positions are compared, so colours, marks and level have to return as well as
        // symbols. Redo must give the exact position the step had made.
        EXPECT_EQ(g.State(), after);
        EXPECT_FALSE(g.CanRedo());
    }
}

TEST(PlayGridUndo, ChangesNobodyCanSeeAreNoStepsAndANewStepDropsTheRedoSteps) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    g.Enter(3, 'x');  // an empty cell stays empty (only its colour changes)
    g.SetRestorePoint();
    g.SetLevel(kel::Level::Moderate);
    // Neither the dropped x, the new restore point nor the level is recorded, so this one undo
    // takes back the puzzle and leaves nothing further to undo.
    ASSERT_TRUE(g.Undo());
    EXPECT_FALSE(g.CanUndo()) << "only the new puzzle was a step";
    g.Redo();

    g.Enter(3, '4');
    g.Enter(4, '6');
    g.Undo();
    EXPECT_TRUE(g.CanRedo());
    // The undone 6 in cell 4 could be redone until this entry. A new step starts another course of
    // the game, so the later steps are dropped; after the next undo cell 4 stays empty and the 4
    // in cell 3 is still there.
    g.Enter(7, '1');
    EXPECT_FALSE(g.CanRedo());
    g.Undo();
    EXPECT_EQ(g.Symbol(4), 0);
    EXPECT_EQ(g.Symbol(3), '4');
}

TEST(PlayGridUndo, TheLevelBelongsToThePuzzle) {
    PlayGrid g;
    g.PutPuzzle(kEasy, kel::Level::Mild);
    g.PutPuzzle(kSolved, std::nullopt);
    g.Enter(1, '5');  // retyped: no step
    g.Erase(81);
    // The level goes to the positions that belong to the puzzle on the board, including ones
    // already in the history. After one undo Hard is still shown for the second puzzle; after the
    // next, the first puzzle shows its own Mild.
    g.SetLevel(kel::Level::Hard);    // found for the second puzzle: on its every position
    EXPECT_EQ(g.Level(), kel::Level::Hard);
    g.Undo();
    EXPECT_EQ(g.Level(), kel::Level::Hard);
    g.Undo();
    EXPECT_EQ(g.Level(), kel::Level::Mild) << "the first puzzle keeps its own";
    EXPECT_EQ(g.GridString(), kEasy);
}

TEST(PlayGridUndo, TheOldestStepsAreForgottenBeyondTheLimit) {
    PlayGrid g;
    // Each toggle switches the same mark on or off and so is a step of its own. Ten more than the
    // limit are made, so the ten oldest must be gone and exactly MaxEdits can be undone.
    for (size_t i = 0; i < PlayGrid::MaxEdits + 10; ++i) g.ToggleMark(1, '1');
    size_t undone = 0;
    while (g.Undo()) ++undone;
    EXPECT_EQ(undone, PlayGrid::MaxEdits);
}

TEST(PlayGridUndo, ANewBlockSizeStartsAfresh) {
    PlayGrid g;
    g.Enter(1, '1');
    g.NewBoard(4);
    EXPECT_EQ(g.CellCount(), 256);
    EXPECT_FALSE(g.CanUndo());
    // Rows count from 0, so 15 is the last row of the larger board. All sixteen symbols are
    // missing from it, digits first and then A to G.
    EXPECT_EQ(g.RowRemaining(15), "123456789ABCDEFG");
    EXPECT_EQ(g.RestoreString(), std::string(256, '0')) << "Reset gives an empty grid of the new size";
}

// ---- Notification ---------------------------------------------------------------

TEST(PlayGridNotification, TellsWhichCellsChanged) {
    PlayGrid g;
    std::vector<PlayGrid::Change> seen;
    g.SetListener([&](const PlayGrid::Change& c) { seen.push_back(c); });

    g.ToggleMark(2, '3');
    g.ToggleMark(81, '3');
    // Drops the notices of the two marks, so the next check sees the entry alone. Cell 81 is no
    // neighbour of cell 1 and keeps its mark, so it must not be in the list.
    seen.clear();
    g.Enter(1, '3');
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Cells, (std::vector<int>{1, 2})) << "the cell and the peer that lost its mark";
    EXPECT_FALSE(seen[0].Board);

    seen.clear();
    g.Enter(1, '5');
    g.Enter(9, '5');  // refused: nothing to tell
    // One notice for two calls: the 5 over the 3 is told, the second 5 in the same row is refused
    // and changes nothing.
    ASSERT_EQ(seen.size(), 1u);

    seen.clear();
    g.Undo();
    ASSERT_EQ(seen.size(), 1u);
    // The undo puts the 3 back in place of the 5. Cell 2 is not listed, since its mark was lost at
    // the first entry and is missing both before and after this undo.
    EXPECT_EQ(seen[0].Cells, std::vector<int>{1});

    seen.clear();
    g.SetLevel(kel::Level::Difficult);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].Level);
    // A new level has its own flag and touches no cell, so a listener that redraws by the cell
    // list would miss it unless it looks at the flag.
    EXPECT_TRUE(seen[0].Cells.empty());

    seen.clear();
    g.HighlightWrong({40, 41});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Cells, (std::vector<int>{40, 41}));
    EXPECT_TRUE(g.IsHighlightedWrong(40));
    seen.clear();
    g.Enter(5, '7');
    ASSERT_EQ(seen.size(), 1u);
    // The list joins the cell entered with the cells whose highlight goes away, in ascending
    // order. Leaving out 40 and 41 would keep outdated marks on the screen.
    EXPECT_EQ(seen[0].Cells, (std::vector<int>{5, 40, 41})) << "any change clears the check marks";
    EXPECT_FALSE(g.IsHighlightedWrong(40));

    seen.clear();
    g.NewBoard(4);
    ASSERT_EQ(seen.size(), 1u);
    // After a change of size, cell numbers refer to another layout, so the Board flag tells the
    // listener to take everything anew.
    EXPECT_TRUE(seen[0].Board);
}

// ---- Whole positions ---------------------------------------------------------------

TEST(PlayGridLoad, RefusesPositionsThatAreNotValid) {
    PlayGrid g;
    g.PutPuzzle(kEasy, kel::Level::Moderate);
    PlayState good = g.State();
    // Index 2 is cell 3, empty in kEasy. The marks make the valid position carry something besides
    // the puzzle, to be checked after the accepted load.
    good.Cells[2].Marks = MarkBits(g, "14");

    PlayState clash = good;
    clash.Cells[2].Symbol = '5';  // row 0 holds a 5
    PlayState badSymbol = good;
    badSymbol.Cells[2].Symbol = 'A';
    PlayState badMarks = good;
    // Bit 15 lies beyond what nine symbols need, so this mask marks a symbol that a 9x9 grid does
    // not have.
    badMarks.Cells[2].Marks = 0x8000;
    PlayState badSize = good;
    // The block size now asks for 256 cells while the list still has 81, so the two must be
    // compared before any cell is read by number.
    badSize.BlockSize = 4;
    PlayState badLevel = good;
    badLevel.Level = static_cast<kel::Level>(7);
    for (const PlayState* s : {&clash, &badSymbol, &badMarks, &badSize, &badLevel}) EXPECT_FALSE(g.Load(*s));
    EXPECT_EQ(g.Level(), kel::Level::Moderate) << "a refused position changes nothing";

    // Starts with the other size on purpose: Load takes the size from the position, so a 16x16
    // board becomes a 9x9 one. The loaded position begins a new history with nothing to undo.
    PlayGrid other(4);
    ASSERT_TRUE(other.Load(good));
    EXPECT_EQ(other.CellCount(), 81);
    EXPECT_EQ(other.GridString(), kEasy);
    EXPECT_EQ(other.Marks(3), MarkBits(other, "14"));
    EXPECT_EQ(other.Level(), kel::Level::Moderate);
    EXPECT_FALSE(other.CanUndo());
}

// ---- Kinds of steps ----------------------------------------------------------------

TEST(PlayGridSteps, EveryStepRecordsWhatMadeItForUndoAndRedo) {
    // The kind is stored with the step and gives the word for it. Word is spelled out here, so a
    // changed text fails the test as well as a wrong kind.
    struct KindCase {
        const char* Name;
        void (*Step)(PlayGrid&);
        EditKind Made;
        const char* Word;
    };
    const KindCase steps[] = {
        {"entry", [](PlayGrid& g) { g.Enter(3, '4'); }, EditKind::Entry, "Entry"},
        {"dropped character", [](PlayGrid& g) { g.Enter(5, 'x'); }, EditKind::Entry, "Entry"},
        {"hint taken", [](PlayGrid& g) { g.Enter(3, '4', Givens::Free, EditKind::Hint); }, EditKind::Hint, "Hint"},
        {"delete", [](PlayGrid& g) { g.Erase(5); }, EditKind::Delete, "Delete"},
        {"marks deleted", [](PlayGrid& g) { g.Erase(4); }, EditKind::Delete, "Delete"},
        {"pencil mark", [](PlayGrid& g) { g.ToggleMark(3, '1'); }, EditKind::PencilMark, "Pencil Mark"},
        {"solve", [](PlayGrid& g) { g.ApplySolve(kSolved); }, EditKind::Solve, "Solve"},
        {"reset", [](PlayGrid& g) { g.Reset(); }, EditKind::Reset, "Reset"},
        {"clear", [](PlayGrid& g) { g.Clear(); }, EditKind::Clear, "Clear"},
        {"new puzzle", [](PlayGrid& g) { g.PutPuzzle(kSolved, Level::Moderate); }, EditKind::NewPuzzle, "New Puzzle"},
        {"file", [](PlayGrid& g) { g.PutPuzzle(kSolved, std::nullopt, {}, EditKind::Load); }, EditKind::Load, "Load"},
        {"clipboard", [](PlayGrid& g) { g.PutPuzzle(kSolved, std::nullopt, {}, EditKind::Paste); }, EditKind::Paste, "Paste"},
    };
    for (const KindCase& c : steps) {
        SCOPED_TRACE(c.Name);
        PlayGrid g;
        g.PutPuzzle(kEasy, Level::Mild);
        // Gives the case "marks deleted" something to remove: cell 4 is empty, so erasing it takes
        // away just this mark and must still be a Delete.
        g.ToggleMark(4, '6');
        g.Enter(5, '6');
        // Read from the board and not written out, because after the undo the step on top has to
        // be the one that was there, whatever its kind.
        const EditKind before = g.UndoKind();
        c.Step(g);
        EXPECT_EQ(g.UndoKind(), c.Made);
        EXPECT_EQ(EditName(c.Made), c.Word);
        // Start stands for "no step". It is what both questions answer when there is nothing to
        // undo or redo, so callers need no separate test.
        EXPECT_EQ(g.RedoKind(), EditKind::Start) << "nothing to redo";
        ASSERT_TRUE(g.Undo());
        EXPECT_EQ(g.RedoKind(), c.Made);
        EXPECT_EQ(g.UndoKind(), before) << "the step before it";
    }
}

TEST(PlayGridSteps, NothingToUndoOrRedoHasNoKindAndAChangeNobodySeesKeepsTheStepsKind) {
    PlayGrid g;
    EXPECT_EQ(g.UndoKind(), EditKind::Start);
    EXPECT_EQ(g.RedoKind(), EditKind::Start);
    EXPECT_TRUE(EditName(EditKind::Start).empty());
    g.PutPuzzle(kEasy, std::nullopt, {}, EditKind::Paste);
    g.Enter(3, 'x');  // only the colour of an empty cell: no step
    // The dropped x changes no symbol or mark, so no step is made and the paste stays on top.
    // Otherwise the player would have to undo something that was never visible.
    EXPECT_EQ(g.UndoKind(), EditKind::Paste);
    g.Undo();
    EXPECT_EQ(g.UndoKind(), EditKind::Start);
    EXPECT_EQ(g.RedoKind(), EditKind::Paste);
    g.NewBoard(4);
    EXPECT_EQ(g.RedoKind(), EditKind::Start) << "a new block size starts afresh";
}

// ---- Completion and history events -----------------------------------------------------

TEST(PlayGridEvents, CompletionIsToldWhenTheGridBecomesOrStopsBeingComplete) {
    std::string almost = kSolved;
    // One open cell, 81, where 9 is the right symbol. Filling or emptying it switches the grid
    // between complete and not complete.
    almost[80] = '0';
    PlayGrid g;
    g.PutPuzzle(almost);
    std::vector<PlayGrid::Completion> seen;
    // Set after the puzzle is on the board, so putting it does not appear among the events.
    g.SetCompletionListener([&](const PlayGrid::Completion& c) { seen.push_back(c); });

    struct Case {
        const char* Name;
        void (*Step)(PlayGrid&);
        bool Told;
        bool Complete;
        EditKind Made;
        PlayGrid::Reached How;
        bool ByPlayer;
    };
    using R = PlayGrid::Reached;
    // The cases share one board and must run in this order. When "undone" takes back the 9, the
    // step left on top is the pencil mark, which is why its kind is reported there. The rows that
    // expect no event carry empty values, which are not looked at.
    const Case cases[] = {
        {"a mark changes nothing", [](PlayGrid& grid) { grid.ToggleMark(81, '9'); }, false, false, {}, {}, false},
        {"the last entry", [](PlayGrid& grid) { grid.Enter(81, '9'); }, true, true, EditKind::Entry, R::Edit, true},
        {"a new level", [](PlayGrid& grid) { grid.SetLevel(Level::Moderate); }, false, false, {}, {}, false},
        {"undone", [](PlayGrid& grid) { grid.Undo(); }, true, false, EditKind::PencilMark, R::Undo, false},
        {"redone", [](PlayGrid& grid) { grid.Redo(); }, true, true, EditKind::Entry, R::Redo, false},
        {"deleted", [](PlayGrid& grid) { grid.Erase(81); }, true, false, EditKind::Delete, R::Edit, false},
        {"a refused entry", [](PlayGrid& grid) { grid.Enter(81, '1'); }, false, false, {}, {}, false},
        {"solved", [](PlayGrid& grid) { grid.ApplySolve(kSolved); }, true, true, EditKind::Solve, R::Edit, false},
        {"reset", [](PlayGrid& grid) { grid.Reset(); }, true, false, EditKind::Reset, R::Edit, false},
        {"a hint taken",
         [](PlayGrid& grid) { grid.Enter(81, '9', Givens::Free, EditKind::Hint); }, true, true, EditKind::Hint, R::Edit, true},
        {"a new block size", [](PlayGrid& grid) { grid.NewBoard(4); }, true, false, EditKind::Start, R::Fresh, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        seen.clear();
        c.Step(g);
        ASSERT_EQ(seen.size(), c.Told ? 1u : 0u);
        if (!c.Told) continue;
        EXPECT_EQ(seen[0].Complete, c.Complete);
        EXPECT_EQ(seen[0].Made, c.Made);
        EXPECT_EQ(seen[0].How, c.How);
        // An entry and an accepted hint count as the player's completion. The solver's does not,
        // nor does a grid that became complete again by Redo.
        EXPECT_EQ(seen[0].ByPlayer(), c.ByPlayer);
    }
}

TEST(PlayGridEvents, AnEditAndAnotherPuzzleOnTheBoardAreTold) {
    PlayGrid g;
    g.PutPuzzle(kEasy);
    std::vector<PlayGrid::Edited> seen;
    g.SetEditListener([&](const PlayGrid::Edited& s) { seen.push_back(s); });

    // NewEdit says that a step was recorded, NewPuzzle that another game has begun. They are
    // independent: a paste is both, an entry just the first, and a new block size just the second.
    // Undo and Redo are not told here, even when they lead to another puzzle.
    struct Case {
        const char* Name;
        void (*Step)(PlayGrid&);
        bool Told;
        EditKind Kind;
        PlayGrid::Reached How;
        bool NewEdit;
        bool NewPuzzle;
    };
    using R = PlayGrid::Reached;
    // The board is carried from case to case, so the order counts. Cell 4 refuses a 4 because the
    // case before put one in cell 3, and the second solve writes nothing because the first has
    // filled the grid.
    const Case cases[] = {
        {"an entry", [](PlayGrid& grid) { grid.Enter(3, '4'); }, true, EditKind::Entry, R::Edit, true, false},
        {"a refused entry", [](PlayGrid& grid) { grid.Enter(4, '4'); }, false, {}, {}, false, false},
        {"a pencil mark", [](PlayGrid& grid) { grid.ToggleMark(4, '6'); }, true, EditKind::PencilMark, R::Edit, true, false},
        {"a new level is no step", [](PlayGrid& grid) { grid.SetLevel(Level::Mild); }, false, {}, {}, false, false},
        {"undone", [](PlayGrid& grid) { grid.Undo(); }, false, {}, {}, false, false},
        {"solved", [](PlayGrid& grid) { grid.ApplySolve(kSolved); }, true, EditKind::Solve, R::Edit, true, false},
        {"a solve that writes nothing", [](PlayGrid& grid) { grid.ApplySolve(kSolved); }, false, {}, {}, false, false},
        {"reset", [](PlayGrid& grid) { grid.Reset(); }, true, EditKind::Reset, R::Edit, true, false},
        {"a puzzle pasted", [](PlayGrid& grid) { grid.PutPuzzle(kEasy, std::nullopt, {}, EditKind::Paste); },
         true, EditKind::Paste, R::Edit, true, true},
        // The same puzzle again changes nothing the player sees, but it is another game.
        {"the same puzzle again", [](PlayGrid& grid) { grid.PutPuzzle(kEasy); }, true, EditKind::NewPuzzle, R::Edit, false, true},
        {"cleared", [](PlayGrid& grid) { grid.Clear(); }, true, EditKind::Clear, R::Edit, true, true},
        {"an empty grid cleared again", [](PlayGrid& grid) { grid.Clear(); }, true, EditKind::Clear, R::Edit, false, true},
        {"undone back to the last puzzle", [](PlayGrid& grid) { grid.Undo(); }, false, {}, {}, false, false},
        {"redone", [](PlayGrid& grid) { grid.Redo(); }, false, {}, {}, false, false},
        {"a new block size", [](PlayGrid& grid) { grid.NewBoard(4); }, true, EditKind::Start, R::Fresh, false, true},
        {"a resumed game", [](PlayGrid& grid) { grid.Load(EmptyPlayState(3)); }, true, EditKind::Start, R::Fresh, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        seen.clear();
        c.Step(g);
        ASSERT_EQ(seen.size(), c.Told ? 1u : 0u);
        if (!c.Told) continue;
        EXPECT_EQ(seen[0].Kind, c.Kind);
        EXPECT_EQ(seen[0].How, c.How);
        EXPECT_EQ(seen[0].NewEdit, c.NewEdit);
        EXPECT_EQ(seen[0].NewPuzzle, c.NewPuzzle);
    }
}

TEST(PlayGridEvents, WhatUndoAndRedoWouldDoIsToldWhenItChanges) {
    PlayGrid g;
    int told = 0;
    g.SetHistoryListener([&] { ++told; });
    // Runs one change and counts the calls it causes. The counter is set to 0 inside, so earlier
    // changes do not add to it, and the trace ends with the lambda, so a failure names its own
    // step.
    const auto step = [&](const char* name, auto&& change, int expected) {
        SCOPED_TRACE(name);
        told = 0;
        change();
        EXPECT_EQ(told, expected);
    };
    step("the first entry: Undo can", [&] { g.Enter(1, '1'); }, 1);
    // Undo was possible before and would still take back an Entry, so a button text made from it
    // stays right and no call is due.
    step("another entry: the same kind", [&] { g.Enter(2, '2'); }, 0);
    step("a mark: another kind", [&] { g.ToggleMark(3, '3'); }, 1);
    step("a refused entry", [&] { g.Enter(3, '1'); }, 0);
    step("a level", [&] { g.SetLevel(Level::Moderate); }, 0);
    step("check marks", [&] { g.HighlightWrong({5}); }, 0);
    // Two things change at once, Undo from mark to entry and Redo from nothing to mark, yet the
    // listener is called a single time.
    step("undo: Redo can, Undo's kind changes", [&] { g.Undo(); }, 1);
    // Undo still has an entry to take back, the first one. What changes is Redo, which would now
    // repeat the second entry and not the mark.
    step("undo again: Redo's kind changes", [&] { g.Undo(); }, 1);
    step("redo", [&] { g.Redo(); }, 1);
    step("a new step drops the redo", [&] { g.Enter(4, '4'); }, 1);
    step("a new block size", [&] { g.NewBoard(4); }, 1);
    // The board before was empty too, with nothing to undo or redo. The size changes, but nothing
    // that this listener reports on.
    step("an empty grid again", [&] { g.NewBoard(3); }, 0);
}

// ---- Whole histories -------------------------------------------------------------------

TEST(PlayGridLoad, AWholeHistoryComesBackWithItsKindsAndItsPuzzles) {
    PlayGrid g;
    g.PutPuzzle(kEasy, Level::Mild);
    g.Enter(3, '4');
    g.ToggleMark(4, '6');
    g.PutPuzzle(kSolved, std::nullopt, {}, EditKind::Paste);
    g.Erase(81);
    // Steps back once before saving, so the history has a step on the redo side too. It must come
    // back with the place in it, not just with the positions.
    g.Undo();
    const PlayHistory kept = g.SavedHistory();

    PlayGrid other(4);
    ASSERT_TRUE(other.Load(kept));
    EXPECT_EQ(other.CellCount(), 81);
    EXPECT_EQ(other.GridString(), kSolved);
    EXPECT_EQ(other.UndoKind(), EditKind::Paste);
    EXPECT_EQ(other.RedoKind(), EditKind::Delete);
    // The level found for the pasted puzzle goes on its positions only.
    other.SetLevel(Level::Harder);
    other.Undo();
    EXPECT_EQ(other.UndoKind(), EditKind::PencilMark);
    EXPECT_EQ(other.Level(), Level::Mild);
    EXPECT_EQ(other.Marks(4), MarkBits(other, "6"));
    other.Undo();
    other.Undo();
    EXPECT_EQ(other.GridString(), kEasy);
    // The fourth undo takes back the first puzzle itself and reaches the empty board on which the
    // history began. That first position is kept like the others, but has no step before it.
    other.Undo();
    EXPECT_FALSE(other.CanUndo());
    EXPECT_EQ(other.GridString(), std::string(81, '0'));

    PlayHistory mixed = kept;
    // The other positions are 9x9. Undo inside such a history would jump between sizes, so a
    // single position of another size spoils the whole.
    mixed.Edits[1].Position = EmptyPlayState(4);
    PlayHistory outside = kept;
    // Positions count from 0, so the size of the list is one past its last valid place.
    outside.At = kept.Edits.size();
    PlayHistory damaged = kept;
    // Position 0 is the empty board, 1 the puzzle and 2 the one with the 4 in cell 3. The damage
    // is not in the position shown, so Load has to check all of them before accepting any.
    damaged.Edits[2].Position.Cells[2].Symbol = '5';  // row 0 holds a 5
    PlayHistory none;
    PlayHistory tooLong = kept;
    // A full history has MaxEdits steps and the position before the first of them, so MaxEdits + 1
    // positions is the most allowed and this is one over. The added places are copies of the last,
    // each valid in itself.
    tooLong.Edits.resize(PlayGrid::MaxEdits + 2, kept.Edits.back());
    for (const PlayHistory* h : {&mixed, &outside, &damaged, &none, &tooLong}) EXPECT_FALSE(g.Load(*h));
    EXPECT_EQ(g.SavedHistory(), kept) << "a refused history changes nothing";
}

} // namespace
} // namespace kel::test
