#include "ui/frmSOLVER.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "ui/Fonts.h"
#include "ui/Resources.h"
#include "ui/frmStatus.h"

namespace kel::ui {

namespace {

// Colours of the cell boxes.
const QColor CellBack(255, 255, 192);  // light yellow
const QColor CellRedText(255, 0, 0);
const QColor CellBlackText(0, 0, 0);

// Design sizes of the templates, in twips.
constexpr int RowLabelWidthTwips = 1815;
constexpr int RowLabelHeightTwips = 195;
constexpr int ColumnLabelWidthTwips = 150;
constexpr int ColumnLabelHeightTwips = 3255;
constexpr int LevLabelWidthTwips = 1455;
constexpr int LevLabelHeightTwips = 255;

// The grid's top-left corner on the surface, in pixels.
constexpr int GridLeft = 104;
constexpr int GridTop = 18;
constexpr int BlockGap = 10;

// The designed window size is the outer size; the client area is this much smaller.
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

const char* const LevelCaptions[] = {"Easy", "Mild", "Moderate", "Difficult",
                                     "Hard", "Harder", "Hardest"};

const char* const CellIndexProperty = "kelmoraCell";

} // namespace

frmSOLVER::frmSOLVER(Game& game, ShellServices services, QWidget* parent)
    : QMainWindow(parent), TheGame(game), Services(std::move(services)) {
    LoadResources();
    setWindowTitle("Tolvane Kelmora 2006");
    setWindowIcon(QIcon(":/pictures/kelmora.png"));
    // Fixed single border, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setContextMenuPolicy(Qt::NoContextMenu);

    BuildWindow();

    // Start-up of the window: the random source from the clock, the book where the
    // program keeps it, an empty print job, the model for the current block size, then the grid.
    // The labels keep the template text, which is what an empty 9x9 grid shows.
    TheGame.random.Seed(static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    if (TheGame.paths.BookPath.empty())
        TheGame.paths = LocateData(QCoreApplication::applicationDirPath().toStdString());
    TheGame.book.InitBook(FolderOf(TheGame.paths.BookPath), TheGame.options);
    TheGame.printJob.ResetPrintJob();
    TheGame.solver.InitGridModel();
    SizeCells();
    BuildGrid();
    TheGame.options.UseRightClick = false;
    FitWindow();
    // Typing starts in the first cell, not on a button hidden under the tool bar.
    Cells[1]->setFocus();

    UpdateTimer = new QTimer(this);
    UpdateTimer->setObjectName("Timer1");
    UpdateTimer->setInterval(100);
    connect(UpdateTimer, &QTimer::timeout, this, [this] { UpdateCheckTick(); });
    UpdateTimer->start();
}

frmSOLVER::~frmSOLVER() {
    // The boxes must not run the change handler while the window goes away.
    for (QLineEdit* box : Cells) box->blockSignals(true);
}

Prompter& frmSOLVER::prompter() {
    return Services.prompter ? *Services.prompter : static_cast<Prompter&>(NoPrompter);
}

// ---------------------------------------------------------------------------------
// Window

void frmSOLVER::BuildWindow() {
    GridSurface = new QWidget(this);
    GridSurface->setObjectName("Surface");
    setCentralWidget(GridSurface);

    BuildButtons();
    BuildToolbar();
    BuildMenus();

    LevLabelWidget = new QLabel("Level : ", GridSurface);
    LevLabelWidget->setObjectName("LevLabel");
    LevLabelWidget->resize(TwipsToPixels(LevLabelWidthTwips), TwipsToPixels(LevLabelHeightTwips));

    // Templates of the run-time arrays, never shown.
    auto* cell0 = new QLineEdit(GridSurface);
    cell0->setObjectName("txtCELL0");
    cell0->setMaxLength(1);
    cell0->setAlignment(Qt::AlignCenter);
    cell0->setFont(TrebuchetFont(12));
    QPalette pal = cell0->palette();
    pal.setColor(QPalette::Base, CellBack);
    pal.setColor(QPalette::Text, CellRedText);
    cell0->setPalette(pal);
    cell0->setTextMargins(0, 0, 0, 0);
    cell0->hide();
    Cells = {cell0};
    CellRed = {true};

    auto* hor0 = new LabelBox(false, GridSurface);
    hor0->setObjectName("txtHorPos0");
    hor0->setFont(TahomaFont(8.25, true));
    hor0->resize(TwipsToPixels(RowLabelWidthTwips), TwipsToPixels(RowLabelHeightTwips));
    hor0->setText("123456789");
    hor0->hide();
    HorPos = {hor0};

    auto* ver0 = new LabelBox(true, GridSurface);
    ver0->setObjectName("txtVerPos0");
    ver0->setFont(TahomaFont(8.25, true));
    ver0->resize(TwipsToPixels(ColumnLabelWidthTwips), TwipsToPixels(ColumnLabelHeightTwips));
    ver0->setText("123456789");
    ver0->hide();
    VerPos = {ver0};

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    StatusPanel = new QLabel(bar);
    StatusPanel->setObjectName("StatusPanel1");
    bar->addWidget(StatusPanel, 1);
    setStatusBar(bar);
}

void frmSOLVER::BuildButtons() {
    // They lie under the tool bar, which covers them: only keyboard focus reaches them.
    int y = 2;
    for (const ButtonDef& def : ButtonDefs) {
        auto* b = new QPushButton(def.Caption, GridSurface);
        b->setObjectName(def.Name);
        b->setFont(TrebuchetFont(8.25));
        b->setGeometry(2, y, 34, 22);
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
    }
    connect(ToolBar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { ToolbarClicked(a->data().toString()); });
    ToolBar->move(0, 0);
    ToolBar->raise();
}

void frmSOLVER::BuildMenus() {
    FileMenu = menuBar()->addMenu("&File");
    FileMenu->setObjectName("mnuFile");
    QAction* help = FileMenu->addAction("Help");
    help->setObjectName("mnuHelp");
    connect(help, &QAction::triggered, this, [this] { cmdHelp(); });
    FileMenu->addSeparator();
    QAction* exitItem = FileMenu->addAction("&Exit");
    exitItem->setObjectName("mnuExit");
    connect(exitItem, &QAction::triggered, this, [this] { close(); });

    // Hidden menus: parented to the window, never on the menu bar.
    LevelMenu = new QMenu("Level", this);
    LevelMenu->setObjectName("mnuLevel");
    for (int i = 0; i < 7; ++i) {
        QAction* a = LevelMenu->addAction(LevelCaptions[i]);
        a->setObjectName(QString("mnuLev%1").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { cmdCreate(i); });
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
}

void frmSOLVER::ShowMenuAtPointer(QMenu* menu) {
    if (menu) menu->popup(QCursor::pos());
}

QStatusBar* frmSOLVER::StatusBar1() const { return statusBar(); }

void frmSOLVER::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (Centred) return;
    Centred = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const QSize outer = frameGeometry().size();
        move(area.center() - QPoint(outer.width() / 2, outer.height() / 2));
    }
}

void frmSOLVER::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program: every other window goes with it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    event->accept();
}

