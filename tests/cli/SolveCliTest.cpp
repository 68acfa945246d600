// kelmora-cli solve and hint, run through the program itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CliRun.h"
#include "solver/SolutionCounter.h"

namespace {

using Result = kel::test::CliResult;

// Runs kelmora-cli with the arguments and the given input.
Result Cli(const std::vector<std::string>& args, const std::string& input = "") { return kel::test::RunCli(args, input); }

using kel::test::Lines;

// The pattern grid, and puzzles made from it.
std::string Grid() { return kel::test::PatternGrid(); }

// Cells are numbered from 1, row by row, so cell 41 of a 9x9 grid is index 40, the fifth cell of
// row 5 (E5). A cell must lie within the grid: 0 would wrap to a huge index. The grid comes in by
// value, so the caller's string keeps its symbols.
std::string WithHoles(std::string grid, std::initializer_list<int> cells, char empty = '0') {
    for (int k : cells) grid[static_cast<size_t>(k - 1)] = empty;
    return grid;
}

TEST(CliSolve, PrintsTheLogThenTheVerdict) {
    // The holes are marked '.' here and '0' by default in the other tests, so both marks for an
    // open cell get exercised.
    const Result r = Cli({"solve", WithHoles(Grid(), {1, 41}, '.')});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
    // rfind with start 0 can match at the very beginning and nowhere else, so comparing its result
    // with 0 is a "starts with" test. The same idiom is used throughout these tests.
    EXPECT_EQ(r.Out.rfind("\r\nSolving using method 1\r\n", 0), 0u);
    EXPECT_NE(r.Out.find("number of possible solution is 1\r\nLast status\r\n"), std::string::npos);
    // 7 is the length of "solved\n". "not solved\n" ends in the same 7 characters, so this line
    // alone would pass for a failed run; the next check tells the two apart.
    EXPECT_EQ(r.Out.substr(r.Out.size() - 7), "solved\n");
    EXPECT_EQ(r.Out.find("not solved"), std::string::npos);
}

TEST(CliSolve, JsonObjectPerPuzzleWithEscapedLog) {
    const Result r = Cli({"solve", "--json", WithHoles(Grid(), {81})});
    EXPECT_EQ(r.Status, 0);
    const auto lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& j = lines[0];
    // The doubled backslashes stand for a backslash and a letter in the output, the JSON escape
    // and not a real line end. The check after this one makes sure that no raw carriage return is
    // left anywhere in the object.
    EXPECT_EQ(j.rfind("{\"solved\": true, \"log\": \"\\r\\nSolving using method 1\\r\\nSet cell [A1] to ", 0), 0u);
    EXPECT_EQ(j.find('\r'), std::string::npos);
    EXPECT_NE(j.find("\"score\": "), std::string::npos);
    EXPECT_NE(j.find("\"trail\": \"1\""), std::string::npos);
    EXPECT_NE(j.find("\"candidates\": [\"1\", \"2\", \"3\""), std::string::npos);
    EXPECT_NE(j.find("\"solution_count\": 1, \"cells_to_go\": 0, \"guess_used\": false}"), std::string::npos);
}

TEST(CliSolve, JsonStepsListEveryStepOfTheRun) {
    // A1 and E5 open: the givens are placed in cell order; A1 is left with its symbol by
    // a placement in its block or row, and the run ends with its summary.
    const std::string puzzle = WithHoles(Grid(), {1, 41});
    const Result r = Cli({"solve", "--json", "--steps", puzzle});
    EXPECT_EQ(r.Status, 0);
    const auto lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& j = lines[0];
    // A1 is open, so the first given placed is cell 2 with symbol 2. The text spells out a whole
    // step with its keys in order, so a renamed, moved or added key breaks the match.
    const std::string first = "\"steps\": [{\"method\": 1, \"entry\": 1, \"unit\": \"\", \"unit_number\": 0, \"cell\": 2, "
                              "\"symbols\": \"2\", \"left\": \"2\", \"placed\": [2, \"2\"], \"struck\": [], \"because\": [], "
                              "\"points\": 0, \"logged\": true}, ";
    // Joining the two texts also pins the place of the list: "steps" comes directly after
    // "guess_used".
    EXPECT_NE(j.find("\"guess_used\": false, " + first), std::string::npos) << j.substr(0, 600);
    // A1's step: a peer left with one symbol, worth a point, justified by the cell placed.
    const size_t a1 = j.find("\"cell\": 1, ");
    // The text searched for ends in a comma, so cells 10 to 19 cannot match as cell 1. The
    // assertion has to stop the test when nothing is found, because substr throws on npos.
    ASSERT_NE(a1, std::string::npos);
    // A step can be cut at the first closing brace because its inner values are lists in square
    // brackets, with no nested object.
    const std::string step = j.substr(a1, j.find('}', a1) - a1);
    EXPECT_NE(step.find("\"left\": \"1\", \"placed\": [1, \"1\"], \"struck\": [[1, "), std::string::npos) << step;
    EXPECT_NE(step.find("\"points\": 1"), std::string::npos) << step;
    EXPECT_EQ(step.find("\"because\": []"), std::string::npos) << step;
    // 79 givens and 2 open cells placed, 2 cells left with one symbol, the summary.
    size_t placements = 0;
    // Each hit leaves its position in "at", and ++at moves one past it so that the same hit is not
    // counted again. The empty unit is part of the text, so a step with entry 1 that names a unit
    // is left out of the count.
    for (size_t at = 0; (at = j.find("\"entry\": 1, \"unit\": \"\"", at)) != std::string::npos; ++at) ++placements;
    EXPECT_EQ(placements, 81u);
    // The three characters close the last step, the list and the object, so "steps" is the last
    // field.
    EXPECT_EQ(j.substr(j.size() - 3), "}]}");
    EXPECT_NE(j.rfind("{\"method\": 0, \"entry\": 0, "), std::string::npos);

    // Without --steps the object is as it was.
    const Result plain = Cli({"solve", "--json", puzzle});
    EXPECT_EQ(plain.Out.find("\"steps\""), std::string::npos);
    // Cutting the object before "steps" and closing it again must give the plain output byte for
    // byte. This also needs two runs on one puzzle to write the same log and score.
    EXPECT_EQ(r.Out.substr(0, r.Out.find(", \"steps\": ")) + "}\n", plain.Out);
}

// "solutions" is the exact count grade --json gives, whatever the run itself managed; it
// stands before the solver's own "solution_count", which stays as it was.
TEST(CliSolve, JsonCountsTheSolutionsExactlyAsGradeDoes) {
    // Row A holds 1..8 and I9 holds 9: A9 can hold nothing, though no givens clash.
    std::string noRoom(81, '0');
    for (int i = 0; i < 8; ++i) noRoom[static_cast<size_t>(i)] = static_cast<char>('1' + i);
    // Index 80 is in the same column as A9, index 8, since 80 % 9 = 8. A9 therefore sees 1 to 8 in
    // its row and 9 in its column.
    noRoom[80] = '9';
    const struct {
        const char* Name;
        std::string Puzzle;
        std::vector<std::string> Extra;
        const char* Solutions;
    } cases[] = {
        {"one hole", WithHoles(Grid(), {81}), {}, "1"},
        {"one solution with guessing", WithHoles(Grid(), {1, 41}), {"--guessing"}, "1"},
        // Rows A and B in columns 1, 4 and 7: the two rows' symbols there can trade places.
        {"two solutions", WithHoles(Grid(), {1, 4, 7, 10, 13, 16}), {}, "2"},
        {"only the first row", Grid().substr(0, 9) + std::string(72, '0'), {}, "more than 2"},
        {"a cell without room", noRoom, {}, "no"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> args = {"solve", "--json"};
        args.insert(args.end(), c.Extra.begin(), c.Extra.end());
        // The puzzle goes last, after the options of the case.
        args.push_back(c.Puzzle);
        const Result r = Cli(args);
        EXPECT_EQ(r.Status, 0);
        // The key that follows is part of the text, so the check covers the order of the two
        // counts as well as the value.
        const std::string field = std::string("\"solutions\": \"") + c.Solutions + "\", \"solution_count\": ";
        EXPECT_NE(r.Out.find("], " + field), std::string::npos) << r.Out.substr(r.Out.find("\"solution"));
        const Result graded = Cli({"grade", "--json", "--seed", "1", c.Puzzle});
        // The closing brace makes "solutions" the last field of the object that grade prints,
        // unlike in solve, where "solution_count" follows it.
        EXPECT_NE(graded.Out.find(std::string("\"solutions\": \"") + c.Solutions + "\"}"), std::string::npos)
            << graded.Out;
    }
}

TEST(CliSolve, BatchReportsBadLinesAndSolvesTheOthers) {
    const std::string good = WithHoles(Grid(), {5, 17, 60});
    const std::string input = good + "\r\n" + "12x" + "\n\n" + good.substr(0, 80) + "a\n" + good + "\n";
    const Result r = Cli({"solve", "--quiet", "-"}, input);
    // One bad line is enough for status 1, even though the other puzzles were solved.
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(Lines(r.Out), (std::vector<std::string>{"solved", "solved"}));
    const auto errors = Lines(r.Err);
    ASSERT_EQ(errors.size(), 2u);
    // "12x" has a wrong length and a wrong character; the length is what gets reported.
    EXPECT_NE(errors[0].find("line 2: expected 81 characters"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("line 4: character 'a' at position 81 is not a symbol of the 9x9 grid"),
              std::string::npos)
        << errors[1];
}

TEST(CliSolve, QuietAndJsonAgreeOnTheVerdict) {
    // Nothing but the first row: no technique can finish it, and guessing gives up.
    const std::string open = Grid().substr(0, 9) + std::string(72, '0');
    const Result quiet = Cli({"solve", "--quiet", open});
    EXPECT_EQ(quiet.Out, "not solved\n");
    const Result json = Cli({"solve", "--json", open});
    EXPECT_NE(json.Out.find("{\"solved\": false,"), std::string::npos);
    // The log of an unfinished run says "minimum possible solution", where a solved one says
    // "number of possible solution".
    EXPECT_NE(json.Out.find("minimum possible solution is 1"), std::string::npos);
}

TEST(CliSolve, SixteenBySixteen) {
    std::string g;
    const std::string symbols = "123456789ABCDEFG";
    // Row r starts at symbol index 4 * (r % 4) + r / 4: row 0 with '1', row 1 with '5', row 4 with
    // '2'. Steps of 4 within a band keep the symbols of a block different, and the extra 1 for
    // each band keeps those of a column different.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) g += symbols[static_cast<size_t>((4 * (r % 4) + r / 4 + c) % 16)];
    g[0] = '0';
    // Index 200 is row 13, column 9, as 200 = 12 * 16 + 8. Both marks for an open cell are mixed
    // in one puzzle.
    g[200] = '.';
    // The size is the side of a block, so 4 means a 16x16 grid of 256 characters.
    const Result r = Cli({"solve", "--size", "4", "--quiet", g});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out, "solved\n");
    // The same string is no 9x9 puzzle.
    EXPECT_EQ(Cli({"solve", g}).Status, 1);
}

TEST(CliSolve, UsageErrors) {
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    // Where "--steps" meets "--quiet", the missing "--json" is the message expected. "--steps" and
    // "--guessing" belong to solve, so hint must reject them as unknown.
    const std::vector<Case> cases = {
        {{"solve", "--bogus", Grid()}, "unknown option --bogus"},
        {{"solve", "--size", "5", Grid()}, "--size must be 3 or 4"},
        {{"solve", "--json", "--quiet", Grid()}, "cannot be used together"},
        {{"solve", "--steps", Grid()}, "--steps needs --json"},
        {{"solve", "--steps", "--quiet", Grid()}, "--steps needs --json"},
        {{"hint", "--json", "--steps", Grid()}, "unknown option --steps"},
        {{"solve"}, "no puzzle given"},
        {{"hint", "--guessing", Grid()}, "unknown option --guessing"},
    };
    for (const Case& c : cases) {
        const Result r = Cli(c.Args);
        // Wrong usage ends with status 2, apart from the 1 that a malformed puzzle gives.
        EXPECT_EQ(r.Status, 2) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        // Nothing may reach standard output, although most of these calls carry a complete grid
        // that could be solved.
        EXPECT_EQ(r.Out, "");
    }
}

TEST(CliSolve, HelpDescribesTheCommands) {
    const Result solve = Cli({"solve", "--help"});
    EXPECT_EQ(solve.Status, 0);
    for (const char* word : {"--size", "--guessing", "--json", "--steps", "--quiet", "standard input"})
        EXPECT_NE(solve.Out.find(word), std::string::npos) << word;
    const Result hint = Cli({"hint", "--help"});
    EXPECT_EQ(hint.Status, 0);
    EXPECT_NE(hint.Out.find("--json"), std::string::npos);
}

TEST(CliHint, JsonAndPlainForms) {
    // Row B lacks only its third cell, which must be 7.
    std::string p(81, '0');
    const std::string rowB = "120345689";
    // Row B fills indexes 9 to 17. Its '0' lands on index 11, which is cell 12.
    for (size_t i = 0; i < 9; ++i) p[9 + i] = rowB[i];
    const Result json = Cli({"hint", "--json", "-"}, p + "\n" + Grid() + "\n");
    EXPECT_EQ(json.Status, 0);
    // "result" is the cell number in three digits followed by the symbol: row 2, column 3 is cell
    // 9 + 3 = 12, so with 7 it reads "0127". The complete grid has no hint and gives zeros and
    // empty strings, and the status is still 0.
    EXPECT_EQ(Lines(json.Out),
              (std::vector<std::string>{
                  "{\"found\": true, \"row\": 2, \"column\": 3, \"symbol\": \"7\", \"text\": \"Row 2 "
                  "column 3 could only be 7\", \"result\": \"0127\"}",
                  "{\"found\": false, \"row\": 0, \"column\": 0, \"symbol\": \"\", \"text\": \"\", "
                  "\"result\": \"\"}"}));
    const Result plain = Cli({"hint", p});
    EXPECT_EQ(plain.Out, "Row 2 column 3 could only be 7\n0127\n");
    const Result none = Cli({"hint", Grid()});
    // The second line is the result, which is empty without a hint, hence the two line ends.
    EXPECT_EQ(none.Out, "I'm sorry, but i dont have any hints\n\n");
}

} // namespace

namespace {

// One solution; the techniques stop after the givens and guessing runs out.
const std::string kStubborn = "800000000003600000070090200050007000000045700000100030001000068008500010090000400";

std::string Solution(const std::string& puzzle) {
    std::string solution;
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a string. A failed count therefore does not stop the caller, which
    // goes on with whatever the string holds.
    EXPECT_EQ(kel::CountSolutions(puzzle, 3, 2, &solution), 1);
    return solution;
}

TEST(CliSolve, CompleteFinishesAOneSolutionPuzzleFromTheSearch) {
    const std::string solution = Solution(kStubborn);
    const Result plain = Cli({"solve", "--guessing", kStubborn});
    const Result r = Cli({"solve", "--guessing", "--complete", kStubborn});
    EXPECT_EQ(r.Status, 0);
    // 11 is the length of "not solved\n". The assertion comes first because the next step cuts off
    // that many characters to get the bare log.
    ASSERT_EQ(plain.Out.substr(plain.Out.size() - 11), "not solved\n");
    // The run's log as it was, then the closing section, then the verdict.
    const std::string runLog = plain.Out.substr(0, plain.Out.size() - 11);
    // The log must be a prefix of the longer output before its length can be used to cut out the
    // added section.
    ASSERT_EQ(r.Out.compare(0, runLog.size(), runLog), 0);
    const std::string added = r.Out.substr(runLog.size());
    // The puzzle has 21 givens, so 60 cells to go means that no technique placed a single one.
    EXPECT_EQ(added.rfind("\r\nSolving using search\r\nNo technique Kelmora knows takes the grid further (60 cells to "
                          "go).",
                          0),
              0u);
    // A2 is the second character of the puzzle, index 1, and is open there, so the search has to
    // fill it.
    EXPECT_NE(added.find("Set cell [A2] to " + solution.substr(1, 1) + " from the solution\r\n"), std::string::npos);
    // 30 is 23 for "The grid is complete." with its CR LF and 7 for "solved\n".
    EXPECT_EQ(added.substr(added.size() - 30), "The grid is complete.\r\nsolved\n");

    const Result json = Cli({"solve", "--complete", "--json", kStubborn});
    ASSERT_EQ(Lines(json.Out).size(), 1u);
    EXPECT_EQ(json.Out.rfind("{\"solved\": true, ", 0), 0u);
    EXPECT_NE(json.Out.find("\"by_search\": true}"), std::string::npos);
    const Result quiet = Cli({"solve", "--complete", "--quiet", kStubborn});
    EXPECT_EQ(quiet.Out, "solved\n");
    // An easy one needs no search.
    const Result easy = Cli({"solve", "--complete", "--json", WithHoles(Grid(), {81})});
    // With "--complete" the field is there even if the search was not needed; it then says false.
    EXPECT_NE(easy.Out.find("\"by_search\": false}"), std::string::npos);
}

TEST(CliSolve, CompleteTellsSeveralSolutionsAndNone) {
    std::string several = kStubborn;
    // Taking away the given 8 in A1 leaves too little to fix one solution.
    several[0] = '0';
    const Result r = Cli({"solve", "--complete", several});
    // 49 is 38 for the sentence with its line end and 11 for "not solved\n".
    EXPECT_EQ(r.Out.substr(r.Out.size() - 49), "This puzzle has more than 2 solutions\nnot solved\n");
    EXPECT_EQ(r.Out.find("Solving using search"), std::string::npos);
}

TEST(CliHint, CompleteNamesACellOfTheSolutionWhereNoTechniqueApplies) {
    const std::string solution = Solution(kStubborn);
    EXPECT_EQ(Cli({"hint", kStubborn}).Out, "I'm sorry, but i dont have any hints\n\n") << "as before without it";
    const Result r = Cli({"hint", "--complete", kStubborn});
    EXPECT_EQ(r.Status, 0);
    const auto lines = Lines(r.Out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("No technique Kelmora knows settles a cell here. The puzzle's one solution, found by "
                             "search, has ",
                             0),
              0u);
    // Three digits and a symbol are expected; the length must hold before lines[1][3] is read.
    ASSERT_EQ(lines[1].size(), 4u);
    // stoi reads base 10 by default, so leading zeros do no harm: "012" is 12.
    const int cell = std::stoi(lines[1].substr(0, 3));
    EXPECT_EQ(lines[1][3], solution[static_cast<size_t>(cell - 1)]);
    // The hinted cell must be open in the puzzle; a given would also agree with the solution and
    // pass the check above.
    EXPECT_EQ(kStubborn[static_cast<size_t>(cell - 1)], '0');

    const Result json = Cli({"hint", "--complete", "--json", kStubborn});
    EXPECT_NE(json.Out.find("\"by_search\": true}"), std::string::npos);
    std::string several = kStubborn;
    several[0] = '0';
    // The reason is put in brackets after the usual sentence, and the empty result line stays.
    EXPECT_EQ(Cli({"hint", "--complete", several}).Out,
              "I'm sorry, but i dont have any hints (This puzzle has more than 2 solutions)\n\n");
    // A technique's hint is the same with or without it.
    EXPECT_EQ(Cli({"hint", "--complete", WithHoles(Grid(), {12})}).Out, Cli({"hint", WithHoles(Grid(), {12})}).Out);
}

TEST(CliSolve, AdvancedRunsTheTierWhereTheSevenAreStuck) {
    // From the hard list: the seven methods stop after the givens; the tier finishes it.
    const std::string hard = "400030000000600800000000001000050090080000600070200000000102700503000040900000000";
    const Result plain = Cli({"solve", hard});
    ASSERT_EQ(plain.Out.substr(plain.Out.size() - 11), "not solved\n");
    const Result r = Cli({"solve", "--advanced", hard});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out.substr(r.Out.size() - 7), "solved\n");
    EXPECT_NE(r.Out.find("\r\nSolving using "), std::string::npos);
    EXPECT_EQ(r.Out.find("Solving using method 9"), std::string::npos) << "the tier's sections name their technique";
    // The seven's log up to where they were stuck is the same.
    const size_t stuck = plain.Out.find("\r\nminimum possible solution is 1\r\n");
    // The position serves as a length in the comparison below, so it must have been found.
    ASSERT_NE(stuck, std::string::npos);
    EXPECT_EQ(r.Out.compare(0, stuck, plain.Out, 0, stuck), 0);

