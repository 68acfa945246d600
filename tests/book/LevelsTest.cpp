/*
 * Checks that converting between levels, their numbers and their names agrees in both directions,
 * and that unknown input gives an empty optional.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "book/Levels.h"

namespace kel::test {
namespace {

// The numbers and names by which levels are stored and given stay tied to the same level.
TEST(Levels, NumbersAndNamesGoBothWays) {
    struct Case {
        int Number;
        std::string_view Name;
        Level Expected;
    };
    const Case cases[] = {
        {0, "Easy", Level::Easy}, {1, "Mild", Level::Mild},    {2, "Moderate", Level::Moderate},
        {3, "Difficult", Level::Difficult}, {4, "Hard", Level::Hard}, {5, "Harder", Level::Harder},
        {6, "Hardest", Level::Hardest},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelOf(c.Number), c.Expected) << c.Number;
        EXPECT_EQ(Number(c.Expected), c.Number);
        EXPECT_EQ(NameOf(c.Expected), c.Name);
        EXPECT_EQ(LevelNamed(c.Name), c.Expected) << c.Name;
        // The position in AllLevels must equal the level's number, so reordering that array fails
        // here.
        EXPECT_EQ(AllLevels[static_cast<size_t>(c.Number)], c.Expected);
    }
}

TEST(Levels, OnlyTheSevenNumbersAndNamesAreLevels) {
    // -1 and 7 lie just outside the valid range 0 to 6.
    for (const int number : {-1, 7, 100}) EXPECT_EQ(LevelOf(number), std::nullopt) << number;
    // Letter case is ignored when a name is looked up.
    EXPECT_EQ(LevelNamed("hard"), Level::Hard);
    EXPECT_EQ(LevelNamed("HARDEST"), Level::Hardest);
    // The whole text must match: a shared beginning, a trailing space or a number as text is
    // refused.
    for (const std::string_view text : {"", "Har", "Hardest ", "Easy1", "0"})
        EXPECT_EQ(LevelNamed(text), std::nullopt) << text;
}

} // namespace
} // namespace kel::test
