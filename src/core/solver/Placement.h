#pragma once
// The one placement routine: a placed cell's symbol struck from its open peers that hold
// it, in the order of the scans (the block, then the rest of the row, then the rest of
// the column, each in cell order), every peer it leaves with one symbol (or none) handed
// to the caller, who stacks it and places it in turn.
//
// Three variants behind the one name, which strike the same peers in the same order:
//  - over a plain candidate array and the unit tables: for a grid of its own (the
//    first-impossible-given check, the log's replay of the steps);
//  - over a grid with its position masks (CandidateGrid), which it keeps true: the
//    solver's placements after the givens, which find the peers from the masks;
//  - over per-symbol boards of the open cells (PeerBoards.h): the fast path of the
//    placements of the givens, of trial placement and of the placements-alone check,
//    which keep such boards.

#include <bit>
#include <cstdint>

#include "model/GridModel.h"
#include "solver/GridTables.h"
#include "solver/PeerBoards.h"
#include "solver/RunState.h"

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

// The same on a grid with its position masks, kept true here (a struck symbol leaves the
// peer's bits in the masks of its three units, and a peer left with at most one symbol
// its bits in their open positions). `struck(place)` is told the place of every peer
// struck from; `single(peer, left, set)` is told the set the peer was found in (0 block,
// 1 row, 2 column). `OneSymbol`: `symbols` is one symbol, as nearly every placement
// strikes (its masks are then read without a loop).
template <bool OneSymbol = false, class Struck, class Single>
bool StrikeFromPeers(CandidateGrid& g, const GridTables& t, int cell, CandidateMask symbols, Struck&& struck,
                     Single&& single) {
    if (symbols == 0) return false;
    const GridTables::Place& p = t.Of[static_cast<std::size_t>(cell)];
    // The open peers holding every symbol, in the order of the scans. A removal changes
    // only the peer removed from, so each scan's peers can be read before it starts.
    const int units[3] = {p.Block, p.Row, p.Column};
    // (A cell placed with one symbol is open no longer; one with more is passed over.)
    const unsigned outside[3] = {OneSymbol ? t.AllPositions : t.AllPositions & ~(1u << p.InBlock), t.RowOutsideBlock[static_cast<std::size_t>(cell)],
                                 t.ColumnOutsideBlock[static_cast<std::size_t>(cell)]};
    const int first = std::countr_zero(static_cast<unsigned>(symbols));
    for (int i = 0; i < 3; ++i) {
        const int unit = units[i];
        unsigned hits = g.Open[static_cast<std::size_t>(unit)] & outside[i];
        if constexpr (OneSymbol)
            hits &= g.Where[static_cast<std::size_t>(unit * GridTables::MaxSide + first)];
        else
            for (unsigned rest = symbols; rest != 0; rest &= rest - 1)
                hits &= g.Where[static_cast<std::size_t>(unit * GridTables::MaxSide + std::countr_zero(rest))];
        for (; hits != 0; hits &= hits - 1) {
            const int peer = t.Cell(unit, std::countr_zero(hits));
            const auto left = static_cast<CandidateMask>(g.Candidates[static_cast<std::size_t>(peer)] & ~symbols);
            g.Candidates[static_cast<std::size_t>(peer)] = left;
            const GridTables::Place& q = t.Of[static_cast<std::size_t>(peer)];
            struck(q);
            for (unsigned rest = symbols; rest != 0; rest &= rest - 1) {
                const int s = OneSymbol ? first : std::countr_zero(rest);
                g.Where[static_cast<std::size_t>(q.RowAt + s)] &= static_cast<std::uint16_t>(~q.RowBit);
                g.Where[static_cast<std::size_t>(q.ColumnAt + s)] &= static_cast<std::uint16_t>(~q.ColumnBit);
                g.Where[static_cast<std::size_t>(q.BlockAt + s)] &= static_cast<std::uint16_t>(~q.BlockBit);
                if constexpr (OneSymbol) break;
            }
            if ((left & (left - 1)) != 0) continue;
            g.Open[q.Row] &= static_cast<std::uint16_t>(~q.RowBit);
            g.Open[q.Column] &= static_cast<std::uint16_t>(~q.ColumnBit);
            g.Open[q.Block] &= static_cast<std::uint16_t>(~q.BlockBit);
            if (single(peer, left, i)) return true;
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
