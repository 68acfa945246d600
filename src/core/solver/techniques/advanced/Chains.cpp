// Alternating inference chains: X-chains, XY-chains and general ones.
//
// A candidate is a symbol in an open cell. A strong link joins two candidates of which
// one at least is true: the two symbols of a cell with two candidates (bivalue), or the
// two places of a symbol in a unit that holds it twice (bilocation). A weak link joins
// two candidates that are not both true: two symbols of a cell, or one symbol in two
// cells that see each other; every strong link can serve as a weak one. A chain starts
// and ends with a strong link and alternates: if its first candidate is false, the next
// is true, the next false, ... and the last true. So the first or the last is true, and:
// - with one symbol at both ends in two cells, the symbol leaves every cell seeing both;
// - with two symbols in one cell, the cell's other candidates go;
// - with two symbols in two cells that see each other, each end's symbol leaves the
//   other end's cell.
// The implications hold link by link, so a chain that passes a candidate twice proves
// as much as one that does not.
//
// X-chains use one symbol's links only (bilocation strong, between cells weak);
// XY-chains use bivalue cells as strong links and one symbol between cells as weak ones;
// general chains use all links. The search is breadth first from each candidate (cells
// then symbols in order) over the link kinds allowed, with the links of a candidate in a
// fixed order, for chains of 3 links up to the bound: the step is the shortest chain
// that strikes something, the earliest start among the shortest.
#include <algorithm>
#include <bit>
#include <deque>

#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

namespace {

constexpr int Slot(int cell, int symbol) { return cell * GridTables::MaxSide + symbol; }
constexpr Candidate Of(int slot) { return {slot / GridTables::MaxSide, slot % GridTables::MaxSide}; }

class ChainSearch {
public:
    ChainSearch(const Position& p, Technique kind) : P(p), Kind(kind) {
        const std::size_t slots = static_cast<std::size_t>(Slot(p.Cells() + 1, 0));
        Strong.resize(slots);
        Weak.resize(slots);
        Seen.assign(2 * slots, 0);
        Parent.assign(2 * slots, -1);
        Depth.assign(2 * slots, 0);
        Build();
    }

    std::optional<AdvancedStep> Run(int maxLinks) {
        std::optional<AdvancedStep> best;
        int bound = maxLinks;
        for (int start : Starts) {
            if (auto step = From(start, bound)) {
                bound = static_cast<int>(step->Links.size()) - 2;
                best = std::move(step);
                if (bound < 3) break;
            }
        }
        return best;
    }

private:
    bool AllowsBivalue() const { return Kind != Technique::XChain; }
    bool AllowsBilocation() const { return Kind != Technique::XYChain; }
    bool AllowsInCellWeak() const { return Kind == Technique::AlternatingChain; }

    void Build() {
        const int N = P.N();
        for (int k = 1; k <= P.Cells(); ++k) {
            if (!P.Open(k)) continue;
            const unsigned m = P.At(k);
            for (unsigned rest = m; rest != 0; rest &= rest - 1) {
                const int s = std::countr_zero(rest);
                const int slot = Slot(k, s);
                Starts.push_back(slot);
                auto& strong = Strong[static_cast<std::size_t>(slot)];
                auto& weak = Weak[static_cast<std::size_t>(slot)];
                if (std::popcount(m) == 2 && AllowsBivalue()) strong.push_back(Slot(k, std::countr_zero(m & ~(1u << s))));
                if (AllowsBilocation()) {
                    const auto& place = P.Tab->Of[static_cast<std::size_t>(k)];
                    for (const int u : {int{place.Row}, int{place.Column}, int{place.Block}}) {
                        int other = 0, count = 0;
                        for (int i = 0; i < N; ++i) {
                            const int c = P.Tab->Cell(u, i);
                            if (((P.At(c) >> s) & 1u) == 0) continue;
                            ++count;
                            if (!P.Open(c)) count = 3;
                            if (c != k) other = c;
                        }
                        if (count == 2 && std::find(strong.begin(), strong.end(), Slot(other, s)) == strong.end())
                            strong.push_back(Slot(other, s));
                    }
                }
                if (AllowsInCellWeak())
                    for (unsigned o = m & ~(1u << s); o != 0; o &= o - 1) weak.push_back(Slot(k, std::countr_zero(o)));
                if (Kind == Technique::XYChain && std::popcount(m) != 2) continue;  // weak links lead to pairs only
                for (int c = 1; c <= P.Cells(); ++c) {
                    if (!P.Has(c, s) || !P.Sees(k, c)) continue;
                    if (Kind == Technique::XYChain && std::popcount(static_cast<unsigned>(P.At(c))) != 2) continue;
                    weak.push_back(Slot(c, s));
                }
            }
        }
    }

