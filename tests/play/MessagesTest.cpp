// The words the game and kelmora-cli choose for what the layers below found.
#include <gtest/gtest.h>

#include <string>

#include "play/Messages.h"

namespace kel::test {
namespace {

// The question is the hint's own text, a line break and a fixed ending, so filling in Text is
// enough here. The constant is compared with STREQ, which looks at the characters and not at the
// addresses.
TEST(Messages, TheHintsQuestionFollowsItsReason) {
    CellHint hint;
    hint.Text = "Row 2 column 3 could only be 7";
    EXPECT_EQ(HintQuestion(hint), "Row 2 column 3 could only be 7\r\nPut number in place ?");
    EXPECT_STREQ(NoHintMessage, "I'm sorry, but i dont have any hints");
}

TEST(Messages, EveryCountHasItsWordsAndSentence) {
    struct Case {
        SolutionsCounted Count;
        const char* Words;
        const char* Sentence;
    };
    // The sentences here are asked for without a number of seconds, so the undecided one names no
    // time limit.
    const Case cases[] = {
        {SolutionsCounted::None, "no", "This puzzle has no solution"},
        {SolutionsCounted::One, "1", "This puzzle has 1 solution"},
        {SolutionsCounted::Two, "2", "This puzzle has 2 solutions"},
        {SolutionsCounted::MoreThanTwo, "more than 2", "This puzzle has more than 2 solutions"},
        {SolutionsCounted::Undecided, "undecided", "Kelmora could not decide how many solutions this puzzle has"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SolutionsWords(c.Count), c.Words);
        EXPECT_EQ(SolutionsSentence(c.Count), c.Sentence);
    }
    // Only an undecided count says how long it was given.
    EXPECT_EQ(SolutionsSentence(SolutionsCounted::Undecided, 3),
              "Kelmora could not decide within 3 seconds how many solutions this puzzle has");
    // A decided count ignores the seconds: 3 is passed, yet the sentence is the same as in the
    // table.
    EXPECT_EQ(SolutionsSentence(SolutionsCounted::One, 3), "This puzzle has 1 solution");
    EXPECT_EQ(UndecidedText(4),
              "Kelmora could not decide within 4 seconds whether your entries can still lead to a solution");
    // Zero seconds means that no limit is to be named, so the words "within ... seconds" drop out
    // instead of reading "within 0 seconds".
    EXPECT_EQ(UndecidedText(0), "Kelmora could not decide whether your entries can still lead to a solution");
}

TEST(Messages, AGradingsReportNamesTheLevelThenTheCount) {
    // The level's name is taken from NameOf, so renaming a level does not break this test. The
    // second line follows the rule for counts: a decided one goes without a time, an undecided one
    // names its 5 seconds.
    EXPECT_EQ(GradeReportText(Level::Easy, SolutionsCounted::One, 0),
              "Puzzle scaled as level " + std::string(NameOf(Level::Easy)) + "\r\nThis puzzle has 1 solution");
    EXPECT_EQ(GradeReportText(Level::Hardest, SolutionsCounted::Undecided, 5),
              "Puzzle scaled as level " + std::string(NameOf(Level::Hardest)) +
                  "\r\nKelmora could not decide within 5 seconds how many solutions this puzzle has");
}

TEST(Messages, FillBookQuestionHasTheFourLinesOfTheWarning) {
    // The four lines are one string with three line breaks between them and none at the end.
    EXPECT_STREQ(FillBookQuestion,
                 "This option will fill the book until 15 puzzles of every level is reached\r\n"
                 "it will do that for the active GRIDSIZE\r\n"
                 "WARNING. This can take a long time (especially by 4x4)\r\n"
                 "Do you like to continue");
}

} // namespace
} // namespace kel::test
