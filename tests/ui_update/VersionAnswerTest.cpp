// What a version file's body says about the own version: only a version number in the
// form the program writes, greater than the own one, is news of a newer version.
#include <gtest/gtest.h>
#include <string>

#include "ui/UpdateCheck.h"

namespace kel::test {
namespace {

using ui::CompareWithOwn;
using ui::VersionNews;

TEST(VersionAnswer, BodiesAgainstTheOwnVersion) {
    struct Case {
        const char* Name;
        std::string Body;
        VersionNews Expected;
    };
    const Case cases[] = {
        // Version numbers, compared part by part as numbers.
        {"equal", "1.2", VersionNews::NotNewer},
        {"older minor", "1.1", VersionNews::NotNewer},
        {"older major", "0.9", VersionNews::NotNewer},
        {"newer minor", "1.3", VersionNews::Newer},
        {"1.10 is after 1.9", "1.10", VersionNews::Newer},
        {"newer major", "2.0", VersionNews::Newer},
        {"newer major, lower minor", "2.1", VersionNews::Newer},
        {"third part on the own version", "1.2.1", VersionNews::Newer},
        {"third part zero", "1.2.0", VersionNews::NotNewer},
        {"third part on an older one", "1.1.9", VersionNews::NotNewer},
        {"widest part", "1.999999999", VersionNews::Newer},
        // White space around it is not part of the number.
        {"line break after", "1.3\r\n", VersionNews::Newer},
        {"spaces and tabs around", " \t1.2 \n", VersionNews::NotNewer},
        {"byte-order mark in front", "\xEF\xBB\xBF" "1.3\n", VersionNews::Newer},
        // Anything else tells nothing.
        {"empty", "", VersionNews::NoNews},
        {"only white space", " \r\n", VersionNews::NoNews},
        {"web page", "<!DOCTYPE html><html><body>Log in to the network 2.0</body></html>", VersionNews::NoNews},
        {"NUL bytes", std::string("1.3\0\0", 5), VersionNews::NoNews},
        {"NUL inside", std::string("1\0.3", 4), VersionNews::NoNews},
        {"huge", std::string(100 * 1024, '9'), VersionNews::NoNews},
        {"huge part", "1." + std::string(10, '9'), VersionNews::NoNews},
        {"status line", "HTTP/1.9999999", VersionNews::NoNews},
        {"letters in a part", "1.2.x", VersionNews::NoNews},
        {"leading zero", "01.3", VersionNews::NoNews},
        {"leading zero in the minor", "1.03", VersionNews::NoNews},
        {"one part", "2", VersionNews::NoNews},
        {"four parts", "1.2.3.4", VersionNews::NoNews},
        {"empty part", "1..3", VersionNews::NoNews},
        {"dot at the end", "1.3.", VersionNews::NoNews},
        {"dot in front", ".3", VersionNews::NoNews},
        {"sign", "+1.3", VersionNews::NoNews},
        {"negative", "-1.3", VersionNews::NoNews},
        {"v in front", "v1.3", VersionNews::NoNews},
        {"two lines", "1.3\n1.4", VersionNews::NoNews},
        {"space inside", "1. 3", VersionNews::NoNews},
        {"comma", "1,3", VersionNews::NoNews},
        {"full-width digits", "\xEF\xBC\x91.3", VersionNews::NoNews},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CompareWithOwn(c.Body, "1.2"), c.Expected);
    }
}

// The build's own version is one the comparison understands, or no answer could ever
// be news.
TEST(VersionAnswer, TheProgramsOwnVersionIsAVersionNumber) {
    ASSERT_TRUE(ui::ParseVersion(ProgramVersion).has_value());
    EXPECT_EQ(CompareWithOwn(ProgramVersion, ProgramVersion), VersionNews::NotNewer);
}

TEST(VersionAnswer, PartsAreReadAsNumbers) {
    EXPECT_EQ(ui::ParseVersion("1.10"), (ui::VersionNumber{1, 10, 0}));
    EXPECT_EQ(ui::ParseVersion("0.0"), (ui::VersionNumber{0, 0, 0}));
    EXPECT_EQ(ui::ParseVersion("12.3.45"), (ui::VersionNumber{12, 3, 45}));
}

} // namespace
} // namespace kel::test
