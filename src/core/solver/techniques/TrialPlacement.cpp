// Trial placement (method 8).
//
// One open cell at a time, in cell order, each of its candidates is placed in turn and
// its consequences propagated on a copy of the grid as it was at the call; the copies
// are compared and dropped. A cell that ends up with the same single symbol in every
// trial is forced whichever candidate the tried cell really holds: it is placed and the
// method stops.
//
// A trial leaves no trace: it never touches the run state, so no log, score, cells-to-go
// count, progress marker or method trail of it is kept, as if they were all put back;
// only the method of the last logged step is the one the trials ran under, as it is
// after any placement. A trial propagates by the one placement routine (StrikeFromPeers
// on boards, as the givens' placements use it: same cells, same order, depth first), on
// a grid kept for the purpose: per symbol, the set of open cells holding it, as bits
// over the cells. In hint mode a trial stops at the step that would
// capture a hint, as a logged placement does, and later trials of the same cell place
// only the tried cell.
//
// Outside hint mode a cell is passed over when one of its candidates is held by no peer
// with two candidates: that trial places the tried cell alone, so nothing can agree.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "solver/PeerBoards.h"
#include "solver/Placement.h"
#include "solver/Solver.h"
#include "solver/techniques/Techniques.h"

namespace kel {

namespace {

template <int W>
using Board = std::array<std::uint64_t, W>;
template <int W>
using Peers = PeerBoards<W>;

template <int W>
struct TrialGrid {
    // The cells of the grid (81 or 256) and element 0.
    static constexpr size_t Used = W == 2 ? 82 : 257;
    std::array<CandidateMask, Used> Candidates;
    // Per symbol, the open cells holding it.
    std::array<Board<W>, GridTables::MaxSide> Open;
};

constexpr bool IsOpen(unsigned m) { return (m & (m - 1)) != 0; }
constexpr bool IsPair(unsigned m) { return IsOpen(m) && !IsOpen(m & (m - 1)); }
constexpr size_t WordOf(int cell) { return static_cast<size_t>((cell - 1) / 64); }
constexpr std::uint64_t BitOf(int cell) { return std::uint64_t{1} << ((cell - 1) % 64); }

template <int W>
class Trials {
public:
    Trials(Run& run, const Peers<W>& peers) : S(run), P(peers), Cells(run.Tables().Cells) {}

    // The grid of the run as the trials start from it.
    void Take(const CandidateGrid& live) {
        Start.Open = {};
        Pairs = {};
        OpenCount = 0;
        Start.Candidates[0] = 0;
        for (int k = 1; k <= Cells; ++k) {
            const CandidateMask m = live.Candidates[static_cast<size_t>(k)];
            Start.Candidates[static_cast<size_t>(k)] = m;
            if (!IsOpen(m)) continue;
            OpenCells[static_cast<size_t>(OpenCount++)] = static_cast<std::int16_t>(k);
            if (IsPair(m)) Pairs[WordOf(k)] |= BitOf(k);
            for (unsigned rest = m; rest != 0; rest &= rest - 1)
                Start.Open[static_cast<size_t>(std::countr_zero(rest))][WordOf(k)] |= BitOf(k);
        }
    }

    // True when some candidate of the cell is held by none of its peers with two
    // candidates: placing it there changes no peer into a placed cell.
    bool Barren(int cell) const {
        const std::uint64_t* const sets = P.Of[static_cast<size_t>(cell)].data();
        Board<W> pairs;
        for (int w = 0; w < W; ++w) pairs[static_cast<size_t>(w)] = Pairs[static_cast<size_t>(w)] & (sets[w] | sets[W + w] | sets[2 * W + w]);
        for (unsigned rest = Start.Candidates[static_cast<size_t>(cell)]; rest != 0; rest &= rest - 1) {
            const Board<W>& holders = Start.Open[static_cast<size_t>(std::countr_zero(rest))];
            std::uint64_t any = 0;
            for (int w = 0; w < W; ++w) any |= holders[static_cast<size_t>(w)] & pairs[static_cast<size_t>(w)];
            if (any == 0) return true;
        }
        return false;
    }

