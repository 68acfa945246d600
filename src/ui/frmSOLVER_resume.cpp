// What lasts between runs: the options, the window's place and the game in progress (with
// its undo history), all through the program's settings, which are written through the safe
// writer (WriteSettings). A first start finds none of them and begins with block size 3, the
// options at their defaults and the window centred (and, through StartPlaying, a new puzzle). The game is kept on exit, and as it goes
// (frmSOLVER_keep.cpp).
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>

#include "play/KeptGame.h"
#include "ui/AppSettings.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

// Each option's present value is passed as the fallback for its key, so a start with nothing
// stored leaves the options as they stand. The keys have to match those SaveSettingsTo writes.
void frmSOLVER::LoadSettings() {
    const auto settings = OpenSettings();
    Options& o = TheGame.options;
    o.UseGuessing = ReadSetting(*settings, keys::Guessing, o.UseGuessing).toBool();
    o.UseAdvanced = ReadSetting(*settings, keys::Advanced, o.UseAdvanced).toBool();
    o.UseRightClick = ReadSetting(*settings, keys::RightClick, o.UseRightClick).toBool();
    o.AutoCreate = ReadSetting(*settings, keys::AutoCreate, o.AutoCreate).toBool();
    o.MoveOnAfterEntry = ReadSetting(*settings, keys::MoveOn, o.MoveOnAfterEntry).toBool();
    o.OnlyOneSolution = ReadSetting(*settings, keys::OneSolution, o.OnlyOneSolution).toBool();
    o.ProtectGivens = ReadSetting(*settings, keys::ProtectGivens, o.ProtectGivens).toBool();
    o.ShowClashBox = ReadSetting(*settings, keys::ClashBox, o.ShowClashBox).toBool();
    o.CheckForUpdates = ReadSetting(*settings, keys::CheckUpdates, o.CheckForUpdates).toBool();
    o.FreshPuzzles = ReadSetting(*settings, keys::FreshPuzzles, o.FreshPuzzles).toBool();
    // The stored number is forced into 0 to LevelCount - 1 before the cast, so LastLevel is a real
    // level whatever was stored: -4 gives 0, and text that is no number reads as 0 too.
    LastLevel = static_cast<Level>(std::clamp(ReadSetting(*settings, keys::LastLevel, 0).toInt(), 0, LevelCount - 1));
    const int size = ReadSetting(*settings, keys::GridSize, TheGame.play.BlockSize()).toInt();
    LoadKeeping(*settings);
    LoadMousePlay(*settings);
    // Any stored size other than 3 or 4, such as 0 from unreadable text, leaves the board at its
    // present size.
    if ((size == 3 || size == 4) && size != TheGame.play.BlockSize()) SetBlockSize(size);
}

void frmSOLVER::SaveSettings() {
    TellKeeping(WriteSettings([this](QSettings& settings) { SaveSettingsTo(settings); }));
}

// SaveSettings and SettingsBestTimes::Keep both report here, so one flag covers both. For the
// results fail, fail, good, fail, the note shows at the first and the fourth.
void frmSOLVER::TellKeeping(const FileWriteResult& written) {
    // Once, until a save goes through again: a save comes every few seconds of play.
    if (written.Ok()) {
        KeepFailureTold = false;
    } else if (!KeepFailureTold) {
        KeepFailureTold = true;
        statusBar()->showMessage(QString::fromStdString(KeepFailureNote(written.Error)), KeepFailureShownMs);
    }
}

// The reason is set inside a sentence and a full stop is added, so it should come without its own:
// "disk full" gives "Game not saved: disk full. The last save is kept."
std::string frmSOLVER::KeepFailureNote(const std::string& reason) {
    return "Game not saved: " + reason + ". The last save is kept.";
}

