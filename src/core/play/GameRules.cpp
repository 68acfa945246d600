#include "play/GameRules.h"

#include <algorithm>
#include <string>

#include "Game.h"
#include "creation/CreationContext.h"
#include "creation/Grading.h"
#include "play/BookMessages.h"
#include "play/Messages.h"
#include "play/PlayCommands.h"

namespace kel::play {

bool GameInProgress(const Game& game) {
    const PlayGrid& play = game.play;
    if (play.IsSolved()) return false;
    for (int k = 1; k <= play.CellCount(); ++k)
        if (play.Symbol(k) || play.Marks(k)) return true;
    return false;
}

std::vector<int> ClashingCells(const PlayGrid& play, int k, char symbol) {
    const Geometry& g = play.Geo();
    std::vector<int> cells;
    const auto consider = [&](int cell) {
        if (cell != k && play.Symbol(cell) == symbol) cells.push_back(cell);
    };
    for (int i = 0; i < g.N; ++i) {
        consider(g.CellAt(g.RowOf(k), i));
        consider(g.CellAt(i, g.ColumnOf(k)));
        consider(g.BlockCell(g.BlockOf(k), i));
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

bool TogglePencilMark(Game& game, int cell, char symbol) { return game.play.ToggleMark(cell, symbol); }

bool PrintThisPuzzle(Game& game, const PlaySeams& seams) {
    if (!game.play.HasPuzzle()) {
        seams.Prompt.Message(NothingToPrintMessage);
        return false;
    }
    // The puzzle is its givens; the player's entries go with it, printed only when the
    // print dialog's option asks for them.
    const std::string s = game.play.GivensString();
    std::string entries = game.play.GridString();
    for (size_t i = 0; i < entries.size(); ++i)
        if (s[i] != '0') entries[i] = '0';
    const Level level = LevelForPrint(game, seams, s);

    PrintJob& job = game.printJob;
    job.PrintPerPage = 1;
    job.PrintCount = 1;
    job.PrintShowNames = 1;
    job.PrintLevels = std::to_string(Number(level));
    job.PrintPuzzles = {s};
    job.PrintEntries = {entries};
    return true;
}

CollectOutcome CollectBookPuzzles(Game& game, ProgressWindow& windows, Prompter& prompt, int count,
                                  const std::string& selectedLevels, bool randomOrder) {
    PrintJob& job = game.printJob;
    // The book's puzzles have no entries (a puzzle printed before may have had some).
    job.PrintEntries.clear();
    // A level without puzzles is reported once, not once for every place asked of it.
    MessageOnce collectingPrompter(prompt);
    CreationContext ctx{.BlockSize = game.play.BlockSize(), .Settings = game.options, .Random = game.random,
                        .Checking = windows, .Creating = windows, .CheckingText = CheckingWindow,
                        .CreatingText = CreatingWindow};
    return CollectPuzzles(job, count, selectedLevels, randomOrder, game.random, [&](int level) {
        // The print job numbers levels 0..6, as the book's sections are numbered.
        const Level asked = static_cast<Level>(std::clamp(level, 0, LevelCount - 1));
        // Entries not yet printed or played first; once they are used up, any entry.
        const std::string p = TakeBookPuzzleAndTell(ctx, game.book, asked, collectingPrompter, WhenUsedUp::DrawAgain);
        return p.empty() ? p : ShufflePuzzle(ctx, p);
    });
}

std::string LeftOutMessage(const CollectOutcome& collected) {
    if (collected.LeftOut() <= 0) return {};
    if (collected.Collected == 0) return "No puzzles were printed: the book has no puzzles for the levels asked for";
    return std::to_string(collected.Collected) + " of the " + std::to_string(collected.Asked) +
           " puzzles asked for were printed: the book has no puzzles for some of the levels";
}

void FillBookCommand(Game& game, ProgressWindow& progress, Prompter& prompt) {
    // One window (`progress`) shows how far the filling is; the creation and checking
    // windows of the steps inside stay hidden.
    NoProgress quiet;
    CreationContext ctx{.BlockSize = game.play.BlockSize(), .Settings = game.options, .Random = game.random,
                        .Checking = quiet, .Creating = quiet};
    FillBookAndTell(ctx, game.book, progress, prompt);
}

} // namespace kel::play
