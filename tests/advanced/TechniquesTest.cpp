// Each technique of the advanced tier on a small position made for it: it finds the
// pattern, strikes exactly the candidates the pattern rules out and writes its log line;
// then a table of positions where each technique must find nothing.
#include <gtest/gtest.h>

#include <functional>

#include "advanced/AdvancedFixture.h"

namespace kel::test {
namespace {

using namespace kel::advanced;

// Keep leaves a symbol in the named cells of one unit and takes it from the unit's other cells, so
// each test starts from a full grid and cuts only what its pattern needs.
TEST(AdvancedFish, XWingOnRowsStrikesTheCoverColumns) {
    Grid g;
    // Rows A and E hold 5 only in columns 2 and 7, so the two 5s of those rows use up both
    // columns. The seven other rows lose 5 in each: 7 x 2 = 14 strikes.
    g.Keep('5', g.Row('A'), {"A2", "A7"}).Keep('5', g.Row('E'), {"E2", "E7"});
    const auto step = FindFish(g.P, 2);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->Kind, Technique::XWing);
    EXPECT_EQ(step->BaseLines, (std::vector<int>{g.Row('A'), g.Row('E')}));
    EXPECT_EQ(step->CoverLines, (std::vector<int>{g.Column(2), g.Column(7)}));
    EXPECT_EQ(g.Strikes(*step), "B2:5 B7:5 C2:5 C7:5 D2:5 D7:5 F2:5 F7:5 G2:5 G7:5 H2:5 H7:5 I2:5 I7:5");
    // The span counts the four corner cells that make the pattern, not the 14 cells it strikes.
    EXPECT_EQ(step->CellsSpanned, 4);
    EXPECT_EQ(StepText(g.P, *step),
              "X-Wing on 5 in rows A and E covers columns 2 and 7: removing 5 from [B2], [B7], [C2], [C7], [D2], "
              "[D7], [F2], [F7], [G2], [G7], [H2], [H7], [I2] and [I7]");
    // The tier's entry finds it first too.
    const auto first = FindAdvancedStep(g.P);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Kind, Technique::XWing);
}

TEST(AdvancedFish, SwordfishOnColumnsWithALineOfTwo) {
    Grid g;
    // Columns 1 and 4 have two places each and column 8 has three, yet together they touch only
    // rows A, D and H. A base line need not fill every cover line for the fish to hold.
    g.Keep('3', g.Column(1), {"A1", "D1"}).Keep('3', g.Column(4), {"D4", "H4"}).Keep('3', g.Column(8), {"A8", "D8", "H8"});
    // No two of these columns fit in two rows: columns 1 and 4 already need A, D and H. The
    // smaller fish must therefore find nothing before size 3 is tried.
    EXPECT_FALSE(FindFish(g.P, 2));
    const auto step = FindFish(g.P, 3);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->Kind, Technique::Swordfish);
    EXPECT_EQ(step->BaseLines, (std::vector<int>{g.Column(1), g.Column(4), g.Column(8)}));
    EXPECT_EQ(step->CoverLines, (std::vector<int>{g.Row('A'), g.Row('D'), g.Row('H')}));
    // Three cover rows with six cells each outside the base columns give 18 strikes.
    EXPECT_EQ(g.Strikes(*step), "A2:3 A3:3 A5:3 A6:3 A7:3 A9:3 D2:3 D3:3 D5:3 D6:3 D7:3 D9:3 H2:3 H3:3 H5:3 H6:3 H7:3 H9:3");
    // 2 + 2 + 3 places in the base columns make the span.
    EXPECT_EQ(step->CellsSpanned, 7);
}

