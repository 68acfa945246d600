#pragma once
// The options dialog: block size, the option flags, "Create book" and where the book is.
// Modeless; the check boxes act at once, the block size only on "OK". "Cancel", Escape and
// the title bar's close button cancel: the check boxes' changes are put back.

#include <QDialog>

#include "model/Options.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kel::ui {

class frmSOLVER;

class FrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit FrmOptions(frmSOLVER& owner);

    QRadioButton* OptGridSize(int i) const { return i == 0 ? Grid3 : Grid4; }
    QCheckBox* chkGeussing() const { return Guessing; }
    QCheckBox* chkAutoCreate() const { return AutoCreate; }
    QCheckBox* chkRightClick() const { return RightClick; }
    QCheckBox* chkMoveOn() const { return MoveOn; }
    QCheckBox* chkProtectGivens() const { return ProtectGivens; }
    QCheckBox* chkClashBox() const { return ClashBox; }
    QCheckBox* chkCheckUpdates() const { return CheckUpdates; }
    QCheckBox* chkOneSolution() const { return OneSolution; }
    QCheckBox* chkFreshPuzzles() const { return FreshPuzzles; }
    QCheckBox* chkTitleWindow() const { return TitleWindow; }
    QCheckBox* chkAdvanced() const { return Advanced; }
    QPushButton* Command1() const { return CreateBook; }
    QPushButton* btnOK() const { return Ok; }
    QPushButton* btnCancel() const { return Cancel; }
    QLabel* lblBookPlace() const { return BookPlace; }

    // "OK": applies the block size (rebuilding the grid when it changed) and closes.
    void OkClicked();
    // "Create book": asks, then fills the book for the current block size with the
    // dialog hidden.
    void CreateBookClicked();

    // "Cancel", Escape and the title bar's close button: the options go back to what they
    // were when the dialog opened, the block size stays, and the dialog closes.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmSOLVER& Owner;
    Options Before;     // the options when the dialog opened
    bool Kept = false;  // "OK" closes it
    QGroupBox* Frame = nullptr;
    QRadioButton* Grid3 = nullptr;
    QRadioButton* Grid4 = nullptr;
    QCheckBox* Guessing = nullptr;
    QCheckBox* AutoCreate = nullptr;
    QCheckBox* RightClick = nullptr;
    QCheckBox* MoveOn = nullptr;
    QCheckBox* ProtectGivens = nullptr;
    QCheckBox* ClashBox = nullptr;
    QCheckBox* CheckUpdates = nullptr;
    QCheckBox* OneSolution = nullptr;
    QCheckBox* FreshPuzzles = nullptr;
    QCheckBox* TitleWindow = nullptr;
    QCheckBox* Advanced = nullptr;
    QPushButton* CreateBook = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
    QLabel* BookPlace = nullptr;
};

} // namespace kel::ui
