#include "ui/frmSOLVER.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "book/Levels.h"
#include "play/GameRules.h"
#include "play/PuzzleEntry.h"
#include "ui/AppSettings.h"
#include "ui/Fonts.h"
#include "ui/Resources.h"
#include "ui/frmStatus.h"

namespace kel::ui {

namespace {

// The designed window is the outer size; the client area is this much smaller.
constexpr int FrameWidth = 6;
constexpr int FrameHeight = 29;

qint64 SteadyMs() {
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

} // namespace

frmSOLVER::frmSOLVER(Game& game, ShellServices services, QWidget* parent)
    : QMainWindow(parent), TheGame(game), Services(std::move(services)) {
    LoadResources();
    Now = [] { return SteadyMs(); };
    AvailableArea = [this] {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    };
    setWindowTitle("Tolvane Kelmora 2006");
    setWindowIcon(QIcon(":/pictures/kelmora.png"));
    setContextMenuPolicy(Qt::NoContextMenu);

    // Start-up of the window: the random source from the clock, the book where the
    // program keeps it, and an empty print job.
    TheGame.random.Seed(static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    if (TheGame.paths.BookPath.empty())
        TheGame.paths = LocateData(QCoreApplication::applicationDirPath().toStdString());
    TheGame.book.InitBook(FolderOf(TheGame.paths.BookPath), TheGame.options);
    TheGame.book.PlayedPath = PlayedRecordPath().toStdString();
    TheGame.printJob.ResetPrintJob();

    BuildWindow();
    PlayGrid& play = TheGame.play;
    play.SetListener([this](const PlayGrid::Change& c) { PlayChanged(c); });
    play.SetHistoryListener([this] { RefreshCommands(); });
    Keeper = std::make_unique<play::Timekeeper>(TheGame, KeptBests);
    Keeper->Now = [this] { return Now(); };
    Keeper->ClockChanged = [this] { ShowClock(); };
    Keeper->Tell = [this](const std::string& text) { prompter().Message(text); };
    Keeper->Edited = [this](const PlayGrid::Edited& edit) { EditMade(edit); };
    LoadSettings();
    RebuildBoard();
    // Typing starts in the first cell, not on a button hidden under the tool bar.
    BoardWidget->setFocus();
    // And the keys stay with the grid: whatever else of this window would take the focus
    // (after a menu, a dialog, printing or the help window) hands it back. The menu bar
    // keeps it while the player walks it with the keyboard.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != BoardWidget && now->window() == this && !qobject_cast<QMenuBar*>(now) &&
            !qobject_cast<QMenu*>(now) && !(StatusWin && StatusWin->isAncestorOf(now)))
            BoardWidget->setFocus(Qt::OtherFocusReason);
    });

    UpdateTimer = new QTimer(this);
    UpdateTimer->setObjectName("Timer1");
    UpdateTimer->setInterval(100);
    connect(UpdateTimer, &QTimer::timeout, this, [this] { UpdateCheckTick(); });
    UpdateTimer->start();

    ClockTimer = new QTimer(this);
    ClockTimer->setObjectName("ClockTimer");
    ClockTimer->setInterval(1000);
    connect(ClockTimer, &QTimer::timeout, this, [this] { ShowClock(); });
    ClockTimer->start();
    BuildKeeping();
}

frmSOLVER::~frmSOLVER() {
    Keeper.reset();
    TheGame.play.SetListener(nullptr);
    TheGame.play.SetHistoryListener(nullptr);
}

Prompter& frmSOLVER::prompter() {
    return Services.prompter ? *Services.prompter : static_cast<Prompter&>(NoPrompter);
}

PlaySeams frmSOLVER::Seams() {
    PlaySeams s(Commands);
    s.Progress = Services.progress;
    s.SolveProgress = Services.solveProgress;
    s.Dialogs = Services.fileDialogs;
    s.RunLong = [this](const std::function<void()>& work) { RunLongWork(work); };
    s.HighlightAskedCell = [this](int cell) {
        HintAsked = cell != 0;
        if (cell) BoardWidget->SetHighlightedCells({cell}, HighlightKind::Hinted);
        else BoardWidget->ClearHighlightedCells(HighlightKind::Hinted);
    };
    s.DrawAskedStep = [this](const StepDrawing* drawing) { BoardWidget->SetStepDrawing(drawing ? *drawing : StepDrawing{}); };
    s.StopRequested = [this] { return WorkStopped(); };
    s.QuitRequested = [this] { return Quitting(); };
    s.CountSeconds = CountSeconds;
    return s;
}

