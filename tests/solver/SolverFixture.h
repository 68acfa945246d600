#pragma once
// A model and a solver, with small helpers to set up grids by hand. The candidates are
// set in the model and taken into the solver at once, ready for single steps.
#include <string>
#include <string_view>

#include "support/SolverRig.h"

namespace kel::test {

struct Engine : SolverRig {
    explicit Engine(int gridSize = 3) : SolverRig(gridSize) {}

    void Set(int cell, std::string_view candidates) {
        model.Candidates[static_cast<size_t>(cell)] = model.MaskOf(candidates);
        Sync();
    }
    // Removes the symbols from the cell's candidates.
    void Strike(int cell, std::string_view symbols) {
        auto& mask = model.Candidates[static_cast<size_t>(cell)];
        mask = static_cast<CandidateMask>(mask & ~model.MaskOf(symbols));
        Sync();
    }
    // The candidates the solver holds now.
    std::string Cand(int cell) const { return solver.CandidateText(cell); }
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

} // namespace kel::test
