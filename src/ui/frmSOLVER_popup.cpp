// The candidate pop-up: a right click on a cell lists the symbols the cell may still
// take, its own symbol ticked; choosing a symbol writes it into the cell, choosing the
// ticked one empties it. A protected given opens no pop-up: the status bar says why.
#include <QMenu>

#include "ui/frmSOLVER.h"

namespace kel::ui {

namespace {
constexpr int kPopupItems = 17;  // item 0 is the placeholder "0"
}

void frmSOLVER::CellRightClicked(int k, const QPoint& globalPos) {
    const PlayGrid& play = TheGame.play;
    if (k < 1 || k > play.CellCount()) return;
    BoardWidget->Select(k);
    BoardWidget->setFocus();

    if (!TheGame.options.UseRightClick) {
        prompter().Message("Right click not activated");
        return;
    }
    // A protected given offers no other symbol.
    if (play.IsLocked(k, play::GivensRule(TheGame))) {
        RefuseProtected(k);
        return;
    }

    PopupCell = k;
    const std::string choices = play.ComputeCellChoices(k);
    Popup(0)->setVisible(true);
    for (int i = 1; i < kPopupItems; ++i) {
        Popup(i)->setVisible(false);
        Popup(i)->setChecked(false);
    }
    PopupTicked = 0;

    if (choices.empty()) {
        prompter().Message("You must have made an error someware\r\nThere are no possebilities here");
        return;
    }

    for (const char ch : choices) {
        const int at = play.SymbolIndex(ch);
        if (at >= 0 && at + 1 < kPopupItems) Popup(at + 1)->setVisible(true);
    }
    Popup(0)->setVisible(false);

    if (const char own = play.Symbol(k)) {
        const int at = play.SymbolIndex(own);
        if (at >= 0 && at + 1 < kPopupItems) {
            PopupTicked = at + 1;
            Popup(PopupTicked)->setChecked(true);
        }
    }

    mnuPopup()->popup(globalPos);
}

void frmSOLVER::PopupItemClicked(int i) {
    const PlayGrid& play = TheGame.play;
    const std::string_view symbols = play.SymbolSet();
    if (i < 1 || i >= kPopupItems || i > static_cast<int>(symbols.size())) return;
    if (PopupCell < 1 || PopupCell > play.CellCount()) return;

    const bool ticked = i == PopupTicked;
    // Clicking a checkable item flips its tick; the ticks stay as the right click
    // set them until the next right click.
    for (int j = 1; j < kPopupItems; ++j) Popup(j)->setChecked(j == PopupTicked);

    // The choice goes through the entry rule as if typed into the cell.
    BoardWidget->Select(PopupCell);
    if (ticked) EraseCell();
    else {
        const bool pencil = Pencil;
        Pencil = false;
        TypeIntoCell(QChar(symbols[static_cast<size_t>(i - 1)]));
        Pencil = pencil;
    }
}

} // namespace kel::ui
