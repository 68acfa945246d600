/*
 * Builds the dock and feeds two views: a log box filled in slices, and a step list created when
 * steps first arrive. SetLog cleans the text into Pending and shows the first slice at once; the
 * Feeder timer then calls AppendSlice until Next has passed the end. SetSteps fills the list and
 * RowStep side by side, and selection, CurrentStep, ChooseStep and MoveBy all turn rows into steps
 * through RowStep, so the two must stay in step. A chosen row goes out as StepChosen, and closing
 * the panel as WalkEnded.
 */
#include "ui/frmStatus.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>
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

int frmStatus::PreferredWidth() {
    // About sixty characters of the log's font: a 9x9 drawing whole, a 16x16 one scrolled.
    return QFontMetrics(CourierFont(9)).horizontalAdvance(QString(60, QChar('x'))) + 40;
}

frmStatus::frmStatus(QWidget* parent) : QDockWidget(parent) {
    // Closing also deletes the panel, so a pointer held elsewhere must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmStatus");
    setWindowTitle("Status");
    // Closed and moved from one side of the board to the other; never floating over it.
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    auto* body = new QWidget(this);
    body->setObjectName("StatusBody");
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(2, 2, 2, 2);
    Split = new QSplitter(Qt::Vertical, body);
    Split->setChildrenCollapsible(false);
    column->addWidget(Split, 1);

    Text = new QPlainTextEdit(Split);
    Text->setObjectName("txtStatus");
    Text->setAccessibleName("Solving log");
    Text->setFont(CourierFont(9));
    Text->setReadOnly(true);
    Text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines are never broken, so the drawings keep their columns.
    Text->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text->setWordWrapMode(QTextOption::NoWrap);
    Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text->setUndoRedoEnabled(false);
    // The focused child gets key presses first, so Escape has to be caught here before the text
    // box handles it.
    Text->installEventFilter(this);
    Split->addWidget(Text);

    auto* buttons = new QHBoxLayout;
    // SetSteps finds this row as item 1 of the column, after the splitter, and casts it to
    // QHBoxLayout unchecked; keep its place and type.
    column->addLayout(buttons);
    CloseButton = new QPushButton("Close", body);
    CloseButton->setObjectName("btnClose");
    CloseButton->setMinimumWidth(TwipsToPixels(1695));
    buttons->addStretch(1);
    buttons->addWidget(CloseButton);
    buttons->addStretch(1);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    setWidget(body);

    Feeder = new QTimer(this);
    // A zero interval fires once the waiting events are handled, so painting and input get their
    // turn between slices.
    Feeder->setInterval(0);
    connect(Feeder, &QTimer::timeout, this, &frmStatus::AppendSlice);
}

QSize frmStatus::sizeHint() const {
    QSize hint = QDockWidget::sizeHint();
    hint.setWidth(PreferredWidth());
    return hint;
}

void frmStatus::SetLog(const std::string& log) {
    Feeder->stop();
    Pending = QString::fromStdString(log);
    // The pairs must go before the lone returns: the other way round, "a\r\nb" would gain an empty
    // line between a and b.
    Pending.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Pending.replace(QChar('\r'), QChar('\n'));
    if (Pending.endsWith('\n')) Pending.chop(1);
    Next = 0;
    Text->clear();
    AppendSlice();
    Text->moveCursor(QTextCursor::Start);
    Text->verticalScrollBar()->setValue(0);
}

// Call it only from SetLog or while Loading() holds. After the last slice Pending is empty and
// Next is 0, just as for an empty log, so one more call would blank the box.
void frmStatus::AppendSlice() {
    if (Next >= Pending.size()) {
        Feeder->stop();
        if (Next == 0 && Pending.isEmpty()) Text->setPlainText(QString());
        return;
    }
    qsizetype end = Next + SliceSize;
    if (end >= Pending.size()) {
        end = Pending.size();
    } else {
        // A slice runs on from the size limit to the next line end. If that lies at 65600, the
        // first slice is characters 0 to 65599 and the next starts at 65601; with no line end
        // left, the rest goes in whole.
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
        // Appending can scroll along when the bar is at the bottom, so the reader's place is put
        // back.
        Text->verticalScrollBar()->setValue(keep);
    }
    if (Next < Pending.size()) Feeder->start();
    else {
        Feeder->stop();
        Pending.clear();
        Next = 0;
    }
}

// Serves key presses that reach the dock itself, for instance from a button; those in the log and
// the list are caught in eventFilter.
void frmStatus::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }

    QDockWidget::keyPressEvent(event);
}

