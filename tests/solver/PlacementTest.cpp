// Placement and propagation: the depth-first drain of the single stack, removal
// entries, the givens, and the method trail.
#include <gtest/gtest.h>

#include "SolverFixture.h"

namespace kel::test {
namespace {

TEST(PlaceCell, PropagatesDepthFirstWithRemovalEntries) {
    Engine e;
    e.Set(2, "25");   // A2: block and row peer of A1
    e.Set(28, "59");  // D1: column peer of A1
    e.Set(1, "5");
    SolverPeer::State(e.solver).CurrentMethod = Method::Placement;
    e.Steps().PlaceCell(1);

    const std::vector<std::string> expected = {
        "",
        "Solving using method 1",
        "Set cell [A1] to 5: Removing 5 from related row, column & block (80 to go)",
        // A2 loses 5 in the block scan; the row scan leaves it alone.
        "Removing 5 from [A2] leaves only 2",
        // Column peers are logged with subkind R too.
        "Removing 5 from [D1] leaves only 9",
        // Last found, first placed; A2 is placed by D1's own drain.
        "Set cell [D1] to 9: Removing 9 from related row, column & block (79 to go)",
        "Set cell [A2] to 2: Removing 2 from related row, column & block (78 to go)",
    };
    EXPECT_EQ(e.Lines(), expected);
    EXPECT_EQ(SolverPeer::State(e.solver).DifficultyScore, 2);
    EXPECT_EQ(SolverPeer::State(e.solver).CellsToGo, 78);
    EXPECT_EQ(SolverPeer::State(e.solver).SingleStack[0], 0);
    EXPECT_EQ(e.Cand(3), "1346789");   // A3 lost 5 (A1) and 2 (A2)
    EXPECT_EQ(e.Cand(29), "1345678");  // D2 lost 2 (column of A2) and 9 (row of D1)
    EXPECT_EQ(e.Cand(80), "123456789"); // I8 shares no unit with the placed cells
}

// A cell placed with two symbols strikes both, from the peers holding both only, and keeps
// the position masks true: they are those the candidates left give anew.
TEST(PlaceCell, WithSeveralSymbolsStrikesThePeersHoldingThemAll) {
    Engine e;
    e.Set(2, "25");    // A2: holds both, is left with none (neither stacked nor placed)
    e.Set(3, "125");   // A3: left with 1, placed in turn
    e.Set(28, "26");   // D1: holds 2 alone, keeps it
    e.Set(1, "25");
    SolverPeer::State(e.solver).CurrentMethod = Method::Placement;
    e.Steps().PlaceCell(1);
    EXPECT_EQ(e.Cand(1), "25");
    EXPECT_EQ(e.Cand(2), "");
    EXPECT_EQ(e.Cand(3), "1");
    EXPECT_EQ(e.Cand(28), "26");
    EXPECT_EQ(e.Cand(4), "346789");   // A4 lost 2 and 5 (A1), then 1 (A3)
    EXPECT_EQ(e.Cand(10), "346789");  // B1, in A1's block, the same
    EXPECT_EQ(e.Cand(37), "1346789"); // E1, in A1's column only: lost 2 and 5
    EXPECT_EQ(SolverPeer::State(e.solver).SingleStack[0], 0);

    Engine fresh;
    for (int k = 1; k <= 81; ++k) fresh.model.Candidates[static_cast<size_t>(k)] = e.Steps().Candidates(k);
    fresh.Sync();
    EXPECT_EQ(e.Steps().Grid(), fresh.Steps().Grid());
}

TEST(PlaceCell, BrokenCellIsLoggedWithAnEmptySymbolAndRemovesNothing) {
    Engine e;
    e.Set(1, "");
    SolverPeer::State(e.solver).CurrentMethod = SolverPeer::State(e.solver).LastLoggedMethod = Method::Placement;
    e.Steps().PlaceCell(1);
    EXPECT_EQ(SolverPeer::Log(e.solver),
              "Set cell [A1] to : Removing  from related row, column & block (80 to go)\r\n");
    EXPECT_EQ(e.Cand(2), "123456789");
}

// Two equal givens in a row: the second's symbol was struck by the first, so the givens
// clash; nothing after it is placed.
TEST(PlaceGivens, StopsAtAGivenTheEarlierOnesRuleOut) {
    Engine e;
    e.Load("11" + std::string(78, '0') + "2");
    EXPECT_EQ(e.Steps().PlaceGivens(), 2);
    EXPECT_EQ(e.Cand(1), "1");
    EXPECT_EQ(e.Cand(2), "23456789");
    EXPECT_EQ(e.Cand(81), "123456789") << "givens after the clash are not placed";
    const auto lines = e.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], "Set cell [A1] to 1: Removing 1 from related row, column & block (80 to go)");
}

