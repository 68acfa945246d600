#pragma once
#include <algorithm>
#include <deque>
#include <string>

#include "creation/CreationContext.h"
#include "fakes/FakeProgress.h"
#include "fakes/FakePrompter.h"
#include "model/Geometry.h"
#include "model/GridModel.h"
#include "model/Options.h"
#include "platform/RandomSource.h"

namespace kel::test {

// Hands out scripted numbers first, then seeded ones.
class ScriptThenSeeded : public RandomSource {
public:
    explicit ScriptThenSeeded(std::uint64_t seed) : Rest(seed) {}
    std::deque<double> Script;
    double Next() override {
        if (Script.empty()) return Rest.Next();
        const double v = Script.front();
        Script.pop_front();
        return v;
    }

private:
    SeededRandom Rest;
};

// The game's state that grading, creation and the book work with.
struct Workbench {
    explicit Workbench(int gridSize, std::uint64_t seed = 1) : Random(seed) {
        Model.GRIDSIZE = gridSize;
        Model.InitGridModel();
        Model.ResetGridModel();
    }
    Options Settings;
    GridModel Model;
    ScriptThenSeeded Random;
    FakePrompter Prompt;
    FakeProgress Checking;
    FakeProgress Creating;
    CreationContext Ctx{Model, Settings, Random, Prompt, Checking, Creating};
};

// Every row, column and block of g holds every symbol of its size once.
inline bool IsValidGrid(const std::string& g, int n) {
    const Geometry geo(n);
    if (g.size() != static_cast<size_t>(geo.CellCount())) return false;
    const std::string symbols = std::string(AllSymbols.substr(0, static_cast<size_t>(geo.N)));
    for (int u = 0; u < geo.N; ++u) {
        std::string row, col, block;
        for (int p = 0; p < geo.N; ++p) {
            row += g[static_cast<size_t>(geo.CellAt(u, p) - 1)];
            col += g[static_cast<size_t>(geo.CellAt(p, u) - 1)];
            block += g[static_cast<size_t>(geo.BlockCell(u, p) - 1)];
        }
        for (std::string* s : {&row, &col, &block}) {
            std::sort(s->begin(), s->end());
            if (*s != symbols) return false;
        }
    }
    return true;
}

} // namespace kel::test
