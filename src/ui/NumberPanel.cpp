/*
 * Builds a column of checkable symbol buttons above a pencil toggle and an eraser, and passes
 * clicks on as signals without changing a cell itself. SetSymbols replaces the buttons when the
 * symbol string changes and ends in Follow, which sets ticks, enabled states and spoken texts from
 * a CellOffer. Position links it all: character i of SymbolsNow, entry i of SymbolButtons and bit
 * i of the offer's masks mean the same symbol.
 */
#include "ui/NumberPanel.h"

#include <QGridLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace kel::ui {

namespace {
constexpr int KeySide = 40;

QToolButton* MakeButton(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    // The board keeps the keyboard: a click on the panel never takes it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}
} // namespace

NumberPanel::NumberPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("NumberPanel");
    setAccessibleName("Number panel");
    setFocusPolicy(Qt::NoFocus);
    // Pressed (the cell's symbol, its marks, the pencil mode) in the highlight colour, so it
    // reads on light and dark desktops alike, also where the button cannot be pressed now
    // (a protected given); the rest as the desktop draws buttons.
    setStyleSheet("QToolButton:checked { background: palette(highlight); color: palette(highlighted-text); "
                  "border: 1px solid palette(highlight); border-radius: 4px; padding: 2px; }");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    Keys = new QGridLayout;
    Keys->setSpacing(4);
    column->addLayout(Keys);

    Pencil = MakeButton("Pencil", "numPencil", this);
    Pencil->setCheckable(true);
    Pencil->setAccessibleName("Pencil marks");
    Pencil->setToolTip("Pencil marks: the symbol buttons add or remove a mark (N)");
    Pencil->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Pencil->setMinimumHeight(30);
    connect(Pencil, &QToolButton::clicked, this, [this](bool on) { Q_EMIT PencilToggled(on); });
    column->addWidget(Pencil);

    Eraser = MakeButton("Erase", "numErase", this);
    Eraser->setAccessibleName("Erase");
    Eraser->setToolTip("Empty the cell, or clear its pencil marks (Delete)");
    Eraser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Eraser->setMinimumHeight(30);
    connect(Eraser, &QToolButton::clicked, this, [this] { Q_EMIT EraseClicked(); });
    column->addWidget(Eraser);
    column->addStretch(1);
}

void NumberPanel::SetSymbols(QString symbols, int gridSize) {
    if (symbols == SymbolsNow) return;
    // Deleting a button also takes it out of the Keys layout and the panel's children, so the new
    // ones fill an empty grid. The vector holds dangling pointers until clear() runs.
    for (QToolButton* b : SymbolButtons) delete b;
    SymbolButtons.clear();
    SymbolsNow = std::move(symbols);
    QFont keyFont = font();
    keyFont.setPointSizeF(keyFont.pointSizeF() * 1.4);
    keyFont.setBold(true);
    const int perRow = gridSize == 4 ? 4 : 3;
    for (int i = 0; i < SymbolsNow.size(); ++i) {
        const QChar symbol = SymbolsNow[i];
        QToolButton* b = MakeButton(symbol, QString("numSymbol%1").arg(symbol), this);
        b->setFont(keyFont);
        b->setCheckable(true);
        b->setFixedSize(KeySide, KeySide);
        // The panel decides the ticks from the cell: a click only asks.
        connect(b, &QToolButton::clicked, this, [this, b, symbol] {
            // A checkable button has already flipped itself when clicked arrives; this flips it
            // back, so the tick changes only through Follow.
            b->setChecked(!b->isChecked());
            Q_EMIT SymbolClicked(symbol);
        });
        // With three to a row, i = 5 lands in row 1, column 2; with four, in row 1, column 1.
        Keys->addWidget(b, i / perRow, i % perRow);
        SymbolButtons.push_back(b);
    }
    // The new buttons start from a default offer, keeping the pencil mode and the panel's enabled
    // state, until Follow is called for a real cell.
    Follow(CellOffer{}, Pencil->isChecked(), isEnabled());
}

// setChecked does not raise clicked, so showing a state here sends no signal back.
void NumberPanel::Follow(const CellOffer& offer, bool pencil, bool enabled) {
    Pencil->setChecked(pencil);
    Pencil->setEnabled(enabled);
    Eraser->setEnabled(enabled && offer.CanErase);
    for (int i = 0; i < SymbolCount(); ++i) {
        QToolButton* b = SymbolButtons[static_cast<size_t>(i)];
        // The shift binds tighter than the &, so this picks bit i: Allowed = 5 (binary 101) lets
        // buttons 0 and 2 be pressed. Ticked is read apart from it, so a disabled button can still
        // show its tick.
        const bool allowed = enabled && (offer.Allowed >> i & 1u);
        const bool ticked = offer.Ticked >> i & 1u;
        b->setEnabled(allowed);
        b->setChecked(ticked);
        const QString symbol = SymbolsNow.mid(i, 1);
        b->setAccessibleName(pencil ? "Pencil mark " + symbol : "Enter " + symbol);
        QString state;
        if (ticked) state = pencil ? "marked" : "in this cell";
        else if (!allowed && enabled) state = pencil ? "cannot be marked here" : "not possible here";
        b->setAccessibleDescription(state);
        b->setToolTip(state.isEmpty() ? b->accessibleName() : b->accessibleName() + " (" + state + ")");
    }
}

QToolButton* NumberPanel::SymbolButton(int i) const {
    return i >= 0 && i < SymbolCount() ? SymbolButtons[static_cast<size_t>(i)] : nullptr;
}

} // namespace kel::ui