    // The cells open at the start, in cell order.
    int OpenCount = 0;
    std::array<std::int16_t, GridTables::MaxCells> OpenCells;

    // Cells whose result is all a trial needs to find: once every one of them holds one
    // symbol (their last state), the rest of the propagation cannot matter.
    void Watch(const std::int16_t* cells, int count) {
        ++Generation;
        for (int i = 0; i < count; ++i) WatchedIn[static_cast<size_t>(cells[i])] = Generation;
        Pending = count;
    }
    void WatchNothing() {
        ++Generation;
        Pending = -1;
    }

    // Places symbol in the tried cell on a fresh copy of the start and propagates it.
    void Attempt(int cell, CandidateMask symbol, bool seekHint) {
        Grid = Start;
        // The tried cell is open no longer.
        const size_t word = WordOf(cell);
        const std::uint64_t bit = BitOf(cell);
        for (unsigned rest = Grid.Candidates[static_cast<size_t>(cell)]; rest != 0; rest &= rest - 1)
            Grid.Open[static_cast<size_t>(std::countr_zero(rest))][word] &= ~bit;
        Grid.Candidates[static_cast<size_t>(cell)] = symbol;
        Placed = {};
        Placed[word] = bit;
        if (Settled(cell)) return;
        // A hint captured by an earlier trial of the same cell stops every placement at once.
        if (seekHint && S.HintFound()) return;
        Propagate(cell, seekHint);
    }

    CandidateMask At(int cell) const { return Grid.Candidates[static_cast<size_t>(cell)]; }
    // The cells the last trial left with at most one symbol (open at the start).
    const Board<W>& PlacedCells() const { return Placed; }
    CandidateMask AtStart(int cell) const { return Start.Candidates[static_cast<size_t>(cell)]; }

private:
    // As PlaceCell, through the same StrikeFromPeers: every open peer holding the symbol
    // loses it, block, row and column in turn, each in cell order; a peer left with one
    // symbol is stacked, and the stack is drained last found first.
    void Propagate(int cell, bool seekHint) {
        std::array<std::int16_t, GridTables::MaxCells + 1> stack;
        int top = 0;
        auto& cand = Grid.Candidates;
        for (;;) {
            const CandidateMask symbol = cand[static_cast<size_t>(cell)];
            if (symbol != 0 &&
                StrikeFromPeers<W>(cand.data(), Grid.Open, P.Of[static_cast<size_t>(cell)].data(), symbol,
                                   [&](int peer, CandidateMask left, int) {
                                       Placed[WordOf(peer)] |= BitOf(peer);
                                       stack[static_cast<size_t>(++top)] = static_cast<std::int16_t>(peer);
                                       if (seekHint && !S.PlayerFilled(peer)) {
                                           // The step a logged trial would take as the hint:
                                           // record it and stop, as that trial would.
                                           S.CaptureTrialHint(peer, left);
                                           return true;
                                       }
                                       return Settled(peer);
                                   }))
                return;
            if (top < 1) return;
            cell = stack[static_cast<size_t>(top--)];
        }
    }

    // True when the cell just left with one symbol was the last watched one.
    bool Settled(int cell) { return WatchedIn[static_cast<size_t>(cell)] == Generation && --Pending == 0; }

