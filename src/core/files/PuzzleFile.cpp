/*
 * Turns puzzle files into cell text and back, with the path alone choosing between the single-line
 * and the row form. Reading first checks what the path names, then takes one bounded block into
 * memory and parses only that block, so nothing later touches the file again. Outcomes come back
 * as values: a status with a message when reading, an empty or filled string when saving. Saving
 * hands the finished text to WriteFileSafely, and no state is kept between calls.
 */
#include "files/PuzzleFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "files/SafeWrite.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// reason is a clause without a full stop, because one is added here.
std::string LoadFailure(const std::string& path, const std::string& reason) {
    return "Could not load the puzzle file " + Quoted(path) + ":\r\n" + reason + ".";
}

std::string SaveFailure(const std::string& path, const std::string& reason) {
    return "Could not save the puzzle as " + Quoted(path) + ":\r\n" + reason + ".";
}

// Lowers a leading ASCII capital only, so a system text such as "Permission denied" can stand
// inside a sentence.
std::string Lower(std::string s) {
    if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z') s[0] = static_cast<char>(s[0] - 'A' + 'a');
    return s;
}

// Bytes that never occur in a text file of puzzles: the file is binary.
bool IsBinaryByte(char c) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test below 0x20; the
    // cast keeps UTF-8 text from counting as binary.
    const auto b = static_cast<unsigned char>(c);
    return (b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F;
}

} // namespace

bool IsSingleLineName(std::string_view path) { return path.find(PuzzleFileMark) != std::string_view::npos; }

// Uses the same test as the reader, so a saved name is read back in single-line form: "game"
// becomes "game.kel", while "game.kel.txt" stays as it is.
std::string SaveNameFor(std::string path) {
    if (!IsSingleLineName(path)) path += PuzzleFileMark;
    return path;
}

PuzzleFileContent ReadPuzzleFile(const std::string& path, int sideLength) {
    PuzzleFileContent out;
    out.SingleLine = IsSingleLineName(path);
    const std::size_t side = static_cast<std::size_t>(sideLength);
    const std::size_t cellCount = side * side;

    std::error_code ec;
    const auto status = fs::status(path, ec);
    // A missing file can show up in ec, in the status or in both; all of these give the same plain
    // message, and other errors give the system's text.
    if (ec || !fs::exists(status)) {
        out.Error = LoadFailure(path, ec && ec != std::errc::no_such_file_or_directory
                                          ? Lower(ec.message())
                                          : "the file does not exist");
        return out;
    }
    if (fs::is_directory(status)) {
        out.Error = LoadFailure(path, "it is a folder, not a file");
        return out;
    }
    if (!fs::is_regular_file(status)) {
        // Pipes and devices could block or never end.
        out.Error = LoadFailure(path, "it is not an ordinary file");
        return out;
    }

    errno = 0;
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        out.Error = LoadFailure(path, "it cannot be opened (" + Lower(std::strerror(errno)) + ")");
        return out;
    }
    // Enough bytes to decide: two lines of a puzzle with CR LF, the second one
    // longer by one, or SideLength lines with CR LF plus one more character.
    const std::size_t limit = out.SingleLine ? 2 * (cellCount + 2) + 1 : side * (side + 2) + 1;
    // For side 9 the limit is 2 * (81 + 2) + 1 = 167 bytes in single-line form and 9 * 11 + 1 =
    // 100 in row form.
    std::string data(limit, '\0');
    const std::size_t got = std::fread(data.data(), 1, limit, file.get());
    // A short read is normal at the end of the file; only ferror tells a real fault from it.
    if (got < limit && std::ferror(file.get())) {
        out.Error = LoadFailure(path, "it cannot be read (" + Lower(std::strerror(errno)) + ")");
        return out;
    }
    data.resize(got);

    if (out.SingleLine) {
        // The first field: the characters up to the first comma or line end.
        const std::size_t end = data.find_first_of(",\r\n");
        // Without a comma or line end, end is npos: the field is then everything read, and the
        // tests on next below fail, so Entries stays empty.
        const std::string field = data.substr(0, end);
        bool binary = false;
        for (char c : field) binary = binary || IsBinaryByte(c);
        if (field.size() != cellCount || binary) {
            out.State = PuzzleFileContent::Status::Illegal;
            return out;
        }
        out.Cells = field;
        out.State = PuzzleFileContent::Status::Ok;
        // The entries line: right after the first line's end, exactly CellCount
        // characters, each "0" or the grid's own character at that place.
        std::size_t next = end;
        if (next < data.size() && data[next] == '\r') ++next;
        if (next < data.size() && data[next] == '\n') {
            ++next;
            std::size_t stop = data.find_first_of("\r\n", next);
            if (stop == std::string::npos) stop = data.size();
            const std::string entries = data.substr(next, stop - next);
            // An unsound second line does not make the file illegal. State is already Ok, and only
            // Entries is left empty.
            bool sound = entries.size() == cellCount;
            for (std::size_t i = 0; sound && i < cellCount; ++i)
                sound = entries[i] == '0' || entries[i] == field[i];
            if (sound) out.Entries = entries;
        }
        return out;
    }

    std::size_t pos = 0;
    for (std::size_t row = 0; row < side; ++row) {
        // After a last line without a line feed, pos is data.size() + 1, where substr would throw;
        // hence the test before each use.
        std::size_t end = pos < data.size() ? data.find('\n', pos) : data.size();
        if (end == std::string::npos) end = data.size();
        std::string line = pos < data.size() ? data.substr(pos, end - pos) : std::string();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool binary = false;
        for (char c : line) binary = binary || IsBinaryByte(c);
        // A missing line (end of file) counts as an empty one.
        if (line.size() != side || binary) {
            out.State = PuzzleFileContent::Status::Illegal;
            return out;
        }
        out.Rows.push_back(line);
        pos = end + 1;
    }
    // Whatever follows the last needed row is not looked at.
    out.State = PuzzleFileContent::Status::Ok;
    return out;
}

SaveTarget ClassifySaveTarget(const std::string& path) {
    std::error_code ec;
    const auto status = fs::status(path, ec);
    // A path that cannot be examined counts as Free too, as does a link to a missing file; the
    // checks made on writing then decide.
    if (ec || !fs::exists(status)) return SaveTarget::Free;
    return fs::is_directory(status) ? SaveTarget::Folder : SaveTarget::ExistingFile;
}

std::string WritePuzzleFile(const std::string& path, std::string_view puzzle) {
    const FileWriteResult written = WriteFileSafely(path, std::string(puzzle) + "\r\n");
    return written.Ok() ? std::string() : SaveFailure(path, written.Error);
}

} // namespace kel
