// Ambiguous squares (method 6).
//
// Four cells at the crossings of two rows and two columns that all hold the same two
// symbols can take them either way round: the puzzle has more than one solution. Each
// such square is settled by placing the lower symbol in its top-left corner, and every
// square found doubles the solution count.
//
// Pass 1 looks for squares whose two rows lie in one band (the columns anywhere), pass 2
// for squares whose two columns lie in one stack (the rows anywhere). The corners are
// always compared with the live text of the first corner, so whatever a settled square
// sets off is seen by the rest of the scan.
#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

namespace {

// Logs the square from first to opposite corner and places the lower symbol in the
// first corner. False when a captured hint ends the method.
bool SettleSquare(Run& run, int first, int opposite) {
    const int N = run.Tables().N;
    const CandidateMask mask = run.Candidates(first);
    const auto lowest = static_cast<CandidateMask>(mask & (~mask + 1u));
    SolveStep step = Run::Step(Method::Squares, UnitKind::None, first, mask);
    step.Marker = Method::Squares;
    step.Justify(first);
    step.Justify(opposite);
    step.Justify(first - (first - 1) % N + (opposite - 1) % N);        // first's row, opposite's column
    step.Justify(opposite - (opposite - 1) % N + (first - 1) % N);     // opposite's row, first's column
    step.Placed = CellMark{static_cast<std::int16_t>(first), lowest};
    step.Strike(first, static_cast<CandidateMask>(mask & ~lowest));
    run.Record(step);
    run.SetCandidates(first, lowest);
    if (run.HintFound()) return false;
    run.PlaceCell(first);
    return true;
}

} // namespace

bool SettleSquares(Run& run) {
    const int n = run.Tables().n;
    const int N = run.Tables().N;
    const auto& live = run.Grid().Candidates;
    // Candidates of the cell in the 1-based row r and column c.
    auto at = [N](int r, int c) { return (r - 1) * N + c; };
    auto cand = [&](int r, int c) { return live[static_cast<size_t>(at(r, c))]; };
    run.RunMethod(Method::Squares);
    bool result = false;

    // Pass 1: row squares.
    for (int r = 1; r <= N; ++r) {
        if (r % n == 0) continue;
        const int bandEnd = (r + n - 1) / n * n;
        for (int c = 1; c <= N - 1; ++c) {
            if (Run::CountOf(cand(r, c)) != 2) continue;
            for (int c2 = c + 1; c2 <= N; ++c2) {
                if (cand(r, c2) != cand(r, c)) continue;
                for (int r2 = r + 1; r2 <= bandEnd; ++r2) {
                    if (cand(r2, c) != cand(r, c)) continue;
                    if (cand(r2, c2) != cand(r, c)) continue;
                    if (!SettleSquare(run, at(r, c), at(r2, c2))) return true;
                    result = true;
                }
            }
        }
    }

    // Pass 2: column squares.
    for (int c = 1; c <= N; ++c) {
        if (c % n == 0) continue;
        const int stackEnd = (c + n - 1) / n * n;
        for (int r = 1; r <= N - 1; ++r) {
            if (Run::CountOf(cand(r, c)) != 2) continue;
            for (int r2 = r + 1; r2 <= N; ++r2) {
                if (cand(r2, c) != cand(r, c)) continue;
                for (int c2 = c + 1; c2 <= stackEnd; ++c2) {
                    if (cand(r, c2) != cand(r, c)) continue;
                    if (cand(r2, c2) != cand(r, c)) continue;
                    if (!SettleSquare(run, at(r, c), at(r2, c2))) return true;
                    result = true;
                }
            }
        }
    }
    return result;
}

} // namespace kel
