/*
 * Puts solver and counter results into sentences for the player. The longer texts are built from
 * the smaller helpers, so a count is worded alike wherever it is told. A time limit of zero
 * seconds drops out of the sentence.
 */
#include "play/Messages.h"

namespace kel {

namespace {

// The leading space belongs to the phrase, so callers join it directly to the word before and an
// empty result leaves no double space.
std::string Within(int seconds) { return seconds > 0 ? " within " + std::to_string(seconds) + " seconds" : ""; }

} // namespace

std::string HintQuestion(const CellHint& hint) { return hint.Text + "\r\nPut number in place ?"; }

std::string_view SolutionsWords(SolutionsCounted count) {
    switch (count) {
    case SolutionsCounted::None: return "no";
    case SolutionsCounted::One: return "1";
    case SolutionsCounted::Two: return "2";
    case SolutionsCounted::MoreThanTwo: return "more than 2";
    case SolutionsCounted::Undecided: break;
    }
    return "undecided";
}

std::string SolutionsSentence(SolutionsCounted count, int seconds) {
    // Handled first because "undecided" does not fit the "This puzzle has ..." pattern below.
    if (count == SolutionsCounted::Undecided)
        return "Kelmora could not decide" + Within(seconds) + " how many solutions this puzzle has";
    // None counts as singular here, giving "no solution".
    const bool one = count == SolutionsCounted::One || count == SolutionsCounted::None;
    return "This puzzle has " + std::string(SolutionsWords(count)) + (one ? " solution" : " solutions");
}

std::string UndecidedText(int seconds) {
    return "Kelmora could not decide" + Within(seconds) + " whether your entries can still lead to a solution";
}

std::string GradeReportText(Level level, SolutionsCounted solutions, int seconds) {
    return "Puzzle scaled as level " + std::string(NameOf(level)) + "\r\n" + SolutionsSentence(solutions, seconds);
}

} // namespace kel
