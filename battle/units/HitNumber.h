// HitNumber: a whole number of the battle (a hit, a heal, hit points, a barrier) as the int that the
// numbers, labels and tallies show. Stats come from files and rows; a stat no int holds must not reach
// a float-to-int conversion, whose result is undefined out of range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The value cut to a whole number, held at int's bounds beyond them; NaN is 0.
inline int HitNumber(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact as a float; everything below it and above -2^31 converts.
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A tally plus a number, held at int's bounds.
inline int AddHitNumber(int total, int value) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + value;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
