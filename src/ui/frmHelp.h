#pragma once
// The help window: the rich-text help file beside the program, read by our own
// rich-text reader and shown read-only, with a "Close" button; Escape closes it too. It
// opens centred on its owner at the size the player last gave it, and can be resized.

#include <QString>
#include <QWidget>
#include <functional>

#include "help/RtfDocument.h"
#include "platform/Prompter.h"

class QPushButton;
class QTextBrowser;
class QTextDocument;

namespace kel::ui {

class frmHelp : public QWidget {
    Q_OBJECT
public:
    explicit frmHelp(QWidget* parent = nullptr);

    // Replaces the shown text with the document.
    void SetDocument(const RtfDocument& document);

    QTextBrowser* rtbHelp() const { return Text; }
    QPushButton* btnClose() const { return CloseButton; }

    // The designed size, for a first opening.
    static QSize DesignSize();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QTextBrowser* Text = nullptr;
    QPushButton* CloseButton = nullptr;
};

// Builds the formatted text of a rich-text document into out (emptied first).
void RenderRtf(const RtfDocument& document, QTextDocument& out);

// "KelHelp.rtf" in the program's folder, without a doubled separator.
QString HelpFilePath(const QString& programFolder);

// Opens the help window over owner with the help file of programFolder, or shows
// why it cannot ("Helpfile is not availlible" when the file is missing). An open
// help window is reused, so the text is never shown twice. Returns the window, or
// null when nothing could be shown. The file is read through runLong (long work: the
// windows keep painting); empty, through the shell's own long-work runner.
frmHelp* OpenHelpWindow(QWidget* owner, Prompter& prompter, const QString& programFolder,
                        const std::function<void(const std::function<void()>&)>& runLong = {});

} // namespace kel::ui
