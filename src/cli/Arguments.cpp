/*
 * Reads a command's words against its table of options, storing values through the callbacks built
 * here and gathering the remaining words in FreeWords. The callbacks write straight into the
 * caller's variables, so those must outlive the options, and settings taken before a refusal stay
 * changed. Read gives no value when the command should go on, and otherwise the exit status to end
 * with.
 */
#include "Arguments.h"

#include <algorithm>
#include <iostream>

#include "Console.h"

namespace kel::cli {

namespace {

bool AllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

Option Flag(std::string name, bool& target, bool value) {
    return Option{.Name = std::move(name), .Set = [&target, value] { target = value; }};
}

Option Valued(std::string name, std::function<bool(const std::string&)> take, std::string refusal) {
    return Option{.Name = std::move(name), .Take = std::move(take), .Refusal = std::move(refusal)};
}

// Eighteen digits at most always fit a long long, so the conversion cannot overflow. Signs and
// spaces are refused by the digit test. A number outside the range is refused after out has been
// written, so callers must use out only on success.
bool ReadDigits(const std::string& text, long long lowest, long long highest, long long& out) {
    if (text.empty() || text.size() > 18 || !AllDigits(text)) return false;
    std::size_t used = 0;
    try {
        out = std::stoll(text, &used, 10);
    } catch (...) {
        return false;
    }
    return used == text.size() && out >= lowest && out <= highest;
}

// Parses into a local first, so a refused text leaves target as it was. The bounds must lie within
// int for the cast to keep the value.
std::function<bool(const std::string&)> WholeInto(int& target, long long lowest, long long highest) {
    return [&target, lowest, highest](const std::string& text) {
        long long v;
        if (!ReadDigits(text, lowest, highest, v)) return false;
        target = static_cast<int>(v);
        return true;
    };
}

std::function<bool(const std::string&)> SeedInto(std::optional<std::uint64_t>& target) {
    return [&target](const std::string& text) {
        // The largest 64-bit value, 18446744073709551615, has 20 digits; a larger number of 20
        // digits passes this test and is caught as an exception below.
        if (text.empty() || text.size() > 20 || !AllDigits(text)) return false;
        try {
            target = std::stoull(text);
        } catch (...) {
            return false;
        }
        return true;
    };
}

const Option* CommandLine::Find(std::string_view name) const {
    for (const Option& o : Options)
        if (o.Name == name) return &o;
    return nullptr;
}

int CommandLine::Refuse(std::string_view message) const {
    Complain(Rules.Name + ": " + std::string(message));
    if (Rules.PointsAtHelp) std::cerr << "(" << Rules.Name << " --help describes the command)\n";
    return UsageStatus;
}

std::optional<int> CommandLine::Read(const Args& given) {
    Args words;
    for (const std::string& a : given) {
        const auto eq = a.find('=');
        const std::string_view name = std::string_view(a).substr(0, eq);
        // Names in SplitEverywhere are cut into two words up front, so "--x=5" is then read
        // exactly like "--x 5".
        if (eq != std::string::npos &&
            std::find(Rules.SplitEverywhere.begin(), Rules.SplitEverywhere.end(), name) != Rules.SplitEverywhere.end()) {
            words.emplace_back(name);
            words.push_back(a.substr(eq + 1));
        } else {
            words.push_back(a);
        }
    }
    FreeWords.clear();
    bool help = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& a = words[i];
        if (a == "--help" || a == "-h") {
            help = true;
            continue;
        }
        const Option* option = Find(a);
        std::optional<std::string> value;
        if (option && option->Set) {
            option->Set();
            continue;
        }
        if (option) {
            if (i + 1 >= words.size()) return Refuse(option->Missing.empty() ? option->Refusal : option->Missing);
            // The next word is taken whatever it looks like, even when it begins with a dash.
            value = words[++i];
        } else if (const auto eq = a.find('='); eq != std::string::npos) {
            option = Find(std::string_view(a).substr(0, eq));
            // A flag written with "=" gets no value here, so it ends as an unknown option below.
            if (option && option->Take) value = a.substr(eq + 1);
        }
        if (value) {
            if (!option->Take(*value))
                return Refuse(option->ShowsValue ? option->Refusal + ", not \"" + *value + "\"" : option->Refusal);
            continue;
        }
        // A lone "-" is a free word, not an option.
        if (a.size() > 1 && a[0] == '-') return Refuse("unknown option " + a);
        if (FreeWords.size() >= Rules.MostFree) return Refuse(Rules.TooManyFree);
        FreeWords.push_back(a);
    }
    // Answered only after the loop, so a bad word is refused even when help was asked for.
    if (help) {
        std::cout << Rules.HelpText;
        return 0;
    }
    return std::nullopt;
}

} // namespace kel::cli
