// New Game with "Give puzzles I have not played" once the level's entries are used up: the
// time from the command to the shuffled puzzle ready to draw. The record holds every entry
// of the section, so each New Game creates a puzzle, grades it for the book, saves it,
// records it and hands it out, as the game does (one trial thread, the windows quiet).
//
//   bench_fresh                                   9x9 and 16x16, every level
//   bench_fresh --benchmark_filter=UsedUp9        9x9 only
//
// Reports the median and worst per New Game (wall clock and CPU) as counters; the goal is
// a median under 100 ms on 9x9 and under 300 ms on 16x16.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <time.h>

#include "book/Levels.h"
#include "book/PlayedRecord.h"
#include "book/PuzzleBook.h"
#include "creation/BookPuzzles.h"
#include "creation/CreationSetup.h"
#include "ProcessCpu.h"
#include "creation/Grading.h"
#include "files/DataPaths.h"

namespace {

using namespace kel;
using Clock = std::chrono::steady_clock;

using bench::ProcessCpuMs;

// A scratch folder with a copy of the starter book and a record that holds every entry of
// the section: the player has had them all.
struct UsedUpBook {
    std::filesystem::path Folder;
    PuzzleBook Book;
    UsedUpBook(CreationSetup& b, Level level) {
        std::random_device rd;
        Folder = std::filesystem::temp_directory_path() / ("kelmora-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(Folder);
        Book.InitBook(Folder.string(), b.Settings);
        Book.PlayedPath = (Folder / PlayedFileName).string();
        std::filesystem::copy_file(std::filesystem::path(KELMORA_SOURCE_DIR) / "resources" / BookFileName,
                                   Book.BookPath);
        IniFile ini;
        const std::string section = PuzzleBook::BookSection(b.Ctx.BlockSize, level, b.Settings.OnlyOneSolution);
        const IniFile::Reading read = ini.Load(Book.BookPath);
        PlayedRecord record;
        for (int i = 0; i < ini.NumKeys(read, section); ++i)
            record.Add(Book.PlayedPath, section, ini.GetKeyValue(read, section, ini.GetKey(read, section, i)));
    }
    ~UsedUpBook() {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }
};

void NewGameUsedUp(benchmark::State& state, int size) {
    const Level level = static_cast<Level>(state.range(0));
    CreationSetup b(size, 4000 + static_cast<std::uint64_t>(Number(level)));
    UsedUpBook used(b, level);
    std::vector<double> ms, cpu;
    int created = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = ProcessCpuMs();
        const BookPuzzle taken = TakeBookPuzzle(b.Ctx, used.Book, level);
        benchmark::DoNotOptimize(ShufflePuzzle(b.Ctx, taken.Puzzle));
        cpu.push_back(ProcessCpuMs() - cpuStart);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        created += used.Book.LastPick.Entry == 0 ? 1 : 0;
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["median_cpu_ms"] = cpu[cpu.size() / 2];
    state.counters["worst_cpu_ms"] = cpu.back();
    state.counters["created"] = created;
    state.SetLabel(std::string(NameOf(level)));
}

void BM_NewGameUsedUp9(benchmark::State& state) { NewGameUsedUp(state, 3); }
BENCHMARK(BM_NewGameUsedUp9)->DenseRange(0, LevelCount - 1)->Iterations(21)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NewGameUsedUp16(benchmark::State& state) { NewGameUsedUp(state, 4); }
BENCHMARK(BM_NewGameUsedUp16)->DenseRange(0, LevelCount - 1)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
