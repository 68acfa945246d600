// The tier's entry: the techniques in a fixed order, cheapest first, and the log's words.
//
// Order: X-Wing, Swordfish, Jellyfish, XY-Wing, XYZ-Wing, W-Wing, simple colouring, unique
// rectangle (only on a puzzle proved to have one solution), X-chain, XY-chain, alternating
// inference chain, forcing chain (a contradiction; a cell forcing chain; a unit forcing
// chain: the smallest of them, in this order, where the one before spans too many cells). The first technique that strikes a candidate gives the
// step; each technique's own order is stated in its file. A step whose pattern spans more
// than AdvancedOptions::PreferredSpan cells (30) gives way to the first later one that
// spans no more; where none does, the step that spans the fewest is given.
//
// The log's words follow the solving log: a section "Solving using <technique>" and one
// line per step naming the technique, its cells ("[A4]": row letter, column number) and
// what it removes.
#include <bit>

#include "solver/SolverText.h"
#include "solver/techniques/advanced/Advanced.h"

namespace kel::advanced {

std::string_view TechniqueName(Technique t) {
    switch (t) {
    case Technique::XWing: return "X-Wing";
    case Technique::Swordfish: return "Swordfish";
    case Technique::Jellyfish: return "Jellyfish";
    case Technique::XYWing: return "XY-Wing";
    case Technique::XYZWing: return "XYZ-Wing";
    case Technique::WWing: return "W-Wing";
    case Technique::SimpleColouring: return "simple colouring";
    case Technique::UniqueRectangle: return "unique rectangle";
    case Technique::XChain: return "X-chain";
    case Technique::XYChain: return "XY-chain";
    case Technique::AlternatingChain: return "alternating inference chain";
    case Technique::ForcingChain: return "forcing chain";
    }
    return {};
}

std::string SectionHeader(Technique t) { return "Solving using " + std::string(TechniqueName(t)); }

std::optional<AdvancedStep> FindAdvancedStep(const Position& p, const AdvancedOptions& o) {
    // A step spanning more cells than the player can follow is kept back while a later
    // technique may find a smaller one; the smallest of those kept back comes last.
    std::optional<AdvancedStep> kept;
    auto take = [&](std::optional<AdvancedStep> step) {
        if (!step) return false;
        if (o.PreferredSpan <= 0 || step->CellsSpanned <= o.PreferredSpan) {
            kept = std::move(step);
            return true;
        }
        if (!kept || step->CellsSpanned < kept->CellsSpanned) kept = std::move(step);
        return false;
    };
    for (int size = 2; size <= 4; ++size) {
        const auto kind = static_cast<Technique>(static_cast<int>(Technique::XWing) + size - 2);
        if (o.Allows(kind) && take(FindFish(p, size))) return kept;
    }
    if (o.Allows(Technique::XYWing) && take(FindXYWing(p))) return kept;
    if (o.Allows(Technique::XYZWing) && take(FindXYZWing(p))) return kept;
    if (o.Allows(Technique::WWing) && take(FindWWing(p))) return kept;
    if (o.Allows(Technique::SimpleColouring) && take(FindSimpleColouring(p))) return kept;
    if (o.UniqueSolution && o.Allows(Technique::UniqueRectangle) && take(FindUniqueRectangle(p))) return kept;
    for (const Technique kind : {Technique::XChain, Technique::XYChain, Technique::AlternatingChain})
        if (o.Allows(kind) && take(FindChain(p, kind, o.MaxChainLinks))) return kept;
    if (o.Allows(Technique::ForcingChain)) {
        std::optional<AdvancedStep> contradiction = FindForcingChain(p, o.MaxImplications, o.ForcingConfinements);
        const bool cellTried = !contradiction || !contradiction->Branches.empty();
        if (take(std::move(contradiction))) return kept;
        // A contradiction too large to show gives way to a smaller cell or unit forcing chain.
        if (!cellTried && take(FindCellForcingChain(p, o.MaxImplications, o.ForcingConfinements))) return kept;
        if (take(FindUnitForcingChain(p, o.MaxImplications, o.ForcingConfinements))) return kept;
    }
    return kept;
}

namespace {

class Words {
public:
    Words(const Position& p, std::string& out) : P(p), Out(out) {}