// ---------------------------------------------------------------------------------
// The grid of boxes

QLineEdit* frmSOLVER::txtCELL(int k) const {
    return k >= 0 && k < static_cast<int>(Cells.size()) ? Cells[static_cast<size_t>(k)] : nullptr;
}
LabelBox* frmSOLVER::txtHorPos(int i) const {
    return i >= 0 && i < static_cast<int>(HorPos.size()) ? HorPos[static_cast<size_t>(i)] : nullptr;
}
LabelBox* frmSOLVER::txtVerPos(int i) const {
    return i >= 0 && i < static_cast<int>(VerPos.size()) ? VerPos[static_cast<size_t>(i)] : nullptr;
}

void frmSOLVER::SizeCells() {
    QLineEdit* tmpl = Cells[0];
    const bool big = TheGame.model.GRIDSIZE == 3;
    QFont f = tmpl->font();
    f.setPointSizeF(big ? 16 : 8);
    f.setBold(!big);
    tmpl->setFont(f);
    const int side = big ? 32 : 24;
    tmpl->resize(side, side);
}

void frmSOLVER::FitWindow() {
    // The designed outer size for the block size, grown where the grid and its labels
    // would otherwise run under the status bar or past the right edge.
    const bool big = TheGame.model.GRIDSIZE == 3;
    const int designW = TwipsToPixels(big ? 8665 : 9735) - FrameWidth;
    const int designH = TwipsToPixels(10000) - FrameHeight;
    int right = 0, bottom = 0;
    for (size_t i = 1; i < Cells.size(); ++i) {
        right = std::max(right, Cells[i]->geometry().right());
        bottom = std::max(bottom, Cells[i]->geometry().bottom());
    }
    for (size_t i = 1; i < HorPos.size(); ++i) {
        // The row label's text, not its whole box, must be visible.
        const int textRight = HorPos[i]->x() + HorPos[i]->fontMetrics().horizontalAdvance(
                                  QString::fromStdString(TheGame.model.SymbolSet)) + 4;
        right = std::max(right, textRight);
    }
    for (size_t i = 1; i < VerPos.size(); ++i)
        bottom = std::max(bottom, VerPos[i]->geometry().bottom());
    const int menuH = menuBar()->sizeHint().height();
    const int statusH = statusBar()->sizeHint().height();
    const int needW = right + 8;
    const int needH = menuH + bottom + 6 + statusH;
    setFixedSize(std::max(designW, needW), std::max(designH, needH));
    ToolBar->resize(ToolBar->sizeHint().width(), 4000);
}

