#include "book/PuzzleBook.h"

#include <vector>

#include "creation/Generator.h"
#include "creation/Grading.h"
#include "model/GivenClash.h"
#include "solver/SolutionCounter.h"

namespace kel {

namespace {

constexpr char FirstLetter = 'H';  // the stored letter of the first symbol

// A whole number uniform in 1..n from one draw.
int DrawOneTo(RandomSource& random, int n) {
    int d = static_cast<int>(random.Next() * n + 1);
    return d > n ? n : (d < 1 ? 1 : d);
}

// "" when a stored value can be handed out; otherwise why not: empty, not a stored form of
// this block size, or givens that clash.
std::string EntryFault(const std::string& value, int gridSize, std::string_view symbolSet) {
    if (value.empty()) return "it holds no puzzle";
    if (std::string fault = PuzzleBook::CheckBookValue(value, gridSize); !fault.empty()) return fault;
    std::string puzzle = value;
    for (char& c : puzzle) c = c == 'x' ? '0' : symbolSet[static_cast<size_t>(c - FirstLetter)];
    if (const GivenClash clash = FindGivenClash(gridSize, puzzle); clash.Found)
        return "its givens clash: " + clash.Text;
    return {};
}

} // namespace

void PuzzleBook::InitBook(const std::string& folder, Options& options) {
    BookPath = folder.empty() ? std::string(FileName) : folder + "/" + FileName;
    LastPick = {};
    LastSavedLevel.reset();
    options.AutoCreate = false;
}

std::string PuzzleBook::BookSection(int gridSize, Level level, bool oneSolution) {
    return std::to_string(gridSize) + std::string(NameOf(level)) + (oneSolution ? "OneSolution" : "");
}

std::string PuzzleBook::EncodeBookValue(std::string_view puzzle, std::string_view symbolSet) {
    std::string v(puzzle);
    for (char& c : v) {
        const auto k = symbolSet.find(c);
        if (k != std::string_view::npos)
            c = static_cast<char>(FirstLetter + static_cast<int>(k));
        else if (c == '0')
            c = 'x';
    }
    return v;
}

std::string PuzzleBook::CheckBookValue(std::string_view value, int gridSize) {
    const int side = gridSize * gridSize;
    const std::size_t cells = static_cast<std::size_t>(side) * static_cast<std::size_t>(side);
    if (value.size() != cells)
        return "it holds " + std::to_string(value.size()) + " characters instead of " +
               std::to_string(cells);
    const char last = static_cast<char>(FirstLetter + side - 1);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == 'x' || (c >= FirstLetter && c <= last)) continue;
        const unsigned char u = static_cast<unsigned char>(c);
        const std::string shown = (u >= 32 && u < 127) ? "\"" + std::string(1, c) + "\""
                                                        : "code " + std::to_string(u);
        return "character " + std::to_string(i + 1) + " (" + shown +
               ") is not a stored symbol of this grid size";
    }
    return {};
}

std::string PuzzleBook::TakeBookPuzzle(CreationContext& ctx, Level level) {
    IniFile ini(ctx.Prompt);
    const std::string section = BookSection(ctx, level);
    const int n = ini.NumKeys(BookPath, section);

    std::string value;
    bool create = false;
    if (n == 0) {
        if (!ctx.Settings.AutoCreate) {
            ctx.Prompt.Message("There are no puzzles for this level");
            return {};
        }
        create = true;
    } else {
        // Entries not tried yet, in book order. A damaged entry is skipped with a note and
        // another drawn from the rest; the first draw is the usual one among all entries.
        std::vector<int> untried(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) untried[static_cast<size_t>(i)] = i + 1;
        while (!untried.empty()) {
            const int at = DrawOneTo(ctx.Random, static_cast<int>(untried.size())) - 1;
            const int k = untried[static_cast<size_t>(at)];
            if (ctx.Settings.AutoCreate && LastPick == BookPick{level, k}) {
                create = true;
                break;
            }
            LastPick = {level, k};
            const std::string key = ini.GetKey(BookPath, section, k - 1);
            value = ini.GetKeyValue(BookPath, section, key);
            const std::string fault = EntryFault(value, ctx.Model.GRIDSIZE, ctx.Model.SymbolSet);
            if (fault.empty()) break;
            value.clear();
            untried.erase(untried.begin() + at);
            const std::string entry = "Puzzle " + key + " of section " + section + " in the puzzle book is damaged";
            if (!untried.empty() || ctx.Settings.AutoCreate) {
                ctx.Prompt.Message(entry + " and was skipped: " + fault + ".");
                create = untried.empty();
            } else {
                ctx.Prompt.Message(entry + " and cannot be used: " + fault + "." +
                                   (n > 1 ? " None of the " + std::to_string(n) +
                                                " puzzles of this level in the book can be used."
                                          : std::string()));
                return {};
            }
        }
    }

    if (create) {
        std::string p;
        do {
            p = CreatePuzzle(ctx, level);
        } while (GradePuzzle(ctx, p, GradeQuiet) != level);
        SaveInBook(ctx, p, true);
        value = EncodeBookValue(p, ctx.Model.SymbolSet);
        LastPick = {level, 0};
    }

    // Relabel through a fresh random permutation of the symbols.
    const int side = ctx.Model.SideLength;
    std::vector<int> perm(static_cast<size_t>(side), 0);
    for (int i = 0; i < side; ++i) {
        int d;
        bool taken;
        do {
            d = DrawOneTo(ctx.Random, side);
            taken = false;
            for (int j = 0; j < i; ++j) taken = taken || perm[static_cast<size_t>(j)] == d;
        } while (taken);
        perm[static_cast<size_t>(i)] = d;
    }
    for (char& c : value) {
        const int i = c - FirstLetter;
        if (i >= 0 && i < side)
            c = ctx.Model.SymbolSet[static_cast<size_t>(perm[static_cast<size_t>(i)] - 1)];
        else if (c == 'x')
            c = '0';
    }
    return value;
}

