#include "play/PlayText.h"

#include <cstdio>
#include <sstream>

namespace kel {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string SizeName(int gridSize) { return gridSize == 4 ? "16x16" : "9x9"; }

} // namespace

PuzzleTextRead ReadPuzzleText(std::string_view text, int gridSize) {
    PuzzleTextRead out;
    const Geometry g(gridSize);
    const std::string_view symbols = AllSymbols.substr(0, static_cast<size_t>(g.N));
    const std::string head = "The clipboard does not hold a " + SizeName(gridSize) + " puzzle:\r\n";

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
            const auto u = static_cast<unsigned char>(c);
            out.Error = head + (u > 32 && u < 127 ? "\"" + std::string(1, c) + "\" is not" : "it holds a character that is not") +
                        " a symbol of the " + SizeName(gridSize) + " grid.";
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

std::string WritePlayState(const PlayState& state) {
    std::string marks;
    for (const PlayCell& c : state.Cells) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(c.Marks));
        marks += hex;
    }
    std::ostringstream out;
    out << Header << "\n"
        << "size " << state.GridSize << "\n"
        << "cells " << SymbolsOf(state.Cells) << "\n"
        << "colours " << ColoursOf(state.Cells) << "\n"
        << "marks " << marks << "\n"
        << "restore " << SymbolsOf(state.Restore) << "\n"
        << "restore-colours " << ColoursOf(state.Restore) << "\n"
        << "level " << (state.Level ? Number(*state.Level) : -1) << "\n"
        << "fixed-givens " << (state.FixedGivens ? 1 : 0) << "\n";
    return out.str();
}

PlayStateRead ReadPlayState(std::string_view text) {
    PlayStateRead out;
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != Header) {
        out.Error = "not a saved game";
        return out;
    }
    std::string size, cells, colours, marks, restore, restoreColours, level, fixed;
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
    s.GridSize = size == "4" ? 4 : size == "3" ? 3 : 0;
    const size_t count = s.GridSize ? static_cast<size_t>(Geometry(s.GridSize).CellCount()) : 0;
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
    PlayGrid check;
    if (!ok || !check.Load(s)) {
        out.Error = "the saved game is damaged";
        return out;
    }
    out.Position = std::move(s);
    out.State = PlayStateRead::Status::Ok;
    return out;
}

} // namespace kel
