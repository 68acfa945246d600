// Unit forcing chain: a symbol must go somewhere in each unit.
//
// For each unit (rows, columns, blocks in order) and each symbol (in order) not yet placed
// there with two or three places left, the symbol is assumed in each place in turn, and
// each branch followed as a forcing chain's trial does (singles, and confinements when
// asked; Trial.h), until nothing more follows or up to the bound of implications. One of
// the places holds the symbol, so a candidate elsewhere that every branch strikes is
// false, whichever place it is. A branch that ends in a contradiction is left to the
// forcing chain itself (it runs first); the unit is passed over.
//
// Invariant: every implication of a branch holds in any solution where its assumption
// holds, and the branches cover every place of the symbol in the unit: a strike common to
// all of them holds in every solution.
//
// Order: the step is the strike whose branches span the fewest cells, the first found
// among those (units, then symbols, then cells and symbols of the strike in order).
#include <algorithm>
#include <bit>
#include <memory>

#include "solver/techniques/advanced/Trial.h"

namespace kel::advanced {

std::optional<AdvancedStep> FindUnitForcingChain(const Position& p, int maxImplications, bool confinements) {
    using detail::Trial;
    const int N = p.N();
    std::optional<AdvancedStep> best;
    std::vector<std::unique_ptr<Trial>> branches;
    for (int u = 0; u < p.Tab->Units; ++u) {
        for (int s = 0; s < N; ++s) {
            std::vector<int> places;
            bool placed = false;
            for (int i = 0; i < N && !placed; ++i) {
                const int c = p.Tab->Cell(u, i);
                if (!p.Open(c)) placed = placed || p.At(c) == (1u << s);
                else if (p.Has(c, s)) places.push_back(c);
            }
            if (placed || places.size() < 2 || places.size() > 3) continue;
            while (branches.size() < places.size()) branches.push_back(std::make_unique<Trial>(p, confinements));
            bool usable = true;
            for (std::size_t b = 0; b < places.size() && usable; ++b)
                usable = branches[b]->Run(places[b], s, maxImplications) != Trial::Outcome::Contradiction;
            if (!usable) continue;
            for (int c = 1; c <= p.Cells(); ++c) {
                if (!p.Open(c)) continue;
                for (unsigned cand = p.At(c); cand != 0; cand &= cand - 1) {
                    const int t = std::countr_zero(cand);
                    if (t == s && std::find(places.begin(), places.end(), c) != places.end()) continue;
                    bool everywhere = true;
                    for (std::size_t b = 0; b < places.size() && everywhere; ++b) everywhere = branches[b]->Struck(c, t);
                    if (!everywhere) continue;
                    AdvancedStep step;
                    step.Kind = Technique::ForcingChain;
                    step.Start = {0, s};
                    step.ForcingUnit = u;
                    for (std::size_t b = 0; b < places.size(); ++b)
                        step.Branches.push_back({{places[b], s}, branches[b]->Striking(c, t)});
                    step.Strikes = {{c, t}};
                    MeasureSpan(step);
                    if (!best || step.CellsSpanned < best->CellsSpanned) best = std::move(step);
                }
            }
        }
    }
    return best;
}

} // namespace kel::advanced
