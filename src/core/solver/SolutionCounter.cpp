#include "solver/SolutionCounter.h"

#include <array>
#include <bit>
#include <cstdint>

#include "model/GridModel.h"
#include "solver/BandCounter.h"

namespace kel {

namespace {

// Depth-first search over a plain value: each branch works on a copy of the state, so
// nothing is undone. Beside every cell's candidates the state keeps, per unit and symbol,
// where in the unit the symbol can still go among the open cells. A placement takes its
// symbol from exactly the cells of its units that still hold it, and every change is
// checked at once: a cell left with one candidate and a symbol left with one place in a
// unit are placed in turn; a cell without candidates, or a symbol without a place in a
// unit that lacks it, ends the branch. The branch cell is the open cell with the fewest
// candidates.
template <int B>
class Search {
    static constexpr int N = B * B;
    static constexpr int C = N * N;
    static constexpr int Units = 3 * N;
    static constexpr std::uint32_t Full = (1u << N) - 1;

    struct Tables {
        std::array<std::array<std::uint8_t, N>, Units> Cells{};  // rows, columns, blocks
        // The cell's units, its position in each, where the unit's masks start in Where
        // (unit x N) and the mask that clears the cell's position.
        std::array<std::array<std::uint8_t, 3>, C> UnitOf{};
        std::array<std::array<std::uint8_t, 3>, C> PositionIn{};
        std::array<std::array<std::uint16_t, 3>, C> WhereAt{};
        std::array<std::array<std::uint16_t, 3>, C> Clear{};
    };

    static const Tables& TheTables() {
        static const Tables tables = [] {
            Tables t;
            for (int i = 0; i < N; ++i) {
                for (int j = 0; j < N; ++j) {
                    const int row = (i / B) * B + j / B, column = (i % B) * B + j % B;
                    const int cells[3] = {i * N + j, j * N + i, row * N + column};
                    for (int kind = 0; kind < 3; ++kind) {
                        const int unit = kind * N + i, cell = cells[kind];
                        t.Cells[static_cast<size_t>(unit)][static_cast<size_t>(j)] = static_cast<std::uint8_t>(cell);
                        t.UnitOf[static_cast<size_t>(cell)][static_cast<size_t>(kind)] = static_cast<std::uint8_t>(unit);
                        t.PositionIn[static_cast<size_t>(cell)][static_cast<size_t>(kind)] = static_cast<std::uint8_t>(j);
                        t.WhereAt[static_cast<size_t>(cell)][static_cast<size_t>(kind)] = static_cast<std::uint16_t>(unit * N);
                        t.Clear[static_cast<size_t>(cell)][static_cast<size_t>(kind)] = static_cast<std::uint16_t>(~(1u << j));
                    }
                }
            }
            return t;
        }();
        return tables;
    }

    struct State {
        std::array<std::uint16_t, C> Cand;
        // Where[unit * N + symbol]: positions of the unit's open cells holding the symbol.
        std::array<std::uint16_t, Units * N> Where;
        std::array<std::uint16_t, Units> Placed;  // symbols placed in each unit
        std::array<std::uint64_t, (C + 63) / 64> Done;  // cells placed
        int Open;
    };

    // Placements found and not yet made, cell x 65536 + symbol bit. A cell is found once
    // with one candidate and a symbol once with one place in a unit, so 4 x C entries do.
    using Pending = std::array<std::uint32_t, C * 4>;

    // What one branch's settling works with.
    struct Work {
        State& S;
        Pending& Queue;
        int Count = 0;
        // The units, and per unit the symbols, whose places changed since the last
        // box-line look.
        std::uint64_t ChangedUnits = 0;
        std::array<std::uint16_t, Units> ChangedSymbols{};
        // Where a contradiction was met: a unit without a place for a symbol it lacks or
        // with a symbol twice, or a cell without candidates (-1: none).
        int FailedUnit = -1;
        int FailedCell = -1;
        void Push(int cell, std::uint32_t bit) {
            Queue[static_cast<size_t>(Count++)] = static_cast<std::uint32_t>(cell) << 16 | bit;
        }
        void Changed(int u, int sym) {
            ChangedUnits |= std::uint64_t{1} << u;
            ChangedSymbols[static_cast<size_t>(u)] = static_cast<std::uint16_t>(ChangedSymbols[static_cast<size_t>(u)] | (1u << sym));
        }
    };

