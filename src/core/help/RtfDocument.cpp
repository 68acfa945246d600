/*
 * Reads rich text into a list of paragraphs made of runs of equally formatted text. ReadRtfFile
 * loads a file of limited size and passes its bytes to ParseRtf, which lets one Parser walk over
 * them once. Loop splits the bytes into braces, control words and characters; Word changes the
 * current state, and characters end up in Text, which fills the pending paragraph until
 * EndParagraph moves it to the document. The formatting state is saved at an opening brace and
 * restored at the closing one. Reaching a size limit ends the reading but keeps what was gathered,
 * while a fatal fault discards it.
 */
#include "help/RtfDocument.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

namespace kel {

namespace {

// Windows code page 1252, bytes 0x80..0x9F (0 where the code page has no character).
constexpr std::array<char32_t, 32> Cp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0};

// Outside 0x80..0x9F the byte value is already the Unicode number. Within it the table decides:
// 0x93 gives U+201C, and 0x81, which has no character, gives U+FFFD.
char32_t FromCp1252(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) {
        const char32_t c = Cp1252High[b - 0x80];
        return c ? c : U'\uFFFD';
    }
    return b;
}

// Surrogates and numbers above 0x10FFFF become U+FFFD, so what is appended is valid UTF-8. For
// example, 0x2014 takes the three-byte branch and gives E2 80 94.
void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Decides where characters of the current group go: into the document, nowhere, or into the font
// or colour table being built.
enum class Destination { Text, Skip, FontTable, ColorTable };

// The defaults are also what \plain returns to. 24 half-points are 12 points, and font -1 matches
// no entry, as FinishFontEntry stores no negative numbers.
struct CharFormat {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = 24;
    int ColorIndex = 0;
    int Font = -1;
};

// Lengths are in twips, twentieths of a point; \pard returns to these defaults.
struct ParaFormat {
    RtfAlign Align = RtfAlign::Left;
    int LeftIndent = 0;
    int FirstIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
};

// Copied whole at an opening brace and put back at the closing one, so whatever a group changes
// here ends with the group.
struct GroupState {
    CharFormat Chr;
    ParaFormat Para;
    Destination Dest = Destination::Text;
    int UnicodeSkip = 1;  // \ucN: fallback characters after \uN
    bool FirstToken = true;  // nothing read yet in this group (destination words come first)
};

struct FontEntry {
    std::string Name;
    bool FixedPitch = false;
};

// Destinations whose text is not part of the document.
constexpr std::array<std::string_view, 40> SkippedDestinations = {
    "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf", "footer",
    "footerl", "footerr", "footerf", "footnote", "fldinst", "object", "objdata", "themedata",
    "colorschememapping", "datastore", "latentstyles", "listtable", "listoverridetable",
    "rsidtbl", "xmlnstbl", "generator", "mmathPr", "pgdsctbl", "revtbl", "filetbl",
    "bkmkstart", "bkmkend", "nonshppict", "shp", "shpinst", "private", "annotation",
    "atnid", "atnauthor", "comment", "txe", "xe"};

// The comparison is exact and case-sensitive. Word asks only for the first word of a group, so the
// same word later in a group does not hide text.
bool IsSkippedDestination(std::string_view word) {
    return std::find(SkippedDestinations.begin(), SkippedDestinations.end(), word) !=
           SkippedDestinations.end();
}

// Good for one Run: the document is moved out at the end and the counters are not reset. Data is
// only a view, so the bytes must outlive the parser, but the result holds its own copies.
class Parser {
public:
    explicit Parser(std::string_view data) : Data(data) {}

