// Playing with the mouse alone: the number panel beside the board (View -> Number Panel,
// kept in the settings), the candidate pop-up's pencil marks, and "Enter a Puzzle" with its
// bar of Start and Cancel. The rules are the play commands' (play/CellOffer.h,
// play/PuzzleEntry.h); this file wires them and shows what they say.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "play/CellOffer.h"
#include "play/GameRules.h"
#include "play/PuzzleEntry.h"
#include "ui/AppSettings.h"
#include "ui/NumberPanel.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

namespace {
// Builds the side column and keeps it in step with the game. Clicks on the number panel go through
// the same typing, erasing and pencil methods as other input, and RefreshMousePlay then draws bar
// and panel afresh from TheGame, the selection and the pause. It ends in FitSideColumn, which
// widens or narrows the window by the change in the column's width. Entering a puzzle sets the
// running clock aside and either starts a new game or brings the old one back. BuildMousePlay must
// have run before the rest is used.
constexpr int kMarkItems = 17;  // as the pop-up's items: 1..16 stand for the symbols, 0 is unused
constexpr const char* EnterHelpText = "Enter a puzzle: type its givens into the grid, then press Start.";
} // namespace

// Relies on BoardWidget and on the menus from BuildMenus, and returns the column for the caller to
// place. Column, bar and panel start hidden; RefreshMousePlay decides what appears.
QWidget* frmSOLVER::BuildMousePlay() {
    SideColumn = new QWidget(this);
    SideColumn->setObjectName("SideColumn");
    auto* column = new QVBoxLayout(SideColumn);
    column->setContentsMargins(0, 6, 6, 6);
    column->setSpacing(6);

    auto* bar = new QFrame(SideColumn);
    bar->setObjectName("EnterPuzzleBar");
    bar->setFrameShape(QFrame::StyledPanel);
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(6, 6, 6, 6);
    auto* help = new QLabel(EnterHelpText, bar);
    help->setObjectName("lblEnterPuzzle");
    help->setWordWrap(true);
    barLayout->addWidget(help);
    auto* start = new QPushButton("Start", bar);
    start->setObjectName("btnStartPuzzle");
    start->setToolTip("Check the givens and start a game with them");
    connect(start, &QPushButton::clicked, this, [this] { cmdStartEntered(); });
    barLayout->addWidget(start);
    auto* cancel = new QPushButton("Cancel", bar);
    cancel->setObjectName("btnCancelEntering");
    cancel->setToolTip("Go back to the game before \"Enter a Puzzle\"");
    connect(cancel, &QPushButton::clicked, this, [this] { cmdCancelEntering(); });
    barLayout->addWidget(cancel);
    bar->hide();
    EnterBar = bar;
    column->addWidget(bar);

    NumberPadWidget = new NumberPanel(SideColumn);
    NumberPadWidget->hide();
    connect(NumberPadWidget, &NumberPanel::SymbolClicked, this, [this](QChar c) { TypeIntoCell(c); });
    connect(NumberPadWidget, &NumberPanel::PencilToggled, this, [this](bool on) { SetPencilMode(on); });
    connect(NumberPadWidget, &NumberPanel::EraseClicked, this, [this] { EraseCell(); });
    column->addWidget(NumberPadWidget);
    column->addStretch(1);
    SideColumn->hide();

    connect(BoardWidget, &BoardView::SelectionChanged, this, [this] { RefreshMousePlay(); });

    // "&View", between "&Game" and "&Help".
    ViewMenu = new QMenu("&View", this);
    ViewMenu->setObjectName("mnuView");
    ViewMenu->installEventFilter(this);  // Escape gives the board the keys back
    menuBar()->insertMenu(HelpMenu->menuAction(), ViewMenu);
    NumberPanelItem = ViewMenu->addAction("&Number Panel");
    NumberPanelItem->setObjectName("actNumberPanel");
    NumberPanelItem->setCheckable(true);
    connect(NumberPanelItem, &QAction::triggered, this, [this](bool on) { ShowNumberPanel(on); });

    // "Enter a Puzzle" after "Paste Puzzle" (every letter of it has a mnemonic in the menu).
    auto* enter = new QAction("Enter a Puzzle", this);
    enter->setObjectName("actEnterPuzzle");
    connect(enter, &QAction::triggered, this, [this] { cmdEnterPuzzle(); });
    const QList<QAction*> items = GameMenu->actions();
    QAction* before = nullptr;
    // The loop stops one short of the end so that items[i + 1] exists. If "actPaste" is missing or
    // last, before stays null and insertAction appends the entry.
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        if (items[i]->objectName() == "actPaste") before = items[i + 1];
    GameMenu->insertAction(before, enter);

    BuildPopupMarks();
    return SideColumn;
}

