// kelmora-cli grade, create, and the puzzle book commands: fill-book, take and save-in-book.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Arguments.h"
#include "Commands.h"
#include "Console.h"
#include "PuzzleLine.h"
#include "book/Levels.h"
#include "book/PuzzleBook.h"
#include "creation/BookFiller.h"
#include "creation/CreationContext.h"
#include "creation/CreationSetup.h"
#include "creation/Generator.h"
#include "creation/Grading.h"
#include "files/DataPaths.h"
#include "model/GridModel.h"
#include "model/Options.h"
#include "play/BookMessages.h"
#include "play/Messages.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompter.h"
#include "platform/RandomSource.h"
#include "solver/NoSolution.h"
#include "solver/SolutionCounter.h"

namespace kel::cli {

namespace {

// RunGrade hands this text to CommandLineOf as its HelpText. The JSON keys named here are typed
// again by hand in RunGrade's output, so a key that is renamed or added there has to change here
// too.
const char* const kGradeHelp =
    "usage: kelmora-cli grade [--size 3|4] [--mode 0|1|2] [--seed S] [--json] PUZZLE|-\n"
    "\n"
    "Grades a puzzle as the game does: the solver works on shuffled copies of it with its\n"
    "techniques only, and the work it needs gives the level (\"Easy\" to \"Hardest\").\n"
    "PUZZLE is one line of cells row by row from the top left: a symbol for a filled cell\n"
    "(1-9, and A-G on the 16x16 grid), \"0\" or \".\" for an empty one. With \"-\" the first\n"
    "line of standard input that is not empty is graded. A puzzle whose givens clash (the\n"
    "same symbol twice in a row, column or block) is refused.\n"
    "\n"
    "  --size 3|4     block size: 3 for the 9x9 grid (the default), 4 for 16x16\n"
    "  --mode 0|1|2   1: one trial; 0 and 2 (the default): ten trials\n"
    "  --seed S       seed of the shuffles, so a grading can be repeated (default: the clock)\n"
    "  --json         print one JSON object: {\"level\", \"name\", \"trials\", \"unfinished\",\n"
    "                 \"mean_score\", \"mean_trail_weight\", \"rating\", \"solutions\"}, where\n"
    "                 \"solutions\" is \"1\", \"2\", \"more than 2\" or \"no\" (counted exactly), or\n"
    "                 \"undecided\" when the count does not end within its budget (a million\n"
    "                 branches of the search, a few seconds)\n"
    "\n"
    "Prints the level's name, then the figures behind it: level, trials, unfinished trials,\n"
    "mean score, mean trail weight and rating; then \"This puzzle has no solution\" when it\n"
    "has none.\n"
    "Exit status: 0 when graded, 1 when the puzzle was refused or the input or output\n"
    "failed, 2 for a usage error.\n";

// The bounds are written out by hand: 1000000 repeats MaxCount, and the level range repeats what
// ParseLevel accepts. Changing either of those leaves this text behind unless it is edited as
// well.
const char* const kCreateHelp =
    "usage: kelmora-cli create --level L [--size 3|4] [--seed S] [--count K] [--any-solutions]\n"
    "\n"
    "Creates puzzles of a level as the game does when its book has none: from stored\n"
    "solution grids, graded until the grading confirms the level. Every puzzle has exactly\n"
    "one solution, as with the game's option \"Only puzzles with one solution\" (on unless\n"
    "the player turns it off). Prints one puzzle a line, cells row by row from the top left,\n"
    "\"0\" for an empty cell.\n"
    "\n"
    "  --level L      the level: 0 to 6 or its name (Easy, Mild, Moderate, Difficult, Hard,\n"
    "                 Harder, Hardest; any letter case)\n"
    "  --size 3|4     block size: 3 for the 9x9 grid (the default), 4 for 16x16\n"
    "  --seed S       seed of the random choices, so a run can be repeated (default: the clock)\n"
    "  --count K      how many puzzles, 1 to 1000000 (default 1)\n"
    "  --any-solutions\n"
    "                 puzzles that may have several solutions, as the game makes them with\n"
    "                 its option \"Only puzzles with one solution\" off\n"
    "  --unique       only puzzles with one solution (the default)\n"
    "\n"
    "Exit status: 0 when every puzzle was printed, 1 when the output failed, 2 for a usage\n"
    "error.\n";

// RunFillBook adds an empty line and kBookDefault after this text, so the help says where the
// default book lies without repeating it here.
const char* const kFillBookHelp =
    "usage: kelmora-cli fill-book [--book PATH] [--size 3|4] [--seed S] [--any-solutions]\n"
    "\n"
    "Fills the puzzle book as the game's \"Create book\" button does: for every level\n"
    "of the block size it creates, confirms and saves puzzles until the level's section would\n"
    "hold 15 entries. It fills the sections of puzzles with one solution (\"3EasyOneSolution\"\n"
    "..), from which the game takes its puzzles with its option \"Only puzzles with one\n"
    "solution\" on (the default). A missing book is created. A file that is no puzzle book (a folder, a\n"
    "file with lines other than sections, entries and comments, or one larger than 16 MB)\n"
    "or that cannot be written (read-only, not yours to write, in a folder where no file can\n"
    "be made, behind symbolic links in a loop) is refused before any puzzle is made and left\n"
    "untouched. While a puzzle is saved the book is locked: another game or kelmora-cli\n"
    "saving to it at the same time waits.\n"
    "Prints one line per puzzle, then how many were made and stored.\n"
    "\n"
    "  --book PATH    the book file (default: the book the game uses)\n"
    "  --size 3|4     block size: 3 for the 9x9 grid (the default), 4 for 16x16\n"
    "  --seed S       seed of the random choices, so a run can be repeated (default: the clock)\n"
    "  --any-solutions\n"
    "                 fill the usual sections (\"3Easy\" ..) with puzzles that may have\n"
    "                 several solutions, as the game does with its option \"Only puzzles with\n"
    "                 one solution\" off\n"
    "  --unique       fill the sections of puzzles with one solution (the default)\n"
    "\n"
    "Exit status: 0 when the book was filled, 1 when it could not be written or the output\n"
    "failed, 2 for a usage error.\n";

// Shared ending of the help of fill-book, take and save-in-book, the commands that call
// ChooseBook. It describes the book used when --book is absent.
const char* const kBookDefault =
    "The book the game uses is Kelmorabook.kbk beside the program when the program's folder\n"
    "can be written (a portable copy), otherwise the player's own book in\n"
    "$XDG_DATA_HOME/Kelmora (~/.local/share/Kelmora), which starts as a copy of the book\n"
    "shipped with the program.\n";

// The usage lines bracket --fresh and --played together because RunTake refuses either one without
// the other. As in kCreateHelp, the largest count is a hand-written copy of MaxCount.
const char* const kTakeHelp =
    "usage: kelmora-cli take --level L [--size 3|4] [--seed S] [--count K] [--any-solutions] [--book PATH]\n"
    "                       [--fresh --played FILE]\n"
    "\n"
    "Takes puzzles of a level from the puzzle book as the game's level menu does: an entry\n"
    "of the level's section drawn at random, its symbols relabelled and its rows and columns\n"
    "rearranged. The puzzles come from the sections of puzzles with one solution\n"
    "(\"3EasyOneSolution\" ..), as the game takes them with its option \"Only puzzles with one\n"
    "solution\" on (the default). Prints one puzzle a line, cells row by row from the top\n"
    "left, \"0\" for an empty cell. The book is only read (except with --fresh). A damaged\n"
    "entry (letters that are no stored symbols, no givens, givens that clash or have no\n"
    "solution, or in a section of puzzles with one solution givens with more than one) is\n"
    "skipped with a note and another drawn.\n"
    "\n"
    "  --level L      the level: 0 to 6 or its name (Easy .. Hardest; any letter case)\n"
    "  --size 3|4     block size: 3 for the 9x9 grid (the default), 4 for 16x16\n"
    "  --seed S       seed of the random choices, so a run can be repeated (default: the clock)\n"
    "  --count K      how many puzzles, 1 to 1000000 (default 1)\n"
    "  --any-solutions\n"
    "                 from the usual sections (\"3Easy\" ..), as the game takes them with\n"
    "                 its option \"Only puzzles with one solution\" off\n"
    "  --unique       from the sections of puzzles with one solution (the default)\n"
    "  --book PATH    the book file (default: the book the game uses)\n"
    "  --fresh        only entries not in the record of --played, as the game hands them out\n"
    "                 with its option \"Give puzzles I have not played\": each entry taken is\n"
    "                 added to the record, and once the level's entries are all in it a new\n"
    "                 puzzle is created, saved in the book and added to the record\n"
    "  --played FILE  the record of the entries handed out (one line each: section, a tab,\n"
    "                 the stored form); a missing or damaged record counts as empty\n"
    "\n"
    "Exit status: 0 when every puzzle was printed, 1 when the book has none of the level or\n"
    "cannot be read or the output failed, 2 for a usage error.\n";

// Here --unique and --any-solutions choose the section a puzzle goes to; they do not decide
// whether it is accepted, unlike in create, where they decide what kind of puzzle is made.
const char* const kSaveInBookHelp =
    "usage: kelmora-cli save-in-book [--size 3|4] [--seed S] [--any-solutions] [--book PATH] PUZZLE|-\n"
    "\n"
    "Saves a puzzle in the puzzle book as the game's \"Save in Book\" does: the puzzle is\n"
    "graded and stored in the section of its level unless that section already holds it:\n"
    "a puzzle with one solution in the sections of such puzzles (\"3EasyOneSolution\" ..),\n"
    "any other in the usual ones (\"3Easy\" ..), as the game does with its option \"Only\n"
    "puzzles with one solution\" on (the default).\n"
    "Prints \"Puzzle saved as <level>\" or \"This puzzle is already in the book\". With \"-\"\n"
    "the first line of standard input that is not empty is saved. A puzzle whose givens\n"
    "clash, or that has no solution, is refused. A missing book is created.\n"
    "\n"
    "  --size 3|4     block size: 3 for the 9x9 grid (the default), 4 for 16x16\n"
    "  --seed S       seed of the grading's shuffles (default: the clock)\n"
    "  --any-solutions\n"
    "                 every puzzle goes to the usual sections, as the game saves it with\n"
    "                 its option \"Only puzzles with one solution\" off\n"
    "  --unique       a puzzle with one solution goes to the sections of such puzzles (the\n"
    "                 default)\n"
    "  --book PATH    the book file (default: the book the game uses)\n"
    "\n"
    "Exit status: 0 when saved or already there, 1 when the puzzle was refused or the book\n"
    "could not be written, 2 for a usage error.\n";

// Messages go to standard error; questions are answered No. The book's notes on a missing
// file or section come once per run: one command may count the same section many times.
class ConsolePrompter final : public Prompter {
public:
    // Flattens a message to one line before it goes to Complain, which would otherwise show each
    // line break as a visible escape. A line feed becomes a space and a carriage return is
    // dropped, so "a\r\nb" is written as "a b".
    void Message(const std::string& text, const std::string& title) override {
        std::string t;
        for (char c : text) {
            if (c == '\n') t.push_back(' ');
            else if (c != '\r') t.push_back(c);
        }
        // With a title the line reads "title: text"; without one there is no stray colon in front.
        std::string line = (title.empty() ? "" : title + ": ") + t;
        // The titles are matched letter for letter, including the full stop that only the second
        // one has. If the wording used by the sender changes, the notes are no longer recognised
        // and come out every time.
        if (title == "File Not Found" || title == "Section Not Found.") {
            // insert reports false in second when the line is already in the set, and the repeat
            // is then dropped. The key is the whole line, title and text, so a note whose text
            // names another section still appears once.
            if (!NotesShown.insert(line).second) return;
        }
        Complain(line);
    }
    // Shows the question as a message and declines at once. Nothing is read from standard input,
    // which may be carrying the puzzle when the argument is "-".
    bool AskYesNo(const std::string& text, const std::string& title) override {
        Message(text, title);
        return false;
    }

private:
    // The finished lines of the notes already written. The set belongs to the prompter, which
    // belongs to one Workshop, so it starts empty for each command.
    std::set<std::string> NotesShown;
};

// One line on standard output per label.
class LineProgress final : public ProgressWindow {
public:
    // Both texts are dropped, so standard output carries a line for each SetLabel call and nothing
    // for the opening or closing of the window.
    void Show(const std::string&, const std::string&) override {}
    // std::endl flushes after each label, so progress is seen while a long filling runs, even when
    // the output goes to a pipe or a file.
    void SetLabel(const std::string& label) override { std::cout << label << std::endl; }
    void Close() override {}
};

// What the options of one command leave behind; a field keeps its default when its option is not
// given. The option functions below capture a reference to this object, so it must stay in place
// and outlive the CommandLine that holds them. Each Run function therefore declares it first.
struct Parsed {
    // Block size, not grid width: 3 stands for the 9x9 grid and 4 for 16x16. SizeOption lets no
    // other value in.
    int Size = 3;
    GradeMode Mode = GradeQuiet;
    // Empty means that SeedOf has to make a seed up. Being optional, it keeps a given "--seed 0"
    // apart from no seed at all.
    std::optional<std::uint64_t> Seed;
    // Stays empty until --level is read; create and take refuse to run without it. The type is
    // written kel::Level because the member has the same name, and the plain name would then mean
    // two things inside this struct.
    std::optional<kel::Level> Level;
    int Count = 1;
    // Empty means that --book was not given. ChooseBook then puts the game's own path here, so
    // after it has succeeded the field names the book in use.
    std::string Book;
    // take --fresh --played FILE.
    bool Fresh = false;
    // Empty means not given, which RunTake relies on when it pairs this with Fresh. PlayedOption
    // refuses an empty path, so the two cases cannot be confused.
    std::string Played;
    // Only puzzles with one solution (the game's default); --any-solutions turns it off.
    bool Unique = true;
    bool Json = false;
};

// Tries the text as a number first, then as a name: "3" gives level number 3, while "Hard" holds
// no digits and goes to LevelNamed. A number beyond the last level is also looked up as a name. v
// has no starting value and is read only after ReadDigits has returned true.
std::optional<Level> ParseLevel(const std::string& text) {
    long long v;
    if (ReadDigits(text, 0, LevelCount - 1, v)) return LevelOf(static_cast<int>(v));
    return LevelNamed(text);
}

// The options of these commands; each command lists those it has.
Option SizeOption(Parsed& p) { return Valued("--size", WholeInto(p.Size, 3, 4), "--size takes 3 or 4"); }
Option SeedOption(Parsed& p) { return Valued("--seed", SeedInto(p.Seed), "--seed takes a whole number"); }
// Needs its own reader because the target is a GradeMode and WholeInto stores an int. The number
// goes into a local first, so a refused value leaves p.Mode as it was.
Option ModeOption(Parsed& p) {
    return Valued(
        "--mode",
        [&p](const std::string& v) {
            long long mode;
            if (!ReadDigits(v, 0, 2, mode)) return false;
            // The range check above has limited the number to 0..2, so the cast to int loses
            // nothing.
            p.Mode = GradeModeOfNumber(static_cast<int>(mode));
            return true;
        },
        "--mode takes 0, 1 or 2");
}
// The reader assigns and tests in one expression: p.Level takes whatever ParseLevel returns, and
// an empty result counts as a refusal. A refused word therefore leaves p.Level empty, but it also
// ends the reading with a usage message.
Option LevelOption(Parsed& p) {
    return Valued(
        "--level", [&p](const std::string& v) { return (p.Level = ParseLevel(v)).has_value(); },
        "--level takes 0..6 or a level name (Easy .. Hardest)");
}
// The most puzzles one run prints; the refusal names the range.
constexpr int MaxCount = 1000000;
// Range and refusal are both built from MaxCount, so they cannot drift apart: 0 and 1000001 are
// refused with "--count takes 1 to 1000000".
Option CountOption(Parsed& p) {
    return Valued("--count", WholeInto(p.Count, 1, MaxCount), "--count takes 1 to " + std::to_string(MaxCount));
}
// An empty path, as in "--book=", is refused because ChooseBook takes an empty Book to mean that
// the option was absent, and would quietly turn to the game's own book.
Option BookOption(Parsed& p) {
    return Valued(
        "--book",
        [&p](const std::string& v) {
            p.Book = v;
            return !v.empty();
        },
        "--book takes a path");
}
// Refuses an empty path for the same reason as --book: RunTake reads an empty Played as an option
// that was not given.
Option PlayedOption(Parsed& p) {
    return Valued(
        "--played",
        [&p](const std::string& v) {
            p.Played = v;
            return !v.empty();
        },
        "--played takes a path");
}
// Sets the same field as --any-solutions, to the opposite value. Since true is already the
// default, the flag matters mainly for spelling the choice out.
Option UniqueOption(Parsed& p) { return Flag("--unique", p.Unique, true); }
// Passes false as the value to store, so naming the flag clears p.Unique instead of setting a
// field of its own.
Option AnySolutionsOption(Parsed& p) { return Flag("--any-solutions", p.Unique, false); }

// The words of one of these commands. "--name=value" is split for every name that takes a
// value in any of them, wherever it stands: where the command has no such option, the option
// is refused by its name alone.
CommandLine CommandLineOf(const char* command, std::string help, std::vector<Option> options) {
    // A new option that takes a value should be added to SplitEverywhere too, or its
    // "--name=value" form is treated differently from the others. MostFree keeps its default,
    // which is no limit, so each Run function checks the number of free words itself after Read.
    return CommandLine(CommandRules{.Name = command,
                                    .HelpText = std::move(help),
                                    .SplitEverywhere = {"--size", "--seed", "--mode", "--level", "--count", "--book", "--played"}},
                       std::move(options));
}

// A given seed is returned unchanged, so a run can be repeated. Otherwise two draws of the random
// device are combined, one shifted into the upper 32 bits and one in the lower, and mixed with the
// steady clock. The clock makes runs differ even where the device yields a fixed sequence, which
// the C++ standard permits.
std::uint64_t SeedOf(const Parsed& p) {
    if (p.Seed) return *p.Seed;
    std::random_device rd;
    return (static_cast<std::uint64_t>(rd()) << 32) ^ rd() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

// Number of threads for the grading trials, kept within 1 to 4. hardware_concurrency may return 0
// when the count is unknown, and the clamp turns that into 1; a machine reporting 16 gets 4.
int TrialThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n, 1u, 4u));
}

