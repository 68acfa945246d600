#pragma once
// A main window on its own state with recording message boxes, progress window and
// file dialogs, a printer that records what is drawn (or writes real PDF files),
// and a scratch folder holding the puzzle book.
#include <QApplication>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "book/PuzzleBook.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeProgress.h"
#include "fakes/RecordingPrintSurface.h"
#include "platform_qt/QtPrinters.h"
#include "support/MainWindowBase.h"
#include "support/TempFolder.h"
#include "platform_qt/PrinterAccess.h"

namespace kel::test {

// Hands the fake printer's recorder to PrintAll; notes in the progress log when the
// document begins, so a test sees which window was up around the printing.
class ForwardingSurface final : public PrintSurface {
public:
    ForwardingSurface(RecordingPrintSurface& to, FakeProgress& progress) : To(to), Progress(progress) {}
    bool BeginDocument() override {
        Progress.Events.push_back("begin document");
        return To.BeginDocument();
    }
    bool EndDocument() override { return To.EndDocument(); }
    void NewPage() override { To.NewPage(); }
    double PrintableWidth() const override { return To.PrintableWidth(); }
    double PrintableHeight() const override { return To.PrintableHeight(); }
    void SetLineWidth(int px) override { To.SetLineWidth(px); }
    void Line(double a, double b, double c, double d) override { To.Line(a, b, c, d); }
    void SetFontSize(double p) override { To.SetFontSize(p); }
    void SetFontBold(bool b) override { To.SetFontBold(b); }
    void SetTextLight(bool light) override { To.SetTextLight(light); }
    double FontSize() const override { return To.FontSize(); }
    double TextWidth(const std::string& t) override { return To.TextWidth(t); }
    double TextHeight(const std::string& t) override { return To.TextHeight(t); }
    void Text(double x, double y, const std::string& t) override { To.Text(x, y, t); }
    std::string ErrorText() const override { return To.ErrorText(); }

private:
    RecordingPrintSurface& To;
    FakeProgress& Progress;
};

class FakePrinters final : public ui::PrinterAccess {
public:
    explicit FakePrinters(FakeProgress& progress) : Progress(progress) {}

    bool Installed = true;
    RecordingPrintSurface Printer;  // what reached "the printer"
    int PrinterOpened = 0;
    std::vector<std::string> PdfPaths;  // files asked for, in order
    bool RealPdf = true;                // PDF files are written by the game's own writer
    struct DialogCall {
        QWidget* Owner;
        int Flags;
    };
    std::vector<DialogCall> DialogCalls;

    bool HasPrinter() override { return Installed; }
    std::unique_ptr<PrintSurface> OpenPrinter() override {
        ++PrinterOpened;
        return std::make_unique<ForwardingSurface>(Printer, Progress);
    }
    std::unique_ptr<PrintSurface> OpenPdfFile(const QString& path) override {
        PdfPaths.push_back(path.toStdString());
        if (RealPdf) return Real.OpenPdfFile(path);
        return std::make_unique<ForwardingSurface>(Printer, Progress);
    }
    void ShowPrinterDialog(QWidget* owner, bool& cancelled, int flags) override {
        DialogCalls.push_back({owner, flags});
        cancelled = true;
    }

private:
    FakeProgress& Progress;
    qt::QtPrinters Real;
};

class PrintFixture : public MainWindowBase {
protected:
    void SetUp() override {
        ui::ShellServices s = FakeServices();
        s.cancellableProgress = &Progress;
        s.fileDialogs = &Dialogs;
        s.printers = &Printers;
        Services = s;
        MakeWindow(s);
        TheGame.book.BookPath = (Dir / "Kelmorabook.kbk").string();
        TheGame.random.Seed(20061214);
        Win->show();
    }
    void TearDown() override {
        Win.reset();
        QApplication::processEvents();
    }

    // A book with one puzzle for each of the given levels (digits) of the 9x9 grid, in the
    // sections the game takes from with its options (the sections of puzzles with one
    // solution by default; the usual ones with `oneSolution` false).
    void WriteBook(const std::string& levels) { WriteBook(levels, TheGame.options.OnlyOneSolution); }
    void WriteBook(const std::string& levels, bool oneSolution, const std::string& puzzle = Puzzle9) {
        std::ofstream out(TheGame.book.BookPath, std::ios::binary | std::ios::trunc);
        for (char d : levels) {
            out << "[" << PuzzleBook::BookSection(3, static_cast<kel::Level>(d - '0'), oneSolution) << "]\r\n";
            out << "1=" << PuzzleBook::EncodeBookValue(puzzle, "123456789") << "\r\n";
        }
    }

    std::string Path(const std::string& name) const { return (Dir / name).string(); }

    static int Givens(const std::string& p) {
        int n = 0;
        for (char c : p) n += c != '0';
        return n;
    }

    // An easy puzzle: 36 givens, solved by the first techniques.
    static inline const std::string Puzzle9 =
        "530070000600195000098000060800060003400803001700020006060000280000419005000080079";

    TempFolder Scratch;
    std::filesystem::path Dir = Scratch.Path;
    FakeFileDialogs Dialogs;
    FakePrinters Printers{Progress};
    ui::ShellServices Services;
};

} // namespace kel::test
