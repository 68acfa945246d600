// kelmora-cli grade, create and fill-book: output, repeatability with a seed, bad usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "book/PuzzleBook.h"
#include "support/TempFolder.h"

namespace kel::test {
namespace {

// Runs the built program through a shell and judges it by its exit code and standard output. A
// seed makes a run repeatable, so the tests mostly compare two runs or measure the length of the
// output and seldom expect a particular puzzle. Some feed one command's output to another, cutting
// the lines create prints into single puzzles for grade. The book tests write small books in a
// TempFolder and name them with --book.
struct CliRun {
    int Code = -1;
    std::string Out;
};

// Arguments and input go into a shell command unquoted, so they must hold nothing the shell would
// interpret; digits and plain options do not. Empty input means no echo and no pipe in front.
// Standard error is discarded, so messages cannot be checked through this helper.
CliRun Cli(const std::string& arguments, const std::string& input = {}) {
    CliRun r;
    const std::string command = (input.empty() ? "" : "echo " + input + " | ") +
                                std::string(KELMORA_CLI_PATH) + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.Out.append(buffer, n);
    // Reached only when the output has been read to its end. In a pipeline the shell reports the
    // status of the last command, so this is the program's own and not that of echo.
    const int status = ::pclose(pipe);
    // A program ended by a signal has no exit status, and -1 keeps that apart from the codes 0 to
    // 255.
    r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::size_t CountOf(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    // Moves on by one character, so overlapping finds would count too: "aaa" holds "aa" twice. The
    // pieces searched for here cannot overlap themselves.
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

const std::string kPuzzle =
    "030000080009000500700308004005060800000702000001050600800203001004000700060000040";

TEST(Cli, GradePrintsTheLevelAndFiguresTheSameForTheSameSeed) {
    const CliRun a = Cli("grade --seed 4 " + kPuzzle);
    ASSERT_EQ(a.Code, 0);
    EXPECT_EQ(Cli("grade --seed 4 " + kPuzzle).Out, a.Out);
    const std::string first = a.Out.substr(0, a.Out.find('\n'));
    EXPECT_NE(std::find(LevelNames.begin(), LevelNames.end(), first), LevelNames.end()) << a.Out;
    EXPECT_NE(a.Out.find("trials 10"), std::string::npos);
    // The comma matters: "trials 1" alone would also match the "trials 10" of the default mode.
    EXPECT_NE(Cli("grade --mode 1 --seed 4 " + kPuzzle).Out.find("trials 1,"), std::string::npos);
    EXPECT_EQ(Cli("grade --seed 4 -", kPuzzle).Out, a.Out);
}

TEST(Cli, CreatePrintsOnePuzzlePerLineTheSameForTheSameSeed) {
    const CliRun a = Cli("create --level Mild --seed 9 --count 3");
    ASSERT_EQ(a.Code, 0);
    // A line is 81 cells and a line end, so three puzzles take 3 * 82 = 246 characters.
    EXPECT_EQ(a.Out.size(), 3u * 82u);
    EXPECT_EQ(Cli("create --level 1 --seed 9 --count 3").Out, a.Out);
    const CliRun big = Cli("create --level 0 --size 4 --seed 9");
    // 16 * 16 = 256 cells and one line end.
    EXPECT_EQ(big.Out.size(), 257u);
}

TEST(Cli, CreateUniqueMakesPuzzlesWithOneSolutionAndGradeJsonSaysSo) {
    const CliRun made = Cli("create --unique --level Hardest --seed 5 --count 3");
    ASSERT_EQ(made.Code, 0);
    // An ASSERT, because the loop cuts the output at 0, 82 and 164, which gives whole puzzles only
    // if the length is right.
    ASSERT_EQ(made.Out.size(), 3u * 82u);
    for (size_t at = 0; at < made.Out.size(); at += 82) {
        const CliRun graded = Cli("grade --json --seed 1 " + made.Out.substr(at, 81));
        ASSERT_EQ(graded.Code, 0);
        EXPECT_NE(graded.Out.find("\"name\": \"Hardest\""), std::string::npos) << graded.Out;
        EXPECT_NE(graded.Out.find("\"solutions\": \"1\"}"), std::string::npos) << graded.Out;
    }
    // The empty grid has a vast number of solutions, and the answer must still be "more than 2",
    // not a figure.
    EXPECT_NE(Cli("grade --json --seed 1 " + std::string(81, '0')).Out.find("\"solutions\": \"more than 2\""),
              std::string::npos);
}

TEST(Cli, FillBookShowsALinePerPuzzle) {
    TempFolder folder;
    const std::string path = folder.File("book.kbk");
    std::string text;
    for (int level = 0; level < LevelCount; ++level) {
        // The sections of puzzles with one solution, which fill-book fills by default.
        text += "[" + PuzzleBook::BookSection(3, static_cast<kel::Level>(level), true) + "]\r\n";
        // Easy gets 13 entries and the other levels 15, so 15 - 13 = 2 puzzles are missing, all in
        // Easy.
        for (int k = 1; k <= (level == 0 ? 13 : 15); ++k) text += std::to_string(k) + "=s\r\n";
    }
    WriteBytes(path, text);
    const CliRun r = Cli("fill-book --seed 3 --book " + path);
    EXPECT_EQ(r.Code, 0);
    // Cuts the output at the closing summary, so the comparison covers the progress lines and
    // nothing else.
    EXPECT_EQ(r.Out.substr(0, r.Out.find("made")), "Easy: puzzle 1 of 2\nEasy: puzzle 2 of 2\n");
    EXPECT_NE(r.Out.find("made 2 puzzles"), std::string::npos);
}

// Like the game, the commands work with puzzles that have one solution unless told otherwise.
TEST(Cli, OneSolutionIsTheDefaultAndAnySolutionsTurnsItOff) {
    const CliRun plain = Cli("create --level Hardest --seed 5 --count 3");
    ASSERT_EQ(plain.Code, 0);
    EXPECT_EQ(Cli("create --unique --level Hardest --seed 5 --count 3").Out, plain.Out) << "--unique is the default";
    // Same level, seed and count as the plain run, so only the option can account for a
    // difference.
    const CliRun any = Cli("create --any-solutions --level Hardest --seed 5 --count 3");
    ASSERT_EQ(any.Code, 0);
    ASSERT_EQ(any.Out.size(), 3u * 82u);
    int several = 0;
    for (size_t at = 0; at < any.Out.size(); at += 82)
        several += Cli("grade --json --seed 1 " + any.Out.substr(at, 81)).Out.find("\"solutions\": \"1\"") ==
                   std::string::npos;
    EXPECT_GT(several, 0) << "--any-solutions keeps puzzles with several solutions";

    // take reads the sections the game takes from: those of puzzles with one solution, or
    // with --any-solutions the usual ones.
    const std::string oneSolution =
        "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
    TempFolder folder;
    const std::string usual = folder.File("usual.kbk"), one = folder.File("one.kbk");
    // Both books hold this same entry and differ only in the section name, so whether take finds a
    // puzzle depends on the section it reads.
    const std::string entry = "1=" + PuzzleBook::EncodeBookValue(oneSolution, "123456789") + "\r\n";
    WriteBytes(usual, "[" + PuzzleBook::BookSection(3, kel::Level::Easy) + "]\r\n" + entry);
    WriteBytes(one, "[" + PuzzleBook::BookSection(3, kel::Level::Easy, true) + "]\r\n" + entry);
    EXPECT_EQ(Cli("take --level Easy --seed 1 --book " + usual).Code, 1);
    EXPECT_EQ(Cli("take --level Easy --seed 1 --any-solutions --book " + usual).Out.size(), 82u);
    EXPECT_EQ(Cli("take --level Easy --seed 1 --book " + one).Out.size(), 82u);
    EXPECT_EQ(Cli("take --level Easy --seed 1 --any-solutions --book " + one).Code, 1);

    // save-in-book files a puzzle with one solution with such puzzles unless told otherwise.
    const std::string saved = folder.File("saved.kbk");
    ASSERT_EQ(Cli("save-in-book --seed 1 --book " + saved + " " + oneSolution).Code, 0);
    // The same puzzle goes into the same file again, now under the other rule, so the file must
    // end up with two sections.
    ASSERT_EQ(Cli("save-in-book --seed 1 --any-solutions --book " + saved + " " + oneSolution).Code, 0);
    const std::string book = ReadBytes(saved);
    // A section header ends in one ], so the count of ] is the count of sections. Two in all, with
    // one ending in "OneSolution]", leaves one of the usual kind.
    EXPECT_EQ(CountOf(book, "OneSolution]"), 1u) << book;
    EXPECT_EQ(CountOf(book, "]"), 2u) << "one section of each kind: " << book;

    for (const char* command : {"create", "take", "fill-book", "save-in-book"}) {
        const std::string help = Cli(std::string(command) + " --help").Out;
        EXPECT_NE(help.find("--any-solutions"), std::string::npos) << command;
        EXPECT_NE(help.find("--unique"), std::string::npos) << command;
    }
}

TEST(Cli, BadUsageIsRefused) {
    // The shell splits each string at its blanks. Only a nonzero code is asked for, so faults in
    // the options and unreadable puzzles such as "grade 123" can share one list.
    const char* bad[] = {
        "grade",                          "grade 123",              "grade --size 5 " ,
        "grade --mode 3 0",               "create",                 "create --level 9",
        "create --level Easy --count 0",  "fill-book --seed x --book b",
        "create --level Easy --bogus",    "take",                   "take --level 2 --mode 1",
        "save-in-book",                   "save-in-book 123",
    };
    for (const char* args : bad) EXPECT_NE(Cli(args).Code, 0) << args;
}

} // namespace
} // namespace kel::test
