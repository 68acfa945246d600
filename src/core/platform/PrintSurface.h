#pragma once
#include <string>

namespace kel {

// A printer, or a file that stands in for one, measured in centimetres on the
// printable area of the page: origin at its top left, x to the right, y downwards.
//
// A document runs from BeginDocument to EndDocument. NewPage starts the next
// sheet; a page break that nothing is drawn after does not add a sheet, so a
// NewPage directly before EndDocument leaves no empty page behind.
//
// Errors: a failed BeginDocument or EndDocument returns false and ErrorText
// says what went wrong, in words the player can read. Drawing calls on a
// surface that failed are ignored.
class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    virtual bool BeginDocument() = 0;
    virtual bool EndDocument() = 0;
    virtual void NewPage() = 0;

    // Size of the printable area in centimetres.
    virtual double PrintableWidth() const = 0;
    virtual double PrintableHeight() const = 0;

    // Width of the solid lines drawn from now on, in device pixels.
    virtual void SetLineWidth(int devicePixels) = 0;
    // A black straight line between two points.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;

    // The font of the next text measured or printed; the face is the surface's own.
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    // Texts printed from now on in a light grey (true) or in black (false, the start).
    virtual void SetTextLight(bool light) = 0;
    virtual double FontSize() const = 0;
    // Extent of a text in the current font, in centimetres.
    virtual double TextWidth(const std::string& text) = 0;
    virtual double TextHeight(const std::string& text) = 0;
    // Prints a text with its top-left corner at (x, y).
    virtual void Text(double x, double y, const std::string& text) = 0;

    virtual std::string ErrorText() const = 0;
};

} // namespace kel
