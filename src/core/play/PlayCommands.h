#pragma once
// The commands of the game on the play grid: hint, solve, check, reset, clear, a new puzzle
// from the book, a file or the clipboard, saving it to a file or the book, testing its level.
// They read and write the play grid, never a window, and they are the one place from which
// the game calls the solver, the solution counter, grading and the puzzle book.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProgressWindow.h"
#include "solver/SolutionCounter.h"
#include "play/PlayGrid.h"
#include "play/StepDrawing.h"

namespace kel {

struct Game;
class FileDialogs;
class Prompter;

// The seams the commands reach the player through.
struct PlaySeams {
    explicit PlaySeams(Prompter& prompt) : Prompt(prompt) {}
    Prompter& Prompt;
    // Small windows around long work (grading, generating); null shows nothing.
    ProgressWindow* Progress = nullptr;
    // The solve window (with Cancel); null: `Progress` serves.
    ProgressWindow* SolveProgress = nullptr;
    // Open and save dialogs; null: every dialog counts as cancelled.
    FileDialogs* Dialogs = nullptr;
    // Runs long work that touches neither the play grid nor a window, so the windows keep
    // painting (a worker thread in the game); empty: inline.
    std::function<void(const std::function<void()>&)> RunLong;
    // Highlights the cell a question is about on the board while the question is shown (0: the
    // question closed); empty: nothing is highlighted.
    std::function<void(int cell)> HighlightAskedCell;
    // Draws on the board why the hint the question offers is right while the question is
    // shown (null: the question closed); empty: nothing is drawn.
    std::function<void(const StepDrawing* drawing)> DrawAskedStep;

    // Polled by long work: true once the player asked to stop it (Cancel) or to quit.
    // Empty: never.
    std::function<bool()> StopRequested;
    // True once the player asked to quit during long work: the command then ends without
    // a message and without changing the grid, and the window quits. Empty: never.
    std::function<bool()> QuitRequested;
    // Counting solutions while the player waits (Hint, Check, Solve, Test level) ends
    // after this many seconds, as the messages say...
    int CountSeconds = 3;
    // ...or, when not 0, after this many branches per count (the same answer everywhere).
    std::uint64_t CountNodes = 0;

