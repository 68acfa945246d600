#pragma once
// Positions for the advanced tier's tests, set up cell by cell by name ("C7" = row C,
// column 7) from a grid where every cell is open with every candidate, and the steps'
// strikes read back as text ("C7:5").
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::test {

struct Grid {
    advanced::Position P;
    explicit Grid(int blockSize = 3) : P(blockSize) {}

    int N() const { return P.N(); }
    int Cell(std::string_view name) const {
        return (name[0] - 'A') * N() + std::stoi(std::string(name.substr(1)));
    }
    static int Symbol(char c) { return static_cast<int>(AllSymbols.find(c)); }
    CandidateMask Mask(std::string_view symbols) const {
        unsigned m = 0;
        for (char c : symbols) m |= 1u << Symbol(c);
        return static_cast<CandidateMask>(m);
    }
    Grid& Set(std::initializer_list<std::pair<const char*, const char*>> cells) {
        for (const auto& [name, symbols] : cells) P.Candidates[static_cast<size_t>(Cell(name))] = Mask(symbols);
        return *this;
    }
    // The symbol stays in the unit's named cells only.
    Grid& Keep(char symbol, int unit, std::initializer_list<const char*> cells) {
        const int s = Symbol(symbol);
        for (int i = 0; i < N(); ++i) {
            const int c = P.Tab->Cell(unit, i);
            bool named = false;
            for (const char* name : cells) named = named || Cell(name) == c;
            if (!named) P.Candidates[static_cast<size_t>(c)] &= static_cast<CandidateMask>(~(1u << s));
        }
        return *this;
    }
    int Row(char letter) const { return letter - 'A'; }
    int Column(int number) const { return N() + number - 1; }
    int Block(int index) const { return 2 * N() + index; }

    std::string Name(int cell) const { return CellName(cell, N()); }
    std::string Text(const advanced::Candidate& c) const {
        return Name(c.Cell) + ":" + AllSymbols[static_cast<size_t>(c.Symbol)];
    }
    // "B2:5 C7:5", sorted by cell then symbol.
    std::string Strikes(const advanced::AdvancedStep& step) const {
        std::vector<advanced::Candidate> all = step.Strikes;
        std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
            return a.Cell != b.Cell ? a.Cell < b.Cell : a.Symbol < b.Symbol;
        });
        std::string out;
        for (const auto& c : all) out += (out.empty() ? "" : " ") + Text(c);
        return out;
    }
    std::string Cells(const std::vector<int>& cells) const {
        std::string out;
        for (int c : cells) out += (out.empty() ? "" : " ") + Name(c);
        return out;
    }
};

} // namespace kel::test
