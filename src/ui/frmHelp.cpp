#include "ui/frmHelp.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPushButton>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include "platform_qt/LongWork.h"
#include "ui/Fonts.h"

namespace kel::ui {

namespace {

// Lengths in the file are in twips; the text view lays out in pixels.
qreal Pixels(int twips) { return twips / 15.0; }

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
    f.setFontPointSize(run.HalfPoints / 2.0);
    if (run.HasColor) f.setForeground(QColor(run.Color.Red, run.Color.Green, run.Color.Blue));
    if (run.FixedPitch) {
        f.setFontFamilies(CourierFont(10).families());
        f.setFontFixedPitch(true);
    } else if (!run.FontName.empty()) {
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
        if (first) cursor.setBlockFormat(block);
        else cursor.insertBlock(block);
        first = false;
        for (const RtfRun& run : p.Runs) {
            QString text = QString::fromStdString(run.Text);
            text.replace(QChar('\n'), QChar(QChar::LineSeparator));
            cursor.insertText(text, FormatOf(run));
        }
    }
    cursor.endEditBlock();
}

frmHelp::frmHelp(QWidget* parent) : QWidget(parent) {
    setObjectName("frmHelp");
    // No control box: only "Close" closes the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Kelmora help");
    setFixedSize(TwipsToPixels(10320), TwipsToPixels(6270));

    Text = new QTextBrowser(this);
    Text->setObjectName("rtbHelp");
    Text->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(10095), TwipsToPixels(5655));
    Text->setReadOnly(true);
    Text->setOpenLinks(false);

    CloseButton = new QPushButton("Close", this);
    CloseButton->setObjectName("btnClose");
    CloseButton->setGeometry(TwipsToPixels(4800), TwipsToPixels(5880), TwipsToPixels(1215), TwipsToPixels(375));
    connect(CloseButton, &QPushButton::clicked, this, [this] {
        setObjectName(QString());  // gone once closed: the next "Help" makes a new window
        close();
    });
}

void frmHelp::SetDocument(const RtfDocument& document) {
    RenderRtf(document, *Text->document());
    Text->moveCursor(QTextCursor::Start);
}

QString HelpFilePath(const QString& programFolder) {
    QString path = programFolder;
    if (!path.endsWith('/') && !path.endsWith('\\')) path += '/';
    return path + "KelHelp.rtf";
}

frmHelp* OpenHelpWindow(QWidget* owner, Prompter& prompter, const QString& programFolder) {
    const QString path = HelpFilePath(programFolder);
    if (!QFileInfo::exists(path)) {
        prompter.Message("Helpfile is not availlible");
        return nullptr;
    }
    // Read off the interface thread: the windows keep painting while a large file loads.
    // The reader's limits keep what reaches the text view small enough to show at once.
    RtfReadResult read;
    const std::string file = QFile::encodeName(path).toStdString();
    qt::RunLongWork([&read, &file] { read = ReadRtfFile(file); });
    if (!read.Ok()) {
        prompter.Message("The help file \"" + path.toStdString() + "\" cannot be shown:\r\n" + read.Error + ".");
        return nullptr;
    }
    frmHelp* window = owner ? owner->findChild<frmHelp*>("frmHelp", Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) window = new frmHelp(owner);
    window->SetDocument(read.Document);
    window->show();
    window->raise();
    window->activateWindow();
    if (read.Truncated)
        prompter.Message("The help file \"" + path.toStdString() +
                         "\" is too long to be shown whole. Only its first part is shown.");
    else if (!read.Complete)
        prompter.Message("The help file \"" + path.toStdString() +
                         "\" is damaged: it ends early. Only the part that could be read is shown.");
    return window;
}

} // namespace kel::ui
