/*
 * Feeds a log into the text box slice by slice and, once steps are given, widens the window with a
 * list whose rows run parallel to RowStep. SetLog puts the normalised text into Pending, and
 * AppendSlice takes it out from Next on, called again by the Feeder timer until nothing is left. A
 * row chosen by mouse, button, arrow key or ChooseStep passes through the list's
 * currentRowChanged, which turns it into a step number and emits StepChosen.
 */
#include "ui/frmStatus.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "ui/Fonts.h"

namespace kel::ui {

namespace {
// Characters put into the box at a time; a slice ends at a line end.
constexpr qsizetype SliceSize = 64 * 1024;
} // namespace

frmStatus::frmStatus(QWidget* parent) : QWidget(parent) {
    // No minimise, maximise or close box: "Close" closes it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Closing deletes the window with its child widgets and timer, so a pointer kept elsewhere is
    // stale afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmStatus");
    setWindowTitle("Status");
    setFixedSize(TwipsToPixels(13575), TwipsToPixels(8190));

    Text = new QPlainTextEdit(this);
    Text->setObjectName("txtStatus");
    Text->setAccessibleName("Solving log");
    Text->setGeometry(0, 0, TwipsToPixels(13575), TwipsToPixels(7575));
    Text->setFont(CourierFont(9));
    Text->setReadOnly(true);
    // Comes after setReadOnly, which sets the interaction flags itself and would overwrite these.
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines are never broken, so the drawings keep their columns.
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text->setWordWrapMode(QTextOption::NoWrap);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setUndoRedoEnabled(false);

    CloseButton = new QPushButton("Close", this);
    CloseButton->setObjectName("btnClose");
    CloseButton->setGeometry(TwipsToPixels(6000), TwipsToPixels(7680), TwipsToPixels(1695),
                             TwipsToPixels(495));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    Feeder = new QTimer(this);
    // A zero interval fires once the event loop has handled what is waiting, so input and painting
    // get their turn between slices.
    Feeder->setInterval(0);
    connect(Feeder, &QTimer::timeout, this, &frmStatus::AppendSlice);
}

void frmStatus::SetLog(const std::string& log) {
    // An earlier log may still be loading; its timer must not run on into the new text.
    Feeder->stop();
    Pending = QString::fromStdString(log);
    // The pairs go first: replacing lone CRs before them would turn each CR LF into two line ends.
    Pending.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Pending.replace(QChar('\r'), QChar('\n'));
    if (Pending.endsWith('\n')) Pending.chop(1);
    Next = 0;
    Text->clear();
    AppendSlice();
    Text->moveCursor(QTextCursor::Start);
    Text->verticalScrollBar()->setValue(0);
}

void frmStatus::AppendSlice() {
    // An empty log comes here straight from SetLog, with Next and the size both 0.
    if (Next >= Pending.size()) {
        Feeder->stop();
        if (Next == 0 && Pending.isEmpty()) Text->setPlainText(QString());
        return;
    }
    qsizetype end = Next + SliceSize;
    if (end >= Pending.size()) {
        end = Pending.size();
    } else {
        // The search starts a full slice further on, so a slice holds at least 65536 characters
        // and runs to the end of the line it stops in. Without another line end, the rest goes in
        // one piece.
        const qsizetype nl = Pending.indexOf('\n', end);
        end = nl < 0 ? Pending.size() : nl;
    }
    const QString slice = Pending.mid(Next, end - Next);
    const bool first = Next == 0;
    Next = end + 1;  // past the line end
    if (first) {
        Text->setPlainText(slice);
    } else {
        // appendPlainText starts a new line: the line end between the slices.
        const int keep = Text->verticalScrollBar()->value();
        Text->appendPlainText(slice);
        // Appending can scroll a view that stands at the bottom; putting the value back keeps the
        // reader's place.
        Text->verticalScrollBar()->setValue(keep);
    }
    if (Next < Pending.size()) Feeder->start();
    else {
        Feeder->stop();
        // Empty text and position 0 make Loading() false, which ends the loop in ShownText.
        Pending.clear();
        Next = 0;
    }
}

void frmStatus::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }

    QWidget::keyPressEvent(event);
}

