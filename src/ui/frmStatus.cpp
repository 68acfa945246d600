#include "ui/frmStatus.h"

#include <QKeyEvent>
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
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("frmStatus");
    setWindowTitle("Status");
    setFixedSize(TwipsToPixels(13575), TwipsToPixels(8190));

    Text = new QPlainTextEdit(this);
    Text->setObjectName("txtStatus");
    Text->setGeometry(0, 0, TwipsToPixels(13575), TwipsToPixels(7575));
    Text->setFont(CourierFont(9));
    Text->setReadOnly(true);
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
    Feeder->setInterval(0);
    connect(Feeder, &QTimer::timeout, this, &frmStatus::AppendSlice);
}

void frmStatus::SetLog(const std::string& log) {
    Feeder->stop();
    Pending = QString::fromStdString(log);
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
    if (Next >= Pending.size()) {
        Feeder->stop();
        if (Next == 0 && Pending.isEmpty()) Text->setPlainText(QString());
        return;
    }
    qsizetype end = Next + SliceSize;
    if (end >= Pending.size()) {
        end = Pending.size();
    } else {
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
        Text->verticalScrollBar()->setValue(keep);
    }
    if (Next < Pending.size()) Feeder->start();
    else {
        Feeder->stop();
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

QString frmStatus::ShownText() {
    while (Loading()) AppendSlice();
    return Text->toPlainText();
}

} // namespace kel::ui
