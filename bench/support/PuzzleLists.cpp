/*
 * Reads puzzle lists from one folder string shared by the whole process. It stays empty until
 * SetDataFolder replaces it, and an empty folder makes the bare file name relative to the working
 * directory.
 */
#include "PuzzleLists.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace kel::bench {

namespace {

std::string& Folder() {
    static std::string folder;
    return folder;
}

} // namespace

const std::string& DataFolder() { return Folder(); }
void SetDataFolder(const std::string& folder) { Folder() = folder; }

std::vector<std::string> ReadPuzzleList(const std::string& file, std::size_t limit) {
    std::vector<std::string> puzzles;
    const std::string path = (std::filesystem::path(DataFolder()) / file).string();
    std::ifstream in(path);
    if (!in) {
        // Keyed by the file name alone, so a later request is silent even if the folder has
        // changed.
        static std::set<std::string> reported;
        if (reported.insert(file).second)
            std::fprintf(stderr, "puzzle list %s not found in \"%s\": its benchmarks are skipped "
                                 "(give the folder with --data=FOLDER or KELMORA_BENCH_DATA)\n",
                         file.c_str(), DataFolder().c_str());
        return puzzles;
    }
    std::string line;
    while (puzzles.size() < limit && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Shorter lines are passed over and do not count toward limit.
        if (line.size() >= 81) puzzles.push_back(line.substr(0, 81));
    }
    return puzzles;
}

} // namespace kel::bench