    void Cell(int cell) {
        Out += '[';
        AppendCellName(Out, cell, P.N());
        Out += ']';
    }
    void Symbol(int s) { Out += AllSymbols[static_cast<std::size_t>(s)]; }
    void Mask(unsigned m) { AppendMask(Out, static_cast<CandidateMask>(m)); }
    // "[A1]", "[A1] and [B2]", "[A1], [B2] and [C3]".
    void Cells(const std::vector<int>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) Out += i + 1 == cells.size() ? " and " : ", ";
            Cell(cells[i]);
        }
    }
    // "row A", "column 7", "block [A1]".
    void Unit(int u) {
        const int N = P.N();
        if (u < N) {
            Out += "row ";
            Out += static_cast<char>('A' + u);
        } else if (u < 2 * N) {
            Out += "column ";
            AppendNumber(Out, static_cast<std::int64_t>(u - N + 1));
        } else {
            Out += "block ";
            Cell(P.Tab->Cell(u, 0));
        }
    }
    // "rows A and E", "columns 2, 5 and 7".
    void Lines(const std::vector<int>& units) {
        const int N = P.N();
        Out += units.front() < N ? "rows " : "columns ";
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (i > 0) Out += i + 1 == units.size() ? " and " : ", ";
            if (units[i] < N) Out += static_cast<char>('A' + units[i]);
            else AppendNumber(Out, static_cast<std::int64_t>(units[i] - N + 1));
        }
    }
    // "5 in [A1]".
    void Node(const Candidate& c) {
        Symbol(c.Symbol);
        Out += " in ";
        Cell(c.Cell);
    }
    // "[A7] is 5, [C2] is 1 (only place in row C), 6 in block [D4] is only in row E, ".
    void Chain(const std::vector<Implication>& implications) {
        for (const Implication& i : implications) {
            if (i.Within >= 0) {
                Symbol(i.Placed.Symbol);
                Out += " in ";
                Unit(i.Unit);
                Out += " is only in ";
                Unit(i.Within);
                Out += ", ";
                continue;
            }
            Cell(i.Placed.Cell);
            Out += " is ";
            Symbol(i.Placed.Symbol);
            if (i.Unit >= 0) {
                Out += " (only place in ";
                Unit(i.Unit);
                Out += ")";
            }
            Out += ", ";
        }
    }
    // ": removing 5 from [B2] and [C7], 3 from [A4]".
    void Removal(const std::vector<Candidate>& strikes) {
        Out += ": removing ";
        bool first = true;
        for (int s = 0; s < P.N(); ++s) {
            std::vector<int> cells;
            for (const Candidate& c : strikes)
                if (c.Symbol == s) cells.push_back(c.Cell);
            if (cells.empty()) continue;
            if (!first) Out += ", ";
            first = false;
            Symbol(s);
            Out += " from ";
            Cells(cells);
        }
    }

private:
    const Position& P;
    std::string& Out;
};

} // namespace

std::string StepText(const Position& p, const AdvancedStep& step) {
    std::string out(TechniqueName(step.Kind));
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    Words w(p, out);
    switch (step.Kind) {
    case Technique::XWing:
    case Technique::Swordfish:
    case Technique::Jellyfish:
        out += " on ";
        w.Symbol(step.Symbol);
        out += " in ";
        w.Lines(step.BaseLines);
        out += " covers ";
        w.Lines(step.CoverLines);
        break;
    case Technique::XYWing:
    case Technique::XYZWing:
    {
        // A cell with its candidates: "[A1] (12)".
        const auto withCandidates = [&](int cell) {
            w.Cell(cell);
            out += " (";
            w.Mask(p.At(cell));
            out += ")";
        };
        out += " with pivot ";
        withCandidates(step.Pivot);
        out += " and pincers ";
        withCandidates(step.Pincers[0]);
        out += " and ";
        withCandidates(step.Pincers[1]);
        break;
    }
    case Technique::WWing:
        out += " on ";
        w.Cells(step.Pincers);
        out += " (";
        w.Mask(p.At(step.Pincers[0]));
        out += ") linked by ";
        w.Symbol(step.Start.Symbol);
        out += " in ";
        w.Cell(step.Links[0].To.Cell);
        out += " and ";
        w.Cell(step.Links[1].To.Cell);
        break;
    case Technique::SimpleColouring:
        out += " on ";
        w.Symbol(step.Symbol);
        out += ": ";
        w.Cells(step.ColourA);
        out += " against ";
        w.Cells(step.ColourB);
        out += step.Wrap ? ", one colour sees itself" : ", cells see both colours";
        break;
    case Technique::UniqueRectangle:
        out += " ";
        w.Cells({step.Corners[0], step.Corners[1], step.Corners[2]});
        out += " with ";
        w.Mask(p.At(step.Corners[0]));
        out += " and ";
        w.Cell(step.Corners[3]);
        break;
    case Technique::XChain:
    case Technique::XYChain:
    case Technique::AlternatingChain:
        out += " ";
        w.Node(step.Start);
        for (const Link& l : step.Links) {
            out += l.Strong ? " = " : " - ";
            w.Node(l.To);
        }
        break;
    case Technique::ForcingChain:
        if (!step.Branches.empty()) {
            out = "Forcing chain from ";
            if (step.ForcingUnit >= 0) {
                w.Symbol(step.Start.Symbol);
                out += " in ";
                w.Unit(step.ForcingUnit);
            } else {
                w.Cell(step.Start.Cell);
            }
            const Candidate target = step.Strikes.front();
            for (std::size_t b = 0; b < step.Branches.size(); ++b) {
                out += b == 0 ? ": if " : "; if ";
                w.Cell(step.Branches[b].Assumption.Cell);
                out += " were ";
                w.Symbol(step.Branches[b].Assumption.Symbol);
                out += ", then ";
                w.Chain(step.Branches[b].Implications);
                out += "and ";
                w.Cell(target.Cell);
                out += " loses ";
                w.Symbol(target.Symbol);
            }
            break;
        }
        out = "Forcing chain: if ";
        w.Cell(step.Start.Cell);
        out += " were ";
        w.Symbol(step.Start.Symbol);
        out += ", then ";
        w.Chain(step.Implications);
        if (step.EmptyUnit >= 0) {
            out += "and ";
            w.Unit(step.EmptyUnit);
            out += " has no place left for ";
            w.Symbol(step.EmptySymbol);
        } else {
            out += "and ";
            w.Cell(step.EmptyCell);
            out += " has no candidate left";
        }
        break;
    }
    w.Removal(step.Strikes);
    return out;
}

} // namespace kel::advanced
