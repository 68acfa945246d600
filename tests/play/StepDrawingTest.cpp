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

CandidateMask Bit(int symbolIndex) { return static_cast<CandidateMask>(1u << symbolIndex); }
CandidateMask Bits(int a, int b) { return static_cast<CandidateMask>(Bit(a) | Bit(b)); }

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
        const std::optional<Hint> hint = FindHint(Puzzle{cells, n}, StandardBudget(), &run);
        ASSERT_TRUE(hint.has_value());
        const std::optional<std::size_t> at = HintStepOf(run.Steps, hint->Cell);
        ASSERT_TRUE(at.has_value());
        const StepDrawing d = DrawingOf(run.Steps[*at], Geometry(n));
        EXPECT_EQ(d.Placed.Cell, hint->Cell);
        EXPECT_EQ(std::string(1, AllSymbols[static_cast<size_t>(std::countr_zero(unsigned{d.Placed.Symbols}))]), hint->Symbol);
    }
}

} // namespace
} // namespace kel::test
