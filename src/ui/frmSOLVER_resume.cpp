// What lasts between runs: the options, the window's place and the game in progress (with
// its undo history), all through the program's settings. A first start finds none of them
// and begins with block size 3, the options at their defaults and the window centred (and,
// through StartPlaying, a new puzzle). The game is kept on exit, and as it goes
// (frmSOLVER_keep.cpp).
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "play/PlayText.h"
#include "ui/AppSettings.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

namespace {
constexpr const char* GuessingKey = "options/UseGuessing";
constexpr const char* RightClickKey = "options/UseRightClick";
constexpr const char* AutoCreateKey = "options/AutoCreate";
constexpr const char* MoveOnKey = "options/MoveOnAfterEntry";
constexpr const char* OneSolutionKey = "options/OnlyOneSolution";
constexpr const char* ProtectGivensKey = "options/ProtectGivens";
constexpr const char* ClashBoxKey = "options/ShowClashBox";
constexpr const char* CheckUpdatesKey = "options/CheckForUpdates";
constexpr const char* GridSizeKey = "options/GridSize";
constexpr const char* GeometryKey = "window/geometry";
constexpr const char* PositionKey = "game/position";
// The undo history beside it (a game kept before it was kept has none).
constexpr const char* HistoryKey = "game/history";
constexpr const char* ElapsedKey = "game/elapsedMs";
constexpr const char* HelpedKey = "game/solverHelped";
// The best times: "best/9x9/Hard" and so on, in milliseconds.
constexpr const char* BestGroup = "best/";
constexpr const char* LastLevelKey = "game/lastLevel";

} // namespace

void frmSOLVER::LoadSettings() {
    const auto settings = OpenSettings();
    Options& o = TheGame.options;
    o.UseGuessing = settings->value(GuessingKey, o.UseGuessing).toBool();
    o.UseRightClick = settings->value(RightClickKey, o.UseRightClick).toBool();
    o.AutoCreate = settings->value(AutoCreateKey, o.AutoCreate).toBool();
    o.MoveOnAfterEntry = settings->value(MoveOnKey, o.MoveOnAfterEntry).toBool();
    o.OnlyOneSolution = settings->value(OneSolutionKey, o.OnlyOneSolution).toBool();
    o.ProtectGivens = settings->value(ProtectGivensKey, o.ProtectGivens).toBool();
    o.ShowClashBox = settings->value(ClashBoxKey, o.ShowClashBox).toBool();
    o.CheckForUpdates = settings->value(CheckUpdatesKey, o.CheckForUpdates).toBool();
    LoadKeeping(*settings);
    LastLevel = static_cast<Level>(std::clamp(settings->value(LastLevelKey, 0).toInt(), 0, LevelCount - 1));
    const int size = settings->value(GridSizeKey, TheGame.play.GridSize()).toInt();
    if ((size == 3 || size == 4) && size != TheGame.play.GridSize()) SetBlockSize(size);
}

void frmSOLVER::SaveSettings() {
    const auto settings = OpenSettings();
    const Options& o = TheGame.options;
    settings->setValue(GuessingKey, o.UseGuessing);
    settings->setValue(RightClickKey, o.UseRightClick);
    settings->setValue(AutoCreateKey, o.AutoCreate);
    settings->setValue(MoveOnKey, o.MoveOnAfterEntry);
    settings->setValue(OneSolutionKey, o.OnlyOneSolution);
    settings->setValue(ProtectGivensKey, o.ProtectGivens);
    settings->setValue(ClashBoxKey, o.ShowClashBox);
    settings->setValue(CheckUpdatesKey, o.CheckForUpdates);
    settings->setValue(GridSizeKey, TheGame.play.GridSize());
    settings->setValue(LastLevelKey, Number(LastLevel));
    settings->setValue(GeometryKey, saveGeometry());
    SaveKeeping(*settings);
    if (AskingAboutKeptGame()) {
        // Kept as it was.
    } else if (GameInProgress() || SolvedLast()) {
        settings->setValue(PositionKey, QString::fromStdString(WritePlayState(TheGame.play.State())));
        settings->setValue(HistoryKey, QString::fromStdString(WritePlayHistory(TheGame.play.SavedHistory())));
        settings->setValue(ElapsedKey, static_cast<qlonglong>(TheGame.clock.Elapsed(Now())));
        settings->setValue(HelpedKey, TheGame.clock.WasHelped());
    } else {
        settings->remove(PositionKey);
        settings->remove(HistoryKey);
        settings->remove(ElapsedKey);
        settings->remove(HelpedKey);
    }
}

std::optional<qint64> frmSOLVER::BestTime(int gridSize, std::optional<Level> level) const {
    const std::string key = BestTimeKey(gridSize, level);
    if (key.empty()) return std::nullopt;
    const auto settings = OpenSettings();
    bool ok = false;
    const qint64 ms = settings->value(BestGroup + QString::fromStdString(key)).toLongLong(&ok);
    if (!ok || ms < 0) return std::nullopt;
    return ms;
}

void frmSOLVER::KeepBestTime(int gridSize, std::optional<Level> level, qint64 ms) {
    const std::string key = BestTimeKey(gridSize, level);
    if (key.empty()) return;
    OpenSettings()->setValue(BestGroup + QString::fromStdString(key), static_cast<qlonglong>(ms));
}

bool frmSOLVER::OfferSavedGame() {
    const auto settings = OpenSettings();
    const QString text = settings->value(PositionKey).toString();
    if (text.isEmpty()) return false;
    const PlayStateRead read = ReadPlayState(text.toStdString());
    if (read.State != PlayStateRead::Status::Ok) return false;
    if (!FinishedBySolve(*settings, read.Position) &&
        !prompter().AskYesNo("Do you want to go on with the game you left last time?"))
        return false;

    if (read.Position.GridSize != TheGame.play.GridSize()) SetBlockSize(read.Position.GridSize);
    // With the steps that led to it when they were kept and read well.
    const std::string history = settings->value(HistoryKey).toString().toStdString();
    if (!TheGame.play.Load(ResumedHistory(read.Position, history)) && !TheGame.play.Load(read.Position)) return false;
    BoardWidget->Select(1);
    RecallKeptSolve(*settings);
    if (TheGame.play.HasPuzzle() && !TheGame.play.IsSolved()) {
        TheGame.clock.Start(Now(), settings->value(ElapsedKey, 0).toLongLong());
        if (settings->value(HelpedKey, false).toBool()) TheGame.clock.SolverHelped();
    }
    ShowClock();
    return true;
}

void frmSOLVER::PlaceWindow() {
    const auto settings = OpenSettings();
    const QByteArray geometry = settings->value(GeometryKey).toByteArray();
    if (!geometry.isEmpty() && restoreGeometry(geometry)) {
        // Somewhere on a screen that is there now; otherwise as at a first start.
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(frameGeometry())) return;
    }
    PlaceOnScreen(AvailableArea());
}

} // namespace kel::ui
