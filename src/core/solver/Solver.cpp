// The solver's model life cycle, the solve driver with its checks of how a run ended,
// and the hint. Placement and the position masks are in SolverPlacement.cpp, guessing in
// SolverGuessing.cpp, the log in SolverLog.cpp.
#include "solver/Solver.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <memory>

#include "platform/ProgressWindow.h"
#include "solver/Placement.h"
#include "solver/SolutionCounter.h"
#include "solver/SolverText.h"
#include "solver/techniques/Techniques.h"

namespace kel {

namespace {

using Technique = bool (*)(Run&);
constexpr Technique kTechniques[] = {
    FindHiddenSingles,   FindLineInBlock, FindBlockInLine, FindHiddenSubsets,
    SettleSquares,       FindNakedPairs,      TryPlacements,
};

} // namespace

std::string CellHint::Placement() const {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", Cell);
    return std::string(digits) + Symbol;
}


Solver::Solver(int blockSize) : Work(TablesFor(blockSize == 4 ? 4 : 3)) {
    // Room that runs fill without asking for more memory while they work. The trail
    // keeps every attempt's digits of a run that guesses; 8 KiB hold the longest the
    // stored lists give many times over.
    Work.State.MethodTrail.reserve(8192);
    Work.State.HintText.reserve(128);
    Run& run = NewRun({});
    run.TakePuzzle({});
    run.RebuildMasks();
}

void Solver::UseBlockSize(int blockSize) { Work.Tab = &TablesFor(blockSize == 4 ? 4 : 3); }

Run& Solver::StartSteps(const Puzzle& puzzle, const RunOptions& options, const CandidateMask* candidates) {
    UseBlockSize(puzzle.BlockSize);
    Run& run = NewRun(options);
    run.TakeCells(puzzle.Cells);
    if (candidates) std::copy_n(candidates + 1, run.Tab->Cells, run.State.Grid.Candidates.begin() + 1);
    run.RebuildMasks();
    return run;
}

// ---------------------------------------------------------------------------------
// Reading the grid

bool Run::Broken() const {
    const GridTables& t = *Tab;
    for (int k = 1; k <= t.Cells; ++k) {
        const CandidateMask m = Candidates(k);
        if (m == 0) return true;
        if (State.HasGiven[static_cast<size_t>(k)] && m != State.GivenMask[static_cast<size_t>(k)]) return true;
    }
    // Two placed cells of a unit with one symbol: the unit's cells holding it that are
    // not open (none is empty by now).
    const CandidateGrid& g = State.Grid;
    for (int u = 0; u < t.Units; ++u) {
        const unsigned placed = ~static_cast<unsigned>(g.Open[static_cast<size_t>(u)]);
        for (int s = 0; s < t.N; ++s) {
            const unsigned cells = g.Where[static_cast<size_t>(u * GridTables::MaxSide + s)] & placed;
            if ((cells & (cells - 1)) != 0) return true;
        }
    }
    return false;
}

int Run::FirstImpossibleGiven() const {
    const GridTables& t = *Tab;
    std::array<CandidateMask, GridTables::MaxCells + 1> cand;
    cand.fill(static_cast<CandidateMask>(t.AllPositions));
    std::array<std::int16_t, GridTables::MaxCells + 1> stack;
    for (int cell = 1; cell <= t.Cells; ++cell) {
        if (!State.HasGiven[static_cast<size_t>(cell)]) continue;
        const CandidateMask given = State.GivenMask[static_cast<size_t>(cell)];
        const CandidateMask m = cand[static_cast<size_t>(cell)];
        if (IsOpen(m) ? (m & given) == 0 : m != given) return cell;
        if (!IsOpen(m)) continue;
        cand[static_cast<size_t>(cell)] = given;
        int top = 0;
        stack[static_cast<size_t>(++top)] = static_cast<std::int16_t>(cell);
        while (top > 0) {
            const int placed = stack[static_cast<size_t>(top--)];
            StrikeFromPeers(cand.data(), t, placed, cand[static_cast<size_t>(placed)], [&](int peer, CandidateMask) {
                stack[static_cast<size_t>(++top)] = static_cast<std::int16_t>(peer);
                return false;
            });
        }
    }
    return 0;
}

bool Run::ColumnsAndBlocksHold() const {
    const GridTables& t = *Tab;
    // Every symbol stands somewhere in every column and every block.
    for (int u = t.N; u < t.Units; ++u)
        for (int s = 0; s < t.N; ++s)
            if (State.Grid.Where[static_cast<size_t>(u * GridTables::MaxSide + s)] == 0) return false;
    return true;
}

// ---------------------------------------------------------------------------------
// Driver

SolveReport Solver::SolvePuzzle(const Puzzle& puzzle, const RunOptions& options, bool withSteps) {
    UseBlockSize(puzzle.BlockSize);
    const RunResult result = SolveCells(puzzle.Cells, options);
    SolveReport report = ReportOfRun(result, withSteps);
    if (options.LogText) {
        // The log is rendered from the run's own steps when the report leaves them out
        // (lent to the report for the while, so that they are not copied).
        if (!withSteps) report.Steps.swap(Work.State.Steps);
        report.Log = RenderLog(report, nullptr, &report.SavedLog);
        if (!withSteps) report.Steps.swap(Work.State.Steps);
    }
    return report;
}

SolveReport Solver::ReportOfRun(const RunResult& result, bool withSteps) const {
    SolveReport report;
    report.Result = result;
    report.BlockSize = Work.Tab->n;
    report.CellCount = Work.Tab->Cells;
    // The cells of this run's grid only (a run on the larger grid leaves more behind).
    std::copy_n(Work.State.Grid.Candidates.begin(), Work.Tab->Cells + 1, report.Candidates.begin());
    if (result.ConflictCell > 0 && result.ConflictCell <= Work.Tab->Cells)
        report.ConflictSymbol = Work.State.GivenMask[static_cast<size_t>(result.ConflictCell)];
    report.SolutionsTold = Work.State.SolutionsTold;
    report.CountSeconds = Work.State.CountSeconds;
    report.Score = Work.State.DifficultyScore;
    report.MethodTrail = Work.State.MethodTrail;
    report.SolutionCount = Work.State.SolutionCount;
    report.CellsToGo = Work.State.CellsToGo;
    report.GuessUsed = Work.State.GuessUsed;
    report.CurrentMethod = Work.State.CurrentMethod;
    report.LastLoggedMethod = Work.State.LastLoggedMethod;
    if (withSteps) report.Steps = Work.State.Steps;
    report.TierSteps = Work.State.TierSteps;
    return report;
}

std::optional<CellHint> Solver::FindHint(const Puzzle& puzzle, const CountBudget& budget, SolveReport* run,
                                         const HintOptions& with) {
    UseBlockSize(puzzle.BlockSize);
    Run& search = NewRun({});
    search.TakePuzzle(puzzle.Cells);
    std::optional<CellHint> hint = search.SearchHint(budget, with, Last);
    if (run) *run = ReportOfRun(Last, /*withSteps=*/true);
    return hint;
}

std::string SolveReport::CandidateText(int cell) const {
    std::string text;
    if (cell >= 1 && cell <= CellCount) AppendMask(text, Candidates[static_cast<size_t>(cell)]);
    return text;
}

std::string SolveReport::DecidedCells() const {
    std::string cells(static_cast<size_t>(CellCount), '0');
    for (int k = 1; k <= CellCount; ++k) {
        const CandidateMask m = Candidates[static_cast<size_t>(k)];
        if (m != 0 && (m & (m - 1)) == 0) cells[static_cast<size_t>(k - 1)] = AllSymbols[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(m)))];
    }
    return cells;
}