    Run& S;
    const Peers<W>& P;
    const int Cells;
    std::array<std::uint32_t, GridTables::MaxCells + 1> WatchedIn{};
    std::uint32_t Generation = 1;
    int Pending = -1;
    TrialGrid<W> Start{};
    TrialGrid<W> Grid;
    Board<W> Pairs;   // the cells with two candidates at the start
    Board<W> Placed;  // see PlacedCells
};

template <int W>
bool Try(Run& run, const Peers<W>& peers) {
    const bool seekHint = run.CurrentOptions().HintMode;
    Trials<W> trials(run, peers);
    trials.Take(run.Grid());

    // The cells, open at the call, that every trial of the tried cell so far has left
    // with the same text of at most one symbol, in cell order, with that text: a cell is
    // forced when it is still here after the last trial.
    std::array<std::int16_t, GridTables::MaxCells> agreedCell;
    std::array<CandidateMask, GridTables::MaxCells> agreedText;
    int agreed = 0;
    bool tried = false;

    // Placed cells are passed over; so is a broken cell (no candidates, no trials).
    // The number of trials is the number of candidates, whatever the grid size.
    for (int o = 0; o < trials.OpenCount; ++o) {
        const int cell = trials.OpenCells[static_cast<size_t>(o)];
        const CandidateMask text = trials.AtStart(cell);
        tried = true;
        if (!seekHint && trials.Barren(cell)) {
            run.ForgetHint();
            continue;
        }

        int i = 1;
        for (unsigned rest = text; rest != 0; rest &= rest - 1, ++i) {
            // After the first trial only the cells that agree so far matter. In hint mode
            // every trial runs to its capture, which decides how the next trials run.
            if (i == 1 || seekHint) trials.WatchNothing();
            else trials.Watch(agreedCell.data(), agreed);
            trials.Attempt(cell, static_cast<CandidateMask>(rest & (~rest + 1u)), seekHint);
            if (i == 1) {
                agreed = 0;
                const Board<W>& settled = trials.PlacedCells();
                for (int w = 0; w < W; ++w) {
                    for (std::uint64_t bits = settled[static_cast<size_t>(w)]; bits != 0; bits &= bits - 1) {
                        const int j = w * 64 + std::countr_zero(bits) + 1;
                        agreedCell[static_cast<size_t>(agreed)] = static_cast<std::int16_t>(j);
                        agreedText[static_cast<size_t>(agreed)] = trials.At(j);
                        ++agreed;
                    }
                }
            } else {
                int kept = 0;
                for (int a = 0; a < agreed; ++a) {
                    if (trials.At(agreedCell[static_cast<size_t>(a)]) != agreedText[static_cast<size_t>(a)]) continue;
                    agreedCell[static_cast<size_t>(kept)] = agreedCell[static_cast<size_t>(a)];
                    agreedText[static_cast<size_t>(kept)] = agreedText[static_cast<size_t>(a)];
                    ++kept;
                }
                agreed = kept;
            }
            // Once no cell agrees, the remaining trials cannot force one.
            if (agreed == 0) break;
        }
        run.ForgetHint();

        // The first forced cell decides; when every trial emptied it there is no result.
        if (agreed == 0 || agreedText[0] == 0) continue;
        const int forced = agreedCell[0];
        const CandidateMask forcedText = agreedText[0];

        // The trials' placements were the last steps logged.
        run.CloseMethod();
        run.RunMethod(Method::TrialPlacement);
        SolveStep step = Run::Step(Method::TrialPlacement, UnitKind::None, forced, forcedText);
        step.Tried = text;
        step.Marker = Method::TrialPlacement;
        step.Justify(cell);
        step.Placed = CellMark{static_cast<std::int16_t>(forced), forcedText};
        step.Strike(forced, static_cast<CandidateMask>(run.Candidates(forced) & ~forcedText));
        run.Record(step);
        if (!run.HintFound()) {
            run.SetCandidates(forced, forcedText);
            run.PlaceCell(forced);
        }
        return true;
    }
    if (tried) run.CloseMethod();
    return false;
}

} // namespace

bool TryPlacements(Run& run) {
    return run.Tables().n == 4 ? Try<4>(run, PeerBoardsFor<4>()) : Try<2>(run, PeerBoardsFor<2>());
}

} // namespace kel
