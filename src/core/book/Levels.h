#pragma once
#include <array>
#include <string_view>

namespace kel {

// A level is 0..6; these are their names, shown in the level menu, the level label, the
// grading message, the printed captions and the print dialog.
inline constexpr int LevelCount = 7;
inline constexpr std::array<std::string_view, LevelCount> LevelNames = {
    "Easy", "Mild", "Moderate", "Difficult", "Hard", "Harder", "Hardest"};

} // namespace kel
