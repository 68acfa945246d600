/*
 * Divides a requested number of puzzles among the chosen levels and fills a print job by asking
 * `take` once per place. PrintShares fixes the amounts before the first puzzle is taken, whichever
 * order is used. Puzzles and level digits are appended together, so they stay paired by position
 * even when a place is left out.
 */
#include "printing/PrintCollection.h"

#include <cmath>
#include <cstddef>

namespace kel {

namespace {

// count / levels rounded to the nearest whole number, ties to even (both positive).
int DivideHalfEven(int count, int levels) {
    const int q = count / levels;
    // Comparing twice the rest with the divisor finds ties without fractions: 10 / 4 has q = 2 and
    // a tie, so it stays 2; 14 / 4 has q = 3 and a tie, so it becomes 4.
    const int twiceRest = 2 * (count % levels);
    if (twiceRest > levels) return q + 1;
    if (twiceRest == levels) return q % 2 == 0 ? q : q + 1;
    return q;
}

} // namespace

std::vector<int> PrintShares(int count, int levels) {
    if (levels < 1) return {};
    if (count < 0) count = 0;
    std::vector<int> shares(static_cast<std::size_t>(levels), 0);
    const int b = DivideHalfEven(count, levels);
    // For 10 over 4, b is 2 and the first level gets 10 - 3 * 2 = 4.
    const int first = count - (levels - 1) * b;
    if (first >= 0) {
        shares[0] = first;
        for (std::size_t i = 1; i < shares.size(); ++i) shares[i] = b;
        return shares;
    }
    // b was rounded up so far that nothing is left for the first level: spread evenly.
    const int each = count / levels;
    const int extra = count % levels;
    for (int i = 0; i < levels; ++i) shares[static_cast<std::size_t>(i)] = each + (i < extra ? 1 : 0);
    return shares;
}

std::string SelectedLevelsOf(const std::array<bool, 7>& chosen) {
    std::string digits;
    for (int level = 0; level < 7; ++level)
        if (chosen[static_cast<std::size_t>(level)]) digits += static_cast<char>('0' + level);
    return digits;
}

CollectOutcome CollectPuzzles(PrintJob& job, int count, std::string_view selectedLevels, bool randomOrder,
                              RandomSource& random, const std::function<std::string(int level)>& take) {
    CollectOutcome outcome;
    // Emptied before the arguments are checked, so a request for nothing leaves no earlier puzzles
    // in the job.
    job.PrintPuzzles.clear();
    job.PrintLevels.clear();
    job.PrintCount = 0;
    const int L = static_cast<int>(selectedLevels.size());
    if (count < 1 || L < 1) return outcome;
    outcome.Asked = count;

    const std::vector<int> shares = PrintShares(count, L);
    auto place = [&](int level) {
        std::string puzzle = take(level);
        if (puzzle.empty()) return;
        job.PrintPuzzles.push_back(std::move(puzzle));
        job.PrintLevels += static_cast<char>('0' + level);
        ++outcome.Collected;
    };

    if (randomOrder && L > 1) {
        // Indexed by level digit, not by position, so the digits must be distinct and within 0 to
        // 6.
        std::array<int, 7> left{};
        for (int i = 0; i < L; ++i) left[static_cast<std::size_t>(selectedLevels[i] - '0')] = shares[i];
        for (int d = 1; d <= count; ++d) {
            int e = static_cast<int>(std::nearbyint(random.Next() * L + 1));
            if (e > L) e = L;
            if (e < 1) e = 1;
            // The search for a level with places left must end: the shares add up to count, so
            // before draw d there are still count - d + 1 places. Levels not chosen hold 0 and are
            // passed over.
            int level = selectedLevels[static_cast<std::size_t>(e - 1)] - '0';
            while (left[static_cast<std::size_t>(level)] == 0) level = (level + 1) % 7;
            // The place is used up even if `take` then gives nothing; no other level makes up for
            // it.
            --left[static_cast<std::size_t>(level)];
            place(level);
        }
    } else {
        for (int i = 0; i < L; ++i)
            for (int k = 0; k < shares[static_cast<std::size_t>(i)]; ++k) place(selectedLevels[i] - '0');
    }
    job.PrintCount = outcome.Collected;
    return outcome;
}

} // namespace kel
