/*
 * Turns pasted text into a puzzle string, and writes and reads the text forms of one game position
 * and of a whole undo history. The readers parse into local objects, let a scratch PlayGrid judge
 * the result through Load, and set Ok as their last step, so a refused text hands over an error
 * and no position. A position is written in full, while a history holds each step as its
 * difference from the step before, so its lines have to be applied in order from an empty grid.
 * ResumedHistory joins the two forms: the position decides, and the history counts only if it
 * shows that same position.
 */
#include "play/PlayText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace kel {

namespace {

// Compares by hand because std::isspace depends on the locale and must not be given a negative
// char, which pasted bytes above 127 can be.
bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string SizeName(int gridSize) { return gridSize == 4 ? "16x16" : "9x9"; }

} // namespace

// Works in two passes: the number of characters is settled first, so a text of the wrong length
// gets the message about its length even if it also holds foreign characters. Symbols must match
// exactly; lower-case letters are not turned into capitals here as PlayGrid::SymbolOfKey does.
PuzzleTextRead ReadPuzzleText(std::string_view text, int gridSize) {
    PuzzleTextRead out;
    const Geometry g(gridSize);
    const std::string_view symbols = AllSymbols.substr(0, static_cast<size_t>(g.N));
    const std::string head = "The clipboard does not hold a " + SizeName(gridSize) + " puzzle:\r\n";

    // Counts bytes, so a character that takes several bytes in UTF-8 counts several times.
    size_t count = 0;
    for (char c : text)
        if (!IsWhiteSpace(c)) ++count;
    if (count == 0) {
        out.Error = head + "it holds no text.";
        return out;
    }
    if (count != static_cast<size_t>(g.CellCount())) {
        out.Error = head + "it has " + std::to_string(count) + " characters (white space aside); a " +
                    SizeName(gridSize) + " puzzle has " + std::to_string(g.CellCount()) +
                    ", one per cell, \"0\" or \".\" for an empty cell.";
        // Text that would fit the other size gets a hint: 256 characters pasted while the grid is
        // 9x9 suggest "4 x 4", 81 on a 16x16 grid suggest "3 x 3".
        const int other = gridSize == 4 ? 3 : 4;
        if (count == static_cast<size_t>(Geometry(other).CellCount()))
            out.Error += "\r\nFor a " + SizeName(other) + " puzzle choose \"" + (other == 4 ? "4 x 4" : "3 x 3") +
                         "\" in the options first.";
        return out;
    }
    out.Cells.reserve(count);
    for (char c : text) {
        if (IsWhiteSpace(c)) continue;
        if (c == '.' || c == '0') {
            out.Cells.push_back('0');
        } else if (symbols.find(c) != std::string_view::npos) {
            out.Cells.push_back(c);
        } else {
            // Where char is signed, bytes from 128 up are negative; the cast makes them 128 to
            // 255. Just the visible ASCII characters 33 to 126 are quoted in the message, so no
            // control character or fragment of a multi-byte character gets into it.
            const auto u = static_cast<unsigned char>(c);
            out.Error = head + (u > 32 && u < 127 ? "\"" + std::string(1, c) + "\" is not" : "it holds a character that is not") +
                        " a symbol of the " + SizeName(gridSize) + " grid.";
            // Drops the cells read so far, so a failed read does not carry half a puzzle.
            out.Cells.clear();
            return out;
        }
    }
    out.State = PuzzleTextRead::Status::Ok;
    return out;
}

// ---------------------------------------------------------------------------------
// Game positions

