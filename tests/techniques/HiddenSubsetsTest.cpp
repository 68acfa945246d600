// Hidden pairs, triples and quads (method 5).
#include <gtest/gtest.h>

#include "TechniqueFixture.h"
#include "solver/techniques/Techniques.h"

namespace kel::test {
namespace {

using Lines = std::vector<std::string>;

// Symbols that, within one unit, are left only in the listed cells.
struct Confined {
    // Each character is a symbol of its own and shares the cell list, so "27" with C4 and C9
    // leaves both 2 and 7 in just those two cells.
    const char* symbols;
    std::vector<const char*> cells;
};

// One row of the table: preset and confined build the position, expected and after say what the
// finder must leave. An empty expected means the finder must apply nothing.
struct SubsetCase {
    const char* name;
    char unit;  // 'R' row, 'C' column, 'B' block
    // With 'R', 2 is row C; with 'C', 8 is column 9; with 'B', 4 is the middle block, D4 to F6.
    int index;  // 0-based
    std::vector<Confined> confined;
    std::vector<std::pair<const char*, const char*>> preset;  // cells set before the call
    Lines expected;
    std::vector<std::pair<const char*, const char*>> after;  // candidates after the call
};

// Strikes each symbol from the unit's cells that are not listed. It only takes candidates away, so
// calls for several groups add up and a listed cell keeps what it had, even if that lacks the
// symbol.
void Confine(Board& b, char unit, int index, const Confined& c) {
    for (const char symbol : std::string_view(c.symbols)) {
        const std::string s(1, symbol);
        for (int p = 0; p < b.N(); ++p) {
            const int cell = unit == 'R'   ? b.model.CellAt(index, p)
                             : unit == 'C' ? b.model.CellAt(p, index)
                                           : b.model.Geo().BlockCell(index, p);
            bool keep = false;
            for (const char* name : c.cells) keep = keep || b.Cell(name) == cell;
            if (!keep) b.model.Candidates[static_cast<size_t>(cell)] &= static_cast<CandidateMask>(~b.model.MaskOf(s));
        }
    }
    // The strikes above changed only the model; the finder reads the solver's run, which Sync sets
    // up anew from the model.
    b.Sync();
}

class HiddenSubsets : public ::testing::TestWithParam<SubsetCase> {};

TEST_P(HiddenSubsets, AppliesTheGroupsItShould) {
    const SubsetCase& c = GetParam();
    Board b;
    for (const auto& [cell, text] : c.preset) b.Set(cell, text);
    for (const Confined& confined : c.confined) Confine(b, c.unit, c.index, confined);
    b.Quiet(Method::HiddenSubsets);
    // The return value, the log and the score must agree: true exactly when an entry is expected.
    EXPECT_EQ(FindHiddenSubsets(b.Steps()), !c.expected.empty());
    EXPECT_EQ(b.Lines(), c.expected);
    // The score is 80 for each entry whatever the group's size, so a quad adds as much as a pair.
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 80 * static_cast<int>(c.expected.size()));
    for (const auto& [cell, text] : c.after) EXPECT_EQ(b.Cand(cell), text) << cell;
    EXPECT_EQ(SolverPeer::State(b.solver).CellsToGo, 81);  // nothing is ever placed
}

// Groups apply here only when their symbols share the very same cells: with 1 and 4 in B1, B5, B7
// but 9 in B1, B5 alone, nothing is logged and B1 keeps all nine candidates. In the last case A2
// ends as 134789 through the set-up alone, which struck 2, 5 and 6 from it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HiddenSubsets,
    ::testing::Values(
        SubsetCase{"PairInRow", 'R', 2, {{"27", {"C4", "C9"}}}, {},
                   {"The values 2 and 7 are set to field [C4] and [C9]"}, {{"C4", "27"}, {"C9", "27"}}},
        SubsetCase{"TripleInRow", 'R', 1, {{"149", {"B1", "B5", "B7"}}}, {},
                   {"The values 1 and 4 and 9 are set to field [B1] and [B5] and [B7]"},
                   {{"B1", "149"}, {"B5", "149"}, {"B7", "149"}}},
        SubsetCase{"QuadInBlockCellsInBlockOrder", 'B', 4, {{"1234", {"F6", "E5", "D6", "D4"}}}, {},
                   {"The values 1 and 2 and 3 and 4 are set to field [D4] and [D6] and [E5] and [F6]"},
                   {{"D4", "1234"}, {"E5", "1234"}, {"E4", "56789"}}},
        SubsetCase{"PairInColumn", 'C', 8, {{"5", {"B9", "H9"}}, {"8", {"B9", "H9"}}}, {},
                   {"The values 5 and 8 are set to field [B9] and [H9]"}, {{"B9", "58"}, {"H9", "58"}}},
        SubsetCase{"PartlyDoneGroupIsAppliedToAllCells", 'R', 2, {{"27", {"C4", "C9"}}}, {{"C4", "27"}},
                   {"The values 2 and 7 are set to field [C4] and [C9]"}, {{"C4", "27"}, {"C9", "27"}}},
        SubsetCase{"AlreadyDonePairIsSkipped", 'R', 2, {{"27", {"C4", "C9"}}}, {{"C4", "27"}, {"C9", "27"}},
                   {}, {{"C4", "27"}}},
        SubsetCase{"TripleWithASymbolInOnlyTwoCells", 'R', 1, {{"14", {"B1", "B5", "B7"}}, {"9", {"B1", "B5"}}},
                   {}, {}, {{"B1", "123456789"}}},
        // 1 and 2 in A1, A2 and 3 in A1, A3 share first cell A1: one group of three members.
        SubsetCase{"ThreeSymbolsSharingAFirstCell", 'R', 0,
                   {{"12", {"A1", "A2"}}, {"3", {"A1", "A3"}}}, {}, {}, {{"A1", "123456789"}}},
        // 1 in A1, A2 and 2 in A1, A3 fail the member check; 5 and 6 in A5, A8 still apply.
        SubsetCase{"FailedMemberCheckThenPassingGroup", 'R', 0,
                   {{"1", {"A1", "A2"}}, {"2", {"A1", "A3"}}, {"56", {"A5", "A8"}}}, {},
                   {"The values 5 and 6 are set to field [A5] and [A8]"},
                   {{"A1", "1234789"}, {"A2", "134789"}, {"A5", "56"}, {"A8", "56"}}}),
    [](const ::testing::TestParamInfo<SubsetCase>& tested) { return std::string(tested.param.name); });

