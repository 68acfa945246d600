#pragma once
// Filling a print job from the book: the count is divided among the chosen levels,
// and the puzzles come level by level or in a random order of levels.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RandomSource.h"
#include "printing/PrintJob.h"

namespace kel {

// Shares of `count` puzzles over `levels` chosen levels, in the order of the levels:
// every level but the first gets b = count / levels rounded half to even and the first
// gets the rest. When that rest would be negative (11 over 7: b = 2, rest -1) the count
// is spread as evenly as it goes instead, the first levels getting one more (2, 2, 2, 2,
// 1, 1, 1). The shares never go below 0 and always add up to count (count >= 0).
std::vector<int> PrintShares(int count, int levels);

// The digits of the chosen levels in increasing order ("025"); `chosen` is per level 0..6.
std::string SelectedLevelsOf(const std::array<bool, 7>& chosen);

// What a collection gathered.
struct CollectOutcome {
    int Asked = 0;      // places in the job
    int Collected = 0;  // places that got a puzzle
    int LeftOut() const { return Asked - Collected; }
};

// Fills the job's puzzles and levels for `count` places over selectedLevels (digits in
// increasing order). In order: each level in turn, as many places as its share. In random
// order: every place draws a level, e = r × L + 1 rounded half to even (at most L), the
// e-th chosen level, moving on to the next level (mod 7) while that one's share is used
// up; so the shares fix how many of each level come, the draws only their order.
// `take` gives the puzzle for a place of a level, or "" when there is none: such a place
// is left out rather than printed empty. PrintCount becomes the number collected.
CollectOutcome CollectPuzzles(PrintJob& job, int count, std::string_view selectedLevels, bool randomOrder,
                              RandomSource& random, const std::function<std::string(int level)>& take);

} // namespace kel
