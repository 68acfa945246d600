#include "play/PlayCommands.h"

#include <optional>

#include "Game.h"
#include "creation/CreationContext.h"
#include "creation/Grading.h"
#include "files/PuzzleFile.h"
#include "platform/FileDialogs.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompter.h"
#include "play/BookMessages.h"
#include "play/BySearch.h"
#include "play/Messages.h"
#include "play/PlayText.h"
#include "solver/SolutionCounter.h"

namespace kel::play {

// ---------------------------------------------------------------------------------
// The engine: handing the grid to the solver, its runs, the solution counter and the
// context grading and the book work in. The solver finds; the commands below ask the
// player and change the play grid.

namespace {

struct SolveRun {
    RunResult Result;
    std::string Decided;  // CellCount characters, "0" where the cell is still open
};

SolveRun RunSolver(Game& game, std::string_view grid, ProgressWindow* window, const CountBudget& budget) {
    SolveRun run;
    // The advanced tier as the option stands, with unique rectangles on a grid the counter
    // proves to have one solution (worked out before the window shows).
    const bool advanced = game.options.UseAdvanced;
    const bool unique = advanced && ProvedOneSolution(grid, game.play.BlockSize(), budget);
    // The solving log ends with how many solutions the puzzle has.
    if (window) window->Show(SolvingWindow.Caption, SolvingWindow.Label);
    game.lastReport = game.solver.SolvePuzzle(
        Puzzle{grid, game.play.BlockSize()},
        RunOptions{.Guessing = game.options.UseGuessing,
                   .SayHowManySolutions = true,
                   .Progress = window,
                   .Count = budget,
                   .LogStartsUnder = game.solverEndedUnder,
                   .Advanced = advanced,
                   .UniqueSolution = unique});
    if (window) window->Close();
    game.solverEndedUnder = game.lastReport.LastLoggedMethod;
    run.Result = game.lastReport.Result;
    run.Decided = game.lastReport.DecidedCells();
    return run;
}

// The solver's next step on the grid, or where its techniques give none on a grid with one
// solution, a cell of the solution (AnyHint). `run` receives the hint run. Nothing when
// neither gives one, or when the filled cells have no solution (then
// run.Result.Contradiction).
AnyHint NextStep(Game& game, std::string_view grid, const CountBudget& budget, SolveReport& run) {
    // A hint leaves no solving log.
    game.lastReport = SolveReport{};
    // The advanced tier where the seven are stuck (the option), with unique rectangles on a
    // grid the counter proves to have one solution; the hint from the solution after it.
    HintOptions with;
    with.Advanced = game.options.UseAdvanced;
    with.UniqueSolution = with.Advanced && ProvedOneSolution(grid, game.play.BlockSize(), budget);
    AnyHint any = FindAnyHint(game.solver, Puzzle{grid, game.play.BlockSize()}, budget, run, {}, with);
    game.solverEndedUnder = run.LastLoggedMethod;
    const std::optional<kel::CellHint>& hint = any.Found;
    if (hint && (hint->Cell < 1 || hint->Cell > game.play.CellCount() || hint->Symbol.size() != 1)) any.Found.reset();
    return any;
}

// Why the hint is right, from the step of the hint run that gave it; the hinted cell and
// its symbol in any case.
// A hint from the solution has no step: only its cell and symbol are drawn.
StepDrawing HintDrawing(const Game& game, const SolveReport& run, const kel::CellHint& hint, bool fromSolution) {
    const std::vector<SolveStep>& steps = run.Steps;
    StepDrawing drawing;
    const size_t index = game.play.SymbolSet().find(hint.Symbol[0]);
    if (!fromSolution) {
        const std::optional<std::size_t> at = HintStepOf(steps, hint.Cell);
        if (at) drawing = DrawingOf(steps, *at, game.play.BlockSize());
        if (hint.Tier) {
            // After a step of the advanced tier: its pattern beside the step that settles the
            // cell, or, where the tier's strikes left the cell with one symbol, the tier's
            // step alone.
            StepDrawing tier = DrawingOf(*hint.Tier, game.play.Geo());
            if (!at) {
                drawing = std::move(tier);
            } else {
                drawing.BaseLines = std::move(tier.BaseLines);
                drawing.CoverLines = std::move(tier.CoverLines);
                drawing.Pivot = tier.Pivot;
                drawing.Pincers = std::move(tier.Pincers);
                drawing.ColourA = std::move(tier.ColourA);
                drawing.ColourB = std::move(tier.ColourB);
                drawing.Links = std::move(tier.Links);
                if (drawing.Chain.empty()) drawing.Chain = std::move(tier.Chain);
            }
        }
        // A hint without a step of its own, or a trial placement whose trials could not be
        // followed: for each other candidate of the cell, the chain from assuming it to a
        // cell left without a candidate.
        if (((!at && !hint.Tier) || (at && steps[*at].Entry == Method::TrialPlacement && drawing.Chain.empty())) &&
            index != std::string_view::npos) {
            const StepPosition before = PositionBefore(steps, at ? *at : steps.size(), game.play.BlockSize());
            const auto struck = static_cast<CandidateMask>(before.Candidates[static_cast<size_t>(hint.Cell)] & ~(1u << index));
            StepDrawing trial = TrialDrawing(before, hint.Cell, struck, game.play.Geo());
            drawing.Chain = std::move(trial.Chain);
            if (!at) drawing.Struck = std::move(trial.Struck);
        }
    }
    if (index != std::string_view::npos)
        drawing.Placed = CellMark{static_cast<std::int16_t>(hint.Cell), static_cast<CandidateMask>(1u << index)};
    return drawing;
}

CreationContext ContextFor(Game& game, ProgressWindow& windows) {
    return CreationContext{.BlockSize = game.play.BlockSize(), .Settings = game.options, .Random = game.random,
                           .Checking = windows, .Creating = windows, .CheckingText = CheckingWindow,
                           .CreatingText = CreatingWindow};
}

ProgressWindow& WindowOr(ProgressWindow* window, NoProgress& none) { return window ? *window : none; }

} // namespace

GridCheck ExplainNoSolution(std::string_view grid, std::string_view givens, int gridSize, const CountBudget& budget) {
    GridCheck check;
    std::string first;
    const CountResult count = CountWithin(givens, gridSize, 1, budget, &first);
    if (!count.Some()) {
        check.Result = count.Decided ? GridCheck::Verdict::NoSolution : GridCheck::Verdict::NoCompletion;
        return check;
    }
    check.Result = GridCheck::Verdict::EntriesConflict;
    // An entry that the solution found has is right in at least that one; every other
    // entry is tried alone with the givens.
    std::string trial(givens);
    for (size_t i = 0; i < grid.size() && i < trial.size(); ++i) {
        const char entry = grid[i];
        if (entry == '0' || givens[i] != '0' || first[i] == entry) continue;
        trial[i] = entry;
        if (CountWithin(trial, gridSize, 1, budget).None()) check.Wrong.push_back(static_cast<int>(i) + 1);
        trial[i] = '0';
    }
    return check;
}

GridCheck CheckGrid(std::string_view grid, std::string_view givens, int gridSize, const CountBudget& budget) {
    const CountResult count = CountWithin(grid, gridSize, 1, budget);
    if (count.Some()) return GridCheck{};
    if (!count.Decided) {
        GridCheck check;
        check.Result = GridCheck::Verdict::Undecided;
        check.Seconds = budget.Seconds;
        return check;
    }
    return ExplainNoSolution(grid, givens, gridSize, budget);
}

// ---------------------------------------------------------------------------------
// The commands

namespace {

const std::string CouldNotSolve = "Could not solve this puzzle\r\n";

std::string Capitalised(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

// "C7", "C7 and E2", "C7, E2 and G5".
std::string NameList(const std::vector<int>& cells, int sideLength) {
    std::string s;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) s += i + 1 == cells.size() ? " and " : ", ";
        s += CellName(cells[i], sideLength);
    }
    return s;
}

GridCheck CheckNow(Game& game, const PlaySeams& seams) {
    const std::string grid = game.play.GridString();
    const std::string givens = game.play.GivensString();
    const int n = game.play.BlockSize();
    GridCheck check;
    seams.Run([&] { check = CheckGrid(grid, givens, n, seams.Budget()); });
    return check;
}

// Filled cells without solution: marks the entries no solution has and says what is wrong.
// `conflictCell` is a filled cell the solver found ruled out by the others (0 for none); it
// is named when no entry is.
std::string MarkProblem(PlayGrid& play, const GridCheck& check, int conflictCell) {
    play.HighlightWrong(check.Wrong);
    std::string text = ProblemText(check, play.SideLength());
    if (check.Wrong.empty() && conflictCell >= 1 && conflictCell <= play.CellCount() && play.Symbol(conflictCell))
        text += "\r\nThe filled cells rule out the " + std::string(1, play.Symbol(conflictCell)) + " in " +
                CellName(conflictCell, play.SideLength()) + ".";
    return text;
}

// A new puzzle on the grid: the solving log goes with the old one, clashes are told once.
void PutNewPuzzle(Game& game, const PlaySeams& seams, EditKind kind, std::string_view puzzle, std::optional<Level> level,
                  std::string_view entries = {}) {
    game.lastReport = SolveReport{};
    const std::vector<int> clashes = game.play.PutPuzzle(puzzle, level, entries, kind);
    if (!clashes.empty()) seams.Prompt.Message(ClashMessage(clashes, game.play.SideLength()));
}

} // namespace

