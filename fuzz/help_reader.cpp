// The help file's rich-text reader: any bytes give a document within the reader's limits
// whose text is sound UTF-8 (the viewer takes it as such), or a reason for refusing.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "help/RtfDocument.h"

namespace {

// Strict decoding: the lead byte gives the number of continuation bytes and the top bits of the
// code point, and each continuation byte adds six more. An empty string passes.
bool IsUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t c = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra, so that index must exist before the loop
        // reads it: a three-byte lead at 0 in a two-byte string gives 2 >= 2 and is refused.
        if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((t & 0xC0) != 0x80) return false;
            c = (c << 6) | (t & 0x3F);
        }
        // Smallest code point that needs each number of continuation bytes. C0 80 decodes to 0,
        // below 0x80, so it is refused as overlong; ED A0 80 decodes to 0xD800, a surrogate, and
        // is refused too.
        const char32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kel::RtfReadResult r = kel::ParseRtf(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.Ok()) {
        // A refusal must not hand out a half-built document.
        FUZZ_CHECK(r.Document.Paragraphs.empty());
        return 0;
    }
    FUZZ_CHECK(r.Document.Paragraphs.size() <= kel::RtfMaxParagraphs);
    // Totals over all paragraphs, because the limits on runs and text apply to the document as a
    // whole.
    std::size_t runs = 0, bytes = 0;
    for (const kel::RtfParagraph& p : r.Document.Paragraphs) {
        runs += p.Runs.size();
        for (const kel::RtfRun& run : p.Runs) {
            bytes += run.Text.size();
            FUZZ_CHECK(!run.Text.empty());
            FUZZ_CHECK(IsUtf8(run.Text));
            FUZZ_CHECK(IsUtf8(run.FontName));
            FUZZ_CHECK(run.HalfPoints > 0);
        }
        FUZZ_CHECK(p.LeftIndent >= 0 && p.SpaceBefore >= 0 && p.SpaceAfter >= 0);
    }
    FUZZ_CHECK(runs <= kel::RtfMaxRuns);
    FUZZ_CHECK(bytes <= kel::RtfMaxTextBytes);
    return 0;
}
