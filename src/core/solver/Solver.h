#pragma once
// The solver engine: candidate bookkeeping and placement, the solve driver with its
// ladder of techniques, guessing from the stuck position, the solving log and the hint.
//
// SolvePuzzle and FindHint take a puzzle value and give a value back; a report depends on
// the puzzle and the options alone. Each call sets up the solver's Run afresh; the single
// steps on it are the driver's and the techniques', which are functions over the run
// (StartSteps sets one up for a test). Every step a run takes is recorded (SolveStep),
// and its figures and hint are worked out from it as it is taken, its log after the run
// (RenderLog). How to run (guessing, log text, hint search, progress window) is the
// run's argument.
// Wherever candidates are shown or logged they are texts in SymbolSet order.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/GridModel.h"
#include "solver/GridTables.h"
#include "solver/RunState.h"
#include "solver/SolveStep.h"
#include "solver/SolutionCounter.h"
#include "solver/Vocabulary.h"
#include "solver/techniques/advanced/Advanced.h"

namespace kel {

class ProgressWindow;

// How to run.
struct RunOptions {
    // Fall back on guessing when no technique applies.
    bool Guessing = false;
    // Render the log from the steps once the run is over (RenderLog). Without it every
    // figure and step is the same; only the text is left out.
    bool LogText = true;
    // Stop at the first step that settles a cell the player has not filled (FindHint).
    bool HintMode = false;
    // End the log with how many solutions the filled cells have (counted exactly, up to
    // three): "This puzzle has 1 solution". The game's Solve command asks for it.
    bool SayHowManySolutions = false;
    // The window shown around the run by the caller (the solver shows and closes none):
    // its Cancel stops the run between steps. Null: a quiet run.
    ProgressWindow* Progress = nullptr;
    // What the count for SayHowManySolutions may spend; the window's Cancel stops it too.
    CountBudget Count = StandardBudget();
    // The method the log counts as running before the first step: End, the default, opens
    // the log with the first section's header. A caller that wants the log to read on from
    // an earlier run (the game after a hint) passes that run's LastLoggedMethod; nothing
    // else of a run depends on it.
    Method LogStartsUnder = Method::End;
    // Where methods 2 to 8 are stuck, and before any guess, try the advanced tier (fish,
    // wings, colouring, chains, forcing chains): a step it finds strikes its candidates and
    // the run goes back to the ladder from the top. Off: the run is the seven methods'.
    // Grading, creation and the levels never set it.
    bool Advanced = false;
    // The puzzle has been proved to have exactly one solution (by the solution counter):
    // the tier may use unique rectangles. Only read with Advanced.
    bool UniqueSolution = false;
};

// What a hint search may use besides the seven methods (RunOptions::Advanced and
// RunOptions::UniqueSolution).
struct HintOptions {
    bool Advanced = false;
    bool UniqueSolution = false;
};

// How a run ended.
struct RunResult {
    // The grid was found complete, every row, column and block holding every symbol.
    bool Solved = false;
    // The givens and entries have no solution: a given was already ruled out by the
    // ones placed before it (ConflictCell names it; the run stopped there and placed
    // nothing more), or the run ended on a cell without candidates, a symbol twice in a
    // unit, or a complete grid that breaks the rules (ConflictCell 0). A run that meets
    // none of these may still be on a grid without solution; CountSolutions tells.
    bool Contradiction = false;
    int ConflictCell = 0;
    // The player's Cancel stopped the run.
    bool Stopped = false;
    // FindHint: the solution counter could not tell within its budget whether the filled
    // cells have a solution, so no hint is given.
    bool Undecided = false;
};

// A hint (the value; the game's command is play::Hint): the next cell the solver would
// settle, the symbol and the reason.
struct CellHint {
    int Cell = 0;
    int Row = 0;     // 1-based
    int Column = 0;  // 1-based
    std::string Symbol;
    std::string Text;  // "Row 2 column 3 could only be 7"
    // A hint that follows from a step of the advanced tier (its text then names the
    // technique): the step's pattern, for the board to draw; empty for the others.
    std::optional<advanced::AdvancedStep> Tier;
    // The game's form of the hint: the cell number in three digits followed by the
    // symbol ("0127" for row 2, column 3, symbol 7 on the 9x9 grid).
    std::string Placement() const;
};

// A puzzle as a value: one character per cell, row by row from the top left ("0", or
// any character outside the symbols, for an empty cell), and the block size (3 or 4).
struct Puzzle {
    std::string_view Cells;
    int BlockSize = 3;
};

// What one run of the solver on a puzzle gives.
struct SolveReport {
    RunResult Result;
    int BlockSize = 3;
    int CellCount = 0;
    // Every cell's candidates at the end of the run (index 1..CellCount).
    std::array<CandidateMask, GridTables::MaxCells + 1> Candidates{};
    // The solving log (empty unless RunOptions::LogText), and the log as it was at the
    // first guess ("" when the run did not guess); both rendered from the steps.
    std::string Log;
    std::string SavedLog;
    // The symbol of the given at Result.ConflictCell.
    CandidateMask ConflictSymbol = 0;
    // The count RunOptions::SayHowManySolutions asked for (none when not asked), and the
    // seconds its budget allowed.
    std::optional<SolutionsCounted> SolutionsTold;
    int CountSeconds = 0;
    std::int64_t Score = 0;
    std::string MethodTrail;
    // Doubled by every square; 0 for a run that found no solution.
    std::uint64_t SolutionCount = 1;
    int CellsToGo = 0;
    bool GuessUsed = false;
    // The method running when the run ended (End once it is over), and the method of its
    // last logged step (what RunOptions::LogStartsUnder takes to read on from this run).
    Method CurrentMethod = Method::End;
    Method LastLoggedMethod = Method::End;
    // Every step of the run, in order (those of attempts guessing gave up are dropped).
    std::vector<SolveStep> Steps;
    // The patterns of the advanced tier's steps (RunOptions::Advanced), indexed by
    // SolveStep::Tier; empty for a run without the tier.
    std::vector<advanced::AdvancedStep> TierSteps;

