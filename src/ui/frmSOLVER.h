#pragma once
// The main window: tool bar, status bar with the clock, level label, the board with the
// row and column labels, the "&File" and "&Game" menus, the hidden pop-up menus, and the
// commands.
//
// The window is a view of the game's play grid: the board paints from it, keys, clicks
// and commands go to it, and its notifications tell the window which cells to repaint and
// which labels to rewrite, and what Undo and Redo would do. The rules of the game are the
// play commands' (play/): the clock, the finish report and the best times follow the grid
// in play::Timekeeper, which the window tells of its minimising and shows on the status
// bar. The board and its labels scale with the window.
// The tool bar lies over the surface's left edge and covers the command buttons, which
// only keyboard focus reaches.

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Game.h"
#include "files/SafeWrite.h"
#include "play/PlayCommands.h"
#include "play/SolveWalk.h"
#include "play/Timekeeper.h"
#include "ui/BoardLayout.h"
#include "ui/BoardView.h"
#include "ui/LabelBox.h"
#include "ui/ShellServices.h"
#include "ui/UpdateCheck.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QSettings;
class QStatusBar;
class QTimer;
class QToolBar;

namespace kel::ui {

class frmStatus;
class NumberPanel;

// The name of a level as the window shows it ("Mild", ...); empty for no level.
QString LevelName(std::optional<Level> level);

class frmSOLVER : public QMainWindow {
    Q_OBJECT
public:
    frmSOLVER(Game& game, ShellServices services, QWidget* parent = nullptr);
    ~frmSOLVER() override;

    Game& game() { return TheGame; }
    ShellServices& services() { return Services; }
    Prompter& prompter();
    // The seams the play commands use.
    PlaySeams Seams();

    // The board and its labels (1-based, as rows and columns).
    BoardView* Board() const { return BoardWidget; }
    LabelBox* txtHorPos(int i) const;
    LabelBox* txtVerPos(int i) const;  // one character per line
    const BoardLayout& Layout() const { return LayoutNow; }
    QLabel* LevLabel() const { return LevLabelWidget; }
    QStatusBar* StatusBar1() const;
    QLabel* StatusPanel1() const { return StatusPanel; }  // the status bar's one text panel
    QLabel* ClockPanel() const { return ClockLabel; }
    QLabel* PencilPanel() const { return PencilLabel; }
    QTimer* Timer1() const { return UpdateTimer; }        // 100 ms, runs UpdateCheckTick
    QToolBar* Toolbar1() const { return ToolBar; }
    QWidget* Surface() const { return GridSurface; }      // parent of the board and labels

    // Hidden pop-up menus (never on the menu bar).
    QMenu* mnuLevel() const { return LevelMenu; }
    QAction* mnuLev(int level) const { return LevelItems.at(static_cast<size_t>(level)); }
    QMenu* mnuSave() const { return SaveMenu; }
    QAction* mnuSaveFile() const { return SaveFileItem; }
    QAction* mnuSaveBook() const { return SaveBookItem; }
    QMenu* mnuPrint() const { return PrintMenu; }
    QAction* mnuPrintThis() const { return PrintThisItem; }
    QAction* mnuPrintBook() const { return PrintBookItem; }
    QMenu* mnuPopup() const { return PopupMenu; }
    // Popup(0) "0" is a placeholder; Popup(i) stands for the i-th character of "123456789ABCDEFG".
    QAction* Popup(int i) const { return PopupItems.at(static_cast<size_t>(i)); }
    // Opens a hidden menu at the mouse pointer.
    void ShowMenuAtPointer(QMenu* menu);
    // The "&Game" menu and its entries by object name ("actUndo", "actHint", ...).
    QMenu* mnuGame() const { return GameMenu; }
    // The "&Help" menu: "Help" (as in "&File") and "&About Kelmora".
    QMenu* mnuHelpMenu() const { return HelpMenu; }
    QAction* mnuAbout() const { return AboutItem; }
    QAction* GameAction(const QString& name) const;

    // Command buttons (covered by the tool bar).
    QPushButton* Button(const QString& name) const;  // "BtnCreate", "btnHint", "cmdSOLVE", ...