// The game's state for one command.
struct Workshop {
    // Declared here so that it lives as long as the rest of the command's state; its set of notes
    // already shown then covers the whole command.
    ConsolePrompter prompter;
    CreationSetup setup;
    // This and the two references below are short names for parts of setup, not copies: setting
    // options.OnlyOneSolution changes setup.Settings. They must stay declared after setup, since
    // members are initialised in order of declaration. A copied Workshop would still refer to the
    // setup of the first one.
    Options& options = setup.Settings;
    GridModel& model = setup.Model;
    CreationContext& ctx = setup.Ctx;
    Workshop(int size, std::uint64_t seed)
        : setup(size, seed, {.TrialThreads = TrialThreads()}) {}
};

// The puzzle of a command: the argument, or with "-" the first line of standard input that
// is not empty. False, after a message, when it is missing, too long, not a puzzle of the
// model's size or its givens clash.
bool ReadPuzzle(const std::string& command, const std::string& argument, const GridModel& model,
                std::string& puzzle) {
    // The model supplies the size that the puzzle has to fit, so callers build the Workshop from
    // --size before they read the puzzle.
    const PuzzleLine line = PuzzleLines(argument, model, PuzzleReading::FirstLine).Next();
    // Every state other than Ready is a refusal and its Fault is the reason, written as "grade:
    // ..." or "save-in-book: ...". puzzle is left untouched then.
    if (line.State != PuzzleLine::Status::Ready) {
        Complain(command + ": " + line.Fault);
        return false;
    }
    puzzle = line.Text;
    return true;
}