    RtfReadResult Run() {
        RtfReadResult result;
        std::size_t start = 0;
        if (Data.substr(0, 3) == "\xEF\xBB\xBF") start = 3;
        while (start < Data.size() &&
               (Data[start] == ' ' || Data[start] == '\r' || Data[start] == '\n' || Data[start] == '\t'))
            ++start;
        // Besides recognising the format, this ensures that Loop begins with an opening brace, so
        // Stack is filled before anything else is read.
        if (Data.substr(start, 5) != "{\\rtf") {
            result.Error = "it is not a rich-text (RTF) file: it does not begin with \"{\\rtf\"";
            return result;
        }
        Pos = start;
        const bool closed = Loop(result.Error);
        if (!result.Error.empty()) {
            result.Document = {};
            return result;
        }
        // The last paragraph often has no closing \par. The flag avoids an extra empty paragraph
        // when there was one.
        EndParagraph(/*onlyWhenText=*/true);
        result.Document = std::move(Doc);
        // Read only now, because the EndParagraph call above can still set Full.
        result.Truncated = Full;
        // A stop at a limit counts as complete, and Truncated reports it; Complete is false when
        // the data ran out before the outermost group was closed.
        result.Complete = closed || Full;
        return result;
    }

private:
    std::string_view Data;
    std::size_t Pos = 0;
    std::vector<GroupState> Stack;
    GroupState Cur;
    RtfDocument Doc;
    RtfParagraph Pending;
    std::map<int, FontEntry> Fonts;  // by the \fN number
    std::vector<std::optional<RtfColor>> Colors;
    // The document's size so far, against the limits of RtfDocument.h.
    std::size_t RunCount = 0;
    std::size_t TextBytes = 0;
    bool Full = false;  // a limit was reached: reading stops
    // Font and colour table building.
    int TableFont = -1;
    std::string TableFontName;
    bool TableFontFixed = false;
    RtfColor TableColor;
    bool TableColorSet = false;
    // This and the pending surrogate are kept outside GroupState: they concern the next few
    // characters, not a group.
    int SkipFallback = 0;  // characters still to skip after \uN
    int PendingHighSurrogate = 0;

    // Returns true when the outermost group was closed; sets error on fatal faults.
    bool Loop(std::string& error) {
        while (Pos < Data.size() && !Full) {
            const char c = Data[Pos];
            if (c == '{') {
                ++Pos;
                // Tested before the push, so Stack holds at most RtfMaxDepth states whatever the
                // input.
                if (Stack.size() >= static_cast<std::size_t>(RtfMaxDepth)) {
                    error = "its groups are nested too deeply (more than " +
                            std::to_string(RtfMaxDepth) + " levels)";
                    return false;
                }
                // Cur itself is left as it is, so the inner group starts with the formatting of
                // the outer one.
                Stack.push_back(Cur);
                Cur.FirstToken = true;
                // Fallback text does not reach across a brace, here or in CloseGroup; a short
                // fallback therefore cannot swallow text of another group.
                SkipFallback = 0;
            } else if (c == '}') {
                ++Pos;
                if (Stack.empty()) return true;  // cannot happen: the outer group ends the loop
                CloseGroup();
                if (Stack.empty()) return true;  // the document's outermost group is closed
            } else if (c == '\\') {
                ++Pos;
                ControlWord(error);
                if (!error.empty()) return false;
            } else if (c == '\r' || c == '\n') {
                // Line ends in the source are mere layout in RTF; paragraphs come from control
                // words.
                ++Pos;
            } else if (c == '\0') {
                // Zero bytes inside \bin data do not get here, as Word moves Pos past them.
                error = "it contains binary data (a zero byte at offset " + std::to_string(Pos) + ")";
                return false;
            } else {
                ++Pos;
                if (static_cast<unsigned char>(c) < 0x20) continue;  // other control characters
                Character(FromCp1252(static_cast<unsigned char>(c)), c);
            }
        }
        // Reached when the data ran out or a limit was hit; Run tells the two apart by Full.
        return false;
    }

    void CloseGroup() {
        // Has to come before Cur is replaced, since it depends on the inner group's destination.
        // It stores an entry that lacked its closing semicolon.
        if (Cur.Dest == Destination::FontTable) FinishFontEntry();
        const Destination inner = Cur.Dest;
        Cur = Stack.back();
        Stack.pop_back();
        // A font entry group inside the font table ends its entry.
        if (inner == Destination::FontTable && Cur.Dest == Destination::FontTable) FinishFontEntry();
        SkipFallback = 0;
    }

