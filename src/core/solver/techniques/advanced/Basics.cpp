// The basic techniques as the tier's helpers reproduce them: what a position looks like
// where the seven methods are stuck, for the benchmarks and tests that measure the tier
// there.
//
// SettleBasics repeats, cheapest first and back to the start after every success:
// singles (SettleSingles), confinements (a symbol of a line within one block leaves the
// block's other cells; of a block within one line, the line's other cells), hidden
// subsets (K = 2, 3, 4 symbols of a unit with the same K places or fewer keep those cells
// to themselves), naked pairs (two cells of a unit with the same two candidates take them
// from the unit's other cells) and trial placements (each candidate of an open cell is
// placed in turn with the cascade of cells left with one candidate, which goes on past a
// cell left empty; the first cell that every trial leaves with the same one candidate
// takes it, none when every trial empties that cell). Every deduction holds in any
// solution of the position (a trial that empties a cell only asks more), so none strikes
// a candidate of the solution. It stops when none applies, when the grid is complete, or
// when a cell or unit has no place left (Broken).
#include <bit>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

namespace {

bool Strike(Position& p, int cell, unsigned symbols) {
    auto& m = p.Candidates[static_cast<std::size_t>(cell)];
    if ((m & symbols) == 0) return false;
    m = static_cast<CandidateMask>(m & ~symbols);
    return true;
}

// Symbols of the unit not yet placed, and each one's places in the unit (bit i: cell i).
struct UnitPlaces {
    unsigned Unplaced = 0;
    std::array<unsigned, GridTables::MaxSide> Where{};
};
UnitPlaces PlacesIn(const Position& p, int u) {
    UnitPlaces out;
    unsigned placed = 0;
    for (int i = 0; i < p.N(); ++i) {
        const int c = p.Tab->Cell(u, i);
        if (!p.Open(c)) {
            placed |= p.At(c);
            continue;
        }
        for (unsigned rest = p.At(c); rest != 0; rest &= rest - 1)
            out.Where[static_cast<std::size_t>(std::countr_zero(rest))] |= 1u << i;
    }
    out.Unplaced = ((1u << p.N()) - 1) & ~placed;
    return out;
}

} // namespace

bool ApplyConfinement(Position& p) {
    const int N = p.N();
    bool any = false;
    for (int u = 0; u < p.Tab->Units; ++u) {
        const bool block = u >= 2 * N;
        const UnitPlaces up = PlacesIn(p, u);
        for (unsigned rest = up.Unplaced; rest != 0; rest &= rest - 1) {
            const int s = std::countr_zero(rest);
            const unsigned where = up.Where[static_cast<std::size_t>(s)];
            if (std::popcount(where) < 2) continue;
            int within = -1;
            bool oneRow = true, oneColumn = true, oneBlock = true;
            const auto& first = p.Tab->Of[static_cast<std::size_t>(p.Tab->Cell(u, std::countr_zero(where)))];
            for (unsigned w = where; w != 0; w &= w - 1) {
                const auto& place = p.Tab->Of[static_cast<std::size_t>(p.Tab->Cell(u, std::countr_zero(w)))];
                oneRow = oneRow && place.Row == first.Row;
                oneColumn = oneColumn && place.Column == first.Column;
                oneBlock = oneBlock && place.Block == first.Block;
            }
            if (block && oneRow) within = first.Row;
            else if (block && oneColumn) within = first.Column;
            else if (!block && oneBlock) within = first.Block;
            if (within < 0) continue;
            for (int i = 0; i < N; ++i) {
                const int c = p.Tab->Cell(within, i);
                const auto& place = p.Tab->Of[static_cast<std::size_t>(c)];
                const int inU = block ? place.Block : u < N ? place.Row : place.Column;
                if (inU != u && p.Open(c)) any = Strike(p, c, 1u << s) || any;
            }
        }
    }
    return any;
}

