#pragma once
// The current printer of the game (a QPrinter kept for the whole run), the PDF
// file that stands in for it when no printer is installed, and the printer
// settings dialog built on Qt's print dialog.

#include <QPrinter>
#include <memory>

#include "platform_qt/PrinterAccess.h"

namespace kel::qt {

class QtPrinters final : public ui::PrinterAccess {
public:
    QtPrinters();
    ~QtPrinters() override;

    bool HasPrinter() override;
    std::unique_ptr<PrintSurface> OpenPrinter() override;
    std::unique_ptr<PrintSurface> OpenPdfFile(const QString& path) override;
    void ShowPrinterDialog(QWidget* owner, bool& cancelled, int flags) override;

    // The printer the next print uses.
    QPrinter& CurrentPrinter() { return *Printer; }

private:
    std::unique_ptr<QPrinter> Printer;
};

} // namespace kel::qt
