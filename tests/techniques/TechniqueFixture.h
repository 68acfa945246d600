#pragma once
// A model and a solver for the technique tests, with grids set up cell by cell by name
// ("C7" = row C, column 7) and the log read back line by line.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/SolverRig.h"

namespace kel::test {

// Candidates are set in the model and taken into the solver at once.
struct Board : SolverRig {
    explicit Board(int gridSize = 3) : SolverRig(gridSize) {}

    int N() const { return model.SideLength; }
    // "C7" -> cell number.
    int Cell(std::string_view name) const {
        const int row = name[0] - 'A';
        const int column = std::stoi(std::string(name.substr(1))) - 1;
        return row * N() + column + 1;
    }
    void Set(std::string_view name, std::string_view candidates) {
        model.Candidates[static_cast<size_t>(Cell(name))] = model.MaskOf(candidates);
        Sync();
    }
    void Set(std::initializer_list<std::pair<const char*, const char*>> cells) {
        for (const auto& [name, candidates] : cells) Set(name, candidates);
    }
    // Removes the symbols from every cell of the list.
    void Strike(std::initializer_list<const char*> names, std::string_view symbols) {
        for (const char* name : names) {
            auto& mask = model.Candidates[static_cast<size_t>(Cell(name))];
            mask = static_cast<CandidateMask>(mask & ~model.MaskOf(symbols));
        }
        Sync();
    }
    // Removes the symbols from every cell of a row (0-based) or column, except the named ones.
    void StrikeRow(int row, std::string_view symbols, std::initializer_list<const char*> keep = {}) {
        for (int c = 0; c < N(); ++c) StrikeUnless(row * N() + c + 1, symbols, keep);
        Sync();
    }
    void StrikeColumn(int column, std::string_view symbols, std::initializer_list<const char*> keep = {}) {
        for (int r = 0; r < N(); ++r) StrikeUnless(r * N() + column + 1, symbols, keep);
        Sync();
    }
    void StrikeBlock(int block, std::string_view symbols, std::initializer_list<const char*> keep = {}) {
        for (int p = 0; p < N(); ++p) StrikeUnless(model.Geo().BlockCell(block, p), symbols, keep);
        Sync();
    }
    // Removes the symbols from every cell of the grid except the named ones.
    void StrikeAll(std::string_view symbols, std::initializer_list<const char*> keep = {}) {
        for (int k = 1; k <= model.CellCount; ++k) StrikeUnless(k, symbols, keep);
        Sync();
    }
    // The candidates the solver holds now.
    std::string Cand(std::string_view name) const { return model.TextOf(Steps().Candidates(Cell(name))); }

    // Makes the log look as if the given method had just logged (no section header).
    void Quiet(Method method) {
        SolverPeer::State(solver).CurrentMethod = method;
        SolverPeer::State(solver).LastLoggedMethod = method;
    }

    // Log lines that start with the prefix.
    std::vector<std::string> LinesStarting(std::string_view prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : Lines())
            if (line.starts_with(prefix)) out.push_back(line);
        return out;
    }

private:
    void StrikeUnless(int cell, std::string_view symbols, std::initializer_list<const char*> keep) {
        for (const char* name : keep)
            if (Cell(name) == cell) return;
        auto& mask = model.Candidates[static_cast<size_t>(cell)];
        mask = static_cast<CandidateMask>(mask & ~model.MaskOf(symbols));
    }
};

// No symbol is placed twice in a row, column or block of a grid ("0" for open cells).
inline bool HasNoClash(const std::string& grid, int n) {
    for (std::string& s : UnitStrings(grid, n)) {
        std::erase(s, '0');
        std::sort(s.begin(), s.end());
        if (std::adjacent_find(s.begin(), s.end()) != s.end()) return false;
    }
    return true;
}

// The solved grid keeps every given of the puzzle.
inline bool KeepsGivens(const std::string& grid, const std::string& puzzle) {
    for (size_t i = 0; i < puzzle.size(); ++i)
        if (puzzle[i] != '0' && puzzle[i] != grid[i]) return false;
    return true;
}

} // namespace kel::test