// ---------------------------------------------------------------------------------
// Window

void frmSOLVER::BuildWindow() {
    // The surface holds the board and its labels; the side column beside it (the number
    // panel, the bar of "Enter a Puzzle") takes its room first, the board sizes itself to
    // what is left.
    auto* central = new QWidget(this);
    central->setObjectName("Central");
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    GridSurface = new QWidget(central);
    GridSurface->setObjectName("Surface");
    GridSurface->installEventFilter(this);
    row->addWidget(GridSurface, 1);
    setCentralWidget(central);

    BuildButtons();
    BoardWidget = new BoardView(TheGame.play, GridSurface);
    connect(BoardWidget, &BoardView::Typed, this, [this](QChar c) { TypeIntoCell(c); });
    connect(BoardWidget, &BoardView::EraseRequested, this, [this] { EraseCell(); });
    connect(BoardWidget, &BoardView::EraseBackRequested, this, [this] { EraseCellBack(); });
    connect(BoardWidget, &BoardView::SelectionChanged, this, [this] { RefreshMarksPanel(); });
    connect(BoardWidget, &BoardView::RightClicked, this,
            [this](int cell, QPoint at) { CellRightClicked(cell, at); });
    BuildToolbar();
    BuildMenus();
    row->addWidget(BuildMousePlay());

    LevLabelWidget = new QLabel("Level : ", GridSurface);
    LevLabelWidget->setObjectName("LevLabel");
    LevLabelWidget->setAlignment(Qt::AlignCenter);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(true);
    StatusPanel = new QLabel(bar);
    StatusPanel->setObjectName("StatusPanel1");
    bar->addWidget(StatusPanel, 1);
    MarksLabel = new QLabel(bar);
    MarksLabel->setObjectName("MarksPanel");
    MarksLabel->setToolTip("Pencil marks of the selected cell");
    MarksLabel->setAccessibleName("Pencil marks of the selected cell");
    QFont enlarged = bar->font();
    enlarged.setPointSizeF(enlarged.pointSizeF() * 1.4);
    enlarged.setBold(true);
    MarksLabel->setFont(enlarged);
    MarksLabel->hide();
    // As tall with the marks shown as without: the board does not move when they come.
    bar->setMinimumHeight(QFontMetrics(enlarged).height() + 6);
    bar->addPermanentWidget(MarksLabel);
    PencilLabel = new QLabel(bar);
    PencilLabel->setObjectName("PencilPanel");
    bar->addPermanentWidget(PencilLabel);
    ClockLabel = new QLabel(bar);
    ClockLabel->setObjectName("ClockPanel");
    ClockLabel->setToolTip("Time spent on this puzzle");
    bar->addPermanentWidget(ClockLabel);
    setStatusBar(bar);

    // The grid is the one place of the window that takes the focus (the menu bar takes it
    // only while walked with the keyboard).
    for (QWidget* w : findChildren<QWidget*>())
        if (w != BoardWidget && w->window() == this && !qobject_cast<QMenuBar*>(w) &&
            !qobject_cast<QMenuBar*>(w->parentWidget()))
            w->setFocusPolicy(Qt::NoFocus);
}

QStatusBar* frmSOLVER::StatusBar1() const { return statusBar(); }

void frmSOLVER::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (Placed) return;
    Placed = true;
    PlaceWindow();
}

void frmSOLVER::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        // Back from a dialog, a menu, the help window or another program: the grid has the keys.
        // (The status panel keeps the keys it had: they walk its list.)
        if (isActiveWindow() && BoardWidget && !qobject_cast<QMenuBar*>(QApplication::focusWidget()) &&
            !(StatusWin && StatusWin->isAncestorOf(focusWidget())))
            BoardWidget->setFocus(Qt::ActiveWindowFocusReason);
    } else if (event->type() == QEvent::WindowStateChange) {
        if (Keeper) Keeper->Minimised(isMinimized());
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        if (BoardWidget) BoardWidget->SetColours(BoardColours::For(palette()));
    }
}