void frmStatus::SetSteps(const std::vector<WalkLine>& lines) {
    // Emptied before the list, so a row change sent while the list is cleared finds no step and
    // emits nothing.
    RowStep.clear();
    if (lines.empty()) {
        if (Steps) Steps->clear();
        return;
    }
    // The list and its buttons are made once and reused by later calls, which also keeps the
    // signals from being connected twice.
    if (!Steps) {
        Steps = new QListWidget(Split);
        Steps->setObjectName("lstSteps");
        Steps->setAccessibleName("Steps of the last solve");
        Steps->setAccessibleDescription("Choosing a step shows the grid as it was before it");
        Steps->setFont(CourierFont(9));
        Steps->installEventFilter(this);
        Split->addWidget(Steps);
        Split->setSizes({1, 1});
        connect(Steps, &QListWidget::currentRowChanged, this, [this](int row) {
            if (row >= 0 && row < static_cast<int>(RowStep.size()) && RowStep[static_cast<size_t>(row)] != HeaderRow)
                Q_EMIT StepChosen(RowStep[static_cast<size_t>(row)]);
        });
        // The row ends up as Previous, stretch, Close, stretch, Next.
        auto* buttons = static_cast<QHBoxLayout*>(widget()->layout()->itemAt(1)->layout());
        PreviousButton = new QPushButton("Previous", widget());
        PreviousButton->setObjectName("btnPrevious");
        PreviousButton->setMinimumWidth(TwipsToPixels(1695));
        connect(PreviousButton, &QPushButton::clicked, this, &frmStatus::PreviousStep);
        NextButton = new QPushButton("Next", widget());
        NextButton->setObjectName("btnNext");
        NextButton->setMinimumWidth(TwipsToPixels(1695));
        connect(NextButton, &QPushButton::clicked, this, &frmStatus::NextStep);
        buttons->insertWidget(0, PreviousButton);
        buttons->addWidget(NextButton);
    }
    // Without the blocker, row changes during the refill would reach the handler while RowStep is
    // only partly filled. No step is chosen here; that is left to the caller.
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
        RowStep.push_back(l.Section ? HeaderRow : l.Step);
    }
}

// Gives -1 alike for no list, no current row and a header; GivensStep is -2, so it stays distinct.
int frmStatus::CurrentStep() const {
    if (!Steps) return -1;
    const int row = Steps->currentRow();
    return row >= 0 && row < static_cast<int>(RowStep.size()) ? RowStep[static_cast<size_t>(row)] : HeaderRow;
}

// Selects the first row with this step, which emits StepChosen if the current row changes. An
// unknown step leaves the selection alone, and an empty RowStep keeps the loop from touching a
// list not yet made.
void frmStatus::ChooseStep(int step) {
    for (size_t row = 0; row < RowStep.size(); ++row)
        if (RowStep[row] == step) {
            Steps->setCurrentRow(static_cast<int>(row));
            return;
        }
}

// Skips headers in the given direction and stays put if no step follows. With RowStep {-1, 4, 5,
// -1, 6}, moving down from row 2 lands on row 4, and moving up from row 1 changes nothing. With no
// current row (-1), down finds the first step.
void frmStatus::MoveBy(int direction) {
    if (!Steps || RowStep.empty()) return;
    int row = Steps->currentRow();
    for (row += direction; row >= 0 && row < static_cast<int>(RowStep.size()); row += direction)
        if (RowStep[static_cast<size_t>(row)] != HeaderRow) {
            Steps->setCurrentRow(row);
            return;
        }
}

void frmStatus::NextStep() { MoveBy(1); }

void frmStatus::PreviousStep() { MoveBy(-1); }

bool frmStatus::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Steps || watched == Text) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            close();
            return true;
        }
        // The arrows are taken over because the list's own handling would go row by row and could
        // stop on a header.
        if (watched == Steps && key->modifiers() == Qt::NoModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            MoveBy(key->key() == Qt::Key_Down ? 1 : -1);
            return true;
        }
    }
    return QDockWidget::eventFilter(watched, event);
}

// Escape and the "Close" button both end here through close(), so listeners hear of it while the
// panel still exists.
void frmStatus::closeEvent(QCloseEvent* event) {
    Q_EMIT WalkEnded();
    QDockWidget::closeEvent(event);
}

// Loads the remaining slices in one go instead of waiting for the timer, so a long log blocks
// until it is whole.
QString frmStatus::ShownText() {
    while (Loading()) AppendSlice();
    return Text->toPlainText();
}

} // namespace kel::ui