std::string ClashText(char symbol, int gridSize) {
    const std::string block = std::to_string(gridSize) + "x" + std::to_string(gridSize);
    return "the digit " + std::string(1, symbol) +
           " is not possible here.\r\nIt must already have been used in this row,column or " + block + " block";
}

Givens GivensRule(const Game& game) {
    return game.options.ProtectGivens ? Givens::Protected : Givens::Free;
}

Entry TypeInto(Game& game, int cell, char typed, EditKind kind) {
    return game.play.Enter(cell, typed, GivensRule(game), kind);
}

Erasure EraseCell(Game& game, int cell) {
    PlayGrid& play = game.play;
    if (cell < 1 || cell > play.CellCount()) return Erasure::Nothing;
    if (play.IsLocked(cell, GivensRule(game))) return Erasure::Protected;
    return play.Erase(cell) ? Erasure::Erased : Erasure::Nothing;
}

std::string ProtectedNote(int cell, int sideLength) {
    return CellName(cell, sideLength) + " is one of the puzzle's givens and cannot be changed";
}

std::string ProblemText(const GridCheck& check, int sideLength) {
    switch (check.Result) {
    case GridCheck::Verdict::Completable:
        return {};
    case GridCheck::Verdict::NoSolution:
        return "the puzzle has no solution: no way of filling the empty cells keeps all its givens.";
    case GridCheck::Verdict::NoCompletion:
        return "the filled cells cannot lead to a solution.";
    case GridCheck::Verdict::Undecided:
        return UndecidedText(check.Seconds);
    case GridCheck::Verdict::EntriesConflict:
        break;
    }
    if (check.Wrong.empty())
        return "your entries cannot lead to a solution: each fits some solution, but no solution has them all.";
    return "your entries cannot lead to a solution: no solution has the " +
           std::string(check.Wrong.size() == 1 ? "entry in " : "entries in ") + NameList(check.Wrong, sideLength) +
           " (marked on the grid).";
}