TEST(AdvancedFish, JellyfishOnTheLargeGrid) {
    // The argument is the box size, so 4 gives a 16 x 16 grid with rows A to P and symbols 1 to 9,
    // then A to G.
    Grid g(4);
    // The four rows form a ring: 1-5, 5-9, 9-16 and 16-1. Two of them touch at least three columns
    // and three touch all four, so sizes 2 and 3 find nothing and only the whole ring closes.
    g.Keep('G', g.Row('B'), {"B1", "B5"}).Keep('G', g.Row('F'), {"F5", "F9"})
        .Keep('G', g.Row('J'), {"J9", "J16"}).Keep('G', g.Row('P'), {"P1", "P16"});
    EXPECT_FALSE(FindFish(g.P, 2));
    EXPECT_FALSE(FindFish(g.P, 3));
    const auto step = FindFish(g.P, 4);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->Kind, Technique::Jellyfish);
    EXPECT_EQ(step->BaseLines, (std::vector<int>{g.Row('B'), g.Row('F'), g.Row('J'), g.Row('P')}));
    EXPECT_EQ(step->CoverLines, (std::vector<int>{g.Column(1), g.Column(5), g.Column(9), g.Column(16)}));
    // Each of the four cover columns has 16 cells, less the four in base rows, which leaves 12.
    EXPECT_EQ(step->Strikes.size(), 4u * 12u);
    for (const auto& c : step->Strikes) {
        // Symbols are numbered from 0, so G, the sixteenth, is 15.
        EXPECT_EQ(c.Symbol, 15);
        // Cells are numbered from 1, row by row. Subtracting 1 before the remainder and adding it
        // back keeps column 16 from coming out as 0.
        const int column = (c.Cell - 1) % 16 + 1;
        EXPECT_TRUE(column == 1 || column == 5 || column == 9 || column == 16) << g.Text(c);
    }
    // Only the start of the line is compared, since all 48 cells would follow. It still fixes the
    // order of the strikes: along row A first, then on to row C, because B is a base row.
    EXPECT_TRUE(StepText(g.P, *step).starts_with(
        "Jellyfish on G in rows B, F, J and P covers columns 1, 5, 9 and 16: removing G from [A1], [A5], [A9], [A16], [C1]"))
        << StepText(g.P, *step);
}

TEST(AdvancedWings, XYWingStrikesWhatSeesBothPincers) {
    Grid g;
    // If A1 is 1 then A5 is 3, and if A1 is 2 then B2 is 3, so one pincer holds 3 either way. A2
    // and A3 see A5 by row and B2 by block; B4 to B6 see B2 by row and A5 by block.
    g.Set({{"A1", "12"}, {"A5", "13"}, {"B2", "23"}});
    const auto step = FindXYWing(g.P);
    ASSERT_TRUE(step);
    EXPECT_EQ(g.Name(step->Pivot), "A1");
    EXPECT_EQ(g.Cells(step->Pincers), "A5 B2");
    EXPECT_EQ(g.Strikes(*step), "A2:3 A3:3 B4:3 B5:3 B6:3");
    EXPECT_EQ(step->CellsSpanned, 3);
    EXPECT_EQ(StepText(g.P, *step),
              "XY-Wing with pivot [A1] (12) and pincers [A5] (13) and [B2] (23): removing 3 from [A2], [A3], [B4], [B5] and [B6]");
}

TEST(AdvancedWings, XYZWingStrikesWhatSeesThePivotToo) {
    Grid g;
    // The pivot may itself be 3 here, so a struck cell has to see all three cells. B4, B5 and B6,
    // struck in the XY-Wing above, do not see A1 and keep their 3.
    g.Set({{"A1", "123"}, {"A5", "13"}, {"B2", "23"}});
    const auto step = FindXYZWing(g.P);
    ASSERT_TRUE(step);
    EXPECT_EQ(g.Name(step->Pivot), "A1");
    EXPECT_EQ(g.Cells(step->Pincers), "A5 B2");
    EXPECT_EQ(g.Strikes(*step), "A2:3 A3:3");
    EXPECT_EQ(StepText(g.P, *step),
              "XYZ-Wing with pivot [A1] (123) and pincers [A5] (13) and [B2] (23): removing 3 from [A2] and [A3]");
}

TEST(AdvancedWings, WWingLinkedByAStrongLink) {
    Grid g;
    // C1 sees A1 and C9 sees E9. Row C needs a 1 in one of the two, so A1 and E9 cannot both be 1
    // and at least one of them is 2. A9 and E1 see both.
    g.Set({{"A1", "12"}, {"E9", "12"}}).Keep('1', g.Row('C'), {"C1", "C9"});
    const auto step = FindWWing(g.P);
    ASSERT_TRUE(step);
    EXPECT_EQ(g.Cells(step->Pincers), "A1 E9");
    // The links run from A1 to C1, on to C9 and back to the second pair. The middle one is strong
    // because row C has no third place for 1.
    ASSERT_EQ(step->Links.size(), 3u);
    EXPECT_EQ(g.Name(step->Links[0].To.Cell), "C1");
    EXPECT_EQ(g.Name(step->Links[1].To.Cell), "C9");
    EXPECT_TRUE(step->Links[1].Strong);
    EXPECT_EQ(g.Strikes(*step), "A9:2 E1:2");
    EXPECT_EQ(step->CellsSpanned, 4);
    EXPECT_EQ(StepText(g.P, *step), "W-Wing on [A1] and [E9] (12) linked by 1 in [C1] and [C9]: removing 2 from [A9] and [E1]");
}

