#include "platform_qt/QtPrinters.h"

#include <QPrintDialog>
#include <QPrinterInfo>

#include "platform_qt/QtPrintSurface.h"

namespace kel::qt {

namespace {

// What the settings dialog may change, kept so that Cancel changes nothing.
struct PrinterState {
    QString Name;
    QPrinter::OutputFormat Format;
    QString FileName;
    QPageLayout Layout;
    int Copies;
    bool Collate;
    QPrinter::DuplexMode Duplex;
    QPrinter::ColorMode Color;
    QPrinter::PaperSource Source;
    QPrinter::PageOrder Order;

    explicit PrinterState(const QPrinter& p)
        : Name(p.printerName()), Format(p.outputFormat()), FileName(p.outputFileName()),
          Layout(p.pageLayout()), Copies(p.copyCount()), Collate(p.collateCopies()), Duplex(p.duplex()),
          Color(p.colorMode()), Source(p.paperSource()), Order(p.pageOrder()) {}

    void RestoreTo(QPrinter& p) const {
        p.setOutputFormat(Format);
        if (Format == QPrinter::NativeFormat) p.setPrinterName(Name);
        p.setOutputFileName(FileName);
        p.setPageLayout(Layout);
        p.setCopyCount(Copies);
        p.setCollateCopies(Collate);
        p.setDuplex(Duplex);
        p.setColorMode(Color);
        p.setPaperSource(Source);
        p.setPageOrder(Order);
    }
};

} // namespace

QtPrinters::QtPrinters() : Printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {}

QtPrinters::~QtPrinters() = default;

bool QtPrinters::HasPrinter() {
    if (Printer->outputFormat() == QPrinter::PdfFormat && !Printer->outputFileName().isEmpty()) return true;
    const QStringList installed = QPrinterInfo::availablePrinterNames();
    if (installed.isEmpty() || Printer->outputFormat() != QPrinter::NativeFormat) return false;
    if (Printer->printerName().isEmpty()) {
        // No default printer: the first one installed serves until the settings choose another.
        const QString preferred = QPrinterInfo::defaultPrinterName();
        Printer->setPrinterName(preferred.isEmpty() ? installed.front() : preferred);
    }
    return !Printer->printerName().isEmpty();
}

std::unique_ptr<PrintSurface> QtPrinters::OpenPrinter() {
    // A file chosen as the printer is written like every other file: whole, or not at
    // all, on the printer's paper. So both roads to a PDF file give the same lines.
    if (Printer->outputFormat() == QPrinter::PdfFormat && !Printer->outputFileName().isEmpty())
        return std::make_unique<PdfFileSurface>(Printer->outputFileName(), Printer->pageLayout());
    return std::make_unique<PrinterSurface>(*Printer);
}

std::unique_ptr<PrintSurface> QtPrinters::OpenPdfFile(const QString& path) {
    const QPageLayout current = Printer->pageLayout();
    return std::make_unique<PdfFileSurface>(path,
                                            PdfFileSurface::SheetLayout(current.pageSize(), current.orientation()));
}

void QtPrinters::ShowPrinterDialog(QWidget* owner, bool& cancelled, int flags) {
    const PrinterState before(*Printer);
    QPrintDialog dialog(Printer.get(), owner);
    dialog.setWindowTitle(QStringLiteral("Printer settings"));
    // Only the choice of printer and its settings matter here: nothing is printed.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize;
    if (flags != 0) options |= QAbstractPrintDialog::PrintCollateCopies;
    dialog.setOptions(options);
    cancelled = dialog.exec() != QDialog::Accepted;
    if (cancelled) before.RestoreTo(*Printer);
}

} // namespace kel::qt
