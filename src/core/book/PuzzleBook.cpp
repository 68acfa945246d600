/*
 * Draws puzzles from the sections of an INI book and stores new ones there. A stored form has one
 * character per cell: x for an empty cell, or a letter from H onward for the symbol's place in the
 * symbol set. Both draws read the book once, try entries at random without repeating one, and pass
 * each through EntryFault. They share LastPick, which both set and DrawEntry tests. Relabel turns
 * a stored form into a puzzle with its symbols shuffled.
 */
#include "book/PuzzleBook.h"

#include <vector>

#include "model/GivenClash.h"
#include "solver/SolutionCounter.h"

namespace kel {

namespace {

constexpr char FirstLetter = 'H';  // the stored letter of the first symbol

// "" when a stored value can be handed out; otherwise why not: empty, not a stored form of
// this block size, no givens, givens that clash, or givens without a solution; in a
// section of puzzles with one solution (oneSolution), givens with more than one. A count
// that does not end within the standard budget proves nothing: the entry is handed out.
std::string EntryFault(const std::string& value, int gridSize, std::string_view symbolSet, bool oneSolution) {
    if (value.empty()) return "it holds no puzzle";
    // Must come before the decoding below: it guarantees that every character is x or a letter
    // within the side, so the index into symbolSet stays in range as long as the set has a symbol
    // for each. With block size 3, J gives index 2, the third symbol.
    if (std::string fault = PuzzleBook::CheckBookValue(value, gridSize); !fault.empty()) return fault;
    if (value.find_first_not_of('x') == std::string::npos) return "it holds no givens";
    std::string puzzle = value;
    for (char& c : puzzle) c = c == 'x' ? '0' : symbolSet[static_cast<size_t>(c - FirstLetter)];
    if (const GivenClash clash = FindGivenClash(gridSize, puzzle); clash.Found)
        return "its givens clash: " + clash.Text;
    // A second solution is enough to disprove uniqueness, so the limit is 2 there; elsewhere one
    // solution settles the matter.
    const CountResult count = CountWithin(puzzle, gridSize, oneSolution ? 2 : 1, StandardBudget());
    if (count.None()) return "its givens have no solution";
    if (oneSolution && count.Decided && count.Solutions > 1) return "its givens have more than one solution";
    return {};
}

} // namespace

void PuzzleBook::InitBook(const std::string& folder, Options& options) {
    BookPath = folder.empty() ? std::string(FileName) : folder + "/" + FileName;
    // Entry numbers belong to one book, so the last pick must not be compared with entries of the
    // next.
    LastPick = {};
    LastSavedLevel.reset();
    options.AutoCreate = false;
}

std::string PuzzleBook::BookSection(int gridSize, Level level, bool oneSolution) {
    // For a positive size the name is only letters and digits, as PlayedRecord::SoundLine demands;
    // 4, Hard and false give "4Hard".
    return std::to_string(gridSize) + std::string(NameOf(level)) + (oneSolution ? "OneSolution" : "");
}

std::string PuzzleBook::EncodeBookValue(std::string_view puzzle, std::string_view symbolSet) {
    std::string v(puzzle);
    for (char& c : v) {
        // The symbol set is searched before the test for 0, so a set that contains 0 has it stored
        // as a symbol. With the set "123456789", "103" becomes "HxJ"; a character that is neither
        // stays as it is.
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
    // Block size 3 gives side 9, 81 cells and the last letter P; block size 4 gives W.
    const char last = static_cast<char>(FirstLetter + side - 1);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == 'x' || (c >= FirstLetter && c <= last)) continue;
        // Without the cast a character above 127 could be reported with a negative code.
        const unsigned char u = static_cast<unsigned char>(c);
        const std::string shown = (u >= 32 && u < 127) ? "\"" + std::string(1, c) + "\""
                                                        : "code " + std::to_string(u);
        return "character " + std::to_string(i + 1) + " (" + shown +
               ") is not a stored symbol of this grid size";
    }
    return {};
}

// A filled Value is the puzzle in stored form, Create asks the caller to make one, and neither
// means the book had nothing to give and notes say why.
BookDraw PuzzleBook::DrawEntry(BookNotes& notes, RandomSource& random, int gridSize, std::string_view symbolSet,
                               bool oneSolution, bool autoCreate, Level level) {
    IniFile ini(notes);
    const std::string section = BookSection(gridSize, level, oneSolution);
    const IniFile::Reading book = ini.Load(BookPath);
    const int n = ini.NumKeys(book, section);

    BookDraw draw;
    if (n == 0) {
        if (!autoCreate) notes.push_back({BookNote::Kind::NoPuzzles});
        draw.Create = autoCreate;
        return draw;
    }
    // The entries drawn are looked up in one pass over the section, however many are damaged.
    const IniFile::SectionEntries entries = ini.Entries(book, section);
    // Entries not tried yet, in book order.
    std::vector<int> untried(static_cast<size_t>(n));
    // Numbers count from 1, while Keys and Values count from 0. Both counts come from the same
    // reading, so k - 1 stays within them.
    for (int i = 0; i < n; ++i) untried[static_cast<size_t>(i)] = i + 1;
    while (!untried.empty()) {
        const int at = DrawOneTo(random, static_cast<int>(untried.size())) - 1;
        const int k = untried[static_cast<size_t>(at)];
        // Drawing the last pick again asks for a new puzzle instead of repeating it. With one
        // sound entry, the first call hands it out and the next sets Create.
        if (autoCreate && LastPick == BookPick{level, k}) {
            draw.Create = true;
            return draw;
        }
        // Set before the check, so a damaged entry counts as the last pick as well.
        LastPick = {level, k};
        const std::string& key = entries.Keys[static_cast<size_t>(k - 1)];
        draw.Value = std::string(entries.Values[static_cast<size_t>(k - 1)]);
        const std::string fault = EntryFault(draw.Value, gridSize, symbolSet, oneSolution);
        if (fault.empty()) return draw;
        // Leaves no faulty form in the result if the loop runs out of entries.
        draw.Value.clear();
        untried.erase(untried.begin() + at);
        // With two damaged entries and no autoCreate, the first is noted as skipped and the second
        // as unusable, with n = 2. With autoCreate both are skipped, and the second sets Create.
        if (!untried.empty() || autoCreate) {
            notes.push_back({BookNote::Kind::EntrySkipped, section, key, fault});
            draw.Create = untried.empty();
        } else {
            notes.push_back({BookNote::Kind::EntryUnusable, section, key, fault, n});
        }
    }
    return draw;
}

