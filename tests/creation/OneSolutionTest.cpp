// "Only puzzles with one solution": what the generator returns, where the book keeps such
// puzzles, and that the option off changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CreationTestSupport.h"
#include "book/IniFile.h"
#include "book/PuzzleBook.h"
#include "play/BookMessages.h"
#include "creation/BookFiller.h"
#include "creation/Generator.h"
#include "creation/Grading.h"
#include "fakes/FakeProgress.h"
#include "solver/SolutionCounter.h"
#include "support/TempFolder.h"

namespace kel::test {
namespace {

// Every level, several seeds: the puzzle has exactly one solution, and it is the grid it
// was made from.
TEST(OneSolutionOption, EveryPuzzleOfEveryLevelHasExactlyOneSolution) {
    for (int level = 0; level < LevelCount; ++level) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            Workbench w(3, seed * 31 + static_cast<std::uint64_t>(level));
            w.Settings.OnlyOneSolution = true;
            std::string p;
            do {
                p = CreatePuzzle(w.Ctx, static_cast<kel::Level>(level));
            } while (GradePuzzle(w.Ctx, p, GradeQuiet) != static_cast<kel::Level>(level));
            std::string solution;
            EXPECT_EQ(CountSolutions(p, 3, 2, &solution), 1) << "level " << level << ": " << p;
            EXPECT_TRUE(IsValidGrid(solution, 3));
        }
    }
}

TEST(OneSolutionOption, SixteenBySixteenPuzzlesHaveOneSolution) {
    for (const int level : {1, 3, 6}) {
        Workbench w(4, 7 + static_cast<std::uint64_t>(level));
        w.Settings.OnlyOneSolution = true;
        const std::string p = CreatePuzzle(w.Ctx, static_cast<kel::Level>(level));
        EXPECT_EQ(CountSolutions(p, 4, 2), 1) << "level " << level;
    }
}

// Off, the generator does not look at solutions: its hardest puzzles often have several.
TEST(OneSolutionOption, OffTheHardestPuzzlesMayHaveSeveralSolutions) {
    int several = 0;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Workbench w(3, seed);
        w.Settings.OnlyOneSolution = false;
        several += CountSolutions(CreatePuzzle(w.Ctx, kel::Level::Hardest), 3, 2) > 1;
    }
    EXPECT_GT(several, 0);
}

// The option is on for a new player: the same seeds give the hardest puzzles one solution each.
TEST(OneSolutionOption, OnByDefaultSoTheHardestPuzzlesHaveOneSolution) {
    EXPECT_TRUE(Options{}.OnlyOneSolution);
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        Workbench w(3, seed);
        EXPECT_EQ(CountSolutions(CreatePuzzle(w.Ctx, kel::Level::Hardest), 3, 2), 1) << "seed " << seed;
    }
}

struct BookCase {
    const char* name;
    std::string puzzle;
    bool optionOn;
    const char* section;  // where SaveInBook files it
};

// An easy puzzle (one solution) and the same with two swappable cells emptied (two).
const std::string kOne = "530070000600195000098000060800060003400803001700020006060000280000419005000080079";
std::string TwoSolutions() {
    // The solution of kOne with a rectangle a b / b a emptied: two rows of one band, two
    // columns of different stacks.
    std::string grid;
    CountSolutions(kOne, 3, 1, &grid);
    auto at = [&](int r, int c) -> char& { return grid[static_cast<size_t>(r * 9 + c)]; };
    for (int r1 = 0; r1 < 9; ++r1)
        for (int r2 = r1 + 1; r2 < (r1 / 3 + 1) * 3; ++r2)
            for (int c1 = 0; c1 < 9; ++c1)
                for (int c2 = (c1 / 3 + 1) * 3; c2 < 9; ++c2)
                    if (at(r1, c1) == at(r2, c2) && at(r1, c2) == at(r2, c1)) {
                        at(r1, c1) = at(r1, c2) = at(r2, c1) = at(r2, c2) = '0';
                        return grid;
                    }
    return grid;
}

class SaveWithTheOption : public ::testing::TestWithParam<BookCase> {};

TEST_P(SaveWithTheOption, FilesThePuzzleWhereItsSolutionsBelong) {
    const BookCase& c = GetParam();
    TempFolder folder;
    Workbench w(3);
    PuzzleBook book;
    book.InitBook(folder.Path.string(), w.Settings);
    w.Settings.OnlyOneSolution = c.optionOn;
    ASSERT_EQ(SaveInBookAndTell(w.Ctx, book, c.puzzle, true, w.Prompt), SaveResult::Saved);
    IniFile ini;
    const std::string section = std::string("3") + NameOf(*book.LastSavedLevel).data() + c.section;
    EXPECT_EQ(ini.NumKeys(book.BookPath, section), 1) << section;
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveWithTheOption,
                         ::testing::Values(BookCase{"OneSolutionWithTheOption", kOne, true, "OneSolution"},
                                           BookCase{"OneSolutionWithoutIt", kOne, false, ""},
                                           BookCase{"TwoSolutionsWithTheOption", TwoSolutions(), true, ""}),
                         [](const ::testing::TestParamInfo<BookCase>& tested) { return std::string(tested.param.name); });

TEST(OneSolutionOption, TheBookHandsOutAndFillsOnlyItsOwnSections) {
    TempFolder folder;
    Workbench w(3, 5);
    PuzzleBook book;
    book.InitBook(folder.Path.string(), w.Settings);
    {
        std::ofstream out(book.BookPath, std::ios::binary);
        out << "[3Easy]\r\n1=xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
    }
    w.Settings.OnlyOneSolution = true;
    // The usual section holds a puzzle; the one-solution section holds none.
    EXPECT_EQ(TakeBookPuzzleAndTell(w.Ctx, book, kel::Level::Easy, w.Prompt), "");
    EXPECT_EQ(w.Prompt.Texts().back(), "There are no puzzles for this level");

    // Filling with the option tops up the one-solution sections with such puzzles (each
    // holds 14 entries already, so one puzzle is made per level).
    std::string text;
    for (int level = 0; level < LevelCount; ++level) {
        text += "[" + PuzzleBook::BookSection(3, static_cast<kel::Level>(level), true) + "]\r\n";
        for (int k = 1; k <= 14; ++k) text += std::to_string(k) + "=kept\r\n";
    }
    {
        std::ofstream out(book.BookPath, std::ios::binary);
        out << text;
    }
    FakeProgress progress;
    const FillBookResult r = FillBookAndTell(w.Ctx, book, progress, w.Prompt);
    EXPECT_FALSE(r.Failed);
    EXPECT_EQ(r.Made, LevelCount);
    IniFile ini;
    int made = 0;
    for (int level = 0; level < LevelCount; ++level) {
        EXPECT_EQ(ini.NumKeys(book.BookPath, PuzzleBook::BookSection(3, static_cast<kel::Level>(level))), 0) << "usual sections untouched";
        const std::string section = PuzzleBook::BookSection(3, static_cast<kel::Level>(level), true);
        for (int k = 15; ini.HasKey(book.BookPath, section, std::to_string(k)); ++k, ++made) {
            std::string value = ini.GetKeyValue(book.BookPath, section, std::to_string(k));
            for (char& ch : value) ch = ch == 'x' ? '0' : static_cast<char>('1' + (ch - 'H'));
            EXPECT_EQ(CountSolutions(value, 3, 2), 1) << section << " " << value;
        }
    }
    EXPECT_GT(made, 0);
}

} // namespace
} // namespace kel::test
