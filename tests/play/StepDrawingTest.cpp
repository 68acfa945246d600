// The drawing of a solver step on the board: the unit by its number (whatever kind the
// log names), the cells that justify it, the candidates struck and the cell settled; and
// which step of a hint run gave the hint.
#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "model/Geometry.h"
#include "play/StepDrawing.h"
#include "solver/Solver.h"
#include "support/PatternGrids.h"

namespace kel::test {
namespace {

// Checks how a solver step becomes a drawing, and which step of a run counts as the one behind a
// hint. The first test feeds hand-made steps to DrawingOf and compares the four parts of the
// result. The second gives HintStepOf a short list of steps and looks at the index it picks. The
// last joins both on real FindHint runs. Cells count from 1, while units and symbol bits count
// from 0.
CandidateMask Bit(int symbolIndex) { return static_cast<CandidateMask>(1u << symbolIndex); }
CandidateMask Bits(int a, int b) { return static_cast<CandidateMask>(Bit(a) | Bit(b)); }

// Struck cells and reasons go in through Strike and Justify, so the record is filled by its own
// methods. Left and Logged keep their defaults; a test that needs other values sets them on the
// returned step.
SolveStep MakeStep(Method entry, UnitKind kind, int unit, int cell, CellMark placed, std::vector<CellMark> struck,
                   std::vector<int> because) {
    SolveStep s;
    s.Entry = entry;
    s.Unit = kind;
    s.UnitIndex = static_cast<std::int16_t>(unit);
    s.Cell = static_cast<std::int16_t>(cell);
    s.Placed = placed;
    for (const CellMark& m : struck) s.Strike(m.Cell, m.Symbols);
    for (int k : because) s.Justify(k);
    return s;
}

TEST(StepDrawing, FollowsTheStepRecord) {
    struct Case {
        const char* Name;
        int BlockSize;
        SolveStep Step;
        StepDrawing Expected;
    };
    const std::vector<Case> cases = {
        {"removal along row A", 3,
         MakeStep(Method::Placement, UnitKind::Row, 0, 3, {3, Bit(1)}, {{3, Bit(4)}}, {1}),
         {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1}, {{3, Bit(4)}}, {3, Bit(1)}}},
        // The log names removals along a column "Row"; the unit's number is the column's.
        {"removal along column 3, named row", 3,
         MakeStep(Method::Placement, UnitKind::Row, 9 + 2, 21, {21, Bit(0)}, {{21, Bit(6)}}, {75}),
         {{3, 12, 21, 30, 39, 48, 57, 66, 75}, {75}, {{21, Bit(6)}}, {21, Bit(0)}}},
        {"hidden single in the middle block", 3,
         MakeStep(Method::HiddenSingles, UnitKind::Block, 18 + 4, 41, {41, Bit(8)}, {{41, Bits(2, 3)}}, {}),
         {{31, 32, 33, 40, 41, 42, 49, 50, 51}, {}, {{41, Bits(2, 3)}}, {41, Bit(8)}}},
        {"naked pair, no unit, nothing settled", 3,
         MakeStep(Method::NakedPairs, UnitKind::None, -1, 7, {}, {{7, Bit(0)}, {8, Bits(0, 1)}}, {1, 2}),
         {{}, {1, 2}, {{7, Bit(0)}, {8, Bits(0, 1)}}, {}}},
        {"16x16 block 5", 4,
         MakeStep(Method::HiddenSingles, UnitKind::Block, 32 + 5, 86, {86, Bit(15)}, {}, {}),
         {{69, 70, 71, 72, 85, 86, 87, 88, 101, 102, 103, 104, 117, 118, 119, 120}, {}, {}, {86, Bit(15)}}},
        {"16x16 column 16", 4,
         MakeStep(Method::Placement, UnitKind::Row, 16 + 15, 256, {256, Bit(3)}, {{256, Bit(9)}}, {16}),
         {{16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 256}, {16}, {{256, Bit(9)}},
          {256, Bit(3)}}},
        {"cells off the grid are left out", 3,
         MakeStep(Method::Squares, UnitKind::None, 27, 0, {0, Bit(1)}, {{82, Bit(1)}, {5, 0}}, {0, 82}),
         {{}, {}, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const StepDrawing d = DrawingOf(c.Step, Geometry(c.BlockSize));
        EXPECT_EQ(d.Shaded, c.Expected.Shaded);
        EXPECT_EQ(d.Outlined, c.Expected.Outlined);
        EXPECT_EQ(d.Struck, c.Expected.Struck);
        EXPECT_EQ(d.Placed, c.Expected.Placed);
    }
}

TEST(StepDrawing, TheHintStepIsTheFirstThatSettlesTheCell) {
    SolveStep placement = MakeStep(Method::Placement, UnitKind::None, -1, 5, {5, Bit(2)}, {}, {});
    SolveStep twoLeft = MakeStep(Method::LineInBlock, UnitKind::None, -1, 5, {}, {{5, Bit(0)}}, {1});
    twoLeft.Left = Bit(3) | Bit(4);
    SolveStep pairLeavesOne = MakeStep(Method::NakedPairs, UnitKind::None, -1, 5, {5, Bit(3)}, {{5, Bit(4)}}, {1, 2});
    pairLeavesOne.Left = Bit(3);
    SolveStep hidden = MakeStep(Method::HiddenSingles, UnitKind::Row, 0, 5, {5, Bit(3)}, {}, {});
    SolveStep unlogged = hidden;
    unlogged.Counts = false;

    const std::vector<SolveStep> steps = {placement, twoLeft, unlogged, pairLeavesOne, hidden};
    EXPECT_EQ(HintStepOf(steps, 5), std::optional<std::size_t>(3));
    EXPECT_EQ(HintStepOf({placement, twoLeft, unlogged}, 5), std::nullopt);
    EXPECT_EQ(HintStepOf(steps, 6), std::nullopt);
}

TEST(StepDrawing, AHintRunRecordsTheStepOfItsHint) {
    // Puzzles of both sizes: the hint's step settles the hinted cell with the hinted symbol.
    const std::vector<std::pair<int, std::string>> puzzles = {
        {3, "530070000600195000098000060800060003400803001700020006060000280000419005000080079"},
        {3, PatternPuzzle(3)},
        {4, PatternPuzzle(4)},
    };
    for (const auto& [n, cells] : puzzles) {
        SCOPED_TRACE(cells);
        SolveReport run;
        const std::optional<CellHint> hint = FindHint(Puzzle{cells, n}, StandardBudget(), &run);
        ASSERT_TRUE(hint.has_value());
        const std::optional<std::size_t> at = HintStepOf(run.Steps, hint->Cell);
        ASSERT_TRUE(at.has_value());
        const StepDrawing d = DrawingOf(run.Steps[*at], Geometry(n));
        EXPECT_EQ(d.Placed.Cell, hint->Cell);
        EXPECT_EQ(std::string(1, AllSymbols[static_cast<size_t>(std::countr_zero(unsigned{d.Placed.Symbols}))]), hint->Symbol);
    }
}

// A position with the given symbols at the given cells (the rest empty).
StepPosition PositionWith(int blockSize, std::vector<std::pair<int, char>> held) {
    const Geometry geo(blockSize);
    StepPosition p;
    p.Cells.assign(static_cast<size_t>(geo.CellCount()), '0');
    for (const auto& [cell, symbol] : held) p.Cells[static_cast<size_t>(cell - 1)] = symbol;
    p.Candidates.assign(static_cast<size_t>(geo.CellCount()) + 1, 0);
    return p;
}

TEST(StepDrawing, ANakedSingleShowsAPeerForEveryStruckSymbol) {
    // A1 left with 9 once C3's 8 is placed: 1 to 7 are held by peers in its row, column and
    // block (1 twice: the row's is taken); the 8 by C3, the cell placed.
    const SolveStep step = MakeStep(Method::Placement, UnitKind::Block, 18, 1, {1, Bit(8)}, {{1, Bit(7)}}, {21});
    SolveStep removal = step;
    removal.Symbols = Bit(7);
    const std::vector<std::pair<int, char>> peers = {{2, '1'}, {3, '2'}, {4, '3'}, {10, '4'}, {19, '5'},
                                                     {28, '6'}, {11, '7'}, {21, '8'}, {37, '1'}};
    struct Case {
        const char* Name;
        std::vector<std::pair<int, char>> Held;
        std::vector<int> Outlined;
    };
    std::vector<std::pair<int, char>> noSix = peers;
    noSix.erase(noSix.begin() + 5);
    const std::vector<Case> cases = {
        {"every symbol held", peers, {2, 3, 4, 10, 19, 28, 11, 21}},
        // 6 was struck by an earlier step: crossed out, no peer for it.
        {"one symbol held by no peer", noSix, {2, 3, 4, 10, 19, 11, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const StepDrawing d = DrawingOf(removal, Geometry(3), PositionWith(3, c.Held));
        EXPECT_EQ(d.Shaded, (std::vector<int>{1, 2, 3, 10, 11, 12, 19, 20, 21}));
        EXPECT_EQ(d.Struck, (std::vector<CellMark>{{1, static_cast<CandidateMask>(0x0FF)}}));
        EXPECT_EQ(d.Outlined, c.Outlined);
        EXPECT_EQ(d.Placed, (CellMark{1, Bit(8)}));
    }
}

TEST(StepDrawing, AHiddenSingleShowsWhatRulesTheSymbolOutOfTheUnitsOtherCells) {
    // 5 only in A1 of row A: A2 and A3 hold symbols, A4 to A9 are empty. B5 rules 5 out of
    // A4 to A6 (its block), C8 out of A7 to A9; E4 would rule out A4 alone and is not needed.
    const SolveStep step = MakeStep(Method::HiddenSingles, UnitKind::Row, 0, 1, {1, Bit(4)}, {{1, Bits(2, 6)}}, {});
    const std::vector<CellMark> struck = {{1, Bits(2, 6)}, {4, Bit(4)}, {5, Bit(4)}, {6, Bit(4)},
                                          {7, Bit(4)}, {8, Bit(4)}, {9, Bit(4)}};
    struct Case {
        const char* Name;
        std::vector<std::pair<int, char>> Held;
        std::vector<int> Outlined;
    };
    const std::vector<Case> cases = {
        {"the fewest peers", {{2, '1'}, {3, '2'}, {14, '5'}, {26, '5'}, {40, '5'}}, {14, 26}},
        {"a peer for each cell when none covers more", {{2, '1'}, {3, '2'}, {40, '5'}, {41, '5'}, {42, '5'}, {79, '5'}, {80, '5'}, {81, '5'}},
         {40, 41, 42, 79, 80, 81}},
        // A7 to A9 lost their 5 to an earlier step: crossed out, no peer for them.
        {"cells no peer explains", {{2, '1'}, {3, '2'}, {14, '5'}}, {14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const StepDrawing d = DrawingOf(step, Geometry(3), PositionWith(3, c.Held));
        EXPECT_EQ(d.Shaded, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        EXPECT_EQ(d.Struck, struck);
        EXPECT_EQ(d.Outlined, c.Outlined);
        EXPECT_EQ(d.Placed, (CellMark{1, Bit(4)}));
    }
}

TEST(StepDrawing, OtherStepsAreDrawnFromTheirRecordWhateverThePosition) {
    const StepPosition full = PositionWith(3, {{2, '1'}, {3, '2'}, {14, '5'}});
    const std::vector<SolveStep> steps = {
        MakeStep(Method::NakedPairs, UnitKind::None, -1, 7, {}, {{7, Bit(0)}, {8, Bits(0, 1)}}, {1, 2}),
        MakeStep(Method::LineInBlock, UnitKind::Row, 0, 4, {4, Bit(2)}, {{4, Bit(1)}}, {1}),
        MakeStep(Method::Placement, UnitKind::None, -1, 5, {5, Bit(2)}, {}, {}),
    };
    for (const SolveStep& s : steps) EXPECT_EQ(DrawingOf(s, Geometry(3), full), DrawingOf(s, Geometry(3)));
}

// Every single of a run, drawn from the position before it, shows its whole reason.
TEST(StepDrawing, EverySingleOfARunIsExplainedByThePositionBeforeIt) {
    const std::vector<std::pair<int, std::string>> puzzles = {
        {3, "530070000600195000098000060800060003400803001700020006060000280000419005000080079"},
        {3, "000000010400000000020000000000050407008000300001090000300400200050100000000806000"},
        {4, PatternPuzzle(4)},
    };
    for (const auto& [n, cells] : puzzles) {
        SCOPED_TRACE(cells);
        const Geometry geo(n);
        const SolveReport run = SolvePuzzle(Puzzle{cells, n}, RunOptions{.Guessing = true, .LogText = false});
        int naked = 0, hidden = 0;
        for (size_t i = 0; i < run.Steps.size(); ++i) {
            const SolveStep& s = run.Steps[i];
            const bool isNaked = s.Entry == Method::Placement && s.Unit != UnitKind::None;
            const bool isHidden = s.Entry == Method::HiddenSingles && s.Unit != UnitKind::None;
            if (!isNaked && !isHidden) continue;
            const StepPosition before = PositionBefore(run.Steps, i, n);
            const StepDrawing d = DrawingOf(run.Steps, i, n);
            const auto holds = [&](int k) { return before.Cells[static_cast<size_t>(k - 1)]; };
            const auto sees = [&](int a, int b) {
                return a != b && (geo.RowOf(a) == geo.RowOf(b) || geo.ColumnOf(a) == geo.ColumnOf(b) ||
                                  geo.BlockOf(a) == geo.BlockOf(b));
            };
            const char symbol = AllSymbols[static_cast<size_t>(std::countr_zero(unsigned{s.Placed.Symbols}))];
            if (isNaked) {
                ++naked;
                // Each outlined cell is a peer holding a struck symbol, each symbol once, and
                // every struck symbol a peer holds has one outlined.
                std::string seen;
                for (int k : d.Outlined) {
                    ASSERT_TRUE(sees(k, s.Cell)) << i;
                    ASSERT_NE(holds(k), '0') << i;
                    ASSERT_NE(holds(k), symbol) << i;
                    ASSERT_EQ(seen.find(holds(k)), std::string::npos) << i;
                    seen += holds(k);
                }
                for (int k = 1; k <= geo.CellCount(); ++k) {
                    if (sees(k, s.Cell) && holds(k) != '0') {
                        ASSERT_NE(seen.find(holds(k)), std::string::npos) << i << " " << k;
                    }
                }
            } else {
                ++hidden;
                // Every other empty cell of the unit is seen by an outlined cell holding the
                // symbol, when any cell holding it sees it.
                for (int k : d.Outlined) ASSERT_EQ(holds(k), symbol) << i;
                for (int e : UnitCells(s.UnitIndex, geo)) {
                    if (e == s.Cell || holds(e) != '0') continue;
                    bool anyHolder = false, outlined = false;
                    for (int k = 1; k <= geo.CellCount(); ++k)
                        if (holds(k) == symbol && sees(k, e)) anyHolder = true;
                    for (int k : d.Outlined) outlined = outlined || sees(k, e);
                    ASSERT_EQ(outlined, anyHolder) << i << " " << e;
                }
            }
        }
        EXPECT_GT(naked + hidden, 0);
    }
}

} // namespace
} // namespace kel::test
