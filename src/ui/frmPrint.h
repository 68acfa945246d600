#pragma once
// The print-puzzles dialog: levels, how many puzzles in all and per page, random
// order, level captions; it collects the puzzles from the book and prints them.
// Also the one road by which every print reaches the printer (PrintTheJob).

#include <QDialog>
#include <QString>
#include <array>

#include "Game.h"
#include "ui/ShellServices.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace kel::ui {

// How a print ended.
enum class PrintRun {
    Nothing,    // the job held no puzzle: no document was started
    Printed,
    Cancelled,  // no printer, and the player chose no PDF file
    Failed,     // the player was told why
};

// Prints the game's print job: on the current printer, or, when none is installed,
// into a PDF file the player names. Shows frmPrinting around the work and reports a
// failure in words.
PrintRun PrintTheJob(Game& game, const ShellServices& services);

// The refusal of a count that is not a whole number from 1 to 500.
inline constexpr const char* BadPrintCountMessage =
    "The number of puzzles to print must be a whole number from 1 to 500";

class frmPrint : public QDialog {
    Q_OBJECT
public:
    frmPrint(Game& game, ShellServices services, QWidget* owner);

    QCheckBox* chkPuzzlev(int level) const { return LevelBoxes.at(static_cast<size_t>(level)); }
    QCheckBox* chkDoRandom() const { return DoRandom; }
    QCheckBox* chkShowNames() const { return ShowNames; }
    QCheckBox* chkPrintEntries() const { return PrintEntries; }
    QComboBox* cmbPuzNum() const { return PuzNum; }
    QComboBox* cmbPuzPage() const { return PuzPage; }
    QPushButton* btnCancel() const { return CancelButton; }
    QPushButton* btnPrint() const { return PrintButton; }
    QPushButton* btnSettings() const { return SettingsButton; }

    // The digits of the ticked levels in increasing order ("025").
    QString SelectedLevels;

    // Each time the dialog becomes the active window (also on first showing).
    void FormActivated();
    // "Print": collect the puzzles and print them; the dialog closes afterwards.
    void PrintClicked();
    // The whole number in a count text, or 0 when it is not a whole number from 1 to 500.
    static int ParsePrintCount(const QString& text);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void LevelClicked();
    void RebuildSelectedLevels();
    void PlaceCentred();

    Game& TheGame;
    ShellServices Services;
    QGroupBox* LevelFrame = nullptr;
    std::array<QCheckBox*, 7> LevelBoxes{};
    QCheckBox* DoRandom = nullptr;
    QCheckBox* ShowNames = nullptr;
    QCheckBox* PrintEntries = nullptr;
    QComboBox* PuzNum = nullptr;
    QComboBox* PuzPage = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* PrintButton = nullptr;
    QPushButton* SettingsButton = nullptr;
    bool Placed = false;
};

} // namespace kel::ui
