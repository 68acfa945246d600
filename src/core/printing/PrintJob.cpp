/*
 * Lays out a job's puzzles on pages and draws them on a PrintSurface. PrintAll checks the job and
 * the paper, begins the document, takes one layout for all pages, then draws each puzzle around
 * its slot's centre and closes a page with its footer when the slots are full or the puzzles run
 * out. The surface's font is shared state: DrawPuzzle may leave bold off and the footer changes
 * size and weight, so PrintAll sets both again before every puzzle.
 */
#include "printing/PrintJob.h"

#include <algorithm>
#include <cstddef>

namespace kel {

// PrintCount returns to 1 while the puzzle list is emptied; PrintAll takes the smaller of the two,
// so a job just reset prints nothing.
void PrintJob::ResetPrintJob() {
    PrintShowNames = 0;
    PrintCount = 1;
    PrintPerPage = 1;
    PrintShowEntries = 0;
    PrintLevels.clear();
    PrintPuzzles.clear();
    PrintEntries.clear();
}

PageLayout LayoutFor(int perPage, int sideLength, double pw, double ph) {
    // The frame: 2 cm free on the left, 1 cm on the right, top and bottom.
    const double W = pw - 3;
    const double H = ph - 2;
    PageLayout layout;
    // A side length of 0 or less counts as 1, which keeps the divisions below defined.
    const double N = sideLength > 0 ? sideLength : 1;
    if (perPage == 2) {
        layout.PerPage = 2;
        layout.Cell = 0.85 * std::min(W, H / 2) / N;
        layout.SlotCentres = {{W / 2 + 2, H / 4 + 1}, {W / 2 + 2, 3 * H / 4 + 1}};
    } else if (perPage == 4) {
        layout.PerPage = 4;
        layout.Cell = 0.85 * std::min(W / 2, H / 2) / N;
        layout.SlotCentres = {{W / 4 + 2, H / 4 + 1},
                              {3 * W / 4 + 2, H / 4 + 1},
                              {W / 4 + 2, 3 * H / 4 + 1},
                              {3 * W / 4 + 2, 3 * H / 4 + 1}};
    } else {
        layout.PerPage = 1;
        // On 21 × 30 cm with 9 cells a side, W is 18 and H is 28, so a cell is 2 cm. The centre
        // lies at x = 11, and the grid runs from 2 to 20, leaving the 1 cm on the right.
        layout.Cell = std::min(W, H) / N;
        layout.SlotCentres = {{W / 2 + 2, H / 2 + 1}};
    }
    return layout;
}

namespace {

std::string LevelName(std::span<const std::string_view> names, int level) {
    // An unknown level, such as the -1 PrintAll passes for a missing digit, gives an empty name,
    // and the caption ends after its colon.
    if (level < 0 || static_cast<std::size_t>(level) >= names.size()) return {};
    return std::string(names[static_cast<std::size_t>(level)]);
}

void PrintFooter(PrintSurface& surface, int page, double W, double PH) {
    const std::string text = "Page " + std::to_string(page);
    surface.SetFontBold(false);
    surface.SetFontSize(8);
    // Measured only after the font is set, since the text's size depends on it.
    const double tw = surface.TextWidth(text);
    const double th = surface.TextHeight(text);
    surface.Text(W / 2 - tw / 2, PH - 2 * th, text);
}

} // namespace

void DrawPuzzle(PrintContext context, double y0, double x0, double cell, const std::string& puzzle,
                int level, bool showName, const std::string& entries) {
    PrintSurface& surface = context.Surface;
    const int n = context.GRIDSIZE;
    const int N = n * n;
    const double side = N * cell;
    const double PW = surface.PrintableWidth();
    const double PH = surface.PrintableHeight();

    // Lines: thick on the outer frame and the block borders, thin inside the blocks.
    // A grid whose far edge would leave the printable area loses its lines in that direction.
    if (y0 + side < PH) {
        // N cells need N + 1 lines, so j runs up to N itself. With n = 3 the thick ones are 0, 3,
        // 6 and 9.
        for (int j = 0; j <= N; ++j) {
            surface.SetLineWidth(j % n == 0 ? 8 : 1);
            surface.Line(x0 + j * cell, y0, x0 + j * cell, y0 + side);
        }
    }
    if (x0 + side < PW) {
        for (int j = 0; j <= N; ++j) {
            surface.SetLineWidth(j % n == 0 ? 8 : 1);
            surface.Line(x0, y0 + j * cell, x0 + side, y0 + j * cell);
        }
    }

    if (showName) {
        // The symbol size is kept and put back after the caption, because the cells below are
        // measured and drawn in the current font.
        const double size = surface.FontSize();
        surface.SetFontSize(size / 2.5);
        const std::string caption = "level : " + LevelName(context.LevelNames, level);
        const double tw = surface.TextWidth(caption);
        const double th = surface.TextHeight(caption);
        surface.Text(x0 + side / 2 - tw / 2, y0 + side + th, caption);
        surface.SetFontSize(size);
    }

    // A text shorter than the grid reads as open cells from its end on, so empty entries need no
    // special case here.
    const auto symbolAt = [](const std::string& cells, std::size_t at) {
        return at < cells.size() && cells[at] != '0' ? cells[at] : '\0';
    };
    const auto drawCells = [&](bool givens) {
        for (int j = 0; j < N; ++j) {
            for (int k = 0; k < N; ++k) {
                const std::size_t at = static_cast<std::size_t>(j * N + k);
                const char given = symbolAt(puzzle, at);
                // In the entries pass a cell with a given yields nothing, so an entry can't be
                // printed over it.
                const char shown = givens ? given : (given ? '\0' : symbolAt(entries, at));
                if (!shown) continue;
                const std::string symbol(1, shown);
                const double tw = surface.TextWidth(symbol);
                const double th = surface.TextHeight(symbol);
                surface.Text(x0 + k * cell + cell / 2 - tw / 2, y0 + j * cell + cell / 2 - th / 2, symbol);
            }
        }
    };
    drawCells(true);
    // Empty entries and entries of only '0' both give npos and leave before the font is touched.
    if (entries.find_first_not_of('0') == std::string::npos) return;
    surface.SetFontBold(false);
    surface.SetTextLight(true);
    drawCells(false);
    surface.SetTextLight(false);
}

PrintOutcome PrintAll(const PrintJob& job, PrintContext context) {
    PrintOutcome outcome;
    // PrintCount may exceed the puzzles held; the smaller number keeps every index into
    // PrintPuzzles valid.
    const int count = std::min(job.PrintCount, static_cast<int>(job.PrintPuzzles.size()));
    if (count < 1) return outcome;

    PrintSurface& surface = context.Surface;
    const double PW = surface.PrintableWidth();
    const double PH = surface.PrintableHeight();
    const double W = PW - 3;
    if (W <= 0 || PH - 2 <= 0) {
        // The frame alone would not fit: refuse rather than draw a grid of negative size.
        outcome.Ok = false;
        outcome.Error = "The printable area of the page is too small to print on.";
        return outcome;
    }

    // Set ahead of the call, so a failed BeginDocument reports Started with Ok false, whereas a
    // page that is too small leaves Started false.
    outcome.Started = true;
    if (!surface.BeginDocument()) {
        outcome.Ok = false;
        outcome.Error = surface.ErrorText();
        return outcome;
    }

    const int N = context.GRIDSIZE * context.GRIDSIZE;
    const PageLayout layout = LayoutFor(job.PrintPerPage, N, PW, PH);
    const double cell = layout.Cell;

    int page = 1;
    int slot = 0;
    for (int i = 1; i <= count; ++i) {
        ++slot;
        surface.SetFontBold(true);
        surface.SetFontSize(cell * 20);
        const std::size_t at = static_cast<std::size_t>(i - 1);
        int level = -1;
        if (at < job.PrintLevels.size() && job.PrintLevels[at] >= '0' && job.PrintLevels[at] <= '9')
            level = job.PrintLevels[at] - '0';
        // The slot runs from 1 to layout.PerPage, which matches the number of centres. The job's
        // own PrintPerPage could be another value, such as 3, for which the layout holds one slot.
        const auto& centre = layout.SlotCentres[static_cast<std::size_t>(slot - 1)];
        // A named string, so that the reference below binds to an existing object in both cases
        // and no entries are copied.
        const std::string noEntries;
        const std::string& entries =
            job.PrintShowEntries == 1 && at < job.PrintEntries.size() ? job.PrintEntries[at] : noEntries;
        DrawPuzzle(context, centre.Y - N * cell / 2, centre.X - N * cell / 2, cell, job.PrintPuzzles[at],
                   level, job.PrintShowNames == 1, entries);
        ++outcome.Printed;
        if (slot == layout.PerPage) {
            PrintFooter(surface, page, W, PH);
            outcome.Pages = page;
            // The next sheet is started only when a puzzle is left for it.
            if (i < count) {
                surface.NewPage();
                ++page;
            }
            slot = 0;
        }
    }
    // Closes a partly filled last page: 5 puzzles at four per page leave slot at 1 here, and Pages
    // becomes 2. With 4 puzzles the loop has already printed the footer and slot is 0.
    if (slot > 0) {
        PrintFooter(surface, page, W, PH);
        outcome.Pages = page;
    }

    // On failure Printed and Pages keep their counts, so they tell what was drawn, not that the
    // document was completed.
    if (!surface.EndDocument()) {
        outcome.Ok = false;
        outcome.Error = surface.ErrorText();
    }
    return outcome;
}

} // namespace kel
