// Simple colouring: chains of one symbol.
//
// A unit with the symbol in exactly two open cells links them strongly: one of the two
// holds it. The cells joined by such links form clusters, each coloured in two colours
// so that linked cells differ; in a cluster one colour holds the symbol in all its cells
// and the other in none.
// - Colour wrap: two cells of the same colour see each other. That colour cannot hold the
//   symbol: it leaves every cell of that colour.
// - Colour trap: an open cell outside the cluster sees a cell of each colour. One of
//   them holds the symbol: it leaves that cell.
//
// Order: symbols in order; clusters by their lowest cell; in a cluster, wrap before trap.
// A cluster whose links do not colour in two (an odd loop, in a position with no
// solution) is passed over.
#include <algorithm>
#include <deque>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

std::optional<AdvancedStep> FindSimpleColouring(const Position& p) {
    const int cells = p.Cells();
    const int N = p.N();
    for (int s = 0; s < N; ++s) {
        std::vector<std::vector<int>> next(static_cast<std::size_t>(cells + 1));
        for (int u = 0; u < p.Tab->Units; ++u) {
            int places[2] = {0, 0}, count = 0;
            for (int i = 0; i < N && count <= 2; ++i) {
                const int c = p.Tab->Cell(u, i);
                if (((p.At(c) >> s) & 1u) == 0) continue;
                if (!p.Open(c)) count = 3;
                else if (count < 2) places[count] = c;
                ++count;
            }
            if (count != 2) continue;
            auto& from = next[static_cast<std::size_t>(places[0])];
            if (std::find(from.begin(), from.end(), places[1]) != from.end()) continue;  // a row and a block
            from.push_back(places[1]);
            next[static_cast<std::size_t>(places[1])].push_back(places[0]);
        }
        std::vector<int> colour(static_cast<std::size_t>(cells + 1), -1);
        for (int root = 1; root <= cells; ++root) {
            if (next[static_cast<std::size_t>(root)].empty() || colour[static_cast<std::size_t>(root)] >= 0) continue;
            AdvancedStep step;
            step.Kind = Technique::SimpleColouring;
            step.Symbol = s;
            step.Start = {root, s};
            bool twoColours = true;
            std::deque<int> queue{root};
            colour[static_cast<std::size_t>(root)] = 0;
            std::vector<int> members;
            while (!queue.empty()) {
                const int c = queue.front();
                queue.pop_front();
                members.push_back(c);
                for (int d : next[static_cast<std::size_t>(c)]) {
                    auto& cd = colour[static_cast<std::size_t>(d)];
                    if (cd < 0) {
                        cd = 1 - colour[static_cast<std::size_t>(c)];
                        queue.push_back(d);
                    } else if (cd == colour[static_cast<std::size_t>(c)]) {
                        twoColours = false;
                    }
                }
            }
            if (!twoColours) continue;
            std::sort(members.begin(), members.end());
            for (int c : members) (colour[static_cast<std::size_t>(c)] == 0 ? step.ColourA : step.ColourB).push_back(c);
            // The links as pairs of cells: Pincers holds each link's first cell, Links its second.
            for (int c : members)
                for (int d : next[static_cast<std::size_t>(c)])
                    if (c < d) {
                        step.Pincers.push_back(c);
                        step.Links.push_back({{d, s}, true});
                    }
            for (const auto* cls : {&step.ColourA, &step.ColourB}) {
                bool seesItself = false;
                for (std::size_t i = 0; i < cls->size() && !seesItself; ++i)
                    for (std::size_t j = i + 1; j < cls->size() && !seesItself; ++j)
                        seesItself = p.Sees((*cls)[i], (*cls)[j]);
                if (!seesItself) continue;
                step.Wrap = true;
                for (int c : *cls) step.Strikes.push_back({c, s});
                MeasureSpan(step);
                return step;
            }
            for (int k = 1; k <= cells; ++k) {
                if (!p.Has(k, s) || std::binary_search(members.begin(), members.end(), k)) continue;
                bool seesA = false, seesB = false;
                for (int c : step.ColourA) seesA = seesA || p.Sees(k, c);
                for (int c : step.ColourB) seesB = seesB || p.Sees(k, c);
                if (seesA && seesB) step.Strikes.push_back({k, s});
            }
            if (step.Strikes.empty()) continue;
            MeasureSpan(step);
            return step;
        }
    }
    return std::nullopt;
}

} // namespace kel::advanced