    // A new block size: an empty grid of that size, the board and labels rebuilt.
    void SetBlockSize(int gridSize);
    // The player's change of the block size: with a game in progress, asks first (the
    // grid of the new size is empty). False when the player kept the game.
    bool ChangeBlockSize(int gridSize);
    static constexpr const char* BlockSizeQuestion =
        "Changing the grid size ends the game in progress: the new grid is empty.\r\n"
        "Do you want to change the grid size?";
    // A puzzle or entries on the grid, not yet solved.
    bool GameInProgress() const;
    // Rebuilds the board and labels for the play grid's block size.
    void RebuildBoard();

    // What the player types into the selected cell, and Delete or Backspace there. A symbol
    // is checked by the entry rule; in pencil mode it adds or removes a pencil mark. Delete
    // empties the cell and the selection stays; Backspace empties it and the selection moves
    // back one cell (as in text). A protected given is left as it is, with a note in the
    // status bar.
    void TypeIntoCell(QChar typed);
    void EraseCell();
    void EraseCellBack();
    // A short note in the status bar, gone after a few seconds (no message box).
    void ShowNote(const std::string& text);
    bool PencilMode() const { return Pencil; }
    // How long a refused clash is told in the status bar (the cells are marked for less).
    static constexpr int ClashStatusMs = 5000;
    void SetPencilMode(bool on);

    // Tool bar dispatch by key ("create", "load", ..., "print"); unknown keys do nothing.
    void ToolbarClicked(const QString& key);

    // Runs long work through the shell (worker thread and progress window in the game,
    // inline in tests); the update timer is held meanwhile. When the player asks to quit
    // during the work, the work is asked to stop (WorkStopped) and the window closes once
    // it has, keeping the game in progress as every quit does.
    void RunLongWork(const std::function<void()>& work);
    bool LongWorkRunning() const { return LongWorkDepth > 0; }
    // Runs fn now, or once no long work runs any more: nothing may open a window for the
    // player inside long work, whose input is dropped until it ends.
    void WhenNoLongWork(std::function<void()> fn);
    // Polled by the work: true once the player asked to quit during it.
    bool WorkStopped() const { return StopWork.load(); }
    // True from the player's request to quit during long work until the window closes:
    // nothing more is shown or changed.
    bool Quitting() const { return QuitAsked; }

    // The status panel, while it is open: a dock beside the board (right of it unless the
    // player moved it; it opens where it was last).
    frmStatus* StatusWindow() const;
    // Shows the status panel with SolveLog, or "Nothing to show". The window grows by the
    // panel's width where the screen has room, and the board gets smaller only where not.
    void ShowStatus();
    // Shows on the board the grid before step `step` of the last solve, with the step
    // drawn (frmStatus::GivensStep: the grid with every given placed and nothing else);
    // EndWalk puts the board back to the play grid.
    void ShowSolveStep(int step);
    // The lines of the status panel's list: the walk's lines with the placings of the
    // givens as one entry, "Givens placed", where the first of them was.
    std::vector<WalkLine> StatusLines() const;
    // The room the window's panels take beside the board (width) and above or under it
    // (height), from the panels as they are: the status panel and any other dock.
    QSize PanelSpace() const;
    // While a hint's question is asked: the board's cells and their row and column labels
    // on the screen, which the question's box keeps clear of; empty otherwise.
    QRect QuestionKeepClear() const;
    // The pencil marks of the selected cell, enlarged in the status bar where the board's
    // own marks are too small to read (empty otherwise).
    QLabel* MarksPanel() const { return MarksLabel; }
    // Pencil marks whose ink is less than this many pixels high are shown enlarged in the
    // status bar too.
    static constexpr int ReadableMarkPixels = 8;
    void EndWalk();

