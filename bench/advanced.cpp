// The advanced tier where the basic techniques are stuck: each puzzle walked to the end,
// the basic techniques first (singles, confinements, hidden subsets, naked pairs and trial
// placements: SettleBasics), and at each position where they are stuck one FindAdvancedStep.
// A step that spans at most 30 cells is a hint by a named technique and is taken; where
// there is none (or only a larger one) the hint comes from the solution, as the game's does:
// the solution's symbol goes into the first open cell with the fewest candidates.
//
// Corpora: hard-forum-375 (from the lists' folder, see support/PuzzleLists.h; skipped when
// missing) and 100 created "Hardest" puzzles of each size (seed 77, as bench_hint makes them).
//
// Counters, per corpus: stuck (positions where the basics are stuck), named (of those, the
// tier gave a step of <= 30 cells), named_pct, first_named (puzzles whose first stuck
// position got one), unsound (strikes of a solution's candidate;
// goal 0), median_ms / p90_ms / worst_ms (one FindAdvancedStep on a stuck position). The
// techniques used and the distribution of the spans go to standard error.
//
//   bench_advanced --data=FOLDER --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PuzzleLists.h"
#include "creation/CreationSetup.h"
#include "creation/Generator.h"
#include "solver/SolutionCounter.h"
#include "solver/techniques/advanced/Advanced.h"

