#pragma once
// A fixed list of 16x16 puzzles for benchmarks and the reference hashes, the same on
// every machine: each is one of the program's stored solution grids with its symbols
// relabelled, its rows, columns, bands and stacks rearranged (sometimes transposed), and
// between 80 and 150 cells emptied. Every puzzle has at least one solution; those with
// many empty cells often have several.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "creation/Generator.h"
#include "model/GridModel.h"

namespace kel::bench {

// A small generator of its own (splitmix64), so the list never depends on the standard
// library's distributions or shuffles.
class ListRandom {
public:
    explicit ListRandom(std::uint64_t seed) : State(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in 0..n-1.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    template <typename T>
    void Shuffle(std::vector<T>& v) {
        for (int i = static_cast<int>(v.size()) - 1; i > 0; --i)
            std::swap(v[static_cast<size_t>(i)], v[static_cast<size_t>(Below(i + 1))]);
    }

private:
    std::uint64_t State;
};

inline std::vector<std::string> SixteenList(int count = 300, std::uint64_t seed = 2026) {
    const std::string_view symbols = AllSymbols;
    ListRandom random(seed);
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i) {
        const std::string grid(SolutionGrid(4, random.Below(StoredGridCount)));
        std::vector<int> relabel(16), rows(16), columns(16);
        for (int k = 0; k < 16; ++k) relabel[static_cast<size_t>(k)] = k;
        random.Shuffle(relabel);
        auto order = [&](std::vector<int>& lines) {
            std::vector<int> groups{0, 1, 2, 3};
            random.Shuffle(groups);
            for (int g = 0; g < 4; ++g) {
                std::vector<int> inner{0, 1, 2, 3};
                random.Shuffle(inner);
                for (int j = 0; j < 4; ++j)
                    lines[static_cast<size_t>(g * 4 + j)] = groups[static_cast<size_t>(g)] * 4 + inner[static_cast<size_t>(j)];
            }
        };
        order(rows);
        order(columns);
        const bool transpose = random.Below(2) == 1;
        std::string puzzle(256, '0');
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                int rr = rows[static_cast<size_t>(r)], cc = columns[static_cast<size_t>(c)];
                if (transpose) std::swap(rr, cc);
                const char s = grid[static_cast<size_t>(rr * 16 + cc)];
                puzzle[static_cast<size_t>(r * 16 + c)] =
                    symbols[static_cast<size_t>(relabel[symbols.find(s)])];
            }
        }
        std::vector<int> cells(256);
        for (int k = 0; k < 256; ++k) cells[static_cast<size_t>(k)] = k;
        random.Shuffle(cells);
        const int holes = 80 + (i * 37) % 71;
        for (int h = 0; h < holes; ++h) puzzle[static_cast<size_t>(cells[static_cast<size_t>(h)])] = '0';
        list.push_back(std::move(puzzle));
    }
    return list;
}

} // namespace kel::bench
