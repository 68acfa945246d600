#include "solver/SolutionCounter.h"

#include <array>
#include <bit>
#include <cstdint>

namespace kel {

namespace {

constexpr std::string_view Alphabet = "123456789ABCDEFG";

// Depth-first search over a plain value: each branch works on a copy of the state, so
// nothing is undone. A placement strikes its symbol from the peers and places every peer
// left with one symbol; after that, every unit that lost a candidate is scanned for symbols with one place left.
// The branch cell is the open cell with the fewest candidates.
template <int B>
class Search {
    static constexpr int N = B * B;
    static constexpr int C = N * N;
    static constexpr int PeerCount = 2 * (N - 1) + (B - 1) * (B - 1);
    static constexpr std::uint32_t Full = (1u << N) - 1;

    struct Tables {
        std::array<std::array<std::uint8_t, PeerCount>, C> Peers{};
        std::array<std::array<std::uint8_t, N>, 3 * N> Units{};  // rows, columns, blocks
        std::array<std::array<std::uint8_t, 3>, C> UnitsOf{};    // row, column and block of a cell
        std::array<std::uint64_t, C> UnitBits{};                 // the same as bits
    };

    static const Tables& TheTables() {
        static const Tables tables = [] {
            Tables t;
            for (int i = 0; i < N; ++i) {
                for (int j = 0; j < N; ++j) {
                    t.Units[static_cast<size_t>(i)][static_cast<size_t>(j)] = static_cast<std::uint8_t>(i * N + j);
                    t.Units[static_cast<size_t>(N + i)][static_cast<size_t>(j)] = static_cast<std::uint8_t>(j * N + i);
                    const int row = (i / B) * B + j / B, column = (i % B) * B + j % B;
                    t.Units[static_cast<size_t>(2 * N + i)][static_cast<size_t>(j)] =
                        static_cast<std::uint8_t>(row * N + column);
                    t.UnitsOf[static_cast<size_t>(row * N + column)][2] = static_cast<std::uint8_t>(2 * N + i);
                }
            }
            for (int cell = 0; cell < C; ++cell) {
                const int r = cell / N, c = cell % N;
                t.UnitsOf[static_cast<size_t>(cell)][0] = static_cast<std::uint8_t>(r);
                t.UnitsOf[static_cast<size_t>(cell)][1] = static_cast<std::uint8_t>(N + c);
                for (const std::uint8_t u : t.UnitsOf[static_cast<size_t>(cell)])
                    t.UnitBits[static_cast<size_t>(cell)] |= std::uint64_t{1} << u;
                int n = 0;
                for (int other = 0; other < C; ++other) {
                    const int r2 = other / N, c2 = other % N;
                    const bool peer = other != cell &&
                                      (r2 == r || c2 == c || (r2 / B == r / B && c2 / B == c / B));
                    if (peer) t.Peers[static_cast<size_t>(cell)][static_cast<size_t>(n++)] = static_cast<std::uint8_t>(other);
                }
            }
            return t;
        }();
        return tables;
    }

    // Outside Place, a cell is placed exactly when it holds one candidate.
    struct State {
        std::array<std::uint16_t, C> Cand;
        std::array<std::uint16_t, 3 * N> Used;  // symbols placed in each unit
        std::uint64_t Dirty;                     // units changed since their last scan
        int OpenCount;
    };

    static bool IsSingle(std::uint32_t m) { return (m & (m - 1)) == 0; }

    const Tables& T = TheTables();
    int Limit;
    int Found = 0;
    std::string* First;

    // Places symbol bit in an open cell and every peer that is left with one symbol.
    bool Place(State& s, int cell, std::uint32_t bit) const {
        if ((s.Cand[static_cast<size_t>(cell)] & bit) == 0) return false;
        s.Cand[static_cast<size_t>(cell)] = static_cast<std::uint16_t>(bit);
        std::array<std::uint8_t, C> stack;
        int top = 0;
        stack[static_cast<size_t>(top++)] = static_cast<std::uint8_t>(cell);
        while (top > 0) {
            const int c = stack[static_cast<size_t>(--top)];
            const std::uint32_t b = s.Cand[static_cast<size_t>(c)];
            --s.OpenCount;
            for (const std::uint8_t u : T.UnitsOf[static_cast<size_t>(c)]) s.Used[u] |= static_cast<std::uint16_t>(b);
            s.Dirty |= T.UnitBits[static_cast<size_t>(c)];
            for (const std::uint8_t p : T.Peers[static_cast<size_t>(c)]) {
                const std::uint32_t m = s.Cand[p];
                if ((m & b) == 0) continue;
                // A peer holding only this symbol is placed with it or waits to be: a clash.
                if (m == b) return false;
                const std::uint32_t left = m & ~b;
                s.Cand[p] = static_cast<std::uint16_t>(left);
                s.Dirty |= T.UnitBits[p];
                if (IsSingle(left)) stack[static_cast<size_t>(top++)] = p;
            }
        }
        return true;
    }