QLineEdit* frmSOLVER::NewCellBox(int k) {
    const QLineEdit* tmpl = Cells[0];
    auto* box = new QLineEdit(GridSurface);
    box->setObjectName(QString("txtCELL%1").arg(k));
    box->setMaxLength(tmpl->maxLength());
    box->setAlignment(tmpl->alignment());
    box->setFont(tmpl->font());
    box->setPalette(tmpl->palette());
    box->setTextMargins(tmpl->textMargins());
    box->resize(tmpl->size());
    box->setText(tmpl->text());
    box->setContextMenuPolicy(Qt::PreventContextMenu);
    box->setProperty(CellIndexProperty, k);
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this, k] { CellChanged(k); });
    return box;
}

LabelBox* frmSOLVER::NewLabelBox(const LabelBox* tmpl, int i) {
    auto* box = new LabelBox(tmpl->isStacked(), GridSurface);
    box->setObjectName(tmpl->objectName().chopped(1) + QString::number(i));
    box->setFont(tmpl->font());
    box->resize(tmpl->size());
    box->setText(tmpl->text());
    return box;
}

void frmSOLVER::BuildGrid() {
    const int n = TheGame.model.GRIDSIZE;
    const int N = TheGame.model.SideLength;
    const int w = Cells[0]->width();
    const int h = Cells[0]->height();

    Cells.resize(1);
    CellRed.assign(1, true);
    Cells.reserve(static_cast<size_t>(N * N + 1));

    // The level label, centred over the grid.
    const int centre = (BlockGap * (N / n) + N * w + 2 * GridLeft) / 2;
    const double labelLeft = centre - LevLabelWidget->width() / 2.0;
    LevLabelWidget->move(static_cast<int>(std::nearbyint(labelLeft)), 0);

    for (int i = 1; i <= N; ++i) {
        for (int j = 1; j <= N; ++j) {
            const int k = (i - 1) * N + j;
            QLineEdit* box = NewCellBox(k);
            box->move((j - 1) / n * BlockGap + (j - 1) * w + GridLeft,
                      (i - 1) / n * BlockGap + (i - 1) * h + GridTop);
            Cells.push_back(box);
            CellRed.push_back(true);
            box->show();
        }
    }

    HorPos.resize(1);
    VerPos.resize(1);
    for (int i = 0; i < N; ++i) {
        const QLineEdit* a = Cells[static_cast<size_t>(N * (i + 1))];
        LabelBox* row = NewLabelBox(HorPos[0], i + 1);
        row->move(a->width() + a->x() + 10, a->height() / 2 + a->y() - HorPos[0]->height() / 2);
        row->show();
        HorPos.push_back(row);

        const QLineEdit* b = Cells[static_cast<size_t>(N * (N - 1) + 1 + i)];
        LabelBox* col = NewLabelBox(VerPos[0], i + 1);
        col->move(b->width() / 2 + b->x() - VerPos[0]->width() / 2, b->height() + b->y() + 10);
        col->show();
        VerPos.push_back(col);
    }
    ToolBar->raise();
}

void frmSOLVER::DestroyGrid() {
    for (size_t k = 1; k < Cells.size(); ++k) {
        Cells[k]->blockSignals(true);
        delete Cells[k];
    }
    Cells.resize(1);
    CellRed.assign(1, true);
    for (size_t i = 1; i < HorPos.size(); ++i) delete HorPos[i];
    HorPos.resize(1);
    for (size_t i = 1; i < VerPos.size(); ++i) delete VerPos[i];
    VerPos.resize(1);
}

void frmSOLVER::RepaintGrid() {
    FillingGrid = true;
    DestroyGrid();
    TheGame.printJob.ResetPrintJob();
    TheGame.solver.InitGridModel();
    SizeCells();
    BuildGrid();
    RefreshLabels();
    FitWindow();
    FillingGrid = false;
}

QString frmSOLVER::CellText(int k) const { return Cells[static_cast<size_t>(k)]->text(); }

void frmSOLVER::SetCellText(int k, const QString& text) { Cells[static_cast<size_t>(k)]->setText(text); }

void frmSOLVER::SetCellColor(int k, bool red) {
    QLineEdit* box = Cells[static_cast<size_t>(k)];
    CellRed[static_cast<size_t>(k)] = red;
    QPalette pal = box->palette();
    pal.setColor(QPalette::Text, red ? CellRedText : CellBlackText);
    box->setPalette(pal);
}

bool frmSOLVER::IsCellRed(int k) const { return CellRed[static_cast<size_t>(k)]; }

