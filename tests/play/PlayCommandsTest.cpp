// The commands on the play grid, through a recording message box: a solve or a hint over
// wrong entries, "Check", puzzle files (refused loads, clashing givens, entries kept), the
// clipboard, and the solving log that goes with the grid.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Game.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeProgress.h"
#include "fakes/FakePrompter.h"
#include "files/PuzzleFile.h"
#include "play/PlayCommands.h"
#include "support/TempFolder.h"

namespace kel::test {
namespace {

// Cells are numbered from 1 in reading order, so cell k is character k - 1 of a grid string, and
// '0' stands for an empty cell. Messages name a cell by row letter and column number: index 17 is
// cell 18, the ninth of row B, so B9. The tests count on particular cells of this puzzle: 1 and 2
// are givens, 3 and 4 are empty.
const std::string kEasy = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
// The completed form of kEasy; the two strings must stay a pair. Tests take right entries from it,
// such as 4 for cell 3 and 6 for cell 4, and expect exactly this grid after a solve.
const std::string kSolved = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";

// Google Test builds a new fixture object for each TEST_F, so no grid, option or recorded message
// passes from one test to the next. Rounds of a loop inside one test do share them, which is why
// such loops put the puzzle again and clear the prompter before they compare messages.
class PlayCommands : public ::testing::Test {
protected:
    PlayCommands() = default;
    // Each call returns a new value, so a test can set limits or stop callbacks on its own copy
    // without changing what later calls get. The copy points at the fixture's dialogs and must not
    // outlive the fixture.
    PlaySeams Seams() {
        PlaySeams s(Prompter);
        s.Dialogs = &Dialogs;
        return s;
    }
    PlayGrid& Play() { return TheGame.play; }

    // A symbol for cell k that clashes with nothing on the grid but is not the solution's.
    char WrongButFree(int k) const {
        // In kEasy the row, column and block of cell 3 leave 1, 2 and 4. The solution has 4, so
        // the first other choice, 1, is returned. For cell 4 the choices are 2 and 6, and 2 is
        // returned because 6 is right.
        for (char c : TheGame.play.ComputeCellChoices(k))
            if (c != kSolved[static_cast<size_t>(k - 1)]) return c;
        // Reached when the solution's symbol is the sole choice left. 0 is no symbol, so a test
        // that got it would not be entering a wrong number at all.
        return 0;
    }

    Game TheGame;
    FakePrompter Prompter;
    FakeFileDialogs Dialogs;
    TempFolder Scratch;
};

// The wrong entry breaks no row, column or block, so the entry rule accepts it and the conflict
// shows up when Solve looks for a solution. Solve then has to report three things together: the
// Refused flag, an empty list of written cells and one message naming the cell.
TEST_F(PlayCommands, SolveOverAWrongEntryCannotSolveNamesTheEntryAndChangesNothing) {
    Play().PutPuzzle(kEasy);
    const char wrong = WrongButFree(3);
    ASSERT_NE(wrong, 0);
    ASSERT_EQ(Play().Enter(3, wrong), Entry::Placed);
    const play::SolveResult result = play::Solve(TheGame, Seams());
    EXPECT_TRUE(result.Refused);
    EXPECT_TRUE(result.Written.empty());
    // The message has two parts joined by \r\n: the heading of the command, then the reason. Hint
    // uses the same reason under another heading, starting with a small letter.
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{
                                    "Could not solve this puzzle\r\nYour entries cannot lead to a solution: no "
                                    "solution has the entry in A3 (marked on the grid)."});
    // The expected grid is the puzzle plus the wrong entry, put at index 2 for cell 3. The refusal
    // must leave the entry on the board, marked but not removed, so that the player can decide
    // what to do with it.
    std::string grid = kEasy;
    grid[2] = wrong;
    EXPECT_EQ(Play().GridString(), grid);
    // The colours are compared with the bare puzzle, not with the grid: cell 3 is filled by now,
    // but its character in kEasy is '0', so it must still count as an entry.
    for (int k = 1; k <= 81; ++k) EXPECT_EQ(Play().IsGiven(k), kEasy[static_cast<size_t>(k - 1)] != '0') << k;
    EXPECT_TRUE(Play().IsHighlightedWrong(3));
    EXPECT_FALSE(Play().IsHighlightedWrong(4));
    Play().Undo();
    EXPECT_EQ(Play().Symbol(3), 0) << "the refused solve was no step: undo takes back the entry";
}

TEST_F(PlayCommands, SolveOverAWrongEntryTheSolverCannotDisproveIsRefusedAllTheSame) {
    // A hard puzzle with a wrong 1 in A3: the techniques get stuck without meeting a
    // contradiction, and guessing runs out of candidates to try; the counter shows the
    // grid has no solution.
    const std::string hard = "400030000000600800000000001000050090080000600070200000000102700503000040900000000";
    // Both settings must give the same refusal. If the outcome hung on what the solver's
    // techniques or its guessing can find, one of the two rounds would end with a different
    // message or with cells written.
    for (const bool guessing : {false, true}) {
        SCOPED_TRACE(guessing ? "guessing" : "no guessing");
        Prompter.Clear();
        Play().PutPuzzle(hard);
        ASSERT_EQ(Play().Enter(3, '1'), Entry::Placed);
        // Taken after the entry, so the comparison further down covers the givens and the wrong 1
        // together and would show a single cell left behind by the solver.
        const std::string before = Play().GridString();
        TheGame.options.UseGuessing = guessing;
        // The seven methods alone (the advanced tier finds the contradiction itself).
        TheGame.options.UseAdvanced = false;
        const play::SolveResult result = play::Solve(TheGame, Seams());
        EXPECT_TRUE(result.Refused);
        // This keeps the test meaningful. Were the solver to find a contradiction by itself, the
        // refusal would no longer prove that the solution count is consulted.
        EXPECT_FALSE(TheGame.solver.LastResult().Contradiction) << "the solver alone could not tell";
        EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{
                                        "Could not solve this puzzle\r\nYour entries cannot lead to a solution: no "
                                        "solution has the entry in A3 (marked on the grid)."});
        EXPECT_EQ(Play().GridString(), before) << "nothing the solver found is shown";
        EXPECT_TRUE(Play().IsHighlightedWrong(3));
    }
}

