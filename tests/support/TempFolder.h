/*
 * Gives a test a scratch folder that lasts as long as its object, plus helpers that write and read
 * a whole file as raw bytes. The constructor creates the folder on disk and the destructor deletes
 * it, so paths built from it are good only while the object lives.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace kel::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::random_device rd;
        Path = std::filesystem::temp_directory_path() /
               ("kelmora-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() {
        std::error_code ec;
        // Owner rights are added back first, since a test may have taken them away and removal
        // could then fail. Passing ec keeps both calls from throwing inside a destructor.
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& name) const { return (Path / name).string(); }
    int EntryCount() const {
        int n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(Path)) ++n;
        return n;
    }

    std::filesystem::path Path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace kel::test
