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

} // namespace chronik::text