// There are no entries here, so the text has to blame the givens instead of the player. Solve and
// Hint are run on the same grid one after the other, which works because the refused Solve leaves
// it as it was.
TEST_F(PlayCommands, SolveAndHintOfAPuzzleWithoutSolutionSayWhichCellIsRuledOut) {
    // A9 has no symbol left: its row holds 1 to 8, its column the 9 in B9. The solver
    // places the 9 in A9 from the row and finds the 9 of B9 ruled out.
    const std::string none = "123456780000000009" + std::string(63, '0');
    const std::string problem = "The puzzle has no solution: no way of filling the empty cells keeps all its "
                                "givens.\r\nThe filled cells rule out the 9 in B9.";
    for (const bool guessing : {false, true}) {
        SCOPED_TRACE(guessing ? "guessing" : "no guessing");
        Prompter.Clear();
        Play().PutPuzzle(none);
        TheGame.options.UseGuessing = guessing;
        EXPECT_TRUE(play::Solve(TheGame, Seams()).Refused);
        EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"Could not solve this puzzle\r\n" + problem});
        EXPECT_EQ(Play().GridString(), none);
        // The log is searched for a fragment, since the lines around it depend on the steps the
        // solver took. The 9 in B9 must be the cell that the message box names as well.
        EXPECT_NE(TheGame.lastReport.Log.find("Number 9 at [B9] is not possible"), std::string::npos)
            << "the status window tells the same";

        Prompter.Clear();
        // Hint returns the number of the cell it filled, and 0 when it placed nothing. Cells count
        // from 1, so 0 cannot be mistaken for a cell.
        EXPECT_EQ(play::Hint(TheGame, Seams()), 0);
        // Under the hint's heading the reason continues a sentence after a colon, so its first
        // letter is small: "The puzzle has..." becomes "the puzzle has...". The rest of the text
        // is the same for both commands.
        std::string lowered = problem;
        lowered[0] = 't';
        EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"There is no hint for this grid:\r\n" + lowered});
    }
}

// The right entry is made before the solve on purpose. Reset afterwards must give the puzzle with
// the 4 in A3, which shows that Solve took the grid it started from as the restore point; with the
// restore point of the new puzzle, the 4 would be gone too.
TEST_F(PlayCommands, SolveWritesTheFoundCellsAndKeepsTheGridAsTheRestorePoint) {
    Play().PutPuzzle(kEasy);
    Play().Enter(3, '4');  // a right entry
    const play::SolveResult result = play::Solve(TheGame, Seams());
    EXPECT_TRUE(result.Solved);
    // A solve that succeeds shows no message box. What it did is told by the grid and by the
    // solving log, which is checked to be filled before Reset empties it.
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Play().GridString(), kSolved);
    EXPECT_FALSE(TheGame.lastReport.Log.empty());
    play::Reset(TheGame);
    std::string grid = kEasy;
    grid[2] = '4';
    EXPECT_EQ(Play().GridString(), grid);
    EXPECT_FALSE(Play().IsGiven(3)) << "the entry stays an entry after Reset";
    EXPECT_TRUE(TheGame.lastReport.Log.empty()) << "reset empties the solving log";
}

