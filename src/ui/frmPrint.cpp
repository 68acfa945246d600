/*
 * Lets the player choose levels, a count and a page layout, collects matching puzzles from the
 * book and prints them on a printer or into a PDF file. The choices live in the game's printJob:
 * FormActivated copies them into the controls, the check boxes for names and entries write back at
 * once, and the counts are written only by PrintClicked. PrintClicked checks the input, has the
 * puzzles collected, then calls PrintTheJob, which works from printJob alone and needs no dialog.
 * The level ticks and the random order are kept in the controls, not in the job.
 */
#include "ui/frmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <string>

#include "book/Levels.h"
#include "book/PuzzleBook.h"
#include "play/BookMessages.h"
#include "play/GameRules.h"
#include "printing/PrintCollection.h"
#include "printing/PrintJob.h"
#include "ui/Fonts.h"

namespace kel::ui {

namespace {

// Lets windows paint and close around work that holds this thread. Clicks and keys stay queued
// meanwhile, so the player cannot start a second print from inside the first.
void LetEventsRun() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

QRect Twips(int left, int top, int width, int height) {
    return {TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height)};
}

// Places a control by its twips rectangle, widened when its text would not fit.
template <typename W> W* Place(W* w, const QRect& r) {
    // Only the width can grow, for a longer text or a wider font; position and height stay as
    // given.
    w->setGeometry(r.x(), r.y(), std::max(r.width(), w->sizeHint().width()), r.height());
    return w;
}

// Where the PDF goes when no printer is installed; empty when the player declines.
QString AskPdfPath(const ShellServices& services, Prompter& prompter) {
    if (!services.fileDialogs) return {};
    QString path = QString::fromStdString(
        services.fileDialogs->SaveFileName("No printer is installed: print to a PDF file"));
    if (path.isEmpty()) return {};
    // The suffix is added before the file is looked for, so the question is about the name really
    // written: "week" becomes "week.pdf", and an existing "week.pdf" is asked about.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    if (QFileInfo::exists(path) &&
        !prompter.AskYesNo("The file " + path.toStdString() + " already exists. Do you want to replace it?"))
        return {};
    return path;
}

} // namespace

// Prints what printJob holds and tells the player about failures itself, so a caller needs the
// result only to decide what to do next. An empty job ends before a printer or file is asked for,
// and a declined PDF path returns Cancelled without a message.
PrintRun PrintTheJob(Game& game, const ShellServices& services) {
    SilentPrompter silent;
    Prompter& prompter = services.prompter ? *services.prompter : static_cast<Prompter&>(silent);
    const PrintJob& job = game.printJob;
    if (job.PrintCount < 1 || job.PrintPuzzles.empty()) return PrintRun::Nothing;

    if (!services.printers) {
        prompter.Message("Printing is not available: no printer and no PDF writer were set up.");
        return PrintRun::Failed;
    }
    std::unique_ptr<PrintSurface> surface;
    // An installed printer comes first; the PDF question is put only when there is none. Either
    // way a null surface means that it could not be opened.
    if (services.printers->HasPrinter()) {
        surface = services.printers->OpenPrinter();
    } else {
        const QString path = AskPdfPath(services, prompter);
        if (path.isEmpty()) return PrintRun::Cancelled;
        surface = services.printers->OpenPdfFile(path);
    }
    if (!surface) {
        prompter.Message("The puzzles could not be printed: the printer could not be opened.");
        return PrintRun::Failed;
    }

    // frmPrinting
    if (services.progress) services.progress->Show("Print puzzles", "Printing puzzles");
    // PrintAll runs on this thread, so the progress window gets its chance to paint before the
    // call.
    LetEventsRun();
    const PrintOutcome outcome = PrintAll(job, PrintContext{*surface, game.play.BlockSize(), LevelNames});
    // The surface is released before the progress window closes and before a message can open, so
    // it is not held while the player reads.
    surface.reset();
    if (services.progress) services.progress->Close();
    LetEventsRun();

    if (!outcome.Ok) {
        prompter.Message("The puzzles could not be printed.\r\n" + outcome.Error);
        return PrintRun::Failed;
    }
    // A run can succeed without having started anything; that counts as Nothing, not as Printed.
    return outcome.Started ? PrintRun::Printed : PrintRun::Nothing;
}

