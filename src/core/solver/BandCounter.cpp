#include "solver/BandCounter.h"

#include <array>
#include <bit>
#include <chrono>
#include <utility>

namespace kel {

namespace {

// The grid as 27 words, one per symbol and band (three rows): bit r * 9 + c of word
// symbol * 3 + band is set while the symbol can still go in row r of the band, column c.
// A symbol takes in each band one cell per row, in three different blocks, and in the
// three bands nine different columns. Every change to a word is checked against that:
//  - the pieces of a row within a block that can hold the symbol must allow one piece per
//    row in three different blocks (a pairing of rows and blocks); a piece in no such
//    pairing is struck, and a band without a pairing ends the branch;
//  - a row with one cell left holds the symbol there, and the cell loses its other symbols;
//  - a block whose cells for the symbol lie in one column claims that column: the other
//    bands lose it;
//  - a column that only this band offers must hold the symbol here, so its block keeps
//    only that column; a column that no band offers ends the branch.
// When the words settle, a cell with one symbol left holds it, and a cell with none ends
// the branch. The branch cell is the open cell with the fewest symbols (two when any has).
class BandSearch {
    static constexpr std::uint32_t Band = (1u << 27) - 1;
    static constexpr std::uint32_t Columns = 0x1FF;
    static constexpr std::uint32_t EveryRow = 1u | 1u << 9 | 1u << 18;  // a column's bits, times
    static constexpr int Words = 27;

    struct State {
        std::array<std::uint32_t, Words> F;
        std::array<std::uint32_t, 3> Placed;  // cells that hold their symbol, per band
        std::array<std::uint32_t, Words> Settled;  // each word as its last settling left it
    };

    struct Tables {
        std::array<std::uint8_t, 512> RowBlocks{};   // a row's nine bits -> blocks it meets
        std::array<std::uint32_t, 512> Paired{};     // row x block pieces -> cells in a pairing
        std::array<std::uint16_t, 512> Claimed{};    // columns -> those alone in their block
        std::array<std::uint32_t, 512> Forced{};     // columns only here -> cells their blocks keep
        std::array<std::uint16_t, 512> Single{};     // a row's nine bits -> themselves when one
    };