TEST_F(PlayCommands, HintOverAWrongEntrySaysTheEntriesConflict) {
    Play().PutPuzzle(kEasy);
    Play().Enter(3, WrongButFree(3));
    const std::string before = Play().GridString();
    EXPECT_EQ(play::Hint(TheGame, Seams()), 0);
    ASSERT_EQ(Prompter.Log.size(), 1u);
    // The prompter records whether a box asked something or just told it. A refusal must not ask,
    // since there is no number to offer.
    EXPECT_FALSE(Prompter.Log[0].Question);
    EXPECT_EQ(Prompter.Log[0].Text,
              "There is no hint for this grid:\r\nyour entries cannot lead to a solution: no solution has the entry "
              "in A3 (marked on the grid).");
    EXPECT_EQ(Play().GridString(), before) << "nothing placed";
    EXPECT_TRUE(Play().IsHighlightedWrong(3));
}

TEST_F(PlayCommands, HintOfferedAndPlacedThroughTheEntryRule) {
    std::string holed = kSolved;
    // Index 11 is cell 12: 11 / 9 gives the second row and 11 % 9 the third column. With one cell
    // open, the hint and its wording are fixed, and the number returned on acceptance must be 12.
    holed[11] = '0';  // row 2, column 3: a "2"
    Play().PutPuzzle(holed);
    // The answer has to be set before the call, because Hint asks while it runs. A "no" must count
    // as no hint: 0 is returned and the hole stays open.
    Prompter.Answers = {false};
    EXPECT_EQ(play::Hint(TheGame, Seams()), 0);
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_TRUE(Prompter.Log[0].Question);
    EXPECT_EQ(Prompter.Log[0].Text, "Row 2 column 3 could only be 2\r\nPut number in place ?");
    EXPECT_EQ(Play().GridString(), holed);

    Prompter.Answers = {true};
    EXPECT_EQ(play::Hint(TheGame, Seams()), 12);
    EXPECT_EQ(Play().GridString(), kSolved);
    // A hint fills the cell as an entry, not as a given, so the player can take it out again even
    // when givens are protected.
    EXPECT_FALSE(Play().IsGiven(12));
    Play().Undo();
    EXPECT_EQ(Play().GridString(), holed) << "a hint placed is one step";

    Prompter.Clear();
    // A full grid has no open cell to offer, and Hint says so with its own text, distinct from the
    // one for a grid that cannot be completed.
    Play().PutPuzzle(kSolved);
    play::Hint(TheGame, Seams());
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"I'm sorry, but i dont have any hints"});
}

// Three answers are tried on grids that differ in what is left to do: a right entry on an open
// grid, a wrong entry beside the right one, and a full grid. The prompter is cleared between them
// because Texts gives back all messages recorded so far.
TEST_F(PlayCommands, CheckSaysWhetherTheGridCanStillBeCompleted) {
    Play().PutPuzzle(kEasy);
    Play().Enter(3, '4');
    play::Check(TheGame, Seams());
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"So far so good: the grid can still be completed."});

    Prompter.Clear();
    // Chosen while the 4 is in A3, so the symbol fits beside it. The row, column and block of A4
    // leave 2 and 6; the solution has 6, so the wrong entry is 2.
    const char wrong = WrongButFree(4);
    Play().Enter(4, wrong);
    play::Check(TheGame, Seams());
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{
                                    "Your entries cannot lead to a solution: no solution has the entry in A4 "
                                    "(marked on the grid)."});
    EXPECT_TRUE(Play().IsHighlightedWrong(4));
    EXPECT_FALSE(Play().IsHighlightedWrong(3)) << "a right entry is not marked";

    Prompter.Clear();
    Play().PutPuzzle(kSolved);
    play::Check(TheGame, Seams());
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"The grid is complete and correct."});
}

// A puzzle with exactly two solutions: kSolved with the four cells of a rectangle emptied
// whose symbols can swap (two rows of one band, two columns of different stacks, holding
// a b / b a). Returns the first cell of each corner pair: (r1, c1) and (r2, c2).
std::pair<int, int> TwoSolutionRectangle(std::string& puzzle) {
    auto at = [](int r, int c) { return kSolved[static_cast<size_t>(r * 9 + c)]; };
    // The bound on r2 keeps both rows in one band: for r1 = 4 it is 4 / 3 * 3 + 3 = 6, so r2 can
    // be 5 alone. The start of c2 is the first column of the next stack: for c1 = 4 it is 6. Each
    // corner pair of a column then lies in one block, so swapping the symbols leaves rows, columns
    // and blocks intact.
    for (int r1 = 0; r1 < 9; ++r1)
        for (int r2 = r1 + 1; r2 < r1 / 3 * 3 + 3; ++r2)
            for (int c1 = 0; c1 < 9; ++c1)
                for (int c2 = (c1 / 3 + 1) * 3; c2 < 9; ++c2)
                    if (at(r1, c1) == at(r2, c2) && at(r1, c2) == at(r2, c1)) {
                        // The first match in kSolved is in rows D and E, columns 6 and 9, which
                        // hold 1 3 over 3 1. Those four cells are emptied, and the result is 33
                        // for D6 and 45 for E9.
                        puzzle = kSolved;
                        for (int k : {r1 * 9 + c1, r1 * 9 + c2, r2 * 9 + c1, r2 * 9 + c2}) puzzle[static_cast<size_t>(k)] = '0';
                        return {r1 * 9 + c1 + 1, r2 * 9 + c2 + 1};
                    }
    // Cells count from 1, so a pair of zeros means that no rectangle was found. The puzzle
    // argument is then untouched, and the caller has to test the result before using it.
    return {0, 0};
}

