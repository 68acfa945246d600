#pragma once
// Creation away from a game (kelmora-cli, the benchmarks, the reference tool, tests): the
// options and a model of one block size, a seeded random source, windows that show
// nothing, and the context over them. Any of the seams can be handed in instead.

#include <cstdint>

#include "creation/CreationContext.h"
#include "model/GridModel.h"
#include "model/Options.h"
#include "platform/ProgressWindow.h"
#include "platform/RandomSource.h"

namespace kel {

// Seams that take the place of the set-up's own; null keeps its own.
struct CreationSeams {
    RandomSource* Random = nullptr;
    ProgressWindow* Checking = nullptr;
    ProgressWindow* Creating = nullptr;
    int TrialThreads = 1;
    WindowText CheckingText{};
    WindowText CreatingText{};
};

struct CreationSetup {
    CreationSetup(int gridSize, std::uint64_t seed, const CreationSeams& seams = {})
        : Random(seed),
          Ctx{gridSize,
              Settings,
              seams.Random ? *seams.Random : Random,
              seams.Checking ? *seams.Checking : Quiet,
              seams.Creating ? *seams.Creating : Quiet,
              seams.TrialThreads,
              seams.CheckingText,
              seams.CreatingText} {
        Model.GRIDSIZE = gridSize;
        Model.InitGridModel();
        Model.ResetGridModel();
    }
    CreationSetup(const CreationSetup&) = delete;
    CreationSetup& operator=(const CreationSetup&) = delete;

    Options Settings;
    GridModel Model;
    SeededRandom Random;
    NoProgress Quiet;
    CreationContext Ctx;
};

} // namespace kel
