#pragma once
// The puzzle lists the benchmarks read: from the folder named by the environment variable
// KELMORA_DATA, else ../shared/data beside the source tree (or beside its parent folder).
// A missing list gives a one-line message and an empty list.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kel::bench {

inline std::string DataFolder() {
    if (const char* folder = std::getenv("KELMORA_DATA"); folder && *folder) return folder;
    const std::string beside = std::string(KELMORA_SOURCE_DIR) + "/../shared/data";
    if (std::filesystem::exists(beside)) return beside;
    return std::string(KELMORA_SOURCE_DIR) + "/../../shared/data";
}

// Up to limit puzzles of cells characters each (the rest of a longer line is dropped).
inline std::vector<std::string> ReadList(const std::string& file, size_t limit, size_t cells = 81) {
    std::vector<std::string> list;
    const std::string path = DataFolder() + "/" + file;
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "skipped: %s not found (set KELMORA_DATA to the folder of the lists)\n", path.c_str());
        return list;
    }
    std::string line;
    while (list.size() < limit && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= cells) list.push_back(line.substr(0, cells));
    }
    return list;
}

} // namespace kel::bench