TEST(PlayCheckGrid, FindsTheEntriesNoSolutionHas) {
    std::string oneWrong = kEasy, rightOnly = kEasy;
    oneWrong[2] = '1';  // A3 must be 4
    rightOnly[2] = '4';
    std::string twoWays;
    const auto [a, b] = TwoSolutionRectangle(twoWays);
    ASSERT_NE(a, 0) << "the solved grid has a swappable rectangle";
    // Each corner keeps its own symbol in one solution, and the other corner's in the other:
    // A's own symbol with B's swapped one fits neither.
    std::string apart = twoWays;
    // With corners 33 and 45, D6 gets its own 1. E9 gets the symbol from row D in its own column,
    // the 3 of D9. One solution has 1 in both corners, the other 3 in both, so either entry alone
    // is possible but the two together are not.
    apart[static_cast<size_t>(a - 1)] = kSolved[static_cast<size_t>(a - 1)];
    const int aRow = (a - 1) / 9, bColumn = (b - 1) % 9;
    apart[static_cast<size_t>(b - 1)] = kSolved[static_cast<size_t>(aRow * 9 + bColumn)];

    // Grid holds what is on the board and Givens just the puzzle; the difference between them is
    // the player's entries. The verdict depends on that difference, so the last case passes one
    // string for both and must end in NoSolution, not in a conflict of entries.
    struct Case {
        const char* Name;
        std::string Grid;
        std::string Givens;
        play::GridCheck::Verdict Verdict;
        std::vector<int> Wrong;
    };
    const std::string none = "123456780000000009" + std::string(63, '0');
    const Case cases[] = {
        {"right entries", rightOnly, kEasy, play::GridCheck::Verdict::Completable, {}},
        {"one wrong entry", oneWrong, kEasy, play::GridCheck::Verdict::EntriesConflict, {3}},
        {"entries that fit only apart", apart, twoWays, play::GridCheck::Verdict::EntriesConflict, {}},
        {"givens without solution", none, none, play::GridCheck::Verdict::NoSolution, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const play::GridCheck check = play::CheckGrid(c.Grid, c.Givens, 3);
        EXPECT_EQ(check.Result, c.Verdict);
        // An empty list goes with three of the verdicts, also with a conflict whose entries are
        // each possible alone. Callers must therefore look at the verdict first and cannot take an
        // empty list to mean that the grid is fine.
        EXPECT_EQ(check.Wrong, c.Wrong);
    }
    EXPECT_EQ(play::ProblemText(play::CheckGrid(apart, twoWays, 3), 9),
              "your entries cannot lead to a solution: each fits some solution, but no solution has them all.");
}

// ---- Files ----------------------------------------------------------------------

TEST_F(PlayCommands, ARefusedLoadLeavesGridRestorePointLevelAndUndoAlone) {
    Play().PutPuzzle(kEasy, kel::Level::Moderate);
    // The history is built with a step on each side of the restore point: the 4 before it, the 6
    // after it. The loop later undoes the 6, so a load that added or dropped a step would show up
    // in cell 4.
    Play().Enter(3, '4');
    Play().SetRestorePoint();
    Play().Enter(4, '6');
    const PlayState before = Play().State();
    const std::string cases[] = {
        Scratch.File("short.kel"),   // wrong size
        Scratch.File("binary.kel"),  // garbage
        Scratch.File("rows.txt"),    // a row form with a bad third row
        Scratch.File("missing.kel"),
    };
    WriteBytes(cases[0], kEasy.substr(1) + "\r\n");
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end: one byte, three letters and four more bytes make 8. The literal is split after \x7f
    // since E is a hex digit and would otherwise be read as part of the escape.
    WriteBytes(cases[1], std::string("\x7f" "ELF\0\0\1\2", 8) + std::string(200, '\3'));
    WriteBytes(cases[2], kEasy.substr(0, 9) + "\n" + kEasy.substr(9, 9) + "\n12345\n");
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        Prompter.Clear();
        play::LoadPuzzleFile(TheGame, Seams(), path);
        ASSERT_EQ(Prompter.Log.size(), 1u);
        // The fourth path is not written to disk, so opening it fails before there is any content
        // to judge. Its message is counted but its wording is not compared.
        if (path != cases[3]) {
            EXPECT_EQ(Prompter.Log[0].Text, "Illigal puzzle file");
        }
        EXPECT_EQ(Play().State(), before);
        Play().Undo();
        EXPECT_EQ(Play().Symbol(4), 0) << "the history is as it was";
        // Brings back the 6 in cell 4, so the next bad file starts from the same position that was
        // saved in before.
        Play().Redo();
    }
}

