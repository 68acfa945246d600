#pragma once
// The main window: tool bar, status bar, level label, the grid of cell boxes
// with the row and column labels, the hidden pop-up menus, and the commands.

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <vector>

#include "Game.h"
#include "ui/ShellServices.h"

class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

namespace kel::ui {

class frmSOLVER : public QMainWindow {
    Q_OBJECT
public:
    frmSOLVER(Game& game, ShellServices services, QWidget* parent = nullptr);
    ~frmSOLVER() override;

    Game& game() { return TheGame; }
    ShellServices& services() { return Services; }

    // The grid of boxes (1-based, as the cells).
    QLineEdit* txtCELL(int k) const;
    QLineEdit* txtHorPos(int i) const;
    QLineEdit* txtVerPos(int i) const;  // multi-line look: one character per line
    QLabel* LevLabel() const { return LevLabelWidget; }
    QStatusBar* StatusBar1() const;

    QString GridString() const;
    bool HasPuzzle() const;
    void ClearGrid(bool resetLevelLabel);
    void RepaintGrid();
    void RefreshLabels();
    void ComputeRemaining(int k);
    void ComputeCellChoices(int k);
    void SetCellColor(int k, bool red);

    // Tool bar dispatch by key ("create", "load", ..., "print"); unknown keys do nothing.
    void ToolbarClicked(const QString& key);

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
    // frmSOLVER_popup.cpp
    void CellRightClicked(int k, const QPoint& globalPos);
    void PopupItemClicked(int i);

    // Window-level state.
    QString RowRemaining;
    QString ColumnRemaining;
    QString CellChoices;
    int PopupCell = 0;
    bool FillingGrid = false;

private:
    Game& TheGame;
    ShellServices Services;
    QLabel* LevLabelWidget = nullptr;
    // The rest of the window's widgets and helpers live in frmSOLVER.cpp.
};

} // namespace kel::ui
