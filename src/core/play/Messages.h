#pragma once
// The words the game and kelmora-cli say about what the layers below found: a hint and
// its question, how many solutions a puzzle has, a count that could not decide, the
// question before the book is filled, and a grading's report. The layers below give
// values (CellHint, SolutionsCounted, Level); the words are chosen here.

#include <string>
#include <string_view>

#include "book/Levels.h"
#include "platform/ProgressWindow.h"
#include "solver/SolutionCounter.h"
#include "solver/Solver.h"

namespace kel {

// What the game's windows show around its long work: the solver's run, a grading with the
// window shown, and the generator's work.
inline const WindowText SolvingWindow{"Solving puzzle", "Trying to solve puzzle"};
inline const WindowText CheckingWindow{"Check", "Checking level"};
inline const WindowText CreatingWindow{"Create new puzzle", "Creating new puzzle\nOne moment please"};

// What the game asks before it places a hint, and says when there is none.
std::string HintQuestion(const CellHint& hint);
inline constexpr const char* NoHintMessage = "I'm sorry, but i dont have any hints";

// How many solutions, in words: "no", "1", "2", "more than 2" or "undecided".
std::string_view SolutionsWords(SolutionsCounted count);
// "This puzzle has 1 solution", "... 2 solutions", "... more than 2 solutions",
// "... no solution"; when undecided: "Kelmora could not decide within N seconds how many
// solutions this puzzle has" (without "within N seconds" when `seconds` is 0).
std::string SolutionsSentence(SolutionsCounted count, int seconds = 0);
// "Kelmora could not decide within N seconds whether your entries can still lead to a
// solution" (without "within N seconds" when `seconds` is 0).
std::string UndecidedText(int seconds);

// The question the "Create book" button asks first (title FillBookTitle, "Create book").
inline constexpr const char* FillBookQuestion =
    "This option will fill the book until 15 puzzles of every level is reached\r\n"
    "it will do that for the active GRIDSIZE\r\n"
    "WARNING. This can take a long time (especially by 4x4)\r\n"
    "Do you like to continue";

// The message of a grading with the window shown: "Puzzle scaled as level " + the level's
// name, then how many solutions the puzzle has (SolutionsSentence, an undecided count
// saying within how many seconds).
std::string GradeReportText(Level level, SolutionsCounted solutions, int seconds);

} // namespace kel