    static bool IsSingle(std::uint32_t m) { return (m & (m - 1)) == 0; }
    static bool IsDone(const State& s, int cell) {
        return (s.Done[static_cast<size_t>(cell / 64)] >> (cell % 64)) & 1u;
    }

    const Tables& T = TheTables();
    int Limit;
    int Found = 0;
    std::string* First;
    std::string* All;
    const CountBudget& Budget;
    std::chrono::steady_clock::time_point Deadline;
    std::uint64_t Nodes = 0;
    bool Spent = false;
    // The first search ends after this many branches, and the weighted one starts afresh.
    static constexpr std::uint64_t FirstSearchNodes = 20000;
    bool Restart = false;
    Pending Queue;

    // Counts one branch; true once the budget is spent or the count is stopped. The
    // clock and the stop are looked at every 256 branches (well under a millisecond).
    bool SpendBranch() {
        ++Nodes;
        if (!Weighted && Nodes > FirstSearchNodes) {
            Restart = true;
            return true;
        }
        if (Budget.Nodes != 0 && Nodes > Budget.Nodes) Spent = true;
        else if ((Nodes & 255u) == 0)
            Spent = (Budget.Stop && Budget.Stop()) ||
                    (Deadline != std::chrono::steady_clock::time_point::max() &&
                     std::chrono::steady_clock::now() >= Deadline);
        return Spent;
    }

    // The symbol (index sym) leaves the cell's place in its k-th unit. False when the unit
    // then has no place left for a symbol it lacks; a single place left is a placement to make.
    static bool Leave(Work& w, const Tables& t, int cell, int k, int sym) {
        State& s = w.S;
        std::uint16_t& where = s.Where[static_cast<size_t>(t.WhereAt[static_cast<size_t>(cell)][static_cast<size_t>(k)] + sym)];
        const unsigned left = where & t.Clear[static_cast<size_t>(cell)][static_cast<size_t>(k)];
        where = static_cast<std::uint16_t>(left);
        const int u = t.UnitOf[static_cast<size_t>(cell)][static_cast<size_t>(k)];
        w.Changed(u, sym);
        if ((left & (left - 1)) != 0) return true;
        if ((s.Placed[static_cast<size_t>(u)] >> sym) & 1u) return true;  // placed there already
        if (left == 0) {
            w.FailedUnit = u;
            return false;
        }
        w.Push(t.Cells[static_cast<size_t>(u)][static_cast<size_t>(std::countr_zero(left))], 1u << sym);
        return true;
    }

    // Takes symbol sym from an open cell; false on a contradiction. The places of the cell's
    // unit of kind `done` (0..2, or 3 for none) are already taken care of.
    static bool Strike(Work& w, const Tables& t, int cell, int sym, int done = 3) {
        State& s = w.S;
        const std::uint32_t left = s.Cand[static_cast<size_t>(cell)] & ~(1u << sym);
        s.Cand[static_cast<size_t>(cell)] = static_cast<std::uint16_t>(left);
        if (left == 0) {
            w.FailedCell = cell;
            return false;
        }
        if (IsSingle(left)) w.Push(cell, left);
        for (int k = 0; k < 3; ++k)
            if (k != done && !Leave(w, t, cell, k, sym)) return false;
        return true;
    }