    // The pattern of a step of the tier (nothing for the other steps).
    const advanced::AdvancedStep* TierStepOf(const SolveStep& step) const {
        return step.Tier >= 0 && static_cast<size_t>(step.Tier) < TierSteps.size()
                   ? &TierSteps[static_cast<size_t>(step.Tier)]
                   : nullptr;
    }

    // The cell's candidates in symbol order.
    std::string CandidateText(int cell) const;
    // One character per cell: its symbol when it holds one, "0" when it is still open.
    std::string DecidedCells() const;
};

// Where the text of each step stands in a rendered log (offsets; -1 for none): the
// section header it opens, and its own line.
struct LogPlace {
    std::int32_t HeaderAt = -1;
    std::int32_t LineAt = -1;
};

// The log of a run, rendered from its steps: the section headers, each step's line, the
// drawings of the candidates (the steps replayed from every cell open), the summary and
// how the run found no solution, then the count of solutions when it was asked for.
// `places`, when given, receives where each step's text stands, and `beforeGuessing` the
// log as it stood at the run's first guess ("" when it did not guess).
std::string RenderLog(const SolveReport& report, std::vector<LogPlace>* places = nullptr,
                      std::string* beforeGuessing = nullptr);
// What a step did to a grid's candidates (cand[1..t.Cells]): its strikes, and for a
// placement its cell settled and its symbol struck from the open peers that hold it (the
// peers it leaves with one symbol have placement steps of their own). Replaying a run's
// steps from every cell open gives the candidates as they stood at each step.
void ReplayStep(CandidateMask* cand, const GridTables& t, const SolveStep& step);
// The log as it stood at the run's first guess ("" when it did not guess).
std::string RenderLogBeforeGuessing(const SolveReport& report);

// One run on a puzzle of its own, with a solver made for it.
SolveReport SolvePuzzle(const Puzzle& puzzle, const RunOptions& options = {});
// The next cell the solver would settle on the puzzle (see Solver::FindHint). `run`, when
// given, receives the hint run (its Result tells how the search ended).
std::optional<CellHint> FindHint(const Puzzle& puzzle, const CountBudget& budget = StandardBudget(),
                                 SolveReport* run = nullptr, const HintOptions& with = {});

// How a hint after a step of the advanced tier names it: "an X-Wing on 7", "an XY-Wing".
std::string TierStepPhrase(const advanced::AdvancedStep& step);


// What a run works in besides its state and that outlives it, reused by the solver's
// next run: the scan stamps of the units and what the techniques found nothing in, and
// the per-symbol boards of the open cells the givens' placements strike on.
struct RunBuffers {
    std::array<std::uint64_t, GridTables::MaxUnits> Stamps{};
    std::array<std::array<std::uint64_t, GridTables::MaxUnits>, 5> CleanAt{};
    std::uint64_t Clock = 0;
    std::array<std::array<std::uint64_t, 4>, GridTables::MaxSide> Boards{};
};

// A run of the solver on a puzzle: its state, the tables of its block size, its options
// and its buffers. The driver takes it through the givens, the techniques in turn and
// guessing; the techniques are functions over it (techniques/Techniques.h), which read
// the grid and change it through the calls below. The solver keeps one and sets it up
// afresh for every call (its room, the steps' and the trail's, is reused), so that the
// hot paths reach the state without going through a pointer.
class Run {
public:
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    const RunOptions& CurrentOptions() const { return Options; }

