// Guessing: from the stuck position, each open cell's candidates in turn, every attempt
// started again from the saved position.
#include <bit>

#include "solver/Solver.h"

namespace kel {

void Solver::SaveGuessState() {
    Saved.Grid = State.Grid;
    Saved.StepCount = State.Steps.size();
    Saved.Score = State.DifficultyScore;
    Saved.CellsToGo = State.CellsToGo;
    Saved.SolutionCount = State.SolutionCount;
}

void Solver::RestoreGuessState() {
    State.Grid = Saved.Grid;
    StampAll();
    State.Steps.resize(Saved.StepCount);
    State.DifficultyScore = Saved.Score;
    State.CellsToGo = Saved.CellsToGo;
    State.SolutionCount = Saved.SolutionCount;
}

bool Solver::GuessStep() {
    State.CurrentMethod = Method::Guessing;
    if (!GuessStarted) {
        SaveGuessState();
        GuessTryIndex = 0;
    } else {
        RestoreGuessState();
    }
    GuessStarted = true;

    const int count = Tab->Cells;
    while (GuessScanCell < 1 || (GuessScanCell <= count && !IsOpen(Candidates(GuessScanCell)))) ++GuessScanCell;
    if (GuessScanCell > count) return false;

    const int cell = GuessScanCell;
    const CandidateMask t = Candidates(cell);
    // The (try index + 1)-th symbol of the cell's candidate text.
    CandidateMask rest = t;
    for (int i = 0; i < GuessTryIndex; ++i) rest = static_cast<CandidateMask>(rest & (rest - 1));
    const auto s = static_cast<CandidateMask>(rest & (~rest + 1));

    SolveStep step = Step(Method::Guessing, UnitKind::None, cell, s);
    step.Placed = CellMark{static_cast<std::int16_t>(cell), s};
    step.Strike(cell, static_cast<CandidateMask>(t & ~s));
    Record(step);
    SetCandidates(cell, s);

    ++GuessTryIndex;
    if (GuessTryIndex == CountOf(t)) {
        ++GuessScanCell;
        GuessTryIndex = 0;
    }
    PlaceCell(cell);
    return true;
}

} // namespace kel
