// The solver and the hint on 9x9 and 16x16 grids. The first byte chooses the size (bit
// 0), guessing (bit 1) and the log text (bit 2); then one byte per cell: a byte below the
// side length is that symbol, any other an empty cell. Puzzles whose givens clash are
// refused, as kelmora-cli refuses them. A solved grid must be complete and valid and keep
// every given; a hint must name an empty cell and a symbol that none of its row, column
// and block holds.
// Guessing on a grid with few givens tries alternative after alternative: a second on a
// 16x16 grid in a release build and far longer instrumented, so guessing is left on only
// from 17 givens up on 9x9 grids (fewer never have one solution) and 100 on 16x16.
// The solution counter (the hint's check, and a count of its own here) gets a budget of
// branches that ends well within the time-out when instrumented; what it decides must
// agree with the solver: no solved grid, and no hint, on givens without solution. On givens
// with one solution the search finishes any run that stops short with that solution, and a
// hint is always given (from the solution where no technique applies), with its symbol; a
// few steps of the advanced tier (after singles) strike none of the solution's symbols, nor
// do the basic techniques the tier's benchmark runs first and a unit forcing chain after them;
// and on 9x9 grids with bit 3 of the first byte a solver run with the tier
// (RunOptions::Advanced) strikes none either, and its hint, when it gives one, is the
// solution's.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "model/GivenClash.h"
#include "model/GridModel.h"
#include "play/BySearch.h"
#include "solver/SolutionCounter.h"
#include "solver/Solver.h"
#include "solver/techniques/advanced/Advanced.h"