// The book a command works on: the one given with --book, or the one the game uses (a new
// player's book starts as the shipped one). False, after a message, when that cannot be set up.
bool ChooseBook(const std::string& command, Parsed& p) {
    // A path given by the player is taken as it stands, and the game's own book is neither looked
    // up nor created.
    if (!p.Book.empty()) return true;
    const DataPaths paths = LocateData(ExecutableFolder());
    // Only the Failed state stops the command. Any other outcome goes on with the path that
    // LocateData found.
    if (const ProvideBookResult r = ProvideBook(paths); r.State == ProvideBookResult::Status::Failed) {
        Complain(command + ": " + r.Error);
        return false;
    }
    // Stored back in p, so the book object and the messages that name the book use the same path
    // as with --book.
    p.Book = paths.BookPath;
    return true;
}

} // namespace

// Reads the options first, because --size shapes the Workshop and the Workshop's model checks the
// puzzle. Words that cannot be used give status 2, a refused puzzle gives 1. A puzzle without a
// solution is still graded and gives 0.
int RunGrade(const Args& args) {
    Parsed p;
    CommandLine words = CommandLineOf("grade", kGradeHelp, {SizeOption(p), SeedOption(p), ModeOption(p), Flag("--json", p.Json)});
    if (const std::optional<int> done = words.Read(args)) return *done;
    // The free words are known only after Read. None at all and two or more are refused alike.
    if (words.Free().size() != 1) return words.Refuse("give one puzzle, or - to read it from standard input");
    Workshop w(p.Size, SeedOf(p));
    std::string puzzle;
    if (!ReadPuzzle("grade", words.Free()[0], w.model, puzzle)) return 1;
    const GradeFigures f = GradeWithFigures(w.ctx, puzzle, p.Mode);
    // Formatted once for both kinds of output, so they show the same figure: a rating of 3.14159
    // appears as 3.14. snprintf cuts the text to the buffer size and does not write past it.
    char rating[64];
    std::snprintf(rating, sizeof rating, "%.2f", f.Rating);
    // The object is put together by hand without escaping, so the level names and the words for
    // the solutions must not contain quotes or backslashes. The rating stands without quotes and
    // is read as a number.
    if (p.Json) {
        std::cout << "{\"level\": " << Number(f.Level) << ", \"name\": \"" << NameOf(f.Level)
                  << "\", \"trials\": " << f.Trials << ", \"unfinished\": " << f.Unfinished
                  << ", \"mean_score\": " << f.MeanScore << ", \"mean_trail_weight\": " << f.MeanWeight
                  << ", \"rating\": " << rating << ", \"solutions\": \"" << SolutionsWords(HowManySolutions(puzzle, p.Size))
                  << "\"}\n";
        return 0;
    }
    // The name has the first line to itself, so a script can take the level without picking the
    // figures apart.
    std::cout << NameOf(f.Level) << "\n"
              << "level " << Number(f.Level) << ", trials " << f.Trials << ", unfinished "
              << f.Unfinished << ", mean score " << f.MeanScore << ", mean trail weight "
              << f.MeanWeight << ", rating " << rating << "\n";
    // Without a solution the level above means nothing; say so.
    if (ProvedWithoutSolution(puzzle, p.Size)) std::cout << SolutionsSentence(SolutionsCounted::None) << "\n";
    return 0;
}

