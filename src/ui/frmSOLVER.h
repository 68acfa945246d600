#pragma once
// The main window: tool bar, status bar, level label, the grid of cell boxes
// with the row and column labels, the hidden pop-up menus, and the commands.
//
// The grid lives on a surface with pixel placement; the tool bar lies over the
// surface's left edge and covers the command buttons, which only keyboard focus
// reaches. Cell box k shows cell k of the grid model; index 0 of every array is
// the hidden template the run-time boxes copy.

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "Game.h"
#include "ui/LabelBox.h"
#include "ui/ShellServices.h"
#include "ui/UpdateCheck.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolBar;

namespace kel::ui {

class frmStatus;

class frmSOLVER : public QMainWindow {
    Q_OBJECT
public:
    frmSOLVER(Game& game, ShellServices services, QWidget* parent = nullptr);
    ~frmSOLVER() override;

    Game& game() { return TheGame; }
    ShellServices& services() { return Services; }
    Prompter& prompter();

    // The grid of boxes (1-based, as the cells; 0 is the hidden template).
    QLineEdit* txtCELL(int k) const;
    LabelBox* txtHorPos(int i) const;
    LabelBox* txtVerPos(int i) const;  // one character per line
    int CellBoxCount() const { return static_cast<int>(Cells.size()) - 1; }
    QLabel* LevLabel() const { return LevLabelWidget; }
    QStatusBar* StatusBar1() const;
    QLabel* StatusPanel1() const { return StatusPanel; }  // the status bar's one text panel
    QTimer* Timer1() const { return UpdateTimer; }        // 100 ms, runs UpdateCheckTick
    QToolBar* Toolbar1() const { return ToolBar; }
    QWidget* Surface() const { return GridSurface; }      // parent of the boxes and labels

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

    // Command buttons (covered by the tool bar).
    QPushButton* Button(const QString& name) const;  // "BtnCreate", "btnHint", "cmdSOLVE", ...

    QString GridString() const;
    bool HasPuzzle() const;
    void ClearGrid(bool resetLevelLabel);
    void RepaintGrid();
    void RefreshLabels();
    void ComputeRemaining(int k);
    void ComputeCellChoices(int k);
    void SetCellColor(int k, bool red);
    bool IsCellRed(int k) const;
    // Sets the text of box k; the change runs the cell change handler.
    void SetCellText(int k, const QString& text);
    QString CellText(int k) const;

    // Tool bar dispatch by key ("create", "load", ..., "print"); unknown keys do nothing.
    void ToolbarClicked(const QString& key);

    // Runs long work through the shell (worker thread and progress window in the game,
    // inline in tests); the update timer is held meanwhile.
    void RunLongWork(const std::function<void()>& work);

    // The status window, while it is open.
    frmStatus* StatusWindow() const;
    // Shows the status window with SolveLog, or "Nothing to show".
    void ShowStatus();

    // Commands, each in the file named beside it.
    // frmSOLVER_solving.cpp
    void cmdHint();
    void cmdSolve();
    void cmdShowStatus();
    void cmdReset();
    void cmdClear();
    // frmSOLVER_book.cpp
    void cmdCreate(int level);
    void cmdTestLevel();
    void cmdSaveInBook();
    void cmdPrintThis();
    void cmdPrintMore();
    // frmSOLVER_files.cpp
    void cmdLoad();
    void cmdSaveAsFile();
    void cmdOptions();
    void cmdHelp();
    // frmSOLVER_update.cpp
    void UpdateCheckTick();
    // Addresses and limits of the update check; changes count until the first tick.
    UpdateSettings UpdateConfig;
    const UpdateCheck* Updater() const { return UpdateChecker.get(); }
    // frmSOLVER_popup.cpp
    void CellRightClicked(int k, const QPoint& globalPos);
    void PopupItemClicked(int i);

    // Window-level state.
    QString RowRemaining;
    QString ColumnRemaining;
    QString CellChoices;
    int PopupCell = 0;
    int PopupTicked = 0;  // item ticked by the last right click, 0 for none
    bool FillingGrid = false;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void BuildToolbar();
    void BuildButtons();
    void BuildMenus();
    void SizeCells();
    void BuildGrid();
    void DestroyGrid();
    void FitWindow();
    void CellChanged(int k);
    QLineEdit* NewCellBox(int k);
    LabelBox* NewLabelBox(const LabelBox* tmpl, int i);

    // Stands in when no message-box seam was given: shows nothing, answers No.
    struct SilentPrompter final : Prompter {
        void Message(const std::string&, const std::string&) override {}
        bool AskYesNo(const std::string&, const std::string&) override { return false; }
    };

    Game& TheGame;
    ShellServices Services;
    SilentPrompter NoPrompter;

    QWidget* GridSurface = nullptr;
    QToolBar* ToolBar = nullptr;
    QLabel* LevLabelWidget = nullptr;
    QLabel* StatusPanel = nullptr;
    QTimer* UpdateTimer = nullptr;
    std::vector<QLineEdit*> Cells;    // 0 = template
    std::vector<LabelBox*> HorPos;    // 0 = template
    std::vector<LabelBox*> VerPos;    // 0 = template
    std::vector<bool> CellRed;        // fore colour of every box, red or black
    std::vector<QPushButton*> Buttons;

    QMenu* FileMenu = nullptr;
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

    QPointer<frmStatus> StatusWin;
    std::unique_ptr<UpdateCheck> UpdateChecker;
    bool Centred = false;
};

} // namespace kel::ui
