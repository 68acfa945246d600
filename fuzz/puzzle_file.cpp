// Puzzle files in both forms (single-line ".kel" and rows) and both sizes: whatever the
// bytes, the reader answers, and an accepted puzzle has exactly the shape of its form.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "files/PuzzleFile.h"

namespace {

// The cast makes bytes from 0x80 up count as text; where char is signed they would be negative and
// fail the comparison with 0x20.
bool IsTextByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b != 0x7F;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kel::PuzzleFileContent;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The same bytes go through both names, since the name decides which form the reader expects.
    for (const char* name : {"puzzle.kel", "puzzle.txt"}) {
        const std::string path = kel::fuzz::ScratchFile(name);
        kel::fuzz::WriteFile(path, bytes);
        for (const int side : {9, 16}) {
            const PuzzleFileContent read = kel::ReadPuzzleFile(path, side);
            const std::size_t s = static_cast<std::size_t>(side);
            // The file was written just before, so failing to open it is not an acceptable answer
            // here.
            FUZZ_CHECK(read.State != PuzzleFileContent::Status::CannotRead);
            FUZZ_CHECK(read.SingleLine == (std::string(name) == "puzzle.kel"));
            if (read.SingleLine) {
                FUZZ_CHECK(read.Rows.empty());
                if (read.State == PuzzleFileContent::Status::Ok) {
                    FUZZ_CHECK(read.Cells.size() == s * s);
                    // Accepted cells are the file's opening bytes unaltered: 81 of them for side
                    // 9, 256 for side 16.
                    FUZZ_CHECK(bytes.compare(0, read.Cells.size(), read.Cells) == 0);
                    for (char c : read.Cells) FUZZ_CHECK((c == '\t' || IsTextByte(c)) && c != ',');
                }
            } else {
                FUZZ_CHECK(read.Cells.empty());
                FUZZ_CHECK(read.Rows.size() <= s);
                // Holds in both directions: a full set of rows must be accepted, and a refused
                // file may keep only fewer rows than side.
                FUZZ_CHECK((read.State == PuzzleFileContent::Status::Ok) == (read.Rows.size() == s));
                for (const std::string& row : read.Rows) {
                    FUZZ_CHECK(row.size() == s);
                    // Unlike the single-line form, a row may hold a carriage return or a comma.
                    for (char c : row) FUZZ_CHECK(c == '\t' || c == '\r' || IsTextByte(c));
                }
            }
        }
    }
    return 0;
}
