// The puzzle lines kelmora-cli refuses, and the exact words it refuses them with: solve and
// hint name the line (or the argument) and go on with the next, grade and save-in-book read
// one puzzle and stop at its fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace kel::test {
namespace {

// The index counts from 0, while the messages count from 1: a character put at 80 is reported at
// position 81. The puzzle is passed by value, so the caller's string stays as it was, and at must
// be less than its length.
std::string With(std::string puzzle, std::size_t at, char c) {
    puzzle[at] = c;
    return puzzle;
}
// An easy puzzle made from the pattern grid.
std::string Easy() {
    std::string p = PatternGrid();
    for (int k : {1, 11, 21, 41, 61, 81}) p[static_cast<size_t>(k - 1)] = '0';
    return p;
}
// Two 5 in row A, cells A1 and A4, with the empty cells written as e.
std::string Clashing(char e) {
    // Callers pass '0' or '.', and both must lead to the same refusal, since both stand for an
    // empty cell.
    std::string p(81, e);
    p[0] = p[3] = '5';
    return p;
}
// This is a plain character pointer, so it must be turned into a std::string wherever it is joined
// to a literal, because two pointers cannot be added.
const char* const kClash = "the givens clash: two 5 in row A (cells A1 and A4)";

// Both outputs are compared as a whole, so an extra line or a changed word in either one fails the
// case. Input is what the program reads from standard input, and it stays empty where the puzzle
// is an argument.
struct LineCase {
    std::vector<std::string> Args;
    std::string Input;
    int Status;
    std::string Out;  // the whole of standard output
    std::string Err;  // the whole of standard error
};

void Expect(const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
        std::string shown;
        // Some arguments are 5000 characters long, so each is cut to 100 to keep failure messages
        // readable.
        for (const std::string& a : c.Args) shown += "'" + a.substr(0, 100) + "' ";
        const CliResult r = RunCli(c.Args, c.Input);
        // These are EXPECT and not ASSERT, so one wrong case does not hide the results of those
        // after it.
        EXPECT_EQ(r.Status, c.Status) << shown;
        EXPECT_EQ(r.Out, c.Out) << shown;
        EXPECT_EQ(r.Err, c.Err) << shown;
    }
}

TEST(CliPuzzleLine, SolveAndHintNameWhatIsWrongWithTheArgument) {
    const std::string at = "kelmora-cli solve: puzzle argument: ";
    const std::string notSymbol = " is not a symbol of the 9x9 grid";
    std::string big(256, '0');
    // The symbols of the 16x16 grid end at G, so H is the first letter that is refused.
    big[0] = 'H';
    // The length is judged before the characters: "12x" also holds a bad letter, but only its
    // length is reported. Printable characters are shown in quotes and others by number, so '\xc8'
    // becomes byte 200. In the JSON text a double quote gets a backslash, while standard error
    // shows it bare.
    Expect({
        {{"solve", "12x"}, "", 1, "", at + "expected 81 characters for the 9x9 grid, found 3\n"},
        {{"solve", ""}, "", 1, "", at + "expected 81 characters for the 9x9 grid, found 0\n"},
        // An argument has no cap on its length: it is simply not a puzzle.
        {{"solve", std::string(5000, '1')}, "", 1, "", at + "expected 81 characters for the 9x9 grid, found 5000\n"},
        {{"solve", "--size", "4", Easy()}, "", 1, "", at + "expected 256 characters for the 16x16 grid, found 81\n"},
        {{"solve", With(Easy(), 80, 'a')}, "", 1, "", at + "character 'a' at position 81" + notSymbol + "\n"},
        {{"solve", With(Easy(), 4, 'A')}, "", 1, "", at + "character 'A' at position 5" + notSymbol + "\n"},
        {{"solve", With(Easy(), 1, '\x01')}, "", 1, "", at + "character byte 1 at position 2" + notSymbol + "\n"},
        {{"solve", With(Easy(), 0, '\xc8')}, "", 1, "", at + "character byte 200 at position 1" + notSymbol + "\n"},
        {{"solve", "--size", "4", big}, "", 1, "",
         at + "character 'H' at position 1 is not a symbol of the 16x16 grid\n"},
        {{"solve", Clashing('0')}, "", 1, "", at + kClash + "\n"},
        {{"solve", Clashing('.')}, "", 1, "", at + kClash + "\n"},
        {{"hint", "12x"}, "", 1, "",
         "kelmora-cli hint: puzzle argument: expected 81 characters for the 9x9 grid, found 3\n"},
        {{"hint", Clashing('.')}, "", 1, "", "kelmora-cli hint: puzzle argument: " + std::string(kClash) + "\n"},
        // With --json the refusal also takes the puzzle's place on standard output.
        {{"solve", "--json", "12x"}, "", 1,
         "{\"error\": \"puzzle argument: expected 81 characters for the 9x9 grid, found 3\"}\n",
         at + "expected 81 characters for the 9x9 grid, found 3\n"},
        {{"hint", "--json", With(Easy(), 3, '"')}, "", 1,
         "{\"error\": \"puzzle argument: character '\\\"' at position 4" + notSymbol + "\"}\n",
         "kelmora-cli hint: puzzle argument: character '\"' at position 4" + notSymbol + "\n"},
    });
}

