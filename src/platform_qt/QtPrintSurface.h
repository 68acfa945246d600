#pragma once
// Print surfaces over Qt's paged paint devices: the printer (QPrinter) and a
// PDF file (QPdfWriter). Positions in centimetres on the printable area; line
// widths in the device's own pixels; the font face is the application's.

#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <memory>

#include "platform/PrintSurface.h"

class QBuffer;
class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;

namespace kel::qt {

class QtPrintSurface : public PrintSurface {
public:
    ~QtPrintSurface() override;

    bool BeginDocument() override;
    bool EndDocument() override;
    void NewPage() override;
    double PrintableWidth() const override;
    double PrintableHeight() const override;
    void SetLineWidth(int devicePixels) override;
    void Line(double x1, double y1, double x2, double y2) override;
    void SetFontSize(double points) override;
    void SetFontBold(bool bold) override;
    void SetTextLight(bool light) override { Light = light; }
    double FontSize() const override { return Font.pointSizeF(); }
    double TextWidth(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    void Text(double x, double y, const std::string& text) override;
    std::string ErrorText() const override { return Error.toStdString(); }

    // Sheets begun so far (a page break with nothing after it does not count).
    int Pages() const { return PageCount; }

protected:
    QtPrintSurface() = default;
    void SetDevice(QPagedPaintDevice* device) { Device = device; }
    void Fail(const QString& error) {
        if (Error.isEmpty()) Error = error;
    }
    bool Failed() const { return !Error.isEmpty(); }
    // Stops painting without finishing the document (a derived surface calls it
    // before its device goes).
    void AbandonPainting();
    bool Painting() const { return Active; }
    // Called by BeginDocument before painting starts, and by EndDocument after it ended.
    virtual bool Prepare() { return true; }
    virtual bool Finish(bool painterOk) = 0;
    virtual QString BeginError() const = 0;

private:
    double Cm(double devicePixels, bool horizontal) const;
    double Px(double cm, bool horizontal) const;
    bool ReadyToDraw();

    QPagedPaintDevice* Device = nullptr;
    QPainter Painter;
    QFont Font;
    int LineWidth = 1;
    bool Light = false;
    bool Active = false;
    bool PageBreakPending = false;
    int PageCount = 0;
    QString Error;
};

// The printer: prints on the QPrinter it is given, which must outlive it.
class PrinterSurface final : public QtPrintSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;

protected:
    bool Finish(bool painterOk) override;
    QString BeginError() const override;

private:
    QPrinter& Printer;
};

// A PDF file standing in for the printer. The document is made in memory and written
// only once it is complete, through the program's one file writer (files/SafeWrite.h),
// so a failed print (a full disk included) never leaves a damaged file or spoils one
// that was there.
class PdfFileSurface final : public QtPrintSurface {
public:
    // Printer pixels of the file: 300 dots per inch.
    static constexpr int Resolution = 300;

    PdfFileSurface(const QString& path, const QPageLayout& layout);
    ~PdfFileSurface() override;

    // Paper and margins of a printer-like sheet: the layout's paper and orientation
    // with 5 mm margins.
    static QPageLayout SheetLayout(const QPageSize& paper, QPageLayout::Orientation orientation);

protected:
    bool Prepare() override;
    bool Finish(bool painterOk) override;
    QString BeginError() const override;

private:
    QString Path;
    std::unique_ptr<QBuffer> Document;
    std::unique_ptr<QPdfWriter> Writer;
};

} // namespace kel::qt
