#pragma once
// What one run of the solver works on, as one plain value: the puzzle's givens, the grid,
// the steps and figures, the guessing scan and the hint caught. Guessing keeps a copy of
// the part that changes and puts it back for every new attempt; trial placement works on
// copies of the grid. Nothing in it points elsewhere, so a copy is a whole state.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/GridModel.h"
#include "solver/GridTables.h"
#include "solver/SolutionCounter.h"
#include "solver/SolveStep.h"
#include "solver/techniques/advanced/Advanced.h"
#include "solver/Vocabulary.h"

namespace kel {

// The candidates of every cell and, kept with them at every change, where each symbol
// is still possible in each unit.
struct CandidateGrid {
    // Index 0..CellCount; element 0 is never used.
    std::array<CandidateMask, GridTables::MaxCells + 1> Candidates{};
    // Where[unit * 16 + symbol]: the positions of the unit's cells whose candidates hold
    // the symbol (placed cells included).
    std::array<std::uint16_t, GridTables::MaxUnits * GridTables::MaxSide> Where{};
    // Open[unit]: the positions of the unit's cells with two or more candidates.
    std::array<std::uint16_t, GridTables::MaxUnits> Open{};

    bool operator==(const CandidateGrid&) const = default;
};

struct RunState {
    CandidateGrid Grid;

    // ---- The puzzle ----------------------------------------------------------------
    // Per cell: the given's symbol and whether the cell has one (the player filled it:
    // such cells never give a hint).
    std::array<CandidateMask, GridTables::MaxCells + 1> GivenMask{};
    std::array<bool, GridTables::MaxCells + 1> HasGiven{};

    // ---- Placement ------------------------------------------------------------------
    // Element 0 is the number of stacked cells; elements 1..count are cell numbers, the
    // most recently pushed one on top.
    std::array<std::int16_t, GridTables::MaxCells + 1> SingleStack{};
    // The method that last changed the grid; Placement after a placement.
    Method ProgressMarker = Method::End;
    // One method digit per change of the technique making progress.
    std::string MethodTrail;

    // ---- Steps and log --------------------------------------------------------------
    // Every step of the run so far, in order. The figures below and the log are worked
    // out from each step as it is recorded; guessing goes back by dropping the steps of
    // the failed attempt.
    std::vector<SolveStep> Steps;
    // The patterns of the advanced tier's steps, in order (SolveStep::Tier indexes them).
    std::vector<advanced::AdvancedStep> TierSteps;
    // Givens while they are placed, the technique running, Guessing, End after a run.
    Method CurrentMethod = Method::End;
    // CurrentMethod at the previous step; RunOptions::LogStartsUnder at the start.
    Method LastLoggedMethod = Method::End;
    int CellsToGo = 0;
    // Doubled by every square found; saturates at the largest 64-bit value.
    std::uint64_t SolutionCount = 1;
    std::int64_t DifficultyScore = 0;
    bool GuessUsed = false;
    // The count of solutions the run was asked for (none when not asked), and its
    // budget's seconds.
    std::optional<SolutionsCounted> SolutionsTold;
    int CountSeconds = 0;

    // ---- Guessing ---------------------------------------------------------------------
    // The stuck position; the steps are put back by dropping what came after it.
    struct GuessPoint {
        CandidateGrid Grid;
        size_t StepCount = 0;
        size_t TierCount = 0;
        std::int64_t Score = 0;
        int CellsToGo = 0;
        std::uint64_t SolutionCount = 1;

        bool operator==(const GuessPoint&) const = default;
    } Saved;
    bool GuessStarted = false;
    int GuessScanCell = 0;  // the cell whose candidates are being tried (0 = before cell 1)
    int GuessTryIndex = 0;  // how many candidates of the scan cell have been tried

    // ---- Hint capture ---------------------------------------------------------------
    bool HintFound = false;
    int HintRow = 0;     // 1-based
    int HintColumn = 0;  // 1-based
    std::string HintSymbol;
    std::string HintText;
    // The tier step taken last in the hint run (index into TierSteps; -1: none): a hint
    // caught after it follows from it, and says so.
    int HintAfterTier = -1;

    bool operator==(const RunState&) const = default;
};

} // namespace kel