// Makes the puzzles one after another in a single Workshop. The seed is used once, to build it,
// and not again for each puzzle.
int RunCreate(const Args& args) {
    Parsed p;
    CommandLine words = CommandLineOf("create", kCreateHelp,
                                      {SizeOption(p), SeedOption(p), LevelOption(p), CountOption(p),
                                       UniqueOption(p), AnySolutionsOption(p)});
    if (const std::optional<int> done = words.Read(args)) return *done;
    // There is no default level, so a missing --level is a usage error, as is any free word.
    if (!p.Level || !words.Free().empty())
        return words.Refuse("usage: create --level L [--size 3|4] [--seed S] [--count K] [--any-solutions]");
    Workshop w(p.Size, SeedOf(p));
    // Has to come before the loop: CreateConfirmedPuzzle is given the context and the level but
    // not p, so the choice reaches it only through the Workshop's settings.
    w.options.OnlyOneSolution = p.Unique;
    // Each puzzle is flushed as soon as it is made, so a long run that is stopped has already
    // delivered the finished ones.
    for (int i = 0; i < p.Count; ++i) std::cout << CreateConfirmedPuzzle(w.ctx, *p.Level) << std::endl;
    return 0;
}

// Settles which book to use before building the Workshop, so a book that cannot be set up ends the
// command with 1 before any creation starts.
int RunFillBook(const Args& args) {
    Parsed p;
    CommandLine words = CommandLineOf("fill-book", std::string(kFillBookHelp) + "\n" + kBookDefault,
                                      {BookOption(p), SizeOption(p), SeedOption(p), UniqueOption(p),
                                       AnySolutionsOption(p)});
    if (const std::optional<int> done = words.Read(args)) return *done;
    if (!words.Free().empty())
        return words.Refuse("usage: fill-book [--book PATH] [--size 3|4] [--seed S] [--any-solutions]");
    if (!ChooseBook("fill-book", p)) return 1;
    Workshop w(p.Size, SeedOf(p));
    PuzzleBook book;
    book.InitBook("", w.options);
    w.options.OnlyOneSolution = p.Unique;
    // Comes after InitBook so that the chosen path is the one that stands, whatever the
    // initialisation has set. The other book commands keep the same order.
    book.BookPath = p.Book;
    LineProgress progress;
    // Labels from the filling go through progress to standard output, while messages go through
    // the prompter to standard error, so the two can be redirected separately.
    const FillBookResult r = FillBookAndTell(w.ctx, book, progress, w.prompter);
    // Puzzles made and entries stored are counted separately, since a puzzle that was made need
    // not become a new entry. The line is printed before the status is worked out, so a failed
    // filling also reports how far it got.
    std::cout << "made " << r.Made << " puzzles, " << r.Saved << " stored as new entries in "
              << p.Book << "\n";
    return r.Failed ? 1 : 0;
}