TEST(AdvancedColouring, TrapStrikesACellSeeingBothColours) {
    Grid g;
    // Row and Column take the label printed on the grid, while Block counts from 0, so Block(4) is
    // the centre block that holds E5 and F6. Three units with two places each tie four cells into
    // one chain of alternating colours.
    g.Keep('1', g.Row('A'), {"A1", "A5"}).Keep('1', g.Column(5), {"A5", "E5"}).Keep('1', g.Block(4), {"E5", "F6"});
    const auto step = FindSimpleColouring(g.P);
    ASSERT_TRUE(step);
    EXPECT_FALSE(step->Wrap);
    EXPECT_EQ(g.Cells(step->ColourA), "A1 E5");
    EXPECT_EQ(g.Cells(step->ColourB), "A5 F6");
    EXPECT_EQ(step->Links.size(), 3u);
    // F1 sees A1 down column 1 and F6 along row F. Those have opposite colours and one colour must
    // be true, so F1 cannot be 1.
    EXPECT_EQ(g.Strikes(*step), "F1:1");
    EXPECT_EQ(StepText(g.P, *step),
              "Simple colouring on 1: [A1] and [E5] against [A5] and [F6], cells see both colours: removing 1 from [F1]");
}

TEST(AdvancedColouring, WrapStrikesTheColourThatSeesItself) {
    Grid g;
    // The chain A1, A5, E5, E3, F1 gives its first, third and fifth cells the same colour. A1 and
    // F1 share column 1, so that colour would put two 1s there.
    g.Keep('1', g.Row('A'), {"A1", "A5"}).Keep('1', g.Column(5), {"A5", "E5"})
        .Keep('1', g.Row('E'), {"E5", "E3"}).Keep('1', g.Block(3), {"E3", "F1"});
    const auto step = FindSimpleColouring(g.P);
    ASSERT_TRUE(step);
    EXPECT_TRUE(step->Wrap);
    EXPECT_EQ(g.Cells(step->ColourA), "A1 E5 F1");
    EXPECT_EQ(g.Cells(step->ColourB), "A5 E3");
    // The false colour goes as a whole, including E5, which takes no part in the clash.
    EXPECT_EQ(g.Strikes(*step), "A1:1 E5:1 F1:1");
    EXPECT_EQ(StepText(g.P, *step),
              "Simple colouring on 1: [A1], [E5] and [F1] against [A5] and [E3], one colour sees itself: removing 1 "
              "from [A1], [E5] and [F1]");
}

TEST(AdvancedUniqueRectangle, TypeOneStrikesThePairFromTheFourthCorner) {
    Grid g;
    // The corners lie in two rows, two columns and two blocks. Were B4 also 1 or 2, the two digits
    // could be swapped around the rectangle and give a second solution, so B4 must be 3 or 4.
    g.Set({{"A1", "12"}, {"A4", "12"}, {"B1", "12"}, {"B4", "1234"}});
    const auto step = FindUniqueRectangle(g.P);
    ASSERT_TRUE(step);
    EXPECT_EQ(g.Cells(step->Corners), "A1 A4 B1 B4");
    EXPECT_EQ(g.Strikes(*step), "B4:1 B4:2");
    EXPECT_EQ(StepText(g.P, *step), "Unique rectangle [A1], [A4] and [B1] with 12 and [B4]: removing 1 from [B4], 2 from [B4]");
    // Only on a puzzle proved to have one solution.
    AdvancedOptions only{.Enabled = 1u << static_cast<int>(Technique::UniqueRectangle)};
    // The technique is the only one enabled and its pattern is present, but the option for a
    // unique solution is still off, so the tier has to hold it back.
    EXPECT_FALSE(FindAdvancedStep(g.P, only));
    only.UniqueSolution = true;
    ASSERT_TRUE(FindAdvancedStep(g.P, only));
}