    // What the techniques read of the run: the candidates with where each symbol stands,
    // and whether a hint has been caught; and the method they run under.
    const CandidateGrid& Grid() const { return State.Grid; }
    bool HintFound() const { return State.HintFound; }
    void RunMethod(Method method) { State.CurrentMethod = method; }
    // The method running counts as the last one logged (trial placement's trials log
    // under the method before them); a caught hint is dropped (a trial's capture that
    // does not decide the cell).
    void CloseMethod() { State.LastLoggedMethod = State.CurrentMethod; }
    void ForgetHint() { State.HintFound = false; }

    // The cell's candidates must already be the one symbol placed. Records and propagates.
    void PlaceCell(int cell);
    // Places every filled cell (a symbol of the puzzle) that is still open. Returns the
    // first filled cell whose symbol the ones placed before it have ruled out (0 when there is none),
    // and stops there: such a given is a contradiction, not a cell to pass over.
    int PlaceGivens();
    // Sets a cell's candidates; every change of candidates goes through here (or
    // Strike) so the position masks stay true.
    void SetCandidates(int cell, CandidateMask mask);
    void Strike(int cell, CandidateMask symbols) {
        SetCandidates(cell, static_cast<CandidateMask>(State.Grid.Candidates[static_cast<size_t>(cell)] & ~symbols));
    }
    CandidateMask Candidates(int cell) const { return State.Grid.Candidates[static_cast<size_t>(cell)]; }

    // ---- Steps and log -----------------------------------------------------------
    // Records one step of the solver: fills in the method running and the one before it,
    // the candidates its cell is left with and its figures, adds them to the run's and
    // captures the hint it gives.
    void Record(SolveStep step);
    // The step a technique is about to record: entry kind, unit and the cell it names.
    static SolveStep Step(Method entry, UnitKind unit, int cell, CandidateMask symbols = 0) {
        SolveStep step;
        step.Entry = entry;
        step.Unit = unit;
        step.Cell = static_cast<std::int16_t>(cell);
        step.Symbols = symbols;
        return step;
    }

    // ---- Guessing --------------------------------------------------------------
    void SaveGuessState();
    void RestoreGuessState();
    // One guessing step; false when every alternative has been tried (the grid is then
    // back at the stuck position).
    bool GuessStep();

    // ---- What the techniques need not look at again -------------------------------
    // Every change of a cell's candidates stamps its three units with a new number (a
    // new grid, or one put back by guessing, stamps them all). A technique that found
    // nothing in a unit notes its stamp and passes over it until the stamp changes: the
    // same unit gives the same nothing. Within a run candidates only shrink, so what a
    // unit's finding depends on outside the unit can only offer less.
    enum class Scan { HiddenSingles, LineInBlock, BlockInLine, HiddenSubsets, NakedPairs };
    std::uint64_t Stamp(int unit) const { return Buffers.Stamps[static_cast<size_t>(unit)]; }
    bool NothingNewAt(Scan scan, int index, std::uint64_t key) const {
        return Buffers.CleanAt[static_cast<size_t>(scan)][static_cast<size_t>(index)] == key;
    }
    void NoteNothingFound(Scan scan, int index, std::uint64_t key) {
        Buffers.CleanAt[static_cast<size_t>(scan)][static_cast<size_t>(index)] = key;
    }