// Draws entries one at a time and prints a rearranged copy of each. It stops with status 1 at the
// first one it cannot get, so fewer than --count lines may have been printed by then.
int RunTake(const Args& args) {
    Parsed p;
    CommandLine words = CommandLineOf("take", std::string(kTakeHelp) + "\n" + kBookDefault,
                                      {LevelOption(p), SizeOption(p), SeedOption(p), CountOption(p),
                                       UniqueOption(p), AnySolutionsOption(p), BookOption(p),
                                       Flag("--fresh", p.Fresh), PlayedOption(p)});
    if (const std::optional<int> done = words.Read(args)) return *done;
    if (!p.Level || !words.Free().empty())
        return words.Refuse(
            "usage: take --level L [--size 3|4] [--seed S] [--count K] [--any-solutions] [--book PATH]");
    // True when exactly one of the two options was given. With --fresh alone the test is true !=
    // false, and the message asks for --played; with --played alone it is false != true, and the
    // message asks for --fresh. Both or neither pass.
    if (p.Fresh != !p.Played.empty())
        return words.Refuse(p.Fresh ? "--fresh needs --played FILE" : "--played goes with --fresh");
    if (!ChooseBook("take", p)) return 1;
    Workshop w(p.Size, SeedOf(p));
    w.options.OnlyOneSolution = p.Unique;
    w.options.FreshPuzzles = p.Fresh;
    PuzzleBook book;
    book.InitBook("", w.options);
    book.BookPath = p.Book;
    // Empty unless --fresh was given, because the check above lets the two through only as a pair.
    book.PlayedPath = p.Played;
    for (int i = 0; i < p.Count; ++i) {
        const std::string puzzle = TakeBookPuzzleAndTell(w.ctx, book, *p.Level, w.prompter);
        // An empty string is the sign that no puzzle could be had; the reason has already gone
        // through the prompter.
        if (puzzle.empty()) {
            // The book said why above; this line says what it meant for the command.
            Complain("take: no puzzle of level " + std::string(NameOf(*p.Level)) +
                     " could be taken from " + p.Book);
            return 1;
        }
        // The rearranging happens after the entry has been taken, so the printed line generally
        // differs from the stored one and cannot be used to look the entry up in the book.
        std::cout << ShufflePuzzle(w.ctx, puzzle) << "\n";
    }
    return 0;
}

