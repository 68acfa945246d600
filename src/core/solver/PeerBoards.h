#pragma once
// Cells as bits (cell k is bit k-1 of a board of W 64-bit words: 2 for the 9x9 grid, 4 for
// the 16x16 grid), and the peers a placement visits, in its three scans: the block, then
// the rest of the row, then the rest of the column. Placements that hold, per symbol, the
// open cells as such a board find the peers to strike with a few word operations.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/Geometry.h"
#include "solver/GridTables.h"

namespace kel {

template <int W>
struct PeerBoards {
    // Of[cell][set * W + w]: word w of the set (0 block, 1 row, 2 column).
    std::array<std::array<std::uint64_t, 3 * W>, GridTables::MaxCells + 1> Of{};

    explicit PeerBoards(int n) {
        const Geometry g(n);
        for (int cell = 1; cell <= g.CellCount(); ++cell) {
            const int r = g.RowOf(cell), c = g.ColumnOf(cell), b = g.BlockOf(cell);
            for (int other = 1; other <= g.CellCount(); ++other) {
                if (other == cell) continue;
                const int set = g.BlockOf(other) == b ? 0 : g.RowOf(other) == r ? 1 : g.ColumnOf(other) == c ? 2 : -1;
                if (set < 0) continue;
                Of[static_cast<std::size_t>(cell)][static_cast<std::size_t>(set * W + (other - 1) / 64)] |=
                    std::uint64_t{1} << ((other - 1) % 64);
            }
        }
    }
};

// The tables of the 9x9 grid (W = 2) or the 16x16 grid (W = 4), built once.
template <int W>
const PeerBoards<W>& PeerBoardsFor() {
    static_assert(W == 2 || W == 4);
    static const PeerBoards<W> boards(W == 2 ? 3 : 4);
    return boards;
}

} // namespace kel
