#pragma once
// A model, its options and a solver, with small helpers to set up grids by hand.
#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "model/GridModel.h"
#include "model/Options.h"
#include "solver/Solver.h"

namespace kel::test {

struct Engine {
    GridModel model;
    Options options;
    Solver solver{model, options};

    explicit Engine(int gridSize = 3) {
        model.GRIDSIZE = gridSize;
        solver.InitGridModel();
        solver.ResetGridModel();
    }

    // Resets the model and records the filled cells of a puzzle string ("0" or "." empty).
    void Load(std::string_view puzzle) {
        solver.ResetGridModel();
        for (int k = 1; k <= model.CellCount && k <= static_cast<int>(puzzle.size()); ++k) {
            const char c = puzzle[static_cast<size_t>(k - 1)];
            if (c != '0' && c != '.') model.SetCellValue(k, std::string(1, c));
        }
    }

    void Set(int cell, std::string_view candidates) { model.Candidates[cell] = model.MaskOf(candidates); }
    // Removes the symbols from the cell's candidates.
    void Strike(int cell, std::string_view symbols) {
        model.Candidates[cell] = static_cast<CandidateMask>(model.Candidates[cell] & ~model.MaskOf(symbols));
    }
    std::string Cand(int cell) const { return model.CandidateText(cell); }

    // The log split at CRLF (the last, empty piece after a final CRLF dropped).
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const std::string& log = solver.SolveLog;
        size_t start = 0;
        for (;;) {
            const size_t end = log.find("\r\n", start);
            if (end == std::string::npos) {
                if (start < log.size()) lines.push_back(log.substr(start));
                break;
            }
            lines.push_back(log.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }

    // The grid as a string: the symbol of every placed cell, "0" for the others.
    std::string Grid() const {
        std::string s;
        for (int k = 1; k <= model.CellCount; ++k) {
            const std::string t = model.CandidateText(k);
            s += t.size() == 1 ? t : "0";
        }
        return s;
    }
};

// A valid solution grid of any block size, made by pattern.
inline std::string PatternGrid(int n) {
    const std::string_view symbols = "123456789ABCDEFG";
    const int N = n * n;
    std::string s;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) s += symbols[static_cast<size_t>((n * (r % n) + r / n + c) % N)];
    return s;
}

// True when every row, column and block of a full grid holds every symbol once.
inline bool IsValidSolution(const std::string& grid, int n) {
    const int N = n * n;
    if (static_cast<int>(grid.size()) != N * N || grid.find('0') != std::string::npos) return false;
    for (int u = 0; u < N; ++u) {
        std::string row, col, block;
        for (int p = 0; p < N; ++p) {
            row += grid[static_cast<size_t>(u * N + p)];
            col += grid[static_cast<size_t>(p * N + u)];
            const int r = (u / n) * n + p / n, c = (u % n) * n + p % n;
            block += grid[static_cast<size_t>(r * N + c)];
        }
        for (std::string* s : {&row, &col, &block}) {
            std::string t = *s;
            std::sort(t.begin(), t.end());
            if (std::adjacent_find(t.begin(), t.end()) != t.end()) return false;
        }
    }
    return true;
}

inline std::vector<std::string> ReadPuzzles(const std::string& file, size_t limit) {
    std::vector<std::string> puzzles;
    std::ifstream in(std::string(KELMORA_DATA_DIR) + "/" + file);
    std::string line;
    while (puzzles.size() < limit && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() == 81) puzzles.push_back(line);
    }
    return puzzles;
}

} // namespace kel::test