    // Places the pending placements and all that follows from them; false on a contradiction.
    bool Settle(Work& w) const {
        State& s = w.S;
        while (w.Count > 0) {
            const std::uint32_t entry = w.Queue[static_cast<size_t>(--w.Count)];
            const int cell = static_cast<int>(entry >> 16);
            const std::uint32_t bit = entry & 0xFFFFu;
            const std::uint32_t cand = s.Cand[static_cast<size_t>(cell)];
            if ((cand & bit) == 0) {
                w.FailedCell = cell;
                return false;
            }
            if (IsDone(s, cell)) continue;  // placed meanwhile, with this symbol
            s.Done[static_cast<size_t>(cell / 64)] |= std::uint64_t{1} << (cell % 64);
            --s.Open;
            const int sym = std::countr_zero(bit);
            s.Cand[static_cast<size_t>(cell)] = static_cast<std::uint16_t>(bit);
            const auto& units = T.UnitOf[static_cast<size_t>(cell)];
            for (int k = 0; k < 3; ++k) {
                const int u = units[static_cast<size_t>(k)];
                if (s.Placed[static_cast<size_t>(u)] & bit) {  // twice in a unit
                    w.FailedUnit = u;
                    return false;
                }
                s.Placed[static_cast<size_t>(u)] = static_cast<std::uint16_t>(s.Placed[static_cast<size_t>(u)] | bit);
            }
            // The cell's other symbols leave its units.
            for (std::uint32_t rest = cand & ~bit; rest != 0; rest &= rest - 1) {
                const int other = std::countr_zero(rest);
                if (!Leave(w, T, cell, 0, other) || !Leave(w, T, cell, 1, other) || !Leave(w, T, cell, 2, other))
                    return false;
            }
            // The symbol leaves the cell's own place, then every other cell of its units
            // that holds it (a cell met in an earlier unit has lost it already).
            for (int k = 0; k < 3; ++k) {
                std::uint16_t& where = s.Where[static_cast<size_t>(T.WhereAt[static_cast<size_t>(cell)][static_cast<size_t>(k)] + sym)];
                where = static_cast<std::uint16_t>(where & T.Clear[static_cast<size_t>(cell)][static_cast<size_t>(k)]);
            }
            // The unit swept has the symbol placed: its places are simply all gone.
            for (int k = 0; k < 3; ++k) {
                const int u = units[static_cast<size_t>(k)];
                std::uint16_t& where = s.Where[static_cast<size_t>(u * N + sym)];
                const unsigned holders = where;
                where = 0;
                for (unsigned rest = holders; rest != 0; rest &= rest - 1) {
                    const int peer = T.Cells[static_cast<size_t>(u)][static_cast<size_t>(std::countr_zero(rest))];
                    if (!Strike(w, T, peer, sym, k)) return false;
                }
            }
        }
        return true;
    }

    // Box-line reductions: a symbol whose places in a block lie in one line leaves the rest
    // of that line, and one whose places in a line lie in one block leaves the rest of that
    // block. -1 on a contradiction, else how many candidates were struck.
    int Confine(Work& w) const {
        State& s = w.S;
        int struck = 0;
        // Places only shrink: a symbol whose places in a unit did not change confines
        // nothing new there.
        while (w.ChangedUnits != 0) {
            const int u = std::countr_zero(w.ChangedUnits);
            w.ChangedUnits &= w.ChangedUnits - 1;
            const std::uint32_t changed = w.ChangedSymbols[static_cast<size_t>(u)];
            w.ChangedSymbols[static_cast<size_t>(u)] = 0;
            const bool block = u >= 2 * N;
            for (std::uint32_t open = changed & ~std::uint32_t{s.Placed[static_cast<size_t>(u)]}; open != 0; open &= open - 1) {
                const int sym = std::countr_zero(open);
                const unsigned m = s.Where[static_cast<size_t>(u * N + sym)];
                const int first = std::countr_zero(m);
                int other = -1;      // the unit the places lie in
                unsigned keep = 0;   // its positions that lie in u
                if (block) {
                    const int i = u - 2 * N;  // block number: band i / B, stack i % B
                    if ((m & ~RowMask[static_cast<size_t>(first / B)]) == 0) {
                        other = (i / B) * B + first / B;
                        keep = SegmentMask[static_cast<size_t>(i % B)];
                    } else if ((m & ~ColumnMask[static_cast<size_t>(first % B)]) == 0) {
                        other = N + (i % B) * B + first % B;
                        keep = SegmentMask[static_cast<size_t>(i / B)];
                    }
                } else if ((m & ~SegmentMask[static_cast<size_t>(first / B)]) == 0) {
                    const int line = u < N ? u : u - N;
                    other = 2 * N + (u < N ? (line / B) * B + first / B : (first / B) * B + line / B);
                    keep = u < N ? RowMask[static_cast<size_t>(line % B)] : ColumnMask[static_cast<size_t>(line % B)];
                }
                if (other < 0) continue;
                for (unsigned rest = s.Where[static_cast<size_t>(other * N + sym)] & ~keep; rest != 0;
                     rest = s.Where[static_cast<size_t>(other * N + sym)] & ~keep) {
                    const int cell = T.Cells[static_cast<size_t>(other)][static_cast<size_t>(std::countr_zero(rest))];
                    if (!Strike(w, T, cell, sym)) return -1;
                    ++struck;
                }
            }
        }
        return struck;
    }
    // Positions of a line in the d-th block it crosses; of a block in its d-th row or column.
    static constexpr std::array<unsigned, B> SegmentMask = [] {
        std::array<unsigned, B> m{};
        for (int d = 0; d < B; ++d) m[static_cast<size_t>(d)] = ((1u << B) - 1) << (d * B);
        return m;
    }();
    static constexpr std::array<unsigned, B> RowMask = SegmentMask;
    static constexpr std::array<unsigned, B> ColumnMask = [] {
        std::array<unsigned, B> m{};
        for (int d = 0; d < B; ++d)
            for (int i = 0; i < B; ++i) m[static_cast<size_t>(d)] |= 1u << (i * B + d);
        return m;
    }();

