#include "ui/frmSOLVER.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "book/Levels.h"
#include "platform_qt/LongWork.h"
#include "ui/Fonts.h"
#include "ui/Resources.h"
#include "ui/frmStatus.h"

namespace kel::ui {

namespace {

// The designed window is the outer size; the client area is this much smaller.
constexpr int FrameWidth = 6;
constexpr int FrameHeight = 29;

struct ToolDef {
    const char* Key;
    const char* Tip;
};
// In the order of the tool bar, top to bottom.
constexpr ToolDef Tools[] = {
    {"create", "Create A New Puzzle"}, {"load", "Load A Puzzle"},
    {"save", "Save This Puzzle"},      {"hint", "Hint"},
    {"solve", "Solve The Puzzle"},     {"status", "Show Status"},
    {"reset", "Reset The Grid"},       {"options", "Options"},
    {"print", "Print This Puzzle"},
};

struct ButtonDef {
    const char* Name;
    const char* Caption;
};
constexpr ButtonDef ButtonDefs[] = {
    {"BtnCreate", "Create"},  {"btnLoad", "Load"},           {"BtnSave", "Save"},
    {"btnHint", "Hint"},      {"BtnShowStatus", "Show status"}, {"cmdSOLVE", "Solve"},
    {"btnReset", "Reset grid"}, {"btnOptions", "Options"},   {"btnPrint", "Print"},
    {"btnTest", "Test level"}, {"cmdCLEAR", "Clear"},
};

QString LevelName(std::optional<Level> level) {
    if (!level) return {};
    const auto name = NameOf(*level);
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

// The platform's keys for a standard command, or the usual one where it names none.
QList<QKeySequence> Standard(QKeySequence::StandardKey key, const QKeySequence& usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty()) keys = {usual};
    return keys;
}

// The cells of cell k's row, column and block, k left out, that hold the symbol.
std::vector<int> CellsHolding(const PlayGrid& play, int k, char symbol) {
    const Geometry& g = play.Geo();
    std::vector<int> cells;
    const auto consider = [&](int cell) {
        if (cell != k && play.Symbol(cell) == symbol) cells.push_back(cell);
    };
    for (int i = 0; i < g.N; ++i) {
        consider(g.CellAt(g.RowOf(k), i));
        consider(g.CellAt(i, g.ColumnOf(k)));
        consider(g.BlockCell(g.BlockOf(k), i));
    }
    std::sort(cells.begin(), cells.end());
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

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
    // program keeps it, an empty print job, the model and an empty grid for the block size.
    TheGame.random.Seed(static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    if (TheGame.paths.BookPath.empty())
        TheGame.paths = LocateData(QCoreApplication::applicationDirPath().toStdString());
    TheGame.book.InitBook(FolderOf(TheGame.paths.BookPath), TheGame.options);
    TheGame.printJob.ResetPrintJob();
    TheGame.solver.InitGridModel();
    if (TheGame.play.GridSize() != TheGame.model.GRIDSIZE) TheGame.play.NewBoard(TheGame.model.GRIDSIZE);

    BuildWindow();
    TheGame.play.SetListener([this](const PlayGrid::Change& c) { PlayChanged(c); });
    LoadSettings();
    RepaintGrid();
    // Typing starts in the first cell, not on a button hidden under the tool bar.
    BoardWidget->setFocus();
    // And the keys stay with the grid: whatever else of this window would take the focus
    // (after a menu, a dialog, printing or the help window) hands it back. The menu bar
    // keeps it while the player walks it with the keyboard.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now != BoardWidget && now->window() == this && !qobject_cast<QMenuBar*>(now) &&
            !qobject_cast<QMenu*>(now))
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
}

frmSOLVER::~frmSOLVER() { TheGame.play.SetListener(nullptr); }

Prompter& frmSOLVER::prompter() {
    return Services.prompter ? *Services.prompter : static_cast<Prompter&>(NoPrompter);
}

PlaySeams frmSOLVER::Seams() {
    PlaySeams s(Commands);
    s.Progress = Services.progress;
    s.SolveProgress = Services.solveProgress;
    s.Dialogs = Services.fileDialogs;
    s.RunLong = [this](const std::function<void()>& work) { RunLongWork(work); };
    s.MarkAskedCell = [this](int cell) {
        if (cell) BoardWidget->SetMarkedCells({cell}, MarkKind::Hinted);
        else BoardWidget->ClearMarkedCells(MarkKind::Hinted);
    };
    s.StopRequested = [this] { return WorkStopped(); };
    s.QuitRequested = [this] { return Quitting(); };
    s.CountSeconds = CountSeconds;
    return s;
}

// ---------------------------------------------------------------------------------
// Window

void frmSOLVER::BuildWindow() {
    GridSurface = new QWidget(this);
    GridSurface->setObjectName("Surface");
    GridSurface->installEventFilter(this);
    setCentralWidget(GridSurface);

    BuildButtons();
    BoardWidget = new BoardView(TheGame.play, GridSurface);
    connect(BoardWidget, &BoardView::Typed, this, [this](QChar c) { TypeIntoCell(c); });
    connect(BoardWidget, &BoardView::EraseRequested, this, [this] { EraseCell(); });
    connect(BoardWidget, &BoardView::EraseBackRequested, this, [this] { EraseCellBack(); });
    connect(BoardWidget, &BoardView::RightClicked, this,
            [this](int cell, QPoint at) { CellRightClicked(cell, at); });
    BuildToolbar();
    BuildMenus();

    LevLabelWidget = new QLabel("Level : ", GridSurface);
    LevLabelWidget->setObjectName("LevLabel");
    LevLabelWidget->setAlignment(Qt::AlignCenter);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(true);
    StatusPanel = new QLabel(bar);
    StatusPanel->setObjectName("StatusPanel1");
    bar->addWidget(StatusPanel, 1);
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

void frmSOLVER::BuildButtons() {
    // They lie under the tool bar, which covers them: only keyboard focus reaches them.
    int y = 2;
    for (const ButtonDef& def : ButtonDefs) {
        auto* b = new QPushButton(def.Caption, GridSurface);
        b->setObjectName(def.Name);
        b->setFont(TrebuchetFont(8.25));
        b->setGeometry(2, y, 34, 22);
        // Tab never walks through them: the grid keeps the keys.
        b->setFocusPolicy(Qt::NoFocus);
        y += 24;
        Buttons.push_back(b);
    }
    auto on = [this](const char* name, auto&& fn) {
        connect(Button(name), &QPushButton::clicked, this, fn);
    };
    on("BtnCreate", [this] { ToolbarClicked("create"); });
    on("btnLoad", [this] { cmdLoad(); });
    on("BtnSave", [this] { ToolbarClicked("save"); });
    on("btnHint", [this] { cmdHint(); });
    on("BtnShowStatus", [this] { cmdShowStatus(); });
    on("cmdSOLVE", [this] { cmdSolve(); });
    on("btnReset", [this] { cmdReset(); });
    on("btnOptions", [this] { cmdOptions(); });
    on("btnPrint", [this] { ToolbarClicked("print"); });
    on("btnTest", [this] { cmdTestLevel(); });
    on("cmdCLEAR", [this] { cmdClear(); });
}

QPushButton* frmSOLVER::Button(const QString& name) const {
    for (QPushButton* b : Buttons)
        if (b->objectName() == name) return b;
    return nullptr;
}

void frmSOLVER::BuildToolbar() {
    ToolBar = new QToolBar(GridSurface);
    ToolBar->setObjectName("Toolbar1");
    ToolBar->setOrientation(Qt::Vertical);
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(32, 32));
    ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar->setAutoFillBackground(true);
    for (const ToolDef& t : Tools) {
        QAction* a = ToolBar->addAction(QIcon(QString(":/pictures/tool_%1.png").arg(t.Key)), t.Tip);
        a->setData(QString(t.Key));
        a->setToolTip(t.Tip);
        a->setObjectName(QString("tool_%1").arg(t.Key));
        if (QWidget* button = ToolBar->widgetForAction(a)) button->setFocusPolicy(Qt::NoFocus);
    }
    ToolBar->setFocusPolicy(Qt::NoFocus);
    connect(ToolBar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { ToolbarClicked(a->data().toString()); });
    ToolBar->move(0, 0);
    ToolBar->raise();
}

void frmSOLVER::BuildMenus() {
    FileMenu = menuBar()->addMenu("&File");
    FileMenu->setObjectName("mnuFile");
    HelpItem = FileMenu->addAction("Help");
    HelpItem->setObjectName("mnuHelp");
    HelpItem->setShortcuts(Standard(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
    connect(HelpItem, &QAction::triggered, this, [this] { cmdHelp(); });
    FileMenu->addSeparator();
    ExitItem = FileMenu->addAction("&Exit");
    ExitItem->setObjectName("mnuExit");
    ExitItem->setShortcuts(Standard(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    connect(ExitItem, &QAction::triggered, this, [this] { close(); });

    // Hidden menus: parented to the window, never on the menu bar.
    LevelMenu = new QMenu("Level", this);
    LevelMenu->setObjectName("mnuLevel");
    for (const Level level : AllLevels) {
        QAction* a = LevelMenu->addAction(LevelName(level));
        a->setObjectName(QString("mnuLev%1").arg(Number(level)));
        connect(a, &QAction::triggered, this, [this, level] { cmdCreate(level); });
        LevelItems.push_back(a);
    }

    SaveMenu = new QMenu("Save", this);
    SaveMenu->setObjectName("mnuSave");
    SaveFileItem = SaveMenu->addAction("Save as File");
    SaveFileItem->setObjectName("mnuSaveFile");
    connect(SaveFileItem, &QAction::triggered, this, [this] { cmdSaveAsFile(); });
    SaveBookItem = SaveMenu->addAction("Save in Book");
    SaveBookItem->setObjectName("mnuSaveBook");
    connect(SaveBookItem, &QAction::triggered, this, [this] { cmdSaveInBook(); });

    PrintMenu = new QMenu("Print", this);
    PrintMenu->setObjectName("mnuPrint");
    PrintThisItem = PrintMenu->addAction("This Puzzle");
    PrintThisItem->setObjectName("mnuPrintThis");
    connect(PrintThisItem, &QAction::triggered, this, [this] { cmdPrintThis(); });
    PrintBookItem = PrintMenu->addAction("Print more puzzles");
    PrintBookItem->setObjectName("mnuPrintBook");
    connect(PrintBookItem, &QAction::triggered, this, [this] { cmdPrintMore(); });

    PopupMenu = new QMenu("Pop", this);
    PopupMenu->setObjectName("mnuPopup");
    const QString captions = "0" + QString::fromLatin1(AllSymbols.data(), AllSymbols.size());
    for (int i = 0; i <= 16; ++i) {
        QAction* a = PopupMenu->addAction(captions.mid(i, 1));
        a->setObjectName(QString("Popup%1").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { PopupItemClicked(i); });
        PopupItems.push_back(a);
    }

    BuildGameMenu();
}

void frmSOLVER::BuildGameMenu() {
    GameMenu = menuBar()->addMenu("&Game");
    GameMenu->setObjectName("mnuGame");
    auto add = [this](const char* name, const QString& text, QList<QKeySequence> keys, auto&& fn) {
        QAction* a = GameMenu->addAction(text);
        a->setObjectName(name);
        a->setShortcuts(keys);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    add("actNewPuzzle", "&New Puzzle", Standard(QKeySequence::New, QKeySequence(Qt::CTRL | Qt::Key_N)), [this] { cmdNewPuzzle(); });
    QMenu* levels = GameMenu->addMenu("New Puzzle of &Level");
    levels->setObjectName("mnuGameLevel");
    for (const Level level : AllLevels)
        connect(levels->addAction(LevelName(level)), &QAction::triggered, this, [this, level] { cmdCreate(level); });
    add("actOpen", "&Open...", Standard(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O)), [this] { cmdLoad(); });
    add("actSave", "&Save as File...", Standard(QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S)), [this] { cmdSaveAsFile(); });
    add("actSaveBook", "Save in &Book", {}, [this] { cmdSaveInBook(); });
    add("actPrint", "&Print This Puzzle...", Standard(QKeySequence::Print, QKeySequence(Qt::CTRL | Qt::Key_P)), [this] { cmdPrintThis(); });
    add("actPrintMore", "Print Mo&re Puzzles...", {}, [this] { cmdPrintMore(); });
    GameMenu->addSeparator();
    add("actUndo", "&Undo", {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { cmdUndo(); });
    add("actRedo", "Re&do", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        [this] { cmdRedo(); });
    add("actCopy", "&Copy Grid", Standard(QKeySequence::Copy, QKeySequence(Qt::CTRL | Qt::Key_C)), [this] { cmdCopy(); });
    add("actPaste", "Paste Pu&zzle", Standard(QKeySequence::Paste, QKeySequence(Qt::CTRL | Qt::Key_V)), [this] { cmdPaste(); });
    QAction* pencil = add("actPencil", "Pencil &Marks", {QKeySequence(Qt::Key_N), QKeySequence(Qt::Key_Insert)},
                          [this](bool on) { SetPencilMode(on); });
    pencil->setCheckable(true);
    GameMenu->addSeparator();
    add("actHint", "&Hint", {QKeySequence(Qt::CTRL | Qt::Key_H)}, [this] { cmdHint(); });
    add("actCheck", "Chec&k", {QKeySequence(Qt::CTRL | Qt::Key_K)}, [this] { cmdCheck(); });
    add("actSolve", "Sol&ve", {QKeySequence(Qt::CTRL | Qt::Key_L)}, [this] { cmdSolve(); });
    add("actStatus", "Sho&w Status", {QKeySequence(Qt::CTRL | Qt::Key_I)}, [this] { cmdShowStatus(); });
    add("actTestLevel", "&Test Level", {QKeySequence(Qt::CTRL | Qt::Key_T)}, [this] { cmdTestLevel(); });
    add("actReset", "Reset &Grid", {QKeySequence(Qt::CTRL | Qt::Key_R)}, [this] { cmdReset(); });
    add("actClear", "Cle&ar", {}, [this] { cmdClear(); });
    GameMenu->addSeparator();
    add("actOptions", "Opt&ions...", Standard(QKeySequence::Preferences, QKeySequence(Qt::CTRL | Qt::Key_Comma)),
        [this] { cmdOptions(); });
    // Help and Exit are the "&File" menu's own entries, with their shortcuts.
    GameMenu->addAction(HelpItem);
    GameMenu->addAction(ExitItem);
    RefreshCommands();
}

QAction* frmSOLVER::GameAction(const QString& name) const {
    for (QAction* a : GameMenu->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

void frmSOLVER::ShowMenuAtPointer(QMenu* menu) {
    if (menu) menu->popup(QCursor::pos());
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
        if (isActiveWindow() && BoardWidget && !qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            BoardWidget->setFocus(Qt::ActiveWindowFocusReason);
    } else if (event->type() == QEvent::WindowStateChange) {
        // The clock does not run while the window is minimised.
        if (isMinimized()) TheGame.clock.Pause(Now());
        else TheGame.clock.Resume(Now());
        ShowClock();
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

QSize frmSOLVER::DesignSurface() const {
    // The designed client width, grown where the row labels would otherwise run past the
    // right edge; as tall as the grid and its column labels need, so that no empty band is
    // left under them.
    const int n = TheGame.play.GridSize();
    BoardLayout l;
    l.GridSize = n;
    const int designW = TwipsToPixels(n == 3 ? 8665 : 9735) - FrameWidth;
    const QFontMetrics labels(TahomaFont(8.25, true));
    const int textRight = l.DesignRowLabel(0).x() +
                          labels.horizontalAdvance(QString::fromLatin1(TheGame.play.SymbolSet().data(), l.Side())) + 4;
    const int bottom = l.DesignColumnLabel(0).bottom() + 1;
    return {std::max(designW, textRight + 8), bottom + 6};
}

QSize frmSOLVER::ClientSizeAt(double scale) const {
    const QSize d = DesignSurface();
    return {static_cast<int>(std::ceil(d.width() * scale - 1e-6)),
            static_cast<int>(std::ceil(d.height() * scale - 1e-6)) + FixedHeight()};
}

int frmSOLVER::FixedHeight() const { return menuBar()->sizeHint().height() + statusBar()->sizeHint().height(); }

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

void frmSOLVER::RepaintGrid() {
    const double oldScale = LayoutNow.Scale;
    const int oldGridSize = BuiltGridSize;
    BuiltGridSize = TheGame.play.GridSize();
    BuildLabels();
    BoardWidget->BoardChanged();
    RefreshLevelLabel();
    setMinimumSize(static_cast<int>(DesignSurface().width() * BoardLayout::MinScale),
                   static_cast<int>(DesignSurface().height() * BoardLayout::MinScale) + FixedHeight());
    LayoutBoard();
    if (Placed && isVisible() && oldGridSize != 0 && oldGridSize != BuiltGridSize)
        FitWindowToBoard(oldScale, oldGridSize);
}

void frmSOLVER::FitWindowToBoard(double oldScale, int oldGridSize) {
    if (isMaximized() || isFullScreen()) return;
    const int n = TheGame.play.GridSize();
    // A board the player made larger than the preferred size stays larger in proportion
    // (a pixel more from rounding the window's size does not count).
    const double grown = oldScale / BoardLayout::PreferredScaleFor(oldGridSize);
    const double wanted = BoardLayout::PreferredScaleFor(n) * (grown > 1.01 ? grown : 1.0);
    const QRect available = AvailableArea();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QRect client = InitialWindowRect(DesignSurface(), FixedHeight(), frame, available, wanted);
    resize(client.size());
    const QSize outer = client.size() + frame;
    if (!available.contains(QRect(frameGeometry().topLeft(), outer)))
        move(available.x() + std::max(0, (available.width() - outer.width()) / 2),
             available.y() + std::max(0, (available.height() - outer.height()) / 2));
}

void frmSOLVER::LayoutBoard() {
    if (!BoardWidget) return;
    const int n = TheGame.play.GridSize();
    LayoutNow = BoardLayout::Fit(n, DesignSurface(), GridSurface->size());
    const double s = LayoutNow.Scale;
    BoardWidget->SetScale(s);
    const QRect grid = LayoutNow.MapRect(LayoutNow.DesignGrid());
    const int margin = BoardWidget->Margin();
    BoardWidget->setGeometry(QRect(grid.topLeft() - QPoint(margin, margin), BoardWidget->BoardSize()));

    const QFont labelFont = TahomaFont(8.25 * s, true);
    for (int i = 1; i < static_cast<int>(HorPos.size()); ++i) {
        HorPos[static_cast<size_t>(i)]->setFont(labelFont);
        HorPos[static_cast<size_t>(i)]->setGeometry(LayoutNow.MapRect(LayoutNow.DesignRowLabel(i - 1)));
        VerPos[static_cast<size_t>(i)]->setFont(labelFont);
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
}

void frmSOLVER::PlaceOnScreen(const QRect& available) {
    const QRect client = InitialWindowRect(DesignSurface(), FixedHeight(), QSize(FrameWidth, FrameHeight), available,
                                           BoardLayout::PreferredScaleFor(TheGame.play.GridSize()));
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
    if (change.Board) {
        if (HorPos.size() != static_cast<size_t>(play.SideLength()) + 1) RepaintGrid();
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
    RefreshCommands();
    // A complete grid stops the clock; one no longer complete (Reset or Undo after Solve)
    // lets it run again.
    const bool wasStopped = TheGame.clock.IsStopped();
    TheGame.clock.Follow(Now(), play.IsSolved());
    if (wasStopped != TheGame.clock.IsStopped()) ShowClock();
}

void frmSOLVER::RefreshLevelLabel() {
    LevLabelWidget->setText("Level : " + LevelName(TheGame.play.Level()));
}

void frmSOLVER::RefreshCommands() {
    if (!GameMenu) return;
    if (QAction* a = GameAction("actUndo")) a->setEnabled(TheGame.play.CanUndo());
    if (QAction* a = GameAction("actRedo")) a->setEnabled(TheGame.play.CanRedo());
}

// ---------------------------------------------------------------------------------
// Typing into the grid

void frmSOLVER::MoveOn(int fromCell) {
    if (!TheGame.options.MoveOnAfterEntry) return;
    BoardWidget->Select(fromCell >= TheGame.play.CellCount() ? 1 : fromCell + 1);
}

void frmSOLVER::ForgetClash() {
    BoardWidget->MarkClash({});
    if (!ClashStatus.isEmpty() && statusBar()->currentMessage() == ClashStatus) statusBar()->clearMessage();
    ClashStatus.clear();
}

void frmSOLVER::ShowClash(int k, char symbol) {
    const std::string text = play::ClashText(symbol);
    if (TheGame.options.ShowClashBox) {
        prompter().Message(text);
        return;
    }
    // On the board and in the status bar, so the player can type on.
    BoardWidget->MarkClash(CellsHolding(TheGame.play, k, symbol));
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
    const bool solvedBefore = play.IsSolved();
    const Entry e = play::TypeInto(TheGame, k, c);
    if (e == Entry::Protected) {
        RefuseProtected(k);
        return;
    }
    if (e == Entry::Clash) ShowClash(k, c);
    MoveOn(k);
    if (e == Entry::Placed && !solvedBefore && play.IsSolved()) Completed();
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
}

void frmSOLVER::Completed() {
    PlayClock& clock = TheGame.clock;
    clock.Stop(Now());
    ShowClock();
    FinishedGrid grid;
    grid.Timed = clock.IsStarted();
    grid.Time = clock.Elapsed(Now());
    grid.GridSize = TheGame.play.GridSize();
    grid.Level = TheGame.play.Level();
    grid.Helped = clock.WasHelped();
    const FinishReport report = ReportFinish(grid, BestTime(grid.GridSize, grid.Level));
    if (report.NewBest) KeepBestTime(grid.GridSize, grid.Level, *report.NewBest);
    prompter().Message(report.Message);
}

void frmSOLVER::ShowClock() {
    if (!ClockLabel) return;
    const PlayClock& clock = TheGame.clock;
    ClockLabel->setText(clock.IsStarted() ? QString::fromStdString(PlayClock::Format(clock.Elapsed(Now())))
                                          : QString());
}

void frmSOLVER::AfterNewPuzzle(std::uint32_t puzzleBefore) {
    const PlayGrid& play = TheGame.play;
    if (play.State().Puzzle == puzzleBefore) return;
    BoardWidget->Select(1);
    if (play.HasPuzzle()) TheGame.clock.Start(Now());
    else TheGame.clock.Clear();
    ShowClock();
}

// ---------------------------------------------------------------------------------
// Commands shared by the command files

bool frmSOLVER::GameInProgress() const {
    const PlayGrid& play = TheGame.play;
    if (play.IsSolved()) return false;
    for (int k = 1; k <= play.CellCount(); ++k)
        if (play.Symbol(k) || play.Marks(k)) return true;
    return false;
}

bool frmSOLVER::ChangeBlockSize(int gridSize) {
    if (gridSize == TheGame.play.GridSize()) return true;
    if (GameInProgress() && !prompter().AskYesNo(BlockSizeQuestion, "Options")) return false;
    SetBlockSize(gridSize);
    return true;
}

void frmSOLVER::SetBlockSize(int gridSize) {
    play::NewBlockSize(TheGame, gridSize);
    TheGame.clock.Clear();
    ShowClock();
    RepaintGrid();
}

void frmSOLVER::ToolbarClicked(const QString& key) {
    if (key == "create") ShowMenuAtPointer(LevelMenu);
    else if (key == "load") cmdLoad();
    else if (key == "save") ShowMenuAtPointer(SaveMenu);
    else if (key == "hint") cmdHint();
    else if (key == "solve") cmdSolve();
    else if (key == "status") cmdShowStatus();
    else if (key == "reset") cmdReset();
    else if (key == "options") cmdOptions();
    else if (key == "print") ShowMenuAtPointer(PrintMenu);
}

void frmSOLVER::RunLongWork(const std::function<void()>& work) {
    // The update check waits while the work runs.
    const bool timerWasActive = UpdateTimer && UpdateTimer->isActive();
    if (timerWasActive) UpdateTimer->stop();
    const bool outer = LongWorkDepth == 0;
    if (outer) StopWork = false;
    ++LongWorkDepth;
    try {
        Services.RunLong(work);
    } catch (...) {
        LongWorkEnded();
        throw;
    }
    LongWorkEnded();
    if (!outer) return;
    if (QuitAsked) {
        // The command that ran the work ends first, then the window closes.
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
        return;
    }
    if (timerWasActive) UpdateTimer->start();
}

void frmSOLVER::LongWorkEnded() {
    if (--LongWorkDepth > 0) return;
    // A quit asked during the work closes the window: nothing waiting is asked any more.
    if (QuitAsked) Deferred.clear();
    if (Deferred.empty()) return;
    // From the event loop, once the command that ran the work has returned; work started
    // before then queues them again.
    QTimer::singleShot(0, this, [this] {
        std::vector<std::function<void()>> due;
        due.swap(Deferred);
        for (auto& fn : due) WhenNoLongWork(std::move(fn));
    });
}

void frmSOLVER::WhenNoLongWork(std::function<void()> fn) {
    if (LongWorkDepth > 0) Deferred.push_back(std::move(fn));
    else fn();
}

void frmSOLVER::customEvent(QEvent* event) {
    if (event->type() != qt::QuitDuringWork()) {
        QMainWindow::customEvent(event);
        return;
    }
    if (LongWorkDepth == 0) return;  // the work ended meanwhile: the request came too late
    QuitAsked = true;
    StopWork = true;
}

frmStatus* frmSOLVER::StatusWindow() const { return StatusWin.data(); }

void frmSOLVER::ShowStatus() {
    const std::string& log = TheGame.solver.State.SolveLog;
    if (log.empty()) {
        prompter().Message("Nothing to show");
        return;
    }
    if (!StatusWin) StatusWin = new frmStatus(this);
    StatusWin->SetLog(log);
    StatusWin->show();
    StatusWin->raise();
    StatusWin->activateWindow();
}

} // namespace kel::ui
