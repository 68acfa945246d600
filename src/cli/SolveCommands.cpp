// kelmora-cli solve and hint: run the solver on puzzle strings given as an argument or
// read one per line from standard input.
#include <bit>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "Commands.h"
#include "Console.h"
#include "PuzzleLine.h"
#include "model/GridModel.h"
#include "play/BySearch.h"
#include "play/Messages.h"
#include "solver/SolutionCounter.h"
#include "solver/Solver.h"

namespace kel::cli {

namespace {

// The page is a contract with the code below: the JSON keys, their order and the nulls come from
// SolveOne and AppendSteps, the exit statuses from RunCommand. A change on either side has to be
// carried to the other by hand, since nothing ties the two together.
const char* const kSolveHelp =
    "usage: kelmora-cli solve [--size 3|4] [--guessing] [--advanced] [--complete] [--json [--steps] | --quiet]\n"
    "                         PUZZLE|-\n"
    "\n"
    "Solves puzzles with the program's techniques, as the game's \"Solve\" command does.\n"
    "PUZZLE is one line of cells row by row from the top left: a symbol for a filled\n"
    "cell (1-9, and A-G on the 16x16 grid), \"0\" or \".\" for an empty one. With \"-\"\n"
    "one puzzle per line is read from standard input (empty lines are skipped).\n"
    "\n"
    "  --size 3|4   block size: 3 for the 9x9 grid (the default), 4 for 16x16\n"
    "  --guessing   fall back on guessing when no technique applies\n"
    "  --advanced   where methods 2 to 8 are stuck, and before any guess, use the advanced\n"
    "               techniques (X-Wing, Swordfish, Jellyfish, XY-Wing, XYZ-Wing, W-Wing,\n"
    "               simple colouring, unique rectangles on a puzzle the solution counter\n"
    "               proves to have one solution, X-chains, XY-chains, alternating inference\n"
    "               chains, forcing chains), as the game does with its option \"Use advanced\n"
    "               techniques\"; the log gives each a section \"Solving using <technique>\"\n"
    "               and a line per step, and the trail a 9\n"
    "  --complete   where the run stops short on a puzzle with exactly one solution,\n"
    "               fill the open cells from that solution (found by the solution\n"
    "               counter's search) and end the log with a section \"Solving using\n"
    "               search\" that lists them; the puzzle then counts as solved. A puzzle\n"
    "               with no solution or several gets a line saying so before \"not solved\".\n"
    "               With --json, \"by_search\" tells whether the search filled cells\n"
    "  --json       print one JSON object per puzzle on one line:\n"
    "               {\"solved\", \"log\", \"score\", \"trail\", \"candidates\" (the candidate\n"
    "               texts of every cell), \"solutions\", \"solution_count\", \"cells_to_go\",\n"
    "               \"guess_used\"}, where \"solutions\" is how many solutions the puzzle has,\n"
    "               counted exactly as grade --json counts them: \"1\", \"2\", \"more than 2\",\n"
    "               \"no\", or \"undecided\" when the count does not end within its budget (a\n"
    "               million branches of the search, a few seconds); \"solution_count\" is the\n"
    "               solver's own estimate that the log ends with\n"
    "  --steps      with --json, add \"steps\": every step of the run in order, one object\n"
    "               each: {\"method\" (the method running), \"entry\" (the kind of log\n"
    "               entry), \"unit\" (\"row\", \"column\", \"block\" or \"\"), \"unit_number\"\n"
    "               (1-based, 0 for none), \"cell\" (the cell the entry names, 0 for none),\n"
    "               \"symbols\", \"left\" (the cell's candidates after the step), \"placed\"\n"
    "               ([cell, symbol] or null), \"struck\" ([[cell, symbols], ...]), \"because\"\n"
    "               (the cells that justify the step), \"points\", \"logged\" (false for a\n"
    "               removal the log has no line for), and for a step of the advanced\n"
    "               techniques (method 9) \"technique\" (its name)}; cells are numbered 1..\n"
    "               row by row\n"
    "  --quiet      write no log; print only \"solved\" or \"not solved\" per puzzle\n"
    "\n"
    "Without --json or --quiet the solving log is printed, then \"solved\" or \"not solved\".\n"
    "A puzzle is refused, with a message on standard error, when it has the wrong length or\n"
    "characters, when its givens clash (the same symbol twice in a row, column or block) or\n"
    "when its line is longer than 4096 characters; with --json its line of output is then\n"
    "{\"error\": \"...\"}.\n"
    "Exit status: 0 when every puzzle was read, 1 when an input line was refused (the\n"
    "other lines are still solved) or the input or output failed, 2 for a usage error.\n";

// Describes what HintOne writes. The two plain lines and the "by_search" key that appears only
// with --complete are things a script may rely on, so they change only together with that
// function.
const char* const kHintHelp =
    "usage: kelmora-cli hint [--size 3|4] [--advanced] [--complete] [--json] PUZZLE|-\n"
    "\n"
    "Names the next cell the solver would settle and why, as the game's \"Hint\" command\n"
    "finds it before it asks \"Put number in place ?\". PUZZLE and \"-\" as for solve.\n"
    "\n"
    "  --size 3|4   block size: 3 for the 9x9 grid (the default), 4 for 16x16\n"
    "  --advanced   where methods 2 to 8 settle no cell, use the advanced techniques as\n"
    "               solve --advanced does; a hint that follows from one of their steps\n"
    "               names it: \"Row 1 column 4 could only be 2 (after an X-Wing on 7)\"\n"
    "  --complete   where no technique settles a cell of a puzzle with exactly one\n"
    "               solution, name a cell of that solution (the one that opens the most\n"
    "               steps for the techniques), saying that no technique gives it; on a\n"
    "               puzzle with several solutions the message says so\n"
    "  --json       print one JSON object per puzzle on one line:\n"
    "               {\"found\", \"row\", \"column\", \"symbol\", \"text\", \"result\"},\n"
    "               and with --complete \"by_search\" (the hint comes from the solution)\n"
    "\n"
    "Without --json two lines are printed per puzzle: the sentence (or the message that\n"
    "there is no hint, or that the filled cells have no solution) and the result, the\n"
    "cell number in three digits followed by the symbol (empty when there is no hint).\n"
    "With --json, \"text\" holds that the filled cells have no solution when so.\n"
    "No hint is given either when the solution counter cannot decide within its budget (a\n"
    "million branches of the search, a few seconds) whether the filled cells have a\n"
    "solution; the sentence then says so.\n"
    "Puzzles are refused as for solve (with --json: {\"error\": \"...\"} on their line).\n"
    "Exit status: 0 when every puzzle was read, 1 when an input line was refused (the\n"
    "other lines are still read) or the input or output failed, 2 for a usage error.\n";

// One set of values serves both commands. The option handlers built in CommandLineOf write
// straight into it, so it must live at least as long as the CommandLine. For hint, Guessing, Quiet
// and Steps have no option and keep their false.
struct Settings {
    // The side of a block, not of the grid: 3 means 9 rows of 9 cells, 4 means 16 rows of 16.
    int Size = 3;
    bool Guessing = false;
    bool Advanced = false;
    bool Json = false;
    bool Quiet = false;
    bool Steps = false;
    bool Complete = false;
    std::string Puzzle;
};

// The words of solve (every option) or hint (only --size and --json).
CommandLine CommandLineOf(bool solve, Settings& s) {
    const std::string name = solve ? "solve" : "hint";
    std::vector<Option> options = {
        Option{.Name = "--size",
               .Take =
                   [&s](const std::string& v) {
                       // The whole text is compared, so "03", "3x" and an empty value are turned
                       // down and Size keeps what it had.
                       if (v != "3" && v != "4") return false;
                       // The check above leaves exactly one digit, so subtracting '0' is enough:
                       // "4" gives 4.
                       s.Size = v[0] - '0';
                       return true;
                   },
               .Refusal = "--size must be 3 or 4",
               .Missing = "--size needs a value (3 or 4)",
               .ShowsValue = true},
        Flag("--json", s.Json),
        Flag("--complete", s.Complete),
        Flag("--advanced", s.Advanced),
    };
    // These options are added for solve alone; hint therefore does not know them, and the checks
    // on Quiet and Steps in RunCommand cannot fire for it.
    if (solve) {
        options.push_back(Flag("--guessing", s.Guessing));
        options.push_back(Flag("--quiet", s.Quiet));
        options.push_back(Flag("--steps", s.Steps));
    }
    // The limit of one free argument covers only the upper end. That there is a puzzle at all is
    // checked by RunCommand after reading.
    return CommandLine(
        CommandRules{.Name = "kelmora-cli " + name,
                     .HelpText = solve ? kSolveHelp : kHintHelp,
                     .PointsAtHelp = true,
                     .MostFree = 1,
                     .TooManyFree = "more than one puzzle given (use - to read several from standard input)"},
        std::move(options));
}

// Appends the text as a quoted JSON string. Quotes, backslashes and control characters are escaped
// so that a log of many lines still fits on the one output line a puzzle gets. Bytes from 0x20 up
// pass through unchanged, so text that is UTF-8 stays UTF-8.
void AppendJsonString(std::string& out, std::string_view text) {
    static const char* const hex = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        // Where char is signed, bytes from 0x80 up are negative. Without the cast they would pass
        // the test for less than 0x20 and index the hex digits with a negative number.
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

// Turns a set of symbols into text, where bit i stands for AllSymbols[i]. The symbols come out in
// the order of their bits, and an empty mask gives an empty string.
std::string MaskText(CandidateMask mask) {
    std::string text;
    // Each round takes the lowest set bit and rest &= rest - 1 clears it. For mask 22 (binary
    // 10110) the rounds add AllSymbols[1], [2] and [4], then rest is 0 and the loop ends.
    for (unsigned rest = mask; rest != 0; rest &= rest - 1) text += AllSymbols[static_cast<size_t>(std::countr_zero(rest))];
    return text;
}

// The steps of a run as a JSON array.
void AppendSteps(std::string& out, const SolveReport& run) {
    // The tables are chosen by the run's own block size, as t.N decides below where rows end and
    // columns and blocks begin.
    const GridTables& t = TablesFor(run.BlockSize);
    out += "[";
    bool first = true;
    for (const SolveStep& step : run.Steps) {
        // The separator goes in front of every step but the first, because JSON allows no comma
        // after the last element.
        if (!first) out += ", ";
        first = false;
        out += "{\"method\": " + std::to_string(Number(step.Technique));
        out += ", \"entry\": " + std::to_string(Number(step.Entry));
        // The unit by where it lies (a row, column or block of the grid).
        const int unit = step.UnitIndex;
        // Unit indices run through the rows, then the columns, then the blocks, N of each; a
        // negative one means no unit. With N = 9, index 12 is not below 9 but is below 18, so it
        // is a column.
        const char* kind = unit < 0 ? "" : unit < t.N ? "row" : unit < 2 * t.N ? "column" : "block";
        out += ", \"unit\": \"";
        out += kind;
        // The remainder gives the place within the kind and 1 is added for counting from one:
        // index 12 with N = 9 gives 12 % 9 + 1 = 4, the fourth column. Zero is left free to mean
        // no unit.
        out += "\", \"unit_number\": " + std::to_string(unit < 0 ? 0 : unit % t.N + 1);
        out += ", \"cell\": " + std::to_string(step.Cell);
        out += ", \"symbols\": ";
        AppendJsonString(out, MaskText(step.Symbols));
        out += ", \"left\": ";
        AppendJsonString(out, MaskText(step.Left));
        out += ", \"placed\": ";
        // Cells are numbered from 1, so cell 0 marks a step that placed nothing and becomes null.
        if (step.Placed.Cell == 0) {
            out += "null";
        } else {
            out += "[" + std::to_string(step.Placed.Cell) + ", ";
            AppendJsonString(out, MaskText(step.Placed.Symbols));
            out += "]";
        }
        out += ", \"struck\": [";
        // StruckCount says how many entries of Struck belong to this step; the same holds for
        // BecauseCount and Because further down.
        for (int i = 0; i < step.StruckCount; ++i) {
            if (i > 0) out += ", ";
            out += "[" + std::to_string(step.Struck[static_cast<size_t>(i)].Cell) + ", ";
            AppendJsonString(out, MaskText(step.Struck[static_cast<size_t>(i)].Symbols));
            out += "]";
        }
        out += "], \"because\": [";
        for (int i = 0; i < step.BecauseCount; ++i) {
            if (i > 0) out += ", ";
            out += std::to_string(step.Because[static_cast<size_t>(i)]);
        }
        out += "], \"points\": " + std::to_string(step.Points);
        out += ", \"logged\": ";
        out += step.Counts ? "true" : "false";
        // A null result means the step has no advanced step behind it, and then the "technique"
        // key is left out rather than written empty.
        if (const advanced::AdvancedStep* tier = run.TierStepOf(step)) {
            out += ", \"technique\": ";
            AppendJsonString(out, advanced::TechniqueName(tier->Kind));
        }
        out += "}";
    }
    out += "]";
}

// Runs one puzzle and returns its output (without error handling).
using PuzzleRunner = void (*)(const Settings&, Solver&, std::string_view puzzle, std::string& out);

// Solves one puzzle and appends either one JSON object on a line or the log and the verdict. The
// puzzle must already have passed PuzzleLines, since the text is handed on unchecked.
void SolveOne(const Settings& s, Solver& solver, std::string_view puzzle, std::string& out) {
    RunOptions options{.Guessing = s.Guessing, .LogText = !s.Quiet};
    options.Advanced = s.Advanced;
    // The count runs only with --advanced, as it can take a full search. It is made beforehand
    // because unique rectangles may be used only on a puzzle proved to have one solution.
    options.UniqueSolution = s.Advanced && ProvedOneSolution(puzzle, s.Size, StandardBudget());
    SolveReport run = solver.SolvePuzzle(Puzzle{puzzle, s.Size}, options, /*withSteps=*/s.Steps);
    // With --complete the counter finishes what the run left, or says why it cannot.
    Completion completion;
    // This comes before any output, so that the log and candidates written below are those after
    // completion. Without --complete the default Completion is compared further on, so its End
    // must not be Completed, NoSolution or Several.
    if (s.Complete) completion = CompleteBySearch(run, puzzle, !s.Quiet, StandardBudget());
    const bool bySearch = completion.End == SolveEnd::Completed;
    // A puzzle finished by the search counts as solved too; "by_search" is what tells the two
    // apart.
    const bool solved = run.Result.Solved || bySearch;
    if (s.Json) {
        out += "{\"solved\": ";
        out += solved ? "true" : "false";
        out += ", \"log\": ";
        AppendJsonString(out, run.Log);
        out += ", \"score\": " + std::to_string(run.Score);
        out += ", \"trail\": ";
        AppendJsonString(out, run.MethodTrail);
        out += ", \"candidates\": [";
        // Cells are numbered 1 to CellCount, so the first element of the array belongs to cell 1.
        for (int k = 1; k <= run.CellCount; ++k) {
            if (k > 1) out += ", ";
            AppendJsonString(out, run.CandidateText(k));
        }
        out += "], \"solutions\": ";
        // Counted afresh from the puzzle as given, not from the run, so guesses or filled cells do
        // not affect it. This extra search is made only for JSON output.
        AppendJsonString(out, std::string(SolutionsWords(HowManySolutions(puzzle, s.Size))));
        out += ", \"solution_count\": " + std::to_string(run.SolutionCount);
        out += ", \"cells_to_go\": " + std::to_string(run.CellsToGo);
        out += ", \"guess_used\": ";
        out += run.GuessUsed ? "true" : "false";
        if (s.Complete) {
            out += ", \"by_search\": ";
            out += bySearch ? "true" : "false";
        }
        // The same flag was passed to SolvePuzzle as withSteps, so the steps are printed just when
        // they were asked for there.
        if (s.Steps) {
            out += ", \"steps\": ";
            AppendSteps(out, run);
        }
        out += "}\n";
    } else {
        if (!s.Quiet) out += run.Log;
        // Explains why the search could not complete the grid. It precedes the verdict, so the
        // verdict stays the last line of a puzzle's output.
        if (completion.End == SolveEnd::NoSolution || completion.End == SolveEnd::Several)
            out += TallySentence(completion.Tally) + "\n";
        out += solved ? "solved\n" : "not solved\n";
    }
}

// Finds one hint and appends it as a JSON object or as two lines. The solver's LastResult is read
// after the search for the hint, because it explains a missing one; a further run of the solver in
// between would replace that explanation.
void HintOne(const Settings& s, Solver& solver, std::string_view puzzle, std::string& out) {
    // With --complete, a grid with one solution always gets a hint.
    AnyHint any;
    HintOptions with;
    with.Advanced = s.Advanced;
    with.UniqueSolution = s.Advanced && ProvedOneSolution(puzzle, s.Size, StandardBudget());
    // The two ways fill different amounts of any: FindAnyHint can also set Tally and FromSolution,
    // while the plain search sets Found alone. The tests below therefore check that Tally is
    // present before looking into it.
    if (s.Complete) {
        SolveReport run;
        any = FindAnyHint(solver, Puzzle{puzzle, s.Size}, StandardBudget(), run, {}, with);
    } else {
        any.Found = solver.FindHint(Puzzle{puzzle, s.Size}, StandardBudget(), nullptr, with);
    }
    const std::optional<CellHint>& hint = any.Found;
    // The result is what the game would put in the cell.
    const std::string result = hint ? hint->Placement() : std::string();
    // Filled cells without solution give no hint, and say why.
    const bool undecided =
        solver.LastResult().Undecided || (any.Tally && any.Tally->Result == SolutionTally::Kind::Undecided);
    // True only when Tally is present, which is what allows the refusal text to dereference it.
    const bool several = any.Tally && any.Tally->Result == SolutionTally::Kind::Several;
    // The first reason that applies wins: a contradiction, then a count that did not end, then
    // several solutions, and last the general message. It is built even when there is a hint, and
    // is then unused.
    const std::string refusal =
        solver.LastResult().Contradiction ? "The filled cells contradict each other: there is no solution and no hint"
        : undecided                       ? UndecidedText(0)
        : several ? std::string(NoHintMessage) + " (" + TallySentence(*any.Tally) + ")"
                  : std::string(NoHintMessage);
    if (s.Json) {
        out += "{\"found\": ";
        out += hint ? "true" : "false";
        // Rows and columns of a hint count from 1, so 0 stands for no hint, next to "found" being
        // false.
        out += ", \"row\": " + std::to_string(hint ? hint->Row : 0);
        out += ", \"column\": " + std::to_string(hint ? hint->Column : 0);
        out += ", \"symbol\": ";
        AppendJsonString(out, hint ? hint->Symbol : std::string());
        out += ", \"text\": ";
        // With no hint the text is filled only when there is a particular reason. The general
        // message is left out, and "found" being false has to say it.
        AppendJsonString(out, hint                                                        ? hint->Text
                              : solver.LastResult().Contradiction || undecided || several ? refusal
                                                                                          : std::string());
        out += ", \"result\": ";
        AppendJsonString(out, result);
        if (s.Complete) {
            out += ", \"by_search\": ";
            out += any.FromSolution ? "true" : "false";
        }
        out += "}\n";
    } else {
        out += (hint ? hint->Text : refusal) + "\n";
        // The line is written even when the result is empty, so each puzzle adds its sentence and
        // its result as a pair and a reader of many puzzles does not lose step.
        out += result + "\n";
    }
}

// The common body of both commands: read the options, check how they combine, then take the
// puzzles one at a time. Usage errors return before any puzzle is read, while a refused puzzle
// only marks the final status.
int RunCommand(const Args& args, bool solve) {
    const char* name = solve ? "solve" : "hint";
    // Declared before the command line, whose options hold references into it.
    Settings s;
    CommandLine words = CommandLineOf(solve, s);
    // A value here means the command is already over and carries its exit status; an empty
    // optional means go on.
    if (const std::optional<int> done = words.Read(args)) return *done;
    if (s.Json && s.Quiet) return words.Refuse("--json and --quiet cannot be used together");
    if (s.Steps && !s.Json) return words.Refuse("--steps needs --json");
    if (words.Free().empty()) return words.Refuse("no puzzle given");
    s.Puzzle = words.Free()[0];
    // Both functions have the same signature, so the loop below needs no knowledge of which
    // command it serves.
    const PuzzleRunner runner = solve ? SolveOne : HintOne;

    int status = 0;
    std::string out;
    // One solver for every puzzle; each run starts afresh from the puzzle's cells. The
    // lines are checked against a model of the grid.
    Solver solver(s.Size);
    GridModel model;
    // The block size must be set before InitGridModel, which sets the model up for it. The model
    // is declared before lines because PuzzleLines keeps only a reference to it.
    model.GRIDSIZE = s.Size;
    model.InitGridModel();
    PuzzleLines lines(s.Puzzle, model, PuzzleReading::EveryLine);
    // Next is called in the condition, so the continue below still moves on to the next puzzle.
    for (PuzzleLine line; (line = lines.Next()).State != PuzzleLine::Status::End;) {
        // An input that cannot be read ends the loop, unlike a refused line, as asking for another
        // line would bring nothing new.
        if (line.State == PuzzleLine::Status::Unreadable) {
            Complain("kelmora-cli " + std::string(name) + ": " + line.Fault);
            status = 1;
            break;
        }
        if (line.State == PuzzleLine::Status::Refused) {
            // A message, and with --json an object in the line's place on standard output.
            Complain("kelmora-cli " + std::string(name) + ": " + line.Fault);
            // The object takes the place of the missing result, so the lines on standard output
            // still match the puzzles in number and order.
            if (s.Json) {
                std::string object = "{\"error\": ";
                AppendJsonString(object, line.Fault);
                object += "}\n";
                std::fwrite(object.data(), 1, object.size(), stdout);
            }
            status = 1;
            continue;
        }
        // The runners only append, so without this the output of earlier puzzles would be written
        // again.
        out.clear();
        runner(s, solver, line.Text, out);
        // Written after each puzzle, by length and not as a C string. A failed write is not looked
        // at here; main asks OutputWritten at the end.
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    std::fflush(stdout);
    // One refused line is enough for 1, and later puzzles that go well do not set it back.
    return status;
}

} // namespace

int RunSolve(const Args& args) { return RunCommand(args, true); }
int RunHint(const Args& args) { return RunCommand(args, false); }

} // namespace kel::cli
