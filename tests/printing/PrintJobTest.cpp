// The print job's page layout, drawn on a recording surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "book/Levels.h"
#include "fakes/RecordingPrintSurface.h"
#include "printing/PrintJob.h"

namespace kel::test {
namespace {

// Prints jobs on a surface that records texts, lines and page breaks instead of using paper, then
// checks the record. Most tests build a job with JobOf and pass it through the fixture's Print to
// PrintAll, while others call DrawPuzzle or LayoutFor directly. The expected positions are worked
// out from a page 20 wide and 28 high, from which margins of 3 and 2 leave a frame of 17 by 26.
// Text size, weight and shade tell givens, entries, captions and footers apart.
const auto& Names = LevelNames;

// 17 givens, the rest empty.
const std::string Puzzle9 =
    "000000000000000001000002030000003020001040000005000060030000004070080009620007000";

// The number of bold symbols one printed grid must leave on the surface, 17 for Puzzle9.
int Givens(const std::string& p) {
    return static_cast<int>(std::count_if(p.begin(), p.end(), [](char c) { return c != '0'; }));
}

PrintJob JobOf(int count, int perPage, int showNames = 0) {
    PrintJob job;
    job.PrintCount = count;
    job.PrintPerPage = perPage;
    job.PrintShowNames = showNames;
    for (int i = 0; i < count; ++i) {
        job.PrintPuzzles.push_back(Puzzle9);
        // Level digits cycle through 0 to 6, so that each one has a name to print even in longer
        // jobs.
        job.PrintLevels += static_cast<char>('0' + i % 7);
    }
    return job;
}

class PrintAllTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each starts with an empty record. Several
    // Print calls within one test add to the same record unless the surface is replaced.
    RecordingPrintSurface surface;
    PrintOutcome Print(const PrintJob& job, int gridSize = 3) {
        return PrintAll(job, PrintContext{surface, gridSize, Names});
    }
    std::vector<RecordingPrintSurface::TextOp> Footers() const { return surface.TextsStartingWith("Page "); }
    // Symbols drawn on a page (texts in the bold symbol font).
    int SymbolsOn(int page) const {
        return static_cast<int>(std::count_if(surface.Texts.begin(), surface.Texts.end(), [&](const auto& t) {
            // Length 1 keeps captions and footers out, and Bold keeps out the player's entries,
            // which are single symbols as well.
            return t.Page == page && t.Bold && t.Text.size() == 1;
        }));
    }
};

// Pages is Count / PerPage rounded up: 9 grids at 4 a page need 3 pages.
struct PagingCase {
    int Count;
    int PerPage;
    int Pages;
};

// Joins the fixture's surface and helpers with the test parameter.
class PagingTest : public PrintAllTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, FillsPagesInOrderWithOneFooterEachAndNoEmptySheet) {
    const PagingCase c = GetParam();
    const PrintOutcome out = Print(JobOf(c.Count, c.PerPage));

    EXPECT_TRUE(out.Ok);
    EXPECT_EQ(out.Pages, c.Pages);
    EXPECT_EQ(out.Printed, c.Count);
    EXPECT_EQ(surface.Begun, 1);
    EXPECT_EQ(surface.Ended, 1);
    // A page break only ever leads to a page that gets drawn on.
    EXPECT_EQ(surface.PageBreaks, c.Pages - 1);
    EXPECT_EQ(surface.SheetsUsed(), c.Pages);

