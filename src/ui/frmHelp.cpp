/*
 * Loads an RTF help file, turns it into formatted text and shows it in a window that is reused
 * while it stays open. OpenHelpWindow leads the way: it reads the file as long work, finds or
 * creates the window, then passes the result to SetDocument, which fills the text view through
 * RenderRtf. A read that fails returns before a window is created or changed, while a partial one
 * is shown and followed by a message. The object name is how an open window is found again, so
 * closing clears it.
 */
#include "ui/frmHelp.h"

#include <QFile>
#include <QFileInfo>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

#include "platform_qt/LongWork.h"
#include "ui/AppSettings.h"
#include "ui/Fonts.h"

namespace kel::ui {

namespace {

// Lengths in the file are in twips; the text view lays out in pixels.
qreal Pixels(int twips) { return twips / 15.0; }

// Left breaks out to the shared return, which also serves a value outside the enum.
Qt::Alignment AlignmentOf(RtfAlign a) {
    switch (a) {
    case RtfAlign::Center: return Qt::AlignHCenter;
    case RtfAlign::Right: return Qt::AlignRight;
    case RtfAlign::Justify: return Qt::AlignJustify;
    case RtfAlign::Left: break;
    }
    return Qt::AlignLeft;
}

QTextCharFormat FormatOf(const RtfRun& run) {
    QTextCharFormat f;
    f.setFontWeight(run.Bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(run.Italic);
    f.setFontUnderline(run.Underline);
    // The size is counted in half points: 17 gives 8.5 points.
    f.setFontPointSize(run.HalfPoints / 2.0);
    if (run.HasColor) f.setForeground(QColor(run.Color.Red, run.Color.Green, run.Color.Blue));
    if (run.FixedPitch) {
        // Only the family list is taken from this font; the size stays the run's own. Fixed pitch
        // wins over a font name the run may also carry.
        f.setFontFamilies(CourierFont(10).families());
        f.setFontFixedPitch(true);
    } else if (!run.FontName.empty()) {
        // The named font is tried first and the other two stand in where it is not installed. A
        // run with neither a name nor fixed pitch keeps the document's default family.
        f.setFontFamilies({QString::fromStdString(run.FontName), "Liberation Sans", "DejaVu Sans"});
    }
    return f;
}

} // namespace

void RenderRtf(const RtfDocument& document, QTextDocument& out) {
    out.clear();
    QTextCursor cursor(&out);
    // One edit: the text is laid out once at the end, not after every insertion.
    cursor.beginEditBlock();
    bool first = true;
    for (const RtfParagraph& p : document.Paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(AlignmentOf(p.Align));
        block.setLeftMargin(Pixels(p.LeftIndent));
        block.setTextIndent(Pixels(p.FirstIndent));
        block.setTopMargin(Pixels(p.SpaceBefore));
        block.setBottomMargin(Pixels(p.SpaceAfter));
        // A cleared document still holds one empty block. The first paragraph formats that block,
        // because inserting another would leave a blank line at the top.
        if (first) cursor.setBlockFormat(block);
        else cursor.insertBlock(block);
        first = false;
        for (const RtfRun& run : p.Runs) {
            QString text = QString::fromStdString(run.Text);
            // insertText starts a new block at a newline, which would repeat the paragraph's
            // margins and first-line indent. A line separator breaks the line within the same
            // block.
            text.replace(QChar('\n'), QChar(QChar::LineSeparator));
            cursor.insertText(text, FormatOf(run));
        }
    }
    cursor.endEditBlock();
}

frmHelp::frmHelp(QWidget* parent) : QWidget(parent) {
    setObjectName("frmHelp");
    // No control box: "Close" or Escape closes the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Qt defers this deletion, so a closed window can remain its owner's child for a moment. That
    // is why closeEvent clears the name OpenHelpWindow searches for.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Kelmora help");

    // The designed margins of 120 twips around the text, "Close" centred beneath it.
    auto* layout = new QVBoxLayout(this);
    const int margin = TwipsToPixels(120);
    layout->setContentsMargins(margin, margin, margin, margin / 2);
    Text = new QTextBrowser(this);
    Text->setObjectName("rtbHelp");
    Text->setReadOnly(true);
    // A click on a link neither replaces the help text nor opens a browser.
    Text->setOpenLinks(false);
    layout->addWidget(Text, 1);

    CloseButton = new QPushButton("Close", this);
    CloseButton->setObjectName("btnClose");
    CloseButton->setFixedSize(TwipsToPixels(1215), TwipsToPixels(375));
    layout->addWidget(CloseButton, 0, Qt::AlignHCenter);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    setMinimumSize(TwipsToPixels(4000), TwipsToPixels(2500));
    const QSize kept = HelpWindowSize();
    // Width and height are raised to the minimum separately, so a kept size that is too small in
    // one direction keeps the other. Without a valid kept size the designed one is used.
    resize(kept.isValid() ? kept.expandedTo(minimumSize()) : DesignSize());
}

QSize frmHelp::DesignSize() { return {TwipsToPixels(10320), TwipsToPixels(6270)}; }

// Receives Escape when the focused child leaves it unhandled. With a modifier held it is passed on
// like other keys.
void frmHelp::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmHelp::closeEvent(QCloseEvent* event) {
    KeepHelpWindowSize(size());
    setObjectName(QString());  // gone once closed: the next "Help" makes a new window
    QWidget::closeEvent(event);
}

void frmHelp::SetDocument(const RtfDocument& document) {
    RenderRtf(document, *Text->document());
    // Puts the view back at the top, as a reused window may have been scrolled.
    Text->moveCursor(QTextCursor::Start);
}

QString HelpFilePath(const QString& programFolder) {
    QString path = programFolder;
    if (!path.endsWith('/') && !path.endsWith('\\')) path += '/';
    return path + "KelHelp.rtf";
}

// Returns the window shown, or null after telling the player that the file is absent or cannot be
// read. An empty runLong falls back to qt::RunLongWork.
frmHelp* OpenHelpWindow(QWidget* owner, Prompter& prompter, const QString& programFolder,
                        const std::function<void(const std::function<void()>&)>& runLong) {
    const QString path = HelpFilePath(programFolder);
    if (!QFileInfo::exists(path)) {
        prompter.Message("Helpfile is not availlible");
        return nullptr;
    }
    // Read off the interface thread: the windows keep painting while a large file loads.
    // The reader's limits keep what reaches the text view small enough to show at once.
    RtfReadResult read;
    const std::string file = QFile::encodeName(path).toStdString();
    // Both locals are captured by reference, so whatever runs this must not return before it has
    // finished; the result is used right afterwards.
    const auto readFile = [&read, &file] { read = ReadRtfFile(file); };
    if (runLong) runLong(readFile);
    else qt::RunLongWork(readFile);
    if (!read.Ok()) {
        prompter.Message("The help file \"" + path.toStdString() + "\" cannot be shown:\r\n" + read.Error + ".");
        return nullptr;
    }
    // Without an owner there is nowhere to search, so a new window is made each time. A window
    // found here keeps its place and size and gets only the new text.
    frmHelp* window = owner ? owner->findChild<frmHelp*>("frmHelp", Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new frmHelp(owner);
        // Centred on the main window, kept on the screen the main window is on.
        if (owner) {
            const QRect around = owner->window()->frameGeometry();
            QRect place(QPoint(0, 0), window->size());
            place.moveCenter(around.center());
            if (const QScreen* screen = owner->window()->screen()) {
                const QRect free = screen->availableGeometry();
                // Keeps the left edge between the screen's left side and the last position where
                // the window fits. On a screen spanning 0 to 1919, a window 688 wide may start at
                // 1231 at most, so 1500 becomes 1231. The max covers a window wider than the
                // screen: std::clamp needs its lower bound not above its upper one, and the window
                // then starts at the left side.
                place.moveLeft(std::clamp(place.left(), free.left(), std::max(free.left(), free.right() - place.width())));
                place.moveTop(std::clamp(place.top(), free.top(), std::max(free.top(), free.bottom() - place.height())));
            }
            window->move(place.topLeft());
        }
    }
    window->SetDocument(read.Document);
    window->show();
    window->raise();
    window->activateWindow();
    // Told after the window is up, so the text is already there behind the message. A file both
    // truncated and incomplete gets only the first message.
    if (read.Truncated)
        prompter.Message("The help file \"" + path.toStdString() +
                         "\" is too long to be shown whole. Only its first part is shown.");
    else if (!read.Complete)
        prompter.Message("The help file \"" + path.toStdString() +
                         "\" is damaged: it ends early. Only the part that could be read is shown.");
    return window;
}

} // namespace kel::ui
