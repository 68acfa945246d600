#include "creation/BookFiller.h"

#include <string>

#include "book/IniFile.h"
#include "book/Levels.h"
#include "creation/BookPuzzles.h"
#include "creation/Generator.h"

namespace kel {

FillBookResult FillBook(CreationContext& ctx, PuzzleBook& book, ProgressWindow& progress,
                        const BookNoteSink& tell) {
    FillBookResult result;
    IniFile ini(result.Notes);
    // Notes are told as they come up when someone listens.
    const auto told = [&] { PassOn(result.Notes, tell); };
    // The block size in force now names the sections for the whole run.
    const int gridSize = ctx.BlockSize;
    // A book that cannot take the puzzles is reported before any is made.
    if (const std::string refusal = ini.WriteRefusal(book.BookPath); !refusal.empty()) {
        result.Notes.push_back({BookNote::Kind::BookNotFillable, {}, {}, refusal});
        told();
        result.Failed = true;
        return result;
    }
    progress.Show(FillBookTitle, "Counting the puzzles in the book");

    for (const Level level : AllLevels) {
        if (result.Cancelled || result.Failed) break;
        const std::string name(NameOf(level));
        // A book or section not there yet holds no puzzles: the first save makes it.
        const std::string section = PuzzleBook::BookSection(gridSize, level, ctx.Settings.OnlyOneSolution);
        const int have = static_cast<int>(ini.Entries(ini.Load(book.BookPath), section).Keys.size());
        told();
        const int rounds = BookTarget - have;
        for (int round = 1; round <= rounds; ++round) {
            if (progress.CancelRequested()) {
                result.Cancelled = true;
                break;
            }
            progress.SetLabel(name + ": puzzle " + std::to_string(round) + " of " +
                              std::to_string(rounds));
            const std::string p = CreateConfirmedPuzzle(ctx, level, &progress);
            if (p.empty()) {
                result.Cancelled = true;
                break;
            }
            ++result.Made;
            const SaveOutcome outcome = SaveInBook(ctx, book, p);
            result.Notes.insert(result.Notes.end(), outcome.Notes.begin(), outcome.Notes.end());
            told();
            const SaveResult saved = outcome.Result;
            if (saved == SaveResult::Saved) ++result.Saved;
            if (saved == SaveResult::Failed) {
                result.Failed = true;
                break;
            }
        }
    }
    progress.Close();
    return result;
}

} // namespace kel