void frmSOLVER::closeEvent(QCloseEvent* event) {
    SaveSettings();
    // Closing the main window ends the program: every other window goes with it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    event->accept();
}

bool frmSOLVER::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GridSurface && event->type() == QEvent::Resize) LayoutBoard();
    // Escape in a menu of the menu bar: Qt would close the menu and leave the menu bar with
    // the keys, so the next digit would be lost. One Escape closes the menu and the board
    // takes the keys back. (A submenu's Escape, which only steps back to its menu, is Qt's.)
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && menuBar()->actions().contains(menu->menuAction())) {
            menu->close();
            BoardWidget->setFocus(Qt::PopupFocusReason);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------
// The board and its labels

LabelBox* frmSOLVER::txtHorPos(int i) const {
    return i >= 1 && i < static_cast<int>(HorPos.size()) ? HorPos[static_cast<size_t>(i)] : nullptr;
}
LabelBox* frmSOLVER::txtVerPos(int i) const {
    return i >= 1 && i < static_cast<int>(VerPos.size()) ? VerPos[static_cast<size_t>(i)] : nullptr;
}

QSize frmSOLVER::DesignSurface(bool compact) const {
    // The designed client width, grown where the row labels would otherwise run past the
    // right edge; as tall as the grid and its column labels need, so that no empty band is
    // left under them.
    const int n = TheGame.play.BlockSize();
    BoardLayout l;
    l.GridSize = n;
    l.Compact = compact;
    const int designW = TwipsToPixels(n == 3 ? 8665 : 9735) - FrameWidth;
    const QFontMetrics labels(TahomaFont(8.25, true));
    const int textRight = l.DesignRowLabel(0).x() +
                          labels.horizontalAdvance(QString::fromLatin1(TheGame.play.SymbolSet().data(), l.Side())) + 4;
    const int bottom = l.DesignColumnLabel(0).bottom() + 1;
    return {std::max(designW, textRight + 8), bottom + l.BottomMargin()};
}

QSize frmSOLVER::ClientSizeAt(double scale) const {
    const QSize d = DesignSurface(false);
    const QSize fixed = Chrome();
    return {static_cast<int>(std::ceil(d.width() * scale - 1e-6)) + fixed.width(),
            static_cast<int>(std::ceil(d.height() * scale - 1e-6)) + fixed.height()};
}

int frmSOLVER::FixedHeight() const {
    return menuBar()->sizeHint().height() + statusBar()->sizeHint().expandedTo(statusBar()->minimumSize()).height();
}

QSize frmSOLVER::PanelSpace() const {
    // Per side the widest (or tallest) panel there: panels of one side share it.
    int left = 0, right = 0, top = 0, bottom = 0;
    const int separator = style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    for (const QDockWidget* dock : findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (dock->isHidden() || dock->isFloating()) continue;
        const QSize hint = dock->sizeHint().expandedTo(dock->minimumSizeHint());
        switch (dockWidgetArea(const_cast<QDockWidget*>(dock))) {
        case Qt::LeftDockWidgetArea: left = std::max(left, hint.width() + separator); break;
        case Qt::RightDockWidgetArea: right = std::max(right, hint.width() + separator); break;
        case Qt::TopDockWidgetArea: top = std::max(top, hint.height() + separator); break;
        case Qt::BottomDockWidgetArea: bottom = std::max(bottom, hint.height() + separator); break;
        default: break;
        }
    }
    return {left + right, top + bottom};
}

QSize frmSOLVER::Chrome() const { return PanelSpace() + QSize(SideWidth(), FixedHeight()); }

QRect frmSOLVER::WindowRect(const QRect& available, QSize frame, double wanted) const {
    const QRect plain = InitialWindowRect(DesignSurface(false), Chrome(), frame, available, wanted);
    const QSize room = plain.size() - Chrome();
    const double scale = BoardLayout::Fit(TheGame.play.BlockSize(), DesignSurface(false), room).Scale;
    if (scale >= std::min(wanted, BoardLayout::PreferredScaleFor(TheGame.play.BlockSize())) - 1e-6) return plain;
    // Too small a screen for the board at that scale: compact labels, where they help.
    const QRect compact = InitialWindowRect(DesignSurface(true), Chrome(), frame, available, wanted);
    const double compactScale =
        BoardLayout::Fit(TheGame.play.BlockSize(), DesignSurface(true), compact.size() - Chrome(), true).Scale;
    return compactScale > scale * 1.01 ? compact : plain;
}

void frmSOLVER::BuildLabels() {
    for (size_t i = 1; i < HorPos.size(); ++i) delete HorPos[i];
    for (size_t i = 1; i < VerPos.size(); ++i) delete VerPos[i];
    HorPos.assign(1, nullptr);
    VerPos.assign(1, nullptr);
    const int N = TheGame.play.SideLength();
    for (int i = 1; i <= N; ++i) {
        auto* row = new LabelBox(false, GridSurface);
        row->setObjectName(QString("txtHorPos%1").arg(i));
        row->setText(QString::fromStdString(TheGame.play.RowRemaining(i - 1)));
        row->show();
        HorPos.push_back(row);
        auto* column = new LabelBox(true, GridSurface);
        column->setObjectName(QString("txtVerPos%1").arg(i));
        column->setText(QString::fromStdString(TheGame.play.ColumnRemaining(i - 1)));
        column->show();
        VerPos.push_back(column);
    }
    ToolBar->raise();
}

void frmSOLVER::RebuildBoard() {
    const double oldScale = LayoutNow.Scale;
    const int oldGridSize = BuiltGridSize;
    BuiltGridSize = TheGame.play.BlockSize();
    BuildLabels();
    BoardWidget->BoardChanged();
    RefreshLevelLabel();
    RefreshMousePlay();
    setMinimumSize(static_cast<int>(DesignSurface(true).width() * BoardLayout::MinScale) + Chrome().width(),
                   static_cast<int>(DesignSurface(true).height() * BoardLayout::MinScale) + Chrome().height());
    LayoutBoard();
    if (Placed && isVisible() && oldGridSize != 0 && oldGridSize != BuiltGridSize)
        FitWindowToBoard(oldScale, oldGridSize);
}

void frmSOLVER::FitWindowToBoard(double oldScale, int oldGridSize) {
    if (isMaximized() || isFullScreen()) return;
    const int n = TheGame.play.BlockSize();
    // A board the player made larger than the preferred size stays larger in proportion
    // (a pixel more from rounding the window's size does not count).
    const double grown = oldScale / BoardLayout::PreferredScaleFor(oldGridSize);
    FitWindowAt(BoardLayout::PreferredScaleFor(n) * (grown > 1.01 ? grown : 1.0));
}

void frmSOLVER::LayoutBoard() {
    if (!BoardWidget) return;
    const int n = TheGame.play.BlockSize();
    LayoutNow = BoardLayout::Fit(n, DesignSurface(false), GridSurface->size());
    // Compact labels where the board with labels one symbol to a line would be smaller than
    // its preferred size and they give it larger cells.
    if (LayoutNow.Scale < BoardLayout::PreferredScaleFor(n) - 1e-6)
        if (const BoardLayout compact = BoardLayout::Fit(n, DesignSurface(true), GridSurface->size(), true);
            compact.Scale > LayoutNow.Scale * 1.01)
            LayoutNow = compact;
    const double s = LayoutNow.Scale;
    BoardWidget->SetScale(s);
    const QRect grid = LayoutNow.MapRect(LayoutNow.DesignGrid());
    const int margin = BoardWidget->Margin();
    BoardWidget->setGeometry(QRect(grid.topLeft() - QPoint(margin, margin), BoardWidget->BoardSize()));

    const QFont labelFont = TahomaFont(8.25 * s, true);
    const QFont columnFont = LayoutNow.Compact ? TahomaFont(BoardLayout::CompactLabelPointSize * s, true) : labelFont;
    for (int i = 1; i < static_cast<int>(HorPos.size()); ++i) {
        HorPos[static_cast<size_t>(i)]->setFont(labelFont);
        HorPos[static_cast<size_t>(i)]->setGeometry(LayoutNow.MapRect(LayoutNow.DesignRowLabel(i - 1)));
        VerPos[static_cast<size_t>(i)]->setFont(columnFont);
        VerPos[static_cast<size_t>(i)]->SetPerLine(LayoutNow.Compact ? BoardLayout::CompactPerLine : 1);
        VerPos[static_cast<size_t>(i)]->setGeometry(LayoutNow.MapRect(LayoutNow.DesignColumnLabel(i - 1)));
    }

    // The level label, centred over the grid and wide enough for every level's name.
    QFont levelFont = font();
    levelFont.setPointSizeF(levelFont.pointSizeF() * s);
    LevLabelWidget->setFont(levelFont);
    const QFontMetrics fm(levelFont);
    int width = static_cast<int>(std::lround(BoardLayout::LevelLabelWidth * s));
    for (const Level level : AllLevels)
        width = std::max(width, fm.horizontalAdvance("Level : " + LevelName(level)) + 8);
    const double centre = LayoutNow.Origin.x() + LayoutNow.DesignLevelCentre() * s;
    const int height = std::max(static_cast<int>(std::lround(BoardLayout::LevelLabelHeight * s)), fm.height());
    LevLabelWidget->setGeometry(static_cast<int>(std::nearbyint(centre - width / 2.0)),
                                static_cast<int>(std::lround(LayoutNow.Origin.y())), width, height);
    ToolBar->resize(ToolBar->sizeHint().width(), std::max(GridSurface->height(), ToolBar->sizeHint().height()));
    ToolBar->raise();
    RefreshMarksPanel();
}

void frmSOLVER::RefreshMarksPanel() {
    if (!MarksLabel || !BoardWidget) return;
    const int k = BoardWidget->Selected();
    const CandidateMask marks =
        BoardWidget->ShowingPosition() || BoardWidget->Covered() || k < 1 || k > TheGame.play.CellCount() ||
                TheGame.play.Symbol(k)
            ? 0
            : TheGame.play.Marks(k);
    const bool small = BoardWidget->PencilMarkHeight() < ReadableMarkPixels;
    QString text;
    if (small && marks) {
        const std::string_view symbols = TheGame.play.SymbolSet();
        for (size_t i = 0; i < symbols.size(); ++i)
            if (marks & (1u << i)) {
                if (!text.isEmpty()) text += ' ';
                text += QChar(symbols[i]);
            }
    }
    MarksLabel->setText(text);
    MarksLabel->setVisible(!text.isEmpty());
}

void frmSOLVER::PlaceOnScreen(const QRect& available) {
    const QRect client =
        WindowRect(available, QSize(FrameWidth, FrameHeight), BoardLayout::PreferredScaleFor(TheGame.play.BlockSize()));
    resize(client.size());
    if (isVisible()) {
        // The frame the window manager gave it, to centre the whole window.
        const QSize frame = frameGeometry().size() - geometry().size();
        const QSize outer = client.size() + frame;
        move(available.x() + std::max(0, (available.width() - outer.width()) / 2),
             available.y() + std::max(0, (available.height() - outer.height()) / 2));
    } else {
        move(client.topLeft() - QPoint(FrameWidth / 2, FrameHeight - FrameWidth / 2));
    }
}

void frmSOLVER::PlayChanged(const PlayGrid::Change& change) {
    const PlayGrid& play = TheGame.play;
    // A step of the last solve shown on the board gives way to the grid that changed.
    if (BoardWidget->ShowingPosition()) {
        EndWalk();
        if (StatusWin && StatusWin->lstSteps()) StatusWin->lstSteps()->setCurrentRow(-1);
    }
    if (change.Board) {
        if (HorPos.size() != static_cast<size_t>(play.SideLength()) + 1) RebuildBoard();
        else {
            BoardWidget->BoardChanged();
            for (int i = 1; i <= play.SideLength(); ++i) {
                HorPos[static_cast<size_t>(i)]->setText(QString::fromStdString(play.RowRemaining(i - 1)));
                VerPos[static_cast<size_t>(i)]->setText(QString::fromStdString(play.ColumnRemaining(i - 1)));
            }
        }
    } else {
        BoardWidget->CellsChanged(change.Cells);
        // Only the labels of the rows and columns that changed are rewritten.
        const Geometry& g = play.Geo();
        std::vector<bool> rows(static_cast<size_t>(g.N), false), columns(static_cast<size_t>(g.N), false);
        for (int k : change.Cells) {
            rows[static_cast<size_t>(g.RowOf(k))] = true;
            columns[static_cast<size_t>(g.ColumnOf(k))] = true;
        }
        for (int i = 0; i < g.N; ++i) {
            if (rows[static_cast<size_t>(i)])
                HorPos[static_cast<size_t>(i + 1)]->setText(QString::fromStdString(play.RowRemaining(i)));
            if (columns[static_cast<size_t>(i)])
                VerPos[static_cast<size_t>(i + 1)]->setText(QString::fromStdString(play.ColumnRemaining(i)));
        }
    }
    if (change.Level || change.Board) RefreshLevelLabel();
    RefreshMousePlay();
    RefreshMarksPanel();
    KeepSoon();
}

void frmSOLVER::RefreshLevelLabel() {
    LevLabelWidget->setText("Level : " + LevelName(TheGame.play.Level()));
}

// ---------------------------------------------------------------------------------
// Typing into the grid

void frmSOLVER::MoveOn(int fromCell) {
    if (!TheGame.options.MoveOnAfterEntry) return;
    BoardWidget->Select(fromCell >= TheGame.play.CellCount() ? 1 : fromCell + 1);
}

void frmSOLVER::ForgetClash() {
    BoardWidget->HighlightClash({});
    if (!ClashStatus.isEmpty() && statusBar()->currentMessage() == ClashStatus) statusBar()->clearMessage();
    ClashStatus.clear();
}

void frmSOLVER::ShowClash(int k, char symbol) {
    const std::string text = play::ClashText(symbol, TheGame.play.BlockSize());
    if (TheGame.options.ShowClashBox) {
        prompter().Message(text);
        return;
    }
    // On the board and in the status bar, so the player can type on.
    BoardWidget->HighlightClash(play::ClashingCells(TheGame.play, k, symbol));
    ClashStatus = QString::fromStdString(text).replace("\r\n", " ");
    statusBar()->showMessage(ClashStatus, ClashStatusMs);
}

void frmSOLVER::TypeIntoCell(QChar typed) {
    PlayGrid& play = TheGame.play;
    const int k = BoardWidget->Selected();
    // On the 16x16 grid lower-case a-g stand for A-G.
    const char c = play.SymbolOfKey(typed.unicode() < 128 ? static_cast<char>(typed.unicode()) : '?');
    ForgetClash();
    if (Pencil) {
        play.ToggleMark(k, c);
        return;
    }
    const Entry e = play::TypeInto(TheGame, k, c);
    if (e == Entry::Protected) {
        RefuseProtected(k);
        return;
    }
    if (e == Entry::Clash) {
        // The player's place stays: the refused symbol is usually retyped in the same cell.
        ShowClash(k, c);
        return;
    }
    // Only a symbol placed, or a "0" that empties the cell on purpose (typing a puzzle in
    // row by row), moves on; a stray key that is no symbol keeps the selection.
    if (e == Entry::Placed || c == '0') MoveOn(k);
}

void frmSOLVER::EraseCell() {
    const int k = BoardWidget->Selected();
    ForgetClash();
    if (play::EraseCell(TheGame, k) == play::Erasure::Protected) RefuseProtected(k);
}

void frmSOLVER::EraseCellBack() {
    const int k = BoardWidget->Selected();
    ForgetClash();
    if (play::EraseCell(TheGame, k) == play::Erasure::Protected) {
        RefuseProtected(k);
        return;
    }
    if (k > 1) BoardWidget->Select(k - 1);
}

void frmSOLVER::RefuseProtected(int cell) {
    ShowNote(play::ProtectedNote(cell, TheGame.play.SideLength()));
}

void frmSOLVER::ShowNote(const std::string& text) {
    statusBar()->showMessage(QString::fromStdString(text), 5000);
}

void frmSOLVER::SetPencilMode(bool on) {
    Pencil = on;
    if (QAction* a = GameAction("actPencil")) a->setChecked(on);
    PencilLabel->setText(on ? "Pencil marks" : QString());
    RefreshMousePlay();
}

void frmSOLVER::ShowClock() {
    if (!ClockLabel) return;
    const PlayClock& clock = TheGame.clock;
    ClockLabel->setText(clock.IsStarted() ? QString::fromStdString(PlayClock::Format(clock.Elapsed(Now())))
                                          : QString());
}

void frmSOLVER::EditMade(const PlayGrid::Edited& edit) {
    // A puzzle put on the board: typing starts in its first cell.
    if (edit.NewPuzzle && edit.How == PlayGrid::Reached::Edit && !KeepPlace) BoardWidget->Select(1);
}

// ---------------------------------------------------------------------------------
// Commands shared by the command files

bool frmSOLVER::GameInProgress() const { return play::GameInProgress(TheGame); }

bool frmSOLVER::ChangeBlockSize(int gridSize) {
    if (gridSize == TheGame.play.BlockSize()) return true;
    if (GameInProgress() && !prompter().AskYesNo(BlockSizeQuestion, "Options")) return false;
    SetBlockSize(gridSize);
    return true;
}

void frmSOLVER::SetBlockSize(int gridSize) {
    play::NewBlockSize(TheGame, gridSize);
    RebuildBoard();
}

frmStatus* frmSOLVER::StatusWindow() const { return StatusWin.data(); }

void frmSOLVER::ShowStatus() {
    const std::string& log = TheGame.lastReport.Log;
    if (log.empty()) {
        prompter().Message("Nothing to show");
        return;
    }
    const bool opening = !StatusWin || StatusWin->isHidden();
    if (!StatusWin) {
        StatusWin = new frmStatus(this);
        addDockWidget(StatusSide, StatusWin);
        connect(StatusWin, &QDockWidget::dockLocationChanged, this, [this](Qt::DockWidgetArea area) {
            if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea) StatusSide = area;
        });
        connect(StatusWin, &frmStatus::StepChosen, this, &frmSOLVER::ShowSolveStep);
        connect(StatusWin, &frmStatus::WalkEnded, this, [this] {
            EndWalk();
            BoardWidget->setFocus(Qt::OtherFocusReason);
            // Once the panel has gone, the window gives its room back.
            QTimer::singleShot(0, this, [this] {
                if (!StatusWin || StatusWin->isHidden()) FitWindowAt(ScaleWithoutPanel);
            });
        });
    }
    if (opening) ScaleWithoutPanel = LayoutNow.Scale;
    EndWalk();
    StatusWin->SetLog(log);
    // Steps can be walked through on the grid size they were taken on.
    const SolveReport& report = TheGame.lastReport;
    PrepareWalk();
    StatusWin->SetSteps(report.BlockSize == TheGame.play.BlockSize() ? StatusLines() : std::vector<WalkLine>{});
    StatusWin->show();
    StatusWin->raise();
    if (opening) {
        FitWindowAt(ScaleWithoutPanel);
        // The panel gets the width the window grew by; the board keeps the rest.
        resizeDocks({StatusWin.data()}, {StatusWin->sizeHint().width()}, Qt::Horizontal);
    }
    // The keys walk the steps at once; Escape closes the panel and gives them back to the grid.
    if (StatusWin->lstSteps() && StatusWin->lstSteps()->count() > 0) StatusWin->lstSteps()->setFocus();
}

