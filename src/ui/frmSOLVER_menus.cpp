// The window's menus, tool bar and command buttons: the "&File" and "&Game" menus on the
// menu bar, the hidden menus the tool bar and the right click open, the tool bar's keys and
// the buttons under it, and the state of Undo and Redo in the Game menu.
#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>

#include "book/Levels.h"
#include "ui/Fonts.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

namespace {

// Builds the window's command surfaces and leads their clicks to the cmd methods. Two tables drive
// the tool bar and the buttons: a tool's key travels as its action's data to ToolbarClicked, while
// a button is found again by its object name. Create, save and print open a hidden menu at the
// pointer, whose entries then run the command. BuildMenus makes the Help and Exit actions first,
// because BuildGameMenu puts the same actions into its own menu. RefreshCommands later renames and
// enables Undo and Redo from the state of the play grid.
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

// Name becomes the button's object name, and BuildButtons wires its click by that same name.
// Renaming an entry here without its on() line leaves connect with a null sender, and the button
// does nothing.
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

// The platform's keys for a standard command, or the usual one where it names none.
QList<QKeySequence> Standard(QKeySequence::StandardKey key, const QKeySequence& usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // A platform may bind several keys to one command; all of them are kept, and the fallback
    // counts only when the list is empty.
    if (keys.isEmpty()) keys = {usual};
    return keys;
}

// "&Undo Hint", "Re&do Solve": the entry's own text with the edit it would take back or do
// again; the plain text when there is none.
QString WithStep(const char* text, EditKind kind) {
    const std::string_view name = EditName(kind);
    if (name.empty()) return text;
    // A string_view need not end in a null character, so its length goes along with the pointer.
    return QString(text) + ' ' + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

// No level gives an empty text, so a caller can show the result without testing first.
QString LevelName(std::optional<Level> level) {
    if (!level) return {};
    const auto name = NameOf(*level);
    return QString::fromUtf8(name.data(), static_cast<int>(name.size()));
}

void frmSOLVER::BuildButtons() {
    // They lie under the tool bar, which covers them: only keyboard focus reaches them.
    int y = 2;
    // Each button is 22 high and the step is 24, which leaves a gap of 2: the first lies at y = 2,
    // the eleventh and last at 242.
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
    // Finds the button in Buttons, so the wiring has to come after the loop that fills the list.
    auto on = [this](const char* name, auto&& fn) {
        connect(Button(name), &QPushButton::clicked, this, fn);
    };
    // Create, Save and Print take the tool bar's path, since they open a menu and do not start a
    // command directly.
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

// Exact, case-sensitive match on the object name ("BtnSave" but "btnLoad"); null when there is
// none.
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
    // An opaque background keeps the buttons lying beneath from showing through between the tools.
    ToolBar->setAutoFillBackground(true);
    for (const ToolDef& t : Tools) {
        // The key names the picture too: "hint" loads ":/pictures/tool_hint.png". A new key
        // therefore needs a picture of that name and a branch in ToolbarClicked.
        QAction* a = ToolBar->addAction(QIcon(QString(":/pictures/tool_%1.png").arg(t.Key)), t.Tip);
        a->setData(QString(t.Key));
        a->setToolTip(t.Tip);
        a->setObjectName(QString("tool_%1").arg(t.Key));
        // The widget made for an action has a focus policy of its own, so setting it on the bar
        // alone would still let a click on a tool take the keys from the grid.
        if (QWidget* button = ToolBar->widgetForAction(a)) button->setFocusPolicy(Qt::NoFocus);
    }
    ToolBar->setFocusPolicy(Qt::NoFocus);
    connect(ToolBar, &QToolBar::actionTriggered, this,
            [this](QAction* a) { ToolbarClicked(a->data().toString()); });
    ToolBar->move(0, 0);
    // raise() lifts the bar only above the siblings that exist by now. Buttons made on GridSurface
    // after this would lie on top of it.
    ToolBar->raise();
}

// Has to run before BuildKeeping and BuildMousePlay, which insert their entries into the Game
// menu, the pop-up and the menu bar made here.
void frmSOLVER::BuildMenus() {
    FileMenu = menuBar()->addMenu("&File");
    FileMenu->setObjectName("mnuFile");
    FileMenu->installEventFilter(this);  // Escape gives the board the keys back
    HelpItem = FileMenu->addAction("Help");
    HelpItem->setObjectName("mnuHelp");
    HelpItem->setShortcuts(Standard(QKeySequence::HelpContents, QKeySequence(Qt::Key_F1)));
    connect(HelpItem, &QAction::triggered, this, [this] { cmdHelp(); });
    FileMenu->addSeparator();
    ExitItem = FileMenu->addAction("&Exit");
    ExitItem->setObjectName("mnuExit");
    ExitItem->setShortcuts(Standard(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    // close() goes through the window's close event, so Exit behaves like the title bar's close
    // button.
    connect(ExitItem, &QAction::triggered, this, [this] { close(); });

    // Hidden menus: parented to the window, never on the menu bar.
    LevelMenu = new QMenu("Level", this);
    LevelMenu->setObjectName("mnuLevel");
    // The lambda takes the level by value, as the loop variable is gone by the time an entry is
    // clicked.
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
    // The leading "0" shifts the symbols by one, so item i shows the i-th symbol counted from 1
    // and item 0 is the placeholder.
    const QString captions = "0" + QString::fromLatin1(AllSymbols.data(), AllSymbols.size());
    for (int i = 0; i <= 16; ++i) {
        QAction* a = PopupMenu->addAction(captions.mid(i, 1));
        a->setObjectName(QString("Popup%1").arg(i));
        a->setCheckable(true);
        // Item 0 is connected as well, but PopupItemClicked ignores numbers below 1.
        connect(a, &QAction::triggered, this, [this, i] { PopupItemClicked(i); });
        PopupItems.push_back(a);
    }

    BuildGameMenu();

    // "&Help" after "&Game": the help window and the About box.
    HelpMenu = menuBar()->addMenu("&Help");
    HelpMenu->setObjectName("mnuHelpMenu");
    HelpMenu->installEventFilter(this);
    // The same action stands in the File, Game and Help menus. Three separate actions with one
    // shortcut would make the key ambiguous, and Qt would then trigger none of them.
    HelpMenu->addAction(HelpItem);
    AboutItem = HelpMenu->addAction("&About Kelmora");
    AboutItem->setObjectName("mnuAbout");
    // On macOS this role moves the entry into the application menu.
    AboutItem->setMenuRole(QAction::AboutRole);
    connect(AboutItem, &QAction::triggered, this, [this] { cmdAbout(); });
}

// Needs HelpItem and ExitItem to exist already, as both are appended at the end.
void frmSOLVER::BuildGameMenu() {
    GameMenu = menuBar()->addMenu("&Game");
    GameMenu->setObjectName("mnuGame");
    GameMenu->installEventFilter(this);
    // The object name is what GameAction searches for, and "actPaste" and "actPencil" also mark
    // the places where "Enter a Puzzle" and "Pause" are inserted later. An empty key list gives an
    // entry without a shortcut.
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
    // triggered passes on the new tick, so the lambda gets the wanted mode and need not flip the
    // present one. This works because the action is made checkable below.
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
    // Gives Undo and Redo their first state; until then both would be enabled with their plain
    // text.
    RefreshCommands();
}

// Looks at the menu's own entries only, not into the submenu of levels. An unknown name gives
// null, which callers have to test.
QAction* frmSOLVER::GameAction(const QString& name) const {
    for (QAction* a : GameMenu->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

void frmSOLVER::ShowMenuAtPointer(QMenu* menu) {
    // popup() returns at once; the choice arrives later through the entry's triggered signal.
    if (menu) menu->popup(QCursor::pos());
}

void frmSOLVER::ToolbarClicked(const QString& key) {
    // Keys are those of the Tools table; an unknown one does nothing.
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

void frmSOLVER::RefreshCommands() {
    // May be called before the menus are built; there is nothing to refresh then.
    if (!GameMenu) return;
    const PlayGrid& play = TheGame.play;
    if (QAction* a = GameAction("actUndo")) {
        a->setEnabled(play.CanUndo());
        // The text is built from the plain caption each time, so step names never pile up: "&Undo
        // Hint" is followed by "&Undo" once nothing is left to take back.
        a->setText(WithStep("&Undo", play.UndoKind()));
    }
    if (QAction* a = GameAction("actRedo")) {
        a->setEnabled(play.CanRedo());
        a->setText(WithStep("Re&do", play.RedoKind()));
    }
}

} // namespace kel::ui