void frmStatus::SetSteps(const std::vector<WalkLine>& lines) {
    // Emptied before the list, so a row change sent while the list clears finds no step and emits
    // nothing.
    RowStep.clear();
    if (lines.empty()) {
        if (Steps) Steps->clear();
        return;
    }
    const int logWidth = TwipsToPixels(13575), panel = TwipsToPixels(6000), gap = TwipsToPixels(90);
    // The list and its buttons are made once, on the first call with lines; later calls only
    // refill the list.
    if (!Steps) {
        Steps = new QListWidget(this);
        Steps->setObjectName("lstSteps");
        Steps->setAccessibleName("Steps of the last solve");
        Steps->setAccessibleDescription("Choosing a step shows the grid as it was before it");
        Steps->setFont(CourierFont(9));
        Steps->setGeometry(logWidth + gap, 0, panel - 2 * gap, TwipsToPixels(7575));
        Steps->installEventFilter(this);
        connect(Steps, &QListWidget::currentRowChanged, this, [this](int row) {
            // Row -1 (nothing current) and header rows stop here, so listeners get real steps
            // only.
            if (row >= 0 && row < static_cast<int>(RowStep.size()) && RowStep[static_cast<size_t>(row)] >= 0)
                Q_EMIT StepChosen(RowStep[static_cast<size_t>(row)]);
        });
        PreviousButton = new QPushButton("Previous", this);
        PreviousButton->setObjectName("btnPrevious");
        PreviousButton->setGeometry(logWidth + gap, TwipsToPixels(7680), TwipsToPixels(1695), TwipsToPixels(495));
        connect(PreviousButton, &QPushButton::clicked, this, &frmStatus::PreviousStep);
        NextButton = new QPushButton("Next", this);
        NextButton->setObjectName("btnNext");
        NextButton->setGeometry(logWidth + panel - gap - TwipsToPixels(1695), TwipsToPixels(7680), TwipsToPixels(1695),
                                TwipsToPixels(495));
        connect(NextButton, &QPushButton::clicked, this, &frmStatus::NextStep);
        setFixedSize(logWidth + panel, TwipsToPixels(8190));
    }
    // Rows and RowStep disagree until the loop ends, so the list's signals are held back until
    // this function returns.
    const QSignalBlocker quiet(Steps);
    Steps->clear();
    for (const WalkLine& l : lines) {
        auto* item = new QListWidgetItem(QString::fromStdString(l.Text), Steps);
        if (l.Section) {
            QFont bold = Steps->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setFlags(Qt::ItemIsEnabled);
        }
        // Exactly one entry per list row, headers included: the other functions index both with
        // the same number.
        RowStep.push_back(l.Section ? -1 : l.Step);
    }
}

int frmStatus::CurrentStep() const {
    if (!Steps) return -1;
    const int row = Steps->currentRow();
    return row >= 0 && row < static_cast<int>(RowStep.size()) ? RowStep[static_cast<size_t>(row)] : -1;
}

void frmStatus::ChooseStep(int step) {
    // With no steps RowStep is empty, so the loop never touches a list that was not made.
    for (size_t row = 0; row < RowStep.size(); ++row)
        if (RowStep[row] == step) {
            Steps->setCurrentRow(static_cast<int>(row));
            return;
        }
}

void frmStatus::MoveBy(int direction) {
    if (!Steps || RowStep.empty()) return;
    int row = Steps->currentRow();
    // With rows -1, 0, 1, -1, 2, going down from row 2 skips the header in row 3 and lands on row
    // 4. With no current row, Next starts from row 0 and Previous does nothing; at either end the
    // selection stays.
    for (row += direction; row >= 0 && row < static_cast<int>(RowStep.size()); row += direction)
        if (RowStep[static_cast<size_t>(row)] >= 0) {
            Steps->setCurrentRow(row);
            return;
        }
}

void frmStatus::NextStep() { MoveBy(1); }

void frmStatus::PreviousStep() { MoveBy(-1); }

bool frmStatus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Steps && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveBy(key->key() == Qt::Key_Down ? 1 : -1);
            // The key is used up even when there was no step to move to; otherwise the list would
            // move by itself, onto a header if one is next.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmStatus::closeEvent(QCloseEvent* event) {
    Q_EMIT WalkEnded();
    QWidget::closeEvent(event);
}

QString frmStatus::ShownText() {
    while (Loading()) AppendSlice();
    return Text->toPlainText();
}

} // namespace kel::ui