    void Run(const std::function<void()>& work) const {
        if (RunLong) RunLong(work);
        else work();
    }
    bool Stopping() const { return StopRequested && StopRequested(); }
    bool Quitting() const { return QuitRequested && QuitRequested(); }
    // A budget for counts from now on, stopped by StopRequested and by the window's Cancel.
    CountBudget Budget(const ProgressWindow* window = nullptr) const {
        std::function<bool()> stop;
        if (window || StopRequested)
            stop = [this, window] { return (window && window->CancelRequested()) || Stopping(); };
        if (CountNodes != 0) {
            CountBudget nodes;
            nodes.Nodes = CountNodes;
            nodes.Stop = std::move(stop);
            return nodes;
        }
        return WaitingBudget(CountSeconds, std::move(stop));
    }
};

namespace play {

// "the digit 5 is not possible here." and the reason, for a symbol refused by the entry rule
// on a grid of block size `gridSize` (the block it names: "3x3" or "4x4").
std::string ClashText(char symbol, int gridSize);

// ---- Typing into the grid ---------------------------------------------------------------
// The player's own changes to a cell, under the option "Protect the puzzle's givens": while
// it is on, a given of a puzzle put on the board (book, generator, file, paste) is neither
// typed over nor emptied; a grid typed in after "Clear" has no such givens.
Givens GivensRule(const Game& game);
// A symbol (or another character) typed into the cell (or a hint's, `kind` Hint);
// Entry::Protected when refused.
Entry TypeInto(Game& game, int cell, char typed, EditKind kind = EditKind::Entry);
// Delete or Backspace on the cell.
enum class Erasure {
    Erased,     // the cell's symbol or its pencil marks are gone
    Nothing,    // nothing to remove
    Protected,  // a protected given: nothing changed
};
Erasure EraseCell(Game& game, int cell);
// The short note for the status bar when a change to a protected given is refused:
// "C7 is one of the puzzle's givens and cannot be changed".
std::string ProtectedNote(int cell, int sideLength);

// Whether the filled cells can still lead to a complete solution (the solution counter).
struct GridCheck {
    enum class Verdict {
        Completable,      // some solution keeps every filled cell
        EntriesConflict,  // the givens have a solution, but none keeps every entry
        NoSolution,       // the givens alone have no solution
        NoCompletion,     // no solution keeps every filled cell; the givens alone undecided
        Undecided,        // the budget ran out before the counter could tell
    };
    Verdict Result = Verdict::Completable;
    // Undecided: the seconds of the budget, for the message (0: it was a count of branches).
    int Seconds = 0;
    // EntriesConflict: the entries that no solution of the givens has (may be empty when
    // every entry fits some solution but no solution fits them all).
    std::vector<int> Wrong;
};
// Every count spends at most the budget; an entry the counter cannot judge in time is not
// listed as wrong.
GridCheck CheckGrid(std::string_view grid, std::string_view givens, int gridSize,
                    const CountBudget& budget = StandardBudget());
// The same for a grid already known to have no solution (the solver met a contradiction):
// NoSolution, EntriesConflict or NoCompletion, without counting the grid itself again.
GridCheck ExplainNoSolution(std::string_view grid, std::string_view givens, int gridSize,
                            const CountBudget& budget = StandardBudget());
// What is wrong, for a message: "your entries cannot lead to a solution: ...".
std::string ProblemText(const GridCheck& check, int sideLength);

// "Hint": the grid is handed over (and becomes the position Reset returns to) and the solver
// looks for its next step. On filled cells without solution the solver gives none: the
// message names the problem and the wrong entries are highlighted. Otherwise the step is offered
// and, on Yes, written into its cell through the entry rule. Returns the cell written, 0 for
// none.
int Hint(Game& game, const PlaySeams& seams);

// "Solve": the grid is handed over and solved; the cells found are written into the empty
// cells (filled cells never change). Where the run stops short on filled cells with exactly
// one solution, that solution (the counter's) fills the rest and the log ends with a section
// saying so; filled cells with several solutions are told so. When the filled cells turn out to have no solution (the
// solver met a contradiction, or a run that ended unsolved is on such cells), nothing is
// written: the message names the problem and the wrong entries are highlighted.
struct SolveResult {
    std::vector<int> Written;  // cells written, in order
    bool Solved = false;
    bool Stopped = false;      // the player stopped the solve
    bool Refused = false;      // the grid cannot be completed
    bool Undecided = false;    // the counter could not tell in time whether it can be
    bool BySearch = false;     // the search filled the cells the run left open
};
SolveResult Solve(Game& game, const PlaySeams& seams);
// The message of a solve that the techniques (and guessing, when on) could not finish on a
// puzzle with one solution, whose rest the search filled in: how many cells it filled.
std::string SolvedBySearchText(int leftOpen, bool guessing);

// A game taken up again whose position is the one "Solve" made: the solve's report (the
// status window's log and the walk through its steps) comes back by solving the position
// before it again, with the guessing option it had. False, with the report left empty,
// when the position was made otherwise.
bool RecallSolve(Game& game, bool guessing);

// "Check": says whether the grid can still be completed; if not, highlights the entries that
// conflict with every solution.
void Check(Game& game, const PlaySeams& seams);

// "Reset" and "Clear".
void Reset(Game& game);
void Clear(Game& game);

// A new block size (the options dialog): an empty grid of that size and a fresh print job.
void NewBlockSize(Game& game, int gridSize);

// A puzzle of the level from the book, shuffled; false when the book has none (the grid is
// then cleared).
bool Create(Game& game, const PlaySeams& seams, Level level);
// "Test level": grades the puzzle's givens (the player's entries are not part of the puzzle)
// and shows their level above the grid. Entries without givens leave nothing to grade: the
// player is told so and nothing changes. An empty grid is graded as it is.
inline constexpr const char* NothingToGradeMessage = "There is nothing to grade";
void TestLevel(Game& game, const PlaySeams& seams);
// "Save in Book": grading and the book's writing run as long work; the player is told
// afterwards (nothing when a quit was asked meanwhile).
void SaveInBookCommand(Game& game, const PlaySeams& seams);
// The level of a puzzle for a printed caption (quiet grading).
Level LevelForPrint(Game& game, const PlaySeams& seams, const std::string& puzzle);

// Puzzle files. A file that cannot be read or is not a puzzle of the grid's size changes
// nothing; givens that clash are left out and reported once.
void LoadPuzzleFile(Game& game, const PlaySeams& seams, const std::string& path);
void Load(Game& game, const PlaySeams& seams);  // asks for the file
void SaveAsFile(Game& game, const PlaySeams& seams);
// The text a puzzle file holds for the grid: the grid line and, when the player has entries,
// a second line with only the entries ("0" elsewhere), so a load shows them as entries again.
std::string PuzzleFileText(const Game& game);

// The clipboard: the grid as one line, and a pasted puzzle as a new one.
std::string CopyText(const Game& game);
void Paste(Game& game, const PlaySeams& seams, std::string_view text);

} // namespace play
} // namespace kel
