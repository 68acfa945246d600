// Grading, puzzle creation and book filling, with Debian's qqwing generator measured side
// by side where it is installed (it is not a dependency of the game).
//
//   bench_creation --benchmark_filter=Grade        grading (mode 2) per second
//   bench_creation --benchmark_filter=Create9      create + confirm, 9x9, per level
//   bench_creation --benchmark_filter=Create16     create + confirm, 16x16, per level
//   bench_creation --benchmark_filter=OneSolution  the same with "Only puzzles with one solution"
//   bench_creation --benchmark_filter=Qqwing       qqwing --generate per puzzle
//   bench_creation --benchmark_filter=FillBook     a whole book, 9x9 and 16x16
//
// Creation benchmarks report median and worst per-puzzle times (wall clock and CPU of all
// threads) as counters; the machine may be shared, so the CPU times are the steadier figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>

#include "book/Levels.h"
#include "book/PuzzleBook.h"
#include "creation/BookFiller.h"
#include "creation/CreationContext.h"
#include "creation/CreationSetup.h"
#include "ProcessCpu.h"
#include "creation/Generator.h"
#include "creation/Grading.h"
#include "PuzzleLists.h"

namespace {

using namespace kel;
using Clock = std::chrono::steady_clock;

using bench::ProcessCpuMs;

// CPU time of finished child processes, in milliseconds.
double ChildrenCpuMs() {
    rusage u{};
    ::getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Median and worst of per-puzzle times; the machine is shared, so CPU times are given
// beside the wall-clock ones.
void ReportTimes(benchmark::State& state, std::vector<double> ms, std::vector<double> cpu = {}) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["puzzles"] = static_cast<double>(ms.size());
    if (!cpu.empty()) {
        std::sort(cpu.begin(), cpu.end());
        state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
        state.counters["worst_cpu_ms"] = cpu.back();
    }
}

// One puzzle of every level, made once.
const std::vector<std::string>& GradingSet() {
    static const std::vector<std::string> set = [] {
        std::vector<std::string> s;
        CreationSetup b(3, 2006, {.TrialThreads = 1});
        b.Settings.OnlyOneSolution = false;  // the set measured before the option's default changed
        for (const Level level : AllLevels) s.push_back(CreateConfirmedPuzzle(b.Ctx, level));
        return s;
    }();
    return set;
}

// The first puzzles of a shared list.
std::vector<std::string> ListHead(const char* name, std::size_t count) { return bench::ReadPuzzleList(name, count); }

// Grading in mode 2 of puzzles from: 0 one of every level made by the generator, 1 the
// 17-given list, 2 the list of hard puzzles. Second argument: trial threads.
void BM_Grade9_Mode2(benchmark::State& state) {
    static const std::vector<std::string> lists[] = {GradingSet(), ListHead("17clue-49158.txt", 500),
                                                     ListHead("hard-top1465.txt", 1465)};
    static const char* const names[] = {"seven levels", "17 givens", "hard list"};
    const auto& set = lists[state.range(0)];
    if (set.empty()) {
        state.SkipWithError("puzzle list not found (see --data)");
        return;
    }
    CreationSetup b(3, 1, {.TrialThreads = static_cast<int>(state.range(1))});
    std::size_t i = 0;
    const double cpuStart = ProcessCpuMs();
    for (auto _ : state) benchmark::DoNotOptimize(GradePuzzle(b.Ctx, set[i++ % set.size()], GradeQuiet));
    state.counters["per_cpu_second"] = static_cast<double>(state.iterations()) / ((ProcessCpuMs() - cpuStart) / 1e3);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetLabel(std::string(names[state.range(0)]) + ", threads " + std::to_string(state.range(1)));
}
BENCHMARK(BM_Grade9_Mode2)->ArgsProduct({{0, 1, 2}, {1, 2}})->Unit(benchmark::kMicrosecond)->UseRealTime();

void CreateLevel(benchmark::State& state, int size, bool oneSolution = false) {
    const Level level = static_cast<Level>(state.range(0));
    CreationSetup b(size, 1000 + static_cast<std::uint64_t>(Number(level)), {.TrialThreads = static_cast<int>(state.range(1))});
    b.Settings.OnlyOneSolution = oneSolution;
    std::vector<double> ms, cpu;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = ProcessCpuMs();
        benchmark::DoNotOptimize(CreateConfirmedPuzzle(b.Ctx, level));
        cpu.push_back(ProcessCpuMs() - cpuStart);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    ReportTimes(state, ms, cpu);
    state.SetLabel(std::string(NameOf(level)) + ", threads " +
                   std::to_string(state.range(1)) + (oneSolution ? ", one solution" : ""));
}

void BM_Create9(benchmark::State& state) { CreateLevel(state, 3); }
BENCHMARK(BM_Create9)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1, 2}})->Iterations(41)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Create16(benchmark::State& state) { CreateLevel(state, 4); }
BENCHMARK(BM_Create16)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {2}})->Iterations(11)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// With "Only puzzles with one solution": every puzzle made has exactly one solution.
void BM_CreateOneSolution9(benchmark::State& state) { CreateLevel(state, 3, true); }
BENCHMARK(BM_CreateOneSolution9)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1}})->Iterations(41)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CreateOneSolution16(benchmark::State& state) { CreateLevel(state, 4, true); }
BENCHMARK(BM_CreateOneSolution16)->ArgsProduct({{0, 1, 2, 3, 4, 5, 6}, {1}})->Iterations(11)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// qqwing --generate: its own timer reports only the attempt that gave the wanted
// difficulty (median_ms, worst_ms); the whole run divided by the puzzles made, wall clock
// and CPU (mean_ms, mean_cpu_ms), is what one puzzle of that difficulty costs.
void BM_Qqwing(benchmark::State& state) {
    static const char* const names[] = {"simple", "easy", "intermediate", "expert"};
    const char* difficulty = names[state.range(0)];
    const int count = state.range(0) == 0 ? 15 : 41;
    if (!std::filesystem::exists("/usr/bin/qqwing")) {
        state.SkipWithError("qqwing is not installed");
        return;
    }
    std::vector<double> ms;
    const double cpuStart = ChildrenCpuMs();
    const auto wallStart = Clock::now();
    for (auto _ : state) {
        const std::string command = "/usr/bin/qqwing --generate " + std::to_string(count) +
                                    " --difficulty " + difficulty + " --one-line --timer";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("qqwing could not be started");
            return;
        }
        char line[512];
        while (std::fgets(line, sizeof line, pipe)) {
            double t;
            if (std::sscanf(line, "Time: %lf milliseconds", &t) == 1) ms.push_back(t);
        }
        ::pclose(pipe);
    }
    ReportTimes(state, ms);
    // qqwing reports wall-clock times only; its CPU time is the average over the run.
    if (!ms.empty()) {
        const double n = static_cast<double>(ms.size());
        state.counters["mean_cpu_ms"] = (ChildrenCpuMs() - cpuStart) / n;
        state.counters["mean_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count() / n;
    }
    state.SetLabel(difficulty);
}
BENCHMARK(BM_Qqwing)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void FillWholeBook(benchmark::State& state, int size) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("kelmora-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    int made = 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(folder / PuzzleBook::FileName);
        CreationSetup b(size, 2006, {.TrialThreads = static_cast<int>(state.range(0))});
        PuzzleBook book;
        book.InitBook(folder.string(), b.Settings);
        b.Settings.OnlyOneSolution = false;  // the usual sections, as measured before
        NoProgress progress;
        state.ResumeTiming();
        const double cpuStart = ProcessCpuMs();
        made += FillBook(b.Ctx, book, progress).Made;
        cpu += ProcessCpuMs() - cpuStart;
    }
    std::filesystem::remove_all(folder);
    state.counters["puzzles"] = made;
    state.counters["cpu_s"] = cpu / 1e3;
    state.SetLabel("threads " + std::to_string(state.range(0)));
}

void BM_FillBook9(benchmark::State& state) { FillWholeBook(state, 3); }
BENCHMARK(BM_FillBook9)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FillBook16(benchmark::State& state) { FillWholeBook(state, 4); }
BENCHMARK(BM_FillBook16)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