// Each command runs from the same start, the puzzle plus a 4 in cell 3, and must leave a topmost
// undo step of its own kind. A command that changed nothing would leave the Entry step of that 4
// on top, so the commands are chosen to change the grid.
TEST_F(PlayCommands, EachCommandsStepIsRecordedAsItsKind) {
    WriteBytes(Scratch.File("easy.kel"), kEasy + "\r\n");
    struct Case {
        const char* Name;
        std::function<void()> Command;
        EditKind Made;
    };
    const Case cases[] = {
        {"typed", [this] { play::TypeInto(TheGame, 4, '6'); }, EditKind::Entry},
        {"erased", [this] { play::EraseCell(TheGame, 3); }, EditKind::Delete},
        {"hint",
         [this] {
             // Hint asks before it places anything. Without a "yes" ready, no step would be made
             // and the kind would still be that of the earlier entry.
             Prompter.Answers = {true};
             play::Hint(TheGame, Seams());
         },
         EditKind::Hint},
        {"solve", [this] { play::Solve(TheGame, Seams()); }, EditKind::Solve},
        {"reset", [this] { play::Reset(TheGame); }, EditKind::Reset},
        {"clear", [this] { play::Clear(TheGame); }, EditKind::Clear},
        {"file", [this] { play::LoadPuzzleFile(TheGame, Seams(), Scratch.File("easy.kel")); },
         EditKind::Load},
        {"clipboard", [this] { play::Paste(TheGame, Seams(), kEasy); }, EditKind::Paste},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Play().PutPuzzle(kEasy);
        Play().Enter(3, '4');  // an entry to delete, and for Reset to take back
        c.Command();
        EXPECT_EQ(Play().UndoKind(), c.Made);
    }
}

TEST_F(PlayCommands, ClashingGivensOfAFileAreReportedOnce) {
    // With 81 ones, nine can stay, one for each row, column and block, and 81 - 9 = 72 are left
    // out. A1 is kept, so the list starts with A2 and A3.
    WriteBytes(Scratch.File("ones.kel"), std::string(81, '1') + "\r\n");
    play::LoadPuzzleFile(TheGame, Seams(), Scratch.File("ones.kel"));
    ASSERT_EQ(Prompter.Log.size(), 1u);
    // rfind with position 0 can match at the very start alone, so this asks whether the text
    // begins with the given words. The rest of the long cell list is left open.
    EXPECT_EQ(Prompter.Log[0].Text.rfind("72 givens clash with others and were left out: A2, A3,", 0), 0u);
    EXPECT_EQ(Play().RestoreString(), Play().GridString()) << "what the load kept is the restore point";
}

// A saved game has two lines: the whole grid, then a line of the same length holding just the
// entries. The second line is what lets a load tell the 4 in A3 from the puzzle's own cells.
TEST_F(PlayCommands, SaveAndLoadKeepTheEntriesAsEntries) {
    Play().PutPuzzle(kEasy);
    Play().Enter(3, '4');
    Play().ToggleMark(4, '6');
    // The chosen name has no extension, and the file is read back as game.kel, so the save adds
    // it. The paths must be queued before the command, which fetches one from the dialog.
    Dialogs.Paths = {Scratch.File("game")};
    play::SaveAsFile(TheGame, Seams());
    std::string entries(81, '0');
    entries[2] = '4';
    std::string grid = kEasy;
    grid[2] = '4';
    EXPECT_EQ(ReadBytes(Scratch.File("game.kel")), grid + "\r\n" + entries + "\r\n");

    // The grid is emptied first, so whatever is found after the load must come from the file.
    play::Clear(TheGame);
    Dialogs.Paths = {Scratch.File("game.kel")};
    play::Load(TheGame, Seams());
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Play().GridString(), grid);
    EXPECT_FALSE(Play().IsGiven(3));
    EXPECT_TRUE(Play().IsGiven(1));
    EXPECT_EQ(Play().Marks(4), 0) << "pencil marks are not written into puzzle files";

    // A grid without entries is written exactly as before: one line.
    Play().PutPuzzle(kEasy);
    Dialogs.Paths = {Scratch.File("plain")};
    play::SaveAsFile(TheGame, Seams());
    EXPECT_EQ(ReadBytes(Scratch.File("plain.kel")), kEasy + "\r\n");
}

TEST_F(PlayCommands, AnEntriesLineThatDoesNotFitTheGridIsIgnored) {
    std::string entries(81, '0');
    // The two lines disagree about cell 1: the grid has 5, the entries line claims 9. The line is
    // then dropped as a whole and the file counts as a plain puzzle, with all its filled cells as
    // givens.
    entries[0] = '9';  // cell 1 holds a 5
    WriteBytes(Scratch.File("odd.kel"), kEasy + "\r\n" + entries + "\r\n");
    play::LoadPuzzleFile(TheGame, Seams(), Scratch.File("odd.kel"));
    EXPECT_EQ(Play().GridString(), kEasy);
    for (int k = 1; k <= 81; ++k) EXPECT_EQ(Play().IsGiven(k), kEasy[static_cast<size_t>(k - 1)] != '0');
}