    // Reads a control word or symbol after the backslash.
    void ControlWord(std::string& error) {
        if (Pos >= Data.size()) return;  // a lone backslash at the end
        const char c = Data[Pos];
        if (!IsLetter(c)) {
            ++Pos;
            ControlSymbol(c);
            return;
        }
        std::string word;
        while (Pos < Data.size() && IsLetter(Data[Pos])) {
            // Longer words are cut but still read to their end, so the rest does not turn up as
            // text.
            if (word.size() < 32) word += Data[Pos];
            ++Pos;
        }
        bool hasParam = false;
        long long param = 0;
        bool negative = false;
        // A minus belongs to the number only when a digit follows; otherwise it stays in place and
        // is read as text.
        if (Pos < Data.size() && Data[Pos] == '-' && Pos + 1 < Data.size() && IsDigit(Data[Pos + 1])) {
            negative = true;
            ++Pos;
        }
        while (Pos < Data.size() && IsDigit(Data[Pos])) {
            hasParam = true;
            // Growth stops past this bound, so a long row of digits cannot overflow, yet the
            // digits are still consumed.
            if (param < 100000000000LL) param = param * 10 + (Data[Pos] - '0');
            ++Pos;
        }
        // One space only ends the word and is not text; a second one would be. "\fi-360 Text"
        // gives the word "fi", the number -360 and then "Text".
        if (Pos < Data.size() && Data[Pos] == ' ') ++Pos;
        // Brings the number into the range of int before the cast below; keeping to -2147483647
        // also lets it be negated.
        param = std::clamp(negative ? -param : param, -2147483647LL, 2147483647LL);
        Word(word, hasParam, static_cast<int>(param), error);
    }

    void ControlSymbol(char c) {
        switch (c) {
        case '\\': case '{': case '}':
            Character(static_cast<unsigned char>(c), c);
            break;
        // Zero as raw marks a character that did not come from a byte, so the tables cannot take
        // it for a semicolon.
        case '~': Character(0x00A0, 0); break;
        case '_': Character(0x2011, 0); break;
        case '-': ConsumeFallback(); break;  // optional hyphen: not shown
        case '\'': {
            int hi = Pos < Data.size() ? HexValue(Data[Pos]) : -1;
            // Without a hex digit nothing is produced, and Pos stays on the odd character, which
            // Loop then reads normally.
            if (hi < 0) break;
            ++Pos;
            int lo = Pos < Data.size() ? HexValue(Data[Pos]) : -1;
            if (lo < 0) break;
            ++Pos;
            const auto b = static_cast<unsigned char>(hi * 16 + lo);
            // The decoded byte is passed as raw too, so \'3b ends a table entry just as a plain
            // semicolon does.
            Character(FromCp1252(b), static_cast<char>(b));
            break;
        }
        case '*':
            // An optional destination we do not know: skip the whole group.
            Cur.Dest = Destination::Skip;
            break;
        case '\r': case '\n':
            // A backslash before a line end means \par. With CR LF only the CR is used up here,
            // and Loop passes over the LF.
            Paragraph();
            break;
        default:
            ConsumeFallback();
            break;
        }
        Cur.FirstToken = false;
    }

