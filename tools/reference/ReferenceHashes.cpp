// kelmora-reference: hashes of every result the engine gives on fixed puzzle lists, so a
// change inside the engine can be checked to leave every figure as it was.
//
//   kelmora-reference [--data DIR] [--only PREFIX] [--no-book]
//
// Lists read from DIR (default: ../shared/data beside the source tree, or beside its parent
// folder; a missing list is
// skipped with a one-line message): all of hard-top1465 and hard-forum-375, the first
// 5,000 of the 17-given list; and 300 16x16 puzzles made by a fixed generator.
// For each list it hashes:
//   solve/LIST/gN/quiet|logged  every figure of the report of a run on the puzzle, one solver
//                               for the list, guessing off (g0) and on (g1),
//                               without and with log text: result, score, trail, every
//                               candidate, cells to go, solution count, guess used, the
//                               method numbers, the log and the log saved at the first guess
//   hint/LIST                   the hint of the puzzle as given and the report of the hint run
//   hintwalk/LIST               hints taken one after another (each one placed) on the first
//                               puzzles of the list, until there is none
//   grade/LIST/modeM            every figure of a grading (one seed per puzzle)
//   count/LIST                  the solution counter on each puzzle and on the puzzle with
//                               its first givens emptied (several solutions): the count up
//                               to a limit and the first solution found
// and besides:
//   create/sizeN                puzzles made as "kelmora-cli create --any-solutions" makes them
//   create-one-solution/sizeN   the same with "Only puzzles with one solution" (the default)
//   book                        the starter book's usual sections made anew as the README says
//   book/with-one-solution      the whole starter book made anew, with the one-solution sections
// Each section prints one line "name count hash", followed by lines "name#k count hash"
// for blocks of 250 entries, so a difference can be found quickly.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../../bench/support/SixteenList.h"
#include "book/Levels.h"
#include "book/PuzzleBook.h"
#include "creation/BookFiller.h"
#include "creation/CreationContext.h"
#include "creation/CreationSetup.h"
#include "creation/Generator.h"
#include "creation/Grading.h"
#include "model/GridModel.h"
#include "model/Options.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompter.h"
#include "platform/RandomSource.h"
#include "play/Messages.h"
#include "solver/SolutionCounter.h"
#include "solver/Solver.h"

namespace {

using namespace kel;

// ---- Hashing -------------------------------------------------------------------------

struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::string_view s) {
        for (unsigned char c : s) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xFF;  // separator
        h *= 1099511628211ull;
    }
    void Add(std::int64_t v) { Add(std::to_string(v)); }
};

class Section {
public:
    explicit Section(std::string name) : Name(std::move(name)) {}
    void Add(const std::string& record) {
        Whole.Add(record);
        Block.Add(record);
        ++Count;
        if (Count % BlockSize == 0) FlushBlock();
    }
    void Print() {
        if (Count % BlockSize != 0) FlushBlock();
        std::printf("%s %d %016" PRIx64 "\n", Name.c_str(), Count, Whole.h);
        for (const std::string& line : Blocks) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    static constexpr int BlockSize = 250;
    void FlushBlock() {
        char line[256];
        std::snprintf(line, sizeof line, "%s#%d %d %016" PRIx64, Name.c_str(), (Count - 1) / BlockSize,
                      (Count - 1) % BlockSize + 1, Block.h);
        Blocks.emplace_back(line);
        Block = Fnv{};
    }
    std::string Name;
    Fnv Whole, Block;
    int Count = 0;
    std::vector<std::string> Blocks;
};

// ---- The engine, as its callers use it --------------------------------------------------

// The figures every run leaves, as the report gives them.
std::string Figures(const SolveReport& run) {
    std::string cand;
    for (int k = 1; k <= run.CellCount; ++k) {
        cand += run.CandidateText(k);
        cand += ',';
    }
    std::ostringstream o;
    o << "score=" << run.Score << "\ntrail=" << run.MethodTrail << "\ncand=" << cand << "\ntogo=" << run.CellsToGo
      << "\nsolutions=" << run.SolutionCount << "\nguessed=" << run.GuessUsed
      << "\ncurrent=" << Number(run.CurrentMethod) << "\nlastlogged=" << Number(run.LastLoggedMethod)
      << "\nlog=" << run.Log << "\nsavedlog=" << run.SavedLog;
    return o.str();
}

// One solver for a list, reused for every puzzle as the game does; every run's report
// depends on its puzzle and options alone.
struct Engine {
    Solver solver;
    explicit Engine(int size) : solver(size) {}
    // A run on the puzzle as a value.
    std::string Solve(const std::string& puzzle, bool guessing, bool text) {
        const SolveReport run = solver.SolvePuzzle(Puzzle{puzzle, solver.Tables().n},
                                                   RunOptions{.Guessing = guessing, .LogText = text},
                                                   /*withSteps=*/false);
        return std::string("solved=") + (run.Result.Solved ? "1" : "0") + "\n" + Figures(run);
    }
    // The hint of the grid and what the game would ask or say. Empty result: no hint.
    std::string Hint(const std::string& grid, std::string& result) {
        SolveReport run;
        const std::optional<kel::CellHint> hint = solver.FindHint(Puzzle{grid, solver.Tables().n}, StandardBudget(), &run);
        result = hint ? hint->Placement() : std::string();
        const std::string asked = hint ? HintQuestion(*hint) : std::string(NoHintMessage);
        return "result=" + result + "\nasked=" + asked + "\n" + Figures(run);
    }
};

// ---- Lists -----------------------------------------------------------------------------

struct List {
    std::string Name;
    int Size = 3;
    std::vector<std::string> Puzzles;
};

std::optional<List> ReadList(const std::string& folder, const std::string& file, const std::string& name,
                             size_t limit) {
    std::ifstream in(folder + "/" + file);
    if (!in) {
        std::fprintf(stderr, "skipped: %s/%s not found\n", folder.c_str(), file.c_str());
        return std::nullopt;
    }
    List list{name, 3, {}};
    std::string line;
    while (list.Puzzles.size() < limit && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() == 81) list.Puzzles.push_back(line);
    }
    return list;
}

