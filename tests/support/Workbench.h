#pragma once
#include <cstdint>
#include <deque>

#include "creation/CreationContext.h"
#include "creation/CreationSetup.h"
#include "fakes/FakeProgress.h"
#include "fakes/FakePrompter.h"
#include "model/GridModel.h"
#include "model/Options.h"
#include "platform/RandomSource.h"
#include "play/Messages.h"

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

// The game's state that grading, creation and the book work with, on the test doubles.
struct Workbench {
    explicit Workbench(int gridSize, std::uint64_t seed = 1)
        : Random(seed), Setup(gridSize, seed,
                {.Random = &Random, .Checking = &Checking, .Creating = &Creating, .CheckingText = CheckingWindow,
                 .CreatingText = CreatingWindow}) {}
    ScriptThenSeeded Random;
    FakePrompter Prompt;
    FakeProgress Checking;
    FakeProgress Creating;
    CreationSetup Setup;
    Options& Settings = Setup.Settings;
    GridModel& Model = Setup.Model;
    CreationContext& Ctx = Setup.Ctx;
};

} // namespace kel::test