int Hint(Game& game, const PlaySeams& seams) {
    PlayGrid& play = game.play;
    const std::string grid = play.GridString();
    play.SetRestorePoint();

    const std::string givens = play.GivensString();
    const int gridSize = play.BlockSize();
    AnyHint any;
    SolveReport run;
    GridCheck check;
    seams.Run([&] {
        const CountBudget budget = seams.Budget();
        any = NextStep(game, grid, budget, run);
        // The solver gives no hint on filled cells without solution; the counter tells
        // which entries are wrong.
        const bool none = any.Tally && any.Tally->Result == SolutionTally::Kind::None;
        if (!any.Found && (run.Result.Contradiction || none)) check = ExplainNoSolution(grid, givens, gridSize, budget);
    });
    const std::optional<kel::CellHint>& hint = any.Found;
    if (seams.Quitting()) return 0;
    const bool undecided = run.Result.Undecided || (any.Tally && any.Tally->Result == SolutionTally::Kind::Undecided);
    if (!hint && undecided) {
        seams.Prompt.Message(UndecidedText(seams.CountNodes != 0 ? 0 : seams.CountSeconds));
        return 0;
    }
    if (!hint && check.Result != GridCheck::Verdict::Completable) {
        seams.Prompt.Message("There is no hint for this grid:\r\n" +
                             MarkProblem(play, check, run.Result.ConflictCell));
        return 0;
    }
    if (!hint && any.Tally && any.Tally->Result == SolutionTally::Kind::Several) {
        // No technique settles a cell, and no single solution can name one.
        seams.Prompt.Message(std::string(NoHintMessage) + "\r\n" + TallySentence(*any.Tally) +
                             ", and no technique Kelmora knows settles a cell of it.");
        return 0;
    }
    if (!hint) {
        seams.Prompt.Message(NoHintMessage);
        return 0;
    }
    // The core finds the hint; the player is asked here, with its cell marked on the board.
    if (seams.HighlightAskedCell) seams.HighlightAskedCell(hint->Cell);
    if (seams.DrawAskedStep) {
        const StepDrawing drawing = HintDrawing(game, run, *hint, any.FromSolution);
        seams.DrawAskedStep(&drawing);
    }
    const bool take = seams.Prompt.AskYesNo(HintQuestion(*hint));
    if (seams.DrawAskedStep) seams.DrawAskedStep(nullptr);
    if (seams.HighlightAskedCell) seams.HighlightAskedCell(0);
    if (!take) return 0;
    const char symbol = hint->Symbol[0];
    if (TypeInto(game, hint->Cell, symbol, EditKind::Hint) == Entry::Clash)
        seams.Prompt.Message(ClashText(symbol, play.BlockSize()));
    return hint->Cell;
}

