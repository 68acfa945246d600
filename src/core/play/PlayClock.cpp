/*
 * Formats clock times and words the report for a finished grid. ReportFinish stores nothing: it
 * compares the time with the best passed in and hands back a new best for the caller to keep.
 */
#include "play/PlayClock.h"

#include <cstdio>

#include "book/Levels.h"

namespace kel {

std::string PlayClock::Format(Ms elapsed) {
    const long long seconds = elapsed < 0 ? 0 : elapsed / 1000;
    // For 3,725,000 ms there are 3725 seconds: h is 1, m is 62 % 60 = 2 and s is 5, shown as
    // "1:02:05".
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char text[32];
    if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    else std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    return text;
}

std::string BestTimeKey(int gridSize, std::optional<Level> level) {
    if (!level || (gridSize != 3 && gridSize != 4)) return {};
    return std::string(gridSize == 4 ? "16x16/" : "9x9/") + std::string(NameOf(*level));
}

FinishReport ReportFinish(const FinishedGrid& grid, std::optional<PlayClock::Ms> best) {
    FinishReport report;
    report.Message = "Well done: the puzzle is solved.";
    if (!grid.Timed) return report;
    report.Message += "\r\nTime taken: " + PlayClock::Format(grid.Time);
    // An empty key also covers a missing level, so grid.Level can be dereferenced below.
    if (BestTimeKey(grid.BlockSize, grid.Level).empty()) return report;
    const std::string what = "Best for " + std::string(NameOf(*grid.Level)) + " on " +
                             (grid.BlockSize == 4 ? "16\u00d716" : "9\u00d79") + ": ";
    if (grid.Helped) {
        if (best) report.Message += "\r\n" + what + PlayClock::Format(*best);
        report.Message += "\r\n(Solve was used on this puzzle: the time is not kept as a best.)";
        return report;
    }
    // An equal time is not a new best. A first time sets NewBest too, but is told without ", a new
    // best".
    if (!best || grid.Time < *best) {
        report.NewBest = grid.Time;
        report.Message += "\r\n" + what + PlayClock::Format(grid.Time) + (best ? ", a new best" : "");
        return report;
    }
    report.Message += "\r\n" + what + PlayClock::Format(*best);
    return report;
}

} // namespace kel