    // The order of the tests matters: binary data first, then skipped groups, new destinations,
    // the two tables and the fallback count. Only what is left acts on the document's text and
    // format.
    void Word(const std::string& w, bool hasParam, int param, std::string& error) {
        const bool first = Cur.FirstToken;
        Cur.FirstToken = false;
        // Switches work this way: "\b" has no number and turns bold on, "\b0" turns it off.
        const int on = hasParam ? param : 1;

        // Comes before the Skip test because pictures in skipped groups carry such data too;
        // braces among the raw bytes would otherwise open or close groups.
        if (w == "bin") {
            // Raw binary data follows; skip it.
            const std::size_t n = hasParam && param > 0 ? static_cast<std::size_t>(param) : 0;
            // The minimum keeps Pos within Data when the stated length exceeds what is there.
            Pos += std::min(n, Data.size() - Pos);
            return;
        }
        if (Cur.Dest == Destination::Skip) return;

        if (first && IsSkippedDestination(w)) {
            Cur.Dest = Destination::Skip;
            return;
        }
        if (w == "fonttbl") { Cur.Dest = Destination::FontTable; TableFont = -1; return; }
        if (w == "colortbl") {
            Cur.Dest = Destination::ColorTable;
            TableColorSet = false;
            TableColor = {};
            return;
        }
        if (Cur.Dest == Destination::FontTable) {
            // A new number first stores the entry before it, in case no semicolon or brace ended
            // that one.
            if (w == "f") { FinishFontEntry(); TableFont = param; TableFontName.clear(); TableFontFixed = false; }
            else if (w == "fmodern") TableFontFixed = true;
            return;
        }
        if (Cur.Dest == Destination::ColorTable) {
            // Clamped before the cast, as 256 would otherwise wrap round to 0.
            const auto v = static_cast<std::uint8_t>(std::clamp(param, 0, 255));
            if (w == "red") { TableColor.Red = v; TableColorSet = true; }
            else if (w == "green") { TableColor.Green = v; TableColorSet = true; }
            else if (w == "blue") { TableColor.Blue = v; TableColorSet = true; }
            return;
        }

        // The fallback text after \uN counts a control word as one character.
        if (SkipFallback > 0 && w != "u") {
            --SkipFallback;
            return;
        }

        if (w == "par" || w == "sect" || w == "page" || w == "row") { Paragraph(); return; }
        if (w == "line") { Text("\n"); return; }
        // With \row ending the paragraph, a table row becomes one paragraph with a tab after each
        // cell.
        if (w == "tab" || w == "cell") { Text("\t"); return; }
        if (w == "emdash") { Character(0x2014, 0); return; }
        if (w == "endash") { Character(0x2013, 0); return; }
        if (w == "bullet") { Character(0x2022, 0); return; }
        if (w == "lquote") { Character(0x2018, 0); return; }
        if (w == "rquote") { Character(0x2019, 0); return; }
        if (w == "ldblquote") { Character(0x201C, 0); return; }
        if (w == "rdblquote") { Character(0x201D, 0); return; }
        if (w == "emspace" || w == "enspace" || w == "qmspace") { Character(' ', ' '); return; }
        if (w == "uc") { Cur.UnicodeSkip = std::clamp(param, 0, 16); return; }
        if (w == "u") {
            if (!hasParam) return;
            // RTF writes these numbers as signed 16-bit values, so codes from 0x8000 up appear
            // negative: -3913 + 65536 = 61623, which is 0xF0B7.
            int code = param < 0 ? param + 65536 : param;
            if (code < 0 || code > 0xFFFF) code = 0xFFFD;
            UnicodeChar(static_cast<char32_t>(code));
            SkipFallback = Cur.UnicodeSkip;
            return;
        }

        // Character formatting.
        if (w == "plain") { Cur.Chr = CharFormat{}; return; }
        if (w == "b") { Cur.Chr.Bold = on != 0; return; }
        if (w == "i") { Cur.Chr.Italic = on != 0; return; }
        if (w == "ulnone") { Cur.Chr.Underline = false; return; }
        if (w.rfind("ul", 0) == 0 && w != "ulc") { Cur.Chr.Underline = on != 0; return; }
        // A missing, zero or negative size falls back to the default of 24.
        if (w == "fs") { Cur.Chr.HalfPoints = hasParam && param > 0 ? std::min(param, 3276) : 24; return; }
        if (w == "cf") { Cur.Chr.ColorIndex = std::max(0, param); return; }
        if (w == "f") { Cur.Chr.Font = param; return; }

        // Paragraph formatting.
        if (w == "pard") { Cur.Para = ParaFormat{}; return; }
        if (w == "ql") { Cur.Para.Align = RtfAlign::Left; return; }
        if (w == "qc") { Cur.Para.Align = RtfAlign::Center; return; }
        if (w == "qr") { Cur.Para.Align = RtfAlign::Right; return; }
        if (w == "qj") { Cur.Para.Align = RtfAlign::Justify; return; }
        if (w == "li") { Cur.Para.LeftIndent = std::clamp(param, 0, 31680); return; }
        // May be negative, unlike the left indent: that is how a hanging first line is expressed.
        if (w == "fi") { Cur.Para.FirstIndent = std::clamp(param, -31680, 31680); return; }
        if (w == "sb") { Cur.Para.SpaceBefore = std::clamp(param, 0, 31680); return; }
        if (w == "sa") { Cur.Para.SpaceAfter = std::clamp(param, 0, 31680); return; }
        (void)error;  // every other control word is ignored
    }