namespace {

using namespace kel::advanced;

constexpr int ShownSpan = 30;

std::vector<std::string> Created(int gridSize, int count) {
    kel::CreationSetup setup(gridSize, 77);
    std::vector<std::string> puzzles;
    for (int i = 0; i < count; ++i) puzzles.push_back(kel::CreateConfirmedPuzzle(setup.Ctx, kel::Level::Hardest));
    return puzzles;
}

struct Tally {
    int Puzzles = 0, Stuck = 0, Named = 0, Unsound = 0, Broken = 0;
    std::array<int, TechniqueCount> Used{};
    std::array<int, 3> Forcing{};  // named forcing chains: contradictions, cell, unit
    std::map<int, int> Spans;  // span of every step found (named or not), by cell count
    int None = 0;               // stuck positions without any step
    int FirstNamed = 0;         // puzzles whose first stuck position got a named step
    int WithStuck = 0;          // puzzles with a stuck position at all
    std::vector<double> Ms;
};

Tally WalkAll(const std::vector<std::string>& puzzles, int blockSize) {
    Tally t;
    const AdvancedOptions options{.UniqueSolution = true};
    for (const std::string& puzzle : puzzles) {
        std::string solution;
        if (kel::CountSolutions(puzzle, blockSize, 2, &solution) != 1) continue;
        std::optional<Position> start = Position::FromPuzzle(puzzle, blockSize);
        if (!start) continue;
        ++t.Puzzles;
        Position p = *start;
        bool first = true;
        auto symbolOf = [&](int cell) { return static_cast<int>(kel::AllSymbols.find(solution[static_cast<std::size_t>(cell - 1)])); };
        for (;;) {
            const BasicsOutcome o = SettleBasics(p);
            if (o == BasicsOutcome::Complete) break;
            if (o == BasicsOutcome::Broken) {
                ++t.Broken;
                break;
            }
            ++t.Stuck;
            if (first) ++t.WithStuck;
            const auto begin = std::chrono::steady_clock::now();
            std::optional<AdvancedStep> step = FindAdvancedStep(p, options);
            t.Ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
            if (step) {
                ++t.Spans[step->CellsSpanned];
                for (const Candidate& c : step->Strikes) t.Unsound += c.Symbol == symbolOf(c.Cell) ? 1 : 0;
            } else {
                ++t.None;
            }
            const bool wasFirst = std::exchange(first, false);
            if (step && step->CellsSpanned <= ShownSpan && ApplyAdvancedStep(p, *step) > 0) {
                ++t.Named;
                t.FirstNamed += wasFirst ? 1 : 0;
                ++t.Used[static_cast<std::size_t>(step->Kind)];
                if (step->Kind == Technique::ForcingChain)
                    ++t.Forcing[static_cast<std::size_t>(step->ForcingUnit >= 0 ? 2 : step->Branches.empty() ? 0 : 1)];
                continue;
            }
            int best = 0;
            for (int k = 1; k <= p.Cells(); ++k)
                if (p.Open(k) && (best == 0 || std::popcount(static_cast<unsigned>(p.At(k))) < std::popcount(static_cast<unsigned>(p.At(best)))))
                    best = k;
            if (best == 0 || !Place(p, best, symbolOf(best))) {
                ++t.Broken;
                break;
            }
        }
    }
    return t;
}

void BM_StuckPositions(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    static const char* const names[] = {"hard-forum-375", "created 9x9 Hardest", "created 16x16 Hardest"};
    std::vector<std::string> puzzles = which == 0 ? kel::bench::ReadPuzzleList("hard-forum-375.txt", 375)
                                                  : Created(which == 1 ? 3 : 4, 100);
    if (puzzles.empty()) {
        state.SkipWithError("puzzle list not found (see --data)");
        return;
    }
    Tally t;
    for (auto _ : state) t = WalkAll(puzzles, which == 2 ? 4 : 3);
    std::sort(t.Ms.begin(), t.Ms.end());
    const auto at = [&](double q) { return t.Ms.empty() ? 0.0 : t.Ms[static_cast<std::size_t>(q * static_cast<double>(t.Ms.size() - 1))]; };
    std::fprintf(stderr, "%s: %d puzzles, %d stuck positions, %d named (%.1f %%), %d without any step, %d unsound strikes, %d broken\n",
                 names[which], t.Puzzles, t.Stuck, t.Named, t.Stuck ? 100.0 * t.Named / t.Stuck : 100.0, t.None, t.Unsound, t.Broken);
    std::fprintf(stderr, "  first stuck position named: %d of %d puzzles that reach one\n", t.FirstNamed, t.WithStuck);
    for (int k = 0; k < TechniqueCount; ++k)
        if (t.Used[static_cast<std::size_t>(k)] > 0)
            std::fprintf(stderr, "  %-30s %d\n", std::string(TechniqueName(static_cast<Technique>(k))).c_str(), t.Used[static_cast<std::size_t>(k)]);
    std::fprintf(stderr, "  forcing chains: %d contradictions, %d cell, %d unit\n", t.Forcing[0], t.Forcing[1], t.Forcing[2]);
    std::fprintf(stderr, "  cells spanned (every step found):");
    std::array<int, 8> buckets{};  // 1-5, 6-10, 11-15, 16-20, 21-25, 26-30, 31-40, >40
    for (const auto& [span, count] : t.Spans)
        buckets[static_cast<std::size_t>(span <= 30 ? std::max(0, (span - 1) / 5) : span <= 40 ? 6 : 7)] += count;
    static const char* const labels[] = {"1-5", "6-10", "11-15", "16-20", "21-25", "26-30", "31-40", ">40"};
    for (std::size_t b = 0; b < buckets.size(); ++b) std::fprintf(stderr, " %s: %d", labels[b], buckets[b]);
    std::fprintf(stderr, "\n");
    state.counters["puzzles"] = t.Puzzles;
    state.counters["stuck"] = t.Stuck;
    state.counters["named"] = t.Named;
    state.counters["named_pct"] = t.Stuck ? 100.0 * t.Named / t.Stuck : 100.0;
    state.counters["unsound"] = t.Unsound;
    state.counters["first_named"] = t.FirstNamed;
    state.counters["median_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["worst_ms"] = t.Ms.empty() ? 0.0 : t.Ms.back();
    state.SetLabel(names[which]);
}
BENCHMARK(BM_StuckPositions)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
