#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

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

// The 64-bit Mersenne twister of the C++ standard (std::mt19937_64): the same seeding and
// the same numbers. The whole state is twisted and tempered a block at a time, in loops
// the compiler turns into vector code, so a number costs a load.
class Twister64 {
public:
    explicit Twister64(std::uint64_t seed) { Seed(seed); }

    void Seed(std::uint64_t seed) {
        State[0] = seed;
        for (std::size_t i = 1; i < Size; ++i)
            State[i] = 6364136223846793005ULL * (State[i - 1] ^ (State[i - 1] >> 62)) + i;
        At = Size;
    }

    std::uint64_t operator()() {
        if (At == Size) Refill();
        return Out[At++];
    }

    // How many numbers can be read ahead (see Ahead) before a new block.
    std::size_t Ready() const { return Size - At; }
    // The i-th number still to come (i < Ready()), read without drawing it.
    std::uint64_t Ahead(std::size_t i) const { return Out[At + i]; }
    // Draws `count` numbers (at most Ready()) without reading them.
    void Drop(std::size_t count) { At += count; }

private:
    static constexpr std::size_t Size = 312;
    static constexpr std::size_t Shift = 156;
    static constexpr std::uint64_t Upper = ~std::uint64_t{0} << 31;
    static constexpr std::uint64_t Lower = ~Upper;
    static constexpr std::uint64_t Matrix = 0xB5026F5AA96619E9ULL;

    static std::uint64_t Twist(std::uint64_t word, std::uint64_t next, std::uint64_t far) {
        const std::uint64_t y = (word & Upper) | (next & Lower);
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & Matrix);
    }

    void Refill() {
        for (std::size_t k = 0; k < Size - Shift; ++k) State[k] = Twist(State[k], State[k + 1], State[k + Shift]);
        for (std::size_t k = Size - Shift; k < Size - 1; ++k)
            State[k] = Twist(State[k], State[k + 1], State[k - (Size - Shift)]);
        State[Size - 1] = Twist(State[Size - 1], State[0], State[Shift - 1]);
        for (std::size_t k = 0; k < Size; ++k) {
            std::uint64_t z = State[k];
            z ^= (z >> 29) & 0x5555555555555555ULL;
            z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
            z ^= (z << 37) & 0xFFF7EEE000000000ULL;
            z ^= z >> 43;
            Out[k] = z;
        }
        At = 0;
    }

    std::array<std::uint64_t, Size> State{};
    std::array<std::uint64_t, Size> Out{};  // the tempered numbers of the state
    std::size_t At = Size;                // the next number of Out
};

// A seeded generator; the same seed gives the same numbers on every machine.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed) : Engine(seed) {}
    double Next() override { return Unit(Engine()); }
    void Seed(std::uint64_t seed) { Engine.Seed(seed); }

    // The number Next makes of a number of the engine: its top 53 bits over 2^53,
    // independent of the standard library's distributions.
    static double Unit(std::uint64_t bits) {
        return static_cast<double>(bits >> 11) * (1.0 / 9007199254740992.0);
    }
    // The engine behind Next, for work that reads its numbers ahead.
    Twister64& Numbers() { return Engine; }

private:
    Twister64 Engine;
};

} // namespace kel