    // ---- Helpers for the techniques ---------------------------------------------
    // True when the player filled the cell (any value): such cells never give a hint.
    bool PlayerFilled(int cell) const { return State.HasGiven[static_cast<size_t>(cell)]; }
    // The hint of a cell left with one symbol by a trial placement, which works on a
    // grid of its own: as the capture of a placement's removal entry.
    void CaptureTrialHint(int cell, CandidateMask symbol);
    const GridTables& Tables() const { return *Tab; }
    // Every cell holds one symbol and every row holds every symbol once (columns and
    // blocks are not examined), read from State.
    bool RowsComplete() const { return kel::RowsComplete(State.Grid.Candidates.data(), Tab->N); }
    // Number of symbols in a mask (inline bit counting: no library call on any target).
    static int CountOf(CandidateMask mask) {
        unsigned v = mask;
        v = v - ((v >> 1) & 0x5555u);
        v = (v & 0x3333u) + ((v >> 2) & 0x3333u);
        v = (v + (v >> 4)) & 0x0F0Fu;
        return static_cast<int>((v + (v >> 8)) & 0x1Fu);
    }
    // True when the mask holds exactly one symbol.
    static bool IsSingle(CandidateMask mask) { return mask != 0 && (mask & (mask - 1)) == 0; }
    // True when the mask holds two or more symbols (an open cell).
    static bool IsOpen(CandidateMask mask) { return (mask & (mask - 1)) != 0; }

private:
    friend class Solver;       // makes runs and drives them
    friend struct SolverPeer;  // the tests' access to the run state

    explicit Run(const GridTables& tables) : Tab(&tables) {}

    RunState State;
    const GridTables* Tab;
    RunOptions Options;
    RunBuffers Buffers;
    // While the givens are placed the position masks rest: per symbol, the open cells
    // holding it are kept as bits over the cells (Buffers.Boards, see PeerBoards.h), and
    // the masks are built once the givens are in.
    bool OnBoards = false;

    // The run state of a puzzle's cells before a run: no figures, every cell open, each
    // symbol a filled cell (any other character is an empty one).
    void TakePuzzle(std::string_view puzzle);
    // The filled cells of a puzzle, every cell open with every symbol.
    void TakeCells(std::string_view puzzle);
    // The hint search on the filled cells taken, with what it may use besides the seven
    // methods; `result` receives how it ended.
    std::optional<CellHint> SearchHint(const CountBudget& budget, const HintOptions& with, RunResult& result);
    // The advanced tier on the stuck position (RunOptions::Advanced): finds a step, records
    // it, strikes its candidates and places the cells it leaves with one symbol. True when
    // it changed the grid (or caught a hint).
    bool TakeTierStep();

    void StampAll() {
        ++Buffers.Clock;
        Buffers.Stamps.fill(Buffers.Clock);
    }
    void StampUnits(const GridTables::Place& p) {
        ++Buffers.Clock;
        Buffers.Stamps[p.Row] = Buffers.Stamps[p.Column] = Buffers.Stamps[p.Block] = Buffers.Clock;
    }

