#include "creation/BookPuzzles.h"

#include "book/Levels.h"
#include "creation/Generator.h"
#include "creation/Grading.h"
#include "solver/SolutionCounter.h"

namespace kel {

std::string TakeBookPuzzle(CreationContext& ctx, PuzzleBook& book, int level) {
    BookDraw draw = book.DrawEntry(ctx.Prompt, ctx.Random, ctx.GridSize, ctx.SymbolSet(),
                                   ctx.Settings.OnlyOneSolution, ctx.Settings.AutoCreate, level);
    if (draw.Create) {
        const std::string p = CreateConfirmedPuzzle(ctx, level);
        SaveInBook(ctx, book, p, true);
        draw.Value = PuzzleBook::EncodeBookValue(p, ctx.SymbolSet());
        book.LastPick = {level, 0};
    }
    if (draw.Value.empty()) return {};
    return PuzzleBook::Relabel(ctx.Random, draw.Value, ctx.SymbolSet());
}

SaveResult SaveInBook(CreationContext& ctx, PuzzleBook& book, const std::string& puzzle, bool quiet) {
    if (puzzle.size() != static_cast<std::size_t>(ctx.CellCount())) {
        ctx.Prompt.Message("This puzzle cannot be saved in the book: it does not fit the grid.");
        return SaveResult::Failed;
    }
    // A puzzle without a solution has no level: grading would file it as "Hardest".
    // One count to 2 tells both whether the puzzle has no solution and whether it has one.
    const CountResult count = CountWithin(puzzle, ctx.GridSize, 2, StandardBudget());
    if (count.None()) {
        ctx.Prompt.Message(PuzzleBook::NoSolutionRefusal);
        return SaveResult::Failed;
    }
    const int level = GradePuzzle(ctx, puzzle, GradeShowWindow);
    book.LastSavedLevel = level;
    // One solution only when the counter is sure of it within its budget.
    const bool oneSolution = ctx.Settings.OnlyOneSolution && count.Decided && count.Solutions == 1;
    const BookStore stored = book.Store(ctx.Prompt, PuzzleBook::BookSection(ctx.GridSize, level, oneSolution),
                                        PuzzleBook::EncodeBookValue(puzzle, ctx.SymbolSet()));
    switch (stored.Result) {
        case SaveResult::Failed:
            ctx.Prompt.Message("The puzzle could not be saved in the book: " + stored.Error + ".", "Save in Book");
            break;
        case SaveResult::AlreadyInBook:
            if (!quiet) ctx.Prompt.Message("This puzzle is already in the book");
            break;
        case SaveResult::Saved:
            if (!quiet) ctx.Prompt.Message("Puzzle saved as " + std::string(LevelNames[static_cast<size_t>(level)]));
            break;
    }
    return stored.Result;
}

} // namespace kel