    // Commands, each in the file named beside it (the menus, the tool bar and the command
    // buttons that start them are built in frmSOLVER_menus.cpp, long work runs in
    // frmSOLVER_work.cpp).
    // frmSOLVER_solving.cpp
    void cmdHint();
    void cmdSolve();
    void cmdCheck();
    void cmdShowStatus();
    void cmdReset();
    void cmdClear();
    void cmdUndo();
    void cmdRedo();
    // frmSOLVER_book.cpp
    void cmdCreate(Level level);
    void cmdNewPuzzle();  // a puzzle of the current level
    void cmdTestLevel();
    void cmdSaveInBook();
    void cmdPrintThis();
    void cmdPrintMore();
    // frmSOLVER_files.cpp
    void cmdLoad();
    void cmdSaveAsFile();
    void cmdCopy();
    void cmdPaste();
    void cmdOptions();
    void cmdHelp();
    // Help -> About: the version, the licence and the folders where the book and the
    // settings are kept (AboutText), in a message box titled AboutTitle.
    void cmdAbout();
    std::string AboutText() const;
    static constexpr const char* AboutTitle = "About Kelmora";
    // frmSOLVER_update.cpp
    void UpdateCheckTick();
    // Addresses and limits of the update check; changes count until the first tick.
    UpdateSettings UpdateConfig;
    const UpdateCheck* Updater() const { return UpdateChecker.get(); }
    // frmSOLVER_popup.cpp
    void CellRightClicked(int k, const QPoint& globalPos);
    void PopupItemClicked(int i);
    // frmSOLVER_mouse.cpp: playing with the mouse alone.
    // The number panel beside the board (View -> Number Panel, kept in the settings).
    NumberPanel* NumberPad() const { return NumberPadWidget; }
    void ShowNumberPanel(bool on);
    bool NumberPanelShown() const;
    QMenu* mnuView() const { return ViewMenu; }
    // The pop-up's "Pencil Marks" submenu: PopupMark(i) toggles the mark of the i-th
    // character of "123456789ABCDEFG" (1-based; 0 unused).
    QMenu* mnuPopupMarks() const { return PopupMarksMenu; }
    QAction* PopupMark(int i) const { return PopupMarkItems.at(static_cast<size_t>(i)); }
    void PopupMarkClicked(int i);
    // "Enter a Puzzle": an empty grid for the givens, and the bar with Start and Cancel
    // beside it while the player types them.
    void cmdEnterPuzzle();
    void cmdStartEntered();
    void cmdCancelEntering();
    QWidget* EnterPuzzleBar() const { return EnterBar; }
    static constexpr const char* EnterQuestion =
        "Entering a puzzle ends the game in progress: the grid is emptied for the givens.\r\n"
        "Do you want to enter a puzzle?";
    // frmSOLVER_resume.cpp: what lasts between runs.
    // The options and the level of "New puzzle" of the last run (start-up).
    void LoadSettings();
    // Keeps the options, the window's place and the game in progress (on exit, and within
    // KeepDelayMs of a change). A save that fails leaves the game saved before as it was,
    // and is told on the status bar (KeepFailureNote), once until a save goes through again.
    void SaveSettings();
    static std::string KeepFailureNote(const std::string& reason);
    static constexpr int KeepFailureShownMs = 15000;
    // The player's best time for a block size and level, kept in the settings.
    std::optional<qint64> BestTime(int gridSize, std::optional<Level> level) const;
    // Offers the game left unfinished last time; true when the player took it up.
    bool OfferSavedGame();
    // Where the window opens: the place it had last time, or centred on the screen.
    void PlaceWindow();
    // Sizes and centres the window within `available` (a screen's free area): the board at
    // its preferred scale, or smaller where the area has no room for it.
    void PlaceOnScreen(const QRect& available);
    // The client size that shows the board at `scale` (1: the designed size).
    QSize ClientSizeAt(double scale) const;
    // The free area of the window's screen (tests may set their own).
    std::function<QRect()> AvailableArea;

    // frmSOLVER_keep.cpp: the game kept as it goes, and the pause.
    // A change of the grid keeps the settings (the game in progress with them) once this
    // long has passed since the first change not yet kept.
    static constexpr int KeepDelayMs = 2000;
    QTimer* KeepTimer() const { return SaveTimer; }
    // The session ends from outside (SIGTERM, SIGHUP): the game is kept, the program quits
    // (during long work: once the work has stopped, as when the player quits then).
    void SaveAndQuit();
    // The start of play: the game left unfinished last time if the player takes it up,
    // otherwise a new puzzle of the level last played (Easy at a first start).
    void StartPlaying();
    // Whether the title window comes before the main window, as the settings say.
    static bool TitleWindowWanted();
    // The player's pause: the board covered and the clock standing until they go on.
    void SetPaused(bool on);
    bool IsPaused() const;

