// Entry point of the benchmarks: Google Benchmark's flags, plus --data=FOLDER (or
// --data FOLDER) naming the folder of the puzzle lists.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PuzzleLists.h"

// Picks the puzzle folder from the command line, else from KELMORA_BENCH_DATA, else from
// shared/data beside the source tree, and sets it before the benchmarks run and ask for their
// lists.
int main(int argc, char** argv) {
    std::string folder;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strncmp(argv[i], "--data=", 7) == 0) {
            folder = argv[i] + 7;
        } else if (i > 0 && std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            // Steps over the value too; a last --data with no value goes to rest and ends the run
            // as unrecognized.
            folder = argv[++i];
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (folder.empty()) {
        if (const char* env = std::getenv("KELMORA_BENCH_DATA"); env && *env) folder = env;
    }
    if (folder.empty()) {
        const std::filesystem::path beside = std::filesystem::path(KELMORA_SOURCE_DIR) / ".." / "shared" / "data";
        std::error_code ec;
        folder = std::filesystem::is_directory(beside, ec) ? beside.lexically_normal().string() : beside.string();
    }
    kel::bench::SetDataFolder(folder);

    // Counted before the null is added, so the array ends as argv does, with argv[argc] null.
    int count = static_cast<int>(rest.size());
    rest.push_back(nullptr);
    benchmark::Initialize(&count, rest.data());
    // Initialize has taken out its own flags and lowered count, so anything left after the program
    // name is an error.
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
