// The seeded source: the numbers of the standard's 64-bit Mersenne twister, and reading
// them ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/RandomSource.h"

namespace kel::test {
namespace {

// Several blocks of numbers for seeds at the edges and in between, and after a new seed.
TEST(SeededRandom, DrawsTheNumbersOfTheStandardTwister) {
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489}, std::uint64_t{0x9E3779B97F4A7C15},
                                     ~std::uint64_t{0}}) {
        std::mt19937_64 standard(seed);
        Twister64 engine(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(engine(), standard()) << "seed " << seed << ", number " << i;

        SeededRandom random(seed + 1);
        random.Next();
        random.Seed(seed);
        standard.seed(seed);
        for (int i = 0; i < 700; ++i) {
            const double expected = static_cast<double>(standard() >> 11) / 9007199254740992.0;
            ASSERT_EQ(random.Next(), expected) << "seed " << seed << ", draw " << i;
        }
    }
}

// Until a block is made nothing can be read ahead; then everything left of the block can,
// and dropping numbers draws them.
TEST(SeededRandom, NumbersReadAheadAreTheOnesDrawnNext) {
    Twister64 engine(42);
    std::mt19937_64 standard(42);
    for (int step = 0; step < 1000; ++step) {
        const std::size_t ready = engine.Ready();
        if (ready == 0) {
            ASSERT_EQ(engine(), standard()) << "step " << step;
            continue;
        }
        const std::size_t look = std::min<std::size_t>(ready, 7);
        std::vector<std::uint64_t> ahead;
        for (std::size_t i = 0; i < look; ++i) ahead.push_back(engine.Ahead(i));
        const std::size_t drop = std::min(look, static_cast<std::size_t>(step % 4));
        engine.Drop(drop);
        ASSERT_EQ(engine.Ready(), ready - drop);
        for (std::size_t i = 0; i < look; ++i) {
            const std::uint64_t expected = standard();
            ASSERT_EQ(ahead[i], expected) << "step " << step << ", ahead " << i;
            if (i >= drop) {
                ASSERT_EQ(engine(), expected) << "step " << step;
            }
        }
    }
}

} // namespace
} // namespace kel::test
