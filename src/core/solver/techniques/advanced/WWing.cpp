// W-Wing.
//
// Two cells A and B that do not see each other both hold exactly x and y. Some unit holds
// x in two open cells only, P and Q, with P seeing A and Q seeing B (neither of them A or
// B). If A and B both held x, neither P nor Q could: so one of A and B holds y, and y
// leaves every open cell that sees both.
//
// Order: A in cell order, B after it, then the linking symbol (the lower first), then
// units in their order (rows, columns, blocks).
#include <bit>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

std::optional<AdvancedStep> FindWWing(const Position& p) {
    const int cells = p.Cells();
    const int N = p.N();
    for (int a = 1; a <= cells; ++a) {
        const unsigned m = p.At(a);
        if (!p.Open(a) || std::popcount(m) != 2) continue;
        for (int b = a + 1; b <= cells; ++b) {
            if (!p.Open(b) || p.At(b) != m || p.Sees(a, b)) continue;
            for (unsigned rest = m; rest != 0; rest &= rest - 1) {
                const int x = std::countr_zero(rest);
                const int y = std::countr_zero(m & ~(1u << x));
                std::vector<Candidate> strikes;
                for (int k = 1; k <= cells; ++k)
                    if (p.Has(k, y) && p.Sees(k, a) && p.Sees(k, b)) strikes.push_back({k, y});
                if (strikes.empty()) continue;
                for (int u = 0; u < p.Tab->Units; ++u) {
                    int places[2] = {0, 0}, count = 0;
                    for (int i = 0; i < N; ++i) {
                        const int c = p.Tab->Cell(u, i);
                        if ((p.At(c) >> x) & 1u) {
                            if (!p.Open(c)) count = 3;
                            else if (count < 2) places[count] = c;
                            ++count;
                        }
                    }
                    if (count != 2) continue;
                    int pc = places[0], qc = places[1];
                    if (pc == a || pc == b || qc == a || qc == b) continue;
                    if (!(p.Sees(pc, a) && p.Sees(qc, b))) std::swap(pc, qc);
                    if (!(p.Sees(pc, a) && p.Sees(qc, b))) continue;
                    AdvancedStep step;
                    step.Kind = Technique::WWing;
                    step.Symbol = y;
                    step.Pincers = {a, b};
                    step.Start = {a, x};
                    step.Links = {{{pc, x}, false}, {{qc, x}, true}, {{b, x}, false}};
                    step.Strikes = std::move(strikes);
                    MeasureSpan(step);
                    return step;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace kel::advanced
