#include "solver/SeveralSolutions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "model/Geometry.h"

namespace kel {

namespace {

// True when grids f and s differ by a swap rectangle: cells (r1, c1), (r1, c2), (r2, c1),
// (r2, c2) with r1 and r2 in one band or c1 and c2 in one stack, where f holds a, b / b, a
// and s holds b, a / a, b.
bool DifferBySwap(const char* f, const char* s, const Geometry& g) {
    const int n = g.n, N = g.N;
    // The positions where the grids differ, per row (bit = column) and per column (bit = row).
    // Two solutions differ in few cells: eight cells are compared at once, and only the
    // groups that differ are looked at cell by cell.
    std::array<std::uint32_t, 16> rowDiff{}, columnDiff{};
    const int cells = g.CellCount();
    for (int at = 0; at < cells; at += 8) {
        const int count = std::min(8, cells - at);
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, f + at, static_cast<size_t>(count));
        std::memcpy(&b, s + at, static_cast<size_t>(count));
        if (a == b) continue;
        for (int i = 0; i < count; ++i) {
            if (f[at + i] == s[at + i]) continue;
            const int r = (at + i) / N, c = (at + i) % N;
            rowDiff[static_cast<size_t>(r)] |= 1u << c;
            columnDiff[static_cast<size_t>(c)] |= 1u << r;
        }
    }
    // Lines i and j (rows, or columns when `columns`), crossed at positions p and q.
    auto at = [&](const char* grid, bool columns, int line, int position) {
        return columns ? grid[position * N + line] : grid[line * N + position];
    };
    for (const bool columns : {false, true}) {
        const std::array<std::uint32_t, 16>& diff = columns ? columnDiff : rowDiff;
        for (int i = 0; i < N; ++i) {
            for (int j = i + 1; j < (i / n + 1) * n; ++j) {  // j in the band (stack) of i
                const std::uint32_t both = diff[static_cast<size_t>(i)] & diff[static_cast<size_t>(j)];
                if ((both & (both - 1)) == 0) continue;  // fewer than two crossings
                for (std::uint32_t rest = both; rest != 0; rest &= rest - 1) {
                    const int p = std::countr_zero(rest);
                    const char a = at(f, columns, i, p), b = at(f, columns, j, p);
                    if (at(s, columns, i, p) != b || at(s, columns, j, p) != a) continue;
                    for (std::uint32_t later = rest & (rest - 1); later != 0; later &= later - 1) {
                        const int q = std::countr_zero(later);
                        if (at(f, columns, i, q) == b && at(f, columns, j, q) == a && at(s, columns, i, q) == a &&
                            at(s, columns, j, q) == b)
                            return true;
                    }
                }
            }
        }
    }
    return false;
}

} // namespace

bool RunCanFinish(std::string_view grids, int count, int gridSize) {
    const Geometry g(gridSize);
    const auto cells = static_cast<size_t>(g.CellCount());
    if (count < 2 || grids.size() < cells * static_cast<size_t>(count)) return true;
    // A run can end on f only when every other solution differs from f by a swap.
    for (int k = 0; k < count; ++k) {
        const char* f = grids.data() + cells * static_cast<size_t>(k);
        bool swapsOnly = true;
        for (int other = 0; other < count && swapsOnly; ++other)
            if (other != k) swapsOnly = DifferBySwap(f, grids.data() + cells * static_cast<size_t>(other), g);
        if (swapsOnly) return true;
    }
    return false;
}

} // namespace kel
