/*
 * Turns givens typed into a cleared grid into a game of their own. BeginEntering stores the puzzle
 * number and history place that the clearing left, and IsEntering compares that record with the
 * live grid, so an edit that changes the number ends entering without resetting the record.
 * StartEntered takes the grid through the solution count, the player's answer and the grading, and
 * changes the board only after the last of them.
 */
#include "play/PuzzleEntry.h"

#include <algorithm>

#include "Game.h"
#include "creation/CreationContext.h"
#include "creation/Grading.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompter.h"
#include "play/Messages.h"
#include "play/PlayCommands.h"

namespace kel::play {

void BeginEntering(Game& game) {
    PlayGrid& play = game.play;
    // Read before Clear, since comparing the two places afterwards shows whether clearing added an
    // edit: 5 then 6 means it did, 5 then 5 that it did not.
    const size_t before = play.SavedHistory().At;
    Clear(game);
    PuzzleEntering& e = game.entering;
    e.Active = true;
    e.Puzzle = play.State().Puzzle;
    e.BeganAt = play.SavedHistory().At;
    e.ClearWasEdit = e.BeganAt != before;
}

bool IsEntering(const Game& game) {
    const PlayState& s = game.play.State();
    // A puzzle put on the board has fixed givens; the grid typed in has none.
    return game.entering.Active && s.Puzzle == game.entering.Puzzle && !s.FixedGivens;
}

void CancelEntering(Game& game) {
    // With entering already over, only the stale record is dropped; undoing here would take back
    // moves of another puzzle.
    if (!IsEntering(game)) {
        game.entering = PuzzleEntering{};
        return;
    }
    PlayGrid& play = game.play;
    // Copied because the record is reset before the loop below reads it. If the clearing was no
    // edit, the loop stops at BeganAt: from place 7 with BeganAt 4 it undoes three times.
    const PuzzleEntering e = game.entering;
    game.entering = PuzzleEntering{};
    // Back through what was typed, and through the clearing when it was an edit; a clearing
    // of a grid that was empty already left nothing else to go back to.
    while (play.CanUndo() && play.State().Puzzle == e.Puzzle && (e.ClearWasEdit || play.SavedHistory().At > e.BeganAt))
        play.Undo();
}

EnteredCheck CheckEntered(std::string_view givens, int gridSize, const CountBudget& budget) {
    EnteredCheck check;
    // 81 characters with 55 zeros give 26 filled cells. Empty text also counts as 0 and keeps the
    // default verdict, Empty.
    const size_t filled = givens.size() - std::count(givens.begin(), givens.end(), '0');
    if (filled == 0) return check;
    // A full grid is turned away without asking the counter, so Solutions keeps its default.
    if (filled == givens.size()) {
        check.Result = EnteredCheck::Verdict::Full;
        return check;
    }
    check.Solutions = HowManySolutions(givens, gridSize, budget);
    check.Seconds = budget.Seconds;
    if (check.Solutions == SolutionsCounted::None) check.Result = EnteredCheck::Verdict::NoSolution;
    else if (check.Solutions == SolutionsCounted::One) check.Result = EnteredCheck::Verdict::OneSolution;
    else if (check.Solutions == SolutionsCounted::Undecided) check.Result = EnteredCheck::Verdict::Undecided;
    else check.Result = EnteredCheck::Verdict::Several;
    return check;
}

std::string EnteredCheckText(const EnteredCheck& check) {
    switch (check.Result) {
    case EnteredCheck::Verdict::Empty: return EnteredEmptyText;
    case EnteredCheck::Verdict::Full: return EnteredFullText;
    case EnteredCheck::Verdict::OneSolution: return {};
    case EnteredCheck::Verdict::NoSolution:
        return SolutionsSentence(check.Solutions) + "\r\nCheck the givens you typed, then press Start again.";
    case EnteredCheck::Verdict::Several:
        return SolutionsSentence(check.Solutions) + "\r\nA puzzle should have one solution." + EnteredQuestion;
    case EnteredCheck::Verdict::Undecided:
        return SolutionsSentence(check.Solutions, check.Seconds) + EnteredQuestion;
    }
    return {};
}

EnteredStart StartEntered(Game& game, const PlaySeams& seams) {
    EnteredStart start;
    if (!IsEntering(game)) return start;
    // Everything on the grid is what the player typed in (a hint or a solve meanwhile
    // counts as typed).
    const std::string givens = game.play.GridString();
    const int gridSize = game.play.BlockSize();
    // The work writes into start.Check by reference and the code below reads it at once, so Run
    // must return only when the work is done.
    seams.Run([&] { start.Check = CheckEntered(givens, gridSize, seams.Budget()); });
    // Tested before the verdict is used, so a player who quits during the count sees no message.
    if (seams.Quitting()) {
        start.Result = EnteredStart::Outcome::Stopped;
        return start;
    }
    const std::string text = EnteredCheckText(start.Check);
    switch (start.Check.Result) {
    case EnteredCheck::Verdict::Empty:
    case EnteredCheck::Verdict::Full:
    case EnteredCheck::Verdict::NoSolution:
        seams.Prompt.Message(text);
        start.Result = EnteredStart::Outcome::Refused;
        return start;
    case EnteredCheck::Verdict::Several:
    case EnteredCheck::Verdict::Undecided:
        // A "no" given while quitting is reported as Stopped, not Declined.
        if (!seams.Prompt.AskYesNo(text, "Enter a Puzzle")) {
            start.Result = seams.Quitting() ? EnteredStart::Outcome::Stopped : EnteredStart::Outcome::Declined;
            return start;
        }
        break;
    case EnteredCheck::Verdict::OneSolution:
        break;
    }

    // Graded as "Test level" grades, on a model of its own, as long work.
    NoProgress none;
    // Without a progress window, the local one stands in; it is declared before ctx and so
    // outlives it. The cast gives both branches one type.
    ProgressWindow& windows = seams.Progress ? *seams.Progress : static_cast<ProgressWindow&>(none);
    CreationContext ctx{.BlockSize = gridSize, .Settings = game.options, .Random = game.random, .Checking = windows,
                        .Creating = windows, .CheckingText = CheckingWindow, .CreatingText = CreatingWindow};
    Level level = Level::Easy;
    seams.Run([&] { level = GradePuzzle(ctx, givens, GradeShowWindow); });
    if (seams.Quitting()) {
        start.Result = EnteredStart::Outcome::Stopped;
        return start;
    }
    // Reset only past the last early return, so a refused, declined or stopped start leaves
    // entering on.
    game.entering = PuzzleEntering{};
    game.lastReport = SolveReport{};
    game.play.PutPuzzle(givens, level, {}, EditKind::NewPuzzle);
    start.Result = EnteredStart::Outcome::Started;
    start.Graded = level;
    return start;
}

} // namespace kel::play
