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