void frmSOLVER::ComputeRemaining(int k) {
    const GridModel& m = TheGame.model;
    const int N = m.SideLength;
    const int r = (k - 1) / N;
    const int c = k - N * r - 1;
    RowRemaining = QString::fromStdString(m.SymbolSet);
    ColumnRemaining = RowRemaining;
    for (int i = 0; i < N; ++i) {
        const QString rowText = CellText(m.UnitTable(r, i, 0));
        if (!rowText.isEmpty()) {
            const qsizetype at = RowRemaining.indexOf(rowText);
            if (at >= 0) RowRemaining.remove(at, rowText.size());
        }
        const QString colText = CellText(m.UnitTable(i, c, 0));
        if (!colText.isEmpty()) {
            const qsizetype at = ColumnRemaining.indexOf(colText);
            if (at >= 0) ColumnRemaining.remove(at, colText.size());
        }
    }
}

void frmSOLVER::RefreshLabels() {
    const int N = TheGame.model.SideLength;
    for (int i = 1; i <= N && i < static_cast<int>(HorPos.size()); ++i) {
        ComputeRemaining(i + (i - 1) * N);
        HorPos[static_cast<size_t>(i)]->setText(RowRemaining);
        VerPos[static_cast<size_t>(i)]->setText(ColumnRemaining);
    }
}

void frmSOLVER::ComputeCellChoices(int k) {
    const GridModel& m = TheGame.model;
    const int n = m.GRIDSIZE;
    const int N = m.SideLength;
    const int r = (k - 1) / N;
    const int c = k - N * r - 1;
    const int b = c / n + n * (r / n);
    CellChoices = QString::fromStdString(m.SymbolSet);
    auto strike = [&](int cell) {
        if (cell == k) return;
        const QString t = CellText(cell);
        if (t.isEmpty()) return;
        const qsizetype at = CellChoices.indexOf(t);
        if (at >= 0) CellChoices.remove(at, t.size());
    };
    for (int i = 0; i < N; ++i) {
        strike(m.UnitTable(r, i, 0));
        strike(m.UnitTable(i, c, 0));
        strike(m.UnitTable(b, i, 1));
    }
}

void frmSOLVER::CellChanged(int k) {
    if (k < 1 || k >= static_cast<int>(Cells.size())) return;
    QLineEdit* box = Cells[static_cast<size_t>(k)];
    const QString symbols = QString::fromStdString(TheGame.model.SymbolSet);

    // Anything that is not a symbol of this grid is dropped silently; the box turns black.
    const QString t = box->text();
    if (!symbols.contains(t) || t == "0") {
        box->setText(QString());  // runs this handler again for the empty box
        SetCellColor(k, false);
    }

    if (!box->text().isEmpty()) {
        ComputeCellChoices(k);
        if (!CellChoices.contains(box->text())) {
            prompter().Message("the digit " + box->text().toStdString() +
                               " is not possible here.\r\n"
                               "It must already have been used in this row,column or 3x3 block");
            box->setText(QString());
            return;
        }
    }

    const int last = static_cast<int>(Cells.size()) - 1;
    Cells[static_cast<size_t>(k == last ? 1 : k + 1)]->setFocus();

    if (FillingGrid) return;
    ComputeRemaining(k);
    const int N = TheGame.model.SideLength;
    const int r = (k - 1) / N;
    const int c = k - N * r - 1;
    HorPos[static_cast<size_t>(r + 1)]->setText(RowRemaining);
    VerPos[static_cast<size_t>(c + 1)]->setText(ColumnRemaining);
}

bool frmSOLVER::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
        const QVariant cell = watched->property(CellIndexProperty);
        auto* me = static_cast<QMouseEvent*>(event);
        if (cell.isValid() && me->button() == Qt::RightButton) {
            CellRightClicked(cell.toInt(), me->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------
// Commands shared by the command files

QString frmSOLVER::GridString() const {
    QString s;
    s.reserve(static_cast<qsizetype>(Cells.size()));
    for (size_t k = 1; k < Cells.size(); ++k) {
        const QString t = Cells[k]->text();
        s += t.isEmpty() ? QString("0") : t;
    }
    return s;
}

bool frmSOLVER::HasPuzzle() const {
    bool anyEmpty = false, anyFilled = false;
    for (size_t k = 1; k < Cells.size(); ++k) {
        if (Cells[k]->text().isEmpty()) anyEmpty = true;
        else anyFilled = true;
    }
    return anyEmpty && anyFilled;
}

void frmSOLVER::ClearGrid(bool resetLevelLabel) {
    FillingGrid = true;
    TheGame.solver.ResetGridModel();
    for (size_t k = 1; k < Cells.size(); ++k) {
        Cells[k]->setText(QString());
        SetCellColor(static_cast<int>(k), true);
    }
    RefreshLabels();
    if (resetLevelLabel) LevLabelWidget->setText("Level : ");
    FillingGrid = false;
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
    Services.RunLong(work);
    if (timerWasActive) UpdateTimer->start();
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
