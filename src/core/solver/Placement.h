#pragma once
// The one placement routine: a placed cell's symbol struck from its open peers that hold
// it, in the order of the scans (the block, then the rest of the row, then the rest of
// the column, each in cell order), every peer it leaves with one symbol (or none) handed
// to the caller, who stacks it and places it in turn.
//
// Two variants behind the one name, which strike the same peers in the same order:
//  - over a plain candidate array and the unit tables: for a grid of its own (the
//    first-impossible-given check, the log's replay of the steps);
//  - over per-symbol boards of the open cells (PeerBoards.h): the fast path of the
//    placements of the givens and of trial placement, which keep such boards.
// (The solver's placements after the givens keep the position masks as well; they strike
// through Solver::ScanPeers, which visits the same peers in the same order.)

#include <bit>
#include <cstdint>

#include "model/GridModel.h"
#include "solver/GridTables.h"
#include "solver/PeerBoards.h"

namespace kel {

// Strikes `symbols` from every open peer of `cell` that holds all of them. `single(peer,
// left)` is called for every peer left with at most one symbol; true from it stops the
// strikes at once, and StrikeFromPeers returns true.
template <class Single>
bool StrikeFromPeers(CandidateMask* cand, const GridTables& t, int cell, CandidateMask symbols, Single&& single) {
    if (symbols == 0) return false;
    const GridTables::Place& p = t.Of[static_cast<std::size_t>(cell)];
    const unsigned outside[3] = {t.AllPositions, t.RowOutsideBlock[static_cast<std::size_t>(cell)],
                                 t.ColumnOutsideBlock[static_cast<std::size_t>(cell)]};
    const int units[3] = {p.Block, p.Row, p.Column};
    for (int i = 0; i < 3; ++i) {
        for (unsigned at = outside[i]; at != 0; at &= at - 1) {
            const int peer = t.Cell(units[i], std::countr_zero(at));
            CandidateMask& m = cand[static_cast<std::size_t>(peer)];
            if (peer == cell || (m & (m - 1)) == 0 || (m & symbols) != symbols) continue;
            m = static_cast<CandidateMask>(m & ~symbols);
            if ((m & (m - 1)) == 0 && single(peer, m)) return true;
        }
    }
    return false;
}

// The same on boards: `open[s]` holds, per symbol s, the open cells holding it as a board
// of W words, kept true here (a peer's bit goes from the struck symbol's board, and from
// its last symbol's board once it holds one). `sets` are the cell's peer sets
// (PeerBoards<W>::Of[cell]); `single(peer, left, set)` is told the set the peer was found
// in (0 block, 1 row, 2 column).
template <int W, class Boards, class Single>
bool StrikeFromPeers(CandidateMask* cand, Boards& open, const std::uint64_t* sets, CandidateMask symbol,
                     Single&& single) {
    const int s = std::countr_zero(static_cast<unsigned>(symbol));
    auto& holders = open[static_cast<std::size_t>(s)];
    // The block's words, then the row's, then the column's; each word's hits are read
    // before its removals, which touch only the peers removed from.
#pragma GCC unroll 12
    for (int k = 0; k < 3 * W; ++k) {
        const int w = k % W;
        for (std::uint64_t hits = holders[static_cast<std::size_t>(w)] & sets[k]; hits != 0; hits &= hits - 1) {
            const int b = std::countr_zero(hits);
            const int peer = w * 64 + b + 1;
            const std::uint64_t clear = ~(std::uint64_t{1} << b);
            const auto left = static_cast<CandidateMask>(cand[peer] & ~symbol);
            cand[peer] = left;
            holders[static_cast<std::size_t>(w)] &= clear;
            if ((left & (left - 1)) != 0) continue;
            if (left != 0) open[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(left)))][static_cast<std::size_t>(w)] &= clear;
            if (single(peer, left, k / W)) return true;
        }
    }
    return false;
}

} // namespace kel
