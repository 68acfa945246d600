// XYZ-Wing.
//
// A pivot with three candidates x, y and z sees two pincers with candidates x,z and y,z.
// Whichever of the three the pivot holds, the pivot or one pincer holds z: z leaves every
// open cell that sees the pivot and both pincers.
//
// Order: pivots in cell order, the first pincer in cell order, then the second; for each
// pair of pincers the shared symbol z is the one they have in common.
#include <bit>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

std::optional<AdvancedStep> FindXYZWing(const Position& p) {
    const int cells = p.Cells();
    for (int pivot = 1; pivot <= cells; ++pivot) {
        const unsigned pm = p.At(pivot);
        if (!p.Open(pivot) || std::popcount(pm) != 3) continue;
        for (int a = 1; a <= cells; ++a) {
            const unsigned am = p.At(a);
            if (!p.Open(a) || std::popcount(am) != 2 || (am & ~pm) != 0 || !p.Sees(pivot, a)) continue;
            for (int b = a + 1; b <= cells; ++b) {
                const unsigned bm = p.At(b);
                if (!p.Open(b) || std::popcount(bm) != 2 || (bm & ~pm) != 0 || bm == am || !p.Sees(pivot, b)) continue;
                const unsigned z = am & bm;  // the two pairs differ inside three symbols: one in common
                const int symbol = std::countr_zero(z);
                AdvancedStep step;
                step.Kind = Technique::XYZWing;
                for (int k = 1; k <= cells; ++k)
                    if (k != pivot && k != a && k != b && p.Has(k, symbol) && p.Sees(k, pivot) && p.Sees(k, a) && p.Sees(k, b))
                        step.Strikes.push_back({k, symbol});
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
