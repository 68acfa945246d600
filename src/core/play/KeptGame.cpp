/*
 * Turns the game on the board into texts and figures to keep between runs, and puts them back.
 * KeepGame writes them, ReadKeptGame parses the position without touching the game, and
 * TakeUpKeptGame loads that result, so a caller can ask the player in between.
 */
#include "play/KeptGame.h"

#include "Game.h"
#include "play/GameRules.h"
#include "play/PlayCommands.h"
#include "play/PlayText.h"
#include "play/Timekeeper.h"

namespace kel::play {

bool SolvedLast(const Game& game) {
    const PlayHistory history = game.play.SavedHistory();
    // At may lie past the end of Edits, so it is checked before indexing. An empty log means the
    // solve's report has since been cleared.
    return history.At < history.Edits.size() && history.Edits[history.At].Made == EditKind::Solve &&
           !game.lastReport.Log.empty();
}

std::optional<KeptGame> KeepGame(const Game& game, PlayClock::Ms elapsed) {
    const bool solvedLast = SolvedLast(game);
    if (!GameInProgress(game) && !solvedLast) return std::nullopt;
    KeptGame kept;
    kept.Position = WritePlayState(game.play.State());
    kept.History = WritePlayHistory(game.play.SavedHistory());
    kept.Elapsed = elapsed;
    kept.Helped = game.clock.WasHelped();
    if (solvedLast) kept.SolveGuessed = game.lastReport.GuessUsed;
    return kept;
}

KeptGameRead ReadKeptGame(const KeptGame& kept) {
    KeptGameRead read;
    if (kept.Position.empty()) return read;
    const PlayStateRead position = ReadPlayState(kept.Position);
    if (position.State != PlayStateRead::Status::Ok) return read;
    read.Ok = true;
    read.Position = position.Position;
    read.FinishedBySolve = kept.SolveGuessed.has_value();
    // One empty cell is enough to clear the flag: a solve that stopped partway is offered like any
    // other game.
    for (const PlayCell& cell : read.Position.Cells)
        if (!cell.Symbol) read.FinishedBySolve = false;
    return read;
}

bool TakeUpKeptGame(Game& game, const KeptGame& kept, const KeptGameRead& read, Timekeeper& keeper) {
    if (!read.Ok) return false;
    // With the steps that led to it when they were kept and read well.
    if (!game.play.Load(ResumedHistory(read.Position, kept.History)) && !game.play.Load(read.Position)) return false;
    // Must follow the load, because RecallSolve takes the grid before the solve from the undo
    // history.
    if (kept.SolveGuessed) RecallSolve(game, *kept.SolveGuessed);
    if (game.play.HasPuzzle() && !game.play.IsSolved()) keeper.Resumed(kept.Elapsed, kept.Helped);
    return true;
}

} // namespace kel::play