    // Does nothing while no entry is open and closes the entry when done, so it may be called more
    // often than needed. In "{\f0\fmodern Courier New;}" the semicolon stores the font and the
    // brace then finds TableFont at -1.
    void FinishFontEntry() {
        if (TableFont < 0) return;
        std::string name = TableFontName;
        while (!name.empty() && (name.back() == ' ' || name.back() == ';')) name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        // With a full table, a number already known can still be given a new entry; only new
        // numbers are dropped.
        if (Fonts.size() < RtfMaxTableEntries || Fonts.count(TableFont)) Fonts[TableFont] = {name, TableFontFixed};
        TableFont = -1;
        TableFontName.clear();
        TableFontFixed = false;
    }

    // Returns null for a number the table lacks, which Text treats as a run without a font name.
    const FontEntry* FontOf(int number) const {
        const auto it = Fonts.find(number);
        return it == Fonts.end() ? nullptr : &it->second;
    }

    // For symbols that yield no text of their own: they still count as one character of the
    // fallback.
    void ConsumeFallback() {
        if (SkipFallback > 0) --SkipFallback;
    }

    // One character of text in the current destination. raw is the byte as read
    // (0 for characters that came from control words), used by the tables.
    void Character(char32_t c, char raw) {
        Cur.FirstToken = false;
        switch (Cur.Dest) {
        case Destination::Skip:
            return;
        case Destination::FontTable:
            // Compares the byte rather than the character, so only a semicolon that was in the
            // data ends the entry.
            if (raw == ';') FinishFontEntry();
            else if (TableFont >= 0 && TableFontName.size() < 200) AppendUtf8(TableFontName, c);
            return;
        case Destination::ColorTable:
            if (raw == ';') {
                if (Colors.size() < RtfMaxTableEntries)
                    Colors.push_back(TableColorSet ? std::optional<RtfColor>(TableColor) : std::nullopt);
                TableColor = {};
                TableColorSet = false;
            }
            return;
        case Destination::Text:
            break;
        }
        // Tested after the tables, so a pending count affects document text only.
        if (SkipFallback > 0) {
            --SkipFallback;
            return;
        }
        std::string s;
        AppendUtf8(s, c);
        Text(s);
    }

    void UnicodeChar(char32_t c) {
        if (Cur.Dest != Destination::Text) return;
        if (c >= 0xD800 && c <= 0xDBFF) {
            PendingHighSurrogate = static_cast<int>(c);
            return;
        }
        if (c >= 0xDC00 && c <= 0xDFFF) {
            if (PendingHighSurrogate == 0) c = 0xFFFD;
            else c = 0x10000 + ((static_cast<char32_t>(PendingHighSurrogate) - 0xD800) << 10) + (c - 0xDC00);
        }
        PendingHighSurrogate = 0;
        std::string s;
        AppendUtf8(s, c);
        Text(s);
    }

