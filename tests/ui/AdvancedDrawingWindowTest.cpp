// Each kind of step of the advanced tier drawn on the window's board, on a 1366x768 and a
// 1920x1080 screen, light and dark, both grid sizes: the window fits the screen, and the
// step's lines, colours and numbers are painted on the board's cells where the drawing
// puts them. With KELMORA_SCREENSHOT_DIR set the window's pictures are written there.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "advanced/AdvancedFixture.h"
#include "play/SolveWalk.h"
#include "play/StepDrawing.h"
#include "solver/Solver.h"
#include "ui/BoardView.h"
#include "ui/frmSOLVER.h"

namespace kel::test {
namespace {

using namespace kel::advanced;

// Builds on a default QPalette and sets six roles by hand, so the roles not named here keep their
// defaults. The test puts the result on the window before it reads the board's colours, so the
// expected inks follow the same light or dark choice as the picture.
QPalette PaletteFor(bool dark) {
    QPalette p;
    p.setColor(QPalette::Window, dark ? QColor(45, 45, 45) : QColor(239, 239, 239));
    p.setColor(QPalette::WindowText, dark ? QColor(230, 230, 230) : QColor(0, 0, 0));
    p.setColor(QPalette::Base, dark ? QColor(30, 30, 30) : QColor(255, 255, 255));
    p.setColor(QPalette::Text, dark ? QColor(230, 230, 230) : QColor(0, 0, 0));
    p.setColor(QPalette::Button, dark ? QColor(60, 60, 60) : QColor(225, 225, 225));
    p.setColor(QPalette::ButtonText, dark ? QColor(230, 230, 230) : QColor(0, 0, 0));
    return p;
}

// One case of the big test. Name and BlockSize both go into the trace and the picture's file name,
// which keeps the two "xychain" entries, one with block size 3 and one with 4, apart.
struct Kind {
    const char* Name;
    int BlockSize;
    std::function<Grid()> Make;
    // An empty result means that no such step was found in the position; the test stops there
    // instead of drawing nothing.
    std::function<std::optional<AdvancedStep>(const Position&)> Find;
};

// Pairs a small set of candidates with the search that must find a step in it. In "xywing", A1
// holds 1 and 2, A5 holds 1 and 3, B2 holds 2 and 3: whichever value A1 takes, A5 or B2 becomes 3,
// so cells that see both lose 3. Changing one cell of an entry can leave its search with no step.
std::vector<Kind> Kinds() {
    return {
        {"xwing", 3, [] { Grid g; g.Keep('5', g.Row('A'), {"A2", "A7"}).Keep('5', g.Row('E'), {"E2", "E7"}); return g; },
         [](const Position& p) { return FindFish(p, 2); }},
        {"jellyfish", 4,
         [] {
             Grid g(4);
             // Rows B, F, J and P use columns 1 and 5, 5 and 9, 9 and 16, and 1 and 16: four rows
             // that share just four columns, which is what FindFish needs with size 4.
             g.Keep('G', g.Row('B'), {"B1", "B5"}).Keep('G', g.Row('F'), {"F5", "F9"})
                 .Keep('G', g.Row('J'), {"J9", "J16"}).Keep('G', g.Row('P'), {"P1", "P16"});
             return g;
         },
         [](const Position& p) { return FindFish(p, 4); }},
        {"xywing", 3, [] { Grid g; g.Set({{"A1", "12"}, {"A5", "13"}, {"B2", "23"}}); return g; }, FindXYWing},
        {"wwing", 3, [] { Grid g; g.Set({{"A1", "12"}, {"E9", "12"}}).Keep('1', g.Row('C'), {"C1", "C9"}); return g; }, FindWWing},
        {"colouring", 3,
         [] {
             Grid g;
             // The pairs join into one path A1, A5, E5, F6, so A1 and E5 take one colour, A5 and
             // F6 the other. Column(5) uses the number in the cell names, while Block(4) counts
             // from 0 and is the middle block, where E5 and F6 lie.
             g.Keep('1', g.Row('A'), {"A1", "A5"}).Keep('1', g.Column(5), {"A5", "E5"}).Keep('1', g.Block(4), {"E5", "F6"});
             return g;
         },
         FindSimpleColouring},
        {"rectangle", 3, [] { Grid g; g.Set({{"A1", "12"}, {"A4", "12"}, {"B1", "12"}, {"B4", "1234"}}); return g; }, FindUniqueRectangle},
        {"xychain", 3, [] { Grid g; g.Set({{"A1", "12"}, {"A5", "23"}, {"E5", "34"}, {"E9", "14"}}); return g; },
         [](const Position& p) { return FindChain(p, Technique::XYChain, 20); }},
        {"xychain", 4, [] { Grid g(4); g.Set({{"A1", "12"}, {"A9", "23"}, {"K9", "34"}, {"K16", "14"}}); return g; },
         [](const Position& p) { return FindChain(p, Technique::XYChain, 20); }},
        {"forcing", 3, [] { Grid g; g.Set({{"A1", "12"}, {"A2", "13"}, {"A3", "13"}}); return g; },
         [](const Position& p) { return FindForcingChain(p, 60); }},
        {"cellforcing", 4, [] { Grid g(4); g.Set({{"A1", "12"}, {"A9", "13"}, {"J1", "23"}}); return g; },
         [](const Position& p) { return FindCellForcingChain(p, 60); }},
    };
}

class AdvancedDrawingWindow : public MainWindowFixture {
protected:
    // The function stored in AvailableArea is kept after this call, so it holds its own copy of
    // the rectangle. It is set before PlaceOnScreen so that both work from the same area, and the
    // events are run so that the new size has settled before a test measures it.
    void OnScreen(const QRect& available) {
        Win->AvailableArea = [available] { return available; };
        Win->PlaceOnScreen(available);
        QCoreApplication::processEvents();
    }
};

// Runs 40 passes: two screens, two palettes and ten kinds. Each pass sets the grid size, palette
// and screen, finds the step, shows its position and drawing, takes one picture of the window and
// then looks for each colour in the places the drawing names.
TEST_F(AdvancedDrawingWindow, EveryKindIsPaintedOnTheBoardOnBothScreens) {
    const QByteArray dir = qgetenv("KELMORA_SCREENSHOT_DIR");
    struct Screen {
        const char* Name;
        QRect Area;
    };
    // Each area is 40 pixels lower than the screen it is named after, as with a panel along the
    // bottom: 768 - 40 = 728 and 1080 - 40 = 1040.
    for (const Screen& screen : {Screen{"1366x768", QRect(0, 0, 1366, 728)}, Screen{"1920x1080", QRect(0, 0, 1920, 1040)}}) {
        for (bool dark : {false, true}) {
            for (const Kind& kind : Kinds()) {
                SCOPED_TRACE(std::string(screen.Name) + " " + (dark ? "dark " : "light ") + kind.Name + " " +
                             std::to_string(kind.BlockSize));
                SetBlockSize(kind.BlockSize);
                Win->setPalette(PaletteFor(dark));
                OnScreen(screen.Area);
                EXPECT_TRUE(screen.Area.contains(Win->frameGeometry()));
                // The full name picks the Grid type of the test helpers. In tests on this window
                // fixture a plain Grid() is a call that gives the board's cells as text, as the
                // board tests use it.
                const ::kel::test::Grid g = kind.Make();
                const std::optional<AdvancedStep> step = kind.Find(g.P);
                // The step is dereferenced below, so a missing one has to end the test here.
                ASSERT_TRUE(step);
                ui::BoardView* board = Win->Board();
                // Cells are numbered from 1, so the copy runs up to and including index Cells():
                // 82 entries for a 9x9 grid, 257 for 16x16, with entry 0 belonging to no cell.
                ui::BoardView::ShownPosition shown{g.P.Text(), std::vector<CandidateMask>(g.P.Candidates.begin(),
                                                                                          g.P.Candidates.begin() + g.P.Cells() + 1)};
                board->ShowPosition(shown);
                const StepDrawing d = DrawingOf(*step, Geometry(kind.BlockSize), &g.P);
                board->SetStepDrawing(d);
                QCoreApplication::processEvents();
                const QImage shot = Win->grab().toImage();
                if (!dir.isEmpty())
                    shot.save(QDir(QString::fromLocal8Bit(dir))
                                  .filePath(QString("advanced-%1-%2-%3-%4.png")
                                                .arg(kind.Name)
                                                .arg(kind.BlockSize * kind.BlockSize)
                                                .arg(dark ? "dark" : "light")
                                                .arg(screen.Name)));
                const ui::BoardColours& c = board->Colours();
                // CellRect speaks in the board's coordinates but the picture is of the whole
                // window, so rectangles must be shifted by the board's place in it.
                const QPoint offset = board->mapTo(Win.get(), QPoint(0, 0));
                const qreal ratio = shot.devicePixelRatio();
                // Counts the points of a cell whose pixel is exactly the colour; blended edge
                // pixels do not count. It steps through logical points and multiplies by the ratio
                // to reach the picture's pixels, so at ratio 2 it samples one pixel in four. The
                // loops include bottom() and right(), which in a QRect are the last row and column
                // inside it.
                const auto inkIn = [&](const QRect& r, const QColor& colour) {
                    int found = 0;
                    const QRect on = r.translated(offset);
                    for (int y = on.top(); y <= on.bottom(); ++y)
                        for (int x = on.left(); x <= on.right(); ++x)
                            if (shot.pixelColor(QPoint(x, y) * ratio) == colour) ++found;
                    return found;
                };
                // Each part of the drawing shows on its cells.
                for (const CellMark& m : d.Struck) EXPECT_GT(inkIn(board->CellRect(m.Cell), c.StepStruck), 0) << m.Cell;
                for (const DrawnCandidate& a : d.ColourA) EXPECT_GT(inkIn(board->CellRect(a.Cell), c.StepColourA), 0) << a.Cell;
                for (const DrawnCandidate& b : d.ColourB) EXPECT_GT(inkIn(board->CellRect(b.Cell), c.StepColourB), 0) << b.Cell;
                // A link between two cells: its colour in the rectangle the two cells span.
                for (const DrawnLink& l : d.Links) {
                    if (l.From.Cell == l.To.Cell) continue;  // a link inside a cell is short
                    // united() gives the smallest rectangle that holds both cells, so the line is
                    // found whatever way it runs between them.
                    EXPECT_GT(inkIn(board->CellRect(l.From.Cell).united(board->CellRect(l.To.Cell)), c.StepLink), 0)
                        << l.From.Cell << " to " << l.To.Cell;
                }
                for (const ChainCell& k : d.Chain)
                    EXPECT_GT(inkIn(board->CellRect(k.Cell), c.StepChain[static_cast<size_t>(k.Branch % 4)]), 0) << k.Cell;
                // Cell numbers start at 1, so 0 means that the step has no pivot.
                if (d.Pivot) {
                    EXPECT_GT(inkIn(board->CellRect(d.Pivot), c.StepPivot), 0);
                }
                for (int k : d.Pincers) EXPECT_GT(inkIn(board->CellRect(k), c.StepPincer), 0) << k;
                for (int k : d.Outlined) EXPECT_GT(inkIn(board->CellRect(k), c.StepReason), 0) << k;
                for (int u : d.BaseLines)
                    for (int k : UnitCells(u, Geometry(kind.BlockSize)))
                        if (std::find(d.Outlined.begin(), d.Outlined.end(), k) == d.Outlined.end()) {
                            // The outlined cells of a base line were already checked for the
                            // reason colour above; the base colour is asked of the line's other
                            // cells.
                            EXPECT_GT(inkIn(board->CellRect(k), c.StepBase), 0) << k;
                        }
                // The next pass may use another grid size, so the drawing and the shown position
                // are taken off before the cells change.
                board->SetStepDrawing(StepDrawing{});
                board->ClearShownPosition();
            }
        }
    }
}


TEST_F(AdvancedDrawingWindow, ATrialPlacementShowsItsNumberedChains) {
    // The first trial placement of a run on the hard list, as the walk shows it.
    std::ifstream in(std::string(KELMORA_DATA_DIR) + "/hard-top1465.txt");
    std::string line;
    SolveReport run;
    // 0 stands for "not found yet" and keeps both loops going, so the step looked for has an index
    // of 1 or more. Once it is set the outer body does not run again, and run still holds the
    // solution that at points into.
    size_t at = 0;
    while (std::getline(in, line) && at == 0) {
        if (line.size() < 81) continue;
        run = SolvePuzzle(Puzzle{line.substr(0, 81), 3}, RunOptions{.Guessing = false, .LogText = false});
        for (size_t i = 0; i < run.Steps.size() && at == 0; ++i)
            if (run.Steps[i].Entry == Method::TrialPlacement) at = i;
    }
    // Also fails when the list cannot be opened, since no line is then read and at stays 0.
    ASSERT_GT(at, 0u);
    // The drawing belongs on the cells and candidates as they stood just before step at, not on
    // those it leaves behind.
    const StepPosition before = PositionBefore(run.Steps, at, 3);
    const StepDrawing d = DrawingOf(run.Steps, at, 3);
    ASSERT_FALSE(d.Chain.empty());
    const QByteArray dir = qgetenv("KELMORA_SCREENSHOT_DIR");
    for (const QRect& area : {QRect(0, 0, 1366, 728), QRect(0, 0, 1920, 1040)}) {
        for (bool dark : {false, true}) {
            SCOPED_TRACE(std::to_string(area.width()) + (dark ? " dark" : " light"));
            Win->setPalette(PaletteFor(dark));
            OnScreen(area);
            ui::BoardView* board = Win->Board();
            board->ShowPosition({before.Cells, before.Candidates});
            board->SetStepDrawing(d);
            QCoreApplication::processEvents();
            const QImage shot = Win->grab().toImage();
            if (!dir.isEmpty())
                shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString("trial-9-%1-%2.png").arg(dark ? "dark" : "light").arg(area.width())));
            const QPoint offset = board->mapTo(Win.get(), QPoint(0, 0));
            const qreal ratio = shot.devicePixelRatio();
            const ui::BoardColours& c = board->Colours();
            // Each chain's badges, in their branch's colour, on their cells.
            for (const ChainCell& k : d.Chain) {
                const QRect on = board->CellRect(k.Cell).translated(offset);
                int found = 0;
                // Same exact-colour search as in the test above. Four chain colours are shared out
                // by Branch % 4, so branch 4 would be looked for in the colour of branch 0.
                for (int y = on.top(); y <= on.bottom(); ++y)
                    for (int x = on.left(); x <= on.right(); ++x)
                        if (shot.pixelColor(QPoint(x, y) * ratio) == c.StepChain[static_cast<size_t>(k.Branch % 4)]) ++found;
                EXPECT_GT(found, 0) << k.Cell << " of branch " << k.Branch;
            }
            board->SetStepDrawing(StepDrawing{});
            board->ClearShownPosition();
        }
    }
}

} // namespace
} // namespace kel::test