    const auto footers = Footers();
    // Stops here on a wrong number of footers, because the loop indexes the list by page.
    ASSERT_EQ(static_cast<int>(footers.size()), c.Pages);
    for (int p = 1; p <= c.Pages; ++p) {
        EXPECT_EQ(footers[p - 1].Text, "Page " + std::to_string(p));
        EXPECT_EQ(footers[p - 1].Page, p);
        // The last page may be partly filled. For 9 at 4 a page, page 3 holds min(4, 9 - 8) = 1
        // grid and so 17 symbols.
        const int onPage = std::min(c.PerPage, c.Count - (p - 1) * c.PerPage);
        EXPECT_EQ(SymbolsOn(p), onPage * Givens(Puzzle9)) << "page " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, PagingTest,
                         ::testing::Values(PagingCase{5, 2, 3}, PagingCase{4, 4, 1}, PagingCase{1, 1, 1},
                                           PagingCase{3, 1, 3}, PagingCase{4, 2, 2}, PagingCase{9, 4, 3}));

TEST_F(PrintAllTest, NothingToPrintStartsNoDocument) {
    for (int count : {0, -3}) {
        PrintJob job = JobOf(2, 2);
        // The job still holds two puzzles, so it is the count alone that stops the printing.
        job.PrintCount = count;
        const PrintOutcome out = Print(job);
        EXPECT_FALSE(out.Started);
        // Having nothing to print is not an error: the outcome is Ok although no document was
        // started.
        EXPECT_TRUE(out.Ok);
    }
    // Checked after the loop because the surface collects the record of both runs.
    EXPECT_EQ(surface.Begun, 0);
    EXPECT_EQ(surface.Ended, 0);
    EXPECT_TRUE(surface.Texts.empty());
    EXPECT_TRUE(surface.Lines.empty());
}

TEST_F(PrintAllTest, PartlyFilledLastPageUsesTheUpperSlot) {
    Print(JobOf(5, 2));
    // The frame is 26 high and starts 1 below the top edge, so its middle is at 14.
    const double middle = (28.0 - 2) / 2 + 1;
    int onPage3 = 0;
    for (const auto& t : surface.Texts) {
        // Only the bold symbols of page 3 count here; the footer at the bottom of the page would
        // fail the check.
        if (t.Page != 3 || !t.Bold) continue;
        ++onPage3;
        EXPECT_LT(t.Y, middle) << t.Text;
    }
    // Makes sure that the loop did look at a whole grid, since without texts on page 3 the
    // position check would pass unnoticed.
    EXPECT_EQ(onPage3, Givens(Puzzle9));
}

TEST_F(PrintAllTest, PageTooSmallForTheFrameIsRefusedBeforeStarting) {
    // Taking 3 off a width of 2.5 leaves a frame of less than nothing.
    surface.Width = 2.5;
    const PrintOutcome out = Print(JobOf(1, 1));
    EXPECT_FALSE(out.Ok);
    EXPECT_FALSE(out.Error.empty());
    // The size is checked before the document is begun, so a refused job leaves no half-started
    // one behind.
    EXPECT_EQ(surface.Begun, 0);
}

TEST_F(PrintAllTest, CountBeyondTheHeldPuzzlesPrintsOnlyThoseHeld) {
    PrintJob job = JobOf(3, 1);
    // The count asks for seven while the job holds three puzzles, so the loop over the places has
    // to stop at the shorter of the two.
    job.PrintCount = 7;
    const PrintOutcome out = Print(job);
    EXPECT_EQ(out.Printed, 3);
    EXPECT_EQ(out.Pages, 3);
}

TEST_F(PrintAllTest, OnePerPageUsesTheWholeFrame) {
    Print(JobOf(1, 1));
    const double cell = 17.0 / 9;  // min(20 - 3, 28 - 2) / 9
    // Top-left corner: centre (17/2 + 2, 26/2 + 1) less half the side.
    const double x0 = 2, y0 = 14 - 8.5;

    // Symbols bold at cell × 20 points, centred in their cells. Cell 18 is row 1, column 8.
    const auto it = std::find_if(surface.Texts.begin(), surface.Texts.end(),
                                 [](const auto& t) { return t.Text == "1"; });
    // The iterator is dereferenced below, so a missing symbol must end the test here.
    ASSERT_NE(it, surface.Texts.end());
    EXPECT_TRUE(it->Bold);
    EXPECT_NEAR(it->Points, 37.78, 0.01);
    // The recording surface measures a character as 0.02 wide and 0.035 high per point. At 37.78
    // points that is about 0.756 by 1.322, and half of each is taken off the cell's centre to get
    // the text's corner. For X that gives 2 + 15.111 + 0.944 - 0.378 = 17.678.
    const double tw = it->Points * 0.02, th = it->Points * 0.035;
    EXPECT_NEAR(it->X, x0 + 8 * cell + cell / 2 - tw / 2, 1e-9);
    EXPECT_NEAR(it->Y, y0 + 1 * cell + cell / 2 - th / 2, 1e-9);
    EXPECT_EQ(SymbolsOn(1), Givens(Puzzle9));

    // Ten vertical and ten horizontal lines spanning the grid; every third one thick.
    ASSERT_EQ(surface.Lines.size(), 20u);
    // Nine cells need ten lines each way. The indexing relies on the order of drawing: the
    // vertical lines are entries 0 to 9 and the horizontal ones 10 to 19.
    for (int j = 0; j <= 9; ++j) {
        const auto& v = surface.Lines[static_cast<std::size_t>(j)];
        const auto& h = surface.Lines[static_cast<std::size_t>(10 + j)];
        const int width = j % 3 == 0 ? 8 : 1;
        EXPECT_EQ(v.Width, width);
        EXPECT_EQ(h.Width, width);
        EXPECT_NEAR(v.X1, x0 + j * cell, 1e-9);
        EXPECT_NEAR(v.Y1, y0, 1e-9);
        EXPECT_NEAR(v.Y2, y0 + 17, 1e-9);
        EXPECT_NEAR(h.Y1, y0 + j * cell, 1e-9);
        EXPECT_NEAR(h.X2, x0 + 17, 1e-9);
    }
}

TEST_F(PrintAllTest, FooterIsSmallAndCentredOnTheFrame) {
    Print(JobOf(1, 1));
    const auto footers = Footers();
    ASSERT_EQ(footers.size(), 1u);
    const auto& f = footers[0];
    EXPECT_EQ(f.Points, 8);
    EXPECT_FALSE(f.Bold);
    // "Page 1" has six characters, so at 8 points it is 0.96 wide and 0.28 high. The expected
    // position is then X = 8.5 - 0.48 = 8.02 and Y = 28 - 0.56 = 27.44.
    const double tw = 6 * 8 * 0.02, th = 8 * 0.035;
    EXPECT_NEAR(f.X, (20.0 - 3) / 2 - tw / 2, 1e-9);
    EXPECT_NEAR(f.Y, 28 - 2 * th, 1e-9);
}

TEST_F(PrintAllTest, CaptionsNameEachGridsLevelUnderIt) {
    PrintJob job = JobOf(4, 4, 1);
    // Replaces the 0, 1, 2, 3 that JobOf gives with levels out of order, so a caption taken from
    // the grid's position instead of its level would be wrong.
    job.PrintLevels = "4062";
    Print(job);
    const auto captions = surface.TextsStartingWith("level : ");
    ASSERT_EQ(captions.size(), 4u);
    const char* expected[] = {"level : Hard", "level : Easy", "level : Hardest", "level : Moderate"};
    // The same layout that the job should use, so the captions are checked against the slots and
    // not against fixed numbers.
    const PageLayout layout = LayoutFor(4, 9, 20, 28);
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& c = captions[i];
        EXPECT_EQ(c.Text, expected[i]);
        // Symbols are 20 points per unit of cell size and captions are smaller by 2.5. Here the
        // cell is about 0.803, which gives 16.06 and 6.42 points.
        const double symbolPoints = layout.Cell * 20;
        EXPECT_NEAR(c.Points, symbolPoints / 2.5, 1e-9);
        const double tw = c.Text.size() * c.Points * 0.02, th = c.Points * 0.035;
        const auto centre = layout.SlotCentres[i];
        const double half = 9 * layout.Cell / 2;
        EXPECT_NEAR(c.X, centre.X - tw / 2, 1e-9);
        // The caption starts one text height below the grid's bottom edge, which lies half a side
        // under the slot's centre.
        EXPECT_NEAR(c.Y, centre.Y + half + th, 1e-9);
    }
    // The symbols after a caption are back at full size.
    const auto after = std::find_if(surface.Texts.begin(), surface.Texts.end(),
                                    [](const auto& t) { return t.Text.size() == 1; });
    ASSERT_NE(after, surface.Texts.end());
    EXPECT_NEAR(after->Points, layout.Cell * 20, 1e-9);
}

