#include "solver/PlacementsAlone.h"

#include <array>
#include <cstdint>

#include "model/GridModel.h"
#include "solver/GridTables.h"

namespace kel {

namespace {

// The 0-based index of each character in AllSymbols, -1 for any other character.
constexpr std::array<std::int8_t, 256> SymbolIndex = [] {
    std::array<std::int8_t, 256> index{};
    index.fill(-1);
    for (size_t i = 0; i < AllSymbols.size(); ++i)
        index[static_cast<unsigned char>(AllSymbols[i])] = static_cast<std::int8_t>(i);
    return index;
}();

} // namespace

bool SolvedByPlacements(std::string_view puzzle, int gridSize) {
    const GridTables& t = TablesFor(gridSize);
    if (puzzle.size() != static_cast<size_t>(t.Cells)) return false;
    // The symbols placed in each unit; a cell's candidates are the symbols none of its
    // three units holds yet.
    std::array<std::uint16_t, GridTables::MaxUnits> used{};
    std::array<std::int16_t, GridTables::MaxCells> open;
    int openCount = 0;
    const unsigned all = (1u << t.N) - 1;
    for (int cell = 1; cell <= t.Cells; ++cell) {
        const int index = SymbolIndex[static_cast<unsigned char>(puzzle[static_cast<size_t>(cell - 1)])];
        if (index < 0 || index >= t.N) {
            open[static_cast<size_t>(openCount++)] = static_cast<std::int16_t>(cell);
            continue;
        }
        const auto bit = static_cast<std::uint16_t>(1u << index);
        const GridTables::Place& p = t.Of[static_cast<size_t>(cell)];
        if (((used[p.Row] | used[p.Column] | used[p.Block]) & bit) != 0) return false;  // a clash
        used[p.Row] |= bit;
        used[p.Column] |= bit;
        used[p.Block] |= bit;
    }
    // Sweeps over the open cells, placing every cell left with one candidate at once, until a
    // sweep places nothing. A placed symbol is one its units lack, so no clash can arise.
    for (bool placed = true; placed && openCount > 0;) {
        placed = false;
        int kept = 0;
        for (int i = 0; i < openCount; ++i) {
            const int cell = open[static_cast<size_t>(i)];
            const GridTables::Place& p = t.Of[static_cast<size_t>(cell)];
            const unsigned left = all & ~static_cast<unsigned>(used[p.Row] | used[p.Column] | used[p.Block]);
            if (left == 0) return false;  // a cell without candidates
            if ((left & (left - 1)) != 0) {
                open[static_cast<size_t>(kept++)] = static_cast<std::int16_t>(cell);
                continue;
            }
            used[p.Row] = static_cast<std::uint16_t>(used[p.Row] | left);
            used[p.Column] = static_cast<std::uint16_t>(used[p.Column] | left);
            used[p.Block] = static_cast<std::uint16_t>(used[p.Block] | left);
            placed = true;
        }
        openCount = kept;
    }
    return openCount == 0;
}

} // namespace kel