// The solver is large (its run state holds whole grids): one for a call lives on the heap.
SolveReport SolvePuzzle(const Puzzle& puzzle, const RunOptions& options) {
    return std::make_unique<Solver>(puzzle.BlockSize)->SolvePuzzle(puzzle, options);
}

std::optional<CellHint> FindHint(const Puzzle& puzzle, const CountBudget& budget, SolveReport* run,
                                 const HintOptions& with) {
    return std::make_unique<Solver>(puzzle.BlockSize)->FindHint(puzzle, budget, run, with);
}

void Run::TakePuzzle(std::string_view puzzle) {
    // A fresh run's figures...
    State.ProgressMarker = Method::End;
    State.MethodTrail.clear();
    State.DifficultyScore = 0;
    State.CellsToGo = Tab->Cells;
    State.SolutionCount = 1;
    State.GuessUsed = false;
    State.Steps.clear();
    State.TierSteps.clear();
    TakeCells(puzzle);
    // The position masks are built once the givens are placed.
}

void Run::TakeCells(std::string_view puzzle) {
    // Every symbol of the puzzle is a filled cell.
    const auto full = static_cast<CandidateMask>((1u << Tab->N) - 1);
    const std::string_view symbols = AllSymbols.substr(0, static_cast<size_t>(Tab->N));
    for (int k = 1; k <= Tab->Cells; ++k) {
        const size_t i = static_cast<size_t>(k);
        State.Grid.Candidates[i] = full;
        const size_t at = i <= puzzle.size() ? symbols.find(puzzle[i - 1]) : std::string_view::npos;
        State.HasGiven[i] = at != std::string_view::npos;
        State.GivenMask[i] = State.HasGiven[i] ? static_cast<CandidateMask>(1u << at) : 0;
    }
}

