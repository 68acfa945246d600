// Solving speed: a fixed corpus of 9x9 puzzles from the stored puzzle lists and of
// 16x16 puzzles from the fixed list of the reference hashes, solved quietly (no log text, as the
// grader does) and with the log, with guessing off and on. Reports puzzles per second.
// The lists' folder: bench_solve --data=FOLDER (see support/PuzzleLists.h).
// BM_SolveAdvanced: the game's Solve with guessing and the advanced techniques
// (RunOptions::Advanced, unique rectangles on puzzles the counter proves to have one
// solution) on every puzzle of hard-forum-375: how many the run completes without the
// search, and how long a puzzle takes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "solver/SolutionCounter.h"
#include "solver/Solver.h"
#include "PuzzleLists.h"
#include "support/SixteenList.h"

namespace {

// 9x9: hard puzzles and puzzles with 17 givens.
const std::vector<std::string>& Hard9() {
    static const std::vector<std::string> list = kel::bench::ReadPuzzleList("hard-top1465.txt", 200);
    return list;
}
const std::vector<std::string>& Sparse9() {
    static const std::vector<std::string> list = kel::bench::ReadPuzzleList("17clue-49158.txt", 200);
    return list;
}

// 16x16: the fixed list of the reference hashes (stored grids rearranged and blanked).
const std::vector<std::string>& Sixteen() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> all = kel::bench::SixteenList();
        all.resize(20);
        return all;
    }();
    return list;
}

enum Corpus { kHard9, kSparse9, kSixteen };

void BM_Solve(benchmark::State& state) {
    const auto corpus = static_cast<Corpus>(state.range(0));
    const bool withLog = state.range(1) != 0;
    const bool guessing = state.range(2) != 0;
    const std::vector<std::string>& puzzles =
        corpus == kHard9 ? Hard9() : corpus == kSparse9 ? Sparse9() : Sixteen();
    if (puzzles.empty()) {
        state.SkipWithError("puzzle list not found (see --data)");
        return;
    }
    const int blockSize = corpus == kSixteen ? 4 : 3;
    kel::Solver solver(blockSize);
    const kel::RunOptions run{.Guessing = guessing, .LogText = withLog};

    std::int64_t solved = 0, done = 0, logBytes = 0;
    for (auto _ : state) {
        for (const std::string& p : puzzles) {
            const kel::SolveReport report = solver.SolvePuzzle(kel::Puzzle{p, blockSize}, run, /*withSteps=*/false);
            solved += report.Result.Solved ? 1 : 0;
            logBytes += static_cast<std::int64_t>(report.Log.size());
            benchmark::DoNotOptimize(report.Score);
            ++done;
        }
    }
    state.counters["puzzles_per_second"] = benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate);
    state.counters["solved_share"] = done ? static_cast<double>(solved) / static_cast<double>(done) : 0.0;
    state.counters["log_bytes_per_puzzle"] = done ? static_cast<double>(logBytes) / static_cast<double>(done) : 0.0;
    state.SetLabel(std::string(corpus == kHard9 ? "9x9 hard (200)" : corpus == kSparse9 ? "9x9 17 givens (200)" : "16x16 (20)") +
                   (withLog ? ", log" : ", quiet") + (guessing ? ", guessing" : ""));
}

BENCHMARK(BM_Solve)
    ->ArgNames({"corpus", "log", "guessing"})
    ->ArgsProduct({{kHard9, kSparse9, kSixteen}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

const std::vector<std::string>& Forum9() {
    static const std::vector<std::string> list = kel::bench::ReadPuzzleList("hard-forum-375.txt", 375);
    return list;
}

void BM_SolveAdvanced(benchmark::State& state) {
    const std::vector<std::string>& puzzles = Forum9();
    if (puzzles.empty()) {
        state.SkipWithError("hard-forum-375.txt not found (see --data)");
        return;
    }
    const bool advanced = state.range(0) != 0;
    kel::Solver solver(3);
    std::int64_t complete = 0, done = 0, tierSteps = 0;
    for (auto _ : state) {
        for (const std::string& p : puzzles) {
            kel::RunOptions run{.Guessing = true, .LogText = false};
            run.Advanced = advanced;
            run.UniqueSolution = advanced && kel::CountWithin(p, 3, 2, kel::StandardBudget()).Solutions == 1;
            const kel::SolveReport report = solver.SolvePuzzle(kel::Puzzle{p, 3}, run, /*withSteps=*/false);
            complete += report.Result.Solved ? 1 : 0;
            tierSteps += static_cast<std::int64_t>(report.TierSteps.size());
            ++done;
        }
    }
    state.counters["complete_without_search"] = static_cast<double>(complete) / static_cast<double>(state.iterations());
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["tier_steps_per_puzzle"] = done ? static_cast<double>(tierSteps) / static_cast<double>(done) : 0.0;
    state.counters["seconds_per_puzzle"] =
        benchmark::Counter(static_cast<double>(done), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(advanced ? "hard-forum-375, guessing, advanced" : "hard-forum-375, guessing");
}

BENCHMARK(BM_SolveAdvanced)->ArgNames({"advanced"})->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