SaveResult PuzzleBook::SaveInBook(CreationContext& ctx, const std::string& puzzle, bool quiet) {
    IniFile ini(ctx.Prompt);
    if (puzzle.size() != static_cast<std::size_t>(ctx.Model.CellCount)) {
        ctx.Prompt.Message("This puzzle cannot be saved in the book: it does not fit the grid.");
        return SaveResult::Failed;
    }
    // A puzzle without a solution has no level: grading would file it as "Hardest".
    // One count to 2 tells both whether the puzzle has no solution and whether it has one.
    const CountResult count = CountWithin(puzzle, ctx.Model.GRIDSIZE, 2, StandardBudget());
    if (count.None()) {
        ctx.Prompt.Message(NoSolutionRefusal);
        return SaveResult::Failed;
    }
    const Level level = GradePuzzle(ctx, puzzle, GradeShowWindow);
    LastSavedLevel = level;
    // One solution only when the counter is sure of it within its budget.
    const bool oneSolution = ctx.Settings.OnlyOneSolution && count.Decided && count.Solutions == 1;
    // Counting, the duplicate test and the write form one read-modify-write: another
    // writer of the book waits until it is done (or this one waits, a short time).
    ini.LockWait = LockWait;
    if (!ini.BeginUpdate(BookPath)) {
        ctx.Prompt.Message("The puzzle could not be saved in the book: " + ini.WriteError + ".",
                           "Save in Book");
        return SaveResult::Failed;
    }
    const std::string section = BookSection(ctx.Model.GRIDSIZE, level, oneSolution);
    const int n = ini.NumKeys(BookPath, section);
    // The new entry's number is the count plus one; when hand-edited numbering already
    // uses that key, the next free number is taken so no stored puzzle is replaced.
    int number = n + 1;
    while (ini.HasKey(BookPath, section, std::to_string(number))) ++number;
    const std::string value = EncodeBookValue(puzzle, ctx.Model.SymbolSet);

    if (IsInSection(ctx, value, section)) {
        if (!quiet) ctx.Prompt.Message("This puzzle is already in the book");
        return SaveResult::AlreadyInBook;
    }
    if (!ini.SetKeyValue(BookPath, section, std::to_string(number), value)) {
        ctx.Prompt.Message("The puzzle could not be saved in the book: " + ini.WriteError + ".",
                           "Save in Book");
        return SaveResult::Failed;
    }
    if (!quiet)
        ctx.Prompt.Message("Puzzle saved as " + std::string(NameOf(level)));
    return SaveResult::Saved;
}

bool PuzzleBook::IsInSection(CreationContext& ctx, const std::string& value, const std::string& section) {
    IniFile ini(ctx.Prompt);
    const int n = ini.NumKeys(BookPath, section);
    for (int i = 0; i < n; ++i) {
        const std::string key = ini.GetKey(BookPath, section, i);
        if (ini.GetKeyValue(BookPath, section, key) == value) return true;
    }
    return false;
}

} // namespace kel
