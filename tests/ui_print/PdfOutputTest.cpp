// Real PDF files written by the print job, checked with the PDF tools.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>

#include "PrintFixture.h"
#include "book/Levels.h"
#include "platform_qt/QtPrintSurface.h"
#include "printing/PrintJob.h"
#include "support/DiskSpaceLimit.h"
#include "ui/frmPrint.h"

namespace kel::test {
namespace {

// Pages of a PDF file: pdfinfo's count, or the page objects in the file when the tool is missing.
int PdfPages(const std::string& path) {
    // waitForFinished returns false both when pdfinfo can't be started and when it takes longer
    // than ten seconds, so either case falls through to the scan below, as does a non-zero exit
    // code.
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(path)});
    if (info.waitForFinished(10000) && info.exitStatus() == QProcess::NormalExit && info.exitCode() == 0) {
        const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(info.readAllStandardOutput()));
        if (m.hasMatch()) return m.captured(1).toInt();
    }
    // An unreadable file gives -1, which can't equal an expected page count, so the caller's check
    // fails.
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // The (?!s) keeps "/Type /Pages", the nodes of the page tree, out of the count. Latin-1 turns
    // every byte into one character, so binary data in the file can't upset the search.
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(QRegularExpression(R"(/Type\s*/Page(?!s))")));
}

// Builds a job from copies of one puzzle. PrintPuzzles and PrintLevels grow together, one entry
// and one digit per puzzle: a count of 5 gives five puzzles and the levels "01234".
PrintJob JobOf(int count, int perPage, const std::string& puzzle) {
    PrintJob job;
    job.PrintCount = count;
    job.PrintPerPage = perPage;
    job.PrintShowNames = 1;
    for (int i = 0; i < count; ++i) {
        job.PrintPuzzles.push_back(puzzle);
        // The remainder keeps the digit between '0' and '6', the seven levels; an eighth puzzle
        // would start at '0' again.
        job.PrintLevels += static_cast<char>('0' + i % 7);
    }
    return job;
}

class PdfOutputTest : public PrintFixture {
protected:
    QPageLayout A4 = qt::PdfFileSurface::SheetLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait);
};

TEST_F(PdfOutputTest, PrintJobWritesOnePdfPagePerSheet) {
    struct Case {
        int Count, PerPage, Pages;
    };
    // Pages is Count divided by PerPage, rounded up: 5 at 2 per page needs 3 sheets, the last one
    // holding a single puzzle.
    for (const Case c : {Case{5, 2, 3}, Case{4, 4, 1}, Case{3, 1, 3}}) {
        const std::string path = Path("job" + std::to_string(c.Count) + "x" + std::to_string(c.PerPage) + ".pdf");
        qt::PdfFileSurface surface(QString::fromStdString(path), A4);
        // A4 less 5 mm margins: 20 x 28.7 cm.
        EXPECT_NEAR(surface.PrintableWidth(), 20.0, 0.02);
        EXPECT_NEAR(surface.PrintableHeight(), 28.7, 0.02);
        // The 3 is the block size that goes with the 81 cells of Puzzle9.
        const PrintOutcome out = PrintAll(JobOf(c.Count, c.PerPage, Puzzle9), PrintContext{surface, 3, LevelNames});
        ASSERT_TRUE(out.Ok) << out.Error;
        EXPECT_EQ(out.Pages, c.Pages);
        EXPECT_EQ(surface.Pages(), c.Pages);
        // The file is read while the surface still exists, so it has to be complete when PrintAll
        // returns and can't wait for the destructor.
        EXPECT_EQ(PdfPages(path), c.Pages) << c.Count << " at " << c.PerPage << " per page";
    }
}

TEST_F(PdfOutputTest, TextExtentsFollowTheFontSize) {
    qt::PdfFileSurface surface(QString::fromStdString(Path("m.pdf")), A4);
    surface.SetFontBold(true);
    surface.SetFontSize(36);
    // Both sizes are taken before the font changes, because the surface measures with its current
    // font. Half the font size must then give half the extents, within a small rounding error.
    const double w36 = surface.TextWidth("8"), h36 = surface.TextHeight("8");
    surface.SetFontSize(18);
    EXPECT_NEAR(surface.TextWidth("8") * 2, w36, 0.02);
    EXPECT_NEAR(surface.TextHeight("8") * 2, h36, 0.03);
    // A 36-point line of text is a little more than 36 points (1.27 cm) high.
    EXPECT_GT(h36, 1.2);
    EXPECT_LT(h36, 2.0);
}

