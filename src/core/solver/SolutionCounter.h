#pragma once
// An exact solution counter, independent of the human-technique solver: it answers how many
// solutions a puzzle has (up to a limit), for the uniqueness test of the generator, the
// "Check" command and the refusal of grids whose entries cannot lead to a solution.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace kel {

// What one count may spend. A search that spends it ends undecided.
struct CountBudget {
    // Branches the search may try (a symbol tried in a cell and what follows from it); 0
    // for no bound. A bound in branches gives the same answer on every machine.
    std::uint64_t Nodes = 0;
    // The search gives up once the clock passes this point (a player waits for it).
    std::chrono::steady_clock::time_point Deadline = std::chrono::steady_clock::time_point::max();
    // How far the deadline was set from the start of the wait, for the messages. Without
    // a deadline, the count ends this many seconds after it starts (0: no bound).
    int Seconds = 0;
    // Polled every few hundred branches; true stops the count (the player's Cancel or Quit).
    std::function<bool()> Stop = {};
};

// The branches of a count nobody watches by the clock (the generator, grading, the book,
// the hint's check and kelmora-cli): about a second of searching on a 16x16 grid. Puzzles
// of either size mostly take a few hundred; the hardest 16x16 grids known take about
// 20,000 (see CountWithin).
inline constexpr std::uint64_t StandardCountNodes = 1'000'000;
CountBudget StandardBudget();
// A count a player waits for: it ends `seconds` from now, or sooner when `stop` says so.
CountBudget WaitingBudget(int seconds, std::function<bool()> stop = {});

struct CountResult {
    // Solutions found. When decided: all there are, or `limit` when there are more. When
    // undecided: those found before the budget ran out (fewer than the limit).
    int Solutions = 0;
    bool Decided = true;
    std::uint64_t Nodes = 0;  // branches tried
    bool None() const { return Decided && Solutions == 0; }
    bool Some() const { return Solutions > 0; }
};

// Counts as CountSolutions does within a budget. A search that takes more than 20,000
// branches starts again with branching that learns where contradictions arise (so do the
// unbounded counts below).
CountResult CountWithin(std::string_view puzzle, int gridSize, int limit, const CountBudget& budget,
                        std::string* firstSolution = nullptr);
// Counts as CountWithin does the solutions in which the open cell `cell` (0-based, "0" or
// "." in the puzzle) does not hold `symbol`. Where a filled puzzle has one solution, the
// puzzle with one of its givens emptied has one solution exactly when none is found here
// with that cell's symbol: a search that a forbidden symbol cuts short. A filled cell or a
// symbol outside the block size's counts every solution.
CountResult CountWithout(std::string_view puzzle, int gridSize, int cell, char symbol, int limit,
                         const CountBudget& budget);
// Counts as ListSolutions does within a budget.
CountResult ListWithin(std::string_view puzzle, int gridSize, int limit, const CountBudget& budget,
                       std::string& grids);
// Lists as ListWithin does, in an order of the counter's choosing (faster on the 9x9 grid):
// for callers that look at the solutions as a set.
CountResult CollectWithin(std::string_view puzzle, int gridSize, int limit, const CountBudget& budget,
                          std::string& grids);

// The counts below have no bound: for puzzles known to end soon (tests, tools).
// Counts the solutions of a puzzle of block size 3 or 4 (CellCount characters, "0" or "." for
// an empty cell, a symbol of "123456789ABCDEFG" otherwise), stopping once `limit` solutions
// are found (a limit below 1 counts as 1). Givens that clash, a wrong length, a block size
// other than 3 or 4, or characters outside the alphabet give 0. When `firstSolution` is not
// null and a solution exists, it receives the first one found (CellCount symbols).
int CountSolutions(std::string_view puzzle, int gridSize, int limit,
                   std::string* firstSolution = nullptr);

// Counts as CountSolutions does and appends every solution found to `grids`, CellCount
// symbols each, in the order found; returns how many (fewer than `limit`: all there are).
int ListSolutions(std::string_view puzzle, int gridSize, int limit, std::string& grids);

// How many solutions a puzzle has as the game tells it: counted up to three, or undecided
// when the budget runs out first. The words are chosen where they are shown
// (play/Messages.h; the solving log's own in SolverLog.cpp).
enum class SolutionsCounted : std::uint8_t { None, One, Two, MoreThanTwo, Undecided };
SolutionsCounted HowManySolutions(std::string_view puzzle, int gridSize, const CountBudget& budget = StandardBudget());

} // namespace kel