SolveResult Solve(Game& game, const PlaySeams& seams) {
    PlayGrid& play = game.play;
    const std::string grid = play.GridString();
    const std::string givens = play.GivensString();
    const int gridSize = play.BlockSize();
    const bool guessing = game.options.UseGuessing;
    play.SetRestorePoint();
    SolveResult result;

    // Cancel, and Quit, stop the run and every count.
    StoppableProgress window(seams.SolveProgress ? seams.SolveProgress : seams.Progress,
                             [&seams] { return seams.Stopping(); });
    SolveRun run;
    GridCheck check;
    Completion completion;
    seams.Run([&] {
        CountBudget summary = seams.Budget(&window);
        if (seams.CountNodes == 0) summary.Deadline = std::chrono::steady_clock::time_point::max();  // from its start
        run = RunSolver(game, grid, &window, summary);
        // Cancel during the count that closes the run stops the command too.
        if (window.CancelRequested()) run.Result.Stopped = true;
        // A run that meets a contradiction has shown the filled cells have no solution; one
        // that ends otherwise unsolved (stuck or out of guesses) may still be on such
        // cells, or on cells with several solutions: the counter tells exactly. Where it
        // finds one solution, that solution fills the rest. A stopped run is left so.
        if (run.Result.Stopped && !run.Result.Contradiction) return;
        if (run.Result.Contradiction) {
            check = ExplainNoSolution(grid, givens, gridSize, seams.Budget(&window));
            return;
        }
        if (run.Result.Solved) {
            // A grid completed by a guess, or on squares, may be one of several solutions.
            const SolveReport& report = game.lastReport;
            if (report.GuessUsed || report.SolutionCount > 1) completion.Tally = TallySolutions(grid, gridSize, seams.Budget(&window));
            return;
        }
        completion = CompleteBySearch(game.lastReport, grid, true, seams.Budget(&window));
        if (completion.End == SolveEnd::NoSolution) {
            check = ExplainNoSolution(grid, givens, gridSize, seams.Budget(&window));
        } else if (completion.End == SolveEnd::Undecided && completion.Tally.Found == 0) {
            check.Result = GridCheck::Verdict::Undecided;
            check.Seconds = seams.Budget().Seconds;
        }
        run.Decided = game.lastReport.DecidedCells();
    });
    if (seams.Quitting()) return result;
    if (check.Result == GridCheck::Verdict::Undecided) {
        // Whether the cells found can be right is not known: the grid stays as it was.
        seams.Prompt.Message(CouldNotSolve + UndecidedText(check.Seconds));
        result.Undecided = true;
        return result;
    }
    if (run.Result.Contradiction || check.Result != GridCheck::Verdict::Completable) {
        // Nothing found on such cells is shown: the grid stays as it was.
        seams.Prompt.Message(CouldNotSolve + Capitalised(MarkProblem(play, check, run.Result.ConflictCell)));
        result.Refused = true;
        return result;
    }

    // A player who stopped the solve knows it is unfinished: the cells found so far are
    // shown without the failure message.
    result.Stopped = run.Result.Stopped;
    result.Solved = run.Result.Solved || completion.End == SolveEnd::Completed;
    result.BySearch = completion.End == SolveEnd::Completed;
    if (result.Stopped) {
        // No message.
    } else if (run.Result.Solved) {
        if (completion.Tally.Result == SolutionTally::Kind::Several)
            seams.Prompt.Message(TallySentence(completion.Tally) + ": the grid shows one of them.");
    } else if (completion.End == SolveEnd::Completed) {
        seams.Prompt.Message(SolvedBySearchText(completion.LeftOpen, guessing));
    } else if (completion.End == SolveEnd::Several) {
        seams.Prompt.Message(CouldNotSolve + TallySentence(completion.Tally) +
                             ", so the filled cells cannot decide every empty cell.");
    } else {
        // The counter found a solution but could not tell in time whether it is the only
        // one: the old advice stands.
        seams.Prompt.Message(CouldNotSolve +
                             (guessing ? "This one is extremely difficult, is impossible or has multiple solutions"
                                       : "Push 'reset grid' and try it again with option 'use geussing'"));
    }
    result.Written = play.ApplySolve(run.Decided);
    return result;
}