    // The clock: milliseconds on the window's steady clock (tests may set their own).
    std::function<qint64()> Now;
    // Puts the clock on the status bar.
    void ShowClock();

    // Window-level state.
    int PopupCell = 0;
    int PopupTicked = 0;  // item ticked by the last right click, 0 for none
    Level LastLevel = Level::Easy;  // the level "New puzzle" makes
    int CountSeconds = 3; // how long a count the player waits for may take (Hint, Check, ...)

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The player asks to quit during long work (see platform_qt/LongWork.h).
    void customEvent(QEvent* event) override;

private:
    void BuildWindow();
    // frmSOLVER_menus.cpp
    void BuildToolbar();
    void BuildButtons();
    void BuildMenus();
    void BuildGameMenu();
    // The Game menu's Undo and Redo: enabled when there is an edit, named after it.
    void RefreshCommands();
    // frmSOLVER.cpp
    void BuildLabels();
    void LayoutBoard();
    // The surface needed at scale 1 for the block size, and what does not scale.
    QSize DesignSurface() const { return DesignSurface(LayoutNow.Compact); }
    QSize DesignSurface(bool compact) const;
    int FixedHeight() const;
    // What does not scale: the panels' room, the menu bar and the status bar.
    QSize Chrome() const;
    // The client rectangle that shows the board at `wanted` (or as large as `available`
    // allows), with compact labels where they give the board larger cells.
    QRect WindowRect(const QRect& available, QSize frame, double wanted) const;
    // The window sized for the board at scale `wanted` beside every panel shown, within the
    // screen's free area (after the status panel opened or closed, or a new block size); it
    // moves, centred, only when it would not fit where it is.
    void FitWindowAt(double wanted);
    void RefreshMarksPanel();
    // After a change of block size: the window grows or shrinks to show the new board at
    // its preferred scale (or at the larger one the player gave the old board), within the
    // screen's free area; it moves, centred, only when it would not fit where it is.
    void FitWindowToBoard(double oldScale, int oldGridSize);
    void PlayChanged(const PlayGrid::Change& change);
    void RefreshLevelLabel();
    // After an edit or another puzzle on the board (the clock has followed it): a puzzle put
    // on the board takes the selection to its first cell.
    void EditMade(const PlayGrid::Edited& edit);
    // Moves the selection on after an entry when the option says so.
    void MoveOn(int fromCell);
    // A refused clash: in a message box when the option says so, otherwise the clashing
    // cells marked for a moment and the text in the status bar.
    void ShowClash(int k, char symbol);
    // The next entry takes the marks and the text of the last clash away.
    void ForgetClash();
    void LongWorkEnded();  // frmSOLVER_work.cpp
    // frmSOLVER_mouse.cpp: the side column (number panel, Enter a Puzzle's bar), the View
    // menu, the pop-up's pencil marks and the Game menu's "Enter a Puzzle".
    QWidget* BuildMousePlay();
    void BuildPopupMarks();
    // The panel and the bar follow the selected cell, the mode and the grid.
    void RefreshMousePlay();
    // The room the side column takes beside the surface (0 while hidden).
    int SideWidth() const;
    // After the side column appeared, went or changed its width: the window grows or
    // shrinks by as much, within the screen, so the board keeps its size.
    void FitSideColumn(int oldWidth);
    void LoadMousePlay(const QSettings& settings);
    void SaveMousePlay(QSettings& settings) const;
    // frmSOLVER_keep.cpp: the save timer and the Game menu's Pause.
    void BuildKeeping();
    void KeepSoon();
    // What this file adds to the settings: the options of the start.
    void LoadKeeping(const QSettings& settings);
    void SaveKeeping(QSettings& settings) const;
    // What SaveSettings writes, set on the settings it is given.
    void SaveSettingsTo(QSettings& settings);
    // Tells a save that failed, once until one goes through.
    void TellKeeping(const FileWriteResult& written);
    // While the player is asked whether to go on with the kept game, the grid is not the
    // game: what is kept of it stays as it is.
    bool AskingAboutKeptGame() const;
    // The refusal of a change to a protected given.
    void RefuseProtected(int cell);

    Game& TheGame;
    ShellServices Services;

