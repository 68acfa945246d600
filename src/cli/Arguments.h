#pragma once
// The words of one kelmora-cli command, read against the table of its options: flags,
// options with a value ("--size 4" or "--size=4"), --help and -h, and the free words
// (puzzles, "-"). The first word that cannot be used stops the reading with a usage message.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Commands.h"

namespace kel::cli {

// The exit status of a command whose words cannot be used.
constexpr int UsageStatus = 2;

// One option of a command: a flag (Set), or a name followed by a value (Take).
struct Option {
    std::string Name{};
    std::function<void()> Set{};
    // Stores the value; false when it is refused.
    std::function<bool(const std::string& value)> Take{};
    // Said when the value is refused, and when it is missing unless Missing says otherwise.
    std::string Refusal{};
    std::string Missing{};
    // The refusal goes on with the refused value: `, not "VALUE"`.
    bool ShowsValue = false;
};

Option Flag(std::string name, bool& target, bool value = true);
Option Valued(std::string name, std::function<bool(const std::string& value)> take, std::string refusal);

// Value readers. Numbers are digits only: no sign, no blanks.
std::function<bool(const std::string&)> WholeInto(int& target, long long lowest, long long highest);
std::function<bool(const std::string&)> SeedInto(std::optional<std::uint64_t>& target);
bool ReadDigits(const std::string& text, long long lowest, long long highest, long long& out);

// How a command reads its words and speaks of those it cannot use.
struct CommandRules {
    std::string Name{};      // what usage messages begin with: "kelmora-cli solve", "grade"
    std::string HelpText{};  // printed on standard output for --help or -h
    // Usage messages are followed by the line "(NAME --help describes the command)".
    bool PointsAtHelp = false;
    // Names whose "NAME=VALUE" words are split in two before anything is read, wherever they
    // stand (even as the value of another option, even where the command has no such option).
    // Elsewhere "--name=value" is read only where an option of the command that takes a value
    // is expected.
    std::vector<std::string_view> SplitEverywhere{};
    // More free words than this is refused with TooManyFree as soon as the first extra is read.
    std::size_t MostFree = std::numeric_limits<std::size_t>::max();
    std::string TooManyFree{};
};

class CommandLine {
public:
    CommandLine(CommandRules rules, std::vector<Option> options)
        : Rules(std::move(rules)), Options(std::move(options)) {}

    // Reads the words: each option's value is stored as its table says, the free words kept in
    // order. Returns the exit status when the command is done already: its help printed (0), or
    // a usage message given. Help is printed only when every word could be read.
    std::optional<int> Read(const Args& args);

    const Args& Free() const { return FreeWords; }

    // A usage message on standard error; returns UsageStatus.
    int Refuse(std::string_view message) const;

private:
    const Option* Find(std::string_view name) const;

    CommandRules Rules;
    std::vector<Option> Options;
    Args FreeWords;
};

} // namespace kel::cli