namespace {

// True when a symbol may stand in cell beside the givens of puzzle.
bool Fits(const kel::GridModel& m, const std::string& puzzle, int cell, char symbol) {
    for (int k = 1; k <= m.CellCount; ++k) {
        if (k == cell || puzzle[static_cast<std::size_t>(k - 1)] != symbol) continue;
        if (m.RowOf(k) == m.RowOf(cell) || m.ColumnOf(k) == m.ColumnOf(cell) || m.BlockOf(k) == m.BlockOf(cell))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int gridSize = (data[0] & 1) ? 4 : 3;
    const bool guessing = (data[0] & 2) != 0;
    const bool text = (data[0] & 4) != 0;
    const int side = gridSize * gridSize;
    const std::string symbols = std::string(kel::AllSymbols.substr(0, static_cast<std::size_t>(side)));
    std::string puzzle(static_cast<std::size_t>(side * side), '0');
    for (std::size_t i = 1; i < size && i <= puzzle.size(); ++i)
        if (data[i] < side) puzzle[i - 1] = symbols[data[i]];
    if (kel::FindGivenClash(gridSize, puzzle).Found) return 0;
    const auto givens = std::count_if(puzzle.begin(), puzzle.end(), [](char c) { return c != '0'; });

    const kel::Puzzle cells{puzzle, gridSize};
    const kel::SolveReport run = kel::SolvePuzzle(
        cells, kel::RunOptions{.Guessing = guessing && givens >= (gridSize == 3 ? 17 : 100), .LogText = text});
    const bool solved = run.Result.Solved;
    FUZZ_CHECK(!(solved && run.Result.Contradiction));
    if (solved) {
        const std::string grid = run.DecidedCells();
        FUZZ_CHECK(grid.find('0') == std::string::npos);
        for (std::size_t i = 0; i < puzzle.size(); ++i) FUZZ_CHECK(puzzle[i] == '0' || puzzle[i] == grid[i]);
        FUZZ_CHECK(!kel::FindGivenClash(gridSize, grid).Found);
    }

    kel::CountBudget budget;
    budget.Nodes = 100000;
    std::string first;
    const kel::CountResult count = kel::CountWithin(puzzle, gridSize, 2, budget, &first);
    FUZZ_CHECK(count.Nodes <= budget.Nodes + 1);
    FUZZ_CHECK(!(solved && count.None()));
    if (count.Some()) {
        FUZZ_CHECK(!kel::FindGivenClash(gridSize, first).Found);
        for (std::size_t i = 0; i < puzzle.size(); ++i) FUZZ_CHECK(puzzle[i] == '0' || puzzle[i] == first[i]);
    }

    if (count.Decided && count.Solutions == 1) {
        std::optional<kel::advanced::Position> p = kel::advanced::Position::FromPuzzle(puzzle, gridSize);
        FUZZ_CHECK(p.has_value());
        const kel::advanced::AdvancedOptions options{.UniqueSolution = true};
        for (int round = 0; round < 4; ++round) {
            FUZZ_CHECK(kel::advanced::SettleSingles(*p));  // singles never fail beside a solution
            if (p->Complete()) break;
            const std::optional<kel::advanced::AdvancedStep> step = kel::advanced::FindAdvancedStep(*p, options);
            if (!step) break;
            for (const kel::advanced::Candidate& c : step->Strikes)
                FUZZ_CHECK(symbols[static_cast<std::size_t>(c.Symbol)] != first[static_cast<std::size_t>(c.Cell - 1)]);
            FUZZ_CHECK(kel::advanced::ApplyAdvancedStep(*p, *step) > 0);
        }
        // The basic techniques the tier's benchmark runs first, then a unit forcing chain:
        // neither loses a symbol of the solution.
        kel::advanced::Position q = *kel::advanced::Position::FromPuzzle(puzzle, gridSize);
        FUZZ_CHECK(kel::advanced::SettleBasics(q) != kel::advanced::BasicsOutcome::Broken);
        auto keepsSolution = [&](const kel::advanced::Position& at) {
            for (int k = 1; k <= at.Cells(); ++k) {
                const auto symbol = symbols.find(first[static_cast<std::size_t>(k - 1)]);
                FUZZ_CHECK(((at.At(k) >> symbol) & 1u) != 0);
            }
        };
        keepsSolution(q);
        if (!q.Complete()) {
            if (const auto step = kel::advanced::FindUnitForcingChain(q, 60)) {
                kel::advanced::ApplyAdvancedStep(q, *step);
                keepsSolution(q);
            }
        }
    }

    kel::GridModel geometry;
    geometry.GRIDSIZE = gridSize;
    geometry.InitGridModel();
    const std::optional<kel::CellHint> found = kel::FindHint(cells, budget);
    FUZZ_CHECK(!(found && count.None()));
    const std::string result = found ? found->Placement() : std::string();
    if (!result.empty()) {
        FUZZ_CHECK(result.size() == 4);
        const int cell = std::stoi(result.substr(0, 3));
        FUZZ_CHECK(cell >= 1 && cell <= geometry.CellCount);
        FUZZ_CHECK(puzzle[static_cast<std::size_t>(cell - 1)] == '0');
        FUZZ_CHECK(symbols.find(result[3]) != std::string::npos);
        FUZZ_CHECK(Fits(geometry, puzzle, cell, result[3]));
    }

    // One solution: the run finished from it, and a hint on every grid with an open cell.
    if (count.Decided && count.Solutions == 1) {
        kel::SolveReport finished = run;
        const kel::Completion done = kel::CompleteBySearch(finished, puzzle, text, budget);
        FUZZ_CHECK(done.End == kel::SolveEnd::Solved || done.End == kel::SolveEnd::Completed);
        FUZZ_CHECK(finished.DecidedCells() == first);
        FUZZ_CHECK(finished.Log.compare(0, run.Log.size(), run.Log) == 0);
        if (gridSize == 3 && (data[0] & 8) != 0) {
            const kel::SolveReport tier = kel::SolvePuzzle(
                cells, kel::RunOptions{.LogText = text, .Advanced = true, .UniqueSolution = true});
            for (const kel::SolveStep& step : tier.Steps)
                for (int i = 0; i < step.StruckCount; ++i) {
                    const kel::CellMark& m = step.Struck[static_cast<std::size_t>(i)];
                    FUZZ_CHECK(m.Cell >= 1 && m.Cell <= side * side);
                    const auto at = symbols.find(first[static_cast<std::size_t>(m.Cell - 1)]);
                    FUZZ_CHECK((m.Symbols >> at & 1u) == 0);
                }
            if (tier.Result.Solved) FUZZ_CHECK(tier.DecidedCells() == first);
            const std::optional<kel::CellHint> hint =
                kel::FindHint(cells, budget, nullptr, kel::HintOptions{.Advanced = true, .UniqueSolution = true});
            if (hint) FUZZ_CHECK(hint->Symbol.size() == 1 && hint->Symbol[0] == first[static_cast<std::size_t>(hint->Cell - 1)]);
        }
        kel::Solver solver(gridSize);
        kel::SolveReport hintRun;
        const kel::AnyHint any = kel::FindAnyHint(solver, cells, budget, hintRun);
        FUZZ_CHECK(any.Found.has_value() == (puzzle.find('0') != std::string::npos));
        if (any.Found) {
            const std::size_t at = static_cast<std::size_t>(any.Found->Cell - 1);
            FUZZ_CHECK(at < puzzle.size() && puzzle[at] == '0');
            FUZZ_CHECK(any.Found->Symbol.size() == 1 && any.Found->Symbol[0] == first[at]);
        }
    }
    return 0;
}