frmPrint::frmPrint(Game& game, ShellServices services, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      TheGame(game), Services(services) {
    setObjectName("frmPrint");
    setWindowTitle("Print puzzles");
    // Closing deletes the dialog, so it must be created with new, and a pointer to it is not valid
    // for long after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    BuildControls();
}

void frmPrint::BuildControls() {
    const QFont font = SansSerifFont(8.25);
    setFont(font);

    LevelFrame = new QGroupBox("Print puzzle level", this);
    LevelFrame->setGeometry(Twips(120, 120, 3975, 1695));
    // Levels 0 to 3 fill the left column and 4 to 6 the right, where the tops begin again: level 5
    // sits at left 2160, top 600.
    const int tops[] = {240, 600, 960, 1320, 240, 600, 960};
    for (int level = 0; level < 7; ++level) {
        auto* box = new QCheckBox(QString::fromUtf8(LevelNames[static_cast<size_t>(level)].data(),
                                                     static_cast<int>(LevelNames[static_cast<size_t>(level)].size())),
                                  LevelFrame);
        box->setObjectName(QStringLiteral("chkPuzzlev%1").arg(level));
        Place(box, Twips(level < 4 ? 120 : 2160, tops[level], 1575, 255));
        connect(box, &QCheckBox::clicked, this, [this] { LevelClicked(); });
        LevelBoxes[static_cast<size_t>(level)] = box;
    }

    DoRandom = Place(new QCheckBox("Print in random order", this), Twips(240, 1920, 2055, 255));
    DoRandom->setObjectName("chkDoRandom");
    DoRandom->setEnabled(false);
    ShowNames = Place(new QCheckBox("Show level names", this), Twips(2280, 1920, 1815, 255));
    ShowNames->setObjectName("chkShowNames");
    // clicked comes only from the player, not from setChecked, so filling the box in FormActivated
    // does not write to the job.
    connect(ShowNames, &QCheckBox::clicked, this,
            [this] { TheGame.printJob.PrintShowNames = ShowNames->isChecked() ? 1 : 0; });

    Place(new QLabel("Number of puzzles to print", this), Twips(720, 2400, 2055, 255));
    PuzNum = new QComboBox(this);
    PuzNum->setObjectName("cmbPuzNum");
    PuzNum->setEditable(true);
    // A typed number stays in the edit field and is not added to the list when Enter is pressed.
    PuzNum->setInsertPolicy(QComboBox::NoInsert);
    PuzNum->setGeometry(Twips(2880, 2400, 735, 315).adjusted(0, 0, 16, 4));
    // An emptied field becomes "1" at once. Setting the text calls this handler again, which then
    // finds it filled and stops.
    connect(PuzNum, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (text.isEmpty()) PuzNum->setEditText("1");
    });

    Place(new QLabel("Number of puzzles on page", this), Twips(720, 2880, 2055, 255));
    PuzPage = new QComboBox(this);
    PuzPage->setObjectName("cmbPuzPage");
    PuzPage->setGeometry(Twips(2880, 2880, 735, 315).adjusted(0, 0, 16, 4));

    // For "Print This Puzzle": the player's entries go on paper too, lighter than the givens.
    // A row of its own under the counts; the buttons and the dialog move down by a row.
    constexpr int EntriesRow = 480;
    PrintEntries = Place(new QCheckBox("Print This Puzzle with your entries", this), Twips(720, 3360, 3255, 255));
    PrintEntries->setObjectName("chkPrintEntries");
    connect(PrintEntries, &QCheckBox::clicked, this,
            [this] { TheGame.printJob.PrintShowEntries = PrintEntries->isChecked() ? 1 : 0; });

    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("btnCancel");
    CancelButton->setGeometry(Twips(240, 3360 + EntriesRow, 1095, 495));
    connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
    PrintButton = new QPushButton("Print", this);
    PrintButton->setObjectName("btnPrint");
    PrintButton->setGeometry(Twips(1560, 3360 + EntriesRow, 1095, 495));
    PrintButton->setDefault(true);
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintClicked(); });
    SettingsButton = new QPushButton("Printer settings", this);
    SettingsButton->setObjectName("btnSettings");
    Place(SettingsButton, Twips(2880, 3360 + EntriesRow, 1335, 495));
    connect(SettingsButton, &QPushButton::clicked, this, [this] {
        bool cancelled = false;
        if (Services.printers) Services.printers->ShowPrinterDialog(this, cancelled, 0);
    });

    QSize size(TwipsToPixels(4410), TwipsToPixels(4020 + EntriesRow));
    // Place may have widened controls past the designed size, so the dialog grows to hold them
    // with 8 pixels to spare before its size is fixed.
    size = size.expandedTo(childrenRect().size() + QSize(8, 8));
    setFixedSize(size);
}

void frmPrint::PlaceCentred() {
    const QWidget* owner = parentWidget();
    if (!owner) return;
    const QRect o = owner->frameGeometry();
    move(o.center() - QPoint(width() / 2, height() / 2));
}

void frmPrint::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the first showing only, so a dialog hidden and shown again stays where the player
    // moved it.
    if (!Placed) {
        Placed = true;
        PlaceCentred();
    }
    FormActivated();
}

void frmPrint::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // This event comes both when the window gains and when it loses activation; only the gain
    // refills the controls.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivated();
}