void frmSOLVER::FitWindowAt(double wanted) {
    if (!isVisible() || isMaximized() || isFullScreen() || wanted <= 0) return;
    const QRect available = AvailableArea();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QRect client = WindowRect(available, frame, wanted);
    resize(client.size());
    const QSize outer = client.size() + frame;
    if (!available.contains(QRect(frameGeometry().topLeft(), outer)))
        move(available.x() + std::max(0, (available.width() - outer.width()) / 2),
             available.y() + std::max(0, (available.height() - outer.height()) / 2));
}

void frmSOLVER::PrepareWalk() {
    // A placing of a given: a placement of the first section of a cell the puzzle gives,
    // with its symbol.
    const std::vector<SolveStep>& steps = TheGame.lastReport.Steps;
    const PlayGrid& play = TheGame.play;
    const std::string_view symbols = play.SymbolSet();
    GivenStep.assign(steps.size(), false);
    for (size_t i = 0; i < steps.size(); ++i) {
        const SolveStep& s = steps[i];
        const int k = s.Placed.Cell;
        if (s.Technique != Method::Placement || s.Entry != Method::Placement || s.Unit != UnitKind::None || k < 1 ||
            k > play.CellCount() || !play.IsGiven(k))
            continue;
        const size_t at = symbols.find(play.Symbol(k));
        GivenStep[i] = at != std::string_view::npos && s.Placed.Symbols == (1u << at);
    }
    // The walk replays the givens first, so that every position it shows holds all of them.
    WalkSteps.clear();
    WalkPlace.assign(steps.size(), 0);
    for (size_t i = 0; i < steps.size(); ++i)
        if (GivenStep[i]) {
            WalkPlace[i] = WalkSteps.size();
            WalkSteps.push_back(steps[i]);
        }
    GivenCount = WalkSteps.size();
    for (size_t i = 0; i < steps.size(); ++i)
        if (!GivenStep[i]) {
            WalkPlace[i] = WalkSteps.size();
            WalkSteps.push_back(steps[i]);
        }
}

