// A help file too large to show whole: the window stays responsive while it loads, and
// shows the first part with a note.
#include <QCoreApplication>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>

#include "FilesFixture.h"
#include "help/RtfDocument.h"
#include "ui/frmHelp.h"

namespace kel::test {
namespace {

using HelpLoading = FilesFixture;

// Writes a help file of about 16 MB: the opening, then the piece repeated.
void WriteLargeHelp(const std::string& path, const std::string& opening, const std::string& piece,
                    const std::string& closing) {
    std::ofstream out(path, std::ios::binary);
    out << "{\\rtf1 " << opening;
    // The 7 is the length of the header written above. The size includes the closing text from the
    // start, and the loop leaves room for the last brace, so the file ends up just under
    // RtfMaxFileBytes. It is therefore the limits on the content that are met, not the one on the
    // file's size.
    for (std::size_t size = 7 + opening.size() + closing.size(); size + piece.size() < RtfMaxFileBytes - 1;
         size += piece.size())
        out << piece;
    out << closing << "}";
}

TEST_F(HelpLoading, AHugeFileShowsItsFirstPartWithANote) {
    struct Case {
        const char* Name;
        std::string Opening, Piece, Closing;
    };
    // The first three repeat something in the body, so text is cut off. The last leaves the font
    // table open, repeats entries inside it and closes it just before "Help", so the visible text
    // is short and no note is due.
    const Case cases[] = {
        {"empty paragraphs", "Start\\par ", "\\par ", ""},
        {"runs of changing format", "Start ", "{\\b x}{\\i y}", ""},
        {"one long paragraph", "Start ", "words and more words ", ""},
        {"a huge font table", "{\\fonttbl{\\f0 Arial;}", "{\\f9 Sans;}", "}Help"},
    };
    const QString folder = QString::fromStdString(Dir.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteLargeHelp(Path("KelHelp.rtf"), c.Opening, c.Piece, c.Closing);
        Prompter.Clear();
        bool eventsRan = false;
        // A zero timer fires only when events are handled. OpenHelpWindow has returned before the
        // flag is read, so a set flag means events ran during the load.
        QTimer::singleShot(0, [&] { eventsRan = true; });
        ui::frmHelp* w = ui::OpenHelpWindow(Win.get(), Prompter, folder);
        EXPECT_TRUE(eventsRan) << "the interface kept handling events while the file loaded";
        ASSERT_NE(w, nullptr);
        EXPECT_LE(static_cast<std::size_t>(w->rtbHelp()->document()->blockCount()), RtfMaxParagraphs);
        // Qt counts a separator for each block as a character, so the paragraph limit is added to
        // the text limit.
        EXPECT_LE(static_cast<std::size_t>(w->rtbHelp()->document()->characterCount()),
                  RtfMaxTextBytes + RtfMaxParagraphs + 1);
        if (c.Opening.rfind("Start", 0) == 0) {
            EXPECT_TRUE(w->rtbHelp()->toPlainText().startsWith("Start"));
            ASSERT_EQ(Prompter.Log.size(), 1u);
            EXPECT_NE(Prompter.Log[0].Text.find("is too long to be shown whole. Only its first part is shown."),
                      std::string::npos)
                << Prompter.Log[0].Text;
        } else {
            EXPECT_TRUE(Prompter.Log.empty()) << "a table past its limit loses only entries";
        }
        // An open help window is reused, so it has to be gone before the next case writes its
        // file.
        w->btnClose()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace kel::test
