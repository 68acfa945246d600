#include "ui/FrmOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMutex>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <deque>
#include <string>
#include <utility>

#include "creation/BookFiller.h"
#include "play/BookMessages.h"
#include "play/GameRules.h"
#include "play/Messages.h"
#include "ui/Fonts.h"
#include "ui/frmSOLVER.h"

namespace kel::ui {

namespace {

QRect Twips(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// The designed distance between two check boxes; the boxes added below the designed
// three follow it, and the dialog and "OK" move down by as much.
constexpr int RowStep = 360;
// Check boxes below the designed three.
constexpr int ExtraRows = 8;

// Message boxes may only be shown on the interface thread. Messages raised by work
// running on a worker thread are kept and shown, in order and without repeats, once
// the work has ended; questions asked there are answered No.
class InterfaceThreadPrompter final : public Prompter {
public:
    explicit InterfaceThreadPrompter(Prompter& target) : Target(target) {}

    void Message(const std::string& text, const std::string& title) override {
        if (OnInterfaceThread()) {
            Target.Message(text, title);
            return;
        }
        QMutexLocker lock(&Guard);
        for (const auto& m : Kept)
            if (m.first == text && m.second == title) return;
        Kept.emplace_back(text, title);
    }
    bool AskYesNo(const std::string& text, const std::string& title) override {
        return OnInterfaceThread() && Target.AskYesNo(text, title);
    }
    // Shows the kept messages (interface thread).
    void ShowKept() {
        std::deque<std::pair<std::string, std::string>> kept;
        {
            QMutexLocker lock(&Guard);
            kept.swap(Kept);
        }
        for (const auto& [text, title] : kept) Target.Message(text, title);
    }

private:
    static bool OnInterfaceThread() {
        return !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    Prompter& Target;
    QMutex Guard;
    std::deque<std::pair<std::string, std::string>> Kept;
};

} // namespace

FrmOptions::FrmOptions(frmSOLVER& owner) : QDialog(&owner), Owner(owner) {
    setObjectName("FrmOptions");
    setWindowTitle("Options");
    // No minimise or maximise box; the close box cancels.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The designed 4680 x 3585 twips, five rows taller for "Only puzzles with one
    // solution", "Move to the next cell after an entry", "Protect the puzzle's givens",
    // "Show clash messages in a box", "Check for a newer version at start" and "Show the
    // title window at start", "Use advanced techniques", and two
    // more for where the puzzle book is kept.
    setFixedSize(TwipsToPixels(4680), TwipsToPixels(3585 + (ExtraRows + 2) * RowStep));
    setFont(SansSerifFont(8.25));

    Frame = new QGroupBox("Grid size", this);
    Frame->setGeometry(Twips(480, 360, 1455, 975));
    Grid3 = new QRadioButton("3 x 3", Frame);
    Grid3->setObjectName("OptGridSize0");
    Grid3->setGeometry(Twips(240, 240, 855, 255));
    Grid4 = new QRadioButton("4 x 4", Frame);
    Grid4->setObjectName("OptGridSize1");
    Grid4->setGeometry(Twips(240, 600, 855, 255));

    Guessing = new QCheckBox("Use guessing while solving", this);
    Guessing->setObjectName("chkGeussing");
    Guessing->setGeometry(Twips(480, 1560, 3735, 255));
    AutoCreate = new QCheckBox("Auto create new puzzles if needed", this);
    AutoCreate->setObjectName("chkAutoCreate");
    AutoCreate->setGeometry(Twips(480, 1920, 2895, 255));
    RightClick = new QCheckBox("Use right click to show possibilities", this);
    RightClick->setObjectName("chkRightClick");
    RightClick->setGeometry(Twips(480, 2280, 2895, 255));
    OneSolution = new QCheckBox("Only puzzles with one solution", this);
    OneSolution->setObjectName("chkOneSolution");
    OneSolution->setGeometry(Twips(480, 2280 + RowStep, 2895, 255));
    MoveOn = new QCheckBox("Move to the next cell after an entry", this);
    MoveOn->setObjectName("chkMoveOn");
    MoveOn->setGeometry(Twips(480, 2280 + 2 * RowStep, 3735, 255));
    ProtectGivens = new QCheckBox("Protect the puzzle's givens", this);
    ProtectGivens->setObjectName("chkProtectGivens");
    ProtectGivens->setGeometry(Twips(480, 2280 + 3 * RowStep, 3735, 255));
    ClashBox = new QCheckBox("Show clash messages in a box", this);
    ClashBox->setObjectName("chkClashBox");
    ClashBox->setGeometry(Twips(480, 2280 + 4 * RowStep, 3735, 255));
    CheckUpdates = new QCheckBox("Check for a newer version at start", this);
    CheckUpdates->setObjectName("chkCheckUpdates");
    CheckUpdates->setGeometry(Twips(480, 2280 + 5 * RowStep, 3735, 255));
    FreshPuzzles = new QCheckBox("Give puzzles I have not played", this);
    FreshPuzzles->setObjectName("chkFreshPuzzles");
    FreshPuzzles->setGeometry(Twips(480, 2280 + 6 * RowStep, 3735, 255));
    TitleWindow = new QCheckBox("Show the title window at start", this);
    TitleWindow->setObjectName("chkTitleWindow");
    TitleWindow->setGeometry(Twips(480, 2280 + 7 * RowStep, 3735, 255));
    Advanced = new QCheckBox("Use advanced techniques", this);
    Advanced->setObjectName("chkAdvanced");
    Advanced->setGeometry(Twips(480, 2280 + 8 * RowStep, 3735, 255));

    CreateBook = new QPushButton("Create book", this);
    CreateBook->setObjectName("Command1");
    CreateBook->setAutoDefault(false);
    Ok = new QPushButton("OK", this);
    Ok->setObjectName("btnOK");
    // "OK" and "Cancel" side by side where "OK" alone was centred.
    Ok->setGeometry(Twips(720, 2880 + ExtraRows * RowStep, 1575, 495));
    Ok->setDefault(true);
    Cancel = new QPushButton("Cancel", this);
    Cancel->setObjectName("btnCancel");
    Cancel->setAutoDefault(false);
    Cancel->setGeometry(Twips(2385, 2880 + ExtraRows * RowStep, 1575, 495));

    // Where the book is: its folder depends on how the game was installed. The path is
    // shortened in the middle when it is too long; the whole one is its tool tip, and it
    // can be selected and copied.
    BookPlace = new QLabel(this);
    BookPlace->setObjectName("lblBookPlace");
    BookPlace->setGeometry(Twips(480, 3480 + ExtraRows * RowStep, 3960, 2 * 255));
    BookPlace->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QString book = QDir::toNativeSeparators(QString::fromStdString(owner.game().book.BookPath));
    BookPlace->setText("Puzzle book:\n" +
                       BookPlace->fontMetrics().elidedText(book, Qt::ElideMiddle, BookPlace->width()));
    BookPlace->setToolTip(book);

    // The designed widths suit the designed font; a caption that would still be cut
    // off gets the room there is, without running into "Create book".
    const int room = width() - TwipsToPixels(120);
    const QRect designed = Twips(3480, 1800, 855, 495);
    const int bookWidth = std::max(designed.width(), CreateBook->sizeHint().width());
    CreateBook->setGeometry(std::min(designed.x(), room - bookWidth), designed.y(), bookWidth, designed.height());
    for (QCheckBox* box : {Guessing, AutoCreate, RightClick, OneSolution, MoveOn, ProtectGivens, ClashBox, CheckUpdates,
                           FreshPuzzles, TitleWindow, Advanced}) {
        const bool besideButton = box->geometry().intersects(
            QRect(0, CreateBook->y(), width(), CreateBook->height()));
        const int limit = (besideButton ? CreateBook->x() - 4 : room) - box->x();
        if (box->sizeHint().width() > box->width())
            box->resize(std::min(box->sizeHint().width(), limit), box->height());
    }

    // Opening shows the state of this run.
    const Options& o = owner.game().options;
    Before = o;
    Guessing->setChecked(o.UseGuessing);
    AutoCreate->setChecked(o.AutoCreate);
    RightClick->setChecked(o.UseRightClick);
    OneSolution->setChecked(o.OnlyOneSolution);
    MoveOn->setChecked(o.MoveOnAfterEntry);
    ProtectGivens->setChecked(o.ProtectGivens);
    ClashBox->setChecked(o.ShowClashBox);
    CheckUpdates->setChecked(o.CheckForUpdates);
    FreshPuzzles->setChecked(o.FreshPuzzles);
    TitleWindow->setChecked(o.ShowTitleWindow);
    Advanced->setChecked(o.UseAdvanced);
    (owner.game().play.BlockSize() == 3 ? Grid3 : Grid4)->setChecked(true);

    // The flags change the moment a box is clicked.
    Options& flags = owner.game().options;
    connect(Guessing, &QCheckBox::toggled, this, [&flags](bool on) { flags.UseGuessing = on; });
    connect(AutoCreate, &QCheckBox::toggled, this, [&flags](bool on) { flags.AutoCreate = on; });
    connect(RightClick, &QCheckBox::toggled, this, [&flags](bool on) { flags.UseRightClick = on; });
    connect(OneSolution, &QCheckBox::toggled, this, [&flags](bool on) { flags.OnlyOneSolution = on; });
    connect(MoveOn, &QCheckBox::toggled, this, [&flags](bool on) { flags.MoveOnAfterEntry = on; });
    connect(ProtectGivens, &QCheckBox::toggled, this, [&flags](bool on) { flags.ProtectGivens = on; });
    connect(ClashBox, &QCheckBox::toggled, this, [&flags](bool on) { flags.ShowClashBox = on; });
    connect(CheckUpdates, &QCheckBox::toggled, this, [&flags](bool on) { flags.CheckForUpdates = on; });
    connect(FreshPuzzles, &QCheckBox::toggled, this, [&flags](bool on) { flags.FreshPuzzles = on; });
    connect(TitleWindow, &QCheckBox::toggled, this, [&flags](bool on) { flags.ShowTitleWindow = on; });
    connect(Advanced, &QCheckBox::toggled, this, [&flags](bool on) { flags.UseAdvanced = on; });
    connect(Ok, &QPushButton::clicked, this, &FrmOptions::OkClicked);
    connect(Cancel, &QPushButton::clicked, this, &FrmOptions::reject);
    connect(CreateBook, &QPushButton::clicked, this, &FrmOptions::CreateBookClicked);
}

void FrmOptions::closeEvent(QCloseEvent* event) {
    // Closed other than by "OK" (the title bar's close button, Escape): cancelled.
    if (!Kept) Owner.game().options = Before;
    setObjectName(QString());  // gone once closed: the next request makes a new dialog
    event->accept();
}

void FrmOptions::reject() { close(); }

void FrmOptions::OkClicked() {
    const int chosen = Grid4->isChecked() ? 4 : 3;
    if (!Owner.ChangeBlockSize(chosen)) {
        // The player keeps the game: the dialog stays open on the size in play.
        (Owner.game().play.BlockSize() == 3 ? Grid3 : Grid4)->setChecked(true);
        return;
    }
    Kept = true;
    close();
}

void FrmOptions::CreateBookClicked() {
    Prompter& prompter = Owner.prompter();
    if (!prompter.AskYesNo(FillBookQuestion, FillBookTitle)) return;

    hide();
    QCoreApplication::processEvents();

    Game& game = Owner.game();

    // One window with a Cancel button shows how far the filling is.
    // Quitting meanwhile stops it as its Cancel does.
    StoppableProgress progress(Owner.services().cancellableProgress, [this] { return Owner.WorkStopped(); });
    InterfaceThreadPrompter messages(prompter);
    Owner.RunLongWork([&] { play::FillBookCommand(game, progress, messages); });
    if (Owner.Quitting()) return;
    messages.ShowKept();

    show();
    raise();
    activateWindow();
}

} // namespace kel::ui
