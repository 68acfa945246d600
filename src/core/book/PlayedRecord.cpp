/*
 * Keeps a set of section and stored-form pairs in memory and as tab-separated lines on disk.
 * Whatever enters the set passes SoundLine first, so neither part can hold a tab or a line break
 * and Text needs no escaping. Add merges the file into the set and then rewrites the file whole.
 */
#include "book/PlayedRecord.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <filesystem>

#include "files/SafeWrite.h"

namespace kel {

namespace {

// Errors land in ec instead of being thrown; a missing file, a folder and a failed size query all
// give false with text untouched.
bool ReadWhole(const std::string& path, std::string& text) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > PlayedRecord::MaxFileSize) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

} // namespace

bool PlayedRecord::SoundLine(std::string_view section, std::string_view value) {
    if (section.empty() || value.empty() || section.size() > 64 || value.size() > 256) return false;
    for (const char c : section)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    // H to W are 16 letters, enough for a 16 by 16 grid, whose 256 cells are also the length limit
    // above.
    for (const char c : value)
        if (!(c == 'x' || (c >= 'H' && c <= 'W'))) return false;
    return true;
}

// Adds to the set without clearing it, which Add relies on to merge; a repeated line changes
// nothing.
void PlayedRecord::Read(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos) {
            const std::string_view section = line.substr(0, tab);
            const std::string_view value = line.substr(tab + 1);
            if (SoundLine(section, value)) Entries.emplace(std::string(section), std::string(value));
        }
        // After a last line without a line break this is size + 1, which ends the loop too.
        at = end + 1;
    }
}

PlayedRecord PlayedRecord::Load(const std::string& path) {
    PlayedRecord record;
    std::string text;
    if (!path.empty() && ReadWhole(path, text)) record.Read(text);
    return record;
}

bool PlayedRecord::Has(const std::string& section, const std::string& value) const {
    return Entries.count({section, value}) != 0;
}

std::string PlayedRecord::Text() const {
    std::string text;
    for (const auto& [section, value] : Entries) text += section + "\t" + value + "\n";
    return text;
}

bool PlayedRecord::Add(const std::string& path, const std::string& section, const std::string& value) {
    if (!SoundLine(section, value)) return false;
    Entries.emplace(section, value);
    if (path.empty()) return false;
    // What another copy of the game wrote meanwhile stays.
    std::string text;
    if (ReadWhole(path, text)) Read(text);
    return WriteFileSafely(path, Text()).Ok();
}

} // namespace kel
