#pragma once
// Grids made by a pattern, for tests of either block size: a solution grid, and a puzzle
// made from it by leaving some of its cells open.
#include <string>
#include <string_view>

namespace kel::test {

// A valid solution grid of block size n: row r is the symbols shifted by n (r % n) + r / n.
inline std::string PatternGrid(int n = 3) {
    const std::string_view symbols = "123456789ABCDEFG";
    const int N = n * n;
    std::string s;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) s += symbols[static_cast<size_t>((n * (r % n) + r / n + c) % N)];
    return s;
}

// The pattern grid with the cells where (7 r + 3 c) % 5 == 0 left open ("0").
inline std::string PatternPuzzle(int n) {
    std::string cells = PatternGrid(n);
    const int N = n * n;
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            if ((7 * r + 3 * c) % 5 == 0) cells[static_cast<size_t>(r * N + c)] = '0';
    return cells;
}

} // namespace kel::test
