// kelmora-cli: a headless companion of the game for players and for checking the engine.
#include <cstring>
#include <iostream>
#include <string>

#include "Commands.h"
#include "Console.h"
#include "Version.h"

namespace {

// Name is what the first argument is compared with, Usage the text printed after the program's
// name in the list of commands.
struct Command {
    const char* Name;
    int (*Run)(const kel::cli::Args&);
    const char* Usage;
};

// Both the dispatch in Run and the list in Usage walk this table, so a row added here makes a
// command known to both, in this order.
const Command kCommands[] = {
    {"solve", kel::cli::RunSolve, "solve [--size 3|4] [--guessing] [--advanced] [--json | --quiet] PUZZLE|-"},
    {"hint", kel::cli::RunHint, "hint [--size 3|4] [--advanced] [--json] PUZZLE|-"},
    {"grade", kel::cli::RunGrade, "grade [--size 3|4] [--mode 0|1|2] [--seed S] [--json] PUZZLE|-"},
    {"create", kel::cli::RunCreate, "create --level L [--size 3|4] [--seed S] [--count K] [--any-solutions]"},
    {"fill-book", kel::cli::RunFillBook, "fill-book [--book PATH] [--size 3|4] [--seed S] [--any-solutions]"},
    {"take", kel::cli::RunTake, "take --level L [--size 3|4] [--seed S] [--count K] [--any-solutions] [--book PATH]"},
    {"save-in-book", kel::cli::RunSaveInBook, "save-in-book [--size 3|4] [--seed S] [--any-solutions] [--book PATH] PUZZLE|-"},
};

// Hands the status back so that callers can print and return in one statement: 0 on standard
// output when help was asked for, 2 on standard error for a mistake.
int Usage(std::ostream& out, int status) {
    out << "usage: kelmora-cli COMMAND ...    (or --version, --help)\n";
    for (const Command& c : kCommands) out << "  kelmora-cli " << c.Usage << "\n";
    out << "PUZZLE is one puzzle string (\"0\" or \".\" for an empty cell); \"-\" reads one per line.\n"
           "kelmora-cli COMMAND --help describes a command.\n";
    return status;
}

int Run(int argc, char** argv) {
    // Must come first, as everything after it reads argv[1].
    if (argc < 2) return Usage(std::cerr, 2);
    if (std::strcmp(argv[1], "--version") == 0) {
        std::cout << "kelmora-cli " << kel::ProgramVersion << "\n";
        return 0;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "help") == 0)
        return Usage(std::cout, 0);
    for (const Command& c : kCommands) {
        // The command gets only what follows its name; for "kelmora-cli solve" both pointers are
        // argv + 2 and the list is empty.
        if (std::strcmp(argv[1], c.Name) == 0) return c.Run(kel::cli::Args(argv + 2, argv + argc));
    }
    kel::cli::Complain(std::string("kelmora-cli: unknown command '") + argv[1] + "'");
    return Usage(std::cerr, 2);
}

} // namespace

int main(int argc, char** argv) {
    // The status is kept until the output has been checked; a failed write turns only a 0 into 1,
    // so a command's own 1 or 2 survives.
    const int status = Run(argc, argv);
    // Results that never reached their reader are a failure, whatever the command said.
    if (!kel::cli::OutputWritten() && status == 0) return 1;
    return status;
}