// A given that the propagation of the earlier ones settled to another symbol is a
// contradiction, not a cell to pass over.
TEST(PlaceGivens, StopsAtAGivenSettledToAnotherSymbol) {
    Engine e;
    // Row A holds 1..8 in A1..A8, which leaves A9 with 9; the given 5 of A9 clashes.
    e.Load("123456785" + std::string(72, '0'));
    EXPECT_EQ(e.Steps().PlaceGivens(), 9);
    EXPECT_EQ(e.Cand(9), "9");
}

TEST(PlaceGivens, LeavesAGivenAlreadySettledByPropagation) {
    Engine e;
    // Row A full: A9 is left with 9 before its own given is reached and is placed
    // by propagation; its given is then skipped.
    e.Load("123456789" + std::string(72, '0'));
    e.Steps().PlaceGivens();
    const auto lines = e.Lines();
    int placements = 0;
    for (const auto& l : lines) placements += l.rfind("Set cell", 0) == 0;
    EXPECT_EQ(placements, 9);
    EXPECT_EQ(lines.back(), "Set cell [A9] to 9: Removing 9 from related row, column & block (72 to go)");
    EXPECT_EQ(lines[lines.size() - 2], "Removing 8 from [A9] leaves only 9");
}

TEST(MethodTrail, RecordsEachChangeOfTheMethodMakingProgress) {
    Engine e;
    // A step without a log line that makes the progress of the marker.
    auto note = [&](Method marker) {
        SolveStep progress = Run::Step(Method::End, UnitKind::None, 0);
        progress.Marker = marker;
        progress.Counts = false;
        e.Steps().Record(progress);
    };
    auto step = [&](Method method) {
        SolverPeer::State(e.solver).CurrentMethod = method;
        if (method != Method::Placement) note(method);
        note(Method::Placement);  // the placement that follows
    };
    auto guess = [&] {
        SolverPeer::State(e.solver).CurrentMethod = Method::Guessing;
        note(Method::Placement);
    };
    step(Method::Placement);
    guess();
    step(Method::HiddenSingles);
    step(Method::HiddenSingles);
    guess();
    guess();
    step(Method::LineInBlock);
    guess();
    step(Method::HiddenSingles);
    EXPECT_EQ(SolverPeer::State(e.solver).MethodTrail, "1232");
    // A technique that changes nothing adds nothing, nor does a step that notes no
    // progress; reset clears the trail.
    SolverPeer::State(e.solver).CurrentMethod = Method::BlockInLine;
    EXPECT_EQ(SolverPeer::State(e.solver).MethodTrail, "1232");
    note(Method::End);
    EXPECT_EQ(SolverPeer::State(e.solver).MethodTrail, "1232");
    EXPECT_EQ(SolverPeer::State(e.solver).ProgressMarker, Method::Placement);
    SolverPeer::Reset(e.solver);
    EXPECT_EQ(SolverPeer::State(e.solver).MethodTrail, "");
    EXPECT_EQ(SolverPeer::State(e.solver).ProgressMarker, Method::End);
}

TEST(MethodTrail, ComesFromARealRun) {
    Engine e;
    // Hidden singles are needed after the givens.
    std::string p(81, '0');
    p[6] = '7';   // A7
    p[12] = '7';  // B4
    p[27] = '7';  // D1
    p[55] = '7';  // G2
    e.Load(p);
    e.Solve();
    EXPECT_EQ(SolverPeer::State(e.solver).MethodTrail.substr(0, 2), "12");
}

} // namespace
} // namespace kel::test