TEST(AdvancedChains, XChainOfThreeLinks) {
    Grid g;
    // Either B1 is 1, or H1 is, which clears H5 and forces C5. One end is thus always 1, and cells
    // that see both ends lose it: B4 and B6 in row B, C2 and C3 in row C.
    g.Keep('1', g.Column(1), {"B1", "H1"}).Keep('1', g.Column(5), {"H5", "C5"});
    // Row H has other places for 1, so H1 and H5 are joined only by a weak link. Colouring follows
    // strong links and is left with two separate pairs.
    EXPECT_FALSE(FindSimpleColouring(g.P));
    const auto step = FindChain(g.P, Technique::XChain, 20);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->Kind, Technique::XChain);
    EXPECT_EQ(g.Text(step->Start), "B1:1");
    ASSERT_EQ(step->Links.size(), 3u);
    EXPECT_EQ(g.Strikes(*step), "B4:1 B6:1 C2:1 C3:1");
    EXPECT_EQ(step->CellsSpanned, 4);
    EXPECT_EQ(StepText(g.P, *step),
              "X-chain 1 in [B1] = 1 in [H1] - 1 in [H5] = 1 in [C5]: removing 1 from [B4], [B6], [C2] and [C3]");
}

TEST(AdvancedChains, XYChainThroughFourPairs) {
    Grid g;
    // Each neighbour shares one digit with the next: 2, then 3, then 4. If A1 is not 1, the pairs
    // are forced in turn until E9 is 1, so A9 and E1, which see both ends, lose it.
    g.Set({{"A1", "12"}, {"A5", "23"}, {"E5", "34"}, {"E9", "14"}});
    // No cell here is a pivot: the neighbours of A5 (23) are 12 and 34, and those of E5 (34) are
    // 23 and 14, and neither two share a digit outside the pivot.
    EXPECT_FALSE(FindXYWing(g.P));
    const auto step = FindChain(g.P, Technique::XYChain, 20);
    ASSERT_TRUE(step);
    EXPECT_EQ(g.Text(step->Start), "A1:1");
    // Four strong links inside the cells and three weak ones between them.
    EXPECT_EQ(step->Links.size(), 7u);
    EXPECT_EQ(g.Strikes(*step), "A9:1 E1:1");
    EXPECT_EQ(step->CellsSpanned, 4);
    EXPECT_EQ(StepText(g.P, *step),
              "XY-chain 1 in [A1] = 2 in [A1] - 2 in [A5] = 3 in [A5] - 3 in [E5] = 4 in [E5] - 4 in [E9] = 1 in [E9]: "
              "removing 1 from [A9] and [E1]");
    // A bound below the chain's length finds nothing.
    EXPECT_FALSE(FindChain(g.P, Technique::XYChain, 5));
}

TEST(AdvancedChains, AlternatingChainMixesPairsAndPlaces) {
    Grid g;
    // The chain needs both kinds of strong link: the two digits inside A1 and H2, and the two
    // places for 2 in column 5. X-chains lack the first and XY-chains the second, hence the two
    // empty results below.
    g.Set({{"A1", "12"}, {"H2", "12"}}).Keep('2', g.Column(5), {"A5", "H5"});
    EXPECT_FALSE(FindChain(g.P, Technique::XChain, 20));
    EXPECT_FALSE(FindChain(g.P, Technique::XYChain, 20));
    const auto step = FindChain(g.P, Technique::AlternatingChain, 20);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->Kind, Technique::AlternatingChain);
    EXPECT_EQ(StepText(g.P, *step),
              "Alternating inference chain 1 in [A1] = 2 in [A1] - 2 in [A5] = 2 in [H5] - 2 in [H2] = 1 in [H2]: "
              "removing 1 from [A2], [B2], [C2], [G1], [H1] and [I1]");
}

TEST(AdvancedForcingChain, AssumptionThatEmptiesACell) {
    Grid g;
    // With 1 in A1, A2 and A3 both lose 1 and are left with 3 alone. Placing 3 in A2 empties A3,
    // so one implication is enough to refute the assumption.
    g.Set({{"A1", "12"}, {"A2", "13"}, {"A3", "13"}});
    const auto step = FindForcingChain(g.P, 60);
    ASSERT_TRUE(step);
    EXPECT_EQ(g.Text(step->Start), "A1:1");
    ASSERT_EQ(step->Implications.size(), 1u);
    EXPECT_EQ(g.Text(step->Implications[0].Placed), "A2:3");
    EXPECT_EQ(g.Name(step->EmptyCell), "A3");
    EXPECT_EQ(g.Strikes(*step), "A1:1");
    EXPECT_EQ(step->CellsSpanned, 3);
    EXPECT_EQ(StepText(g.P, *step), "Forcing chain: if [A1] were 1, then [A2] is 3, and [A3] has no candidate left: removing 1 from [A1]");
}

