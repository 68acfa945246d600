#include "play/StepDrawing.h"

#include <algorithm>
#include <array>
#include <bit>

#include "solver/techniques/advanced/Advanced.h"

namespace kel {

namespace {
bool OneSymbol(CandidateMask mask) { return mask != 0 && (mask & (mask - 1)) == 0; }
} // namespace

std::vector<int> UnitCells(int unit, const Geometry& geo) {
    std::vector<int> cells;
    const int N = geo.N;
    if (unit < 0 || unit >= 3 * N) return cells;
    cells.reserve(static_cast<std::size_t>(N));
    for (int p = 0; p < N; ++p) {
        if (unit < N) cells.push_back(geo.CellAt(unit, p));
        else if (unit < 2 * N) cells.push_back(geo.CellAt(p, unit - N));
        else cells.push_back(geo.BlockCell(unit - 2 * N, p));
    }
    return cells;
}

StepDrawing DrawingOf(const SolveStep& step, const Geometry& geo) {
    StepDrawing d;
    const int count = geo.CellCount();
    const auto onGrid = [count](int cell) { return cell >= 1 && cell <= count; };
    // The unit's number says which line or block it is (a placement's removals along a
    // column carry the row kind but the column's number).
    d.Shaded = UnitCells(step.UnitIndex, geo);
    for (std::size_t i = 0; i < step.BecauseCount; ++i) {
        const int cell = step.Because[i];
        if (onGrid(cell)) d.Outlined.push_back(cell);
    }
    for (std::size_t i = 0; i < step.StruckCount; ++i) {
        const CellMark& m = step.Struck[i];
        if (onGrid(m.Cell) && m.Symbols != 0) d.Struck.push_back(m);
    }
    if (onGrid(step.Placed.Cell) && step.Placed.Symbols != 0) d.Placed = step.Placed;
    return d;
}

namespace {

// The symbol (0-based) a cell holds in the position, -1 when it is empty.
int HeldAt(const StepPosition& before, int cell) {
    if (cell < 1 || static_cast<std::size_t>(cell) > before.Cells.size()) return -1;
    const char c = before.Cells[static_cast<std::size_t>(cell - 1)];
    if (c == '0') return -1;
    const std::size_t i = AllSymbols.find(c);
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

// The cells that share a row, a column or a block with the cell (the cell itself not),
// row first, then column, then block; the block's cells outside the row and column.
std::vector<int> PeersOf(int cell, const Geometry& geo) {
    std::vector<int> peers;
    const int r = geo.RowOf(cell), c = geo.ColumnOf(cell), b = geo.BlockOf(cell);
    for (int q = 0; q < geo.N; ++q)
        if (geo.CellAt(r, q) != cell) peers.push_back(geo.CellAt(r, q));
    for (int q = 0; q < geo.N; ++q)
        if (geo.CellAt(q, c) != cell) peers.push_back(geo.CellAt(q, c));
    for (int q = 0; q < geo.N; ++q) {
        const int k = geo.BlockCell(b, q);
        if (geo.RowOf(k) != r && geo.ColumnOf(k) != c) peers.push_back(k);
    }
    return peers;
}

bool Sees(int a, int b, const Geometry& geo) {
    return a != b && (geo.RowOf(a) == geo.RowOf(b) || geo.ColumnOf(a) == geo.ColumnOf(b) || geo.BlockOf(a) == geo.BlockOf(b));
}

void OutlineOnce(StepDrawing& d, int cell) {
    if (std::find(d.Outlined.begin(), d.Outlined.end(), cell) == d.Outlined.end()) d.Outlined.push_back(cell);
}

// A cell left with one symbol: each other symbol struck, with a peer that holds it.
void NakedSingleReason(StepDrawing& d, const SolveStep& step, const Geometry& geo, const StepPosition& before) {
    const int cell = step.Cell;
    const auto all = static_cast<CandidateMask>((1u << geo.N) - 1);
    const auto struck = static_cast<CandidateMask>(all & ~step.Placed.Symbols);
    d.Struck = {CellMark{static_cast<std::int16_t>(cell), struck}};
    d.Outlined.clear();
    std::array<int, 16> holder{};
    holder.fill(0);
    // The cell just placed holds the symbol the step removes.
    if (step.BecauseCount > 0)
        for (int s = 0; s < geo.N; ++s)
            if (step.Symbols & (1u << s)) holder[static_cast<std::size_t>(s)] = step.Because[0];
    for (int peer : PeersOf(cell, geo)) {
        const int s = HeldAt(before, peer);
        if (s >= 0 && (struck & (1u << s)) && holder[static_cast<std::size_t>(s)] == 0)
            holder[static_cast<std::size_t>(s)] = peer;
    }
    for (int s = 0; s < geo.N; ++s)
        if (holder[static_cast<std::size_t>(s)] != 0) OutlineOnce(d, holder[static_cast<std::size_t>(s)]);
}

// A hidden single: in every other empty cell of the unit the symbol is struck, and the
// fewest peers holding the symbol that rule it out of all of them are outlined (each time
// the one that rules it out of most cells still to explain).
void HiddenSingleReason(StepDrawing& d, const SolveStep& step, const Geometry& geo, const StepPosition& before) {
    int symbol = 0;
    while (symbol < geo.N && !(step.Placed.Symbols & (1u << symbol))) ++symbol;
    if (symbol >= geo.N) return;
    const auto mask = static_cast<CandidateMask>(1u << symbol);
    std::vector<int> open;
    for (int k : d.Shaded)
        if (k != step.Placed.Cell && HeldAt(before, k) < 0) open.push_back(k);
    for (int k : open) d.Struck.push_back(CellMark{static_cast<std::int16_t>(k), mask});
    std::vector<int> holders;
    for (int k = 1; k <= geo.CellCount(); ++k)
        if (HeldAt(before, k) == symbol) holders.push_back(k);
    std::vector<bool> explained(open.size(), false);
    for (;;) {
        int best = 0, bestCount = 0;
        for (int h : holders) {
            int count = 0;
            for (std::size_t i = 0; i < open.size(); ++i)
                if (!explained[i] && Sees(h, open[i], geo)) ++count;
            if (count > bestCount) {
                best = h;
                bestCount = count;
            }
        }
        if (bestCount == 0) break;
        OutlineOnce(d, best);
        for (std::size_t i = 0; i < open.size(); ++i)
            if (Sees(best, open[i], geo)) explained[i] = true;
    }
}

} // namespace

StepDrawing DrawingOf(const SolveStep& step, const Geometry& geo, const StepPosition& before) {
    StepDrawing d = DrawingOf(step, geo);
    if (step.Entry == Method::TrialPlacement) {
        d.Chain = TrialChains(step, geo, before);
        return d;
    }
    const bool onGrid = step.Cell >= 1 && step.Cell <= geo.CellCount();
    if (!onGrid || !OneSymbol(step.Placed.Symbols) || step.Unit == UnitKind::None) return d;
    if (step.Entry == Method::Placement) NakedSingleReason(d, step, geo, before);
    else if (step.Entry == Method::HiddenSingles) HiddenSingleReason(d, step, geo, before);
    return d;
}

StepDrawing DrawingOf(const std::vector<SolveStep>& steps, std::size_t index, int blockSize) {
    if (index >= steps.size()) return {};
    return DrawingOf(steps[index], Geometry(blockSize), PositionBefore(steps, index, blockSize));
}

namespace {

// Adds a struck candidate to the cell's mark (one mark per cell, in the order first struck).
void StrikeInto(StepDrawing& d, int cell, int symbol) {
    const auto bit = static_cast<CandidateMask>(1u << symbol);
    for (CellMark& m : d.Struck)
        if (m.Cell == cell) {
            m.Symbols = static_cast<CandidateMask>(m.Symbols | bit);
            return;
        }
    d.Struck.push_back(CellMark{static_cast<std::int16_t>(cell), bit});
}

struct AdvancedReader {
    const Geometry& Geo;
    bool Cell(int k) const { return k >= 1 && k <= Geo.CellCount(); }
    bool Symbol(int s) const { return s >= 0 && s < Geo.N; }
    bool Candidate(const advanced::Candidate& c) const { return Cell(c.Cell) && Symbol(c.Symbol); }
    bool Unit(int u) const { return u >= 0 && u < 3 * Geo.N; }
    std::vector<int> Units(const std::vector<int>& units) const {
        std::vector<int> kept;
        for (int u : units)
            if (Unit(u)) kept.push_back(u);
        return kept;
    }
    std::vector<int> Cells(const std::vector<int>& cells) const {
        std::vector<int> kept;
        for (int k : cells)
            if (Cell(k)) kept.push_back(k);
        return kept;
    }
};

// The links from the start in order, and the candidates coloured by their place in the
// chain: the start and every second candidate after it in one colour, the others in the
// other (a candidate met twice keeps its first colour).
void ChainLinks(StepDrawing& d, const AdvancedReader& in, const advanced::Candidate& start,
                const std::vector<advanced::Link>& links, bool colour) {
    advanced::Candidate from = start;
    bool odd = false;
    const auto paint = [&d](const advanced::Candidate& c, bool b) {
        const DrawnCandidate dc{c.Cell, c.Symbol};
        if (std::find(d.ColourA.begin(), d.ColourA.end(), dc) != d.ColourA.end() ||
            std::find(d.ColourB.begin(), d.ColourB.end(), dc) != d.ColourB.end())
            return;
        (b ? d.ColourB : d.ColourA).push_back(dc);
    };
    if (colour && in.Candidate(start)) paint(start, false);
    for (const advanced::Link& link : links) {
        odd = !odd;
        if (in.Candidate(from) && in.Candidate(link.To))
            d.Links.push_back(DrawnLink{{from.Cell, from.Symbol}, {link.To.Cell, link.To.Symbol}, link.Strong});
        if (colour && in.Candidate(link.To)) paint(link.To, odd);
        from = link.To;
    }
}

// One chain of implications, numbered from its assumption (1).
void ChainOf(StepDrawing& d, const AdvancedReader& in, const advanced::Candidate& assumption,
             const std::vector<advanced::Implication>& implications, int branch) {
    int number = 1;
    if (in.Candidate(assumption)) d.Chain.push_back(ChainCell{assumption.Cell, assumption.Symbol, number, branch, false});
    for (const advanced::Implication& i : implications) {
        ++number;
        if (i.Within >= 0 && i.Placed.Cell == 0) {
            if (!in.Symbol(i.Placed.Symbol)) continue;
            for (int k : in.Cells(i.Places)) d.Chain.push_back(ChainCell{k, i.Placed.Symbol, number, branch, true});
        } else if (in.Candidate(i.Placed)) {
            d.Chain.push_back(ChainCell{i.Placed.Cell, i.Placed.Symbol, number, branch, false});
        }
    }
}

} // namespace

StepDrawing DrawingOf(const advanced::AdvancedStep& step, const Geometry& geo, const advanced::Position* before) {
    using advanced::Technique;
    StepDrawing d;
    const AdvancedReader in{geo};
    for (const advanced::Candidate& c : step.Strikes)
        if (in.Candidate(c)) StrikeInto(d, c.Cell, c.Symbol);
    switch (step.Kind) {
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
        d.BaseLines = in.Units(step.BaseLines);
        d.CoverLines = in.Units(step.CoverLines);
        if (before && before->N() == geo.N && in.Symbol(step.Symbol))
            for (int u : d.BaseLines)
                for (int k : UnitCells(u, geo))
                    if (before->Has(k, step.Symbol)) OutlineOnce(d, k);
        break;
    case Technique::XYWing:
    case Technique::XYZWing:
        if (in.Cell(step.Pivot)) d.Pivot = step.Pivot;
        d.Pincers = in.Cells(step.Pincers);
        break;
    case Technique::WWing:
        d.Pincers = in.Cells(step.Pincers);
        ChainLinks(d, in, step.Start, step.Links, false);
        break;
    case Technique::SimpleColouring:
        if (!in.Symbol(step.Symbol)) break;
        for (int k : in.Cells(step.ColourA)) d.ColourA.push_back({k, step.Symbol});
        for (int k : in.Cells(step.ColourB)) d.ColourB.push_back({k, step.Symbol});
        // Each strong link joins Pincers[i] and Links[i].To.
        for (std::size_t i = 0; i < step.Links.size() && i < step.Pincers.size(); ++i)
            if (in.Cell(step.Pincers[i]) && in.Candidate(step.Links[i].To))
                d.Links.push_back(DrawnLink{{step.Pincers[i], step.Symbol}, {step.Links[i].To.Cell, step.Links[i].To.Symbol}, true});
        break;
    case Technique::UniqueRectangle:
        d.Outlined = in.Cells(step.Corners);
        break;
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::AlternatingChain:
        ChainLinks(d, in, step.Start, step.Links, true);
        break;
    case Technique::ForcingChain:
        if (step.Branches.empty()) {
            ChainOf(d, in, step.Start, step.Implications, 0);
            const int last = d.Chain.empty() ? 1 : d.Chain.back().Number + 1;
            if (in.Cell(step.EmptyCell)) d.Chain.push_back(ChainCell{step.EmptyCell, -1, last, 0, false});
            else if (in.Unit(step.EmptyUnit)) d.Shaded = UnitCells(step.EmptyUnit, geo);
        } else {
            for (std::size_t b = 0; b < step.Branches.size(); ++b)
                ChainOf(d, in, step.Branches[b].Assumption, step.Branches[b].Implications, static_cast<int>(b));
        }
        break;
    }
    return d;
}

namespace {

// The peers in the order a placement strikes them: the block, then the rest of the row,
// then the rest of the column, each in cell order.
std::vector<int> PeersInStrikeOrder(int k, const Geometry& geo) {
    std::vector<int> peers;
    const int N = geo.N, r = geo.RowOf(k), c = geo.ColumnOf(k), b = geo.BlockOf(k);
    std::vector<int> block;
    for (int q = 0; q < N; ++q) block.push_back(geo.BlockCell(b, q));
    std::sort(block.begin(), block.end());
    for (int p : block)
        if (p != k) peers.push_back(p);
    for (int q = 0; q < N; ++q)
        if (geo.BlockOf(geo.CellAt(r, q)) != b) peers.push_back(geo.CellAt(r, q));
    for (int q = 0; q < N; ++q)
        if (geo.BlockOf(geo.CellAt(q, c)) != b) peers.push_back(geo.CellAt(q, c));
    return peers;
}

bool Fits(const StepPosition& before, const Geometry& geo) {
    return before.Cells.size() == static_cast<std::size_t>(geo.CellCount()) &&
           before.Candidates.size() == static_cast<std::size_t>(geo.CellCount()) + 1;
}

// Assumes `symbol` in `cell` and places what it forces as a trial does, until a cell is
// left without a candidate or, with `target`, that cell is left with one symbol. The
// chain that leads there (numbered from the assumption, in the order made) is added to
// the drawing as branch `branch`; false, adding nothing, when neither happens or the
// target takes another symbol than `targetSymbol`.
bool ChainFrom(StepDrawing& d, const StepPosition& before, const Geometry& geo, int cell, int symbol, int target,
               int targetSymbol, int branch) {
    const int count = geo.CellCount(), N = geo.N;
    std::vector<CandidateMask> cand(before.Candidates);
    std::vector<bool> open(static_cast<std::size_t>(count) + 1, false), waiting(open);
    for (int k = 1; k <= count; ++k) open[static_cast<std::size_t>(k)] = before.Cells[static_cast<std::size_t>(k - 1)] == '0';
    // by[k * N + symbol]: the placement that struck the symbol from cell k.
    std::vector<int> by(static_cast<std::size_t>((count + 1) * N), -1);
    struct Made {
        int Cell;
        int Symbol;
        std::vector<int> Deps;
    };
    std::vector<Made> made;
    const auto causes = [&](int k) {
        std::vector<int> deps;
        for (int t = 0; t < N; ++t)
            if ((before.Candidates[static_cast<std::size_t>(k)] & (1u << t)) && !(cand[static_cast<std::size_t>(k)] & (1u << t)))
                deps.push_back(by[static_cast<std::size_t>(k * N + t)]);
        return deps;
    };
    made.push_back(Made{cell, symbol, {}});
    cand[static_cast<std::size_t>(cell)] = static_cast<CandidateMask>(1u << symbol);
    open[static_cast<std::size_t>(cell)] = false;
    std::vector<int> stack{0};
    int last = 0;  // the cell the chain ends on
    int lastSymbol = -1;
    std::vector<int> lastDeps;
    while (!stack.empty() && last == 0) {
        const int m = stack.back();
        stack.pop_back();
        const int from = made[static_cast<std::size_t>(m)].Cell;
        open[static_cast<std::size_t>(from)] = false;
        const int s = made[static_cast<std::size_t>(m)].Symbol;
        const auto bit = static_cast<CandidateMask>(1u << s);
        for (int p : PeersInStrikeOrder(from, geo)) {
            if (!open[static_cast<std::size_t>(p)] || !(cand[static_cast<std::size_t>(p)] & bit)) continue;
            cand[static_cast<std::size_t>(p)] = static_cast<CandidateMask>(cand[static_cast<std::size_t>(p)] & ~bit);
            by[static_cast<std::size_t>(p * N + s)] = m;
            const CandidateMask left = cand[static_cast<std::size_t>(p)];
            // A cell left with one symbol still waits for its turn; a peer placed with
            // that symbol before it leaves it without a candidate.
            if (left != 0 && (!OneSymbol(left) || waiting[static_cast<std::size_t>(p)])) continue;
            if (left == 0 || p == target) {
                last = p;
                lastSymbol = left == 0 ? -1 : std::countr_zero(static_cast<unsigned>(left));
                lastDeps = causes(p);
                break;
            }
            waiting[static_cast<std::size_t>(p)] = true;
            made.push_back(Made{p, std::countr_zero(static_cast<unsigned>(left)), causes(p)});
            stack.push_back(static_cast<int>(made.size()) - 1);
        }
    }
    if (last == 0 || (lastSymbol >= 0 && lastSymbol != targetSymbol)) return false;
    // The placements the last cell needs, back to the assumption, in the order made.
    std::vector<bool> needed(made.size(), false);
    needed[0] = true;
    std::vector<int> work = lastDeps;
    while (!work.empty()) {
        const int i = work.back();
        work.pop_back();
        if (i < 0 || needed[static_cast<std::size_t>(i)]) continue;
        needed[static_cast<std::size_t>(i)] = true;
        for (int dep : made[static_cast<std::size_t>(i)].Deps) work.push_back(dep);
    }
    int number = 0;
    for (std::size_t i = 0; i < made.size(); ++i)
        if (needed[i]) d.Chain.push_back(ChainCell{made[i].Cell, made[i].Symbol, ++number, branch, false});
    d.Chain.push_back(ChainCell{last, lastSymbol, number + 1, branch, false});
    return true;
}

} // namespace

StepDrawing TrialDrawing(const StepPosition& before, int cell, CandidateMask struck, const Geometry& geo) {
    StepDrawing d;
    const int count = geo.CellCount(), N = geo.N;
    if (cell < 1 || cell > count || !Fits(before, geo)) return d;
    struck = static_cast<CandidateMask>(struck & ((1u << N) - 1));
    if (struck == 0) return d;
    d.Struck = {CellMark{static_cast<std::int16_t>(cell), struck}};
    if (before.Cells[static_cast<std::size_t>(cell - 1)] != '0') return d;
    int branch = 0;
    for (int s = 0; s < N; ++s)
        if ((struck & (1u << s)) && (before.Candidates[static_cast<std::size_t>(cell)] & (1u << s)) &&
            ChainFrom(d, before, geo, cell, s, 0, -1, branch))
            ++branch;
    return d;
}

std::vector<ChainCell> TrialChains(const SolveStep& step, const Geometry& geo, const StepPosition& before) {
    StepDrawing d;
    const int count = geo.CellCount();
    const int tried = step.BecauseCount > 0 ? step.Because[0] : 0;
    const int forced = step.Placed.Cell;
    if (step.Entry != Method::TrialPlacement || tried < 1 || tried > count || forced < 1 || forced > count ||
        !OneSymbol(step.Placed.Symbols) || !Fits(before, geo) || before.Cells[static_cast<std::size_t>(tried - 1)] != '0')
        return {};
    const int symbol = std::countr_zero(static_cast<unsigned>(step.Placed.Symbols));
    const auto candidates = static_cast<CandidateMask>(step.Tried != 0 ? step.Tried : before.Candidates[static_cast<std::size_t>(tried)]);
    int branch = 0;
    for (int s = 0; s < geo.N; ++s) {
        if (!(candidates & (1u << s))) continue;
        // The tried symbol may be the forced cell's own (the tried cell forced itself).
        if (tried == forced && s == symbol) {
            d.Chain.push_back(ChainCell{tried, s, 1, branch++, false});
            continue;
        }
        if (ChainFrom(d, before, geo, tried, s, forced, symbol, branch)) ++branch;
    }
    return d.Chain;
}

std::optional<std::size_t> HintStepOf(const std::vector<SolveStep>& steps, int cell) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const SolveStep& s = steps[i];
        // The placement that follows a hint step is no reason of its own.
        if (!s.Counts || (s.Entry == Method::Placement && s.Unit == UnitKind::None)) continue;
        if (s.Placed.Cell == cell && OneSymbol(s.Placed.Symbols)) return i;
        // A peer left with one symbol by a placement, a naked pair or a confinement.
        if (s.Cell == cell && OneSymbol(s.Left)) return i;
    }
    return std::nullopt;
}

StepDrawing WalkDrawing(const SolveReport& report, std::size_t index, const StepPosition& before) {
    const SolveStep& step = report.Steps[index];
    const Geometry geo(report.BlockSize);
    const advanced::AdvancedStep* tier = report.TierStepOf(step);
    if (!tier) return DrawingOf(step, geo, before);
    // The position before the step as the tier reads it: a placed cell holds its symbol alone.
    advanced::Position position(report.BlockSize);
    for (int k = 1; k <= position.Cells(); ++k) {
        const auto at = static_cast<std::size_t>(k);
        const char placed = k - 1 < static_cast<int>(before.Cells.size()) ? before.Cells[at - 1] : '0';
        const std::size_t symbol = placed == '0' ? std::string_view::npos : AllSymbols.find(placed);
        position.Solved[at] = symbol != std::string_view::npos;
        position.Candidates[at] = position.Solved[at] ? static_cast<CandidateMask>(1u << symbol)
                                  : at < before.Candidates.size() ? before.Candidates[at]
                                                                  : CandidateMask{0};
    }
    return DrawingOf(*tier, geo, &position);
}

} // namespace kel