    void RebuildMasks();
    void BuildBoards();
    // The run on the puzzle's cells.
    RunResult SolveCells(std::string_view puzzle);
    // The run from the givens on, once the state and the givens are in place.
    RunResult Drive(ProgressWindow* window);
    // A fresh run's figures, steps and guessing scan.
    void BeginRun();
    // How the steps after the givens ended: the run is over (solved, stuck, or stopped
    // before guessing), guessing tried everything (or a guess in force was dropped), or a
    // hint was caught.
    enum class Ending { Over, Exhausted, AtHint };
    // The techniques in turn after every success, then guessing when allowed.
    Ending TakeSteps(ProgressWindow* window, RunResult& result);
    // Whether the end is broken, and the summary step (dropped with the attempt when
    // guessing tried everything).
    void EndRun(RunResult& result, bool exhausted);
    // The count of solutions the log ends with (RunOptions::SayHowManySolutions).
    void CountForTheLog();
    void PushSingle(int cell) {
        auto& stack = State.SingleStack;
        stack[static_cast<size_t>(++stack[0])] = static_cast<std::int16_t>(cell);
    }
    // The removals of a placement, every peer left with one symbol stacked and logged
    // (StrikeFromPeers on the grid and its masks, or on the boards while the givens are
    // placed); true when a hint capture stopped it. (The cell placed justifies every
    // removal.) `OneSymbol`: the cell holds one symbol (the boards hold only such).
    template <bool OneSymbol>
    bool StrikePlaced(int cell, CandidateMask symbols);
    // Records a kind-1 step: the cell placed (kind None), or a peer in `unit` of the
    // placed cell `from` left with one symbol by the removal of `symbol`.
    void LogPlacement(UnitKind kind, int cell, CandidateMask symbol, int from, int unit);
    // The progress of a step (its Marker): when the marker changes, the method running
    // joins the trail (once in a row; never Guessing).
    void NoteProgress(Method marker);
    void AppendToTrail();
    void CaptureHint(const SolveStep& step);
    void SetHint(int cell, std::string_view symbol, const char* opening);
    bool ColumnsAndBlocksHold() const;
    // A cell without candidates, a symbol placed twice in a unit, or a given not kept.
    bool Broken() const;
    // The first given that the givens before it rule out, by their placements alone (0
    // when none); worked out on a grid of its own.
    int FirstImpossibleGiven() const;
    // The filled cells as a puzzle string, written to a buffer of the run's own.
    std::string_view GivensText();
    std::array<char, GridTables::MaxCells> GivensBuffer{};
};

// Runs on puzzles. The solver keeps only what outlives a call: the run it sets up afresh
// for every call (the tables of its block size, the room of its state and its buffers)
// and how the last call ended.
class Solver {
public:
    // A solver made for the block size (3 or 4); a puzzle of the other size switches it.
    explicit Solver(int blockSize = 3);
    Solver(const Solver&) = delete;
    Solver& operator=(const Solver&) = delete;

    // One run on the puzzle's cells (every symbol is a filled cell). The report's steps
    // are left out unless `withSteps`. The report depends on the puzzle and the options
    // alone, whatever the solver ran before.
    SolveReport SolvePuzzle(const Puzzle& puzzle, const RunOptions& options = {}, bool withSteps = true);
    // The next cell the solver would settle on the puzzle, found by a quiet run without
    // guessing (every symbol is a filled cell, any other character an empty one).
    // Nothing when no step settles a cell the puzzle leaves open, and nothing when the
    // filled cells have no solution (LastResult().Contradiction, with ConflictCell naming
    // a given the others rule out when there is one), or when the solution counter cannot
    // tell within the budget whether they have one (LastResult().Undecided). `run`, when
    // given, receives the hint run: its result, figures, candidates and steps (its log is
    // always empty).
    // With `with.Advanced` the hint run tries the advanced tier where the seven are stuck.
    std::optional<CellHint> FindHint(const Puzzle& puzzle, const CountBudget& budget = StandardBudget(),
                                     SolveReport* run = nullptr, const HintOptions& with = {});
    // How the last run or hint search ended.
    const RunResult& LastResult() const { return Last; }
    const GridTables& Tables() const { return Work.Tables(); }

    // The run for single steps (the driver's own and the techniques'), on a puzzle: its
    // filled cells as a run takes them, every cell's candidates from `candidates` (index
    // 1..CellCount) when given and every symbol otherwise, and the options of the steps to
    // come. The figures of the steps taken so far are kept. The run is this solver's: its
    // next call sets it up afresh.
    Run& StartSteps(const Puzzle& puzzle, const RunOptions& options = {}, const CandidateMask* candidates = nullptr);

private:
    friend struct SolverPeer;  // the tests' access to the run state

    Run Work;
    RunResult Last;

    // The tables of the puzzle's block size.
    void UseBlockSize(int blockSize);
    // The run set up for a call with the options.
    Run& NewRun(const RunOptions& options) {
        Work.Options = options;
        Work.OnBoards = false;
        return Work;
    }
    // SolvePuzzle up to its report.
    RunResult SolveCells(std::string_view puzzle, const RunOptions& options);
    // The report of the run in State.
    SolveReport ReportOfRun(const RunResult& result, bool withSteps) const;
};

} // namespace kel