bool ApplyHiddenSubsets(Position& p, int largest) {
    const int N = p.N();
    bool any = false;
    for (int u = 0; u < p.Tab->Units; ++u) {
        const UnitPlaces up = PlacesIn(p, u);
        std::vector<int> symbols;
        for (unsigned rest = up.Unplaced; rest != 0; rest &= rest - 1) {
            const int s = std::countr_zero(rest);
            const int count = std::popcount(up.Where[static_cast<std::size_t>(s)]);
            if (count >= 2 && count <= largest) symbols.push_back(s);
        }
        const int n = static_cast<int>(symbols.size());
        // Subsets of 2..largest symbols, by index, whose places together number as many.
        std::vector<int> pick;
        auto visit = [&](auto&& self, int from, unsigned places, unsigned chosen) -> void {
            const int k = static_cast<int>(pick.size());
            if (k >= 2 && std::popcount(places) == k) {
                for (unsigned w = places; w != 0; w &= w - 1) {
                    const int c = p.Tab->Cell(u, std::countr_zero(w));
                    any = Strike(p, c, p.At(c) & ~chosen) || any;
                }
                return;
            }
            if (k == largest) return;
            for (int i = from; i < n; ++i) {
                const int s = symbols[static_cast<std::size_t>(i)];
                const unsigned more = places | up.Where[static_cast<std::size_t>(s)];
                if (std::popcount(more) > largest) continue;
                pick.push_back(s);
                self(self, i + 1, more, chosen | (1u << s));
                pick.pop_back();
            }
        };
        visit(visit, 0, 0u, 0u);
        (void)N;
    }
    return any;
}

bool ApplyNakedPairs(Position& p) {
    const int N = p.N();
    bool any = false;
    for (int u = 0; u < p.Tab->Units; ++u) {
        for (int i = 0; i < N; ++i) {
            const int a = p.Tab->Cell(u, i);
            if (!p.Open(a) || std::popcount(static_cast<unsigned>(p.At(a))) != 2) continue;
            for (int j = i + 1; j < N; ++j) {
                const int b = p.Tab->Cell(u, j);
                if (!p.Open(b) || p.At(b) != p.At(a)) continue;
                for (int o = 0; o < N; ++o) {
                    const int c = p.Tab->Cell(u, o);
                    if (c != a && c != b && p.Open(c)) any = Strike(p, c, p.At(a)) || any;
                }
            }
        }
    }
    return any;
}

namespace {

// Places the symbol and every cell then left with one candidate, as far as the cascade
// goes; a cell left without a candidate stays so and the cascade goes on.
void PlaceWithCascade(Position& p, int cell, int symbol) {
    Place(p, cell, symbol);
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 1; k <= p.Cells(); ++k) {
            if (!p.Open(k) || !std::has_single_bit(static_cast<unsigned>(p.At(k)))) continue;
            Place(p, k, std::countr_zero(static_cast<unsigned>(p.At(k))));
            changed = true;
        }
    }
}

} // namespace

bool ApplyTrialPlacement(Position& p) {
    std::vector<Position> trials;
    for (int k = 1; k <= p.Cells(); ++k) {
        if (!p.Open(k) || std::popcount(static_cast<unsigned>(p.At(k))) < 2) continue;
        trials.clear();
        for (unsigned rest = p.At(k); rest != 0; rest &= rest - 1) {
            trials.push_back(p);
            PlaceWithCascade(trials.back(), k, std::countr_zero(rest));
        }
        // The first cell (open before the trials) that every trial leaves with the same
        // one candidate, or every trial empties: the comparison ends there.
        for (int c = 1; c <= p.Cells(); ++c) {
            if (!p.Open(c) || std::popcount(static_cast<unsigned>(p.At(c))) < 2) continue;
            const CandidateMask left = trials.front().At(c);
            bool forced = std::popcount(static_cast<unsigned>(left)) <= 1;
            for (std::size_t t = 1; t < trials.size() && forced; ++t) forced = trials[t].At(c) == left;
            if (!forced) continue;
            if (left == 0) break;
            Place(p, c, std::countr_zero(static_cast<unsigned>(left)));
            return true;
        }
    }
    return false;
}

BasicsOutcome SettleBasics(Position& p, bool trials) {
    for (;;) {
        if (!SettleSingles(p)) return BasicsOutcome::Broken;
        if (p.Complete()) return BasicsOutcome::Complete;
        if (ApplyConfinement(p) || ApplyHiddenSubsets(p, 4) || ApplyNakedPairs(p)) continue;
        if (trials && ApplyTrialPlacement(p)) continue;
        for (int k = 1; k <= p.Cells(); ++k)
            if (p.Open(k) && p.At(k) == 0) return BasicsOutcome::Broken;
        return BasicsOutcome::Stuck;
    }
}

} // namespace kel::advanced
