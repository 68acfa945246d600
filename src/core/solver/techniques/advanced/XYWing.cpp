// XY-Wing.
//
// A pivot with two candidates x and y sees two pincers with candidates x,z and y,z. The
// pivot is x or y: if x, the first pincer is z; if y, the second. One pincer holds z
// either way, so z leaves every open cell that sees both pincers.
//
// Order: pivots in cell order, then the first pincer and the second in cell order; the
// first pincer holds the pivot's lower symbol. The first wing that strikes is the step.
#include <bit>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

std::optional<AdvancedStep> FindXYWing(const Position& p) {
    const int cells = p.Cells();
    for (int pivot = 1; pivot <= cells; ++pivot) {
        const unsigned pm = p.At(pivot);
        if (!p.Open(pivot) || std::popcount(pm) != 2) continue;
        const unsigned x = pm & (0u - pm), y = pm & ~x;
        for (int a = 1; a <= cells; ++a) {
            const unsigned am = p.At(a);
            if (!p.Open(a) || std::popcount(am) != 2 || (am & pm) != x || !p.Sees(pivot, a)) continue;
            const unsigned z = am & ~x;
            for (int b = 1; b <= cells; ++b) {
                if (!p.Open(b) || p.At(b) != (y | z) || b == a || !p.Sees(pivot, b)) continue;
                AdvancedStep step;
                step.Kind = Technique::XYWing;
                const int symbol = std::countr_zero(z);
                for (int k = 1; k <= cells; ++k)
                    if (k != pivot && p.Has(k, symbol) && p.Sees(k, a) && p.Sees(k, b)) step.Strikes.push_back({k, symbol});
                if (step.Strikes.empty()) continue;
                step.Symbol = symbol;
                step.Pivot = pivot;
                step.Pincers = {a, b};
                MeasureSpan(step);
                return step;
            }
        }
    }
    return std::nullopt;
}

} // namespace kel::advanced
