// Hints as the game gives them (the solver's techniques, and where they give none on a
// puzzle with one solution, a cell of the solution): a walk to the end of each puzzle,
// taking the hint and asking again, on created "Hardest" puzzles of both sizes and on
// hard-forum-375 (from the lists' folder, see support/PuzzleLists.h).
//
// One iteration walks every puzzle of the corpus. Counters:
//   puzzles, hints      puzzles walked, hints given
//   no_hints            times the walk got no hint before the grid was complete (goal: 0)
//   by_search           hints that came from the solution (no technique applied)
//   unfinished          walks that ended without a complete, correct grid
//   median_ms, worst_ms the time of one hint
//   search_median_ms, search_worst_ms   the same for the hints from the solution
// With the advanced tier (second argument 1, as the game's option "Use advanced techniques"):
//   stuck               hints asked where the seven techniques give none
//   by_tier             of those, hints after a tier step that spans at most 30 cells
//   tier_over_30        hints after a tier step that spans more (counted as search)
//   named_share         by_tier / stuck
//   span_1_5 ... span_over_30   the tier steps' spans
//
//   bench_hint --data=FOLDER --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "PuzzleLists.h"
#include "creation/CreationSetup.h"
#include "creation/Generator.h"
#include "play/BySearch.h"
#include "solver/SolutionCounter.h"
#include "solver/Solver.h"

namespace {

std::vector<std::string> Created(int gridSize, int count) {
    kel::CreationSetup setup(gridSize, 77);
    std::vector<std::string> puzzles;
    for (int i = 0; i < count; ++i) puzzles.push_back(kel::CreateConfirmedPuzzle(setup.Ctx, kel::Level::Hardest));
    return puzzles;
}

const std::vector<std::string>& Corpus(int which) {
    static const std::vector<std::string> created9 = Created(3, 100);
    static const std::vector<std::string> created16 = Created(4, 100);
    static const std::vector<std::string> forum = kel::bench::ReadPuzzleList("hard-forum-375.txt", 375);
    return which == 0 ? created9 : which == 1 ? created16 : forum;
}

void BM_HintWalk(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const bool advanced = state.range(1) != 0;
    const int gridSize = which == 1 ? 4 : 3;
    const std::vector<std::string>& puzzles = Corpus(which);
    if (puzzles.empty()) {
        state.SkipWithError("puzzle list not found (see --data)");
        return;
    }
    std::vector<double> times, searchTimes;
    std::int64_t hints = 0, none = 0, bySearch = 0, unfinished = 0, byTier = 0, tierLarge = 0;
    std::vector<std::int64_t> spans(7, 0);  // 1-5, 6-10, 11-15, 16-20, 21-25, 26-30, over 30
    for (auto _ : state) {
        times.clear();
        searchTimes.clear();
        hints = none = bySearch = unfinished = byTier = tierLarge = 0;
        std::fill(spans.begin(), spans.end(), 0);
        kel::Solver solver(gridSize);
        for (const std::string& puzzle : puzzles) {
            std::string solution;
            if (kel::CountSolutions(puzzle, gridSize, 2, &solution) != 1) continue;
            std::string grid = puzzle;
            while (grid.find('0') != std::string::npos) {
                kel::SolveReport run;
                const auto start = std::chrono::steady_clock::now();
                const kel::AnyHint any = kel::FindAnyHint(solver, kel::Puzzle{grid, gridSize}, kel::StandardBudget(), run, {},
                                                          kel::HintOptions{.Advanced = advanced, .UniqueSolution = advanced});
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                times.push_back(ms);
                if (any.FromSolution) searchTimes.push_back(ms);
                if (!any.Found) {
                    ++none;
                    break;
                }
                ++hints;
                bySearch += any.FromSolution ? 1 : 0;
                if (any.Found->Tier) {
                    const int span = any.Found->Tier->CellsSpanned;
                    (span <= 30 ? byTier : tierLarge) += 1;
                    spans[static_cast<size_t>(std::clamp((span - 1) / 5, 0, 6))] += 1;
                }
                grid[static_cast<size_t>(any.Found->Cell - 1)] = any.Found->Symbol[0];
            }
            unfinished += grid == solution ? 0 : 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::sort(searchTimes.begin(), searchTimes.end());
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["hints"] = static_cast<double>(hints);
    state.counters["no_hints"] = static_cast<double>(none);
    state.counters["by_search"] = static_cast<double>(bySearch);
    state.counters["unfinished"] = static_cast<double>(unfinished);
    state.counters["median_ms"] = times.empty() ? 0 : times[times.size() / 2];
    state.counters["worst_ms"] = times.empty() ? 0 : times.back();
    state.counters["search_median_ms"] = searchTimes.empty() ? 0 : searchTimes[searchTimes.size() / 2];
    state.counters["search_worst_ms"] = searchTimes.empty() ? 0 : searchTimes.back();
    if (!advanced) return;
    const std::int64_t stuck = bySearch + byTier + tierLarge;
    state.counters["stuck"] = static_cast<double>(stuck);
    state.counters["by_tier"] = static_cast<double>(byTier);
    state.counters["tier_over_30"] = static_cast<double>(tierLarge);
    state.counters["named_share"] = stuck == 0 ? 1.0 : static_cast<double>(byTier) / static_cast<double>(stuck);
    static const char* const names[] = {"span_1_5", "span_6_10", "span_11_15", "span_16_20", "span_21_25", "span_26_30", "span_over_30"};
    for (size_t i = 0; i < spans.size(); ++i) state.counters[names[i]] = static_cast<double>(spans[i]);
}

// First argument 0: created Hardest 9x9, 1: created Hardest 16x16, 2: hard-forum-375.
// Second argument: 1 with the advanced tier, 0 with the seven techniques alone.
BENCHMARK(BM_HintWalk)->ArgsProduct({{0, 1, 2}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