TEST_F(PrintAllTest, NoCaptionsWhenNamesAreOff) {
    Print(JobOf(2, 2, 0));
    EXPECT_TRUE(surface.TextsStartingWith("level").empty());
}

TEST_F(PrintAllTest, SixteenBySixteenGridHasThickLinesEveryFourth) {
    PrintJob job;
    job.PrintCount = 1;
    std::string p(256, '0');
    // Symbols in the first and the last cell only, so exactly two must be drawn, with a letter at
    // either end of the grid.
    p[0] = 'G';
    p[255] = 'A';
    job.PrintPuzzles = {p};
    job.PrintLevels = "3";
    Print(job, 4);
    // Sixteen cells need 17 lines each way. Those numbered 0, 4, 8, 12 and 16 are thick.
    ASSERT_EQ(surface.Lines.size(), 34u);
    const auto thick = std::count_if(surface.Lines.begin(), surface.Lines.end(),
                                     [](const auto& l) { return l.Width == 8; });
    EXPECT_EQ(thick, 10);  // five each way
    EXPECT_EQ(SymbolsOn(1), 2);
    EXPECT_NEAR(LayoutFor(1, 16, 20, 28).Cell, 17.0 / 16, 1e-12);
}

TEST_F(PrintAllTest, SurfaceErrorsComeBackInWords) {
    surface.FailBegin = true;
    PrintOutcome out = Print(JobOf(2, 1));
    EXPECT_FALSE(out.Ok);
    EXPECT_EQ(out.Error, "The printer is out of paper");
    EXPECT_TRUE(surface.Texts.empty());

    // A separate surface that fails only when the document is ended: pages drawn without trouble
    // must not hide a late error.
    RecordingPrintSurface late;
    late.FailEnd = true;
    // Calls PrintAll directly, since the fixture's Print would draw on its own surface.
    out = PrintAll(JobOf(2, 1), PrintContext{late, 3, Names});
    EXPECT_FALSE(out.Ok);
    EXPECT_EQ(out.Error, "The printer is out of paper");
}

