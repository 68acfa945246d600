#pragma once
// A model, its options and a solver, with small helpers to set up grids by hand.
#include <string>
#include <string_view>

#include "support/SolverRig.h"

namespace kel::test {

struct Engine : SolverRig {
    explicit Engine(int gridSize = 3) : SolverRig(gridSize) {}

    void Set(int cell, std::string_view candidates) { model.Candidates[cell] = model.MaskOf(candidates); }
    // Removes the symbols from the cell's candidates.
    void Strike(int cell, std::string_view symbols) {
        model.Candidates[cell] = static_cast<CandidateMask>(model.Candidates[cell] & ~model.MaskOf(symbols));
    }
    std::string Cand(int cell) const { return model.CandidateText(cell); }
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
