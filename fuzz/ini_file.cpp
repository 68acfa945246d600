// INI files as the puzzle book keeps them: the line scans and the value routines answer
// whatever the bytes, and a write either leaves the file exactly as it was (a file that
// is no INI file) or leaves an INI file that holds the value written.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "book/IniFile.h"

namespace {

// The name inside the first "[...]" line, or "3Easy".
std::string FirstSection(const std::string& bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = bytes.substr(start, end - start);
        if (kel::IniFile::IsSectionLine(line)) return line.substr(1, line.size() - 2);
        start = end + 1;
    }
    return "3Easy";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kel::IniFile;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = kel::fuzz::ScratchFile("book.kbk");
    kel::fuzz::WriteFile(path, bytes);
    IniFile ini;

    const std::string section = FirstSection(bytes);
    const int count = ini.NumKeys(path, section);
    FUZZ_CHECK(count >= 0);
    FUZZ_CHECK(ini.SectionExists(path, section) || count == 0);
    for (int i = 0; i <= std::min(count, 20); ++i) {
        const std::string key = ini.GetKey(path, section, i);
        FUZZ_CHECK(key.find('=') == std::string::npos);
        FUZZ_CHECK(ini.GetKeyValue(path, section, key).size() <= IniFile::MaxValueLength);
    }

    // Write-back: a new entry, then a new value for the section's first key.
    const bool isIni = IniFile::NotIniText(bytes).empty();
    const bool written = ini.SetKeyValue(path, "3Easy", "99", "HIJxx");
    const std::string after = kel::fuzz::ReadFile(path);
    FUZZ_CHECK(written == isIni);
    if (!written) {
        FUZZ_CHECK(after == bytes);
        return 0;
    }
    FUZZ_CHECK(IniFile::NotIniText(after).empty());
    FUZZ_CHECK(ini.GetKeyValue(path, "3Easy", "99") == "HIJxx");

    const std::string key = ini.GetKey(path, section, 0);
    if (ini.SetKeyValue(path, section, key, "KLM")) {
        FUZZ_CHECK(ini.GetKeyValue(path, section, key) == "KLM");
        FUZZ_CHECK(IniFile::NotIniText(kel::fuzz::ReadFile(path)).empty());
    }
    return 0;
}
