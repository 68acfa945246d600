/*
 * Checks the naming, saving and reading of puzzle files, on real files in a temporary folder that
 * each fixture test gets anew. The name chooses the form: with .kel anywhere in the path a file is
 * read as one line into Cells, otherwise as rows into Rows. A save returns an error text, empty on
 * success. A read returns a state that keeps a file of the wrong shape (Illegal) apart from one
 * that cannot be read at all (CannotRead).
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "files/PuzzleFile.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Status = kel::PuzzleFileContent::Status;

class PuzzleFileTest : public ::testing::Test {
protected:
    kel::test::TempFolder Scratch;
    fs::path Dir = Scratch.Path;
    // Lays the bytes down without WritePuzzleFile, so a test can start from contents that function
    // would not make.
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string p = (Dir / name).string();
        kel::test::WriteBytes(p, bytes);
        return p;
    }
    static std::string Slurp(const std::string& path) { return kel::test::ReadBytes(path); }
};

TEST(PuzzleFileNames, KelRule) {
    struct Case {
        const char* Chosen;
        const char* Saved;
        bool SingleLine;
    };
    // Both functions look for .kel in the whole path, not just at its end. SingleLine is about the
    // chosen name, not the saved one: /tmp/puzzle is not a single-line name, though
    // /tmp/puzzle.kel, which it is saved under, is.
    const Case cases[] = {
        {"/tmp/puzzle", "/tmp/puzzle.kel", false},
        {"/tmp/puzzle.kel", "/tmp/puzzle.kel", true},
        {"/tmp/puzzle.kel.txt", "/tmp/puzzle.kel.txt", true},  // ".kel" then another extension: kept
        {"/tmp/puzzle.KEL", "/tmp/puzzle.KEL.kel", false},     // the rule is case-sensitive
        {"/tmp/my.kelp/grid.txt", "/tmp/my.kelp/grid.txt", true},  // a folder name counts
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kel::SaveNameFor(c.Chosen), c.Saved) << c.Chosen;
        EXPECT_EQ(kel::IsSingleLineName(c.Chosen), c.SingleLine) << c.Chosen;
    }
}

TEST_F(PuzzleFileTest, SaveThenLoadBothSizes) {
    for (int n : {3, 4}) {
        const int side = n * n;
        std::string puzzle;
        // Every third cell holds a symbol. With side 9 each row is 100400700; with side 16 the
        // index k % 16 reaches all of 1 to G, as at k = 9 (A) and k = 18 (3). The 9x9 columns
        // repeat their digits, which the reader accepts: it looks at the form, not at the puzzle's
        // rules.
        for (int k = 0; k < side * side; ++k) puzzle += k % 3 ? '0' : "123456789ABCDEFG"[k % side];
        const auto path = (Dir / ("p" + std::to_string(n) + ".kel")).string();
        ASSERT_EQ(kel::WritePuzzleFile(path, puzzle), "");
        EXPECT_EQ(Slurp(path), puzzle + "\r\n");
        const auto read = kel::ReadPuzzleFile(path, side);
        EXPECT_EQ(read.State, Status::Ok) << read.Error;
        EXPECT_TRUE(read.SingleLine);
        EXPECT_EQ(read.Cells, puzzle);
    }
}

TEST_F(PuzzleFileTest, SavingReplacesAnExistingFileAndLeavesNoTemporaryFile) {
    const auto path = Write("old.kel", "old contents that are longer than the new ones\r\n");
    ASSERT_EQ(kel::WritePuzzleFile(path, std::string(81, '0')), "");
    EXPECT_EQ(Slurp(path), std::string(81, '0') + "\r\n");
    // 1 is old.kel itself; a temporary file left behind would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

TEST_F(PuzzleFileTest, SavingThroughALinkWritesWhereItPoints) {
    fs::create_directories(Dir / "kept");
    const auto real = Write("kept/real.kel", "old\r\n");
    fs::create_symlink(real, Dir / "link.kel");
    ASSERT_EQ(kel::WritePuzzleFile((Dir / "link.kel").string(), std::string(81, '0')), "");
    // Moving a new file onto the link's own name would replace the link and leave the old text in
    // real.kel, so both are checked.
    EXPECT_TRUE(fs::is_symlink(Dir / "link.kel"));
    EXPECT_EQ(Slurp(real), std::string(81, '0') + "\r\n");
    EXPECT_EQ(kel::ClassifySaveTarget((Dir / "link.kel").string()), kel::SaveTarget::ExistingFile);
}

TEST_F(PuzzleFileTest, SaveFailuresNameTheFileAndTheReason) {
    const auto readOnly = Write("locked.kel", "kept\r\n");
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directories(Dir / "folder.kel");
    struct Case {
        std::string Path;
        std::string Reason;
    };
    const Case cases[] = {
        {(Dir / "no-such-folder" / "x.kel").string(), "does not exist"},
        {(Dir / "folder.kel").string(), "is a folder"},
        {readOnly, "read-only"},
    };
    for (const auto& c : cases) {
        const auto error = kel::WritePuzzleFile(c.Path, std::string(81, '0'));
        EXPECT_NE(error.find("\"" + c.Path + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
    }
    EXPECT_EQ(Slurp(readOnly), "kept\r\n");
    // The check before a save tells only what stands at the path: a read-only file is
    // ExistingFile, and its refusal comes from the write.
    EXPECT_EQ(kel::ClassifySaveTarget((Dir / "folder.kel").string()), kel::SaveTarget::Folder);
    EXPECT_EQ(kel::ClassifySaveTarget(readOnly), kel::SaveTarget::ExistingFile);
    EXPECT_EQ(kel::ClassifySaveTarget((Dir / "new.kel").string()), kel::SaveTarget::Free);
}

TEST_F(PuzzleFileTest, SingleLineFilesOfTheWrongShapeAreIllegal) {
    const std::string p81(81, '1');
    struct Case {
        std::string Name;
        std::string Bytes;
        int Side;
        Status Expected;
    };
    // The cells must number exactly side × side, 81 or 256, counted up to a line end or a comma;
    // what follows the comma is ignored. The binary case has 40 + 1 + 40 = 81 characters, so its
    // length alone would pass.
    const Case cases[] = {
        {"81 chars, 9x9", p81 + "\r\n", 9, Status::Ok},
        {"81 chars, no line end", p81, 9, Status::Ok},
        {"81 chars then a comma", p81 + ",Hard\r\n", 9, Status::Ok},
        {"81 chars, 16x16", p81 + "\r\n", 16, Status::Illegal},
        {"82 chars", p81 + "1\r\n", 9, Status::Illegal},
        {"80 chars", std::string(80, '1'), 9, Status::Illegal},
        {"empty", "", 9, Status::Illegal},
        {"binary of the right length", std::string(40, 'a') + std::string(1, '\0') + std::string(40, 'b'), 9,
         Status::Illegal},
    };
    for (const auto& c : cases) {
        const auto read = kel::ReadPuzzleFile(Write("case.kel", c.Bytes), c.Side);
        EXPECT_EQ(read.State, c.Expected) << c.Name;
    }
}

TEST_F(PuzzleFileTest, RowForm) {
    const std::string row = "530070000";
    std::string nine;
    for (int i = 0; i < 9; ++i) nine += row + "\r\n";
    struct Case {
        std::string Name;
        std::string Bytes;
        Status Expected;
        std::size_t Rows;
    };
    // Rows counts the good rows before the reader stopped: with the third row short, 2 are kept. A
    // line of 81 already fails as the first row, which leaves 0.
    const Case cases[] = {
        {"nine rows, CR LF", nine, Status::Ok, 9},
        {"nine rows, LF, no final end", nine.substr(0, nine.size() - 2), Status::Ok, 9},
        {"third row short", row + "\n" + row + "\n53007\n" + row + "\n", Status::Illegal, 2},
        {"only four rows", row + "\n" + row + "\n" + row + "\n" + row + "\n", Status::Illegal, 4},
        {"single line of 81", std::string(81, '0') + "\r\n", Status::Illegal, 0},
        {"empty", "", Status::Illegal, 0},
    };
    for (const auto& c : cases) {
        const auto read = kel::ReadPuzzleFile(Write("rows.txt", c.Bytes), 9);
        EXPECT_FALSE(read.SingleLine);
        EXPECT_EQ(read.State, c.Expected) << c.Name;
        EXPECT_EQ(read.Rows.size(), c.Rows) << c.Name;
        for (const auto& r : read.Rows) EXPECT_EQ(r, row);
    }
}

TEST_F(PuzzleFileTest, HugeBinaryAndSpecialFilesAreRefusedQuickly) {
    // 100 MB, made at once as a sparse file: all zero bytes.
    const auto huge = Write("huge.kel", "");
    fs::resize_file(huge, 100u * 1024 * 1024);
    EXPECT_EQ(kel::ReadPuzzleFile(huge, 9).State, Status::Illegal);
    const auto hugeRows = Write("huge.txt", "");
    fs::resize_file(hugeRows, 100u * 1024 * 1024);
    EXPECT_EQ(kel::ReadPuzzleFile(hugeRows, 16).State, Status::Illegal);

    std::string binary;
    // A fixed pattern, so a failure repeats: i = 0 gives 0x00, i = 1 gives 0xEF, and each run of
    // 256 steps meets every byte value once.
    for (int i = 0; i < 5000; ++i) binary += static_cast<char>((i * 7919) & 0xFF);
    EXPECT_EQ(kel::ReadPuzzleFile(Write("bin.kel", binary), 9).State, Status::Illegal);

    struct Case {
        std::string Path;
        std::string Reason;
    };
    // /dev/zero never ends, so it has to be refused for its kind and not after reading it through.
    const Case cases[] = {
        {(Dir / "missing.kel").string(), "does not exist"},
        {Dir.string(), "is a folder"},
        {"/dev/zero", "not an ordinary file"},
    };
    for (const auto& c : cases) {
        const auto read = kel::ReadPuzzleFile(c.Path, 9);
        EXPECT_EQ(read.State, Status::CannotRead) << c.Path;
        EXPECT_NE(read.Error.find("\"" + c.Path + "\""), std::string::npos) << read.Error;
        EXPECT_NE(read.Error.find(c.Reason), std::string::npos) << read.Error;
    }
}

} // namespace
