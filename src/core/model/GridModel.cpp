/*
 * Keeps a grid's candidates as bit masks and converts them to symbol text and back. InitGridModel
 * must run first, as it sizes the arrays and the alphabet from GRIDSIZE; it leaves the masks empty
 * until ResetGridModel opens them. RowsComplete needs only a bare mask array.
 */
#include "model/GridModel.h"

#include <array>
#include <bit>

namespace kel {

void GridModel::InitGridModel() {
    if (GRIDSIZE == 0) GRIDSIZE = 3;
    SideLength = GRIDSIZE * GRIDSIZE;
    CellCount = SideLength * SideLength;
    SymbolSet = std::string(AllSymbols.substr(0, static_cast<size_t>(SideLength)));

    CellValues.assign(static_cast<size_t>(CellCount + 1), std::string());
    Candidates.assign(static_cast<size_t>(CellCount + 1), 0);
}

void GridModel::ResetGridModel() {
    const CandidateMask full = FullMask();
    for (int k = 1; k <= CellCount; ++k) {
        CellValues[k].clear();
        Candidates[k] = full;
    }
}

void GridModel::SetCellValue(int cell, std::string_view value) {
    CellValues[cell] = std::string(value);
}

bool RowsComplete(const CandidateMask* candidates, int side) {
    std::array<int, 17> counts{};  // per symbol (1-based), [0] for empty cells
    if (side >= static_cast<int>(counts.size())) return false;  // beyond 16 symbols
    int finishedRows = 0;
    for (int cell = 1; cell <= side * side; ++cell) {
        const unsigned m = candidates[cell];
        if ((m & (m - 1)) != 0) return false;  // two or more symbols: still open
        // Mask 0b100 has two trailing zeros, so it counts as symbol 3.
        const int p = m != 0 ? std::countr_zero(m) + 1 : 0;
        ++counts[static_cast<size_t>(p)];
        if (cell % side == 0) {
            ++finishedRows;
            if (counts[0] != 0) return false;
            // Counts run on across rows: earlier rows passed this test, so equality means this row
            // added each symbol exactly once. After row 2, a count of 1 or 3 fails.
            for (int i = 1; i <= side; ++i)
                if (counts[static_cast<size_t>(i)] != finishedRows) return false;
        }
    }
    return true;
}

int GridModel::SymbolIndex(char symbol) const {
    const auto pos = SymbolSet.find(symbol);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

// Unknown characters are skipped and repeats set the same bit: "331" gives 0b101, which TextOf
// writes as "13".
CandidateMask GridModel::MaskOf(std::string_view text) const {
    CandidateMask m = 0;
    for (char ch : text) {
        const int i = SymbolIndex(ch);
        if (i >= 0) m = static_cast<CandidateMask>(m | (1u << i));
    }
    return m;
}

std::string GridModel::TextOf(CandidateMask mask) const {
    std::string s;
    for (int i = 0; i < SideLength; ++i)
        if (mask & (1u << i)) s.push_back(SymbolSet[static_cast<size_t>(i)]);
    return s;
}

} // namespace kel
