#pragma once
// Small pieces of the log's text, appended in place.

#include <bit>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/GridModel.h"

namespace kel {

inline constexpr std::string_view CRLF = "\r\n";

inline void AppendNumber(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

inline void AppendNumber(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The row letter (the character with code 64 + the 1-based row) and the 1-based column.
inline void AppendCellName(std::string& out, int cell, int N) {
    const int row = cell >= 1 ? (cell - 1) / N + 1 : 0;
    out += static_cast<char>(64 + row);
    AppendNumber(out, static_cast<std::int64_t>(cell - (row - 1) * N));
}

// The symbols of a mask in symbol order.
inline void AppendMask(std::string& out, CandidateMask mask) {
    for (unsigned rest = mask; rest != 0; rest &= rest - 1)
        out += AllSymbols[static_cast<size_t>(std::countr_zero(rest))];
}

// The text of a mask: for one symbol (or none) a view into the symbol set; otherwise the
// whole text, written to spare.
inline std::string_view MaskText(CandidateMask mask, std::string& spare) {
    if (mask == 0) return {};
    if ((mask & (mask - 1)) == 0) return AllSymbols.substr(static_cast<size_t>(std::countr_zero(static_cast<unsigned>(mask))), 1);
    spare.clear();
    AppendMask(spare, mask);
    return spare;
}

} // namespace kel