    // Settles the pending placements and the box-line reductions until neither finds more.
    bool Propagate(Work& w) const {
        for (;;) {
            if (!Settle(w)) return false;
            const int struck = Confine(w);
            if (struck < 0) return false;
            if (struck == 0) return true;
        }
    }

    static void Write(const State& s, char* grid) {
        for (int cell = 0; cell < C; ++cell)
            grid[cell] = AllSymbols[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(s.Cand[static_cast<size_t>(cell)])))];
    }

    void Record(const State& s) {
        ++Found;
        if (All != nullptr) {
            All->resize(All->size() + C);
            Write(s, All->data() + All->size() - C);
        }
        if (Found != 1 || First == nullptr) return;
        First->resize(C);
        Write(s, First->data());
    }

    // Symbols in a byte of a mask (the program is built for any x86-64, without a
    // population-count instruction).
    static constexpr std::array<std::uint8_t, 256> Bits = [] {
        std::array<std::uint8_t, 256> bits{};
        for (int i = 1; i < 256; ++i)
            bits[static_cast<size_t>(i)] = static_cast<std::uint8_t>(bits[static_cast<size_t>(i / 2)] + (i & 1));
        return bits;
    }();

    bool Stopped() const { return Budget.Stop && Budget.Stop(); }

    // The second search (see Count) learns where contradictions arise: every unit starts
    // with weight 1 and gains 1 for each contradiction met in it (a cell without
    // candidates blames its three units), and the branch cell is the open cell with the
    // fewest candidates per weight of its units. Such a search soon works where the
    // givens contradict each other instead of roaming the empty part of the grid.
    bool Weighted = false;
    std::array<std::uint32_t, Units> Weight{};

    void Blame(const Work& w) {
        if (!Weighted) return;
        if (w.FailedUnit >= 0) ++Weight[static_cast<size_t>(w.FailedUnit)];
        if (w.FailedCell >= 0)
            for (const std::uint8_t u : T.UnitOf[static_cast<size_t>(w.FailedCell)]) ++Weight[u];
    }

    int WeightedChoice(const State& s) const {
        int best = -1;
        std::uint64_t bestCount = 1, bestWeight = 0;
        for (int cell = 0; cell < C; ++cell) {
            if (IsDone(s, cell)) continue;
            const std::uint32_t m = s.Cand[static_cast<size_t>(cell)];
            const std::uint64_t count = Bits[m & 0xFFu] + Bits[m >> 8];
            const auto& units = T.UnitOf[static_cast<size_t>(cell)];
            const std::uint64_t weight = std::uint64_t{Weight[units[0]]} + Weight[units[1]] + Weight[units[2]];
            // count / weight below the best one's, compared without division.
            if (best < 0 || count * bestWeight < bestCount * weight) {
                best = cell;
                bestCount = count;
                bestWeight = weight;
            }
        }
        return best;
    }

