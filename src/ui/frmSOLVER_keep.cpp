// The game kept as it goes: a change of the grid is kept within KeepDelayMs, so that a
// program ended from outside (kill, a logout) loses at most that much; the signals that
// end it are turned into SaveAndQuit by the program (platform_qt/QuitSignals.h).
// And the player's pause: the board covered, the clock standing.
#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>

#include "ui/AppSettings.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

namespace {
// The window asking whether the player goes on with the kept game: until they answer, the
// grid is not the game, and what is kept stays as it is.
const frmSOLVER* Offering = nullptr;
} // namespace

bool frmSOLVER::AskingAboutKeptGame() const { return Offering == this; }

void frmSOLVER::StartPlaying() {
    Offering = this;
    const bool resumed = OfferSavedGame();
    Offering = nullptr;
    if (!resumed && !QuitAsked && isVisible()) cmdCreate(LastLevel);
}

bool frmSOLVER::TitleWindowWanted() { return ReadSetting(*OpenSettings(), keys::TitleWindow, Options{}.ShowTitleWindow).toBool(); }

void frmSOLVER::LoadKeeping(const QSettings& settings) {
    Options& o = TheGame.options;
    o.ShowTitleWindow = ReadSetting(settings, keys::TitleWindow, o.ShowTitleWindow).toBool();
}

void frmSOLVER::SaveKeeping(QSettings& settings) const {
    // Kept now: a save still due would keep nothing newer.
    if (SaveTimer) SaveTimer->stop();
    settings.setValue(keys::TitleWindow, TheGame.options.ShowTitleWindow);
}

void frmSOLVER::BuildKeeping() {
    SaveTimer = new QTimer(this);
    SaveTimer->setObjectName("SaveTimer");
    SaveTimer->setSingleShot(true);
    SaveTimer->setInterval(KeepDelayMs);
    connect(SaveTimer, &QTimer::timeout, this, [this] {
        // Long work changes the grid as it goes; what it leaves is kept when it ends.
        if (LongWorkRunning()) SaveTimer->start();
        else SaveSettings();
    });

    // Pause, in the Game menu after the pencil marks.
    auto* pause = new QAction("Pause", this);  // every letter of it is taken; P is its key
    pause->setObjectName("actPause");
    pause->setCheckable(true);
    pause->setShortcut(QKeySequence(Qt::Key_P));
    connect(pause, &QAction::triggered, this, [this](bool on) { SetPaused(on); });
    const QList<QAction*> items = GameMenu->actions();
    QAction* before = nullptr;
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (items[i]->objectName() == "actPencil") before = items[i + 1];
    GameMenu->insertAction(before, pause);
}

void frmSOLVER::KeepSoon() {
    // Not put off by later changes: the first change not yet kept is kept in time.
    if (SaveTimer && !SaveTimer->isActive()) SaveTimer->start();
}

void frmSOLVER::SaveAndQuit() {
    if (LongWorkRunning()) {
        // The grid is the work's until it ends: as when the player quits during it, the
        // work is asked to stop and the window closes once it has, keeping the game.
        QuitAsked = true;
        StopWork = true;
        return;
    }
    if (SaveTimer) SaveTimer->stop();
    SaveSettings();
    QCoreApplication::quit();
}

bool frmSOLVER::IsPaused() const { return BoardWidget->Covered(); }

void frmSOLVER::SetPaused(bool on) {
    if (QAction* a = GameAction("actPause")) a->setChecked(on);
    if (on == IsPaused()) return;
    Keeper->Hold(on);
    BoardWidget->SetCovered(on);
    RefreshMarksPanel();
    // The rows' and columns' missing symbols tell of the grid too: hidden with it.
    for (const auto* labels : {&HorPos, &VerPos})
        for (LabelBox* label : *labels)
            if (label) label->setVisible(!on);
    ShowClock();
    RefreshMousePlay();
    if (on) StatusBar1()->showMessage("Paused: press P to go on");
    else StatusBar1()->clearMessage();
}

} // namespace kel::ui