RunResult Solver::SolveCells(std::string_view puzzle, const RunOptions& options) {
    Last = NewRun(options).SolveCells(puzzle);
    return Last;
}

RunResult Run::SolveCells(std::string_view puzzle) {
    TakePuzzle(puzzle);
    return Drive(Options.Progress);
}

RunResult Run::Drive(ProgressWindow* window) {
    BeginRun();
    RunResult result;
    result.ConflictCell = PlaceGivens();
    result.Contradiction = result.ConflictCell != 0;
    // Nothing more is placed on givens without solution.
    const Ending ending = result.Contradiction ? Ending::Over : TakeSteps(window, result);
    if (ending != Ending::AtHint) {
        EndRun(result, ending == Ending::Exhausted);
        if (Options.SayHowManySolutions && Options.LogText) CountForTheLog();
    }
    return result;
}

void Run::BeginRun() {
    State.LastLoggedMethod = Options.LogStartsUnder;
    State.SingleStack[0] = 0;
    State.GuessStarted = false;
    State.GuessScanCell = 0;
    State.GuessTryIndex = 0;
    State.Saved.StepCount = 0;
    State.Saved.TierCount = 0;
    State.TierSteps.clear();
    State.HintAfterTier = -1;
    State.SolutionsTold.reset();
    State.CountSeconds = 0;
    // Room for every step a run can take, so that it asks for no memory while it works:
    // at most one placement and one settling entry per cell, and per struck candidate
    // one removal and one header; a guess drops its attempt's steps.
    State.Steps.clear();
    State.Steps.reserve(static_cast<size_t>(Tab->Cells * (2 * Tab->N + 6)));
    State.GuessUsed = false;
    State.SolutionCount = 1;
}

Run::Ending Run::TakeSteps(ProgressWindow* window, RunResult& result) {
    for (;;) {
        if (Options.HintMode && State.HintFound) return Ending::AtHint;
        const bool complete = RowsComplete();
        // The completeness test reads rows only. A wrong guess can fill every cell with
        // a clash in a column or block; such an attempt has failed like any other.
        if (complete && (!State.GuessStarted || ColumnsAndBlocksHold())) {
            result.Solved = true;
            return Ending::Over;
        }
        if (window && window->CancelRequested()) {
            // Stopped by the player: drop a guess in force and end as if stuck.
            result.Stopped = true;
            if (!State.GuessStarted) return Ending::Over;
            RestoreGuessState();
            return Ending::Exhausted;
        }
        if (!complete) {
            if (std::any_of(std::begin(kTechniques), std::end(kTechniques), [this](Technique t) { return t(*this); }))
                continue;
            // The advanced tier only where the seven are stuck, before any guess.
            if (Options.Advanced && TakeTierStep()) continue;
            if (!Options.Guessing) return Ending::Over;
        }
        State.GuessUsed = true;
        if (!GuessStep()) return Ending::Exhausted;
    }
}

void Run::EndRun(RunResult& result, bool exhausted) {
    // A complete grid that breaks the rules, or a stuck one with a cell left without
    // candidates or a symbol twice in a unit: the givens and entries have no solution.
    // (On a grid with a solution every step is sound, so neither can happen.)
    if (!result.Contradiction && (result.Solved ? !ColumnsAndBlocksHold() || Broken() : Broken())) {
        result.Solved = false;
        result.Contradiction = true;
    }
    if (result.Contradiction) State.SolutionCount = 0;
    State.CurrentMethod = Method::End;
    Record(Step(Method::End, UnitKind::None, 1));
    if (exhausted) {
        // Back at the stuck position: the summary and its step are dropped too.
        State.Steps.resize(State.Saved.StepCount);
        State.TierSteps.resize(State.Saved.TierCount);
        State.DifficultyScore = State.Saved.Score;
    }
}

