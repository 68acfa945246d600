#pragma once
#include <cstdint>
#include <deque>

#include "creation/CreationContext.h"
#include "fakes/FakeProgress.h"
#include "fakes/FakePrompter.h"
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

} // namespace kel::test