TEST(HiddenSubsetsCalls, GroupIsAppliedOnceAndSkippedOnTheNextCall) {
    Board b;
    b.StrikeRow(2, "27", {"C4", "C9"});
    b.Quiet(Method::HiddenSubsets);
    EXPECT_TRUE(FindHiddenSubsets(b.Steps()));
    EXPECT_EQ(SolverPeer::State(b.solver).ProgressMarker, Method::HiddenSubsets);
    // The first call left the marker at HiddenSubsets, so a second write of that value would go
    // unseen; another value makes it show.
    SolverPeer::State(b.solver).ProgressMarker = Method::Guessing;
    const std::string log = SolverPeer::Log(b.solver);
    // C4 and C9 now hold just 27, so the pair is still there but has nothing left to remove.
    EXPECT_FALSE(FindHiddenSubsets(b.Steps()));
    EXPECT_EQ(SolverPeer::Log(b.solver), log);
    EXPECT_EQ(SolverPeer::State(b.solver).DifficultyScore, 80);
    EXPECT_EQ(SolverPeer::State(b.solver).ProgressMarker, Method::Guessing);  // no progress noted
}

// Index 15 is column 16, and P16 is the last cell of the grid, so this covers the upper end of
// cell names and, with G, of the symbols.
TEST(HiddenSubsetsCalls, SixteenBySixteenNamesCellsUpToP16) {
    Board b(4);
    b.StrikeColumn(15, "AG", {"B16", "P16"});
    b.Quiet(Method::HiddenSubsets);
    EXPECT_TRUE(FindHiddenSubsets(b.Steps()));
    EXPECT_EQ(b.Lines(), Lines{"The values A and G are set to field [B16] and [P16]"});
    EXPECT_EQ(b.Cand("P16"), "AG");
}

} // namespace
} // namespace kel::test
