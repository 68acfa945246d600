// Unique rectangle, type 1.
//
// Four open cells at the corners of a rectangle over two rows, two columns and two
// blocks. If three corners hold exactly x and y and the fourth holds x, y and more, the
// fourth cannot be x or y: the four would then be x and y only, and swapping x and y
// around the rectangle would give a second solution. On a puzzle proved to have one
// solution x and y leave the fourth corner. The caller must know that (the finder cannot).
//
// Order: the rectangle's top row, bottom row, left column and right column in order.
#include <bit>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

std::optional<AdvancedStep> FindUniqueRectangle(const Position& p) {
    const int N = p.N();
    const int n = p.BlockSize;
    for (int r1 = 0; r1 < N; ++r1)
        for (int r2 = r1 + 1; r2 < N; ++r2)
            for (int c1 = 0; c1 < N; ++c1)
                for (int c2 = c1 + 1; c2 < N; ++c2) {
                    // Two blocks: the rows in one band or the columns in one stack, not both.
                    if ((r1 / n == r2 / n) == (c1 / n == c2 / n)) continue;
                    const int corner[4] = {r1 * N + c1 + 1, r1 * N + c2 + 1, r2 * N + c1 + 1, r2 * N + c2 + 1};
                    bool open = true;
                    for (int c : corner) open = open && p.Open(c);
                    if (!open) continue;
                    // The pair: the mask that at least three corners have with two symbols.
                    for (int extra = 0; extra < 4; ++extra) {
                        const unsigned pair = p.At(corner[(extra + 1) % 4]);
                        if (std::popcount(pair) != 2) continue;
                        bool three = true;
                        for (int i = 0; i < 4; ++i)
                            if (i != extra) three = three && p.At(corner[i]) == pair;
                        const unsigned m = p.At(corner[extra]);
                        if (!three || m == pair || (m & pair) != pair) continue;
                        AdvancedStep step;
                        step.Kind = Technique::UniqueRectangle;
                        for (int i = 0; i < 4; ++i)
                            if (i != extra) step.Corners.push_back(corner[i]);
                        step.Corners.push_back(corner[extra]);
                        for (unsigned rest = m & pair; rest != 0; rest &= rest - 1)
                            step.Strikes.push_back({corner[extra], std::countr_zero(rest)});
                        MeasureSpan(step);
                        return step;
                    }
                }
    return std::nullopt;
}

} // namespace kel::advanced
