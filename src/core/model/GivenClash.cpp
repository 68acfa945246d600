/*
 * Scans a puzzle string once in cell order and stops at the first cell whose symbol already stands
 * in its row, column or block. A table remembers the first cell of each symbol in each unit, so
 * one lookup per unit finds the earlier partner. The message text is built from the two cells only
 * when a clash turns up.
 */
#include "model/GivenClash.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/Geometry.h"
#include "model/GridModel.h"

namespace kel {

GivenClash FindGivenClash(int gridSize, std::string_view puzzle) {
    GivenClash clash;
    if (gridSize != 3 && gridSize != 4) return clash;
    const Geometry g(gridSize);
    const std::string_view symbols = AllSymbols.substr(0, static_cast<std::size_t>(g.N));
    // The first cell holding each symbol, per unit: [kind][unit][symbol].
    std::vector<int> first(static_cast<std::size_t>(3 * g.N * g.N), 0);
    // The kinds count as 0, 1, 2 in enum order; with N = 9, symbol index 6 in column 4 lands at (1
    // * 9 + 4) * 9 + 6 = 123.
    auto slot = [&](ClashUnit kind, int unit, int symbol) -> int& {
        return first[static_cast<std::size_t>((static_cast<int>(kind) * g.N + unit) * g.N + symbol)];
    };
    const int cells = std::min(g.CellCount(), static_cast<int>(puzzle.size()));
    for (int cell = 1; cell <= cells; ++cell) {
        const auto s = symbols.find(puzzle[static_cast<std::size_t>(cell - 1)]);
        if (s == std::string_view::npos) continue;
        const int symbol = static_cast<int>(s);
        const std::array<std::pair<ClashUnit, int>, 3> units = {
            {{ClashUnit::Row, g.RowOf(cell)}, {ClashUnit::Column, g.ColumnOf(cell)}, {ClashUnit::Block, g.BlockOf(cell)}}};
        for (const auto& [kind, unit] : units) {
            int& seen = slot(kind, unit, symbol);
            // Cell numbers start at 1, so 0 can mark a symbol not yet seen.
            if (seen == 0) {
                seen = cell;
                continue;
            }
            // Keeps the first unit found: a cell that clashes in both row and block is reported by
            // its row.
            if (clash.Found) continue;
            clash.Found = true;
            clash.FirstCell = seen;
            clash.SecondCell = cell;
            clash.Symbol = symbols[s];
            clash.Unit = kind;
        }
        if (clash.Found) break;
    }
    if (!clash.Found) return clash;
    std::string where;
    switch (clash.Unit) {
    case ClashUnit::Row: where = "row " + std::string(1, static_cast<char>('A' + g.RowOf(clash.SecondCell))); break;
    case ClashUnit::Column: where = "column " + std::to_string(g.ColumnOf(clash.SecondCell) + 1); break;
    case ClashUnit::Block:
        where = "the block of " + CellName(g.BlockCell(g.BlockOf(clash.SecondCell), 0), g.N);
        break;
    }
    clash.Text = "two " + std::string(1, clash.Symbol) + " in " + where + " (cells " + CellName(clash.FirstCell, g.N) +
                 " and " + CellName(clash.SecondCell, g.N) + ")";
    return clash;
}

} // namespace kel