    // True once the limit is reached or the budget spent.
    bool Explore(const State& s) {
        if (s.Open == 0) {
            Record(s);
            return Found >= Limit;
        }
        // The open cell with the fewest candidates: on the 9x9 grid the first such cell; on
        // the 16x16 grid, whose searches grow much larger, the one whose symbols have the
        // fewest places left in its units, which cuts the search several times.
        int best = -1, fewest = N + 1, places = 0;
        if (Weighted) {
            best = WeightedChoice(s);
            fewest = 0;  // chosen
        }
        for (int cell = 0; cell < C && fewest != 0; ++cell) {
            if (IsDone(s, cell)) continue;
            const std::uint32_t m = s.Cand[static_cast<size_t>(cell)];
            const int count = Bits[m & 0xFFu] + Bits[m >> 8];
            if (count > fewest) continue;
            if constexpr (B == 3) {
                if (count == fewest) continue;
                fewest = count;
                best = cell;
                if (count == 2) break;
            } else {
                int around = 0;
                for (std::uint32_t rest = m; rest != 0; rest &= rest - 1) {
                    const int sym = std::countr_zero(rest);
                    for (int k = 0; k < 3; ++k) {
                        const unsigned where = s.Where[static_cast<size_t>(T.WhereAt[static_cast<size_t>(cell)][static_cast<size_t>(k)] + sym)];
                        around += Bits[where & 0xFFu] + Bits[where >> 8];
                    }
                }
                if (count == fewest && around >= places) continue;
                fewest = count;
                best = cell;
                places = around;
            }
        }
        for (std::uint32_t m = s.Cand[static_cast<size_t>(best)]; m != 0; m &= m - 1) {
            if (SpendBranch()) return true;
            State next = s;
            Work w{next, Queue};
            w.Push(best, m & (0u - m));
            if (!Propagate(w)) {
                Blame(w);
                continue;
            }
            if (Explore(next)) return true;
        }
        return false;
    }

public:
    Search(int limit, std::string* first, std::string* all, const CountBudget& budget)
        : Limit(limit), First(first), All(all), Budget(budget), Deadline(budget.Deadline) {
        if (Deadline == std::chrono::steady_clock::time_point::max() && budget.Seconds > 0)
            Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(budget.Seconds);
    }

    // Counts the solutions of the puzzle; with `without` (a symbol's index, and an open
    // cell) only those whose cell does not hold the symbol.
    CountResult Count(std::string_view puzzle, int withoutCell = -1, int withoutSymbol = -1) {
        const CountResult none{.Solutions = 0, .Decided = true, .Nodes = 0};
        State s;
        s.Placed.fill(0);
        s.Done.fill(0);
        s.Open = C;
        // The givens, placed at once: each unit holds each symbol once at most.
        for (int cell = 0; cell < C; ++cell) {
            const char ch = puzzle[static_cast<size_t>(cell)];
            if (ch == '0' || ch == '.') continue;
            const size_t index = AllSymbols.substr(0, N).find(ch);
            if (index == std::string_view::npos) return none;
            const auto bit = static_cast<std::uint16_t>(1u << index);
            for (const std::uint8_t u : T.UnitOf[static_cast<size_t>(cell)]) {
                if (s.Placed[u] & bit) return none;  // twice in a unit
                s.Placed[u] = static_cast<std::uint16_t>(s.Placed[u] | bit);
            }
            s.Cand[static_cast<size_t>(cell)] = bit;
            s.Done[static_cast<size_t>(cell / 64)] |= std::uint64_t{1} << (cell % 64);
            --s.Open;
        }
        // The open cells hold the symbols their units lack; then, per unit, the places of
        // each symbol among them. What the givens settle is pending, and every unit and
        // symbol is looked at once for box-line reductions: the propagation then reaches
        // the same grid as placing the givens one by one would.
        Work w{s, Queue};
        s.Where.fill(0);
        for (int cell = 0; cell < C; ++cell) {
            if (IsDone(s, cell)) continue;
            const auto& units = T.UnitOf[static_cast<size_t>(cell)];
            const std::uint32_t cand = Full & ~std::uint32_t{static_cast<std::uint16_t>(
                                                  s.Placed[units[0]] | s.Placed[units[1]] | s.Placed[units[2]])};
            if (cand == 0) return none;
            s.Cand[static_cast<size_t>(cell)] = static_cast<std::uint16_t>(cand);
            if (IsSingle(cand)) w.Push(cell, cand);
            for (int k = 0; k < 3; ++k) {
                const unsigned position = ~static_cast<unsigned>(T.Clear[static_cast<size_t>(cell)][static_cast<size_t>(k)]) & 0xFFFFu;
                std::uint16_t* where = &s.Where[T.WhereAt[static_cast<size_t>(cell)][static_cast<size_t>(k)]];
                for (std::uint32_t rest = cand; rest != 0; rest &= rest - 1)
                    where[std::countr_zero(rest)] = static_cast<std::uint16_t>(where[std::countr_zero(rest)] | position);
            }
        }
        for (int u = 0; u < Units; ++u) {
            for (std::uint32_t lacking = Full & ~std::uint32_t{s.Placed[static_cast<size_t>(u)]}; lacking != 0; lacking &= lacking - 1) {
                const int sym = std::countr_zero(lacking);
                const unsigned places = s.Where[static_cast<size_t>(u * N + sym)];
                if (places == 0) return none;  // no place left for a symbol the unit lacks
                if ((places & (places - 1)) == 0)
                    w.Push(T.Cells[static_cast<size_t>(u)][static_cast<size_t>(std::countr_zero(places))], 1u << sym);
            }
        }
        w.ChangedUnits = ~std::uint64_t{0} >> (64 - Units);
        w.ChangedSymbols.fill(static_cast<std::uint16_t>(Full));
        if (withoutCell >= 0 && withoutCell < C && withoutSymbol >= 0 && withoutSymbol < N && !IsDone(s, withoutCell) &&
            ((s.Cand[static_cast<size_t>(withoutCell)] >> withoutSymbol) & 1u) != 0 &&
            !Strike(w, T, withoutCell, withoutSymbol))
            return none;
        if (!Propagate(w)) return none;
        // A stopped count is decided only when it had nothing left to try.
        if (s.Open != 0 && Stopped()) return CountResult{.Solutions = 0, .Decided = false, .Nodes = 0};
        // The plain search settles nearly every puzzle within a few thousand branches. One
        // that takes longer is searched again from the start by the weighted search, which
        // forgets what the first found.
        const size_t listed = All ? All->size() : 0;
        Explore(s);
        if (Restart && !Spent) {
            Found = 0;
            if (All) All->resize(listed);
            Weighted = true;
            Weight.fill(1);
            Explore(s);
        }
        return CountResult{.Solutions = Found, .Decided = !Spent, .Nodes = Nodes};
    }
};

} // namespace