std::string SolvedBySearchText(int leftOpen, bool guessing) {
    return std::string(guessing ? "No technique Kelmora knows, nor guessing, could finish this puzzle"
                                : "No technique Kelmora knows could finish this puzzle") +
           ": they stopped with " + std::to_string(leftOpen) + (leftOpen == 1 ? " cell" : " cells") +
           " to go.\r\nThe puzzle has exactly one solution; a search found it and filled in the rest (the solving "
           "log lists those cells)." +
           (guessing ? "" : "\r\nWith option 'use geussing' the solver guesses before it searches.");
}

bool RecallSolve(Game& game, bool guessing) {
    game.lastReport = SolveReport{};
    const PlayHistory history = game.play.SavedHistory();
    if (history.At == 0 || history.At >= history.Edits.size() || history.Edits[history.At].Made != EditKind::Solve)
        return false;
    const PlayState& before = history.Edits[history.At - 1].Position;
    if (before.BlockSize != game.play.BlockSize()) return false;
    std::string grid;
    for (const PlayCell& cell : before.Cells) grid += cell.Symbol ? cell.Symbol : '0';
    // The advanced tier as the option stands now.
    const bool advanced = game.options.UseAdvanced;
    game.lastReport = game.solver.SolvePuzzle(
        Puzzle{grid, before.BlockSize},
        RunOptions{.Guessing = guessing,
                   .SayHowManySolutions = true,
                   .LogStartsUnder = game.solverEndedUnder,
                   .Advanced = advanced,
                   .UniqueSolution = advanced && ProvedOneSolution(grid, before.BlockSize, StandardBudget())});
    game.solverEndedUnder = game.lastReport.LastLoggedMethod;
    // The rest filled in by search, as the solve did.
    CompleteBySearch(game.lastReport, grid, true, StandardBudget());
    return true;
}

void Check(Game& game, const PlaySeams& seams) {
    PlayGrid& play = game.play;
    const GridCheck check = CheckNow(game, seams);
    if (seams.Quitting()) return;
    play.HighlightWrong(check.Wrong);
    if (check.Result == GridCheck::Verdict::Completable) {
        seams.Prompt.Message(play.IsSolved() ? "The grid is complete and correct."
                                             : "So far so good: the grid can still be completed.");
        return;
    }
    seams.Prompt.Message(Capitalised(ProblemText(check, play.SideLength())));
}

void Reset(Game& game) {
    // The solving log goes, as clearing the grid does; the restore point is the grid's own.
    game.lastReport = SolveReport{};
    game.play.Reset();
}

void Clear(Game& game) {
    game.lastReport = SolveReport{};
    game.play.Clear();
}

void NewBlockSize(Game& game, int gridSize) {
    game.printJob.ResetPrintJob();
    game.play.NewBoard(gridSize);
}

bool Create(Game& game, const PlaySeams& seams, Level level) {
    NoProgress none;
    CreationContext ctx = ContextFor(game, WindowOr(seams.Progress, none));
    std::string s = TakeBookPuzzleAndTell(ctx, game.book, level, seams.Prompt);
    if (s.empty()) {
        Clear(game);
        return false;
    }
    s = ShufflePuzzle(ctx, s);
    PutNewPuzzle(game, seams, EditKind::NewPuzzle, s, level);
    return true;
}