// ---- Clipboard -------------------------------------------------------------------

TEST_F(PlayCommands, CopyGivesOneLineAndPasteTakesItAsANewPuzzle) {
    Play().PutPuzzle(kEasy, kel::Level::Hard);
    Play().Enter(3, '4');
    // The copied text has givens and entries in one line with no mark between them. That is why a
    // paste of it makes the 4 in cell 3 a given, unlike a load of a saved game.
    const std::string copied = play::CopyText(TheGame);
    std::string grid = kEasy;
    grid[2] = '4';
    EXPECT_EQ(copied, grid);

    play::Clear(TheGame);
    play::Paste(TheGame, Seams(), copied);
    EXPECT_TRUE(Prompter.Log.empty());
    EXPECT_EQ(Play().GridString(), grid);
    EXPECT_TRUE(Play().IsGiven(3)) << "a pasted puzzle is all givens";
    EXPECT_EQ(Play().Level(), std::nullopt);
    EXPECT_EQ(Play().RestoreString(), grid);
    // The step before the paste was Clear, so one undo must lead to an empty grid and not to some
    // half-filled position.
    Play().Undo();
    EXPECT_EQ(Play().GridString(), std::string(81, '0')) << "the paste is one step";
}

TEST_F(PlayCommands, PasteOfSomethingElseSaysWhyAndChangesNothing) {
    Play().PutPuzzle(kEasy, kel::Level::Mild);
    const PlayState before = Play().State();
    play::Paste(TheGame, Seams(), "hello");
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_EQ(Prompter.Log[0].Text.rfind("The clipboard does not hold a 9x9 puzzle:", 0), 0u);
    EXPECT_EQ(Play().State(), before);
    EXPECT_FALSE(Play().CanUndo() && Play().State() != before);
}

TEST_F(PlayCommands, SaveInBookRefusesAGridWithoutSolution) {
    // Row A holds 1 to 8 and B9 holds 9: A9 can only be 9, which its block already has.
    const std::string none = "12345678" + std::string(9, '0') + "9" + std::string(63, '0');
    // The book is placed in the test's own folder and no file is created there beforehand. Its
    // absence afterwards shows that the refusal came before anything was written.
    TheGame.book.BookPath = Scratch.File("Kelmorabook.kbk");
    Play().PutPuzzle(none);
    play::SaveInBookCommand(TheGame, Seams());
    EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{"This puzzle has no solution; it was not saved in the book."});
    EXPECT_FALSE(std::filesystem::exists(TheGame.book.BookPath));
}

// "Test level" grades the puzzle, not the player's entries: a wrong entry does not make it
// "no solution" and Hardest, correct ones do not make it easier, and entries without givens
// leave nothing to grade (the level shown stays).
TEST_F(PlayCommands, TestLevelGradesTheGivensWhateverTheEntries) {
    // The same puzzle without entries, graded by a game whose random source is in the same
    // state, gives the report and level expected.
    Game plain;
    FakePrompter plainPrompter;
    plain.play.PutPuzzle(kEasy);
    play::TestLevel(plain, PlaySeams(plainPrompter));
    ASSERT_EQ(plainPrompter.Texts().size(), 1u);
    const std::string report = plainPrompter.Texts()[0];
    // Assertions rather than expectations are used here, since the report and level of this plain
    // game are what the cases below are measured against.
    ASSERT_EQ(report.rfind("Puzzle scaled as level ", 0), 0u) << report;
    ASSERT_NE(report.find("This puzzle has 1 solution"), std::string::npos) << report;
    ASSERT_TRUE(plain.play.Level());

    struct Case {
        const char* Name;
        std::function<void()> Enter;
        std::string Told;
        std::optional<Level> Shown;
    };
    // A failed ASSERT leaves just the lambda, not the test, and it needs a function that returns
    // void. Cell 81 already holds its 9 in kEasy; typing the same symbol again is answered with
    // Placed, so the loop can treat it like the others.
    const auto correct = [this] {
        for (int k : {3, 4, 6, 81})
            ASSERT_EQ(Play().Enter(k, kSolved[static_cast<size_t>(k - 1)]), Entry::Placed) << k;
    };
    const Case cases[] = {
        {"a wrong entry",
         [this] { ASSERT_EQ(Play().Enter(3, WrongButFree(3)), Entry::Placed); }, report,
         plain.play.Level()},
        {"correct entries", correct, report, plain.play.Level()},
        {"entries without givens",
         [this] {
             // Replaces the puzzle that the loop has put on the board, so its level, Mild, is the
             // one that must remain. The cells of this empty puzzle take entries, not givens,
             // hence there is nothing to grade.
             Play().PutPuzzle(std::string(81, '0'), Level::Mild);
             for (int k : {1, 2, 10}) ASSERT_EQ(Play().Enter(k, kSolved[static_cast<size_t>(k - 1)]), Entry::Placed);
         },
         play::NothingToGradeMessage, Level::Mild},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The random source must be put back for each case. A run advances it, and a later case
        // could then get a report that differs for that reason and not because of the entries.
        TheGame.random = SeededRandom{0};
        Prompter.Clear();
        Play().PutPuzzle(kEasy, Level::Easy);
        c.Enter();
        const std::string grid = Play().GridString();
        play::TestLevel(TheGame, Seams());
        EXPECT_EQ(Prompter.Texts(), std::vector<std::string>{c.Told});
        EXPECT_EQ(Play().Level(), c.Shown);
        EXPECT_EQ(Play().GridString(), grid) << "the entries stay";
    }
}

