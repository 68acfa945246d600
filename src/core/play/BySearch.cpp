/*
 * Picks up where a solver run ends without a full grid, using a bounded solution count to classify
 * the puzzle, fill in its remaining cells or find a hint. TallySolutions is the common base: its
 * stored solution feeds both CompleteBySearch, which writes into the caller's report, and
 * HintFromSolution, which ranks open cells by trial runs. FindAnyHint ties the hint path together,
 * asking the solver first and passing that run's report on to the ranking. Cells are numbered from
 * 1 in reports but from 0 in grid and solution strings, hence the k - 1 at each crossing.
 */
#include "play/BySearch.h"
#include "play/Messages.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "model/Geometry.h"
#include "model/GridModel.h"

namespace kel {

namespace {

const char* const CRLF = "\r\n";

// The grid with every character that is no symbol of its size as "0".
std::string Normalised(std::string_view grid, int gridSize) {
    // gridSize is the side of a block, so 3 admits the first 9 symbols and 4 the first 16.
    const std::string_view symbols = AllSymbols.substr(0, static_cast<size_t>(gridSize * gridSize));
    std::string cells(grid);
    for (char& c : cells)
        if (symbols.find(c) == std::string_view::npos) c = '0';
    return cells;
}

// m & (m - 1) clears the lowest set bit, so nothing is left when only one was set: 0100 & 0011 is
// 0, but 0110 & 0101 leaves 0100. Zero would pass that test too and is ruled out first.
bool IsSingle(CandidateMask m) { return m != 0 && (m & (m - 1)) == 0; }

// The symbol's position in AllSymbols is its bit, so position 4 gives 16; a character not found
// there gives the empty mask.
CandidateMask MaskOf(char symbol) {
    const size_t i = AllSymbols.find(symbol);
    return i == std::string_view::npos ? CandidateMask{0} : static_cast<CandidateMask>(1u << i);
}

// A cell counts as decided when one candidate is left; a cell with no candidates does not count.
int DecidedCount(const SolveReport& report) {
    int decided = 0;
    for (int k = 1; k <= report.CellCount; ++k) decided += IsSingle(report.Candidates[static_cast<size_t>(k)]) ? 1 : 0;
    return decided;
}

} // namespace

SolutionTally TallySolutions(std::string_view grid, int gridSize, const CountBudget& budget) {
    SolutionTally tally;
    // A limit of 3 is the smallest that can tell exactly two solutions from more than two.
    const CountResult count = CountWithin(Normalised(grid, gridSize), gridSize, 3, budget, &tally.Solution);
    tally.Found = count.Solutions;
    tally.Decided = count.Decided;
    // Several is tested before Decided because two solutions settle the matter even if the budget
    // then ran out. One solution found without a decision stays Undecided, since a second may
    // exist.
    if (count.Solutions >= 2) tally.Result = SolutionTally::Kind::Several;
    else if (!count.Decided) tally.Result = SolutionTally::Kind::Undecided;
    else tally.Result = count.Solutions == 1 ? SolutionTally::Kind::One : SolutionTally::Kind::None;
    // The counter was given Solution to write to, so it is emptied here for every other kind;
    // callers may take a filled Solution as the only one.
    if (tally.Result != SolutionTally::Kind::One) tally.Solution.clear();
    return tally;
}

std::string TallySentence(const SolutionTally& tally) {
    switch (tally.Result) {
    case SolutionTally::Kind::One:
        return "This puzzle has exactly one solution";
    case SolutionTally::Kind::None:
        return "This puzzle has no solution";
    case SolutionTally::Kind::Several:
        // An exact 2 needs a finished count. Two found with the budget spent gives "more than
        // one", and three found gives "more than 2".
        if (tally.Decided && tally.Found == 2) return "This puzzle has 2 solutions";
        return tally.Found >= 3 ? "This puzzle has more than 2 solutions" : "This puzzle has more than one solution";
    case SolutionTally::Kind::Undecided:
        break;
    }
    return SolutionsSentence(SolutionsCounted::Undecided, 0);
}

// The early returns go from cheapest to dearest: the run's own result is consulted first, and the
// counter is started only if the run was neither stopped, solved nor contradictory. The report is
// changed only once a single solution is in hand and fill is set.
Completion CompleteBySearch(SolveReport& report, std::string_view grid, bool withText, const CountBudget& budget,
                            bool fill) {
    Completion done;
    if (report.Result.Stopped) {
        done.End = SolveEnd::Stopped;
        return done;
    }
    if (report.Result.Solved) return done;
    if (report.Result.Contradiction) {
        // The run has shown it: the filled cells have no solution.
        done.End = SolveEnd::NoSolution;
        done.Tally.Result = SolutionTally::Kind::None;
        done.Tally.Decided = true;
        return done;
    }
    const int n = report.BlockSize;
    done.Tally = TallySolutions(grid, n, budget);
    switch (done.Tally.Result) {
    case SolutionTally::Kind::None: done.End = SolveEnd::NoSolution; return done;
    case SolutionTally::Kind::Several: done.End = SolveEnd::Several; return done;
    case SolutionTally::Kind::Undecided: done.End = SolveEnd::Undecided; return done;
    case SolutionTally::Kind::One: break;
    }
    const std::string& solution = done.Tally.Solution;
    // The lines below index the solution by cell number, so a length other than CellCount ends
    // here as Undecided, before anything is written.
    if (static_cast<int>(solution.size()) != report.CellCount) {
        done.End = SolveEnd::Undecided;
        return done;
    }
    // The list is made before any filling, because a filled cell has a single candidate and could
    // no longer be told from those the run settled. Cells without candidates are listed too.
    std::vector<int> open;
    for (int k = 1; k <= report.CellCount; ++k)
        if (!IsSingle(report.Candidates[static_cast<size_t>(k)])) open.push_back(k);
    done.LeftOpen = static_cast<int>(open.size());
    // LeftOpen is already set at this point, so an Unfinished result also tells how many cells
    // remain.
    if (!fill) {
        done.End = SolveEnd::Unfinished;
        return done;
    }
    done.End = SolveEnd::Completed;
    for (int k : open) report.Candidates[static_cast<size_t>(k)] = MaskOf(solution[static_cast<size_t>(k - 1)]);
    if (!withText) return done;

    const int N = n * n;
    std::string& log = report.Log;
    log += CRLF;
    log += SearchSectionHeader;
    log += CRLF;
    log += "No technique Kelmora knows takes the grid further (" + std::to_string(done.LeftOpen) +
           (done.LeftOpen == 1 ? " cell" : " cells") +
           " to go). The puzzle has exactly one solution, found by the solution counter's search; its symbols fill "
           "the cells left open:";
    log += CRLF;
    for (int k : open) {
        log += "Set cell [" + CellName(k, N) + "] to " + std::string(1, solution[static_cast<size_t>(k - 1)]) +
               " from the solution";
        log += CRLF;
    }
    log += "The grid is complete.";
    log += CRLF;
    return done;
}

std::string SolutionHintText(int row, int column, char symbol) {
    return "No technique Kelmora knows settles a cell here. The puzzle's one solution, found by search, has " +
           std::string(1, symbol) + " in row " + std::to_string(row) + " column " + std::to_string(column) +
           " (the cell that opens the most steps for the techniques)";
}

// Costs up to one full solver run per open cell tried. The result is empty if either string has
// the wrong length for the grid or no cell is open.
std::optional<CellHint> HintFromSolution(std::string_view grid, int gridSize, const std::string& solution,
                                     const SolveReport& stuck, const SolutionHintLimits& limits) {
    const Geometry geo(gridSize);
    const int count = geo.CellCount();
    const std::string cells = Normalised(grid, gridSize);
    if (static_cast<int>(cells.size()) != count || static_cast<int>(solution.size()) != count) return std::nullopt;

    // The open cells, those with fewest candidates in the stuck position first.
    const bool haveStuck = stuck.CellCount == count && stuck.BlockSize == gridSize;
    // A cell whose width is unknown, because the stuck report is for another size or holds no
    // candidates there, counts as having all N and so sorts among the last.
    const auto width = [&](int k) {
        if (!haveStuck) return geo.N;
        const int w = std::popcount(static_cast<unsigned>(stuck.Candidates[static_cast<size_t>(k)]));
        return w == 0 ? geo.N : w;
    };
    std::vector<std::pair<int, int>> open;  // (candidates, cell)
    for (int k = 1; k <= count; ++k)
        if (cells[static_cast<size_t>(k - 1)] == '0') open.emplace_back(width(k), k);
    if (open.empty()) return std::nullopt;
    // Pairs compare by width and then by cell number, so (2, 40) comes before (2, 57), and both
    // before (3, 1).
    std::stable_sort(open.begin(), open.end());
    // At least one cell is tried even when the limit is zero or negative.
    const int trials = std::max(1, gridSize == 4 ? limits.Trials16 : limits.Trials9);
    if (static_cast<int>(open.size()) > trials) open.resize(static_cast<size_t>(trials));

    // Each cell tried with its symbol in the solution: how many cells the techniques then
    // settle. The first of the best wins; a trial that completes the grid cannot be beaten.
    // (A solver of its own, so that the caller's solver keeps what it carries from one run
    // to the next.)
    auto trial = std::make_unique<Solver>(gridSize);
    // Starting at -1 lets the first trial win even if it settles nothing.
    int best = -1, bestCell = open.front().second;
    std::string g = cells;
    for (const auto& [w, k] : open) {
        const size_t at = static_cast<size_t>(k - 1);
        g[at] = solution[at];
        // Guessing is off so that the score reflects the techniques alone.
        const SolveReport run = trial->SolvePuzzle(Puzzle{g, gridSize}, RunOptions{.Guessing = false, .LogText = false},
                                                   /*withSteps=*/false);
        // Emptying the cell again keeps each trial exactly one symbol away from the given grid.
        g[at] = '0';
        // A solved run scores the full cell count, the highest score there is.
        const int settled = run.Result.Solved ? count : DecidedCount(run);
        if (settled > best) {
            best = settled;
            bestCell = k;
        }
        if (run.Result.Solved) break;
    }
    CellHint hint;
    hint.Cell = bestCell;
    // The geometry counts rows and columns from 0, the hint from 1.
    hint.Row = geo.RowOf(bestCell) + 1;
    hint.Column = geo.ColumnOf(bestCell) + 1;
    hint.Symbol = std::string(1, solution[static_cast<size_t>(bestCell - 1)]);
    hint.Text = SolutionHintText(hint.Row, hint.Column, hint.Symbol[0]);
    return hint;
}

// A limit of 2 is enough, as a second solution already disproves uniqueness. One solution found
// before the budget ran out is no proof and gives false.
bool ProvedOneSolution(std::string_view grid, int gridSize, const CountBudget& budget) {
    const CountResult count = CountWithin(grid, gridSize, 2, budget);
    return count.Decided && count.Solutions == 1;
}

// FindHint must run first: it fills run, which later orders the cells to try, and sets the
// LastResult read below. Tally stays empty on the returns before the count, and the count is given
// the same budget again.
AnyHint FindAnyHint(Solver& solver, const Puzzle& puzzle, const CountBudget& budget, SolveReport& run,
                    const SolutionHintLimits& limits, const HintOptions& with) {
    AnyHint any;
    any.Found = solver.FindHint(puzzle, budget, &run, with);
    if (any.Found) return any;
    // No hint on filled cells without solution, or where the counter could not tell.
    if (solver.LastResult().Contradiction || solver.LastResult().Undecided) return any;
    any.Tally = TallySolutions(puzzle.Cells, puzzle.BlockSize, budget);
    if (any.Tally->Result != SolutionTally::Kind::One) return any;
    any.Found = HintFromSolution(puzzle.Cells, puzzle.BlockSize, any.Tally->Solution, run, limits);
    any.FromSolution = any.Found.has_value();
    return any;
}

} // namespace kel
