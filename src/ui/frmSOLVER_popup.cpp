// The candidate pop-up: a right click on a cell box lists the symbols the cell may
// still take, its own symbol ticked; choosing a symbol writes it into the box,
// choosing the ticked one empties the box.
#include <QLineEdit>
#include <QMenu>

#include "ui/frmSOLVER.h"

namespace kel::ui {

namespace {
constexpr int kPopupItems = 17;  // item 0 is the placeholder "0"
}

void frmSOLVER::CellRightClicked(int k, const QPoint& globalPos) {
    if (k < 1 || k > CellBoxCount()) return;
    QLineEdit* box = txtCELL(k);
    box->setEnabled(false);
    box->setEnabled(true);
    box->setFocus();

    if (!TheGame.options.UseRightClick) {
        prompter().Message("Right click not activated");
        return;
    }

    PopupCell = k;
    ComputeCellChoices(k);
    Popup(0)->setVisible(true);
    for (int i = 1; i < kPopupItems; ++i) {
        Popup(i)->setVisible(false);
        Popup(i)->setChecked(false);
    }
    PopupTicked = 0;

    if (CellChoices.isEmpty()) {
        prompter().Message("You must have made an error someware\r\nThere are no possebilities here");
        return;
    }

    const QString symbols = QString::fromStdString(TheGame.model.SymbolSet);
    for (const QChar ch : CellChoices) {
        const qsizetype at = symbols.indexOf(ch);
        if (at >= 0 && at + 1 < kPopupItems) Popup(static_cast<int>(at) + 1)->setVisible(true);
    }
    Popup(0)->setVisible(false);

    const QString text = box->text();
    if (!text.isEmpty()) {
        const qsizetype at = symbols.indexOf(text);
        if (at >= 0 && at + 1 < kPopupItems) {
            PopupTicked = static_cast<int>(at) + 1;
            Popup(PopupTicked)->setChecked(true);
        }
    }

    mnuPopup()->popup(globalPos);
}

void frmSOLVER::PopupItemClicked(int i) {
    const std::string& symbols = TheGame.model.SymbolSet;
    if (i < 1 || i >= kPopupItems || i > static_cast<int>(symbols.size())) return;
    if (PopupCell < 1 || PopupCell > CellBoxCount()) return;

    const bool ticked = i == PopupTicked;
    // Clicking a checkable item flips its tick; the ticks stay as the right click
    // set them until the next right click.
    for (int j = 1; j < kPopupItems; ++j) Popup(j)->setChecked(j == PopupTicked);

    SetCellText(PopupCell, ticked ? QString() : QString(QChar(symbols[static_cast<size_t>(i - 1)])));
}

} // namespace kel::ui