TEST(AdvancedForcingChain, EveryCandidateOfACellStrikesTheSame) {
    Grid g;
    // A1 = 1 makes A5 a 3, which reaches E5 down column 5; A1 = 2 makes E1 a 3, which reaches E5
    // along row E. Neither branch fails, but both strike the same candidate.
    g.Set({{"A1", "12"}, {"A5", "13"}, {"E1", "23"}});
    const auto step = FindCellForcingChain(g.P, 60);
    ASSERT_TRUE(step);
    EXPECT_EQ(g.Name(step->Start.Cell), "A1");
    ASSERT_EQ(step->Branches.size(), 2u);
    EXPECT_EQ(g.Strikes(*step), "E5:3");
    // The struck cell counts here: A1, A5, E1 and E5.
    EXPECT_EQ(step->CellsSpanned, 4);
    EXPECT_EQ(StepText(g.P, *step),
              "Forcing chain from [A1]: if [A1] were 1, then [A5] is 3, and [E5] loses 3; if [A1] were 2, then [E1] is 3, "
              "and [E5] loses 3: removing 3 from [E5]");
    // The same position holds a contradiction, which comes first.
    const auto first = FindForcingChain(g.P, 60);
    ASSERT_TRUE(first);
    // An empty branch list tells a contradiction from a cell or unit chain, which all share one
    // Kind. Here 3 in E5 forces A5 to 1 and E1 to 2, and A1 is left with nothing.
    EXPECT_TRUE(first->Branches.empty());
    EXPECT_EQ(g.Strikes(*first), "E5:3");
}

TEST(AdvancedForcingChain, EveryPlaceOfASymbolInAUnitStrikesTheSame) {
    // 5 goes into A1 or A5; either way a 7 lands in D1 or E5, and the cells that see
    // both lose 7.
    Grid g;
    g.Keep('5', g.Row('A'), {"A1", "A5"}).Set({{"D1", "57"}, {"E5", "57"}});
    const auto step = FindUnitForcingChain(g.P, 60);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->Kind, Technique::ForcingChain);
    // The unit is given by the same number Row returns, and Start carries only the symbol that is
    // placed there.
    EXPECT_EQ(step->ForcingUnit, g.Row('A'));
    EXPECT_EQ(step->Start.Symbol, Grid::Symbol('5'));
    ASSERT_EQ(step->Branches.size(), 2u);
    EXPECT_EQ(g.Text(step->Branches[0].Assumption), "A1:5");
    EXPECT_EQ(g.Text(step->Branches[1].Assumption), "A5:5");
    EXPECT_EQ(g.Strikes(*step), "D4:7");
    // The two places in row A, the two forced cells D1 and E5, and the struck D4.
    EXPECT_EQ(step->CellsSpanned, 5);
    EXPECT_EQ(StepText(g.P, *step),
              "Forcing chain from 5 in row A: if [A1] were 5, then [D1] is 7, and [D4] loses 7; if [A5] were 5, then "
              "[E5] is 7, and [D4] loses 7: removing 7 from [D4]");
    // The other cells that see both 7s are struck by the same pattern, one step each:
    // nothing else in the position is struck by every branch.
    Position p = g.P;
    std::vector<std::string> struck;
    // Each step is applied to the copy before the next search, so the loop ends when no shared
    // strike is left. The assertion on exactly one removal also stops it should a step change
    // nothing.
    while (auto next = FindUnitForcingChain(p, 60)) {
        struck.push_back(g.Strikes(*next));
        ASSERT_EQ(ApplyAdvancedStep(p, *next), 1);
    }
    EXPECT_EQ(struck, (std::vector<std::string>{"D4:7", "D5:7", "D6:7", "E1:7", "E2:7", "E3:7"}));
}

TEST(AdvancedForcingChain, AContradictionTooLargeGivesWayToAUnitForcingChain) {
    Grid g;
    g.Keep('5', g.Row('A'), {"A1", "A5"}).Set({{"D1", "57"}, {"E5", "57"}});
    // The unit chain from row A in the test above spans exactly 5 cells, so it just fits this
    // limit.
    AdvancedOptions onlyForcing{.PreferredSpan = 5};
    onlyForcing.Enabled = 1u << static_cast<int>(Technique::ForcingChain);
    const auto step = FindAdvancedStep(g.P, onlyForcing);
    ASSERT_TRUE(step);
    EXPECT_LE(step->CellsSpanned, 5);
}