void frmSOLVER::BuildPopupMarks() {
    PopupMenu->addSeparator();
    PopupMarksMenu = PopupMenu->addMenu("Pencil Marks");
    PopupMarksMenu->setObjectName("mnuPopupMarks");
    // Slot 0 holds null so that an item's number is also its index.
    PopupMarkItems.assign(1, nullptr);
    const QString captions = QString::fromLatin1(AllSymbols.data(), AllSymbols.size());
    for (int i = 1; i < kMarkItems; ++i) {
        QAction* a = PopupMarksMenu->addAction(captions.mid(i - 1, 1));
        a->setObjectName(QString("PopupMark%1").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { PopupMarkClicked(i); });
        PopupMarkItems.push_back(a);
    }
    // Filled in by each right click, with the symbols of the pop-up.
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] {
        const PlayGrid& play = TheGame.play;
        // Asks for the offer as in pencil mode, whatever the mode is, since these entries only set
        // marks. PopupCell must be set before the pop-up opens, as CellRightClicked does.
        const CellOffer offer = OfferFor(play, PopupCell, true, play::GivensRule(TheGame));
        bool any = false;
        for (int i = 1; i < kMarkItems; ++i) {
            // Bit i - 1 stands for symbol i: with Allowed = 10100 in binary, items 3 and 5 are
            // shown. The side length hides the numbers a smaller grid does not have.
            const bool shown = i <= play.SideLength() && (offer.Allowed >> (i - 1) & 1u);
            PopupMark(i)->setVisible(shown);
            PopupMark(i)->setChecked(offer.Ticked >> (i - 1) & 1u);
            any = any || shown;
        }
        // With no mark to offer, the submenu's own entry goes too, so that it never opens empty.
        PopupMarksMenu->menuAction()->setVisible(any);
    });
}

void frmSOLVER::PopupMarkClicked(int i) {
    PlayGrid& play = TheGame.play;
    const std::string_view symbols = play.SymbolSet();
    // The items are made for the largest grid, so the number is checked against the symbols of the
    // present one before it is used as an index.
    if (i < 1 || i >= kMarkItems || i > static_cast<int>(symbols.size())) return;
    if (PopupCell < 1 || PopupCell > play.CellCount()) return;
    BoardWidget->Select(PopupCell);
    // As a pencil mark typed into the cell, whatever the pencil mode.
    ForgetClash();
    play::TogglePencilMark(TheGame, PopupCell, symbols[static_cast<size_t>(i - 1)]);
    // Needed although Select may already have refreshed the panel: the mark has changed since
    // then.
    RefreshMousePlay();
}

// Reads the minimum width because setFixedWidth sets it at once, while width() may wait for the
// layout.
int frmSOLVER::SideWidth() const { return SideColumn && !SideColumn->isHidden() ? SideColumn->minimumWidth() : 0; }

// isHidden() tells of the panel's own state; isVisible() would be false whenever the column or
// window is not on screen. The column would then never open for the panel, and closing the window
// could save it as switched off.
bool frmSOLVER::NumberPanelShown() const { return NumberPadWidget && !NumberPadWidget->isHidden(); }

void frmSOLVER::ShowNumberPanel(bool on) {
    // setChecked does not emit triggered, so the menu entry cannot call back into this method.
    NumberPanelItem->setChecked(on);
    NumberPadWidget->setVisible(on);
    RefreshMousePlay();
}