BookDraw PuzzleBook::DrawFreshEntry(BookNotes& notes, RandomSource& random, int gridSize,
                                    std::string_view symbolSet, bool oneSolution, Level level,
                                    const PlayedRecord& record) {
    BookNotes quiet;  // a missing book or section simply has nothing fresh
    IniFile ini(quiet);
    BookDraw draw;
    draw.Section = BookSection(gridSize, level, oneSolution);
    const IniFile::Reading book = ini.Load(BookPath);
    // One pass over the section; entries not handed out yet, in book order, with their
    // stored forms.
    const IniFile::SectionEntries entries = ini.Entries(book, draw.Section);
    std::vector<std::pair<int, std::string>> fresh;
    for (size_t i = 0; i < entries.Values.size(); ++i) {
        std::string value(entries.Values[i]);
        // The number is kept beside the value because fresh has gaps; it still leads to the right
        // key and LastPick. Equal forms stored twice are both dropped once one is on record.
        if (!record.Has(draw.Section, value)) fresh.emplace_back(static_cast<int>(i) + 1, std::move(value));
    }
    while (!fresh.empty()) {
        const int at = DrawOneTo(random, static_cast<int>(fresh.size())) - 1;
        auto& [k, value] = fresh[static_cast<size_t>(at)];
        const std::string fault = EntryFault(value, gridSize, symbolSet, oneSolution);
        if (fault.empty()) {
            // Set only for an entry handed out, so a following DrawEntry with autoCreate will not
            // repeat it.
            LastPick = {level, k};
            draw.Value = std::move(value);
            return draw;
        }
        // k refers into fresh, so the note has to be made before the erase.
        notes.push_back({BookNote::Kind::EntrySkipped, draw.Section, entries.Keys[static_cast<size_t>(k - 1)], fault});
        fresh.erase(fresh.begin() + at);
    }
    draw.Create = true;
    return draw;
}

// Renames symbols one to one, which keeps the number of solutions. With the set "1234" and perm 3,
// 1, 4, 2, "HxK" becomes "302".
std::string PuzzleBook::Relabel(RandomSource& random, std::string value, std::string_view symbolSet) {
    const int side = static_cast<int>(symbolSet.size());
    std::vector<int> perm(static_cast<size_t>(side), 0);
    for (int i = 0; i < side; ++i) {
        int d;
        bool taken;
        // Draws again until the number is unused, so perm holds each of 1 to side once; how many
        // draws this takes from random varies.
        do {
            d = DrawOneTo(random, side);
            taken = false;
            for (int j = 0; j < i; ++j) taken = taken || perm[static_cast<size_t>(j)] == d;
        } while (taken);
        perm[static_cast<size_t>(i)] = d;
    }
    for (char& c : value) {
        const int i = c - FirstLetter;
        // x lies 48 places after H, so for sides up to 48 it falls through to the empty-cell case.
        if (i >= 0 && i < side)
            c = symbolSet[static_cast<size_t>(perm[static_cast<size_t>(i)] - 1)];
        else if (c == 'x')
            c = '0';
    }
    return value;
}

BookStore PuzzleBook::Store(BookNotes& notes, const std::string& section, const std::string& value) {
    IniFile ini(notes);
    ini.LockWait = LockWait;
    BookStore store;
    // The lock comes before Load, so no other writer can change the book between the reading and
    // SetKeyValue, which writes on the basis of that reading. It ends with ini, on every return.
    if (!ini.BeginUpdate(BookPath)) {
        store.Error = ini.WriteError;
        return store;
    }
    const IniFile::Reading book = ini.Load(BookPath);
    // One pass over the section serves the duplicate test and the new key. A book or a
    // section that is not there yet is made by the write: nothing to tell.
    const IniFile::SectionEntries entries = ini.Entries(book, section);
    const auto told = [&] {
        store.LinesLooked = ini.LinesLooked;
        return store;
    };
    for (const std::string_view stored : entries.Values) {
        if (stored == value) {
            store.Result = SaveResult::AlreadyInBook;
            return told();
        }
    }
    // Starts after the entry count and steps over keys in use, since writing to an existing key
    // would replace its puzzle. Keys 1, 2 and 4 give 4, which is taken, then 5.
    int number = static_cast<int>(entries.Keys.size()) + 1;
    while (entries.Has(std::to_string(number))) ++number;
    if (!ini.SetKeyValue(book, section, std::to_string(number), value)) {
        store.Error = ini.WriteError;
        return told();
    }
    store.Result = SaveResult::Saved;
    return told();
}

} // namespace kel
