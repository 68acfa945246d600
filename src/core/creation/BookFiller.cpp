#include "creation/BookFiller.h"

#include <string>

#include "book/IniFile.h"
#include "book/Levels.h"
#include "creation/Generator.h"
#include "creation/Grading.h"

namespace kel {

FillBookResult FillBook(CreationContext& ctx, PuzzleBook& book, ProgressWindow& progress) {
    FillBookResult result;
    IniFile ini(ctx.Prompt);
    // The block size in force now names the sections for the whole run.
    const int gridSize = ctx.Model.GRIDSIZE;
    // A book that cannot take the puzzles is reported before any is made.
    if (const std::string refusal = ini.WriteRefusal(book.BookPath); !refusal.empty()) {
        ctx.Prompt.Message("The book cannot be filled: " + refusal + ".", FillBookTitle);
        result.Failed = true;
        return result;
    }
    progress.Show(FillBookTitle, "Counting the puzzles in the book");

    for (const Level level : AllLevels) {
        if (result.Cancelled || result.Failed) break;
        const std::string name(NameOf(level));
        const int have = ini.NumKeys(book.BookPath, PuzzleBook::BookSection(gridSize, level, ctx.Settings.OnlyOneSolution));
        const int rounds = BookTarget - have;
        for (int round = 1; round <= rounds; ++round) {
            if (progress.CancelRequested()) {
                result.Cancelled = true;
                break;
            }
            progress.SetLabel(name + ": puzzle " + std::to_string(round) + " of " +
                              std::to_string(rounds));
            std::string p;
            bool confirmed = false;
            while (!confirmed) {
                p = CreatePuzzle(ctx, level);
                confirmed = GradeAndReport(ctx, p, GradeQuiet) == level;
                if (!confirmed && progress.CancelRequested()) break;
            }
            if (!confirmed) {
                result.Cancelled = true;
                break;
            }
            ++result.Made;
            const SaveResult saved = book.SaveInBook(ctx, p, /*quiet*/ true);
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
