// Fish: X-Wing (2 lines), Swordfish (3) and Jellyfish (4).
//
// For a symbol, take k base lines (all rows, or all columns) in which the symbol's open
// places together lie in exactly k cover lines of the other direction. Each base line
// holds the symbol once, in one of the cover lines, and no two base lines can take the
// same cover line: so the k cover lines get their symbol from the base lines, and every
// other open cell of the cover lines loses it.
//
// Order: symbols in order; rows as base lines before columns; base line sets in
// lexicographic order. The first set that strikes anything is the step, with every strike
// of that set (the cover lines' cells outside the base lines).
#include <algorithm>
#include <bit>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

namespace {

class FishSearch {
public:
    FishSearch(const Position& p, int size) : P(p), K(size), N(p.N()) {}

    std::optional<AdvancedStep> Run() {
        for (int s = 0; s < N; ++s) {
            for (const bool columns : {false, true}) {
                Symbol = s;
                Columns = columns;
                Eligible.clear();
                for (int line = 0; line < N; ++line) {
                    const unsigned m = PlacesIn(line);
                    const int count = std::popcount(m);
                    if (count >= 1 && count <= K) Eligible.push_back({line, m});
                }
                Chosen.clear();
                if (auto step = Choose(0, 0u)) return step;
            }
        }
        return std::nullopt;
    }

private:
    struct Line {
        int Index;
        unsigned Places;
    };

    // The base line's cell at a cross position.
    int CellAt(int line, int cross) const {
        return Columns ? P.Tab->Cell(P.Tab->ColumnUnit(line), cross) : P.Tab->Cell(P.Tab->RowUnit(line), cross);
    }
    unsigned PlacesIn(int line) const {
        unsigned m = 0;
        for (int i = 0; i < N; ++i)
            if (P.Has(CellAt(line, i), Symbol)) m |= 1u << i;
        return m;
    }

    std::optional<AdvancedStep> Choose(std::size_t from, unsigned covers) {
        if (static_cast<int>(Chosen.size()) == K) {
            if (std::popcount(covers) != K) return std::nullopt;
            return Strike(covers);
        }
        for (std::size_t i = from; i < Eligible.size(); ++i) {
            const unsigned next = covers | Eligible[i].Places;
            if (std::popcount(next) > K) continue;
            Chosen.push_back(static_cast<int>(i));
            if (auto step = Choose(i + 1, next)) return step;
            Chosen.pop_back();
        }
        return std::nullopt;
    }

    std::optional<AdvancedStep> Strike(unsigned covers) const {
        AdvancedStep step;
        unsigned bases = 0;
        for (int i : Chosen) bases |= 1u << Eligible[static_cast<std::size_t>(i)].Index;
        for (unsigned rest = covers; rest != 0; rest &= rest - 1) {
            const int cross = std::countr_zero(rest);
            for (int line = 0; line < N; ++line) {
                if ((bases >> line) & 1u) continue;
                const int cell = CellAt(line, cross);
                if (P.Has(cell, Symbol)) step.Strikes.push_back({cell, Symbol});
            }
        }
        if (step.Strikes.empty()) return std::nullopt;
        step.Kind = K == 2 ? Technique::XWing : K == 3 ? Technique::Swordfish : Technique::Jellyfish;
        step.Symbol = Symbol;
        int spanned = 0;
        for (int i : Chosen) {
            const Line& l = Eligible[static_cast<std::size_t>(i)];
            step.BaseLines.push_back(Columns ? P.Tab->ColumnUnit(l.Index) : P.Tab->RowUnit(l.Index));
            spanned += std::popcount(l.Places);
        }
        for (unsigned rest = covers; rest != 0; rest &= rest - 1) {
            const int cross = std::countr_zero(rest);
            step.CoverLines.push_back(Columns ? P.Tab->RowUnit(cross) : P.Tab->ColumnUnit(cross));
        }
        // Sorted by cell for the strikes: rows of a column cover come line by line.
        std::sort(step.Strikes.begin(), step.Strikes.end(),
                  [](const Candidate& a, const Candidate& b) { return a.Cell < b.Cell; });
        step.CellsSpanned = spanned;
        return step;
    }

    const Position& P;
    const int K;
    const int N;
    int Symbol = 0;
    bool Columns = false;
    std::vector<Line> Eligible;
    std::vector<int> Chosen;
};

} // namespace

std::optional<AdvancedStep> FindFish(const Position& p, int size) {
    if (size < 2 || size > 4) return std::nullopt;
    return FishSearch(p, size).Run();
}

} // namespace kel::advanced