    // The best times in the settings; a new one kept is a save like the others (TellKeeping).
    struct SettingsBestTimes final : BestTimes {
        explicit SettingsBestTimes(frmSOLVER& owner) : Owner(owner) {}
        std::optional<PlayClock::Ms> Best(const std::string& key) const override;
        void Keep(const std::string& key, PlayClock::Ms ms) override;
        frmSOLVER& Owner;
    };
    SettingsBestTimes KeptBests{*this};
    // The clock, the finish report and the best times, following the play grid.
    std::unique_ptr<play::Timekeeper> Keeper;

    // Stands in when no message-box seam was given: shows nothing, answers No.
    SilentPrompter NoPrompter;
    // The message boxes of the commands: silent once the player quits during long work.
    struct CommandPrompter final : Prompter {
        explicit CommandPrompter(frmSOLVER& owner) : Owner(owner) {}
        void Message(const std::string& text, const std::string& title) override {
            if (!Owner.QuitAsked) Owner.prompter().Message(text, title);
        }
        bool AskYesNo(const std::string& text, const std::string& title) override {
            return !Owner.QuitAsked && Owner.prompter().AskYesNo(text, title);
        }
        frmSOLVER& Owner;
    };
    CommandPrompter Commands{*this};
    std::atomic<bool> StopWork{false};
    bool QuitAsked = false;

    QWidget* GridSurface = nullptr;
    BoardView* BoardWidget = nullptr;
    BoardLayout LayoutNow;
    QToolBar* ToolBar = nullptr;
    QLabel* LevLabelWidget = nullptr;
    QLabel* StatusPanel = nullptr;
    QLabel* PencilLabel = nullptr;
    QLabel* ClockLabel = nullptr;
    QTimer* UpdateTimer = nullptr;
    QTimer* ClockTimer = nullptr;
    QTimer* SaveTimer = nullptr;
    bool KeepFailureTold = false;
    std::vector<LabelBox*> HorPos;  // 1-based; 0 unused
    std::vector<LabelBox*> VerPos;
    std::vector<QPushButton*> Buttons;

    QMenu* FileMenu = nullptr;
    QAction* HelpItem = nullptr;
    QAction* ExitItem = nullptr;
    QMenu* GameMenu = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* AboutItem = nullptr;
    QMenu* LevelMenu = nullptr;
    std::vector<QAction*> LevelItems;
    QMenu* SaveMenu = nullptr;
    QAction* SaveFileItem = nullptr;
    QAction* SaveBookItem = nullptr;
    QMenu* PrintMenu = nullptr;
    QAction* PrintThisItem = nullptr;
    QAction* PrintBookItem = nullptr;
    QMenu* PopupMenu = nullptr;
    std::vector<QAction*> PopupItems;
    QMenu* PopupMarksMenu = nullptr;
    std::vector<QAction*> PopupMarkItems;
    QMenu* ViewMenu = nullptr;
    QAction* NumberPanelItem = nullptr;
    QWidget* SideColumn = nullptr;
    NumberPanel* NumberPadWidget = nullptr;
    QWidget* EnterBar = nullptr;
    int SideShownWidth = 0;  // the side column's width as the window was last fitted to it

    QPointer<frmStatus> StatusWin;
    double ScaleWithoutPanel = 0;  // the board's scale before the status panel opened
    Qt::DockWidgetArea StatusSide = Qt::RightDockWidgetArea;  // where the player put it last
    bool HintAsked = false;
    QLabel* MarksLabel = nullptr;
    // The last solve's steps in the order the walk replays them: the givens' placings
    // first, then the others; the place of each step in that order; how many givens.
    std::vector<SolveStep> WalkSteps;
    std::vector<size_t> WalkPlace;
    std::vector<bool> GivenStep;
    size_t GivenCount = 0;
    void PrepareWalk();
    std::unique_ptr<UpdateCheck> UpdateChecker;
    bool Placed = false;
    int BuiltGridSize = 0;  // the block size the board and labels were last built for
    bool Pencil = false;
    bool KeepPlace = false;  // "Clear": the selection stays where it is
    QString ClashStatus;  // the status bar's text for the last clash, while shown
    int LongWorkDepth = 0;
    std::vector<std::function<void()>> Deferred;  // waiting for the long work to end
};

} // namespace kel::ui
