#pragma once
// A small reader for rich-text (RTF) files, enough for the help file: paragraphs
// with alignment, indents and spacing; runs of text with bold, italic, underline,
// font size, colour and font. Everything else (pictures, tables' structure,
// style sheets, fields' instructions, unknown destinations) is skipped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

struct RtfColor {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;
    bool operator==(const RtfColor&) const = default;
};

struct RtfRun {
    std::string Text;  // UTF-8; '\n' marks a line break inside the paragraph, '\t' a tab
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = 24;          // font size in half points (24 = 12 pt)
    bool HasColor = false;        // false: the viewer's default text colour
    RtfColor Color;
    std::string FontName;         // empty: the viewer's default font
    bool FixedPitch = false;      // the font is a fixed-pitch (modern) font
};

enum class RtfAlign { Left, Center, Right, Justify };

struct RtfParagraph {
    std::vector<RtfRun> Runs;
    RtfAlign Align = RtfAlign::Left;
    int LeftIndent = 0;   // twips
    int FirstIndent = 0;  // twips, relative to LeftIndent
    int SpaceBefore = 0;  // twips
    int SpaceAfter = 0;   // twips

    std::string PlainText() const;
};

struct RtfDocument {
    std::vector<RtfParagraph> Paragraphs;
    std::string PlainText() const;  // paragraphs joined with '\n'
};

struct RtfReadResult {
    RtfDocument Document;
    // Empty when the input was read as rich text; otherwise why it could not be.
    std::string Error;
    // False when the input ended before its outermost group was closed; what was
    // read so far is in Document.
    bool Complete = true;
    // True when the document reached one of the size limits below; reading stopped
    // there and Document holds what came before.
    bool Truncated = false;
    bool Ok() const { return Error.empty(); }
};

// Limits that keep a damaged or hostile file from costing much: the reader's work
// and memory grow at most in step with the input, and the document it hands to a
// viewer stays small enough to show at once (the help file holds a few hundred
// paragraphs). Font and colour table entries past their limit are ignored.
inline constexpr int RtfMaxDepth = 200;                           // nested groups
inline constexpr std::size_t RtfMaxFileBytes = 16u * 1024 * 1024;  // 16 MiB
inline constexpr std::size_t RtfMaxParagraphs = 10000;
inline constexpr std::size_t RtfMaxRuns = 5000;                    // runs of text in all
inline constexpr std::size_t RtfMaxTextBytes = 256 * 1024;         // text, UTF-8
inline constexpr std::size_t RtfMaxTableEntries = 1000;            // fonts, colours

// Reads rich text from memory. Never throws on bad input.
RtfReadResult ParseRtf(std::string_view data);

// Reads the rich-text file at path (at most RtfMaxFileBytes).
// Error names the reason when the file cannot be opened or is not rich text.
RtfReadResult ReadRtfFile(const std::string& path);

} // namespace kel
