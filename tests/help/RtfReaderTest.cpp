/*
 * Checks the RTF reader on text in memory with ParseRtf and on files with ReadRtfFile. A result
 * carries an error or a document of paragraphs, each made of runs of text in one format; Complete
 * tells whether the closing brace was met and Truncated whether a size limit cut the document
 * short. The tests of formatting and characters go through Parse, which wraps a body in Header,
 * while those of damage and size hand over the whole text themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "help/RtfDocument.h"
#include "support/TempFolder.h"

namespace {

using kel::ParseRtf;
using kel::RtfAlign;
using kel::RtfDocument;

// Leaves the outer group open for Parse to close. The colour table begins with an empty entry, so
// \cf0 means the default colour and \cf1 the red 200, 0, 0.
const char* Header = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
                     "{\\colortbl ;\\red200\\green0\\blue0;\\red0\\green0\\blue255;}";

RtfDocument Parse(const std::string& body) {
    const auto r = ParseRtf(std::string(Header) + body + "}");
    // EXPECT and not ASSERT, because ASSERT returns without a value, which a function returning a
    // document cannot do.
    EXPECT_TRUE(r.Ok()) << r.Error;
    EXPECT_TRUE(r.Complete);
    return r.Document;
}

TEST(RtfReader, ParagraphsAndCharacterFormatting) {
    const auto doc = Parse("\\pard\\qc\\sb120\\sa60\\fs36\\b Title\\b0\\par"
                           "\\pard\\li360\\fi-180 plain {\\i italic} \\ul under\\ulnone  "
                           "\\cf1 red\\cf0  {\\f1 mono}\\par last");
    ASSERT_EQ(doc.Paragraphs.size(), 3u);

    const auto& title = doc.Paragraphs[0];
    EXPECT_EQ(title.Align, RtfAlign::Center);
    EXPECT_EQ(title.SpaceBefore, 120);
    EXPECT_EQ(title.SpaceAfter, 60);
    ASSERT_EQ(title.Runs.size(), 1u);
    EXPECT_EQ(title.Runs[0].Text, "Title");
    EXPECT_TRUE(title.Runs[0].Bold);
    EXPECT_EQ(title.Runs[0].HalfPoints, 36);

    const auto& body = doc.Paragraphs[1];
    EXPECT_EQ(body.Align, RtfAlign::Left);
    EXPECT_EQ(body.LeftIndent, 360);
    EXPECT_EQ(body.FirstIndent, -180);
    EXPECT_EQ(body.PlainText(), "plain italic under red mono");
    // Finds the first run whose whole text matches, so it also checks that runs are split where
    // the format changes. A miss is recorded and a default run returned, so the checks after it
    // still run.
    auto runWith = [&](const std::string& text) {
        for (const auto& r : body.Runs)
            if (r.Text == text) return r;
        ADD_FAILURE() << "no run " << text;
        return kel::RtfRun{};
    };
    EXPECT_TRUE(runWith("italic").Italic);
    EXPECT_FALSE(runWith("italic").Bold) << "\\pard keeps character formatting, \\b0 ended bold";
    EXPECT_TRUE(runWith("under").Underline);
    const auto red = runWith("red");
    EXPECT_TRUE(red.HasColor);
    EXPECT_EQ(red.Color, (kel::RtfColor{200, 0, 0}));
    const auto mono = runWith("mono");
    EXPECT_EQ(mono.FontName, "Courier New");
    EXPECT_TRUE(mono.FixedPitch);
    EXPECT_FALSE(runWith(" ").HasColor) << "\\cf0 is the default colour";

    EXPECT_EQ(doc.Paragraphs[2].PlainText(), "last") << "text after the last \\par is kept";
}

TEST(RtfReader, SpecialCharacters) {
    struct Case {
        const char* Rtf;
        const char* Text;
    };
    const Case cases[] = {
        {"a\\'e9b", "a\xC3\xA9" "b"},                      // é via code page 1252
        {"\\'80", "\xE2\x82\xAC"},                          // euro sign
        {"\\u8364?x", "\xE2\x82\xAC" "x"},                  // \u with one fallback character
        {"\\uc2\\u8364\\'3f\\'3fx", "\xE2\x82\xAC" "x"},    // two fallback characters
        {"\\u-10179?\\u-8704?", "\xF0\x9F\x98\x80"},        // surrogate pair (U+1F600)
        {"\\{\\}\\\\", "{}\\"},
        {"a\\~b", "a\xC2\xA0" "b"},
        {"co\\-op", "coop"},
        {"\\emdash\\endash\\bullet", "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2"},
        {"\\lquote x\\rquote \\ldblquote y\\rdblquote", "\xE2\x80\x98x\xE2\x80\x99\xE2\x80\x9Cy\xE2\x80\x9D"},
        {"a\\tab b\\line c", "a\tb\nc"},
        {"wrapped\r\nline", "wrappedline"},
    };
    for (const auto& c : cases) {
        const auto doc = Parse(c.Rtf);
        EXPECT_EQ(doc.PlainText(), c.Text) << c.Rtf;
    }
}

TEST(RtfReader, SkipsUnknownWordsAndDestinations) {
    // An unknown word is skipped alone and the text after it stays, but an unknown group marked \*
    // goes with all it holds. Of the field only the result is kept. If the braces after \bin4 were
    // counted, they would close the document and its last word would be lost.
    const auto doc = Parse("{\\stylesheet{\\s0 Normal;}}{\\info{\\title Secret}}"
                           "{\\*\\generator Writer;}{\\*\\unknowndest hidden}"
                           "\\unknownword42 shown {\\pict\\wmetafile8 0102abcdef}"
                           "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}}"
                           "{\\header top}\\bin4 {}}x end");
    EXPECT_EQ(doc.PlainText(), "shown link end") << "\\bin4 skips the four bytes {}}x";
}

TEST(RtfReader, FormattingEndsWithItsGroup) {
    const auto doc = Parse("a{\\b\\i\\fs40 b{\\ul c}}d");
    ASSERT_EQ(doc.Paragraphs.size(), 1u);
    const auto& runs = doc.Paragraphs[0].Runs;
    // The runs are a, b, c and d: c inherits bold from the group around it and adds underline, and
    // d is back to the format of a.
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_FALSE(runs[0].Bold);
    EXPECT_TRUE(runs[1].Bold && runs[1].Italic && runs[1].HalfPoints == 40 && !runs[1].Underline);
    EXPECT_TRUE(runs[2].Bold && runs[2].Underline);
    EXPECT_FALSE(runs[3].Bold || runs[3].Italic || runs[3].Underline);
    // 24 half-points, or 12 points, is the size when no \fs word is in force.
    EXPECT_EQ(runs[3].HalfPoints, 24);
}

// Damaged or hostile input: every case must end quickly with a result, never a crash.
TEST(RtfReader, MalformedInput) {
    struct Case {
        std::string Name;
        std::string Data;
        bool Ok;
        bool Complete;
        std::string Text;  // checked when Ok
    };
    // 100000 open groups must give an error and no document, while 150 nested groups, each adding
    // one x, are still read.
    std::string deep = "{\\rtf1 ";
    for (int i = 0; i < 100000; ++i) deep += '{';
    std::string deepOk = "{\\rtf1 ";
    for (int i = 0; i < 150; ++i) deepOk += "{x";
    for (int i = 0; i < 150; ++i) deepOk += '}';
    deepOk += '}';
    const Case cases[] = {
        {"empty", "", false, true, ""},
        {"not rtf", "Hello, plain text\n", false, true, ""},
        {"closed early: the rest is ignored", "{\\rtf1 one}} two}", true, true, "one"},
        {"truncated in text", "{\\rtf1 {\\b bold} and more", true, false, "bold and more"},
        {"truncated after backslash", "{\\rtf1 text\\", true, false, "text"},
        {"truncated in hex", "{\\rtf1 a\\'e", true, false, "a"},
        {"truncated in word", "{\\rtf1 a\\pa", true, false, "a"},
        {"truncated in \\bin", "{\\rtf1 a\\bin999999 xyz", true, false, "a"},
        {"huge parameter", "{\\rtf1 \\fs99999999999999999999 \\li-99999999999999 \\uc99999 \\u99999999 ok}",
         true, true, "\xEF\xBF\xBD"},
        {"negative \\bin", "{\\rtf1 \\bin-5 ok}", true, true, "ok"},
        {"nesting too deep", deep, false, true, ""},
        {"nesting within the limit", deepOk, true, true, std::string(150, 'x')},
        {"zero byte", std::string("{\\rtf1 ab\0cd}", 12), false, true, ""},
        {"long control word", "{\\rtf1 \\" + std::string(5000, 'a') + " z}", true, true, "z"},
    };
    for (const auto& c : cases) {
        const auto r = ParseRtf(c.Data);
        EXPECT_EQ(r.Ok(), c.Ok) << c.Name << ": " << r.Error;
        // A failure must bring a reason and no half-read document; Complete and Text of such a row
        // are not compared.
        if (!c.Ok) {
            EXPECT_FALSE(r.Error.empty()) << c.Name;
            EXPECT_TRUE(r.Document.Paragraphs.empty()) << c.Name;
            continue;
        }
        EXPECT_EQ(r.Complete, c.Complete) << c.Name;
        EXPECT_EQ(r.Document.PlainText(), c.Text) << c.Name;
    }
}

TEST(RtfReader, BinaryGarbageNeverCrashes) {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. Odd rounds
    // begin with a valid opening, which takes the garbage past the reader's first check.
    std::mt19937 gen(7);
    for (int round = 0; round < 200; ++round) {
        std::string data = round % 2 ? "{\\rtf1 " : "";
        const int n = 1 + static_cast<int>(gen() % 4000);
        for (int i = 0; i < n; ++i) {
            // Lean towards the characters the reader treats specially.
            static const char special[] = "{}\\'*u0123456789-abf ;";
            data += gen() % 3 ? special[gen() % (sizeof special - 1)] : static_cast<char>(gen() & 0xFF);
        }
        const auto r = ParseRtf(data);
        // A raw round could by chance begin like RTF, so refusal is expected only where it does
        // not.
        if (round % 2 == 0 && data.rfind("{\\rtf", 0) != 0) {
            EXPECT_FALSE(r.Ok());
        }
        if (!r.Ok()) {
            EXPECT_TRUE(r.Document.Paragraphs.empty());
        }
    }
}

// Hostile input of the largest size read: the document stops at the reader's limits and
// keeps what came before them.
TEST(RtfReader, LargeDocumentsStopAtTheLimits) {
    struct Case {
        const char* Name;
        // A plain function pointer, so the lambdas in the table cannot capture. Only the fonts use
        // i: each piece then defines a new font number.
        std::string (*Piece)(int i);  // the i-th piece of the document's body
        bool Truncated;
    };
    const Case cases[] = {
        {"empty paragraphs", [](int) { return std::string("\\par "); }, true},
        {"runs of changing format", [](int) { return std::string("{\\b x}{\\i y}"); }, true},
        {"one long paragraph", [](int) { return std::string("words and more words "); }, true},
        // Table entries past the limit are dropped without a word; the text goes on.
        {"fonts", [](int i) { return "{\\fonttbl{\\f" + std::to_string(i) + " Sans;}}"; }, false},
        {"colours", [](int) { return std::string("{\\colortbl;\\red9;;;;}"); }, false},
        {"nested groups", [](int) { return std::string("{{{{}}}}"); }, false},
    };
    for (const Case& c : cases) {
        std::string data = "{\\rtf1 Start ";
        data.reserve(kel::RtfMaxFileBytes);
        // Stops 64 bytes short, which leaves room for the last piece and the closing text, so the
        // data stays within RtfMaxFileBytes.
        for (int i = 0; data.size() < kel::RtfMaxFileBytes - 64; ++i) data += c.Piece(i);
        data += "End}";
        const auto r = ParseRtf(data);
        ASSERT_TRUE(r.Ok()) << c.Name << ": " << r.Error;
        // Complete stays true even for a document cut at a limit; only Truncated tells of the cut.
        EXPECT_TRUE(r.Complete) << c.Name;
        EXPECT_EQ(r.Truncated, c.Truncated) << c.Name;
        const RtfDocument& doc = r.Document;
        EXPECT_LE(doc.Paragraphs.size(), kel::RtfMaxParagraphs) << c.Name;
        std::size_t runs = 0, bytes = 0;
        for (const auto& p : doc.Paragraphs) {
            runs += p.Runs.size();
            for (const auto& run : p.Runs) bytes += run.Text.size();
        }
        EXPECT_LE(runs, kel::RtfMaxRuns) << c.Name;
        EXPECT_LE(bytes, kel::RtfMaxTextBytes) << c.Name;
        const std::string text = doc.PlainText();
        EXPECT_EQ(text.rfind("Start", 0), 0u) << c.Name;
        if (!c.Truncated) {
            EXPECT_EQ(text.substr(text.size() - 3), "End") << c.Name;
        }
    }
}

class RtfFileTest : public ::testing::Test {
protected:
    kel::test::TempFolder Scratch;
    std::filesystem::path Dir = Scratch.Path;
};

TEST_F(RtfFileTest, ReadsAFileAndReportsFilesItCannotRead) {
    const auto good = Dir / "good.rtf";
    // The unnamed stream closes at the end of the statement, so the file is whole before it is
    // read.
    std::ofstream(good, std::ios::binary) << "{\\rtf1 {\\b Help}\\par}";
    const auto ok = kel::ReadRtfFile(good.string());
    EXPECT_TRUE(ok.Ok());
    EXPECT_EQ(ok.Document.PlainText(), "Help");

    EXPECT_NE(kel::ReadRtfFile((Dir / "missing.rtf").string()).Error.find("cannot be opened"), std::string::npos);
    EXPECT_NE(kel::ReadRtfFile(Dir.string()).Error.find("folder"), std::string::npos);
    EXPECT_NE(kel::ReadRtfFile("/dev/zero").Error.find("not an ordinary file"), std::string::npos);

    const auto big = Dir / "big.rtf";
    { std::ofstream(big, std::ios::binary) << "{\\rtf1 "; }
    // Only after the stream's block has closed the file is the size set, 10 bytes past the largest
    // that is read.
    std::filesystem::resize_file(big, kel::RtfMaxFileBytes + 10);  // sparse, made at once
    EXPECT_NE(kel::ReadRtfFile(big.string()).Error.find("too large"), std::string::npos);
}

TEST(RtfHelpFile, TheShippedHelpFileReadsCleanly) {
    const auto r = kel::ReadRtfFile(std::string(KELMORA_SOURCE_DIR) + "/resources/KelHelp.rtf");
    ASSERT_TRUE(r.Ok()) << r.Error;
    EXPECT_TRUE(r.Complete);
    const auto text = r.Document.PlainText();
    // Words the help text must keep; rewording the file so that one of them is gone fails here.
    for (const char* needle : {"Easy", "Hardest", "Options", "Hidden", "guess"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

} // namespace
