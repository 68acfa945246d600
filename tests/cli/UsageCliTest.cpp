// kelmora-cli's answers to arguments it cannot use: the exact message on standard error,
// nothing on standard output, and exit status 2; and the arguments that ask for help.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRun.h"

namespace kel::test {
namespace {

// Runs kelmora-cli with tables of argument lists it must turn down and compares the whole of what
// it prints, so a changed word or a lost line end in a message fails a test. A row pairs the
// arguments with the full expected text; ExpectRefused runs the rows in turn and Shown names the
// row that failed. One table serves solve and hint, whose messages SolveSays builds, and another
// serves grade, create and the book commands, which word theirs differently. The last test takes
// the opposite case, requests for help that must succeed, and uses each command's own plain help
// as the reference.
struct UsageCase {
    std::vector<std::string> Args;
    std::string Err;  // the whole of standard error
};

// Puts quotes round each argument so that an empty one still shows in a failure message: {"solve",
// ""} becomes 'solve' '' and a blank.
std::string Shown(const std::vector<std::string>& args) {
    std::string shown;
    for (const std::string& a : args) shown += "'" + a + "' ";
    return shown;
}

// Uses EXPECT checks, not ASSERT ones, so a wrong row does not stop the table: the rows after it
// still run, and each failed check prints its own argument list.
void ExpectRefused(const std::vector<UsageCase>& cases) {
    for (const UsageCase& c : cases) {
        const CliResult r = RunCli(c.Args);
        EXPECT_EQ(r.Status, 2) << Shown(c.Args);
        // Compared whole, not searched for a piece: an extra line, or a second fault reported
        // after the first, fails the row.
        EXPECT_EQ(r.Err, c.Err) << Shown(c.Args);
        EXPECT_EQ(r.Out, "") << Shown(c.Args);
    }
}

// A puzzle the commands accept (a line of the right length): usage faults come before it is read.
const std::string G = PatternGrid();

// solve and hint name themselves after the program and point at their help.
std::string SolveSays(const std::string& command, const std::string& message) {
    // Both lines name the command and both end in a line end, because the result is compared with
    // the whole of standard error. For "hint" and "no puzzle given" it gives "kelmora-cli hint: no
    // puzzle given" and then the line that points at kelmora-cli hint --help.
    return "kelmora-cli " + command + ": " + message + "\n(kelmora-cli " + command + " --help describes the command)\n";
}

// The two commands must share their wording, with only the command name changed. The hint rows
// also keep their option sets apart: --guessing and --quiet are options of solve, and hint has to
// call them unknown.
TEST(CliUsage, SolveAndHintRefuseWhatTheyCannotUse) {
    // An empty word counts as a puzzle here: {"solve", G, ""} must give this message and not pass
    // as a single puzzle. "-" counts as well, so "-" twice, or "-" beside a grid, is also one too
    // many.
    const std::string more = "more than one puzzle given (use - to read several from standard input)";
    // A joined value starts after the first = sign, so "--size=3=4" has the value "3=4", which the
    // message quotes. An option these commands do not know is named as it was typed, with its
    // value: "--seed=1" is reported whole, where grade reports "--level=1" as --level.
    ExpectRefused({
        {{"solve", "--bogus", G}, SolveSays("solve", "unknown option --bogus")},
        {{"solve", "-x", G}, SolveSays("solve", "unknown option -x")},
        {{"solve", "--", G}, SolveSays("solve", "unknown option --")},
        {{"solve", "--json=1", G}, SolveSays("solve", "unknown option --json=1")},
        {{"solve", "--seed=1", G}, SolveSays("solve", "unknown option --seed=1")},
        {{"solve", G, "--size"}, SolveSays("solve", "--size needs a value (3 or 4)")},
        {{"solve", "--size", "5", G}, SolveSays("solve", "--size must be 3 or 4, not \"5\"")},
        {{"solve", "--size=", G}, SolveSays("solve", "--size must be 3 or 4, not \"\"")},
        {{"solve", "--size", "", G}, SolveSays("solve", "--size must be 3 or 4, not \"\"")},
        {{"solve", "--size=03", G}, SolveSays("solve", "--size must be 3 or 4, not \"03\"")},
        {{"solve", "--size=3=4", G}, SolveSays("solve", "--size must be 3 or 4, not \"3=4\"")},
        // The word after --size is its value, whatever it looks like.
        {{"solve", "--size", "--json", G}, SolveSays("solve", "--size must be 3 or 4, not \"--json\"")},
        {{"solve", "--size", "--size=4", G}, SolveSays("solve", "--size must be 3 or 4, not \"--size=4\"")},
        {{"solve", "--size=4", "--size", "5", G}, SolveSays("solve", "--size must be 3 or 4, not \"5\"")},
        {{"solve", G, G}, SolveSays("solve", more)},
        {{"solve", "-", "-"}, SolveSays("solve", more)},
        {{"solve", G, ""}, SolveSays("solve", more)},
        // The first fault is the one named.
        {{"solve", G, "--bogus", G}, SolveSays("solve", "unknown option --bogus")},
        {{"solve", G, G, "--bogus"}, SolveSays("solve", more)},
        {{"solve", "--size", "9", "--bogus"}, SolveSays("solve", "--size must be 3 or 4, not \"9\"")},
        // Checked once every word is read: first the two outputs, then the puzzle.
        {{"solve", "--json", "--quiet", G}, SolveSays("solve", "--json and --quiet cannot be used together")},
        {{"solve", "--quiet", "--json"}, SolveSays("solve", "--json and --quiet cannot be used together")},
        {{"solve"}, SolveSays("solve", "no puzzle given")},
        {{"solve", "--json", "--guessing"}, SolveSays("solve", "no puzzle given")},
        // Help comes only when nothing else is wrong with the words.
        {{"solve", "--help", "--bogus"}, SolveSays("solve", "unknown option --bogus")},
        {{"solve", "-h", G, G}, SolveSays("solve", more)},
        {{"solve", "--help", "--size"}, SolveSays("solve", "--size needs a value (3 or 4)")},
        {{"hint", "--guessing", G}, SolveSays("hint", "unknown option --guessing")},
        {{"hint", "--quiet", G}, SolveSays("hint", "unknown option --quiet")},
        {{"hint", "--size", "2", G}, SolveSays("hint", "--size must be 3 or 4, not \"2\"")},
        {{"hint", "--size"}, SolveSays("hint", "--size needs a value (3 or 4)")},
        {{"hint", G, "-"}, SolveSays("hint", more)},
        {{"hint", "--json"}, SolveSays("hint", "no puzzle given")},
        {{"hint", "--help", "--guessing"}, SolveSays("hint", "unknown option --guessing")},
    });
}

// These commands put just their own name before the message, without the program's name and
// without a second line about help, so the texts are written out here and not made by SolveSays. A
// missing value and a bad value share one message: "--size" at the end and "--size 5" both give
// "--size takes 3 or 4".
TEST(CliUsage, GradeCreateAndTheBookCommandsRefuseWhatTheyCannotUse) {
    // Begins with the colon so that a command name can be joined in front; "grade" and
    // "save-in-book" use it, the two that need exactly one puzzle. No puzzle at all and two
    // puzzles get the same answer.
    const std::string givePuzzle = ": give one puzzle, or - to read it from standard input\n";
    // The usage line answers a missing --level and any stray word, "-" included. A known option
    // with a bad value gets its own message instead: "--count 2" without a level brings this line,
    // while "--level 0 --count 0" brings the one about the range of --count.
    const std::string createUsage =
        "create: usage: create --level L [--size 3|4] [--seed S] [--count K] [--any-solutions]\n";
    // Nothing is required of fill-book, so in this table only a stray word brings its usage line.
    // --level and --count are not among its options, and the rows expect them to be refused as
    // unknown.
    const std::string fillUsage = "fill-book: usage: fill-book [--book PATH] [--size 3|4] [--seed S] [--any-solutions]\n";
    // One row depends on joined values being split first: "--book", "--size=4" becomes --book,
    // --size, 4. --book then takes --size as its path, and 4 is left as a stray word, hence this
    // usage line. solve differs: there the word after --size is kept whole, and its message quotes
    // "--size=4".
    const std::string takeUsage =
        "take: usage: take --level L [--size 3|4] [--seed S] [--count K] [--any-solutions] [--book PATH]\n";
    // The same text answers a number out of range (7 or -1), a missing value and a misspelt name.
    // "Easyy" shows that names must match whole, since it begins with a valid one.
    const std::string level = ": --level takes 0..6 or a level name (Easy .. Hardest)\n";
    // Several rows stand just outside a limit. 18446744073709551616 is 2 to the power 64, one more
    // than an unsigned 64-bit number can hold, so a seed that overflows must be refused and not
    // wrapped to 0. For --count, 0 and 1000001 lie on either side of the range 1 to 1000000.
    ExpectRefused({
        {{"grade"}, "grade" + givePuzzle},
        {{"grade", G, G}, "grade" + givePuzzle},
        {{"grade", "-", ""}, "grade" + givePuzzle},
        {{"grade", "--bogus", G}, "grade: unknown option --bogus\n"},
        {{"grade", "-x"}, "grade: unknown option -x\n"},
        {{"grade", "--json=1", G}, "grade: unknown option --json=1\n"},
        {{"grade", "--size"}, "grade: --size takes 3 or 4\n"},
        {{"grade", "--size", "5", G}, "grade: --size takes 3 or 4\n"},
        {{"grade", "--size=", G}, "grade: --size takes 3 or 4\n"},
        {{"grade", "--size=3=4", G}, "grade: --size takes 3 or 4\n"},
        {{"grade", "--size", "--json", G}, "grade: --size takes 3 or 4\n"},
        {{"grade", "--mode", "3", G}, "grade: --mode takes 0, 1 or 2\n"},
        {{"grade", G, "--mode"}, "grade: --mode takes 0, 1 or 2\n"},
        {{"grade", "--seed", "-1", G}, "grade: --seed takes a whole number\n"},
        {{"grade", "--seed", "18446744073709551616", G}, "grade: --seed takes a whole number\n"},
        {{"grade", "--seed", "1.5", G}, "grade: --seed takes a whole number\n"},
        {{"grade", "--seed="}, "grade: --seed takes a whole number\n"},
        // An option that takes a value elsewhere is named without the value given to it.
        {{"grade", "--level=1", G}, "grade: unknown option --level\n"},
        {{"grade", "--book=b.kbk", G}, "grade: unknown option --book\n"},
        {{"grade", "--level", "1", G}, "grade: unknown option --level\n"},
        {{"grade", "--unique", G}, "grade: unknown option --unique\n"},
        {{"grade", "--help", "--bogus"}, "grade: unknown option --bogus\n"},
        {{"grade", "--help", "--size", "7"}, "grade: --size takes 3 or 4\n"},
        {{"grade", G, "--bogus", G}, "grade: unknown option --bogus\n"},
        {{"create"}, createUsage},
        {{"create", "--level", "0", "extra"}, createUsage},
        {{"create", "--level", "0", "-"}, createUsage},
        {{"create", "--count", "2"}, createUsage},
        {{"create", "--level", "7"}, "create" + level},
        {{"create", "--level", "Easyy"}, "create" + level},
        {{"create", "--level", "-1"}, "create" + level},
        {{"create", "--level"}, "create" + level},
        {{"create", "--level=easy", "--level", "9"}, "create" + level},
        {{"create", "--level", "0", "--count", "0"}, "create: --count takes 1 to 1000000\n"},
        {{"create", "--level", "0", "--count", "1000001"}, "create: --count takes 1 to 1000000\n"},
        {{"create", "--level", "0", "--count"}, "create: --count takes 1 to 1000000\n"},
        {{"create", "--level", "0", "--json"}, "create: unknown option --json\n"},
        {{"create", "--level", "0", "--mode=1"}, "create: unknown option --mode\n"},
        {{"create", "--level", "0", "--book", "b.kbk"}, "create: unknown option --book\n"},
        {{"create", "--level", "0", "--unique=yes"}, "create: unknown option --unique=yes\n"},
        {{"create", "--help", "--bogus"}, "create: unknown option --bogus\n"},
        {{"fill-book", "extra"}, fillUsage},
        {{"fill-book", "--book", "b.kbk", "-"}, fillUsage},
        {{"fill-book", "--book"}, "fill-book: --book takes a path\n"},
        {{"fill-book", "--book="}, "fill-book: --book takes a path\n"},
        {{"fill-book", "--book", ""}, "fill-book: --book takes a path\n"},
        {{"fill-book", "--level", "0"}, "fill-book: unknown option --level\n"},
        {{"fill-book", "--count=3"}, "fill-book: unknown option --count\n"},
        {{"fill-book", "--json"}, "fill-book: unknown option --json\n"},
        {{"take"}, takeUsage},
        {{"take", "--level", "0", "extra"}, takeUsage},
        // "--book=..." is split from its value wherever it stands, even as the value of --book.
        {{"take", "--level", "0", "--book", "--size=4"}, takeUsage},
        {{"take", "--level", "Hardest", "--count", "x"}, "take: --count takes 1 to 1000000\n"},
        {{"take", "--level", "0", "--mode", "1"}, "take: unknown option --mode\n"},
        {{"take", "--level", "0", "--book="}, "take: --book takes a path\n"},
        {{"save-in-book"}, "save-in-book" + givePuzzle},
        {{"save-in-book", G, G}, "save-in-book" + givePuzzle},
        {{"save-in-book", "--count", "2", G}, "save-in-book: unknown option --count\n"},
        {{"save-in-book", "--level=0", G}, "save-in-book: unknown option --level\n"},
        {{"save-in-book", "--book", "", G}, "save-in-book: --book takes a path\n"},
        {{"save-in-book", "--seed", "x", G}, "save-in-book: --seed takes a whole number\n"},
        {{"save-in-book", "--json", G}, "save-in-book: unknown option --json\n"},
    });
}

// The counterpart of the rows above in which --help stands beside an unknown option or a bad value
// and loses. Here each word is acceptable by itself, so help must win.
TEST(CliUsage, HelpIsPrintedWhenNothingElseIsWrong) {
    // Help wins over the checks made after the words are read (missing puzzle, missing level,
    // options that do not go together, extra arguments of the commands that collect them).
    const std::vector<std::vector<std::string>> asks = {
        {"solve", "--json", "--quiet", "--help"},
        {"solve", "--size=4", "-h"},
        {"hint", "-h", "--json"},
        {"grade", "--help", G, G},
        {"create", "--help"},
        {"create", "--count=3", "-h", "extra"},
        {"fill-book", "--help", "extra"},
        {"take", "--help"},
        {"save-in-book", "--size", "4", "--help"},
    };
    for (const auto& args : asks) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.Status, 0) << Shown(args) << r.Err;
        EXPECT_EQ(r.Err, "") << Shown(args);
        // The reference is a second run with --help alone, so help can be reworded without a
        // change here, while the other words given may not alter what is printed.
        EXPECT_EQ(r.Out, RunCli({args[0], "--help"}).Out) << Shown(args);
        // Needed beside the comparison above, which two empty outputs would also pass. rfind from
        // position 0 can match only at the very start.
        EXPECT_EQ(r.Out.rfind("usage: kelmora-cli " + args[0] + " ", 0), 0u) << Shown(args);
    }
}

} // namespace
} // namespace kel::test