void frmSOLVER::RefreshMousePlay() {
    if (!NumberPadWidget) return;
    const PlayGrid& play = TheGame.play;
    // Entering ends with any step that put another puzzle on the board.
    if (TheGame.entering.Active && !play::IsEntering(TheGame)) TheGame.entering = PuzzleEntering{};
    const bool entering = play::IsEntering(TheGame);
    EnterBar->setVisible(entering);
    EnterBar->setEnabled(!IsPaused());

    NumberPadWidget->SetSymbols(QString::fromLatin1(play.SymbolSet().data(), static_cast<qsizetype>(play.SymbolSet().size())),
                                play.BlockSize());
    // While a puzzle is being entered the panel offers givens, so pencil mode does not count and
    // its button is disabled below.
    const bool pencil = Pencil && !entering;
    NumberPadWidget->Follow(OfferFor(play, BoardWidget->Selected(), pencil, play::GivensRule(TheGame)), pencil, !IsPaused());
    NumberPadWidget->PencilButton()->setEnabled(NumberPadWidget->PencilButton()->isEnabled() && !entering);

    const int old = SideShownWidth;
    // The 6 is the column's right margin; the width is set before FitSideColumn measures it.
    SideColumn->setFixedWidth(NumberPadWidget->sizeHint().width() + 6);
    SideColumn->setVisible(entering || NumberPanelShown());
    FitSideColumn(old);
}

void frmSOLVER::FitSideColumn(int oldWidth) {
    const int now = SideWidth();
    // Most refreshes leave the width alone, and the window must not move or resize for them.
    if (now == oldWidth) return;
    SideShownWidth = now;
    setMinimumWidth(static_cast<int>(DesignSurface(true).width() * BoardLayout::MinScale) + Chrome().width());
    // The new width is already recorded and the minimum set; only the resizing is left out where
    // the window has no free size of its own.
    if (!Placed || !isVisible() || isMaximized() || isFullScreen()) return;
    // The board keeps its size where the screen has room for the column beside it.
    const QRect available = AvailableArea();
    const QSize frame = frameGeometry().size() - geometry().size();
    // Opening a column of 150 takes a window of 800 to 950, and closing it goes back to 800. With
    // 900 available and a frame of 16 it stops at 884, but never below the minimum width.
    const int width = std::max(minimumWidth(), std::min(this->width() + now - oldWidth, available.width() - frame.width()));
    resize(width, height());
    const int right = frameGeometry().x() + width + frame.width();
    // QRect::right() is x + width - 1, hence the + 1. On a screen from 0 to 1919, a right edge at
    // 1966 moves the window left by 46; max() keeps its left edge on the screen.
    if (right > available.right() + 1) move(std::max(available.x(), available.right() + 1 - width - frame.width()), y());
}

void frmSOLVER::LoadMousePlay(const QSettings& settings) {
    ShowNumberPanel(ReadSetting(settings, keys::NumberPanel, false).toBool());
}

void frmSOLVER::SaveMousePlay(QSettings& settings) const { settings.setValue(keys::NumberPanel, NumberPanelShown()); }

// ---------------------------------------------------------------------------------
// Enter a Puzzle

void frmSOLVER::cmdEnterPuzzle() {
    // A covered board cannot be typed into, so the pause ends first, even if the player then
    // answers No.
    if (IsPaused()) SetPaused(false);
    if (play::IsEntering(TheGame)) {
        BoardWidget->setFocus();
        return;
    }
    if (GameInProgress() && !prompter().AskYesNo(EnterQuestion, "Enter a Puzzle")) return;
    SetPencilMode(false);
    // The clock of the game left stands aside, for Cancel.
    Keeper->SetAside();
    play::BeginEntering(TheGame);
    RefreshMousePlay();
    ShowNote(EnterHelpText);
}

// Only a started game gets the note, but the refresh runs for every outcome: the bar goes once
// entering is over and stays while it lasts.
void frmSOLVER::cmdStartEntered() {
    const play::EnteredStart start = play::StartEntered(TheGame, Seams());
    if (start.Result == play::EnteredStart::Outcome::Started) {
        ShowNote("Puzzle scaled as level " + std::string(NameOf(start.Graded.value_or(Level::Easy))));
    }
    RefreshMousePlay();
    BoardWidget->setFocus();
}

void frmSOLVER::cmdCancelEntering() {
    // Without this test BringBack would run with no clock set aside by cmdEnterPuzzle.
    if (!play::IsEntering(TheGame)) return;
    play::CancelEntering(TheGame);
    Keeper->BringBack();
    statusBar()->clearMessage();
    RefreshMousePlay();
    BoardWidget->setFocus();
}

} // namespace kel::ui
