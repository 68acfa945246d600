// The drawing of every kind of step of the advanced tier, from the step the technique
// finds on a small position: the pattern's parts in their fields and the strikes crossed
// out; and the chains rebuilt for a trial placement's hint, from the position before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "advanced/AdvancedFixture.h"
#include "model/Geometry.h"
#include "play/SolveWalk.h"
#include "play/StepDrawing.h"
#include "solver/Solver.h"

namespace kel::test {
namespace {

using namespace kel::advanced;

// The drawing's candidates as "A1:1 E5:1", in the drawing's order.
std::string Candidates(const Grid& g, const std::vector<DrawnCandidate>& cs) {
    std::string out;
    for (const DrawnCandidate& c : cs) out += (out.empty() ? "" : " ") + g.Text({c.Cell, c.Symbol});
    return out;
}
// Links as "A1:1=A5:1" (strong) and "A1:1-A5:1" (weak).
std::string Links(const Grid& g, const std::vector<DrawnLink>& links) {
    std::string out;
    for (const DrawnLink& l : links)
        out += (out.empty() ? "" : " ") + g.Text({l.From.Cell, l.From.Symbol}) + (l.Strong ? "=" : "-") +
               g.Text({l.To.Cell, l.To.Symbol});
    return out;
}
// The chain as "1:A1:1 2:A2:3 3:A3:-", with "b1/" before a later branch's cells and "~"
// after a confinement's place.
std::string Chain(const Grid& g, const std::vector<ChainCell>& chain) {
    std::string out;
    for (const ChainCell& c : chain) {
        out += out.empty() ? "" : " ";
        if (c.Branch > 0) out += "b" + std::to_string(c.Branch) + "/";
        out += std::to_string(c.Number) + ":" + g.Name(c.Cell) + ":" +
               (c.Symbol < 0 ? std::string("-") : std::string(1, AllSymbols[static_cast<size_t>(c.Symbol)]));
        if (c.Confined) out += "~";
    }
    return out;
}
// Struck marks back as candidates, sorted as Grid::Strikes sorts them.
std::string Struck(const Grid& g, const StepDrawing& d) {
    AdvancedStep s;
    for (const CellMark& m : d.Struck)
        for (int b = 0; b < g.N(); ++b)
            if (m.Symbols & (1u << b)) s.Strikes.push_back({m.Cell, b});
    return g.Strikes(s);
}

struct Expected {
    std::string Base = {}, Cover = {};  // "row A column 5"
    int Pivot = 0;
    std::string Pincers = {}, Outlined = {};
    std::string ColourA = {}, ColourB = {}, Links = {}, Chain = {};
};

std::string Units(const Grid& g, const std::vector<int>& units) {
    std::string out;
    for (int u : units) {
        out += out.empty() ? "" : " ";
        if (u < g.N()) out += std::string("row ") + static_cast<char>('A' + u);
        else if (u < 2 * g.N()) out += "column " + std::to_string(u - g.N() + 1);
        else out += "block " + std::to_string(u - 2 * g.N() + 1);
    }
    return out;
}

struct Case {
    const char* Name;
    std::function<Grid()> Make;
    std::function<std::optional<AdvancedStep>(const Position&)> Find;
    Expected Want;
};

TEST(AdvancedDrawing, EveryTechniqueDrawsItsPattern) {
    const std::vector<Case> cases = {
        {"X-Wing: base rows shaded, cover columns framed, the four corners outlined",
         [] {
             Grid g;
             g.Keep('5', g.Row('A'), {"A2", "A7"}).Keep('5', g.Row('E'), {"E2", "E7"});
             return g;
         },
         [](const Position& p) { return FindFish(p, 2); },
         {.Base = "row A row E", .Cover = "column 2 column 7", .Outlined = "A2 A7 E2 E7"}},
        {"Swordfish on columns",
         [] {
             Grid g;
             g.Keep('3', g.Column(1), {"A1", "D1"}).Keep('3', g.Column(4), {"D4", "H4"}).Keep('3', g.Column(8), {"A8", "D8", "H8"});
             return g;
         },
         [](const Position& p) { return FindFish(p, 3); },
         {.Base = "column 1 column 4 column 8", .Cover = "row A row D row H", .Outlined = "A1 D1 D4 H4 A8 D8 H8"}},
        {"Jellyfish on the large grid",
         [] {
             Grid g(4);
             g.Keep('G', g.Row('B'), {"B1", "B5"}).Keep('G', g.Row('F'), {"F5", "F9"})
                 .Keep('G', g.Row('J'), {"J9", "J16"}).Keep('G', g.Row('P'), {"P1", "P16"});
             return g;
         },
         [](const Position& p) { return FindFish(p, 4); },
         {.Base = "row B row F row J row P", .Cover = "column 1 column 5 column 9 column 16",
          .Outlined = "B1 B5 F5 F9 J9 J16 P1 P16"}},
        {"XY-Wing: pivot and pincers",
         [] {
             Grid g;
             g.Set({{"A1", "12"}, {"A5", "13"}, {"B2", "23"}});
             return g;
         },
         FindXYWing, {.Pivot = 1, .Pincers = "A5 B2"}},
        {"XYZ-Wing: pivot and pincers",
         [] {
             Grid g;
             g.Set({{"A1", "123"}, {"A5", "13"}, {"B2", "23"}});
             return g;
         },
         FindXYZWing, {.Pivot = 1, .Pincers = "A5 B2"}},
        {"W-Wing: the pair cells and the links over the linking symbol",
         [] {
             Grid g;
             g.Set({{"A1", "12"}, {"E9", "12"}}).Keep('1', g.Row('C'), {"C1", "C9"});
             return g;
         },
         FindWWing, {.Pincers = "A1 E9", .Links = "A1:1-C1:1 C1:1=C9:1 C9:1-E9:1"}},
        {"Simple colouring (trap): the two classes and their strong links",
         [] {
             Grid g;
             g.Keep('1', g.Row('A'), {"A1", "A5"}).Keep('1', g.Column(5), {"A5", "E5"}).Keep('1', g.Block(4), {"E5", "F6"});
             return g;
         },
         FindSimpleColouring,
         {.ColourA = "A1:1 E5:1", .ColourB = "A5:1 F6:1", .Links = "A1:1=A5:1 A5:1=E5:1 E5:1=F6:1"}},
        {"Unique rectangle: the four corners",
         [] {
             Grid g;
             g.Set({{"A1", "12"}, {"A4", "12"}, {"B1", "12"}, {"B4", "1234"}});
             return g;
         },
         FindUniqueRectangle, {.Outlined = "A1 A4 B1 B4"}},
        {"X-chain: links in order, the ends in different colours",
         [] {
             Grid g;
             g.Keep('1', g.Column(1), {"B1", "H1"}).Keep('1', g.Column(5), {"H5", "C5"});
             return g;
         },
         [](const Position& p) { return FindChain(p, Technique::XChain, 20); },
         {.ColourA = "B1:1 H5:1", .ColourB = "H1:1 C5:1", .Links = "B1:1=H1:1 H1:1-H5:1 H5:1=C5:1"}},
        {"XY-chain: strong links inside the pairs, weak between them",
         [] {
             Grid g;
             g.Set({{"A1", "12"}, {"A5", "23"}, {"E5", "34"}, {"E9", "14"}});
             return g;
         },
         [](const Position& p) { return FindChain(p, Technique::XYChain, 20); },
         {.ColourA = "A1:1 A5:2 E5:3 E9:4", .ColourB = "A1:2 A5:3 E5:4 E9:1",
          .Links = "A1:1=A1:2 A1:2-A5:2 A5:2=A5:3 A5:3-E5:3 E5:3=E5:4 E5:4-E9:4 E9:4=E9:1"}},
        {"Alternating chain",
         [] {
             Grid g;
             g.Set({{"A1", "12"}, {"H2", "12"}}).Keep('2', g.Column(5), {"A5", "H5"});
             return g;
         },
         [](const Position& p) { return FindChain(p, Technique::AlternatingChain, 20); },
         {.ColourA = "A1:1 A5:2 H2:2", .ColourB = "A1:2 H5:2 H2:1",
          .Links = "A1:1=A1:2 A1:2-A5:2 A5:2=H5:2 H5:2-H2:2 H2:2=H2:1"}},
        {"Forcing chain: the assumption, its consequence and the cell left empty, numbered",
         [] {
             Grid g;
             g.Set({{"A1", "12"}, {"A2", "13"}, {"A3", "13"}});
             return g;
         },
         [](const Position& p) { return FindForcingChain(p, 60); },
         {.Chain = "1:A1:1 2:A2:3 3:A3:-"}},
        {"Cell forcing chain: one numbered branch per candidate of the cell",
         [] {
             Grid g;
             g.Set({{"A1", "12"}, {"A5", "13"}, {"E1", "23"}});
             return g;
         },
         [](const Position& p) { return FindCellForcingChain(p, 60); },
         {.Chain = "1:A1:1 2:A5:3 b1/1:A1:2 b1/2:E1:3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Grid g = c.Make();
        const std::optional<AdvancedStep> step = c.Find(g.P);
        ASSERT_TRUE(step);
        const Geometry geo(g.P.BlockSize);
        const StepDrawing d = DrawingOf(*step, geo, &g.P);
        EXPECT_EQ(Struck(g, d), g.Strikes(*step)) << "every strike crossed out";
        EXPECT_EQ(Units(g, d.BaseLines), c.Want.Base);
        EXPECT_EQ(Units(g, d.CoverLines), c.Want.Cover);
        EXPECT_EQ(d.Pivot, c.Want.Pivot);
        EXPECT_EQ(g.Cells(d.Pincers), c.Want.Pincers);
        EXPECT_EQ(g.Cells(d.Outlined), c.Want.Outlined);
        EXPECT_EQ(Candidates(g, d.ColourA), c.Want.ColourA);
        EXPECT_EQ(Candidates(g, d.ColourB), c.Want.ColourB);
        EXPECT_EQ(Links(g, d.Links), c.Want.Links);
        EXPECT_EQ(Chain(g, d.Chain), c.Want.Chain);
        EXPECT_TRUE(d.Shaded.empty());
        EXPECT_EQ(d.Placed.Cell, 0);
        EXPECT_FALSE(d.Empty());
        // One mark per cell struck.
        for (size_t i = 0; i < d.Struck.size(); ++i)
            for (size_t j = i + 1; j < d.Struck.size(); ++j) EXPECT_NE(d.Struck[i].Cell, d.Struck[j].Cell);
    }
}

TEST(AdvancedDrawing, AFishWithoutThePositionLeavesItsPlacesUnoutlined) {
    Grid g;
    g.Keep('5', g.Row('A'), {"A2", "A7"}).Keep('5', g.Row('E'), {"E2", "E7"});
    const std::optional<AdvancedStep> step = FindFish(g.P, 2);
    ASSERT_TRUE(step);
    const StepDrawing d = DrawingOf(*step, Geometry(3));
    EXPECT_TRUE(d.Outlined.empty());
    EXPECT_EQ(d.BaseLines, step->BaseLines);
}

TEST(AdvancedDrawing, WhatLiesOffTheGridIsLeftOut) {
    // A step value as another version of the tier might hand over: cells, symbols and
    // units beyond the grid are dropped, the rest is drawn.
    AdvancedStep s;
    s.Kind = Technique::XYWing;
    s.Pivot = 82;
    s.Pincers = {0, 5, 300};
    s.Strikes = {{10, 2}, {10, 9}, {-1, 0}, {10, 4}};
    StepDrawing d = DrawingOf(s, Geometry(3));
    EXPECT_EQ(d.Pivot, 0);
    EXPECT_EQ(d.Pincers, std::vector<int>{5});
    EXPECT_EQ(d.Struck, (std::vector<CellMark>{{10, static_cast<CandidateMask>((1u << 2) | (1u << 4))}}));
    s = {};
    s.Kind = Technique::XWing;
    s.BaseLines = {0, 27, -1};
    s.CoverLines = {9, 30};
    d = DrawingOf(s, Geometry(3));
    EXPECT_EQ(d.BaseLines, std::vector<int>{0});
    EXPECT_EQ(d.CoverLines, std::vector<int>{9});
    s = {};
    s.Kind = Technique::ForcingChain;
    s.Start = {1, 0};
    s.Implications = {{{2, 16}, -1}, {{3, 2}, -1}};
    s.EmptyUnit = 4;
    d = DrawingOf(s, Geometry(3));
    EXPECT_EQ(d.Chain, (std::vector<ChainCell>{{1, 0, 1, 0, false}, {3, 2, 3, 0, false}}));
    EXPECT_EQ(d.Shaded, UnitCells(4, Geometry(3))) << "a unit left without a place for the symbol is shaded";
}

TEST(AdvancedDrawing, AConfinementInAForcingChainMarksEveryPlace) {
    AdvancedStep s;
    s.Kind = Technique::ForcingChain;
    s.Start = {1, 0};
    Implication confined;
    confined.Placed = {0, 4};
    confined.Unit = 9;
    confined.Within = 0;
    confined.Places = {2, 3};
    s.Implications = {confined, {{13, 4}, -1}};
    s.EmptyCell = 20;
    const Grid g;
    EXPECT_EQ(Chain(g, DrawingOf(s, Geometry(3)).Chain), "1:A1:1 2:A2:5~ 2:A3:5~ 3:B4:5 4:C2:-");
}

// A position (as PositionBefore gives it) from puzzle text: each open cell's candidates
// what its placed peers leave.
StepPosition PositionOf(std::string_view cells, int blockSize) {
    const Geometry geo(blockSize);
    const int count = geo.CellCount();
    StepPosition p;
    p.Cells.assign(cells);
    const auto all = static_cast<CandidateMask>((1u << geo.N) - 1);
    p.Candidates.assign(static_cast<size_t>(count) + 1, all);
    p.Candidates[0] = 0;
    for (int k = 1; k <= count; ++k) {
        const char c = cells[static_cast<size_t>(k - 1)];
        if (c == '0') continue;
        p.Candidates[static_cast<size_t>(k)] = 0;
        const auto bit = static_cast<CandidateMask>(1u << AllSymbols.find(c));
        for (int j = 1; j <= count; ++j)
            if (j != k && (geo.RowOf(j) == geo.RowOf(k) || geo.ColumnOf(j) == geo.ColumnOf(k) || geo.BlockOf(j) == geo.BlockOf(k)))
                p.Candidates[static_cast<size_t>(j)] &= static_cast<CandidateMask>(~bit);
    }
    return p;
}

TEST(TrialDrawing, EachStruckSymbolLeadsToACellWithoutCandidate) {
    const Geometry geo(3);
    // The rest of row A holds 4 to 9; A1, A2 and A3 hold 12, 13 and 13.
    StepPosition p = PositionOf("000456789" + std::string(72, '0'), 3);
    p.Candidates[1] = 0b011;
    p.Candidates[2] = 0b101;
    p.Candidates[3] = 0b101;
    // A1 could only be 2: 1 struck, since A1 = 1 leaves A2 and A3 with 3; A3, found last,
    // takes it first and leaves A2 nothing.
    const StepDrawing d = TrialDrawing(p, 1, 0b001, geo);
    EXPECT_EQ(d.Struck, (std::vector<CellMark>{{1, 0b001}}));
    const Grid g;
    EXPECT_EQ(Chain(g, d.Chain), "1:A1:1 2:A3:3 3:A2:-");
    // A symbol whose trial empties no cell draws no chain; the cell is still crossed out.
    const StepDrawing none = TrialDrawing(p, 1, 0b010, geo);
    EXPECT_EQ(none.Struck, (std::vector<CellMark>{{1, 0b010}}));
    EXPECT_TRUE(none.Chain.empty());
    // Nothing for a placed cell, a cell off the grid or a position of the other size.
    EXPECT_TRUE(TrialDrawing(p, 4, 0b001, geo).Chain.empty());
    EXPECT_TRUE(TrialDrawing(p, 82, 0b001, geo).Empty());
    EXPECT_TRUE(TrialDrawing(p, 1, 0b001, Geometry(4)).Empty());
}

TEST(TrialDrawing, OnlyThePlacementsTheEmptyCellNeedsAreKept) {
    // As above, and D1 holds 1 and 5: A1 = 1 leaves it 5 too, placed (last found, first
    // taken) before A3 empties A2, but nothing leads from it to A2.
    const Geometry geo(3);
    StepPosition p = PositionOf("000456789" + std::string(72, '0'), 3);
    p.Candidates[1] = 0b011;
    p.Candidates[2] = 0b101;
    p.Candidates[3] = 0b101;
    p.Candidates[28] = 0b10001;
    const Grid g;
    EXPECT_EQ(Chain(g, TrialDrawing(p, 1, 0b001, geo).Chain), "1:A1:1 2:A3:3 3:A2:-");
    // A2 = 1 with A1 left 2 and A3 12: A3 found last takes 2 first and empties A1.
    p.Candidates[1] = 0b010;
    p.Candidates[2] = 0b011;
    p.Candidates[3] = 0b011;
    EXPECT_EQ(Chain(g, TrialDrawing(p, 2, 0b001, geo).Chain), "1:A2:1 2:A3:2 3:A1:-");
}


// Every trial placement of the runs on the hard list is drawn with a chain for each
// candidate of its tried cell, and every chain holds: each cell after the assumption is
// left with its one symbol (or none, the last) by the earlier cells of its chain that see
// it, and the chain ends on the forced cell with its symbol or on a cell left empty.
TEST(TrialDrawing, EveryTrialPlacementOfARunIsDrawnWithAChainPerTriedCandidate) {
    std::ifstream in(std::string(KELMORA_DATA_DIR) + "/hard-top1465.txt");
    ASSERT_TRUE(in);
    const Geometry geo(3);
    const auto sees = [&geo](int a, int b) {
        return a != b && (geo.RowOf(a) == geo.RowOf(b) || geo.ColumnOf(a) == geo.ColumnOf(b) || geo.BlockOf(a) == geo.BlockOf(b));
    };
    int trials = 0;
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 81) continue;
        const std::string cells = line.substr(0, 81);
        const SolveReport run = SolvePuzzle(Puzzle{cells, 3}, RunOptions{.Guessing = false, .LogText = false});
        for (size_t i = 0; i < run.Steps.size(); ++i) {
            const SolveStep& s = run.Steps[i];
            if (s.Entry != Method::TrialPlacement) continue;
            SCOPED_TRACE(cells + " step " + std::to_string(i));
            ++trials;
            const StepPosition before = PositionBefore(run.Steps, i, 3);
            const StepDrawing d = DrawingOf(run.Steps, i, 3);
            // The record's drawing stays as it was, with the chains added.
            StepDrawing record = d;
            record.Chain.clear();
            EXPECT_EQ(record, DrawingOf(s, geo));
            EXPECT_EQ(d.Chain, TrialChains(s, geo, before));
            int branches = 0;
            for (size_t j = 0; j < d.Chain.size(); ++j) {
                const ChainCell& c = d.Chain[j];
                const bool lastOfBranch = j + 1 == d.Chain.size() || d.Chain[j + 1].Branch != c.Branch;
                if (c.Number == 1) {
                    EXPECT_EQ(c.Cell, s.Because[0]);
                    EXPECT_EQ(c.Branch, branches++);
                    EXPECT_TRUE(s.Tried & (1u << c.Symbol));
                } else {
                    ASSERT_EQ(c.Number, d.Chain[j - 1].Number + 1);
                    auto left = before.Candidates[static_cast<size_t>(c.Cell)];
                    for (size_t e = j - static_cast<size_t>(c.Number) + 1; e < j; ++e)
                        if (sees(d.Chain[e].Cell, c.Cell)) left = static_cast<CandidateMask>(left & ~(1u << d.Chain[e].Symbol));
                    if (c.Symbol < 0) {
                        EXPECT_EQ(left, 0);
                    } else {
                        EXPECT_EQ(left, 1u << c.Symbol);
                    }
                }
                if (lastOfBranch && !(c.Number == 1 && c.Cell == s.Placed.Cell)) {
                    EXPECT_TRUE(c.Symbol < 0 || (c.Cell == s.Placed.Cell && (1u << c.Symbol) == s.Placed.Symbols)) << c.Cell;
                    EXPECT_GT(c.Number, 1);
                }
            }
            EXPECT_EQ(branches, std::popcount(unsigned{s.Tried}));
        }
    }
    EXPECT_GT(trials, 0) << "the list holds runs with trial placements";
}

} // namespace
} // namespace kel::test

