// The advanced tier: one FindAdvancedStep on the positions that naked and hidden singles
// and the tier's own steps reach from the givens, on the 9x9 puzzles of hard-forum-375
// (from the lists' folder, see support/PuzzleLists.h) and on 16x16 puzzles with one
// solution (stored grids emptied, tests/advanced/LargePuzzles.h). Reports the median and
// the worst time of one call; BM_Walk reports the techniques the walks used and the cells
// their steps span.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "PuzzleLists.h"
#include "advanced/LargePuzzles.h"
#include "solver/techniques/advanced/Advanced.h"

namespace {

using namespace kel::advanced;

struct Walked {
    std::vector<Position> Positions;  // every position a walk asked the tier about
    std::vector<AdvancedStep> Steps;
    int Puzzles = 0, Solved = 0, StuckAtStart = 0;  // no step at all after the first singles
};

Walked WalkAll(const std::vector<std::string>& puzzles, int blockSize) {
    Walked w;
    const AdvancedOptions options{.UniqueSolution = true};
    for (const std::string& puzzle : puzzles) {
        std::optional<Position> p = Position::FromPuzzle(puzzle, blockSize);
        if (!p) continue;
        ++w.Puzzles;
        for (int round = 0; round < 2 * p->Cells(); ++round) {
            if (!SettleSingles(*p)) break;
            if (p->Complete()) {
                ++w.Solved;
                break;
            }
            w.Positions.push_back(*p);
            std::optional<AdvancedStep> step = FindAdvancedStep(*p, options);
            if (!step) {
                w.StuckAtStart += round == 0 ? 1 : 0;
                break;
            }
            ApplyAdvancedStep(*p, *step);
            w.Steps.push_back(std::move(*step));
        }
    }
    return w;
}

const Walked& Nine() {
    static const Walked w = WalkAll(kel::bench::ReadPuzzleList("hard-forum-375.txt", 375), 3);
    return w;
}
const Walked& Sixteen() {
    static const Walked w = [] {
        std::vector<std::string> puzzles;
        for (int i = 0; i < 6; ++i) puzzles.push_back(kel::test::LargePuzzle(i, 150));
        return WalkAll(puzzles, 4);
    }();
    return w;
}

void BM_FindAdvancedStep(benchmark::State& state) {
    const Walked& w = state.range(0) == 3 ? Nine() : Sixteen();
    if (w.Positions.empty()) {
        state.SkipWithError("puzzle list not found (see --data)");
        return;
    }
    const AdvancedOptions options{.UniqueSolution = true};
    std::vector<double> ms;
    for (auto _ : state) {
        for (const Position& p : w.Positions) {
            const auto start = std::chrono::steady_clock::now();
            auto step = FindAdvancedStep(p, options);
            benchmark::DoNotOptimize(step);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["positions"] = static_cast<double>(w.Positions.size());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
    state.counters["worst_ms"] = ms.back();
    state.SetLabel(state.range(0) == 3 ? "9x9 hard-forum-375" : "16x16 stored grids, 150 open");
}
BENCHMARK(BM_FindAdvancedStep)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1);

// The techniques and the spans of the walks' steps, once, on standard error.
void BM_Walk(benchmark::State& state) {
    const Walked& w = state.range(0) == 3 ? Nine() : Sixteen();
    if (w.Puzzles == 0) {
        state.SkipWithError("puzzle list not found (see --data)");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(w.Steps.size());
    std::array<int, TechniqueCount> used{};
    std::array<int, 5> spans{};  // up to 5, 10, 20, 30, more
    for (const AdvancedStep& s : w.Steps) {
        ++used[static_cast<std::size_t>(s.Kind)];
        const int c = s.CellsSpanned;
        ++spans[static_cast<std::size_t>(c <= 5 ? 0 : c <= 10 ? 1 : c <= 20 ? 2 : c <= 30 ? 3 : 4)];
    }
    std::fprintf(stderr, "%s: %d puzzles, %d solved by singles and the tier, %d without any step, %zu steps, %zu positions\n",
                 state.range(0) == 3 ? "9x9" : "16x16", w.Puzzles, w.Solved, w.StuckAtStart, w.Steps.size(), w.Positions.size());
    for (int t = 0; t < TechniqueCount; ++t)
        if (used[static_cast<std::size_t>(t)] > 0)
            std::fprintf(stderr, "  %-28s %d\n", std::string(TechniqueName(static_cast<Technique>(t))).c_str(), used[static_cast<std::size_t>(t)]);
    std::fprintf(stderr, "  cells spanned: <=5 %d, 6-10 %d, 11-20 %d, 21-30 %d, >30 %d\n", spans[0], spans[1], spans[2], spans[3], spans[4]);
    state.counters["solved"] = w.Solved;
    state.counters["steps"] = static_cast<double>(w.Steps.size());
}
BENCHMARK(BM_Walk)->Arg(3)->Arg(4)->Iterations(1);

} // namespace
