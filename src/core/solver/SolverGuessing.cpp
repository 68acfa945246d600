// Guessing: from the stuck position, each open cell's candidates in turn, every attempt
// started again from the saved position.
#include <bit>

#include "solver/Solver.h"

namespace kel {

// Keeps only the lengths of the step lists, which a restore cuts back to; the scan cell and try
// index are left out, so a restore keeps the place in the search.
void Run::SaveGuessState() {
    State.Saved.Grid = State.Grid;
    State.Saved.StepCount = State.Steps.size();
    State.Saved.TierCount = State.TierSteps.size();
    State.Saved.Score = State.DifficultyScore;
    State.Saved.CellsToGo = State.CellsToGo;
    State.Saved.SolutionCount = State.SolutionCount;
}

void Run::RestoreGuessState() {
    State.Grid = State.Saved.Grid;
    // Candidates grow back here, so notes of units with nothing to find, made during the dropped
    // attempt, must stop matching.
    StampAll();
    State.Steps.resize(State.Saved.StepCount);
    State.TierSteps.resize(State.Saved.TierCount);
    State.DifficultyScore = State.Saved.Score;
    State.CellsToGo = State.Saved.CellsToGo;
    State.SolutionCount = State.Saved.SolutionCount;
}

bool Run::GuessStep() {
    State.CurrentMethod = Method::Guessing;
    if (!State.GuessStarted) {
        SaveGuessState();
        State.GuessTryIndex = 0;
    } else {
        RestoreGuessState();
    }
    State.GuessStarted = true;

    const int count = Tab->Cells;
    while (State.GuessScanCell < 1 || (State.GuessScanCell <= count && !IsOpen(Candidates(State.GuessScanCell)))) ++State.GuessScanCell;
    if (State.GuessScanCell > count) return false;

    const int cell = State.GuessScanCell;
    const CandidateMask t = Candidates(cell);
    // The (try index + 1)-th symbol of the cell's candidate text.
    CandidateMask rest = t;
    // Each pass clears the lowest set bit: with candidates 10110 in binary and try index 1, rest
    // becomes 10100 and s is 00100.
    for (int i = 0; i < State.GuessTryIndex; ++i) rest = static_cast<CandidateMask>(rest & (rest - 1));
    const auto s = static_cast<CandidateMask>(rest & (~rest + 1));

    SolveStep step = Step(Method::Guessing, UnitKind::None, cell, s);
    step.Placed = CellMark{static_cast<std::int16_t>(cell), s};
    step.Strike(cell, static_cast<CandidateMask>(t & ~s));
    // Recorded before the cell is narrowed, so the step's Left still holds every candidate in t.
    Record(step);
    SetCandidates(cell, s);

    ++State.GuessTryIndex;
    // Counted on t, since the cell itself now holds one symbol.
    if (State.GuessTryIndex == CountOf(t)) {
        ++State.GuessScanCell;
        State.GuessTryIndex = 0;
    }
    PlaceCell(cell);
    return true;
}

} // namespace kel