// The entry rule's refusal names the block of the grid's own size.
TEST(PlayClashText, NamesTheBlockOfTheGridsSize) {
    const std::string rest = " is not possible here.\r\nIt must already have been used in this row,column or ";
    EXPECT_EQ(play::ClashText('5', 3), "the digit 5" + rest + "3x3 block");
    EXPECT_EQ(play::ClashText('G', 4), "the digit G" + rest + "4x4 block");
}

TEST_F(PlayCommands, TypingAndDeletingFollowTheOptionThatProtectsTheGivens) {
    ASSERT_TRUE(TheGame.options.ProtectGivens) << "on by default";
    struct Case {
        const char* Name;
        bool Protect;
        bool Pasted;  // a pasted puzzle, or the same cells typed in after Clear
        Entry Typed;
        play::Erasure Erased;
    };
    // Protection needs both the option and a puzzle put on the board, so just the first row
    // refuses. The same digits typed in after Clear can be changed even with the option on, or a
    // player could not correct a puzzle being typed in.
    const Case cases[] = {
        {"pasted, protected", true, true, Entry::Protected, play::Erasure::Protected},
        {"pasted, free", false, true, Entry::Placed, play::Erasure::Erased},
        {"typed after Clear, protected", true, false, Entry::Placed, play::Erasure::Erased},
        {"typed after Clear, free", false, false, Entry::Placed, play::Erasure::Erased},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TheGame.options.ProtectGivens = c.Protect;
        if (c.Pasted) {
            play::Paste(TheGame, Seams(), kEasy);
        } else {
            play::Clear(TheGame);
            // Enter is called without a rule for givens, so the digits go straight onto the
            // cleared board. The check after the branches makes sure that both ways lead to the
            // same grid.
            for (int k = 1; k <= 81; ++k)
                if (kEasy[static_cast<size_t>(k - 1)] != '0') Play().Enter(k, kEasy[static_cast<size_t>(k - 1)]);
        }
        ASSERT_EQ(Play().GridString(), kEasy);
        EXPECT_EQ(play::TypeInto(TheGame, 1, '1'), c.Typed);
        EXPECT_EQ(Play().Symbol(1), c.Typed == Entry::Protected ? '5' : '1');
        EXPECT_EQ(play::EraseCell(TheGame, 2), c.Erased);
        EXPECT_EQ(Play().Symbol(2), c.Erased == play::Erasure::Protected ? '3' : 0);
        EXPECT_EQ(play::EraseCell(TheGame, 3), play::Erasure::Nothing) << "an empty cell";
        EXPECT_EQ(play::TypeInto(TheGame, 3, '4'), Entry::Placed) << "an empty cell takes entries";
        EXPECT_EQ(play::EraseCell(TheGame, 3), play::Erasure::Erased) << "and they can be emptied";
    }
    EXPECT_TRUE(Prompter.Log.empty()) << "the commands themselves show no message";
    EXPECT_EQ(play::ProtectedNote(1, 9), "A1 is one of the puzzle's givens and cannot be changed");
    // The second argument is the side of the grid, needed to split the number: (256 - 1) / 16 = 15
    // gives the sixteenth row letter, P, and 255 % 16 + 1 gives column 16.
    EXPECT_EQ(play::ProtectedNote(256, 16), "P16 is one of the puzzle's givens and cannot be changed");
}

TEST_F(PlayCommands, NewBlockSizeEmptiesTheGridAndTheLevel) {
    Play().PutPuzzle(kEasy, kel::Level::Difficult);
    play::NewBlockSize(TheGame, 4);
    EXPECT_EQ(Play().BlockSize(), 4);
    EXPECT_EQ(Play().CellCount(), 256);
    EXPECT_EQ(Play().Level(), std::nullopt);
    EXPECT_FALSE(Play().CanUndo());
}

// A sparse 16x16 grid that the solution counter cannot settle in a few thousand branches
// (it has solutions; the counter's first search takes hours to find one): every command
// that counts says so instead of waiting.
const std::string kUndecided =
    "0000000000000000"
    "0000000000000000"
    "0000000000000000"
    "0000000000000000"
    "0000000000000000"
    "000000000000G000"
    "0000000000000000"
    "0000000000000000"
    "0000000000000000"
    "000000003450789A"
    "B0DEFG0000000000"
    "0000000002100500"
    "0000000000000000"
    "0000000000000000"
    "0000000000000000"
    "0000000000000000";