namespace kel::test {
namespace {

// Walking a solve that used the tier, every tier step is drawn from its pattern: each of its
// strikes crossed out in its cell, and the pattern itself (lines, pivot, links or chain)
// drawn beside them; the steps of the seven stay as the record draws them.
TEST(WalkDrawing, ATierStepOfASolveIsDrawnFromItsPattern) {
    const std::string puzzle = "400030000000600800000000001000050090080000600070200000000102700503000040900000000";
    const SolveReport run = SolvePuzzle(Puzzle{puzzle, 3}, RunOptions{.Advanced = true});
    int tierSteps = 0;
    for (size_t i = 0; i < run.Steps.size(); ++i) {
        const StepPosition before = PositionBefore(run.Steps, i, 3);
        const StepDrawing drawing = WalkDrawing(run, i, before);
        const advanced::AdvancedStep* tier = run.TierStepOf(run.Steps[i]);
        if (!tier) {
            EXPECT_EQ(drawing, DrawingOf(run.Steps[i], Geometry(3), before)) << "step " << i;
            continue;
        }
        ++tierSteps;
        for (const advanced::Candidate& c : tier->Strikes) {
            const auto crossed = std::find_if(drawing.Struck.begin(), drawing.Struck.end(), [&](const CellMark& m) {
                return m.Cell == c.Cell && ((m.Symbols >> c.Symbol) & 1u) != 0;
            });
            EXPECT_NE(crossed, drawing.Struck.end()) << "step " << i << ": cell " << c.Cell << " symbol " << c.Symbol;
        }
        const bool pattern = !drawing.BaseLines.empty() || drawing.Pivot != 0 || !drawing.Pincers.empty() ||
                             !drawing.Links.empty() || !drawing.Chain.empty() || !drawing.ColourA.empty() ||
                             !drawing.Outlined.empty();
        EXPECT_TRUE(pattern) << "step " << i << " of " << advanced::TechniqueName(tier->Kind);
    }
    EXPECT_GT(tierSteps, 0) << "the puzzle needs the tier";
}

} // namespace
} // namespace kel::test