TEST(DrawPuzzleTest, GridBeyondThePageLosesItsLinesInThatDirectionOnly) {
    RecordingPrintSurface surface;
    // DrawPuzzle is called here without PrintAll, so the test sets the font size itself.
    surface.SetFontSize(20);
    // 9 cells of 1 cm from y 22: the bottom edge (31) is below the page (28), the right edge (11) is inside.
    DrawPuzzle(PrintContext{surface, 3, Names}, 22, 2, 1.0, Puzzle9, 0, true);
    // The vertical lines would run down to 31 and are dropped. All ten horizontal ones stay, even
    // those at 29, 30 and 31, because only their extent across the page is tested.
    ASSERT_EQ(surface.Lines.size(), 10u);
    for (const auto& l : surface.Lines) EXPECT_EQ(l.Y1, l.Y2) << "only horizontal lines";
    EXPECT_EQ(surface.TextsStartingWith("level : Easy").size(), 1u);
    // The extra text is the caption. No footer is added, as a single DrawPuzzle call does not
    // finish a page.
    EXPECT_EQ(static_cast<int>(surface.Texts.size()), Givens(Puzzle9) + 1);
}

// The player's entries go on paper only when the job asks for them, in the symbol size but
// neither bold nor black, so the givens stand out; a given is never printed over.
TEST_F(PrintAllTest, EntriesArePrintedOnlyWithTheOptionAndLighterThanTheGivens) {
    // Entries in A1, A2 and I9; the one in B9 lies under a given (a "1") and is not printed.
    std::string entries(81, '0');
    entries[0] = '4';
    entries[1] = '7';
    entries[17] = '3';
    entries[80] = '5';
    struct Case {
        const char* Name;
        int ShowEntries;
        std::vector<std::string> Entries;
        std::vector<std::string> Light;  // the light texts printed, in order
    };
    // The last case leaves the list of entries empty although the job has a puzzle and the option
    // is on. That must print the givens alone and not fail.
    const Case cases[] = {
        {"without the option", 0, {entries}, {}},
        {"with the option", 1, {entries}, {"4", "7", "5"}},
        {"with the option, no entries", 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh surface for each case, or the texts of the earlier ones would be counted again.
        surface = RecordingPrintSurface{};
        PrintJob job = JobOf(1, 1, 1);
        job.PrintShowEntries = c.ShowEntries;
        job.PrintEntries = c.Entries;
        ASSERT_TRUE(Print(job).Ok);

        std::vector<std::string> light;
        double givenPoints = 0;
        int givens = 0;
        for (const auto& t : surface.Texts) {
            // Captions and footers are longer than one character; they are checked at the end of
            // the loop body.
            if (t.Text.size() != 1) continue;
            if (t.Bold) {
                EXPECT_FALSE(t.Light) << "a given in black";
                givenPoints = t.Points;
                ++givens;
                continue;
            }
            EXPECT_TRUE(t.Light) << "an entry in grey: " << t.Text;
            light.push_back(t.Text);
        }
        EXPECT_EQ(givens, Givens(Puzzle9));
        // Compares order as well as content: the entries must come out in cell order.
        EXPECT_EQ(light, c.Light);
        // A second pass, because the size of the givens is known for certain only after the first,
        // whichever kind of symbol is recorded first.
        for (const auto& t : surface.Texts) {
            if (t.Light) {
                EXPECT_EQ(t.Points, givenPoints) << "entries in the size of the givens";
            }
        }
        // The caption and the footer stay as they were.
        const auto footer = Footers();
        ASSERT_EQ(footer.size(), 1u);
        EXPECT_FALSE(footer[0].Light);
        ASSERT_EQ(surface.TextsStartingWith("level : ").size(), 1u);
        EXPECT_FALSE(surface.TextsStartingWith("level : ")[0].Light);
    }
}

TEST(LayoutTest, TwoAndFourPerPageShrinkTheCellsAndPlaceTheSlots) {
    const PageLayout two = LayoutFor(2, 9, 20, 28);  // W 17, H 26
    // Two slots of 17 by 13 lie one above the other. The shorter side counts, and the grid takes
    // 0.85 of it, so the cell is about 1.228. The centres are at 2 + 8.5 across and at 1 + 6.5 and
    // 1 + 19.5 down.
    EXPECT_NEAR(two.Cell, 0.85 * 13 / 9, 1e-12);
    ASSERT_EQ(two.SlotCentres.size(), 2u);
    EXPECT_NEAR(two.SlotCentres[0].X, 10.5, 1e-12);
    EXPECT_NEAR(two.SlotCentres[0].Y, 7.5, 1e-12);
    EXPECT_NEAR(two.SlotCentres[1].Y, 20.5, 1e-12);

    const PageLayout four = LayoutFor(4, 9, 20, 28);
    EXPECT_NEAR(four.Cell, 0.85 * 8.5 / 9, 1e-12);
    ASSERT_EQ(four.SlotCentres.size(), 4u);
    // Four slots of 8.5 by 13, numbered along the upper row first. The centres across are 2 + 4.25
    // = 6.25 and 8.5 further on, 14.75.
    const double xs[] = {6.25, 14.75, 6.25, 14.75}, ys[] = {7.5, 7.5, 20.5, 20.5};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(four.SlotCentres[i].X, xs[i], 1e-12);
        EXPECT_NEAR(four.SlotCentres[i].Y, ys[i], 1e-12);
    }
}

TEST(PrintJobStateTest, ResetGivesTheStartUpValues) {
    // JobOf(5, 4, 1) gives each field checked below a value other than the expected one, so a
    // field that the reset forgets is noticed.
    PrintJob job = JobOf(5, 4, 1);
    job.ResetPrintJob();
    EXPECT_EQ(job.PrintCount, 1);
    EXPECT_EQ(job.PrintPerPage, 1);
    EXPECT_EQ(job.PrintShowNames, 0);
    EXPECT_EQ(job.PrintLevels, "");
    EXPECT_TRUE(job.PrintPuzzles.empty());
}

} // namespace
} // namespace kel::test
