#pragma once
#include <deque>
#include <stdexcept>

#include "platform/RandomSource.h"

namespace kel::test {

// Hands out the numbers it was given, in order; running out is a test error.
class ScriptedRandom : public RandomSource {
public:
    std::deque<double> Numbers;
    int Drawn = 0;
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> n) : Numbers(n) {}
    double Next() override {
        if (Numbers.empty()) throw std::runtime_error("ScriptedRandom: no numbers left");
        const double v = Numbers.front();
        Numbers.pop_front();
        ++Drawn;
        return v;
    }
};

} // namespace kel::test
