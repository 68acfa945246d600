#pragma once
// What the solution counter answers where the solver's techniques (and its guessing) stop
// short: how many solutions the filled cells have, told exactly; the rest of a grid with
// one solution filled in from it, with a closing section of the log that says so; and a
// hint on such a grid where no technique settles a cell.
//
// All of it is worked out above the solver, from its reports and the counter, and it runs
// last: after every technique the solver tries, whatever they are, and only where they
// leave the grid unfinished.

#include <optional>
#include <string>
#include <string_view>

#include "solver/SolutionCounter.h"
#include "solver/Solver.h"

namespace kel {

// How many solutions the filled cells have, from a count up to three.
struct SolutionTally {
    enum class Kind {
        One,        // exactly one: Solution holds it
        None,       // no solution at all
        Several,    // two or more
        Undecided,  // the budget ran out before the counter could tell (one or none found)
    };
    Kind Result = Kind::Undecided;
    // Solutions found (0..3; 3 stands for "more than 2" when decided).
    int Found = 0;
    bool Decided = false;
    std::string Solution;  // Kind::One: CellCount symbols
};
SolutionTally TallySolutions(std::string_view grid, int gridSize, const CountBudget& budget);

// "This puzzle has 2 solutions", "... more than 2 solutions", "... more than one solution"
// (two found before the budget ran out), "... no solution", "... exactly one solution".
std::string TallySentence(const SolutionTally& tally);

// How a solve ended once the counter had its say.
enum class SolveEnd {
    Solved,     // the techniques (or guessing) completed the grid
    Completed,  // they stopped short; the one solution filled in the rest
    NoSolution, // the filled cells have no solution
    Several,    // the filled cells have two solutions or more
    Undecided,  // the counter could not tell within its budget; nothing was added
    Stopped,    // the player stopped the run; nothing was added
    Unfinished, // one solution, but filling the rest was not asked for
};
struct Completion {
    SolveEnd End = SolveEnd::Solved;
    SolutionTally Tally;  // the count (not made for Solved and Stopped)
    int LeftOpen = 0;     // cells the run left open, that the search filled (Completed)
};

// Where the run on `grid` (the cells it was given, "0" for empty) stopped short, counts the
// solutions; on exactly one and `fill`, sets every open cell of the report to its symbol and, when
// `withText`, ends the report's log with a section that says the search filled them, one
// line per cell. The log of the run before it is left as it is. The report's Result is the
// run's own (Solved stays false on a completed grid).
Completion CompleteBySearch(SolveReport& report, std::string_view grid, bool withText, const CountBudget& budget,
                            bool fill = true);

// The heading of the closing section.
inline constexpr const char* SearchSectionHeader = "Solving using search";

// What a hint from the solution may try: how many open cells it tries the solution's
// symbol in (the cells with fewest candidates first), each tried by a quiet run of the
// techniques.
struct SolutionHintLimits {
    int Trials9 = 81;
    int Trials16 = 96;
};

// A hint where no technique settles a cell of a grid with one solution (`solution`, from
// TallySolutions): of the grid's open cells (fewest candidates in the hint run `stuck` first,
// at most the limit's count), the one whose symbol in the solution lets the techniques settle
// the most further cells (each tried by a quiet run of the solver on the grid with it). Its sentence says plainly that no technique
// Kelmora knows gives it. Nothing when the grid has no open cell.
std::optional<CellHint> HintFromSolution(std::string_view grid, int gridSize, const std::string& solution,
                                     const SolveReport& stuck, const SolutionHintLimits& limits = {});

// The sentence of such a hint: "No technique Kelmora knows settles a cell here. The puzzle's
// one solution, found by search, has 7 in row 3 column 5 (the cell that opens the most
// steps for the techniques)".
std::string SolutionHintText(int row, int column, char symbol);

// Either the solver's hint (whatever techniques FindHint runs) or, only where it gives none
// on a grid with one solution, the hint from the solution: the last resort. `run` receives the solver's hint run; `tally`, when the
// techniques gave none and the filled cells have a solution (by the solver's check), the
// count that decided it.
struct AnyHint {
    std::optional<CellHint> Found;
    bool FromSolution = false;
    std::optional<SolutionTally> Tally;
};
// `with` says what the solver's hint run may use besides the seven methods (the advanced
// tier); the hint from the solution comes after all of it.
AnyHint FindAnyHint(Solver& solver, const Puzzle& puzzle, const CountBudget& budget, SolveReport& run,
                    const SolutionHintLimits& limits = {}, const HintOptions& with = {});

// Whether the counter proves, within the budget, that the filled cells have exactly one
// solution (what the advanced tier's unique rectangles need: RunOptions::UniqueSolution).
bool ProvedOneSolution(std::string_view grid, int gridSize, const CountBudget& budget);

} // namespace kel