    // Breadth first from the start over states (candidate, whether the last link was
    // strong); chains of fewer than `bound` + 1 links.
    std::optional<AdvancedStep> From(int start, int bound) {
        ++Stamp;
        std::deque<int> queue;
        const int first = 2 * start;  // after a weak link: the next must be strong
        Seen[static_cast<std::size_t>(first)] = Stamp;
        Depth[static_cast<std::size_t>(first)] = 0;
        Parent[static_cast<std::size_t>(first)] = -1;
        queue.push_back(first);
        while (!queue.empty()) {
            const int state = queue.front();
            queue.pop_front();
            const int slot = state / 2;
            const bool afterStrong = state % 2 == 1;
            const int depth = Depth[static_cast<std::size_t>(state)];
            if (afterStrong && depth >= 3 && slot != start) {
                if (auto step = Conclude(start, state)) return step;
            }
            if (depth >= bound) continue;
            auto visit = [&](int to, bool strong) {
                if (to == start) return;  // a chain shown passes its first candidate once
                const int next = 2 * to + (strong ? 1 : 0);
                if (Seen[static_cast<std::size_t>(next)] == Stamp) return;
                Seen[static_cast<std::size_t>(next)] = Stamp;
                Parent[static_cast<std::size_t>(next)] = state;
                Depth[static_cast<std::size_t>(next)] = depth + 1;
                queue.push_back(next);
            };
            if (afterStrong) {
                for (int to : Strong[static_cast<std::size_t>(slot)])
                    if (Kind == Technique::XYChain ? to / GridTables::MaxSide != slot / GridTables::MaxSide : true) visit(to, false);
                for (int to : Weak[static_cast<std::size_t>(slot)]) visit(to, false);
            } else {
                for (int to : Strong[static_cast<std::size_t>(slot)]) visit(to, true);
            }
        }
        return std::nullopt;
    }

    std::optional<AdvancedStep> Conclude(int start, int endState) const {
        const Candidate a = Of(start), b = Of(endState / 2);
        AdvancedStep step;
        if (a.Symbol == b.Symbol) {
            for (int k = 1; k <= P.Cells(); ++k)
                if (k != a.Cell && k != b.Cell && P.Has(k, a.Symbol) && P.Sees(k, a.Cell) && P.Sees(k, b.Cell))
                    step.Strikes.push_back({k, a.Symbol});
        } else if (a.Cell == b.Cell) {
            for (unsigned rest = P.At(a.Cell) & ~((1u << a.Symbol) | (1u << b.Symbol)); rest != 0; rest &= rest - 1)
                step.Strikes.push_back({a.Cell, std::countr_zero(rest)});
        } else if (P.Sees(a.Cell, b.Cell)) {
            if (P.Has(a.Cell, b.Symbol)) step.Strikes.push_back({a.Cell, b.Symbol});
            if (P.Has(b.Cell, a.Symbol)) step.Strikes.push_back({b.Cell, a.Symbol});
        }
        if (step.Strikes.empty()) return std::nullopt;
        step.Kind = Kind;
        step.Start = a;
        for (int s = endState; Parent[static_cast<std::size_t>(s)] >= 0; s = Parent[static_cast<std::size_t>(s)])
            step.Links.push_back({Of(s / 2), s % 2 == 1});
        std::reverse(step.Links.begin(), step.Links.end());
        if (Kind == Technique::XChain) step.Symbol = a.Symbol;
        std::sort(step.Strikes.begin(), step.Strikes.end(),
                  [](const Candidate& x, const Candidate& y) { return x.Cell != y.Cell ? x.Cell < y.Cell : x.Symbol < y.Symbol; });
        MeasureSpan(step);
        return step;
    }

    const Position& P;
    const Technique Kind;
    std::vector<int> Starts;
    std::vector<std::vector<int>> Strong, Weak;
    std::vector<int> Seen, Parent, Depth;
    int Stamp = 0;
};

} // namespace

std::optional<AdvancedStep> FindChain(const Position& p, Technique kind, int maxLinks) {
    if (kind != Technique::XChain && kind != Technique::XYChain && kind != Technique::AlternatingChain) return std::nullopt;
    return ChainSearch(p, kind).Run(maxLinks);
}

} // namespace kel::advanced