namespace {

// The 9x9 search by bands (BandCounter.h) is tried first; past this many branches it gives
// way to the general search below, whose second, weighted search copes with the puzzles
// on which a plain depth-first search roams.
constexpr std::uint64_t BandBranches = 20000;

// The general search within what is left of the budget after `spent` branches.
CountResult RunGeneral(std::string_view puzzle, int limit, std::string* first, std::string* all,
                       const CountBudget& budget, std::uint64_t spent, int withoutCell, int withoutSymbol) {
    CountBudget rest = budget;
    if (budget.Nodes != 0) rest.Nodes = budget.Nodes - spent;  // the callers leave some
    CountResult result = Search<3>(limit, first, all, rest).Count(puzzle, withoutCell, withoutSymbol);
    result.Nodes += spent;
    return result;
}

// Counts on the 9x9 grid. The search by bands finds the solutions in an order of its own:
// a first solution is taken from it when it is the one solution there is (or when the
// budget cannot tell which the general search finds first), and a list only when the
// caller does not mind the order.
CountResult RunNine(std::string_view puzzle, int limit, std::string* first, std::string* all, bool anyOrder,
                    const CountBudget& given, int withoutCell, int withoutSymbol) {
    if ((all != nullptr && !anyOrder) || (first != nullptr && limit < 2))
        return Search<3>(limit, first, all, given).Count(puzzle, withoutCell, withoutSymbol);
    // A deadline set in seconds runs from here, for both searches.
    CountBudget timed;
    const bool fromNow = given.Deadline == std::chrono::steady_clock::time_point::max() && given.Seconds > 0;
    if (fromNow) {
        timed = given;
        timed.Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(given.Seconds);
    }
    const CountBudget& budget = fromNow ? timed : given;
    const size_t listed = all ? all->size() : 0;
    BandCount bands =
        CountNineByBands(puzzle, limit, budget, BandBranches, all, withoutCell, withoutSymbol, first != nullptr);
    if (bands.GaveUp) {
        if (all) all->resize(listed);
        return RunGeneral(puzzle, limit, first, all, budget, BandBranches, withoutCell, withoutSymbol);
    }
    if (first != nullptr && bands.Result.Decided && bands.Result.Solutions >= 2 &&
        (budget.Nodes == 0 || bands.Result.Nodes < budget.Nodes)) {
        // The first solution as the general search finds it, if what is left of the budget
        // lets it finish.
        std::string general;
        const CountResult again = RunGeneral(puzzle, limit, &general, nullptr, budget, bands.Result.Nodes, withoutCell,
                                             withoutSymbol);
        if (again.Decided) {
            *first = std::move(general);
            return again;
        }
        bands.Result.Nodes = again.Nodes;
    }
    if (first != nullptr && bands.Result.Solutions >= 1) *first = std::move(bands.First);
    return bands.Result;
}

CountResult Run(std::string_view puzzle, int gridSize, int limit, std::string* first, std::string* all,
                const CountBudget& budget, int withoutCell = -1, int withoutSymbol = -1, bool anyOrder = false) {
    if (limit < 1) limit = 1;
    if (gridSize == 3 && puzzle.size() == 81)
        return RunNine(puzzle, limit, first, all, anyOrder, budget, withoutCell, withoutSymbol);
    if (gridSize == 4 && puzzle.size() == 256)
        return Search<4>(limit, first, all, budget).Count(puzzle, withoutCell, withoutSymbol);
    return CountResult{};
}

const CountBudget& NoBound() {
    static const CountBudget unbounded{};
    return unbounded;
}

} // namespace