    static const Tables& TheTables() {
        static const Tables tables = [] {
            Tables t;
            for (std::uint32_t x = 0; x < 512; ++x) {
                if ((x & (x - 1)) == 0) t.Single[x] = static_cast<std::uint16_t>(x);
                for (int k = 0; k < 3; ++k) {
                    const std::uint32_t group = (x >> (3 * k)) & 7u;
                    if (group != 0) t.RowBlocks[x] = static_cast<std::uint8_t>(t.RowBlocks[x] | 1u << k);
                    if (group != 0 && (group & (group - 1)) == 0)
                        t.Claimed[x] = static_cast<std::uint16_t>(t.Claimed[x] | group << (3 * k));
                    const std::uint32_t block = (7u * EveryRow) << (3 * k);
                    if (group == 0) t.Forced[x] |= block;
                    else if ((group & (group - 1)) == 0) t.Forced[x] |= (group << (3 * k)) * EveryRow;
                }
                // Piece r * 3 + k: row r within block k.
                static constexpr int Pairings[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
                std::uint32_t pieces = 0;
                for (const auto& p : Pairings) {
                    const std::uint32_t used = 1u << p[0] | 1u << (3 + p[1]) | 1u << (6 + p[2]);
                    if ((x & used) == used) pieces |= used;
                }
                for (int piece = 0; piece < 9; ++piece)
                    if ((pieces >> piece) & 1u) t.Paired[x] |= 7u << (9 * (piece / 3) + 3 * (piece % 3));
            }
            return t;
        }();
        return tables;
    }

    static std::uint32_t Fold(std::uint32_t w) { return (w | w >> 9 | w >> 18) & Columns; }

    const Tables& T = TheTables();
    int Limit;
    const CountBudget& Budget;
    std::chrono::steady_clock::time_point Deadline;
    std::uint64_t Cap;
    std::string* All;
    bool WantFirst;

    int Found = 0;
    std::uint64_t Nodes = 0;
    bool Spent = false;   // the budget ran out or the count was stopped
    bool GaveUp = false;  // the cap was passed
    std::array<char, 81> First{};  // the first solution found (a count asks for no memory)

    // Counts one branch; true once the budget is spent, the count stopped or the cap passed.
    // The clock and the stop are looked at every 256 branches.
    bool SpendBranch() {
        ++Nodes;
        if (Budget.Nodes != 0 && Nodes > Budget.Nodes) Spent = true;
        else if (Nodes > Cap) GaveUp = true;
        else if ((Nodes & 255u) == 0)
            Spent = (Budget.Stop && Budget.Stop()) ||
                    (Deadline != std::chrono::steady_clock::time_point::max() &&
                     std::chrono::steady_clock::now() >= Deadline);
        return Spent || GaveUp;
    }

    // What placing a symbol in a cell of a band clears in its word: the cell's row and block.
    static constexpr std::array<std::uint32_t, 27> RowAndBlock = [] {
        std::array<std::uint32_t, 27> m{};
        for (int at = 0; at < 27; ++at)
            m[static_cast<size_t>(at)] = Columns << (9 * (at / 9)) | (7u * EveryRow) << (3 * (at % 9 / 3));
        return m;
    }();

    // The symbol goes in the cell (bit `cell` of the band's word); false when it cannot.
    static bool Place(State& s, int word, std::uint32_t cell) {
        std::uint32_t& f = s.F[static_cast<size_t>(word)];
        if ((f & cell) == 0) return false;
        f = (f & ~RowAndBlock[static_cast<size_t>(std::countr_zero(cell))]) | cell;
        return true;
    }

    // The other two words of a word's symbol, and its band.
    struct Kin {
        std::uint8_t W1, W2, Band;
    };
    static constexpr std::array<Kin, Words> KinOf = [] {
        std::array<Kin, Words> kin{};
        for (int word = 0; word < Words; ++word) {
            const int symbol = word / 3, band = word % 3;
            kin[static_cast<size_t>(word)] = Kin{static_cast<std::uint8_t>(symbol * 3 + (band + 1) % 3),
                                                 static_cast<std::uint8_t>(symbol * 3 + (band + 2) % 3),
                                                 static_cast<std::uint8_t>(band)};
        }
        return kin;
    }();

    // Narrows a word to `keep`; a word that changes is marked in `dirty`.
    static void Narrow(State& s, int word, std::uint32_t keep, std::uint32_t& dirty) {
        const std::uint32_t f = s.F[static_cast<size_t>(word)];
        s.F[static_cast<size_t>(word)] = f & keep;
        dirty |= std::uint32_t{(f & keep) != f} << word;
    }

    // Brings a changed word in line with the rules of its own band and symbol: pairings,
    // claimed columns and rows of one cell. False on a contradiction.
    bool Settle(State& s, int word, std::uint32_t& dirty) const {
        std::uint32_t a = s.F[static_cast<size_t>(word)];
        const std::uint32_t pieces = std::uint32_t{T.RowBlocks[a & Columns]} |
                                     std::uint32_t{T.RowBlocks[(a >> 9) & Columns]} << 3 |
                                     std::uint32_t{T.RowBlocks[a >> 18]} << 6;
        a &= T.Paired[pieces];
        if (a == 0) return false;
        s.F[static_cast<size_t>(word)] = a;
        if (a == s.Settled[static_cast<size_t>(word)]) return true;
        s.Settled[static_cast<size_t>(word)] = a;
        const Kin kin = KinOf[static_cast<size_t>(word)];
        const std::uint32_t keep = ~(std::uint32_t{T.Claimed[Fold(a)]} * EveryRow);
        Narrow(s, kin.W1, keep, dirty);
        Narrow(s, kin.W2, keep, dirty);
        const std::uint32_t single = std::uint32_t{T.Single[a & Columns]} |
                                     std::uint32_t{T.Single[(a >> 9) & Columns]} << 9 |
                                     std::uint32_t{T.Single[a >> 18]} << 18;
        const std::uint32_t placed = single & ~s.Placed[kin.Band];
        if (placed != 0) {
            s.Placed[kin.Band] |= placed;
            for (int other = kin.Band; other < Words; other += 3) Narrow(s, other, ~placed, dirty);
            s.F[static_cast<size_t>(word)] = a;
            dirty &= ~(1u << word);
        }
        return true;
    }

    bool Solved(const State& s) const { return (s.Placed[0] & s.Placed[1] & s.Placed[2]) == Band; }

    // The columns of every symbol: one that no band offers ends the branch, and one that a
    // single band offers keeps that band's block to it. False on a contradiction.
    bool CheckColumns(State& s, std::uint32_t& dirty) const {
        for (int word = 0; word < Words; word += 3) {
            const std::uint32_t c0 = Fold(s.F[static_cast<size_t>(word)]), c1 = Fold(s.F[static_cast<size_t>(word + 1)]),
                                c2 = Fold(s.F[static_cast<size_t>(word + 2)]);
            if ((c0 | c1 | c2) != Columns) return false;
            Narrow(s, word, T.Forced[c0 & ~(c1 | c2)], dirty);
            Narrow(s, word + 1, T.Forced[c1 & ~(c0 | c2)], dirty);
            Narrow(s, word + 2, T.Forced[c2 & ~(c0 | c1)], dirty);
        }
        return true;
    }

    // Settles every changed word, then looks at the columns and at the cells left with one
    // symbol, until nothing changes; false on a contradiction.
    bool Propagate(State& s, std::uint32_t dirty) const {
        for (;;) {
            while (dirty != 0) {
                const int word = std::countr_zero(dirty);
                dirty &= dirty - 1;
                if (!Settle(s, word, dirty)) return false;
            }
            if (Solved(s)) return true;
            if (!CheckColumns(s, dirty)) return false;
            if (dirty != 0) continue;
            for (int band = 0; band < 3; ++band) {
                std::uint32_t once = 0, twice = 0;
                for (int word = band; word < Words; word += 3) {
                    const std::uint32_t f = s.F[static_cast<size_t>(word)];
                    twice |= once & f;
                    once |= f;
                }
                const std::uint32_t open = ~s.Placed[static_cast<size_t>(band)] & Band;
                if ((open & ~once) != 0) return false;  // a cell without symbols
                const std::uint32_t singles = open & once & ~twice;
                if (singles == 0) continue;
                for (int word = band; word < Words; word += 3) {
                    for (std::uint32_t m = s.F[static_cast<size_t>(word)] & singles; m != 0; m &= m - 1)
                        if (!Place(s, word, m & (0u - m))) return false;
                    if ((s.F[static_cast<size_t>(word)] & singles) != 0) dirty |= 1u << word;
                }
            }
            if (dirty == 0) return true;
        }
    }

    void Write(const State& s, char* grid) const {
        for (int word = 0; word < Words; ++word)
            for (std::uint32_t m = s.F[static_cast<size_t>(word)]; m != 0; m &= m - 1)
                grid[(word % 3) * 27 + std::countr_zero(m)] = static_cast<char>('1' + word / 3);
    }

    // The open cell with the fewest symbols, the first in reading order among those: its
    // band and bit. Each cell's count of symbols is added up in four bit planes at once.
    std::pair<int, std::uint32_t> BranchCell(const State& s) const {
        std::array<std::array<std::uint32_t, 4>, 3> planes{};
        for (int band = 0; band < 3; ++band) {
            std::uint32_t b0 = 0, b1 = 0, b2 = 0, b3 = 0;
            for (int word = band; word < Words; word += 3) {
                const std::uint32_t f = s.F[static_cast<size_t>(word)];
                const std::uint32_t c0 = b0 & f, c1 = b1 & c0, c2 = b2 & c1;
                b0 ^= f;
                b1 ^= c0;
                b2 ^= c1;
                b3 |= c2;
            }
            const std::uint32_t open = ~s.Placed[static_cast<size_t>(band)] & Band;
            const std::uint32_t two = open & ~b0 & b1 & ~b2 & ~b3;
            if (two != 0) return {band, two & (0u - two)};
            planes[static_cast<size_t>(band)] = {b0 & open, b1 & open, b2 & open, b3 & open};
        }
        for (unsigned count = 3; count <= 9; ++count) {
            for (int band = 0; band < 3; ++band) {
                const auto& p = planes[static_cast<size_t>(band)];
                std::uint32_t m = Band;
                for (size_t bit = 0; bit < 4; ++bit) m &= ((count >> bit) & 1u) ? p[bit] : ~p[bit];
                if (m != 0) return {band, m & (0u - m)};
            }
        }
        return {0, 0};  // not reached: an open cell has 2 to 9 symbols after the propagation
    }

    // True once the limit is reached or the search ends without an answer.
    bool Explore(const State& s) {
        if (Solved(s)) {
            ++Found;
            if (All != nullptr) {
                All->resize(All->size() + 81);
                Write(s, All->data() + All->size() - 81);
            }
            if (Found == 1) Write(s, First.data());
            return Found >= Limit;
        }
        const auto [band, cell] = BranchCell(s);
        for (int word = band; word < Words; word += 3) {
            if ((s.F[static_cast<size_t>(word)] & cell) == 0) continue;
            if (SpendBranch()) return true;
            State next = s;
            Place(next, word, cell);
            if (Propagate(next, 1u << word) && Explore(next)) return true;
        }
        return false;
    }

    // False when the givens clash, a character is not a symbol, or the propagation of the
    // givens finds a contradiction: the puzzle has no solution.
    bool Start(std::string_view puzzle, int withoutCell, int withoutSymbol, State& s) const {
        s.F.fill(Band);
        s.Settled.fill(Band);
        s.Placed.fill(0);
        std::array<std::uint16_t, 27> used{};  // symbols per row, column and block
        for (int cell = 0; cell < 81; ++cell) {
            const char ch = puzzle[static_cast<size_t>(cell)];
            if (ch == '0' || ch == '.') continue;
            if (ch < '1' || ch > '9') return false;
            const int symbol = ch - '1';
            const int r = cell / 9, c = cell % 9;
            for (const int unit : {r, 9 + c, 18 + (r / 3) * 3 + c / 3}) {
                if ((used[static_cast<size_t>(unit)] >> symbol) & 1u) return false;
                used[static_cast<size_t>(unit)] = static_cast<std::uint16_t>(used[static_cast<size_t>(unit)] | 1u << symbol);
            }
            Place(s, symbol * 3 + r / 3, 1u << (cell % 27));
        }
        if (withoutCell >= 0 && withoutCell < 81 && withoutSymbol >= 0 && withoutSymbol < 9) {
            const char ch = puzzle[static_cast<size_t>(withoutCell)];
            if (ch == '0' || ch == '.')
                s.F[static_cast<size_t>(withoutSymbol * 3 + withoutCell / 27)] &= ~(1u << (withoutCell % 27));
        }
        return Propagate(s, (1u << Words) - 1);
    }

public:
    BandSearch(int limit, const CountBudget& budget, std::uint64_t cap, std::string* all, bool wantFirst)
        : Limit(limit), Budget(budget), Deadline(budget.Deadline), Cap(cap), All(all), WantFirst(wantFirst) {
        if (Deadline == std::chrono::steady_clock::time_point::max() && budget.Seconds > 0)
            Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(budget.Seconds);
    }

    BandCount Count(std::string_view puzzle, int withoutCell, int withoutSymbol) {
        BandCount count;
        State s;
        if (!Start(puzzle, withoutCell, withoutSymbol, s)) return count;
        // A stopped count is decided only when it had nothing left to try.
        if (!Solved(s) && Budget.Stop && Budget.Stop()) Spent = true;
        else Explore(s);
        count.Result = CountResult{.Solutions = Found, .Decided = !Spent && !GaveUp, .Nodes = Nodes};
        count.GaveUp = GaveUp && !Spent;
        if (WantFirst && Found > 0) count.First.assign(First.data(), First.size());
        return count;
    }
};

} // namespace

BandCount CountNineByBands(std::string_view puzzle, int limit, const CountBudget& budget, std::uint64_t branchCap,
                           std::string* listed, int withoutCell, int withoutSymbol, bool wantFirst) {
    if (puzzle.size() != 81) return BandCount{};
    return BandSearch(limit < 1 ? 1 : limit, budget, branchCap, listed, wantFirst)
        .Count(puzzle, withoutCell, withoutSymbol);
}

} // namespace kel
