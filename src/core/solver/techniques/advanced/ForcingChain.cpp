// Forcing chain: an assumption that ends in a contradiction.
//
// The symbol is assumed in the open cell; the singles it forces are placed one after the
// other (first in, first out), each striking its symbol from its peers and its cell's
// other candidates. A cell left with one candidate takes it; a symbol left with one place
// in a unit goes there. When a cell is left without a candidate, or a unit without a place
// for a symbol it still needs, the assumption was false and the symbol leaves the cell.
// Every placement records the placements whose strikes forced it, so the chain shown
// holds only the implications the contradiction needs, in the order they were made.
//
// When confinements are followed too, a trial whose singles run out looks for the first
// symbol whose places in a block lie in one line (or in a line within one block) and
// strikes it from the rest of that line (block); then singles go on.
//
// Only singles and confinements follow from the assumption, so every implication holds
// in any solution where the assumption holds: the strike is sound. A trial that makes more
// than the bound of implications without a contradiction is given up.
//
// Order: every open cell (in order) and candidate (in order) is tried; the step is the
// contradiction that spans the fewest cells, the first tried among those.
//
// Where no assumption ends in a contradiction, each cell with two or three candidates is
// tried candidate by candidate (cells in order), each branch followed until nothing more
// follows or up to the bound (what a branch cut short has struck holds all the same): a candidate of another cell that every branch strikes goes, whichever the cell
// holds (a cell forcing chain). The step is the strike whose branches span the fewest
// cells, the first found among those.
#include <algorithm>
#include <bit>
#include <memory>

#include "solver/techniques/advanced/Trial.h"

namespace kel::advanced {

using detail::Trial;

std::optional<AdvancedStep> FindForcingChain(const Position& p, int maxImplications, bool confinements) {
    Trial trial(p, confinements);
    std::optional<AdvancedStep> best;
    for (int k = 1; k <= p.Cells(); ++k) {
        if (!p.Open(k) || std::popcount(static_cast<unsigned>(p.At(k))) < 2) continue;
        for (unsigned rest = p.At(k); rest != 0; rest &= rest - 1) {
            auto step = trial.Assume(k, std::countr_zero(rest), maxImplications);
            if (step && (!best || step->CellsSpanned < best->CellsSpanned)) best = std::move(step);
        }
    }
    if (best) return best;
    return FindCellForcingChain(p, maxImplications, confinements);
}

std::optional<AdvancedStep> FindCellForcingChain(const Position& p, int maxImplications, bool confinements) {
    // Every candidate of a cell with two or three, each followed to its end; a candidate
    // every branch strikes goes. The one whose chains span the fewest cells is the step.
    std::optional<AdvancedStep> best;
    std::vector<std::unique_ptr<Trial>> branches;
    for (int k = 1; k <= p.Cells(); ++k) {
        const unsigned m = p.At(k);
        const int count = std::popcount(m);
        if (!p.Open(k) || count < 2 || count > 3) continue;
        while (static_cast<int>(branches.size()) < count) branches.push_back(std::make_unique<Trial>(p, confinements));
        bool settled = true;
        int b = 0;
        for (unsigned rest = m; rest != 0 && settled; rest &= rest - 1, ++b)
            settled = branches[static_cast<std::size_t>(b)]->Run(k, std::countr_zero(rest), maxImplications) != Trial::Outcome::Contradiction;
        if (!settled) continue;
        for (int c = 1; c <= p.Cells(); ++c) {
            if (c == k || !p.Open(c)) continue;
            for (unsigned cand = p.At(c); cand != 0; cand &= cand - 1) {
                const int s = std::countr_zero(cand);
                bool everywhere = true;
                for (int i = 0; i < count && everywhere; ++i) everywhere = branches[static_cast<std::size_t>(i)]->Struck(c, s);
                if (!everywhere) continue;
                AdvancedStep step;
                step.Kind = Technique::ForcingChain;
                step.Start = {k, -1};
                b = 0;
                for (unsigned rest = m; rest != 0; rest &= rest - 1, ++b)
                    step.Branches.push_back({{k, std::countr_zero(rest)}, branches[static_cast<std::size_t>(b)]->Striking(c, s)});
                step.Strikes = {{c, s}};
                MeasureSpan(step);
                if (!best || step.CellsSpanned < best->CellsSpanned) best = std::move(step);
            }
        }
    }
    return best;
}

} // namespace kel::advanced