bool Run::TakeTierStep() {
    const GridTables& t = *Tab;
    advanced::Position position(t.n);
    for (int k = 1; k <= t.Cells; ++k) {
        const CandidateMask m = Candidates(k);
        // A cell without candidates (a failed guess): nothing to reason about.
        if (m == 0) return false;
        position.Candidates[static_cast<size_t>(k)] = m;
        position.Solved[static_cast<size_t>(k)] = IsSingle(m);
    }
    advanced::AdvancedOptions options;
    options.UniqueSolution = Options.UniqueSolution;
    std::optional<advanced::AdvancedStep> found = advanced::FindAdvancedStep(position, options);
    if (!found) return false;

    // The strikes still standing, one mark per cell in the order the step names them.
    std::vector<CellMark> marks;
    for (const advanced::Candidate& c : found->Strikes) {
        if (c.Cell < 1 || c.Cell > t.Cells || c.Symbol < 0 || c.Symbol >= t.N) continue;
        const auto bit = static_cast<CandidateMask>(1u << c.Symbol);
        if ((Candidates(c.Cell) & bit) == 0 || IsSingle(Candidates(c.Cell))) continue;
        auto at = std::find_if(marks.begin(), marks.end(), [&](const CellMark& m) { return m.Cell == c.Cell; });
        if (at == marks.end()) marks.push_back(CellMark{static_cast<std::int16_t>(c.Cell), bit});
        else at->Symbols = static_cast<CandidateMask>(at->Symbols | bit);
    }
    if (marks.empty()) return false;

    RunMethod(Method::Advanced);
    const auto index = static_cast<std::int16_t>(State.TierSteps.size());
    State.TierSteps.push_back(std::move(*found));
    // One counting step with the pattern and its first strikes; the rest in steps that
    // carry strikes only.
    for (size_t first = 0; first < marks.size(); first += 4) {
        SolveStep step = Step(Method::Advanced, UnitKind::None, 0);
        step.Tier = index;
        step.Counts = first == 0;
        if (first == 0) step.Marker = Method::Advanced;
        for (size_t i = first; i < std::min(marks.size(), first + 4); ++i) step.Strike(marks[i].Cell, marks[i].Symbols);
        Record(step);
    }
    for (const CellMark& m : marks) Strike(m.Cell, m.Symbols);
    if (Options.HintMode) State.HintAfterTier = index;

    // The cells left with one symbol are placed (in hint mode the first one is the hint).
    for (const CellMark& m : marks) {
        const CandidateMask left = Candidates(m.Cell);
        if (!IsSingle(left)) continue;
        if (Options.HintMode && !PlayerFilled(m.Cell)) {
            std::string spare;
            SetHint(m.Cell, MaskText(left, spare), "Row ");
            return true;
        }
        PlaceCell(m.Cell);
        if (State.HintFound) return true;
    }
    return true;
}

void Run::CountForTheLog() {
    // The player's Cancel of the run stops the count as well.
    CountBudget budget = Options.Count;
    if (ProgressWindow* shown = Options.Progress)
        budget.Stop = [shown, stop = Options.Count.Stop] { return shown->CancelRequested() || (stop && stop()); };
    State.SolutionsTold = HowManySolutions(GivensText(), Tab->n, budget);
    State.CountSeconds = budget.Seconds;
}

std::string_view Run::GivensText() {
    for (int k = 1; k <= Tab->Cells; ++k) {
        const CandidateMask given = State.GivenMask[static_cast<size_t>(k)];
        GivensBuffer[static_cast<size_t>(k - 1)] =
            given != 0 ? AllSymbols[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(given)))] : '0';
    }
    return std::string_view(GivensBuffer.data(), static_cast<size_t>(Tab->Cells));
}

// ---------------------------------------------------------------------------------
// Hint

std::optional<CellHint> Run::SearchHint(const CountBudget& budget, const HintOptions& with, RunResult& last) {
    State.HintFound = false;
    // No hint on filled cells without solution: the window says they conflict instead.
    const int conflict = FirstImpossibleGiven();
    const CountResult count = conflict != 0 ? CountResult{} : CountWithin(GivensText(), Tab->n, 1, budget);
    if (conflict != 0 || !count.Some()) {
        // Undecided: it is not known whether a step can still lead anywhere.
        State.Saved.StepCount = 0;
        State.Steps.clear();
        State.CurrentMethod = State.LastLoggedMethod = Method::End;
        last = RunResult{.Solved = false, .Contradiction = count.Decided, .ConflictCell = conflict, .Stopped = false,
                         .Undecided = !count.Decided};
        return std::nullopt;
    }

    // The hint run's log is discarded, so none is written; guessing is never used.
    Options = RunOptions{.Guessing = false, .LogText = false, .HintMode = true, .Progress = nullptr};
    Options.Advanced = with.Advanced;
    Options.UniqueSolution = with.UniqueSolution;
    last = Drive(nullptr);

    std::optional<CellHint> hint;
    if (State.HintFound) {
        hint = CellHint{(State.HintRow - 1) * Tab->N + State.HintColumn, State.HintRow, State.HintColumn,
                        State.HintSymbol, State.HintText, std::nullopt};
        if (State.HintAfterTier >= 0 && static_cast<size_t>(State.HintAfterTier) < State.TierSteps.size())
            hint->Tier = State.TierSteps[static_cast<size_t>(State.HintAfterTier)];
    }
    State.Saved.StepCount = 0;
    State.HintFound = false;
    return hint;
}

} // namespace kel
