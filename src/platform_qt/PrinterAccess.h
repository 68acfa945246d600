#pragma once
// The printer as the windows see it: the current printer, a PDF file in its place
// when no printer is installed (its name comes from the file dialogs), and the
// printer settings dialog. The game uses
// platform_qt/QtPrinters; UI tests use a fake.

#include <QString>
#include <memory>

#include "platform/PrintSurface.h"

class QWidget;

namespace kel::ui {

class PrinterAccess {
public:
    virtual ~PrinterAccess() = default;
    // True when there is a printer to print on (an installed printer, or a file
    // chosen as the printer in the printer settings).
    virtual bool HasPrinter() = 0;
    // A surface on the current printer, with the settings last chosen.
    virtual std::unique_ptr<PrintSurface> OpenPrinter() = 0;
    // A surface that writes a PDF file, on the current printer's paper.
    virtual std::unique_ptr<PrintSurface> OpenPdfFile(const QString& path) = 0;
    // The printer settings: choice of printer, orientation, copies, duplex, paper.
    // The choice applies to the printer the next print uses. flags 0: the plain dialog.
    virtual void ShowPrinterDialog(QWidget* owner, bool& cancelled, int flags) = 0;
};

} // namespace kel::ui