void TestLevel(Game& game, const PlaySeams& seams) {
    // The level is the puzzle's: its givens are graded, whatever the player has entered
    // (a wrong entry would make the grid look unsolvable, correct ones easier than it is).
    const std::string grid = game.play.GridString();
    const std::string givens = game.play.GivensString();
    if (givens.find_first_not_of('0') == std::string::npos && grid.find_first_not_of('0') != std::string::npos) {
        seams.Prompt.Message(NothingToGradeMessage);
        return;
    }
    NoProgress none;
    CreationContext ctx = ContextFor(game, WindowOr(seams.Progress, none));
    // Grading and counting run as long work; the player is told afterwards.
    Level level = Level::Easy;
    SolutionsCounted solutions = SolutionsCounted::Undecided;
    seams.Run([&] {
        level = GradePuzzle(ctx, givens, GradeShowWindow);
        solutions = HowManySolutions(givens, game.play.BlockSize(), seams.Budget());
    });
    if (seams.Quitting()) return;
    seams.Prompt.Message(GradeReportText(level, solutions, seams.CountNodes != 0 ? 0 : seams.CountSeconds));
    game.play.SetLevel(level);
}

void SaveInBookCommand(Game& game, const PlaySeams& seams) {
    if (!game.play.HasPuzzle()) {
        seams.Prompt.Message("There is nothing to be saved");
        return;
    }
    NoProgress none;
    CreationContext ctx = ContextFor(game, WindowOr(seams.Progress, none));
    const std::string grid = game.play.GridString();
    // Grading and the book's reading and writing run as long work (a large book takes a
    // while); the player is told afterwards. A save that has begun is finished: a quit asked
    // meanwhile only skips the messages.
    SaveOutcome saved;
    seams.Run([&] { saved = kel::SaveInBook(ctx, game.book, grid); });
    if (seams.Quitting()) return;
    TellSaveOutcome(seams.Prompt, saved, false);
}

Level LevelForPrint(Game& game, const PlaySeams& seams, const std::string& puzzle) {
    // Quiet grading, so it may run off the interface thread.
    NoProgress none;
    CreationContext ctx = ContextFor(game, none);
    Level level = Level::Easy;
    seams.Run([&] { level = GradePuzzle(ctx, puzzle, GradeQuiet); });
    return level;
}

void LoadPuzzleFile(Game& game, const PlaySeams& seams, const std::string& path) {
    if (path.empty()) return;
    const int side = game.play.SideLength();
    const PuzzleFileContent file = ReadPuzzleFile(path, side);
    if (file.State == PuzzleFileContent::Status::CannotRead) {
        seams.Prompt.Message(file.Error);
        return;
    }
    if (file.State == PuzzleFileContent::Status::Illegal) {
        seams.Prompt.Message("Illigal puzzle file");
        return;
    }
    std::string cells = file.Cells;
    if (!file.SingleLine)
        for (const std::string& row : file.Rows) cells += row;
    PutNewPuzzle(game, seams, EditKind::Load, cells, std::nullopt, file.Entries);
}

void Load(Game& game, const PlaySeams& seams) {
    const std::string path = seams.Dialogs ? seams.Dialogs->OpenFileName("Select the file you want to load") : std::string();
    LoadPuzzleFile(game, seams, path);
}

std::string PuzzleFileText(const Game& game) {
    const PlayGrid& play = game.play;
    std::string text = play.GridString();
    std::string entries(static_cast<size_t>(play.CellCount()), '0');
    bool any = false;
    for (int k = 1; k <= play.CellCount(); ++k) {
        if (play.Symbol(k) && !play.IsGiven(k)) {
            entries[static_cast<size_t>(k - 1)] = play.Symbol(k);
            any = true;
        }
    }
    if (any) text += "\r\n" + entries;
    return text;
}

void SaveAsFile(Game& game, const PlaySeams& seams) {
    const std::string content = PuzzleFileText(game);
    if (!seams.Dialogs) return;
    while (true) {
        std::string path = seams.Dialogs->SaveFileName("Type in the name you want to save with");
        if (path.empty()) return;
        path = SaveNameFor(path);
        if (ClassifySaveTarget(path) == SaveTarget::ExistingFile &&
            !seams.Prompt.AskYesNo("File already exists\r\rOverwrite"))
            continue;  // No: choose another name
        // The old file is replaced only once the new one is completely written.
        const std::string error = WritePuzzleFile(path, content);
        if (!error.empty()) seams.Prompt.Message(error);
        return;
    }
}

std::string CopyText(const Game& game) { return game.play.GridString(); }

void Paste(Game& game, const PlaySeams& seams, std::string_view text) {
    const PuzzleTextRead read = ReadPuzzleText(text, game.play.BlockSize());
    if (read.State != PuzzleTextRead::Status::Ok) {
        seams.Prompt.Message(read.Error);
        return;
    }
    PutNewPuzzle(game, seams, EditKind::Paste, read.Cells, std::nullopt);
}

} // namespace kel::play
