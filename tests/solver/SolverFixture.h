#pragma once
// A model and a solver, with small helpers to set up grids by hand. The candidates are
// set in the model and taken into the solver at once, ready for single steps.
#include <string>
#include <string_view>

#include "support/SolverRig.h"
#include "support/PatternGrids.h"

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
    std::string Cand(int cell) const { return model.TextOf(Steps().Candidates(cell)); }
};

} // namespace kel::test
