// kelmora-cli under bad input and broken streams: failures give a message and exit 1,
// messages show control bytes escaped, long lines are refused, --json keeps one line of
// output per input line, and puzzles whose givens clash are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace kel::test {
namespace {

// An easy puzzle made from the pattern grid.
std::string Easy() {
    std::string p = PatternGrid();
    // The cells are counted from 1 and lie in six different rows, so each gap can be filled from
    // its row alone.
    for (int k : {1, 11, 21, 41, 61, 81}) p[static_cast<size_t>(k - 1)] = '0';
    return p;
}
// Two 5 in row A: cells A1 and A4; the rest empty.
std::string Clashing() {
    std::string p(81, '0');
    // A1 and A4 lie in different blocks, so the row is the only unit that clashes and the message
    // can name just that.
    p[0] = p[3] = '5';
    return p;
}

TEST(CliStreams, OutputThatCannotBeWrittenFails) {
    const std::vector<std::vector<std::string>> commands = {
        {"solve", "--quiet", Easy()},
        {"solve", "--json", "-"},
        {"hint", Easy()},
        {"grade", "--seed", "1", Easy()},
        {"create", "--level", "0", "--seed", "1"},
        {"--help"},
    };
    for (const auto& args : commands) {
        // On Linux every write to /dev/full fails as if the disk were full. Output this short may
        // stay in a buffer until the end, so the failure is noticed only if the last flush is
        // checked as well. The input matters only to the command that reads from "-".
        const CliResult r = RunCli(args, Easy() + "\n", {"", "/dev/full"});
        EXPECT_EQ(r.Status, 1) << args[0] << " " << r.Err;
        EXPECT_NE(r.Err.find("standard output cannot be written"), std::string::npos) << args[0] << ": " << r.Err;
    }
}

TEST(CliStreams, InputThatIsAFolderFails) {
    TempFolder folder;
    for (const std::vector<std::string>& args : {std::vector<std::string>{"solve", "-"},
                                                 std::vector<std::string>{"hint", "--json", "-"},
                                                 std::vector<std::string>{"grade", "-"}}) {
        // A folder can be opened for reading, and only the read itself fails. A program that took
        // this for the end of the input would see an empty input and might report success.
        const CliResult r = RunCli(args, "", {folder.Path.string(), ""});
        EXPECT_EQ(r.Status, 1) << args[0];
        EXPECT_NE(r.Err.find("standard input cannot be read (is a directory)"), std::string::npos)
            << args[0] << ": " << r.Err;
    }
}

TEST(CliHelp, EveryCommandDescribesItself) {
    for (const char* command : {"solve", "hint", "grade", "create", "fill-book"}) {
        for (const char* flag : {"--help", "-h"}) {
            const CliResult r = RunCli({command, flag});
            EXPECT_EQ(r.Status, 0) << command << " " << flag << ": " << r.Err;
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix. The blank after the command makes sure that its whole name is there.
            EXPECT_EQ(r.Out.rfind(std::string("usage: kelmora-cli ") + command + " ", 0), 0u) << r.Out;
            EXPECT_GT(Lines(r.Out).size(), 5u) << command;
            EXPECT_EQ(r.Err, "") << command;
        }
    }
}

TEST(CliMessages, ControlBytesAreShownEscaped) {
    struct Case {
        std::vector<std::string> Args;
        const char* Shown;
    };
    // The puzzle in the grade case is 5, the control byte and 79 zeros, 81 characters in all. The
    // length is therefore right and the message has to be about the character.
    const Case cases[] = {
        {{"solve", "--bo\x1b[2Jgus", Easy()}, "unknown option --bo\\x1b[2Jgus"},
        {{"grade", "--size", "3", "--x\ry"}, "unknown option --x\\ry"},
        {{"fl\x07p"}, "unknown command 'fl\\x07p'"},
        {{"grade", "5\x01" + std::string(79, '0')}, "the character '\\x01'"},
        {{"fill-book", "--book", "/no/such\x1b/book.kbk"}, "/no/such\\x1b/book.kbk"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli(c.Args);
        EXPECT_NE(r.Status, 0) << c.Shown;
        EXPECT_NE(r.Err.find(c.Shown), std::string::npos) << r.Err;
        // The cast matters where char is signed: a byte above 127 would be negative there and
        // would wrongly count as below 0x20. Line ends are allowed because they close the
        // messages.
        for (const char ch : r.Err)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 && ch != '\n') << "raw control byte in: " << r.Err;
    }
}

TEST(CliInput, OverlongLinesAreRefusedAndJsonKeepsItsPlace) {
    // This is 1048576 characters, 256 times the limit of 4096. The rest of the line has to be read
    // and dropped up to its end, or the lines after it would get wrong numbers.
    const std::string longLine(1 << 20, '1');
    const std::string input = Easy() + "\n" + longLine + "\n" + "12x\n" + Clashing() + "\n" + Easy() + "\n";
    const CliResult r = RunCli({"solve", "--json", "-"}, input);
    // One refused line is enough for status 1, although the first and last puzzles are solved.
    EXPECT_EQ(r.Status, 1);
    const auto lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 5u) << r.Out.substr(0, 2000);
    EXPECT_EQ(lines[0].rfind("{\"solved\": true", 0), 0u);
    EXPECT_EQ(lines[1], "{\"error\": \"line 2: longer than 4096 characters; skipped\"}");
    EXPECT_EQ(lines[2], "{\"error\": \"line 3: expected 81 characters for the 9x9 grid, found 3\"}");
    EXPECT_EQ(lines[3], "{\"error\": \"line 4: the givens clash: two 5 in row A (cells A1 and A4)\"}");
    EXPECT_EQ(lines[4].rfind("{\"solved\": true", 0), 0u);
    // Each of the three refused lines is also reported on standard error, the two solved ones are
    // not.
    EXPECT_EQ(Lines(r.Err).size(), 3u) << r.Err;

    const CliResult hint = RunCli({"hint", "--json", "-"}, longLine + "\n" + Easy() + "\n");
    ASSERT_EQ(Lines(hint.Out).size(), 2u);
    EXPECT_EQ(Lines(hint.Out)[0], "{\"error\": \"line 1: longer than 4096 characters; skipped\"}");
    EXPECT_EQ(RunCli({"grade", "-"}, longLine + "\n").Status, 1);
}

TEST(CliInput, ClashingGivensAreRefusedWithTheClashNamed) {
    for (const char* command : {"solve", "hint", "grade"}) {
        const CliResult r = RunCli({command, Clashing()});
        EXPECT_EQ(r.Status, 1) << command;
        EXPECT_EQ(r.Out, "") << command;
        EXPECT_NE(r.Err.find("the givens clash: two 5 in row A (cells A1 and A4)"), std::string::npos)
            << command << ": " << r.Err;
    }
    std::string big(256, '0');
    // In a 16x16 grid index 17 is one row of 16 and one more cell, so B2. It shares neither row
    // nor column with A1, which leaves the block check alone to find the clash. G is the last of
    // the 16 symbols.
    big[0] = big[17] = 'G';  // A1 and B2 share a block
    const CliResult r = RunCli({"solve", "--size", "4", big});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("two G in the block of A1 (cells A1 and B2)"), std::string::npos) << r.Err;
}

} // namespace
} // namespace kel::test
