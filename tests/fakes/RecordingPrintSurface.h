#pragma once
#include <string>
#include <vector>

#include "platform/PrintSurface.h"

namespace kel::test {

// A print surface that records every line and text with the page it landed on.
// Text extents follow simple rules so a test can work out positions:
// width = characters × points × 0.02 cm, height = points × 0.035 cm.
class RecordingPrintSurface : public PrintSurface {
public:
    struct LineOp {
        int Page;
        double X1, Y1, X2, Y2;
        int Width;
    };
    struct TextOp {
        int Page;
        double X, Y;
        std::string Text;
        double Points;
        bool Bold;
        bool Light;  // light grey rather than black
    };

    double Width = 20, Height = 28;  // printable area, cm
    bool FailBegin = false, FailEnd = false;
    std::string Failure = "The printer is out of paper";

    int Begun = 0, Ended = 0, PageBreaks = 0;
    std::vector<LineOp> Lines;
    std::vector<TextOp> Texts;

    bool BeginDocument() override {
        ++Begun;
        Page = 1;
        return !FailBegin;
    }
    bool EndDocument() override {
        ++Ended;
        return !FailEnd;
    }
    void NewPage() override {
        ++PageBreaks;
        ++Page;
    }
    double PrintableWidth() const override { return Width; }
    double PrintableHeight() const override { return Height; }
    void SetLineWidth(int px) override { LineWidth = px; }
    void Line(double x1, double y1, double x2, double y2) override {
        Lines.push_back({Page, x1, y1, x2, y2, LineWidth});
    }
    void SetFontSize(double points) override { Points = points; }
    void SetFontBold(bool bold) override { Bold = bold; }
    void SetTextLight(bool light) override { Light = light; }
    double FontSize() const override { return Points; }
    double TextWidth(const std::string& text) override {
        return static_cast<double>(text.size()) * Points * 0.02;
    }
    double TextHeight(const std::string&) override { return Points * 0.035; }
    void Text(double x, double y, const std::string& text) override {
        Texts.push_back({Page, x, y, text, Points, Bold, Light});
    }
    std::string ErrorText() const override { return Failure; }

    // Pages that received anything: the sheets a printer would put out.
    int SheetsUsed() const {
        int last = 0;
        for (const auto& l : Lines) last = l.Page > last ? l.Page : last;
        for (const auto& t : Texts) last = t.Page > last ? t.Page : last;
        return last;
    }
    std::vector<TextOp> TextsStartingWith(const std::string& prefix) const {
        std::vector<TextOp> found;
        for (const auto& t : Texts)
            if (t.Text.rfind(prefix, 0) == 0) found.push_back(t);
        return found;
    }

private:
    int Page = 0;
    int LineWidth = 1;
    double Points = 10;
    bool Bold = false;
    bool Light = false;
};

} // namespace kel::test