TEST(CliPuzzleLine, SolveReadsEveryLineAndNamesEachOneItRefuses) {
    // Skipped lines are counted too, so the later numbers match the input. A line of exactly 4096
    // characters is within the limit and fails only as a puzzle. The carriage return before a line
    // end is not counted, so "12x" has 3 characters, but a leading blank is, which gives 1 + 81 =
    // 82.
    const std::string input = "\n"                                      // 1: empty, skipped
                              " \t \n"                                  // 2: blanks, skipped
                              "\v\n"                                    // 3: no blank to solve
                              + std::string(4097, '1') + "\n"           // 4: too long
                              + std::string(4096, '1') + "\n"           // 5: as long as a line may be
                              + "12x\r\n"                               // 6
                              + Easy() + "\r\n"                         // 7: solved
                              + With(Easy(), 0, '\x1b') + "\n"          // 8
                              + " " + Easy() + "\n"                     // 9
                              + Clashing('.') + "\n"                    // 10
                              + Easy();                                 // 11: no line end, solved
    const std::string line = "kelmora-cli solve: line ";
    const std::string grid = " characters for the 9x9 grid, found ";
    const std::string err = line + "3: expected 81" + grid + "1\n" +
                            line + "4: longer than 4096 characters; skipped\n" +
                            line + "5: expected 81" + grid + "4096\n" +
                            line + "6: expected 81" + grid + "3\n" +
                            line + "8: character byte 27 at position 1 is not a symbol of the 9x9 grid\n" +
                            line + "9: expected 81" + grid + "82\n" +
                            line + "10: " + kClash + "\n";
    // The status is 1 because of the refused lines, yet the two good puzzles still give their
    // results, including the last one, which has no line end.
    Expect({{{"solve", "--quiet", "-"}, input, 1, "solved\nsolved\n", err}});

    const CliResult json = RunCli({"hint", "--json", "-"}, "12x\n\n" + std::string(5000, '2') + "\n");
    EXPECT_EQ(json.Status, 1);
    EXPECT_EQ(json.Out, "{\"error\": \"line 1: expected 81 characters for the 9x9 grid, found 3\"}\n"
                        "{\"error\": \"line 3: longer than 4096 characters; skipped\"}\n");
    // With --json the same words still go to standard error, there with the command in front.
    EXPECT_EQ(json.Err, "kelmora-cli hint: line 1: expected 81 characters for the 9x9 grid, found 3\n"
                        "kelmora-cli hint: line 3: longer than 4096 characters; skipped\n");
}

