#pragma once

#include <cstdint>
#include <random>

// A repeatable stream of numbers in [0, 1), the same on every run.
class TRepeatableNumbers {
public:
    explicit TRepeatableNumbers(uint32_t seed) : random_(seed) {}
    double Next() { return unit_(random_); }

private:
    std::mt19937 random_;
    std::uniform_real_distribution<double> unit_{0, 1};
};
