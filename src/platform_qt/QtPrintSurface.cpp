/*
 * Draws pages through one QPainter on a paged Qt device, turning positions in centimetres into
 * device pixels by the device's logical resolution. A document runs from BeginDocument through the
 * drawing calls to EndDocument, and the derived classes supply the device and the steps before and
 * after painting. A page break is only noted, and the next drawing call carries it out. The first
 * error is kept for good: after it nothing more is drawn and EndDocument returns false.
 */
#include "platform_qt/QtPrintSurface.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>

#include "files/SafeWrite.h"

namespace kel::qt {

namespace {
constexpr double CmPerInch = 2.54;
} // namespace

QtPrintSurface::~QtPrintSurface() { AbandonPainting(); }

// May run twice: a derived destructor calls it while its device still exists, since derived
// members go before the base destructor calls it again and finds the painter inactive.
void QtPrintSurface::AbandonPainting() {
    if (Painter.isActive()) Painter.end();
    Active = false;
}

// At 300 dots per inch, 600 pixels give 600 / 300 * 2.54 = 5.08 cm. A device that reports no
// resolution gives 0 instead of a division by zero.
double QtPrintSurface::Cm(double devicePixels, bool horizontal) const {
    const int dpi = horizontal ? Device->logicalDpiX() : Device->logicalDpiY();
    return dpi > 0 ? devicePixels / dpi * CmPerInch : 0;
}

// The inverse of Cm: 5.08 cm at 300 dots per inch give 600. The result stays fractional, and the
// painter takes it so.
double QtPrintSurface::Px(double cm, bool horizontal) const {
    const int dpi = horizontal ? Device->logicalDpiX() : Device->logicalDpiY();
    return cm / CmPerInch * dpi;
}

bool QtPrintSurface::BeginDocument() {
    if (Failed()) return false;
    if (!Prepare()) return false;
    if (!Painter.begin(Device)) {
        Fail(BeginError());
        return false;
    }
    Active = true;
    // The device starts with its first page open, so newPage is needed only from the second sheet
    // on.
    PageCount = 1;
    PageBreakPending = false;
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Size and weight set before the document began live only in Font until now.
    Painter.setFont(Font);
    return true;
}

bool QtPrintSurface::EndDocument() {
    // A page break that nothing followed is simply dropped: no empty sheet.
    PageBreakPending = false;
    bool painterOk = true;
    if (Active) {
        // Ending the painter completes the device's output, so it must come before Finish, which
        // for a PDF takes the finished bytes.
        painterOk = Painter.end();
        Active = false;
    }
    if (!Finish(painterOk && !Failed())) return false;
    return !Failed();
}

// Repeated calls with no drawing between them leave one break: Line, NewPage, NewPage, Text makes
// two sheets.
void QtPrintSurface::NewPage() {
    if (Active) PageBreakPending = true;
}

bool QtPrintSurface::ReadyToDraw() {
    if (!Active || Failed()) return false;
    if (PageBreakPending) {
        PageBreakPending = false;
        if (!Device->newPage()) {
            Fail(QStringLiteral("A new page could not be started."));
            return false;
        }
        ++PageCount;
    }
    return true;
}

double QtPrintSurface::PrintableWidth() const { return Cm(Device->width(), true); }
double QtPrintSurface::PrintableHeight() const { return Cm(Device->height(), false); }

// Not converted from centimetres: a width of 3 is about 0.25 mm at 300 dots per inch and half that
// at 600.
void QtPrintSurface::SetLineWidth(int devicePixels) { LineWidth = devicePixels; }

void QtPrintSurface::Line(double x1, double y1, double x2, double y2) {
    if (!ReadyToDraw()) return;
    // Square ends close the corners where thick lines meet.
    Painter.setPen(QPen(Qt::black, LineWidth, Qt::SolidLine, Qt::SquareCap));
    Painter.drawLine(QPointF(Px(x1, true), Px(y1, false)), QPointF(Px(x2, true), Px(y2, false)));
}

void QtPrintSurface::SetFontSize(double points) {
    // A size of zero or less is ignored and the previous one stays.
    if (points > 0) Font.setPointSizeF(points);
    if (Active) Painter.setFont(Font);
}

void QtPrintSurface::SetFontBold(bool bold) {
    Font.setBold(bold);
    if (Active) Painter.setFont(Font);
}

// Measured for Device, not the screen, so that the width agrees with what Text draws there. No
// document need be open.
double QtPrintSurface::TextWidth(const std::string& text) {
    const QFontMetricsF metrics(Font, Device);
    return Cm(metrics.horizontalAdvance(QString::fromStdString(text)), true);
}

// The height is the font's ascent plus descent, so it is the same for every text.
double QtPrintSurface::TextHeight(const std::string&) {
    const QFontMetricsF metrics(Font, Device);
    return Cm(metrics.height(), false);
}

void QtPrintSurface::Text(double x, double y, const std::string& text) {
    if (!ReadyToDraw()) return;
    const QFontMetricsF metrics(Font, Device);
    // Grey light enough to tell from the black, dark enough to read on any printer.
    Painter.setPen(Light ? QColor(128, 128, 128) : QColor(Qt::black));
    // The caller's y is the top of the text, but drawText wants the baseline. With y at 300 pixels
    // and an ascent of 40, the baseline is at 340.
    Painter.drawText(QPointF(Px(x, true), Px(y, false) + metrics.ascent()), QString::fromStdString(text));
}

// --- the printer

PrinterSurface::PrinterSurface(QPrinter& printer) : Printer(printer) { SetDevice(&Printer); }

PrinterSurface::~PrinterSurface() {
    // Painting that never reached EndDocument is dropped rather than sent.
    if (Painting()) Printer.abort();
    // Must follow the check and the abort above: it clears Active, and ending the painter first
    // would complete the job.
    AbandonPainting();
}

QString PrinterSurface::BeginError() const {
    const QString name = Printer.printerName().isEmpty() ? QStringLiteral("the printer") : Printer.printerName();
    if (Printer.outputFormat() == QPrinter::PdfFormat && !Printer.outputFileName().isEmpty())
        return QStringLiteral("Printing could not start: the file \"%1\" could not be opened for writing.")
            .arg(QDir::toNativeSeparators(Printer.outputFileName()));
    return QStringLiteral("Printing could not start on %1. Check that it is switched on and connected.")
        .arg(name);
}

// An earlier, more exact error, such as a page that could not be started, is kept, because Fail
// stores only the first.
bool PrinterSurface::Finish(bool painterOk) {
    if (!painterOk || Printer.printerState() == QPrinter::Error) {
        Fail(QStringLiteral("The printer reported an error: the puzzles may not have been printed."));
        return false;
    }
    return true;
}

// --- a PDF file

QPageLayout PdfFileSurface::SheetLayout(const QPageSize& paper, QPageLayout::Orientation orientation) {
    return QPageLayout(paper.isValid() ? paper : QPageSize(QPageSize::A4), orientation,
                       QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

PdfFileSurface::PdfFileSurface(const QString& path, const QPageLayout& layout)
    : Path(path), Document(std::make_unique<QBuffer>()) {
    // The writer keeps a plain pointer to the buffer. Writer is declared after Document, so it is
    // destroyed first.
    Writer = std::make_unique<QPdfWriter>(Document.get());
    Writer->setResolution(Resolution);
    Writer->setPageLayout(layout);
    Writer->setCreator(QStringLiteral("Kelmora"));
    Writer->setTitle(QStringLiteral("Puzzles"));
    SetDevice(Writer.get());
}

PdfFileSurface::~PdfFileSurface() {
    // An unfinished document is dropped: the file is never touched.
    AbandonPainting();
}

bool PdfFileSurface::Prepare() {
    if (!Document->open(QIODevice::WriteOnly)) {
        Fail(QStringLiteral("The file \"%1\" could not be written: %2")
                 .arg(QDir::toNativeSeparators(Path), Document->errorString()));
        return false;
    }
    return true;
}

QString PdfFileSurface::BeginError() const {
    return QStringLiteral("The file \"%1\" could not be written.").arg(QDir::toNativeSeparators(Path));
}

bool PdfFileSurface::Finish(bool painterOk) {
    // The buffer is closed if Prepare failed or no document was begun; the file is then left
    // alone.
    if (!Document->isOpen()) return false;
    Document->close();
    if (!painterOk) {
        Fail(QStringLiteral("The file \"%1\" could not be written.").arg(QDir::toNativeSeparators(Path)));
        return false;
    }
    // The buffer keeps its bytes after closing. They are passed with their length, as PDF data may
    // contain zero bytes.
    const QByteArray& bytes = Document->data();
    const FileWriteResult written =
        WriteFileSafely(QFile::encodeName(Path).toStdString(), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!written.Ok()) {
        Fail(QStringLiteral("The file \"%1\" could not be written: %2.")
                 .arg(QDir::toNativeSeparators(Path), QString::fromStdString(written.Error)));
        return false;
    }
    return true;
}

} // namespace kel::qt