// Grades one puzzle and stores it in the section of its level. The printed sentence tells a new
// entry from one already there, and both end with status 0.
int RunSaveInBook(const Args& args) {
    Parsed p;
    CommandLine words = CommandLineOf("save-in-book", std::string(kSaveInBookHelp) + "\n" + kBookDefault,
                                      {SizeOption(p), SeedOption(p), UniqueOption(p), AnySolutionsOption(p),
                                       BookOption(p)});
    if (const std::optional<int> done = words.Read(args)) return *done;
    if (words.Free().size() != 1) return words.Refuse("give one puzzle, or - to read it from standard input");
    Workshop w(p.Size, SeedOf(p));
    std::string puzzle;
    if (!ReadPuzzle("save-in-book", words.Free()[0], w.model, puzzle)) return 1;
    // Comes after the puzzle has been read, so a refused puzzle ends the command before the game's
    // book is looked for or created.
    if (!ChooseBook("save-in-book", p)) return 1;
    w.options.OnlyOneSolution = p.Unique;
    PuzzleBook book;
    book.InitBook("", w.options);
    book.BookPath = p.Book;
    switch (SaveInBookAndTell(w.ctx, book, puzzle, true, w.prompter)) {
    // LastSavedLevel is dereferenced in this case alone, and relies on being set whenever Saved is
    // returned.
    case SaveResult::Saved:
        std::cout << "Puzzle saved as " << NameOf(*book.LastSavedLevel) << "\n";
        break;
    // Counts as success and leaves the switch for status 0, so saving the same puzzle again does
    // not make a script fail.
    case SaveResult::AlreadyInBook: std::cout << "This puzzle is already in the book\n"; break;
    case SaveResult::Failed: return 1;  // the book told why
    }
    return 0;
}

} // namespace kel::cli
