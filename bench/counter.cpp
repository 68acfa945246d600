// The exact solution counter, counting to 2 (enough to tell one solution from several):
// mean time per puzzle over whole lists, and the slowest puzzle of each list.
//
//   bench_counter --data=FOLDER                     every list (see support/PuzzleLists.h)
//   bench_counter --benchmark_filter=Count/0        hard-top1465
//   bench_counter --benchmark_filter=HardCounts     the 16x16 grids of tests/data on which
//                                                   the plain search roams for hours
//
// Lists: 0 hard-top1465, 1 hard-forum-375, 2 the first 5,000 of the 17-given list,
// 3 the fixed 300 16x16 puzzles of the reference hashes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "solver/SolutionCounter.h"
#include "PuzzleLists.h"
#include "support/SixteenList.h"

namespace {

struct List {
    const char* Name;
    int GridSize;
    std::vector<std::string> Puzzles;
};

const List& ListOf(int index) {
    static const std::vector<List> lists = {
        {"hard-top1465", 3, kel::bench::ReadPuzzleList("hard-top1465.txt", 1465)},
        {"hard-forum-375", 3, kel::bench::ReadPuzzleList("hard-forum-375.txt", 375)},
        {"17 givens (5000)", 3, kel::bench::ReadPuzzleList("17clue-49158.txt", 5000)},
        {"16x16 (300)", 4, kel::bench::SixteenList()},
    };
    return lists[static_cast<size_t>(index)];
}

void BM_Count(benchmark::State& state) {
    const List& list = ListOf(static_cast<int>(state.range(0)));
    if (list.Puzzles.empty()) {
        state.SkipWithError("puzzle list not found (see --data)");
        return;
    }
    double slowest = 0, total = 0;
    std::int64_t puzzles = 0, unique = 0;
    for (auto _ : state) {
        for (const std::string& p : list.Puzzles) {
            const auto start = std::chrono::steady_clock::now();
            const int n = kel::CountSolutions(p, list.GridSize, 2);
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, us);
            total += us;
            unique += n == 1;
            ++puzzles;
        }
    }
    state.counters["mean_us"] = total / static_cast<double>(puzzles);
    state.counters["slowest_us"] = slowest;
    state.counters["one_solution"] = static_cast<double>(unique) / static_cast<double>(puzzles);
    state.SetLabel(list.Name);
}
BENCHMARK(BM_Count)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

// The hard 16x16 grids kept with the tests (with and without solution), counted to 2
// within the standard budget: how many stay undecided, and the branches and time spent.
std::vector<std::string> HardCountGrids() {
    std::vector<std::string> grids;
    for (const char* file : {"counter-hard-16.txt", "counter-none-16.txt"}) {
        std::ifstream in(std::string(KELMORA_TEST_DATA) + "/" + file);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.size() == 256) grids.push_back(line);
        }
    }
    return grids;
}

void BM_HardCounts(benchmark::State& state) {
    static const std::vector<std::string> grids = HardCountGrids();
    if (grids.empty()) {
        state.SkipWithError("tests/data/counter-hard-16.txt not found");
        return;
    }
    double slowest = 0;
    std::uint64_t nodes = 0, most = 0;
    std::int64_t undecided = 0, counts = 0;
    for (auto _ : state) {
        for (const std::string& p : grids) {
            const auto start = std::chrono::steady_clock::now();
            const kel::CountResult r = kel::CountWithin(p, 4, 2, kel::StandardBudget());
            const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, us);
            nodes += r.Nodes;
            most = std::max(most, r.Nodes);
            undecided += !r.Decided;
            ++counts;
        }
    }
    state.counters["grids"] = static_cast<double>(grids.size());
    state.counters["undecided"] = static_cast<double>(undecided) / static_cast<double>(counts / static_cast<std::int64_t>(grids.size()));
    state.counters["mean_branches"] = static_cast<double>(nodes) / static_cast<double>(counts);
    state.counters["most_branches"] = static_cast<double>(most);
    state.counters["slowest_us"] = slowest;
}
BENCHMARK(BM_HardCounts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

} // namespace