std::vector<WalkLine> frmSOLVER::StatusLines() const {
    std::vector<WalkLine> lines;
    bool givens = false;
    for (WalkLine& line : WalkLines(TheGame.lastReport)) {
        const bool given = !line.Section && line.Step >= 0 && static_cast<size_t>(line.Step) < GivenStep.size() &&
                           GivenStep[static_cast<size_t>(line.Step)];
        if (!given) lines.push_back(std::move(line));
        else if (!givens) {
            givens = true;
            lines.push_back(WalkLine{frmStatus::GivensText, false, frmStatus::GivensStep});
        }
    }
    return lines;
}

void frmSOLVER::ShowSolveStep(int step) {
    const SolveReport& report = TheGame.lastReport;
    if (report.BlockSize != TheGame.play.BlockSize()) return;
    PrepareWalk();  // of the report as it is now (cheap beside the replay)
    if (step == frmStatus::GivensStep) {
        const StepPosition givens = PositionBefore(WalkSteps, GivenCount, report.BlockSize);
        BoardWidget->ShowPosition(BoardView::ShownPosition{givens.Cells, givens.Candidates});
        BoardWidget->SetStepDrawing(StepDrawing{});
        RefreshMarksPanel();
        return;
    }
    if (step < 0 || static_cast<size_t>(step) >= report.Steps.size()) return;
    const StepPosition before = PositionBefore(WalkSteps, WalkPlace[static_cast<size_t>(step)], report.BlockSize);
    BoardWidget->ShowPosition(BoardView::ShownPosition{before.Cells, before.Candidates});
    BoardWidget->SetStepDrawing(WalkDrawing(report, static_cast<size_t>(step), before));
    RefreshMarksPanel();
}

void frmSOLVER::EndWalk() {
    BoardWidget->SetStepDrawing(StepDrawing{});
    BoardWidget->ClearShownPosition();
    RefreshMarksPanel();
}

QRect frmSOLVER::QuestionKeepClear() const {
    if (!HintAsked || !BoardWidget || !BoardWidget->isVisible()) return {};
    // The cells, and the rows' and columns' missing symbols beside them.
    QRect area(BoardWidget->mapToGlobal(QPoint(0, 0)), BoardWidget->size());
    for (const auto* labels : {&HorPos, &VerPos})
        for (const LabelBox* label : *labels)
            if (label && label->isVisible()) area |= QRect(label->mapToGlobal(QPoint(0, 0)), label->size());
    return area;
}

} // namespace kel::ui