TEST(AdvancedTier, AStepSpanningTooManyCellsGivesWayToASmallerOne) {
    Grid g;
    g.Keep('5', g.Row('A'), {"A2", "A7"}).Keep('5', g.Row('E'), {"E2", "E7"});
    // The X-Wing spans 4 cells; assuming 5 in B2 empties row E of 5 over 2 cells.
    const auto small = FindAdvancedStep(g.P, {.PreferredSpan = 3});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->Kind, Technique::ForcingChain);
    EXPECT_LE(small->CellsSpanned, 3);
    // Without anything smaller, the smallest found comes, the first among equals.
    AdvancedOptions noForcing{.PreferredSpan = 3};
    // Clearing one bit leaves every other default technique on. The 4-cell X-Wing then comes back
    // although 3 was asked for, so the span is a preference and not a cut-off.
    noForcing.Enabled &= ~(1u << static_cast<int>(Technique::ForcingChain));
    const auto fallback = FindAdvancedStep(g.P, noForcing);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->Kind, Technique::XWing);
}

// The basic techniques the benchmark runs before the tier, each on a position of its own,
// and a near miss where it must leave everything as it is.
TEST(AdvancedBasics, EachStrikesWhatItsPatternRulesOut) {
    // Make shapes a fresh grid, Apply changes it in place and says whether it did, and After lists
    // cells that must change next to some that must not.
    struct Case {
        const char* Name;
        std::function<void(Grid&)> Make;
        std::function<bool(Position&)> Apply;
        std::vector<std::pair<const char*, const char*>> After;  // cells and their candidates then
    };
    // In the trial case, A1 = 1 makes A2 a 3 and A1 = 2 makes B2 a 3. Both stand in column 2, so
    // E2 (34) becomes 4 either way while A1 stays open. In the others, D1 shares only column 1
    // with the pattern and keeps all nine digits.
    const std::vector<Case> cases = {
        {"confinement: 5 of row A in block [A1]", [](Grid& g) { g.Keep('5', g.Row('A'), {"A1", "A3"}); }, ApplyConfinement,
         {{"A1", "123456789"}, {"B2", "12346789"}, {"C3", "12346789"}, {"D1", "123456789"}}},
        {"hidden pair: 1 and 2 of row A only in [A1] and [A2]",
         [](Grid& g) { g.Keep('1', g.Row('A'), {"A1", "A2"}).Keep('2', g.Row('A'), {"A1", "A2"}); },
         [](Position& p) { return ApplyHiddenSubsets(p, 4); }, {{"A1", "12"}, {"A2", "12"}, {"A3", "3456789"}}},
        {"naked pair: [A1] and [A2] hold 1 and 2", [](Grid& g) { g.Set({{"A1", "12"}, {"A2", "12"}}); }, ApplyNakedPairs,
         {{"A9", "3456789"}, {"C3", "3456789"}, {"D1", "123456789"}}},
        {"trial placement: both candidates of [A1] leave 4 in [E2]",
         [](Grid& g) { g.Set({{"A1", "12"}, {"A2", "13"}, {"B2", "23"}, {"E2", "34"}}); }, ApplyTrialPlacement,
         {{"A1", "12"}, {"E2", "4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Grid g;
        c.Make(g);
        ASSERT_TRUE(c.Apply(g.P));
        // The whole candidate mask is compared, so a technique that strikes too much fails just
        // like one that strikes too little.
        for (const auto& [cell, symbols] : c.After) EXPECT_EQ(g.P.At(g.Cell(cell)), g.Mask(symbols)) << cell;
    }
    const std::vector<std::pair<const char*, std::function<bool(Position&)>>> misses = {
        {"confinement", ApplyConfinement},
        {"hidden subsets", [](Position& p) { return ApplyHiddenSubsets(p, 4); }},
        {"naked pairs", ApplyNakedPairs},
        {"trial placement", ApplyTrialPlacement},
    };
    for (const auto& [name, apply] : misses) {
        SCOPED_TRACE(name);
        Grid g;
        g.Set({{"A1", "12"}, {"A2", "13"}});  // no pair, nothing confined, nothing forced
        // Apply works in place, so a copy is kept to show that a false result also means no
        // candidate was touched.
        const Position before = g.P;
        EXPECT_FALSE(apply(g.P));
        EXPECT_EQ(g.P.Candidates, before.Candidates);
    }
}

TEST(AdvancedBasics, SettleBasicsSolvesWhatTheyReachAndTellsABrokenPosition) {
    // One open cell left after the givens: the singles finish it.
    std::string grid = "534678912672195348198342567859761423426853791713924856961537284287419635345286179";
    // Zero marks an open cell. The rest of the first row holds every digit but 5, so that is the
    // answer expected back.
    grid[0] = '0';
    std::optional<Position> p = Position::FromPuzzle(grid, 3);
    ASSERT_TRUE(p);
    EXPECT_EQ(SettleBasics(*p), BasicsOutcome::Complete);
    EXPECT_EQ(p->Text()[0], '5');
    Grid g;
    // Two cells of row A are both fixed to 1, which no solution allows.
    g.Set({{"A1", "1"}, {"A2", "1"}});
    EXPECT_EQ(SettleBasics(g.P), BasicsOutcome::Broken);
    Grid open;
    // A full grid offers no single and no pattern, yet nothing in it is wrong, so it is stuck and
    // not broken.
    EXPECT_EQ(SettleBasics(open.P), BasicsOutcome::Stuck);
}

TEST(AdvancedLog, SectionHeadersNameTheTechnique) {
    // X-Wing keeps its capitals inside the sentence, while the other names are written in lower
    // case.
    EXPECT_EQ(SectionHeader(Technique::XWing), "Solving using X-Wing");
    EXPECT_EQ(SectionHeader(Technique::SimpleColouring), "Solving using simple colouring");
    EXPECT_EQ(SectionHeader(Technique::ForcingChain), "Solving using forcing chain");
}

// Positions where a technique must find nothing: near misses of each pattern.
struct Miss {
    // The name does two jobs: it becomes the test's name, so it must be unique and made of letters
    // and digits, and a leading "Large" selects the 16 x 16 grid.
    const char* Name;
    std::function<void(Grid&)> Make;
    std::function<std::optional<AdvancedStep>(const Position&)> Find;
};

class AdvancedMisses : public ::testing::TestWithParam<Miss> {};

TEST_P(AdvancedMisses, FindsNothing) {
    Grid g(std::string_view(GetParam().Name).starts_with("Large") ? 4 : 3);
    GetParam().Make(g);
    const auto step = GetParam().Find(g.P);
    // The message is built only when the check fails, so an empty step is not dereferenced.
    EXPECT_FALSE(step) << StepText(g.P, *step);
}

// The size is captured by value because the returned function outlives this call.
auto Fish(int size) {
    return [size](const Position& p) { return FindFish(p, size); };
}
// The bound of 20 is the one under which the chain tests above find their chains, so a miss in the
// table is not due to a short limit.
auto Chain(Technique kind) {
    return [kind](const Position& p) { return FindChain(p, kind, 20); };
}

// Bare unit numbers are rows counted from 0: 0 is A, 4 is E, 7 is H. Most rows break one condition
// of a pattern that works above. The W-Wing with C8 fails because C8 does not see E9, the XY-chain
// with E6 because A5 does not see it, and the forcing chain with bound 0 uses the very position
// solved under 60. The full grids guard against finding patterns where nothing is restricted.
INSTANTIATE_TEST_SUITE_P(
    Table, AdvancedMisses,
    ::testing::Values(
        Miss{"XWingOverThreeColumns", [](Grid& g) { g.Keep('5', 0, {"A2", "A7"}).Keep('5', 4, {"E2", "E8"}); }, Fish(2)},
        Miss{"XWingWithNothingLeftToStrike",
             [](Grid& g) {
                 // The X-Wing itself is present, but columns 2 and 7 hold no 5 outside rows A and
                 // E. A pattern that strikes nothing must not be returned as a step.
                 g.Keep('5', 0, {"A2", "A7"}).Keep('5', 4, {"E2", "E7"}).Keep('5', g.Column(2), {"A2", "E2"})
                     .Keep('5', g.Column(7), {"A7", "E7"});
             },
             Fish(2)},
        Miss{"SwordfishOverFourColumns",
             [](Grid& g) { g.Keep('3', 0, {"A1", "A4"}).Keep('3', 3, {"D4", "D8"}).Keep('3', 7, {"H8", "H9"}); }, Fish(3)},
        Miss{"FishOnAFullGrid", [](Grid&) {}, Fish(4)},
        Miss{"LargeJellyfishOverFiveColumns",
             [](Grid& g) {
                 // Ending row P at column 12 instead of 16 opens the ring: the four rows now touch
                 // columns 1, 5, 9, 12 and 16, one too many.
                 g.Keep('G', 1, {"B1", "B5"}).Keep('G', 5, {"F5", "F9"}).Keep('G', 9, {"J9", "J16"}).Keep('G', 15, {"P1", "P12"});
             },
             Fish(4)},
        Miss{"XYWingPincerOutOfSight", [](Grid& g) { g.Set({{"A1", "12"}, {"A5", "13"}, {"E2", "23"}}); }, FindXYWing},
        Miss{"XYWingPincersWithoutACommonSymbol", [](Grid& g) { g.Set({{"A1", "12"}, {"A5", "13"}, {"B2", "24"}}); }, FindXYWing},
        Miss{"XYWingNothingSeesBothPincers",
             [](Grid& g) { g.Set({{"A2", "12"}, {"A8", "13"}, {"H2", "23"}}).Keep('3', g.Column(8), {"A8"}).Keep('3', g.Row('H'), {"H2"}); },
             FindXYWing},
        Miss{"XYZWingTargetsOutOfThePivotsSight", [](Grid& g) { g.Set({{"A1", "123"}, {"A5", "13"}, {"B2", "23"}}).Keep('3', 0, {"A1", "A5"}); },
             FindXYZWing},
        Miss{"WWingPairsSeeEachOther", [](Grid& g) { g.Set({{"A1", "12"}, {"A9", "12"}}).Keep('1', g.Row('C'), {"C1", "C9"}); }, FindWWing},
        Miss{"WWingLinkThatMissesAPair", [](Grid& g) { g.Set({{"A1", "12"}, {"E9", "12"}}).Keep('1', g.Row('C'), {"C1", "C8"}); }, FindWWing},
        Miss{"WWingDifferentPairs", [](Grid& g) { g.Set({{"A1", "12"}, {"E9", "13"}}).Keep('1', g.Row('C'), {"C1", "C9"}); }, FindWWing},
        Miss{"ColouringWithoutTrapOrWrap", [](Grid& g) { g.Keep('5', 0, {"A2", "A7"}).Keep('5', 4, {"E2", "E7"}); }, FindSimpleColouring},
        Miss{"RectangleOverFourBlocks", [](Grid& g) { g.Set({{"A1", "12"}, {"A5", "12"}, {"E1", "12"}, {"E5", "123"}}); }, FindUniqueRectangle},
        Miss{"RectangleInOneBlock", [](Grid& g) { g.Set({{"A1", "12"}, {"A2", "12"}, {"B1", "12"}, {"B2", "123"}}); }, FindUniqueRectangle},
        Miss{"RectangleWithTwoCornersOpen", [](Grid& g) { g.Set({{"A1", "12"}, {"A4", "12"}, {"B1", "123"}, {"B4", "124"}}); }, FindUniqueRectangle},
        Miss{"XChainOnAFullGrid", [](Grid&) {}, Chain(Technique::XChain)},
        Miss{"XChainWhoseEndsShareNothing",
             [](Grid& g) { g.Keep('1', g.Column(1), {"B1", "H1"}).Keep('1', g.Column(5), {"H5", "C5"}).Keep('1', g.Row('B'), {"B1"}).Keep('1', g.Row('C'), {"C5"}); },
             Chain(Technique::XChain)},
        Miss{"XYChainWithAGap", [](Grid& g) { g.Set({{"A1", "12"}, {"A5", "23"}, {"E6", "34"}, {"E9", "14"}}); }, Chain(Technique::XYChain)},
        Miss{"AlternatingChainOnAFullGrid", [](Grid&) {}, Chain(Technique::AlternatingChain)},
        Miss{"ForcingChainOnAFullGrid", [](Grid&) {}, [](const Position& p) { return FindForcingChain(p, 60); }},
        Miss{"ForcingChainBeyondItsBound", [](Grid& g) { g.Set({{"A1", "12"}, {"A2", "13"}, {"A3", "13"}}); },
             [](const Position& p) { return FindForcingChain(p, 0); }},
        Miss{"UnitForcingChainWhoseBranchesDisagree", [](Grid& g) { g.Keep('5', g.Row('A'), {"A1", "A5"}).Set({{"D1", "57"}}); },
             [](const Position& p) { return FindUnitForcingChain(p, 60); }},
        Miss{"UnitForcingChainOnAFullGrid", [](Grid&) {}, [](const Position& p) { return FindUnitForcingChain(p, 60); }},
        Miss{"LargeTierOnAFullGrid", [](Grid&) {}, [](const Position& p) { return FindAdvancedStep(p, {.UniqueSolution = true}); }}),
    [](const ::testing::TestParamInfo<Miss>& entry) { return std::string(entry.param.Name); });

} // namespace
} // namespace kel::test
