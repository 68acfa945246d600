#pragma once
// The number panel: buttons for the grid's symbols (1-9, or 1-9 and A-G on 16x16), a pencil
// toggle and an eraser, for playing with the mouse alone. It follows the selected cell: a
// symbol that cannot go there is disabled, the cell's symbol (or, in pencil mode, each of its
// pencil marks) is shown pressed, the pencil toggle shows the mode. A click does what its key
// does on the board; the window decides what that is.

#include <QString>
#include <QWidget>
#include <vector>

#include "play/CellOffer.h"

class QGridLayout;
class QToolButton;

namespace kel::ui {

class NumberPanel : public QWidget {
    Q_OBJECT
public:
    explicit NumberPanel(QWidget* parent = nullptr);

    // Buttons for the symbols of a block size (3 or 4): three or four to a row.
    void SetSymbols(QString symbols, int gridSize);
    QString Symbols() const { return SymbolsNow; }
    // Shows what the selected cell offers; `enabled` false (the game paused) disables every button.
    void Follow(const CellOffer& offer, bool pencil, bool enabled);

    // Button i (0-based) stands for the i-th symbol.
    QToolButton* SymbolButton(int i) const;
    int SymbolCount() const { return static_cast<int>(SymbolButtons.size()); }
    QToolButton* PencilButton() const { return Pencil; }
    QToolButton* EraseButton() const { return Eraser; }

Q_SIGNALS:
    void SymbolClicked(QChar symbol);
    void PencilToggled(bool on);
    void EraseClicked();

private:
    QGridLayout* Keys = nullptr;
    std::vector<QToolButton*> SymbolButtons;
    QToolButton* Pencil = nullptr;
    QToolButton* Eraser = nullptr;
    QString SymbolsNow;
};

} // namespace kel::ui