    void Text(const std::string& s) {
        if (Cur.Dest != Destination::Text || Full) return;
        // A piece is taken whole or not at all, so the limit cannot cut a UTF-8 sequence in two.
        if (TextBytes + s.size() > RtfMaxTextBytes) {
            Full = true;
            return;
        }
        const CharFormat& f = Cur.Chr;
        const RtfColor* color = nullptr;
        const int ci = f.ColorIndex;
        // Index 0, an index beyond the table and an empty entry all mean that the run has no
        // colour of its own.
        if (ci > 0 && static_cast<std::size_t>(ci) < Colors.size() && Colors[static_cast<std::size_t>(ci)])
            color = &*Colors[static_cast<std::size_t>(ci)];
        const FontEntry* font = FontOf(f.Font);
        static const std::string noName;
        const std::string& fontName = font ? font->Name : noName;
        const bool fixed = font && font->FixedPitch;

        auto& runs = Pending.Runs;
        if (!runs.empty()) {
            RtfRun& last = runs.back();
            // Compares the colour and font found, not their numbers, so two font numbers with the
            // same name and pitch share a run. Joining keeps text that arrives one character at a
            // time from making one run each.
            if (last.Bold == f.Bold && last.Italic == f.Italic && last.Underline == f.Underline &&
                last.HalfPoints == f.HalfPoints && last.HasColor == (color != nullptr) &&
                (!color || last.Color == *color) && last.FontName == fontName && last.FixedPitch == fixed) {
                last.Text += s;
                TextBytes += s.size();
                return;
            }
        }
        // Counts runs over the whole document, not per paragraph; joining an existing run is still
        // possible at the limit.
        if (RunCount >= RtfMaxRuns) {
            Full = true;
            return;
        }
        RtfRun run;
        run.Bold = f.Bold;
        run.Italic = f.Italic;
        run.Underline = f.Underline;
        run.HalfPoints = f.HalfPoints;
        if (color) {
            run.HasColor = true;
            run.Color = *color;
        }
        run.FontName = fontName;
        run.FixedPitch = fixed;
        run.Text = s;
        runs.push_back(std::move(run));
        ++RunCount;
        TextBytes += s.size();
    }

    void Paragraph() {
        if (Cur.Dest != Destination::Text) return;
        // Empty paragraphs are kept here, so blank lines of the document survive.
        EndParagraph(false);
    }

    // The paragraph takes the format in force when it ends, not the one at its first character.
    void EndParagraph(bool onlyWhenText) {
        if (onlyWhenText && Pending.Runs.empty()) return;
        if (Doc.Paragraphs.size() >= RtfMaxParagraphs) {
            Full = true;
            return;
        }
        Pending.Align = Cur.Para.Align;
        Pending.LeftIndent = Cur.Para.LeftIndent;
        Pending.FirstIndent = Cur.Para.FirstIndent;
        Pending.SpaceBefore = Cur.Para.SpaceBefore;
        Pending.SpaceAfter = Cur.Para.SpaceAfter;
        Doc.Paragraphs.push_back(std::move(Pending));
        // A moved-from object has no defined content, so the next paragraph starts from a fresh
        // one.
        Pending = {};
    }
};

} // namespace

std::string RtfParagraph::PlainText() const {
    std::string s;
    for (const auto& r : Runs) s += r.Text;
    return s;
}

// Line feeds stand between paragraphs only, with none after the last. A \line inside a paragraph
// is a line feed as well, so the two cannot be told apart in the result.
std::string RtfDocument::PlainText() const {
    std::string s;
    for (std::size_t i = 0; i < Paragraphs.size(); ++i) {
        if (i) s += '\n';
        s += Paragraphs[i].PlainText();
    }
    return s;
}

RtfReadResult ParseRtf(std::string_view data) { return Parser(data).Run(); }

RtfReadResult ReadRtfFile(const std::string& path) {
    RtfReadResult result;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A missing file or a failed status call passes on to fopen, whose error then gives the
    // reason.
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // Folders, pipes and devices: never opened, so nothing can block or run forever.
        result.Error = std::filesystem::is_directory(status) ? "it is a folder, not a file"
                                                             : "it is not an ordinary file";
        return result;
    }
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    errno = 0;
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        result.Error = std::string("it cannot be opened (") + std::strerror(errno) + ")";
        return result;
    }
    std::string data;
    char buffer[65536];
    while (true) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        data.append(buffer, n);
        // Checked after each block, so memory use stays within the limit plus one buffer even if
        // the file grows while it is read.
        if (data.size() > RtfMaxFileBytes) {
            result.Error = "it is too large (more than " + std::to_string(RtfMaxFileBytes / (1024 * 1024)) +
                           " MB)";
            return result;
        }
        // A short block means either the end of the file or an error; ferror decides which.
        if (n < sizeof buffer) {
            if (std::ferror(file.get())) {
                result.Error = std::string("it cannot be read (") + std::strerror(errno) + ")";
                return result;
            }
            break;
        }
    }
    return ParseRtf(data);
}

} // namespace kel