class UndecidedGrid : public PlayCommands {
protected:
    UndecidedGrid() {
        // The size must be changed before the puzzle is put: the string has 256 cells, and
        // NewBlockSize empties the board.
        play::NewBlockSize(TheGame, 4);
        Play().PutPuzzle(kUndecided);
    }
    // Counts end after a number of branches: the same answer on every machine.
    PlaySeams Bounded() {
        PlaySeams s = Seams();
        // A limit in branches does not depend on the speed of the machine, as one in seconds
        // would. The grid above needs far more than 5000, so the count ends undecided.
        s.CountNodes = 5000;
        return s;
    }
};

TEST_F(UndecidedGrid, HintCheckSolveAndTestLevelSayTheyCouldNotDecide) {
    ASSERT_EQ(kUndecided.size(), 256u);
    const std::string undecided = "Kelmora could not decide whether your entries can still lead to a solution";
    EXPECT_EQ(play::Hint(TheGame, Bounded()), 0);
    play::Check(TheGame, Bounded());
    const play::SolveResult solve = play::Solve(TheGame, Bounded());
    // Undecided and Refused exclude each other here: a count that ran out has not shown that the
    // grid is impossible, so the solve must neither blame the entries nor mark cells.
    EXPECT_TRUE(solve.Undecided);
    EXPECT_FALSE(solve.Refused);
    EXPECT_TRUE(solve.Written.empty());
    play::TestLevel(TheGame, Bounded());
    // The list stands in parentheses because the preprocessor splits macro arguments at commas
    // that are inside braces alone.
    EXPECT_EQ(Prompter.Texts(),
              (std::vector<std::string>{undecided, undecided, "Could not solve this puzzle\r\n" + undecided,
                                        "Puzzle scaled as level Hardest\r\nKelmora could not decide how many "
                                        "solutions this puzzle has"}));
    EXPECT_EQ(Play().GridString(), kUndecided) << "nothing written";
    for (int k = 1; k <= 256; ++k) EXPECT_FALSE(Play().IsHighlightedWrong(k)) << k;
}

TEST_F(UndecidedGrid, AStoppedCountSaysWithinHowManySecondsItWasToDecide) {
    // A stop that fires at once ends the count as the clock would.
    PlaySeams s = Seams();
    // The number is there to appear in the message. The stop callback answers true at once, so the
    // test does not wait for the four seconds.
    s.CountSeconds = 4;
    s.StopRequested = [] { return true; };
    EXPECT_EQ(play::Hint(TheGame, s), 0);
    play::Check(TheGame, s);
    EXPECT_EQ(Prompter.Texts(),
              std::vector<std::string>(
                  2, "Kelmora could not decide within 4 seconds whether your entries can still lead to a solution"));
    Prompter.Clear();
    // A solve stopped by the player ends as stopped: no message, the cells found shown.
    const play::SolveResult solve = play::Solve(TheGame, s);
    EXPECT_TRUE(solve.Stopped);
    EXPECT_FALSE(solve.Undecided);
    EXPECT_TRUE(Prompter.Texts().empty());
}

TEST_F(UndecidedGrid, CancelOfTheSolveWindowEndsTheRunWithoutCountingOrMessages) {
    FakeProgress window;
    window.Cancel = true;
    PlaySeams s = Seams();
    s.SolveProgress = &window;
    // An hour is set so that the limit cannot be what ends the run. If the cancelled solve went on
    // to count, the test would hang instead of passing by luck.
    s.CountSeconds = 3600;
    const play::SolveResult solve = play::Solve(TheGame, s);
    EXPECT_TRUE(solve.Stopped);
    EXPECT_FALSE(solve.Undecided);
    EXPECT_TRUE(Prompter.Texts().empty());
    EXPECT_EQ(window.Events.back(), "close");
}

TEST_F(UndecidedGrid, QuittingDuringTheWorkShowsNothingAndChangesNothing) {
    PlaySeams s = Seams();
    s.StopRequested = [] { return true; };
    // A stop alone makes Hint and Check say that they could not decide, as the test of the stopped
    // count shows. With a quit requested as well, the same calls must stay silent.
    s.QuitRequested = [] { return true; };
    const PlayState before = Play().State();
    EXPECT_EQ(play::Hint(TheGame, s), 0);
    play::Check(TheGame, s);
    const play::SolveResult solve = play::Solve(TheGame, s);
    EXPECT_TRUE(solve.Written.empty());
    play::TestLevel(TheGame, s);
    EXPECT_TRUE(Prompter.Texts().empty());
    EXPECT_EQ(Play().State().Cells, before.Cells);
    EXPECT_EQ(Play().Level(), std::nullopt) << "no level set";
}

} // namespace
} // namespace kel::test
