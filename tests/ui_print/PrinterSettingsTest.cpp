// The printer settings dialog on Qt's print dialog, and the printer it leaves behind.
#include <QApplication>
#include <QPrintDialog>
#include <QProcess>
#include <QSpinBox>
#include <QTimer>
#include <functional>

#include "PrintFixture.h"
#include "book/Levels.h"
#include "platform_qt/QtPrintSurface.h"
#include "platform_qt/QtPrinters.h"
#include "printing/PrintJob.h"

namespace kel::test {
namespace {

// Works on its own QtPrinters object, apart from the fake printers the window uses, so a real Qt
// print dialog comes up and real settings change.
class PrinterSettingsTest : public PrintFixture {
protected:
    void SetUp() override {
        PrintFixture::SetUp();
        // The settings start on a file as the printer, so the test needs no installed printer.
        QPrinter& p = Real.CurrentPrinter();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(Path("printer.pdf")));
        // Landscape and one copy are the known starting values that the tests compare with
        // afterwards.
        p.setPageOrientation(QPageLayout::Landscape);
        p.setCopyCount(1);
    }

    // Opens the dialog and lets `act` handle it once it is up.
    bool RunDialog(const std::function<void(QPrintDialog*)>& act) {
        bool handled = false;
        // Queued before the dialog opens, because ShowPrinterDialog doesn't return until the
        // dialog is closed. The timer fires inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            // Usually the active modal widget is the dialog; if not, the visible top-level windows
            // are searched.
            if (!dialog) {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QPrintDialog*>(w); d && d->isVisible()) dialog = d;
            }
            if (!dialog) return;
            handled = true;
            // `act` has to accept or reject the dialog, or ShowPrinterDialog never returns.
            act(dialog);
        });
        bool cancelled = false;
        Real.ShowPrinterDialog(Win.get(), cancelled, 0);
        EXPECT_TRUE(handled) << "the print dialog did not come up";
        return cancelled;
    }

    qt::QtPrinters Real;
};

TEST_F(PrinterSettingsTest, CancelLeavesThePrinterAsItWas) {
    const bool cancelled = RunDialog([](QPrintDialog* d) {
        // Changes a setting before cancelling, so there is something that must be dropped.
        if (auto* copies = d->findChild<QSpinBox*>("copies")) copies->setValue(5);
        d->reject();
    });
    EXPECT_TRUE(cancelled);
    QPrinter& p = Real.CurrentPrinter();
    EXPECT_EQ(p.copyCount(), 1);
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(p.outputFileName().toStdString(), Path("printer.pdf"));
}

TEST_F(PrinterSettingsTest, ChosenSettingsReachTheNextPrint) {
    const bool cancelled = RunDialog([](QPrintDialog* d) {
        auto* copies = d->findChild<QSpinBox*>("copies");
        if (!copies) {
            ADD_FAILURE() << "no copies box in the print dialog";
            // The dialog is closed here too before returning; leaving it open would hang the test.
            d->reject();
            return;
        }
        copies->setValue(2);
        d->accept();
    });
    EXPECT_FALSE(cancelled);
    QPrinter& p = Real.CurrentPrinter();
    EXPECT_EQ(p.copyCount(), 2);
    // Accepting a new copy count must not reset the orientation, which the test didn't touch.
    EXPECT_EQ(p.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(Real.HasPrinter()) << "a file chosen as the printer is printed on";

    // The next print uses that printer: landscape, so the page is wider than high.
    auto surface = Real.OpenPrinter();
    EXPECT_GT(surface->PrintableWidth(), surface->PrintableHeight());
    PrintJob job;
    job.PrintCount = 1;
    job.PrintPuzzles = {Puzzle9};
    job.PrintLevels = "2";
    const PrintOutcome out = PrintAll(job, PrintContext{*surface, 3, LevelNames});
    ASSERT_TRUE(out.Ok) << out.Error;
    // Releases the surface before pdfinfo reads the file, so nothing still holds the document
    // open.
    surface.reset();
    QProcess info;
    info.start("pdfinfo", {QString::fromStdString(p.outputFileName().toStdString())});
    // Without pdfinfo the page size goes unchecked, and the test rests on the checks above.
    if (info.waitForFinished(10000) && info.exitCode() == 0) {
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        // A4 on its side is 841.89 by 595.28 points, so the width may be shown as 841 or 842, with
        // or without decimals.
        EXPECT_TRUE(text.contains(QRegularExpression(R"(Page size:\s+84[12](\.\d+)? x 595)"))) << text.toStdString();
    }
}

} // namespace
} // namespace kel::test
