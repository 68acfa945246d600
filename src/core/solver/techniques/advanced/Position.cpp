// The position the advanced tier works on, with the propagation of singles its callers use
// to reach a stuck position (tests, benchmarks, a forcing chain's trials).
//
// Place keeps the invariant every technique relies on: a solved cell holds its symbol
// alone and no open peer of it holds that symbol. SettleSingles places naked singles
// (cells in order) and hidden singles (units in order) until neither is left.
#include <bit>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

// Cells are numbered from 1, so index 0 of the arrays is never filled here. Each mask has one bit
// per symbol: with N = 9, (1 << 9) - 1 = 511 sets bits 0 to 8.
Position::Position(int blockSize) : BlockSize(blockSize), Tab(&TablesFor(blockSize)) {
    const auto full = static_cast<CandidateMask>((1u << Tab->N) - 1);
    for (int k = 1; k <= Tab->Cells; ++k) Candidates[static_cast<std::size_t>(k)] = full;
}

// Givens go in one by one through Place, so each has struck its peers before the next is read.
// Singles that follow are left for SettleSingles.
std::optional<Position> Position::FromPuzzle(std::string_view puzzle, int blockSize) {
    if (blockSize != 3 && blockSize != 4) return std::nullopt;
    Position p(blockSize);
    if (static_cast<int>(puzzle.size()) != p.Cells()) return std::nullopt;
    for (int k = 1; k <= p.Cells(); ++k) {
        const char c = puzzle[static_cast<std::size_t>(k - 1)];
        if (c == '0' || c == '.') continue;
        // Only the first N symbols are searched, so a symbol of the larger grid is rejected in the
        // smaller one. The index found is also the symbol's bit number.
        const auto at = AllSymbols.substr(0, static_cast<std::size_t>(p.N())).find(c);
        if (at == std::string_view::npos) return std::nullopt;
        // Has must come first, because Place overwrites the mask without looking at it. A given
        // that repeats an earlier one in its row was already struck there and fails here.
        if (!p.Has(k, static_cast<int>(at)) || !Place(p, k, static_cast<int>(at))) return std::nullopt;
    }
    return p;
}

// A cell does not see itself; ChainSearch::Build relies on this to keep a candidate from linking
// weakly to itself.
bool Position::Sees(int a, int b) const {
    if (a == b) return false;
    const auto& x = Tab->Of[static_cast<std::size_t>(a)];
    const auto& y = Tab->Of[static_cast<std::size_t>(b)];
    return x.Row == y.Row || x.Column == y.Column || x.Block == y.Block;
}

bool Position::Complete() const {
    for (int k = 1; k <= Cells(); ++k)
        if (Open(k)) return false;
    return true;
}

std::string Position::Text() const {
    std::string out;
    // A solved mask has one bit, so its trailing zeros give the symbol's index: 0b100 gives 2.
    // Strikes in open cells are lost in the text.
    for (int k = 1; k <= Cells(); ++k)
        out += Open(k) ? '0' : AllSymbols[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(At(k))))];
    return out;
}

// The symbol must still be a candidate of the cell. On false the strikes stay in place, with some
// peer left empty, so the position is a dead end.
bool Place(Position& p, int cell, int symbol) {
    const auto bit = static_cast<CandidateMask>(1u << symbol);
    p.Candidates[static_cast<std::size_t>(cell)] = bit;
    p.Solved[static_cast<std::size_t>(cell)] = true;
    const auto& place = p.Tab->Of[static_cast<std::size_t>(cell)];
    bool fine = true;
    for (const int unit : {int{place.Row}, int{place.Column}, int{place.Block}}) {
        for (int i = 0; i < p.N(); ++i) {
            const int peer = p.Tab->Cell(unit, i);
            if (peer == cell || !p.Open(peer)) continue;
            auto& m = p.Candidates[static_cast<std::size_t>(peer)];
            m = static_cast<CandidateMask>(m & ~bit);
            if (m == 0) fine = false;
        }
    }
    return fine;
}

bool SettleSingles(Position& p) {
    const int N = p.N();
    // Each placement can create singles in cells or units already passed, so passes repeat until
    // one places nothing. Every placement closes an open cell, which bounds the loop.
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 1; k <= p.Cells(); ++k) {
            if (!p.Open(k)) continue;
            const unsigned m = p.At(k);
            if (m == 0) return false;
            if (std::has_single_bit(m)) {
                if (!Place(p, k, std::countr_zero(m))) return false;
                changed = true;
            }
        }
        for (int u = 0; u < p.Tab->Units; ++u) {
            for (int s = 0; s < N; ++s) {
                int where = 0, count = 0;
                bool placed = false;
                for (int i = 0; i < N && !placed; ++i) {
                    const int c = p.Tab->Cell(u, i);
                    if (((p.At(c) >> s) & 1u) == 0) continue;
                    // A solved holder settles the unit for this symbol; the partial count is then
                    // ignored.
                    if (!p.Open(c)) placed = true;
                    where = c;
                    ++count;
                }
                if (placed) continue;
                if (count == 0) return false;
                if (count == 1) {
                    if (!Place(p, where, s)) return false;
                    changed = true;
                }
            }
        }
    }
    return true;
}

// Returns how many candidates really went, so repeated or outdated strikes count nothing. A cell
// left with one candidate stays open until SettleSingles places it.
int ApplyAdvancedStep(Position& p, const AdvancedStep& step) {
    int struck = 0;
    for (const Candidate& c : step.Strikes) {
        if (!p.Has(c.Cell, c.Symbol)) continue;
        auto& m = p.Candidates[static_cast<std::size_t>(c.Cell)];
        m = static_cast<CandidateMask>(m & ~(1u << c.Symbol));
        ++struck;
    }
    return struck;
}

// Counts distinct cells, so call it once the step's lists are filled. A start in cell 5 with links
// to 8, 5 and 20 spans 3.
void MeasureSpan(AdvancedStep& step) {
    std::array<bool, GridTables::MaxCells + 1> seen{};
    int count = 0;
    auto add = [&](int cell) {
        if (cell < 1 || cell > GridTables::MaxCells || seen[static_cast<std::size_t>(cell)]) return;
        seen[static_cast<std::size_t>(cell)] = true;
        ++count;
    };
    if (step.Pivot) add(step.Pivot);
    for (int c : step.Pincers) add(c);
    for (int c : step.ColourA) add(c);
    for (int c : step.ColourB) add(c);
    for (int c : step.Corners) add(c);
    add(step.Start.Cell);
    for (const Link& l : step.Links) add(l.To.Cell);
    auto chain = [&](const std::vector<Implication>& implications) {
        for (const Implication& i : implications) {
            add(i.Placed.Cell);
            for (int c : i.Places) add(c);
        }
    };
    chain(step.Implications);
    for (const auto& b : step.Branches) {
        add(b.Assumption.Cell);
        chain(b.Implications);
    }
    for (const Candidate& c : step.Strikes)
        if (!step.Branches.empty()) add(c.Cell);  // the cell every branch reaches
    add(step.EmptyCell);
    step.CellsSpanned = count;
}

} // namespace kel::advanced
