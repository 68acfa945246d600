#include "creation/BookPuzzles.h"

#include "creation/Generator.h"
#include "creation/Grading.h"
#include "solver/SolutionCounter.h"

namespace kel {

namespace {

// A draw that found nothing to hand out: a new puzzle of the level, saved in the book (its
// notes added to taken's), becomes the draw's value; the section is the one it was filed in.
void CreateInstead(CreationContext& ctx, PuzzleBook& book, Level level, BookPuzzle& taken, BookDraw& draw) {
    const std::string p = CreateConfirmedPuzzle(ctx, level);
    SaveOutcome saved = SaveInBook(ctx, book, p);
    taken.Notes.insert(taken.Notes.end(), saved.Notes.begin(), saved.Notes.end());
    draw.Value = PuzzleBook::EncodeBookValue(p, ctx.SymbolSet());
    if (saved.Level) draw.Section = PuzzleBook::BookSection(ctx.BlockSize, *saved.Level, ctx.Settings.OnlyOneSolution);
    book.LastPick = {level, 0};
}

// The fresh way: an entry the record does not hold, else (Create) a new puzzle saved in the
// book; either is added to the record before it is handed out. Nothing when the entries are
// used up and whenUsedUp says to draw again.
std::optional<BookPuzzle> TakeFreshPuzzle(CreationContext& ctx, PuzzleBook& book, Level level,
                                          const BookNoteSink& tell, WhenUsedUp whenUsedUp) {
    BookPuzzle taken;
    const auto told = [&] { PassOn(taken.Notes, tell); };
    PlayedRecord record = PlayedRecord::Load(book.PlayedPath);
    BookDraw draw = book.DrawFreshEntry(taken.Notes, ctx.Random, ctx.BlockSize, ctx.SymbolSet(),
                                        ctx.Settings.OnlyOneSolution, level, record);
    told();
    if (draw.Create && whenUsedUp == WhenUsedUp::DrawAgain) return std::nullopt;
    if (draw.Create) {
        // Recorded under the section it was filed in, so it is not handed out from there.
        CreateInstead(ctx, book, level, taken, draw);
        told();
    }
    if (draw.Value.empty()) return taken;
    // A record that cannot be written costs only the memory of this entry: no message.
    (void)record.Add(book.PlayedPath, draw.Section, draw.Value);
    taken.Puzzle = PuzzleBook::Relabel(ctx.Random, draw.Value, ctx.SymbolSet());
    return taken;
}

} // namespace

BookPuzzle TakeBookPuzzle(CreationContext& ctx, PuzzleBook& book, Level level,
                          const BookNoteSink& tell, WhenUsedUp whenUsedUp) {
    if (ctx.Settings.FreshPuzzles && !book.PlayedPath.empty())
        if (std::optional<BookPuzzle> fresh = TakeFreshPuzzle(ctx, book, level, tell, whenUsedUp)) return *fresh;
    BookPuzzle taken;
    const auto told = [&] { PassOn(taken.Notes, tell); };
    BookDraw draw = book.DrawEntry(taken.Notes, ctx.Random, ctx.BlockSize, ctx.SymbolSet(),
                                   ctx.Settings.OnlyOneSolution, ctx.Settings.AutoCreate, level);
    told();
    if (draw.Create) {
        CreateInstead(ctx, book, level, taken, draw);
        told();
    }
    if (!draw.Value.empty()) taken.Puzzle = PuzzleBook::Relabel(ctx.Random, draw.Value, ctx.SymbolSet());
    return taken;
}

SaveOutcome SaveInBook(CreationContext& ctx, PuzzleBook& book, const std::string& puzzle) {
    SaveOutcome saved;
    if (puzzle.size() != static_cast<std::size_t>(ctx.CellCount())) {
        saved.Notes.push_back({BookNote::Kind::PuzzleDoesNotFit});
        return saved;
    }
    // A puzzle without a solution has no level: grading would file it as "Hardest".
    // One count to 2 tells both whether the puzzle has no solution and whether it has one.
    const CountResult count = CountWithin(puzzle, ctx.BlockSize, 2, StandardBudget());
    if (count.None()) {
        saved.Notes.push_back({BookNote::Kind::PuzzleHasNoSolution});
        return saved;
    }
    const Level level = GradePuzzle(ctx, puzzle, GradeShowWindow);
    saved.Level = level;
    book.LastSavedLevel = level;
    // One solution only when the counter is sure of it within its budget.
    const bool oneSolution = ctx.Settings.OnlyOneSolution && count.Decided && count.Solutions == 1;
    const BookStore stored = book.Store(saved.Notes, PuzzleBook::BookSection(ctx.BlockSize, level, oneSolution),
                                        PuzzleBook::EncodeBookValue(puzzle, ctx.SymbolSet()));
    if (stored.Result == SaveResult::Failed) saved.Notes.push_back({BookNote::Kind::NotSaved, {}, {}, stored.Error});
    saved.Result = stored.Result;
    return saved;
}

} // namespace kel