    const Result json = Cli({"solve", "--advanced", "--json", "--steps", hard});
    EXPECT_EQ(json.Out.rfind("{\"solved\": true, ", 0), 0u);
    // Steps of the tier carry entry 9 in the JSON, while the log check above makes sure that no
    // section is headed "method 9".
    EXPECT_NE(json.Out.find("\"entry\": 9, "), std::string::npos);
    EXPECT_NE(json.Out.find("\"technique\": \""), std::string::npos);
    // Without "--advanced" the steps have no "technique" key at all, so readers of the plain form
    // see no change.
    EXPECT_EQ(Cli({"solve", "--json", "--steps", hard}).Out.find("\"technique\""), std::string::npos);
    EXPECT_EQ(Cli({"solve", "--advanced", "--quiet", hard}).Out, "solved\n");
}

TEST(CliHint, AdvancedNamesTheTechniqueOfTheStep) {
    const std::string puzzle = "400600300010020060008007001900800500040050010000002007500000600030080040000009005";
    EXPECT_EQ(Cli({"hint", puzzle}).Out, "I'm sorry, but i dont have any hints\n\n");
    const auto lines = Lines(Cli({"hint", "--advanced", puzzle}).Out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Row ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" could only be "), std::string::npos) << lines[0];
    // The text stops after "a", so it matches a technique introduced by "a" as well as by "an".
    EXPECT_NE(lines[0].find(" (after a"), std::string::npos) << lines[0];
    ASSERT_EQ(lines[1].size(), 4u);
    const int cell = std::stoi(lines[1].substr(0, 3));
    // Solution also checks that this puzzle has exactly one solution, without which comparing the
    // hinted symbol would prove nothing.
    EXPECT_EQ(lines[1][3], Solution(puzzle)[static_cast<size_t>(cell - 1)]);
    // With --complete the tier still comes before the solution's hint.
    EXPECT_EQ(Cli({"hint", "--advanced", "--complete", puzzle}).Out, Cli({"hint", "--advanced", puzzle}).Out);
    // A hint of the seven is the same with it.
    EXPECT_EQ(Cli({"hint", "--advanced", WithHoles(Grid(), {12})}).Out, Cli({"hint", WithHoles(Grid(), {12})}).Out);
}

TEST(CliUsage, SolveAndHintHelpTellAdvanced) {
    for (const char* command : {"solve", "hint"}) {
        const Result r = Cli({command, "--help"});
        // The bracketed form and the spaced form below are separate places in the help text, and
        // an option added to just one of them fails here.
        EXPECT_NE(r.Out.find("[--advanced]"), std::string::npos) << command;
        EXPECT_NE(r.Out.find("  --advanced   "), std::string::npos) << command;
    }
}

} // namespace