CountBudget StandardBudget() { return CountBudget{.Nodes = StandardCountNodes}; }

CountBudget WaitingBudget(int seconds, std::function<bool()> stop) {
    return CountBudget{.Nodes = 0,
                       .Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds),
                       .Seconds = seconds,
                       .Stop = std::move(stop)};
}

CountResult CountWithin(std::string_view puzzle, int gridSize, int limit, const CountBudget& budget,
                        std::string* firstSolution) {
    return Run(puzzle, gridSize, limit, firstSolution, nullptr, budget);
}

CountResult CountWithout(std::string_view puzzle, int gridSize, int cell, char symbol, int limit,
                         const CountBudget& budget) {
    const std::size_t index = AllSymbols.substr(0, static_cast<std::size_t>(gridSize * gridSize)).find(symbol);
    if (cell < 0 || static_cast<std::size_t>(cell) >= puzzle.size() || index == std::string_view::npos ||
        (puzzle[static_cast<std::size_t>(cell)] != '0' && puzzle[static_cast<std::size_t>(cell)] != '.'))
        return Run(puzzle, gridSize, limit, nullptr, nullptr, budget);
    return Run(puzzle, gridSize, limit, nullptr, nullptr, budget, cell, static_cast<int>(index));
}

CountResult ListWithin(std::string_view puzzle, int gridSize, int limit, const CountBudget& budget,
                       std::string& grids) {
    return Run(puzzle, gridSize, limit, nullptr, &grids, budget);
}

CountResult CollectWithin(std::string_view puzzle, int gridSize, int limit, const CountBudget& budget,
                          std::string& grids) {
    return Run(puzzle, gridSize, limit, nullptr, &grids, budget, -1, -1, true);
}

int CountSolutions(std::string_view puzzle, int gridSize, int limit, std::string* firstSolution) {
    return Run(puzzle, gridSize, limit, firstSolution, nullptr, NoBound()).Solutions;
}

int ListSolutions(std::string_view puzzle, int gridSize, int limit, std::string& grids) {
    return Run(puzzle, gridSize, limit, nullptr, &grids, NoBound()).Solutions;
}

SolutionsCounted HowManySolutions(std::string_view puzzle, int gridSize, const CountBudget& budget) {
    const CountResult count = CountWithin(puzzle, gridSize, 3, budget);
    if (!count.Decided) return SolutionsCounted::Undecided;
    switch (count.Solutions) {
    case 0: return SolutionsCounted::None;
    case 1: return SolutionsCounted::One;
    case 2: return SolutionsCounted::Two;
    default: return SolutionsCounted::MoreThanTwo;
    }
}

} // namespace kel