// Runs on showing and on each activation, so the controls follow changes made to the job or the
// block size in between. The level boxes get their texts again but keep their ticks.
void frmPrint::FormActivated() {
    const PrintJob& job = TheGame.printJob;
    for (int level = 0; level < 7; ++level) {
        const auto name = LevelNames[static_cast<size_t>(level)];
        LevelBoxes[static_cast<size_t>(level)]->setText(
            QString::fromUtf8(name.data(), static_cast<int>(name.size())));
    }

    PuzNum->clear();
    QStringList counts;
    counts.reserve(500);
    for (int i = 1; i <= 500; ++i) counts << QString::number(i);
    PuzNum->addItems(counts);
    // The text is set last because clearing and filling the list change the edit field too.
    PuzNum->setEditText(QString::number(job.PrintCount));

    PuzPage->clear();
    PuzPage->addItems({"1", "2"});
    if (TheGame.play.BlockSize() == 3) PuzPage->addItem("4");
    // A stored choice may be missing from the list: 4 per page is not offered at block size 4, so
    // findText gives -1 and the first entry, "1", is taken.
    const int page = PuzPage->findText(QString::number(job.PrintPerPage));
    PuzPage->setCurrentIndex(page >= 0 ? page : 0);

    // Random order starts unticked every time; it can be ticked once two levels are.
    RebuildSelectedLevels();
    DoRandom->setChecked(false);
    DoRandom->setEnabled(SelectedLevels.size() > 1);
    ShowNames->setChecked(job.PrintShowNames == 1);
    PrintEntries->setChecked(job.PrintShowEntries == 1);
}

void frmPrint::RebuildSelectedLevels() {
    std::array<bool, 7> chosen{};
    for (int level = 0; level < 7; ++level)
        chosen[static_cast<size_t>(level)] = LevelBoxes[static_cast<size_t>(level)]->isChecked();
    SelectedLevels = QString::fromStdString(SelectedLevelsOf(chosen));
}

void frmPrint::LevelClicked() {
    RebuildSelectedLevels();
    DoRandom->setEnabled(SelectedLevels.size() > 1);
}

// Returns 0 for anything but a whole number from 1 to 500, which works as the error value since 0
// is no valid count. Reading a double accepts other spellings of a whole number: " 12 " gives 12
// and "1e2" gives 100, while "2.5" and "501" give 0.
int frmPrint::ParsePrintCount(const QString& text) {
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v != std::floor(v) || v < 1 || v > 500) return 0;
    return static_cast<int>(v);
}

void frmPrint::PrintClicked() {
    SilentPrompter silent;
    Prompter& prompter = Services.prompter ? *Services.prompter : static_cast<Prompter&>(silent);
    PrintJob& job = TheGame.printJob;

    const int count = ParsePrintCount(PuzNum->currentText());
    if (count == 0) {
        prompter.Message(BadPrintCountMessage);
        return;
    }
    // Stored before the levels are checked, so the count and page choice are kept even when no
    // level is ticked and the dialog stays open.
    job.PrintCount = count;
    job.PrintPerPage = PuzPage->currentText().toInt();
    if (job.PrintPerPage < 1) job.PrintPerPage = 1;

    RebuildSelectedLevels();
    if (SelectedLevels.isEmpty()) {
        prompter.Message("Which levels do i need to print");
        return;
    }
    // Disabling the box does not untick it. With random order ticked and the levels then cut to
    // one, the tick is still there, so both states are tested.
    const bool randomOrder = DoRandom->isEnabled() && DoRandom->isChecked();

    // frmCollecting
    if (Services.progress) Services.progress->Show("Collecting puzzles", "Collecting puzzles\nOne moment please");
    LetEventsRun();
    NoProgress none;
    // The collector takes a reference, so a NoProgress object stands in for a null window.
    ProgressWindow& windows = Services.progress ? *Services.progress : static_cast<ProgressWindow&>(none);
    const CollectOutcome collected =
        play::CollectBookPuzzles(TheGame, windows, prompter, count, SelectedLevels.toStdString(), randomOrder);
    // Closed before PrintTheJob shows its own text in the same progress window.
    if (Services.progress) Services.progress->Close();
    LetEventsRun();

    const PrintRun run = PrintTheJob(TheGame, Services);
    const std::string leftOut = play::LeftOutMessage(collected);
    // Puzzles left out are mentioned only after a run that neither failed nor was cancelled; a run
    // with nothing to print still tells it.
    if (!leftOut.empty() && run != PrintRun::Failed && run != PrintRun::Cancelled) prompter.Message(leftOut);
    // Closes whatever the run returned; only a bad count or no chosen level leaves the dialog
    // open, by returning earlier.
    close();
}

} // namespace kel::ui