    // Places every symbol that has one place left in a unit, until none is left. Only units
    // that lost a candidate since their last scan are scanned again.
    bool PlaceHiddenSingles(State& s) const {
        while (s.Dirty != 0) {
            const int u = std::countr_zero(s.Dirty);
            s.Dirty &= s.Dirty - 1;
            const auto& unit = T.Units[static_cast<size_t>(u)];
            std::uint32_t once = 0, twice = 0;
            for (const std::uint8_t cell : unit) {
                const std::uint32_t m = s.Cand[cell];
                twice |= once & m;
                once |= m;
            }
            if (once != Full) return false;  // a symbol has no place left
            std::uint32_t singles = once & ~twice & ~std::uint32_t{s.Used[static_cast<size_t>(u)]};
            while (singles != 0) {
                const std::uint32_t bit = singles & (0u - singles);
                singles &= singles - 1;
                if (s.Used[static_cast<size_t>(u)] & bit) continue;  // placed meanwhile by propagation
                int at = -1;
                for (const std::uint8_t cell : unit) {
                    if (s.Cand[cell] & bit) {
                        at = cell;
                        break;
                    }
                }
                if (at < 0 || !Place(s, at, bit)) return false;
            }
        }
        return true;
    }

    void Record(const State& s) {
        ++Found;
        if (Found != 1 || First == nullptr) return;
        First->resize(C);
        for (int cell = 0; cell < C; ++cell)
            (*First)[static_cast<size_t>(cell)] =
                Alphabet[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(s.Cand[static_cast<size_t>(cell)])))];
    }

    // True once the limit is reached.
    bool Explore(const State& s) {
        int best = -1, fewest = N + 1;
        for (int cell = 0; cell < C; ++cell) {
            const std::uint32_t m = s.Cand[static_cast<size_t>(cell)];
            if (IsSingle(m)) continue;
            const int count = std::popcount(m);
            if (count < fewest) {
                fewest = count;
                best = cell;
                if (count == 2) break;
            }
        }
        if (best < 0) {
            Record(s);
            return Found >= Limit;
        }
        for (std::uint32_t m = s.Cand[static_cast<size_t>(best)]; m != 0; m &= m - 1) {
            State next = s;
            if (Place(next, best, m & (0u - m)) && PlaceHiddenSingles(next) && Explore(next)) return true;
        }
        return false;
    }

public:
    Search(int limit, std::string* first) : Limit(limit), First(first) {}

    int Count(std::string_view puzzle) {
        State s;
        s.Cand.fill(static_cast<std::uint16_t>(Full));
        s.Used.fill(0);
        s.Dirty = (std::uint64_t{1} << (3 * N)) - 1;
        s.OpenCount = C;
        for (int cell = 0; cell < C; ++cell) {
            const char ch = puzzle[static_cast<size_t>(cell)];
            if (ch == '0' || ch == '.') continue;
            const size_t index = Alphabet.substr(0, N).find(ch);
            if (index == std::string_view::npos) return 0;
            const std::uint32_t bit = 1u << index;
            if (s.Cand[static_cast<size_t>(cell)] == bit) continue;  // placed already by propagation
            if (!Place(s, cell, bit)) return 0;
        }
        if (!PlaceHiddenSingles(s)) return 0;
        Explore(s);
        return Found;
    }
};

} // namespace

int CountSolutions(std::string_view puzzle, int gridSize, int limit, std::string* firstSolution) {
    if (limit < 1) limit = 1;
    if (gridSize == 3 && puzzle.size() == 81) return Search<3>(limit, firstSolution).Count(puzzle);
    if (gridSize == 4 && puzzle.size() == 256) return Search<4>(limit, firstSolution).Count(puzzle);
    return 0;
}

} // namespace kel
