/*
 * Checks a solution written as one string: after a length check, each row, column and block is
 * collected, sorted and compared with the first N symbols, so one missing or repeated symbol fails
 * it.
 */
#pragma once
#include <algorithm>
#include <string>

#include "model/Geometry.h"
#include "model/GridModel.h"
#include "support/Workbench.h"

namespace kel::test {

// Every row, column and block of g holds every symbol of its size once.
inline bool IsValidGrid(const std::string& g, int n) {
    const Geometry geo(n);
    if (g.size() != static_cast<size_t>(geo.CellCount())) return false;
    const std::string symbols = std::string(AllSymbols.substr(0, static_cast<size_t>(geo.N)));
    for (int u = 0; u < geo.N; ++u) {
        std::string row, col, block;
        for (int p = 0; p < geo.N; ++p) {
            // Geometry counts cells from 1, the string from 0.
            row += g[static_cast<size_t>(geo.CellAt(u, p) - 1)];
            col += g[static_cast<size_t>(geo.CellAt(p, u) - 1)];
            block += g[static_cast<size_t>(geo.BlockCell(u, p) - 1)];
        }
        for (std::string* s : {&row, &col, &block}) {
            std::sort(s->begin(), s->end());
            // Can match only if AllSymbols is in ascending order.
            if (*s != symbols) return false;
        }
    }
    return true;
}

} // namespace kel::test
