#include "play/Timekeeper.h"

#include "Game.h"
#include "play/PuzzleEntry.h"

namespace kel::play {

Timekeeper::Timekeeper(Game& game, BestTimes& bests) : TheGame(game), Bests(bests) {
    TheGame.play.SetCompletionListener([this](const PlayGrid::Completion& c) { OnCompletion(c); });
    TheGame.play.SetEditListener([this](const PlayGrid::Edited& s) { OnEdit(s); });
}

Timekeeper::~Timekeeper() {
    TheGame.play.SetCompletionListener(nullptr);
    TheGame.play.SetEditListener(nullptr);
}

void Timekeeper::OnCompletion(const PlayGrid::Completion& completion) {
    // A complete grid stops the clock; one no longer complete (Reset or Undo after Solve)
    // lets it run again.
    PlayClock& clock = TheGame.clock;
    const bool wasStopped = clock.IsStopped();
    clock.Follow(Now(), completion.Complete);
    if (wasStopped != clock.IsStopped()) Changed();
    // A grid typed in full while entering a puzzle is no game finished.
    if (completion.ByPlayer() && !IsEntering(TheGame)) Finished();
}

void Timekeeper::OnEdit(const PlayGrid::Edited& edit) {
    PlayClock& clock = TheGame.clock;
    if (edit.NewPuzzle) {
        if (TheGame.play.HasPuzzle()) clock.Start(Now());
        else clock.Clear();
        Changed();
    }
    // The solver, not the player, wrote cells: a puzzle it helped with keeps no best time.
    if (edit.NewEdit && edit.Kind == EditKind::Solve) {
        clock.SolverHelped();
        Changed();
    }
    if (Edited) Edited(edit);
}

void Timekeeper::Finished() {
    PlayClock& clock = TheGame.clock;
    clock.Stop(Now());
    Changed();
    FinishedGrid grid;
    grid.Timed = clock.IsStarted();
    grid.Time = clock.Elapsed(Now());
    grid.BlockSize = TheGame.play.BlockSize();
    grid.Level = TheGame.play.Level();
    grid.Helped = clock.WasHelped();
    const std::string key = BestTimeKey(grid.BlockSize, grid.Level);
    std::optional<PlayClock::Ms> best;
    if (!key.empty()) {
        best = Bests.Best(key);
        if (best && *best < 0) best.reset();
    }
    const FinishReport report = ReportFinish(grid, best);
    if (report.NewBest && !key.empty()) Bests.Keep(key, *report.NewBest);
    if (Tell) Tell(report.Message);
}

void Timekeeper::Minimised(bool on) {
    // The clock does not run while the window is minimised.
    if (on) TheGame.clock.Pause(Now());
    else TheGame.clock.Resume(Now());
    Changed();
}

void Timekeeper::Hold(bool on) {
    TheGame.clock.Hold(Now(), on);
    Changed();
}

void Timekeeper::SetAside() {
    Aside = TheGame.clock;
    Aside.Hold(Now(), true);
}

void Timekeeper::BringBack() {
    TheGame.clock = Aside;
    TheGame.clock.Hold(Now(), false);
    Changed();
}

void Timekeeper::Resumed(PlayClock::Ms elapsed, bool helped) {
    TheGame.clock.Start(Now(), elapsed);
    if (helped) TheGame.clock.SolverHelped();
    Changed();
}

PlayClock::Ms Timekeeper::Elapsed() const { return TheGame.clock.Elapsed(Now()); }

} // namespace kel::play
