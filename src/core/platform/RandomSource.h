#pragma once
#include <cstdint>
#include <random>

namespace kel {

// Uniform doubles in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double Next() = 0;
};

// A whole number uniform in 1..n from one draw: the integer part of r x n + 1, kept
// within 1..n.
inline int DrawOneTo(RandomSource& random, int n) {
    const int d = static_cast<int>(random.Next() * n + 1);
    return d > n ? n : (d < 1 ? 1 : d);
}

// A seeded generator; the same seed gives the same numbers on every machine.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : Engine(seed) {}
    double Next() override {
        // 53 random bits, independent of the standard library's distributions.
        return static_cast<double>(Engine() >> 11) * (1.0 / 9007199254740992.0);
    }
    void Seed(std::uint64_t seed) { Engine.seed(seed); }

private:
    std::mt19937_64 Engine;
};

} // namespace kel