void frmSOLVER::SaveSettingsTo(QSettings& settings) {
    const Options& o = TheGame.options;
    settings.setValue(keys::Guessing, o.UseGuessing);
    settings.setValue(keys::Advanced, o.UseAdvanced);
    settings.setValue(keys::RightClick, o.UseRightClick);
    settings.setValue(keys::AutoCreate, o.AutoCreate);
    settings.setValue(keys::MoveOn, o.MoveOnAfterEntry);
    settings.setValue(keys::OneSolution, o.OnlyOneSolution);
    settings.setValue(keys::ProtectGivens, o.ProtectGivens);
    settings.setValue(keys::ClashBox, o.ShowClashBox);
    settings.setValue(keys::CheckUpdates, o.CheckForUpdates);
    settings.setValue(keys::FreshPuzzles, o.FreshPuzzles);
    settings.setValue(keys::GridSize, TheGame.play.BlockSize());
    settings.setValue(keys::LastLevel, Number(LastLevel));
    settings.setValue(keys::Geometry, saveGeometry());
    // Zero tells PlaceWindow to take nothing off the width, as a maximized or full-screen window
    // did not grow for the panel.
    settings.setValue(keys::PanelWidth, isMaximized() || isFullScreen() ? 0 : PanelSpace().width());
    SaveKeeping(settings);
    SaveMousePlay(settings);
    // While the player is still being asked about the kept game, the stored one must stay: writing
    // the game now on the board would replace it before the answer.
    if (AskingAboutKeptGame()) {
        // Kept as it was.
    } else if (const std::optional<play::KeptGame> kept = play::KeepGame(TheGame, Keeper->Elapsed())) {
        settings.setValue(keys::Position, QString::fromStdString(kept->Position));
        settings.setValue(keys::History, QString::fromStdString(kept->History));
        settings.setValue(keys::Elapsed, static_cast<qlonglong>(kept->Elapsed));
        settings.setValue(keys::Helped, kept->Helped);
        // A missing key stands for "not known", which OfferSavedGame tells from a stored false
        // with contains(). An old value therefore has to be removed, not left behind.
        if (kept->SolveGuessed) settings.setValue(keys::SolveGuessed, *kept->SolveGuessed);
        else settings.remove(keys::SolveGuessed);
    } else {
        // With no game worth keeping, all five keys go together, so that parts of an earlier game
        // are not read back at the next start.
        settings.remove(keys::Position);
        settings.remove(keys::History);
        settings.remove(keys::Elapsed);
        settings.remove(keys::Helped);
        settings.remove(keys::SolveGuessed);
    }
}

std::optional<qint64> frmSOLVER::BestTime(int gridSize, std::optional<Level> level) const {
    const std::string key = BestTimeKey(gridSize, level);
    // An empty key means no best time is kept for this size and level; looking it up would read
    // the bare group name.
    if (key.empty()) return std::nullopt;
    return KeptBests.Best(key);
}

std::optional<PlayClock::Ms> frmSOLVER::SettingsBestTimes::Best(const std::string& key) const {
    const auto settings = OpenSettings();
    bool ok = false;
    const qint64 ms = ReadSetting(*settings, keys::BestGroup + QString::fromStdString(key)).toLongLong(&ok);
    // Text that is no number leaves ok false and counts as no best time, as does a negative one;
    // zero is accepted.
    if (!ok || ms < 0) return std::nullopt;
    return ms;
}

// Writes over the stored time without comparing the two, so the caller decides beforehand whether
// the new one is better.
void frmSOLVER::SettingsBestTimes::Keep(const std::string& key, PlayClock::Ms ms) {
    Owner.TellKeeping(WriteSettings([&](QSettings& settings) {
        settings.setValue(keys::BestGroup + QString::fromStdString(key), static_cast<qlonglong>(ms));
    }));
}

// Reads the raw values, lets ReadKeptGame check them, asks the player and only then touches the
// game. True means the kept game is now on the board; false covers an unreadable game, a "no" and
// a failed take-up.
bool frmSOLVER::OfferSavedGame() {
    const auto settings = OpenSettings();
    play::KeptGame kept;
    kept.Position = ReadSetting(*settings, keys::Position).toString().toStdString();
    kept.History = ReadSetting(*settings, keys::History).toString().toStdString();
    kept.Elapsed = ReadSetting(*settings, keys::Elapsed, 0).toLongLong();
    kept.Helped = ReadSetting(*settings, keys::Helped, false).toBool();
    if (settings->contains(keys::SolveGuessed)) kept.SolveGuessed = ReadSetting(*settings, keys::SolveGuessed).toBool();
    const play::KeptGameRead read = play::ReadKeptGame(kept);
    if (!read.Ok) return false;
    // A game that the solver finished is taken up without the question, as the first test ends the
    // condition.
    if (!read.FinishedBySolve && !prompter().AskYesNo(play::GoOnQuestion))
        return false;

    // The board gets the kept game's size before the game is taken up. If the take-up then fails,
    // the new size remains although the result is false.
    if (read.Position.BlockSize != TheGame.play.BlockSize()) SetBlockSize(read.Position.BlockSize);
    if (!play::TakeUpKeptGame(TheGame, kept, read, *Keeper)) return false;
    BoardWidget->Select(1);
    ShowClock();
    return true;
}

// Tries the stored place first and returns as soon as one screen overlaps the window; every other
// path ends in PlaceOnScreen.
void frmSOLVER::PlaceWindow() {
    const auto settings = OpenSettings();
    const QByteArray geometry = ReadSetting(*settings, keys::Geometry).toByteArray();
    if (!geometry.isEmpty() && restoreGeometry(geometry)) {
        // Kept with the status panel open: this start opens without it.
        const int panel = ReadSetting(*settings, keys::PanelWidth, 0).toInt();
        // The panel's share comes off the restored width: 1200 with a panel of 400 opens at 800.
        // The test against width() keeps the result above zero if the stored numbers do not fit
        // together.
        if (panel > 0 && panel < width() && !isMaximized() && !isFullScreen()) resize(width() - panel, height());
        // Somewhere on a screen that is there now; otherwise as at a first start.
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(frameGeometry())) return;
    }
    PlaceOnScreen(AvailableArea());
}

} // namespace kel::ui