namespace {

constexpr std::string_view Header = "kelmora-game 1";

std::string SymbolsOf(const std::vector<PlayCell>& cells) {
    std::string s;
    for (const PlayCell& c : cells) s.push_back(c.Symbol ? c.Symbol : '0');
    return s;
}

std::string ColoursOf(const std::vector<PlayCell>& cells) {
    std::string s;
    for (const PlayCell& c : cells) s.push_back(c.Colour == Ink::Red ? 'R' : 'B');
    return s;
}

// Takes any character as a symbol; whether it belongs to the grid is left to PlayGrid::Load. On
// false `cells` may be partly filled, so the caller has to discard it. Marks come out as 0, which
// is what a Reset position needs.
bool ReadCells(const std::string& symbols, const std::string& colours, size_t count, std::vector<PlayCell>& cells) {
    if (symbols.size() != count || colours.size() != count) return false;
    cells.assign(count, PlayCell{});
    for (size_t i = 0; i < count; ++i) {
        cells[i].Symbol = symbols[i] == '0' ? 0 : symbols[i];
        if (colours[i] != 'R' && colours[i] != 'B') return false;
        cells[i].Colour = colours[i] == 'R' ? Ink::Red : Ink::Black;
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

// The puzzle number is not written, so a position read back has Puzzle 0; ResumedHistory allows
// for that when it compares.
std::string WritePlayState(const PlayState& state) {
    std::string marks;
    for (const PlayCell& c : state.Cells) {
        char hex[8];
        // Four digits give one bit to each of up to 16 symbols, and the fixed width lets the
        // reader find cell i at 4 * i without separators. Marks for the first and third symbols
        // are bits 0 and 2, written "0005".
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(c.Marks));
        marks += hex;
    }
    std::ostringstream out;
    out << Header << "\n"
        << "size " << state.BlockSize << "\n"
        << "cells " << SymbolsOf(state.Cells) << "\n"
        << "colours " << ColoursOf(state.Cells) << "\n"
        << "marks " << marks << "\n"
        << "restore " << SymbolsOf(state.Restore) << "\n"
        << "restore-colours " << ColoursOf(state.Restore) << "\n"
        << "level " << (state.Level ? Number(*state.Level) : -1) << "\n"
        << "fixed-givens " << (state.FixedGivens ? 1 : 0) << "\n";
    return out.str();
}

size_t PlayStateTextLength(int gridSize) {
    if (gridSize != 3 && gridSize != 4) return 0;
    // Every field has one width for the grid but the level, widest when there is none ("-1").
    static const size_t lengths[2] = {WritePlayState(EmptyPlayState(3)).size(),
                                      WritePlayState(EmptyPlayState(4)).size()};
    return lengths[gridSize - 3];
}

PlayStateRead ReadPlayState(std::string_view text) {
    PlayStateRead out;
    // The size is not known yet, so the longest valid text, that of a 16x16 grid, bounds the work
    // before any parsing; the limit for the actual size is applied further down.
    if (text.size() > PlayStateTextLength(4)) {
        out.Error = "the saved game is damaged";
        return out;
    }
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != Header) {
        out.Error = "not a saved game";
        return out;
    }
    std::string size, cells, colours, marks, restore, restoreColours, level, fixed;
    // The lines may come in any order, unknown keys are passed over and a repeated key takes its
    // last value. A key that is absent leaves its string empty, which the checks below refuse,
    // except for fixed-givens.
    while (std::getline(in, line)) {
        const auto space = line.find(' ');
        if (space == std::string::npos) continue;
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        if (key == "size") size = value;
        else if (key == "cells") cells = value;
        else if (key == "colours") colours = value;
        else if (key == "marks") marks = value;
        else if (key == "restore") restore = value;
        else if (key == "restore-colours") restoreColours = value;
        else if (key == "level") level = value;
        else if (key == "fixed-givens") fixed = value;
    }
    PlayState s;
    // Compared as text, so "04" or "4 " is no size; the 0 makes count 0, and that fails the whole
    // read.
    s.BlockSize = size == "4" ? 4 : size == "3" ? 3 : 0;
    const size_t count = s.BlockSize ? static_cast<size_t>(Geometry(s.BlockSize).CellCount()) : 0;
    // The length of `marks` has to be checked here, since the loop below indexes it by 4 * i + d
    // without a check of its own.
    bool ok = count != 0 && ReadCells(cells, colours, count, s.Cells) &&
              ReadCells(restore, restoreColours, count, s.Restore) && marks.size() == 4 * count;
    for (size_t i = 0; ok && i < count; ++i) {
        unsigned m = 0;
        for (size_t d = 0; d < 4; ++d) {
            const int h = HexDigit(marks[4 * i + d]);
            ok = ok && h >= 0;
            m = m * 16 + static_cast<unsigned>(h < 0 ? 0 : h);
        }
        s.Cells[i].Marks = static_cast<CandidateMask>(m);
    }
    if (ok) {
        // std::stoi throws on an empty or overflowing number, hence the catch. It also stops
        // quietly at the first non-digit, so `used` is compared with the length to refuse text
        // such as "2x".
        try {
            // -1 for no level.
            size_t used = 0;
            const int number = std::stoi(level, &used);
            s.Level = LevelOf(number);
            ok = used == level.size() && (s.Level || number == -1);
        } catch (...) {
            ok = false;
        }
    }
    if (ok && fixed.empty()) {
        // Kept before the line existed: the red symbols of the position Reset returns to
        // are a puzzle's givens.
        for (const PlayCell& c : s.Restore) s.FixedGivens = s.FixedGivens || (c.Symbol && c.Colour == Ink::Red);
    } else if (ok) {
        ok = fixed == "0" || fixed == "1";
        s.FixedGivens = fixed == "1";
    }
    ok = ok && text.size() <= PlayStateTextLength(s.BlockSize);
    // Load applies the grid's own rules for a valid position, so they need not be repeated here.
    // The scratch grid starts as 9x9, but Load accepts either size.
    PlayGrid check;
    if (!ok || !check.Load(s)) {
        out.Error = "the saved game is damaged";
        return out;
    }
    out.Position = std::move(s);
    out.State = PlayStateRead::Status::Ok;
    return out;
}

// ---------------------------------------------------------------------------------
// Undo histories

namespace {

constexpr std::string_view HistoryHeader = "kelmora-history 1";

// The words the text names the kinds of edits by, in the order of EditKind.
constexpr std::array<std::string_view, 11> StepWords = {
    "start", "entry", "delete", "pencil-mark", "hint", "solve", "reset", "clear", "new-puzzle", "load", "paste",
};

// A word's index is the number of its kind, so a kind put in before Paste without a word stops the
// build here. Two words in the wrong order would not be noticed.
static_assert(StepWords.size() == static_cast<size_t>(EditKind::Paste) + 1, "a word for every kind of step");

std::string_view StepWord(EditKind kind) { return StepWords[static_cast<size_t>(kind)]; }

// Leaves `kind` unchanged when the word is unknown. "pencil-mark" is at index 3 and so gives
// EditKind::PencilMark.
bool StepOfWord(std::string_view word, EditKind& kind) {
    for (size_t i = 0; i < StepWords.size(); ++i)
        if (StepWords[i] == word) {
            kind = static_cast<EditKind>(i);
            return true;
        }
    return false;
}

char SymbolChar(const PlayCell& c) { return c.Symbol ? c.Symbol : '0'; }
char ColourChar(const PlayCell& c) { return c.Colour == Ink::Red ? 'R' : 'B'; }

// One position as a line: "step <kind> <puzzle> <level> <fixed-givens>", then every cell
// that differs from `base` as "c<cell>=<symbol><colour><marks>" and every cell of the
// position Reset returns to that differs as "r<cell>=<symbol><colour>".
std::string StepLine(const PlayEdit& step, const PlayState& base) {
    const PlayState& s = step.Position;
    // These values are written on every step, not as differences, so the reader can overwrite them
    // without knowing the previous step.
    std::string line = "step " + std::string(StepWord(step.Made)) + ' ' + std::to_string(s.Puzzle) + ' ' +
                       std::to_string(s.Level ? Number(*s.Level) : -1) + ' ' + (s.FixedGivens ? '1' : '0');
    for (size_t i = 0; i < s.Cells.size(); ++i) {
        const PlayCell& c = s.Cells[i];
        // A cell beyond the end of `base` counts as different. If the player types 7 into empty
        // cell 5, the step adds " c5=7B0000"; a cell that lost its symbol is written too, with "0"
        // as its symbol.
        if (i < base.Cells.size() && c == base.Cells[i]) continue;
        char marks[8];
        std::snprintf(marks, sizeof marks, "%04x", static_cast<unsigned>(c.Marks));
        line += " c" + std::to_string(i + 1) + '=' + SymbolChar(c) + ColourChar(c) + marks;
    }
    for (size_t i = 0; i < s.Restore.size(); ++i) {
        const PlayCell& c = s.Restore[i];
        if (i < base.Restore.size() && c == base.Restore[i]) continue;
        line += " r" + std::to_string(i + 1) + '=' + SymbolChar(c) + ColourChar(c);
    }
    return line + '\n';
}

template <typename T>
bool ReadNumber(std::string_view text, T& value) {
    // The whole text must be the number: from_chars skips no white space, reports overflow and an
    // empty text as errors, and the comparison with the end refuses "12x". A minus sign is refused
    // for the unsigned types.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

// Several spaces in a row yield no empty words. The words are views into `line`, so its text must
// outlive them.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t space = line.find(' ', at);
        const size_t end = space == std::string_view::npos ? line.size() : space;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

// Applies one "c…" or "r…" word of a step line to `s`.
bool ApplyCellWord(std::string_view word, PlayState& s) {
    const size_t equals = word.find('=');
    if (word.size() < 2 || equals == std::string_view::npos) return false;
    const bool restore = word[0] == 'r';
    // Besides refusing other words, this rules out "=" as the first character, so equals - 1 below
    // cannot wrap around.
    if (!restore && word[0] != 'c') return false;
    size_t cell = 0;
    // Cell numbers start at 1. The bound is taken from Cells for "r" words too, so Restore must be
    // of the same length.
    if (!ReadNumber(word.substr(1, equals - 1), cell) || cell < 1 || cell > s.Cells.size()) return false;
    const std::string_view value = word.substr(equals + 1);
    // The length is tested first so that value[1] exists: symbol and colour make 2 characters, and
    // four hex digits of marks make it 6.
    if (value.size() != (restore ? 2u : 6u) || (value[1] != 'R' && value[1] != 'B')) return false;
    PlayCell c;
    c.Symbol = value[0] == '0' ? 0 : value[0];
    c.Colour = value[1] == 'R' ? Ink::Red : Ink::Black;
    if (!restore) {
        unsigned marks = 0;
        for (char d : value.substr(2)) {
            const int h = HexDigit(d);
            if (h < 0) return false;
            marks = marks * 16 + static_cast<unsigned>(h);
        }
        c.Marks = static_cast<CandidateMask>(marks);
    }
    (restore ? s.Restore : s.Cells)[cell - 1] = c;
    return true;
}

} // namespace

// Shortens the history to fit maxChars by dropping the oldest positions first, then the newest
// ones after the position shown. That position itself is never dropped, so the text can still
// exceed maxChars when it alone is too long. An empty history, or At outside it, gives an empty
// text.
std::string WritePlayHistory(const PlayHistory& history, size_t maxChars) {
    const std::vector<PlayEdit>& steps = history.Edits;
    if (steps.empty() || history.At >= steps.size()) return {};
    const PlayState empty = EmptyPlayState(steps.front().Position.BlockSize);
    // Each position as its difference from the one before; the first one kept from an empty grid.
    std::vector<std::string> lines(steps.size());
    for (size_t i = 1; i < steps.size(); ++i) lines[i] = StepLine(steps[i], steps[i - 1].Position);
    size_t first = 0, last = steps.size() - 1;
    lines[first] = StepLine(steps[first], empty);
    const auto header = [&](size_t count, size_t shown) {
        return std::string(HistoryHeader) + "\nsize " + std::to_string(steps.front().Position.BlockSize) +
               "\npositions " + std::to_string(count) + ' ' + std::to_string(shown) + '\n';
    };
    // The counts only get shorter as positions go.
    size_t total = header(steps.size(), history.At).size();
    for (const std::string& line : lines) total += line.size();
    // `total` covers the lines from `first` to `last`. The new first line loses the step it was
    // based on and must be rewritten from the empty grid, which usually makes it longer: with
    // lines of 900 and 40, dropping the first takes off 940 and adds back perhaps 910. Lines
    // dropped at the end need no rewriting, as no kept line builds on them.
    while (total > maxChars && first < history.At) {
        total -= lines[first].size() + lines[first + 1].size();
        ++first;
        lines[first] = StepLine(steps[first], empty);
        total += lines[first].size();
    }
    while (total > maxChars && last > history.At) total -= lines[last--].size();

    // The position shown is renumbered from the first one kept: of 10 positions with At 6,
    // dropping the first two writes "8 4".
    std::string text = header(last - first + 1, history.At - first);
    for (size_t i = first; i <= last; ++i) text += lines[i];
    return text;
}

PlayHistoryRead ReadPlayHistory(std::string_view text) {
    PlayHistoryRead out;
    // Set in advance so that every early return reports it; cleared once the history is accepted.
    out.Error = "the saved history is damaged";
    if (text.size() > HistoryTextLimit) return out;
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at < text.size()) {
        // For the last line find may return npos, the largest size_t, and min turns that into the
        // end of the text. A final line break adds no empty line.
        const size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (lines.size() < 3 || lines[0] != HistoryHeader) return out;
    const std::vector<std::string_view> size = Words(lines[1]), positions = Words(lines[2]);
    int gridSize = 0;
    size_t count = 0, shown = 0;
    if (size.size() != 2 || size[0] != "size" || !ReadNumber(size[1], gridSize) || (gridSize != 3 && gridSize != 4))
        return out;
    // `count` is bounded before it is used in 3 + count and in reserve, so a huge number in the
    // text neither overflows the sum nor asks for huge storage.
    if (positions.size() != 3 || positions[0] != "positions" || !ReadNumber(positions[1], count) ||
        !ReadNumber(positions[2], shown) || count == 0 || count > PlayGrid::MaxEdits + 1 || shown >= count ||
        lines.size() < 3 + count)
        return out;

    PlayHistory history;
    history.At = shown;
    history.Edits.reserve(count);
    // Carries over from step to step: it starts as the empty grid the writer based its first line
    // on, and each line changes just the cells it names. A copy goes into the history, and the
    // same object is the base of the next line.
    PlayState position = EmptyPlayState(gridSize);
    for (size_t i = 0; i < count; ++i) {
        const std::vector<std::string_view> words = Words(lines[3 + i]);
        PlayEdit step;
        int level = -1;
        if (words.size() < 5 || words[0] != "step" || !StepOfWord(words[1], step.Made) ||
            !ReadNumber(words[2], position.Puzzle) || !ReadNumber(words[3], level) ||
            (words[4] != "0" && words[4] != "1"))
            return out;
        // -1 is a position without a level; any other number must be one.
        position.Level = LevelOf(level);
        if (!position.Level && level != -1) return out;
        position.FixedGivens = words[4] == "1";
        for (size_t w = 5; w < words.size(); ++w)
            if (!ApplyCellWord(words[w], position)) return out;
        step.Position = position;
        history.Edits.push_back(std::move(step));
    }
    // After the announced number of steps only empty lines may follow, so a count that is too
    // small is refused instead of cutting off steps.
    for (size_t i = 3 + count; i < lines.size(); ++i)
        if (!lines[i].empty()) return out;
    PlayGrid check;
    if (!check.Load(history)) return out;
    out.History = std::move(history);
    out.State = PlayHistoryRead::Status::Ok;
    out.Error.clear();
    return out;
}

// Falls back to a history of one Start position, with nothing to undo, when the history text is
// empty, unreadable or shows something other than `position`.
PlayHistory ResumedHistory(const PlayState& position, std::string_view historyText) {
    if (!historyText.empty()) {
        const PlayHistoryRead read = ReadPlayHistory(historyText);
        if (read.State == PlayHistoryRead::Status::Ok) {
            PlayState shown = read.History.Edits[read.History.At].Position;
            // Puzzle numbers are left out of the comparison, since the text of a single position
            // does not hold one. The history returned keeps its own numbers, which tell its
            // puzzles apart.
            shown.Puzzle = position.Puzzle;
            if (shown == position) return read.History;
        }
    }
    return PlayHistory{{PlayEdit{position, EditKind::Start}}, 0};
}

} // namespace kel