// ---- Sections --------------------------------------------------------------------------

bool Wanted(const std::string& only, const std::string& name) {
    return only.empty() || name.compare(0, only.size(), only) == 0;
}

void SolveSections(const List& list, const std::string& only) {
    for (const bool guessing : {false, true}) {
        for (const bool text : {false, true}) {
            const std::string name =
                "solve/" + list.Name + (guessing ? "/g1" : "/g0") + (text ? "/logged" : "/quiet");
            if (!Wanted(only, name)) continue;
            Section section(name);
            Engine e(list.Size);
            for (const std::string& p : list.Puzzles) section.Add(e.Solve(p, guessing, text));
            section.Print();
        }
    }
}

void HintSections(const List& list, const std::string& only, size_t walks) {
    if (Wanted(only, "hint/" + list.Name)) {
        Section section("hint/" + list.Name);
        Engine e(list.Size);
        std::string result;
        for (const std::string& p : list.Puzzles) section.Add(e.Hint(p, result));
        section.Print();
    }
    if (Wanted(only, "hintwalk/" + list.Name)) {
        Section section("hintwalk/" + list.Name);
        Engine e(list.Size);
        for (size_t i = 0; i < list.Puzzles.size() && i < walks; ++i) {
            std::string grid = list.Puzzles[i];
            std::string walk;
            for (int step = 0; step < 300; ++step) {
                std::string result;
                walk += e.Hint(grid, result);
                walk += '\n';
                if (result.size() < 4) break;
                const int cell = std::stoi(result.substr(0, 3));
                grid[static_cast<size_t>(cell - 1)] = result.back();
            }
            section.Add(walk);
        }
        section.Print();
    }
}

void GradeSections(const List& list, const std::string& only) {
    for (const int number : {1, 2}) {
        const GradeMode mode = GradeModeOfNumber(number);
        const std::string name = "grade/" + list.Name + "/mode" + std::to_string(number);
        if (!Wanted(only, name)) continue;
        Section section(name);
        CreationSetup b(list.Size, 1);
        std::uint64_t seed = 0;
        for (const std::string& p : list.Puzzles) {
            b.Random.Seed(++seed);
            const GradeFigures f = GradeWithFigures(b.Ctx, p, mode);
            char rating[64];
            std::snprintf(rating, sizeof rating, "%.6f", f.Rating);
            std::ostringstream o;
            o << f.Trials << ' ' << f.ScoreSum << ' ' << f.WeightSum << ' ' << f.MeanScore << ' '
              << f.MeanWeight << ' ' << rating << ' ' << Number(f.Level) << ' ' << f.Unfinished;
            section.Add(o.str());
        }
        section.Print();
    }
}

