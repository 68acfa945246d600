#pragma once
// The large puzzle lists the benchmarks measure with, one 9x9 puzzle of 81 characters a
// line. They are not part of the repository: the folder holding them is given with
// --data=FOLDER on the command line or in the environment variable KELMORA_BENCH_DATA;
// without either, the folder ../shared/data beside the source tree is used when it
// exists. A list that cannot be found is skipped with a one-line message.

#include <cstddef>
#include <string>
#include <vector>

namespace kel::bench {

// Where the lists are looked for (set by the benchmarks' main before any benchmark runs).
const std::string& DataFolder();
void SetDataFolder(const std::string& folder);

// Up to limit puzzles from the named list; empty (after one line on standard error per
// list) when the list is missing.
std::vector<std::string> ReadPuzzleList(const std::string& file, std::size_t limit);

} // namespace kel::bench
