#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace kel {

// The levels of difficulty, easiest first. Where a level is stored or given by number
// (saved games, the print job, kelmora-cli) it is its place here, 0..6.
enum class Level : int { Easy, Mild, Moderate, Difficult, Hard, Harder, Hardest };

inline constexpr int LevelCount = 7;
inline constexpr std::array<Level, LevelCount> AllLevels = {
    Level::Easy, Level::Mild, Level::Moderate, Level::Difficult, Level::Hard, Level::Harder, Level::Hardest};
// Their names, shown in the level menu, the level label, the grading message, the printed
// captions and the print dialog, and part of the book's section names.
inline constexpr std::array<std::string_view, LevelCount> LevelNames = {
    "Easy", "Mild", "Moderate", "Difficult", "Hard", "Harder", "Hardest"};

// The level's number, 0..6.
constexpr int Number(Level level) { return static_cast<int>(level); }
constexpr std::string_view NameOf(Level level) { return LevelNames[static_cast<std::size_t>(level)]; }
// The level of a number; nothing outside 0..6.
constexpr std::optional<Level> LevelOf(int number) {
    if (number < 0 || number >= LevelCount) return std::nullopt;
    return static_cast<Level>(number);
}
// The level of a name of LevelNames, in any case ("hard", "HARD"); nothing for any other
// text.
constexpr std::optional<Level> LevelNamed(std::string_view name) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const Level level : AllLevels) {
        const std::string_view own = NameOf(level);
        if (own.size() != name.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < own.size() && same; ++i) same = lower(own[i]) == lower(name[i]);
        if (same) return level;
    }
    return std::nullopt;
}

} // namespace kel
