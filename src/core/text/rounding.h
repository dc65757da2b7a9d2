#pragma once
// Rounding of positions: to the nearest integer, halves to even. The one helper for the program.
#include <cmath>

namespace chronik::text {

inline int roundHalfEven(double value) {
    const double lower = std::floor(value);
    const double diff = value - lower;
    double result;
    if (diff > 0.5) {
        result = lower + 1.0;
    } else if (diff < 0.5) {
        result = lower;
    } else {
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return static_cast<int>(result);
}

// value / 2, rounded to the nearest integer, halves to even: roundHalfEven(value / 2.0) for every
// 64-bit value.
inline long long halfRoundedToEven(long long value) {
    const long long lower = value >= 0 ? value / 2 : -((1 - value) / 2); // value / 2 rounded down
    if (value % 2 == 0 || lower % 2 == 0) {
        return lower;
    }
    return lower + 1;
}

} // namespace chronik::text
