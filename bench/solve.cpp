// Solving speed: a fixed corpus of 9x9 puzzles from the stored puzzle lists and of
// 16x16 puzzles made from a shuffled pattern grid, solved quietly (no log text, as the
// grader does) and with the log, with guessing off and on. Reports puzzles per second.
// The lists' folder: bench_solve --data=FOLDER (see support/PuzzleLists.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "PuzzleLists.h"
#include "model/GridModel.h"
#include "model/Options.h"
#include "solver/Solver.h"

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

// 16x16: a pattern grid, shuffled (symbols, rows in bands, bands, columns in stacks,
// stacks, transposition) and blanked at random; fixed seed.
std::vector<std::string> MakeSixteens(size_t count, int holes, unsigned seed) {
    const std::string symbols = "123456789ABCDEFG";
    const int n = 4, N = 16;
    std::mt19937 rng(seed);
    std::vector<std::string> puzzles;
    for (size_t i = 0; i < count; ++i) {
        std::array<int, 16> relabel{}, rows{}, cols{};
        std::iota(relabel.begin(), relabel.end(), 0);
        std::shuffle(relabel.begin(), relabel.end(), rng);
        auto order = [&](std::array<int, 16>& lines) {
            std::array<int, 4> bands{0, 1, 2, 3};
            std::shuffle(bands.begin(), bands.end(), rng);
            for (int b = 0; b < n; ++b) {
                std::array<int, 4> inner{0, 1, 2, 3};
                std::shuffle(inner.begin(), inner.end(), rng);
                for (int j = 0; j < n; ++j) lines[static_cast<size_t>(b * n + j)] = bands[static_cast<size_t>(b)] * n + inner[static_cast<size_t>(j)];
            }
        };
        order(rows);
        order(cols);
        const bool transpose = (rng() & 1u) != 0;
        std::string grid(256, '0');
        for (int r = 0; r < N; ++r) {
            for (int c = 0; c < N; ++c) {
                int rr = rows[static_cast<size_t>(r)], cc = cols[static_cast<size_t>(c)];
                if (transpose) std::swap(rr, cc);
                const int v = (n * (rr % n) + rr / n + cc) % N;
                grid[static_cast<size_t>(r * N + c)] = symbols[static_cast<size_t>(relabel[static_cast<size_t>(v)])];
            }
        }
        std::vector<int> cells(256);
        std::iota(cells.begin(), cells.end(), 0);
        std::shuffle(cells.begin(), cells.end(), rng);
        for (int h = 0; h < holes; ++h) grid[static_cast<size_t>(cells[static_cast<size_t>(h)])] = '0';
        puzzles.push_back(grid);
    }
    return puzzles;
}

const std::vector<std::string>& Sixteen() {
    static const std::vector<std::string> list = MakeSixteens(20, 120, 2026);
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
    kel::GridModel model;
    model.GRIDSIZE = corpus == kSixteen ? 4 : 3;
    kel::Options options;
    options.UseGuessing = guessing;
    kel::Solver solver(model, options);
    solver.InitGridModel();
    solver.BuildLogText = withLog;

    std::int64_t solved = 0, done = 0, logBytes = 0;
    for (auto _ : state) {
        for (const std::string& p : puzzles) {
            solver.ResetGridModel();
            for (int k = 1; k <= model.CellCount; ++k) {
                const char c = p[static_cast<size_t>(k - 1)];
                if (c != '0') model.SetCellValue(k, std::string_view(&p[static_cast<size_t>(k - 1)], 1));
            }
            solved += solver.Solve(true) ? 1 : 0;
            logBytes += static_cast<std::int64_t>(solver.SolveLog.size());
            benchmark::DoNotOptimize(solver.DifficultyScore);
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

} // namespace
