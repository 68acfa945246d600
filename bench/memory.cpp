// Memory of a solver run: the size of the run state, and how often a run asks for memory
// once it has started (the tests' counting allocator counts), quiet and with the log written.
//
//   bench_memory --data=FOLDER   (see support/PuzzleLists.h)
//
// Runs: 0 the 9x9 hard list, 1 the fixed 16x16 list; second argument 1 for log text.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "memory/CountingAllocator.h"
#include "solver/RunState.h"
#include "solver/Solver.h"
#include "PuzzleLists.h"
#include "support/SixteenList.h"

namespace {

void BM_RunMemory(benchmark::State& state) {
    const bool sixteen = state.range(0) == 1;
    const bool text = state.range(1) == 1;
    const std::vector<std::string> puzzles =
        sixteen ? kel::bench::SixteenList(100) : kel::bench::ReadPuzzleList("hard-top1465.txt", 300);
    if (puzzles.empty()) {
        state.SkipWithError("puzzle list not found (see --data)");
        return;
    }
    const int blockSize = sixteen ? 4 : 3;
    kel::Solver solver(blockSize);
    const kel::RunOptions run{.Guessing = true, .LogText = text};
    long runs = 0, allocations = 0, bytes = 0;
    for (auto _ : state) {
        for (const std::string& p : puzzles) {
            // The call with its report (the log and trail copied into it, no steps).
            const kel::test::AllocationCount made = kel::test::CountAllocations([&] {
                benchmark::DoNotOptimize(solver.SolvePuzzle(kel::Puzzle{p, blockSize}, run, /*withSteps=*/false));
            });
            allocations += made.Allocations;
            bytes += made.Bytes;
            ++runs;
        }
    }
    state.counters["run_state_bytes"] = static_cast<double>(sizeof(kel::RunState));
    state.counters["allocations_per_run"] = static_cast<double>(allocations) / static_cast<double>(runs);
    state.counters["bytes_asked_per_run"] = static_cast<double>(bytes) / static_cast<double>(runs);
    state.SetLabel(std::string(sixteen ? "16x16" : "9x9 hard") + (text ? ", log text" : ", quiet") + ", guessing");
}
BENCHMARK(BM_RunMemory)->ArgsProduct({{0, 1}, {0, 1}})->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