void CountSections(const List& list, const std::string& only) {
    const std::string name = "count/" + list.Name;
    if (!Wanted(only, name)) return;
    Section section(name);
    for (const std::string& p : list.Puzzles) {
        std::ostringstream o;
        std::string first;
        o << CountSolutions(p, list.Size, 3, &first) << ' ' << first;
        // The first 1..4 givens emptied, counted up to 5 and up to 40.
        std::string fewer = p;
        int emptied = 0;
        for (char& c : fewer) {
            if (c == '0' || emptied == 4) continue;
            c = '0';
            ++emptied;
            for (const int limit : {5, 40}) {
                first.clear();
                o << ' ' << CountSolutions(fewer, list.Size, limit, &first) << ' ' << first;
            }
        }
        section.Add(o.str());
    }
    section.Print();
}

// As "kelmora-cli create --any-solutions --level L --size N --seed S --count K" makes them.
void CreateSections(const std::string& only) {
    for (const int size : {3, 4}) {
        const std::string name = "create/size" + std::to_string(size);
        if (!Wanted(only, name)) continue;
        Section section(name);
        const int seeds = size == 3 ? 6 : 2;
        for (const Level level : AllLevels) {
            for (int seed = 1; seed <= seeds; ++seed) {
                CreationSetup b(size, static_cast<std::uint64_t>(seed * 100 + Number(level)));
                b.Settings.OnlyOneSolution = false;  // "--any-solutions"
                for (int i = 0; i < 2; ++i) section.Add(CreateConfirmedPuzzle(b.Ctx, level));
            }
        }
        section.Print();
    }
}

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

// The starter book made anew, as the README gives it: the usual sections, then the
// sections of puzzles with one solution.
void BookSection(const std::string& only, const std::string& sourceDir) {
    if (!Wanted(only, "book")) return;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("kelmora-reference-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    auto fill = [&](bool oneSolution) {
        for (const int size : {3, 4}) {
            for (const std::uint64_t seed : {2006u, 2007u, 2008u}) {
                CreationSetup b(size, seed);
                PuzzleBook book;
                book.InitBook(folder.string(), b.Settings);
                b.Settings.OnlyOneSolution = oneSolution;
                NoProgress progress;
                FillBook(b.Ctx, book, progress);
            }
        }
    };
    fill(false);
    Section plain("book");
    plain.Add(FileBytes(folder / PuzzleBook::FileName));
    plain.Print();
    fill(true);
    const std::string made = FileBytes(folder / PuzzleBook::FileName);
    std::filesystem::remove_all(folder);
    Section section("book/with-one-solution");
    section.Add(made);
    section.Print();
    // The book made anew is the one the repository ships.
    const std::string stored = FileBytes(std::filesystem::path(sourceDir) / "resources" / PuzzleBook::FileName);
    Section same("book/same-as-resources");
    same.Add(stored == made ? "yes" : "no");
    same.Print();
}

// As "kelmora-cli create --unique" (the default) makes them.
void CreateOneSolutionSections(const std::string& only) {
    for (const int size : {3, 4}) {
        const std::string name = "create-one-solution/size" + std::to_string(size);
        if (!Wanted(only, name)) continue;
        Section section(name);
        for (const Level level : AllLevels) {
            for (int seed = 1; seed <= (size == 3 ? 4 : 2); ++seed) {
                CreationSetup b(size, static_cast<std::uint64_t>(seed * 100 + Number(level)));
                b.Settings.OnlyOneSolution = true;
                section.Add(CreateConfirmedPuzzle(b.Ctx, level));
            }
        }
        section.Print();
    }
}

} // namespace

int main(int argc, char** argv) {
    // The shared lists beside the source tree (or beside the folder of a work tree).
    std::string data = std::string(KELMORA_SOURCE_DIR) + "/../shared/data";
    if (!std::filesystem::exists(data)) data = std::string(KELMORA_SOURCE_DIR) + "/../../shared/data";
    std::string only;
    bool book = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--no-book") book = false;
        else {
            std::fprintf(stderr, "usage: kelmora-reference [--data DIR] [--only PREFIX] [--no-book]\n");
            return 2;
        }
    }

    std::vector<List> lists;
    if (auto l = ReadList(data, "hard-top1465.txt", "top1465", 1465)) lists.push_back(std::move(*l));
    if (auto l = ReadList(data, "hard-forum-375.txt", "forum375", 375)) lists.push_back(std::move(*l));
    if (auto l = ReadList(data, "17clue-49158.txt", "17clue5000", 5000)) lists.push_back(std::move(*l));
    lists.push_back(List{"sixteen300", 4, kel::bench::SixteenList()});

    for (const List& list : lists) {
        SolveSections(list, only);
        HintSections(list, only, list.Size == 3 ? 300 : 50);
        GradeSections(list, only);
        CountSections(list, only);
    }
    CreateSections(only);
    CreateOneSolutionSections(only);
    if (book) BookSection(only, KELMORA_SOURCE_DIR);
    return 0;
}