TEST_F(PdfOutputTest, FileThatCannotBeWrittenIsReportedAndLeavesNothing) {
    // The parent folders don't exist. Creating the surface doesn't report that; the failure shows
    // in the outcome of PrintAll.
    const std::string path = Path("no/such/folder/puzzles.pdf");
    qt::PdfFileSurface surface(QString::fromStdString(path), A4);
    const PrintOutcome out = PrintAll(JobOf(2, 1, Puzzle9), PrintContext{surface, 3, LevelNames});
    EXPECT_FALSE(out.Ok);
    EXPECT_NE(out.Error.find("could not be written"), std::string::npos) << out.Error;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PdfOutputTest, UnfinishedDocumentKeepsTheFileThatWasThere) {
    const std::string path = Path("kept.pdf");
    std::ofstream(path) << "earlier";
    {
        // The inner block destroys the surface before the file is read, with the document begun
        // but not ended.
        qt::PdfFileSurface surface(QString::fromStdString(path), A4);
        ASSERT_TRUE(surface.BeginDocument());
        surface.Line(1, 1, 5, 5);
        // Gone before EndDocument.
    }
    std::ifstream in(path);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "earlier");
    // This test writes no book, so kept.pdf is the single entry the folder may hold.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1) << "no temporary file left";
}

TEST_F(PdfOutputTest, AFullDiskKeepsThePdfThatWasThereAndSaysWhy) {
    // Without a printer the print goes to a PDF file, whose name comes from the file dialog.
    Printers.Installed = false;
    Fill(Puzzle9);
    const std::string path = Path("old.pdf");
    std::ofstream(path) << "earlier";
    // Counted after old.pdf is written, so the old file is included and a leftover temporary file
    // would raise the number.
    const int entries = Scratch.EntryCount();
    Dialogs.Paths = {path};
    Prompter.Answers = {true};
    {
        // The limit lasts for this block; the checks and the second print below run without it.
        DiskSpaceLimit full(1000);
        Win->cmdPrintThis();
    }
    EXPECT_EQ(ReadBytes(path), "earlier");
    EXPECT_EQ(Scratch.EntryCount(), entries) << "no temporary file left";
    ASSERT_EQ(Prompter.Log.size(), 2u);  // the question to replace the file, then the failure
    const std::string& shown = Prompter.Log[1].Text;
    // rfind with position 0 tests whether the text starts with this sentence.
    EXPECT_EQ(shown.rfind("The puzzles could not be printed.\r\n", 0), 0u) << shown;
    // The system's reason for the failed write.
    EXPECT_NE(shown.find("The file \"" + path + "\" could not be written: file too large."), std::string::npos)
        << shown;

    // With room on the disk the same print replaces the file.
    Dialogs.Paths = {path};
    // The file exists again at the second print, so the question to replace it needs another
    // answer.
    Prompter.Answers = {true};
    Win->cmdPrintThis();
    EXPECT_EQ(PdfPages(path), 1);
}

TEST_F(PdfOutputTest, DialogWithoutAPrinterPrintsTheBatchIntoTheNamedPdf) {
    Printers.Installed = false;
    WriteBook("03");
    Win->cmdPrintMore();
    auto* dialog = Win->findChild<ui::frmPrint*>("frmPrint");
    ASSERT_TRUE(dialog);
    dialog->chkPuzzlev(0)->click();
    dialog->chkPuzzlev(3)->click();
    dialog->cmbPuzNum()->setEditText("7");
    dialog->cmbPuzPage()->setCurrentText("4");
    Dialogs.Paths = {Path("batch.pdf")};
    dialog->btnPrint()->click();

    // An empty log means no question, since batch.pdf is new, and no shortage message, since both
    // ticked levels are in the book.
    EXPECT_TRUE(Prompter.Log.empty());
    // Seven puzzles at four per page fill one page and leave three for a second.
    EXPECT_EQ(PdfPages(Path("batch.pdf")), 2);
}

TEST_F(PdfOutputTest, ExistingFileIsReplacedOnlyWhenThePlayerAgrees) {
    Printers.Installed = false;
    Fill(Puzzle9);
    const std::string path = Path("old.pdf");
    std::ofstream(path) << "earlier";

    Dialogs.Paths = {path};
    Prompter.Answers = {false};
    Win->cmdPrintThis();
    ASSERT_EQ(Prompter.Log.size(), 1u);
    EXPECT_TRUE(Prompter.Log[0].Question);
    // Seven bytes is the length of "earlier": after a refusal the old file is still there.
    EXPECT_EQ(std::filesystem::file_size(path), 7u);

    Dialogs.Paths = {path};
    Prompter.Answers = {true};
    Win->cmdPrintThis();
    EXPECT_EQ(PdfPages(path), 1);
}

} // namespace
} // namespace kel::test