TEST(CliPuzzleLine, GradeAndSaveInBookNameWhatIsWrongWithTheirPuzzle) {
    const std::string none = " is neither 0 nor a symbol of 123456789\n";
    std::string big(256, '0');
    big[0] = 'H';
    // These two commands word their refusals differently from solve and hint: no position is
    // given, and control bytes appear as escapes such as \x01. Length again comes before
    // characters. They also stop at the first line that is not blank, so the good puzzle after " 1
    // 2\tx " is not tried. The folder given to save-in-book does not exist, yet the message is
    // about the puzzle, so the puzzle is checked before the book.
    Expect({
        {{"grade", "12x"}, "", 1, "", "grade: a puzzle of this size has 81 characters, not 3\n"},
        {{"grade", ""}, "", 1, "", "grade: a puzzle of this size has 81 characters, not 0\n"},
        {{"grade", std::string(5000, '1')}, "", 1, "", "grade: a puzzle of this size has 81 characters, not 5000\n"},
        {{"grade", "--size", "4", Easy()}, "", 1, "", "grade: a puzzle of this size has 256 characters, not 81\n"},
        {{"grade", With(Easy(), 80, 'a')}, "", 1, "", "grade: the character 'a'" + none},
        {{"grade", With(Easy(), 1, '\x01')}, "", 1, "", "grade: the character '\\x01'" + none},
        {{"grade", With(Easy(), 1, '\x7f')}, "", 1, "", "grade: the character '\\x7f'" + none},
        // Bytes above 127 are passed on as they are.
        {{"grade", With(Easy(), 0, '\xc8')}, "", 1, "", "grade: the character '\xc8'" + none},
        {{"grade", "--size", "4", big}, "", 1, "",
         "grade: the character 'H' is neither 0 nor a symbol of 123456789ABCDEFG\n"},
        {{"grade", Clashing('0')}, "", 1, "", "grade: " + std::string(kClash) + "\n"},
        {{"grade", Clashing('.')}, "", 1, "", "grade: " + std::string(kClash) + "\n"},
        // From standard input: the first line with anything but blanks, blanks taken out.
        {{"grade", "-"}, "", 1, "", "grade: a puzzle of this size has 81 characters, not 0\n"},
        {{"grade", "-"}, "\n \t\r\n\f\v\n", 1, "", "grade: a puzzle of this size has 81 characters, not 0\n"},
        {{"grade", "-"}, "\n\n" + std::string(4097, '1') + "\n" + Easy() + "\n", 1, "",
         "grade: line 3 is longer than 4096 characters\n"},
        {{"grade", "-"}, std::string(4096, '1') + "\n", 1, "",
         "grade: a puzzle of this size has 81 characters, not 4096\n"},
        {{"grade", "-"}, " 1 2\tx \n" + Easy() + "\n", 1, "", "grade: a puzzle of this size has 81 characters, not 3\n"},
        {{"grade", "-"}, "\n" + With(Easy(), 2, '\x1b') + "\n", 1, "", "grade: the character '\\x1b'" + none},
        {{"save-in-book", "--book", "/no/such/folder/b.kbk", "12x"}, "", 1, "",
         "save-in-book: a puzzle of this size has 81 characters, not 3\n"},
        {{"save-in-book", "--book", "/no/such/folder/b.kbk", "-"}, std::string(5000, '0'), 1, "",
         "save-in-book: line 1 is longer than 4096 characters\n"},
        {{"save-in-book", "--book", "/no/such/folder/b.kbk", Clashing('.')}, "", 1, "",
         "save-in-book: " + std::string(kClash) + "\n"},
    });
}

TEST(CliPuzzleLine, GradeTakesDotsAndBlanksAsThePlainLine) {
    std::string spaced, dotted = Easy();
    // A blank after each of the 81 characters makes 162, far below the line limit. All of them
    // must be taken out before the length is checked.
    for (const char c : Easy()) spaced += std::string(1, c) + " ";
    for (char& c : dotted)
        if (c == '0') c = '.';
    // A fixed seed and mode make the output repeatable, so the runs can be compared as text.
    const CliResult plain = RunCli({"grade", "--seed", "1", "--mode", "1", Easy()});
    // Without this stop, runs that all failed with empty output would compare equal and the test
    // would pass for nothing.
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    EXPECT_EQ(RunCli({"grade", "--seed", "1", "--mode", "1", dotted}).Out, plain.Out);
    // Two blank lines come before the puzzle and a bad one after it. The output can match only if
    // the first are skipped and the last is left alone.
    EXPECT_EQ(RunCli({"grade", "--seed", "1", "--mode", "1", "-"}, "\n \n" + spaced + "\r\n12x\n").Out, plain.Out);
}

TEST(CliPuzzleLine, InputThatCannotBeReadIsNoPuzzleLine) {
    TempFolder folder;
    struct Case {
        std::vector<std::string> Args;
        std::string Err;
    };
    // The messages of solve and hint begin with the program name, those of grade and save-in-book
    // with the command alone.
    const Case cases[] = {
        {{"solve", "--json", "-"}, "kelmora-cli solve: standard input cannot be read (is a directory)\n"},
        {{"hint", "-"}, "kelmora-cli hint: standard input cannot be read (is a directory)\n"},
        {{"grade", "-"}, "grade: standard input cannot be read (is a directory)\n"},
        {{"save-in-book", "--book", folder.File("b.kbk"), "-"},
         "save-in-book: standard input cannot be read (is a directory)\n"},
    };
    for (const Case& c : cases) {
        // The folder takes the place of standard input: it can be opened, but reading from it
        // fails.
        const CliResult r = RunCli(c.Args, "", {folder.Path.string(), ""});
        EXPECT_EQ(r.Status, 1) << c.Args[0];
        // This holds for solve with --json too: a failed read is not a refused puzzle, so no error
        // object takes a place in the output.
        EXPECT_EQ(r.Out, "") << c.Args[0];
        EXPECT_EQ(r.Err, c.Err) << c.Args[0];
    }
    // As no puzzle was read, save-in-book must not have made the book.
    EXPECT_FALSE(std::filesystem::exists(folder.File("b.kbk")));
}

} // namespace
} // namespace kel::test
