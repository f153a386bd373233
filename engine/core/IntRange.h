// IntRange: whole numbers that come from files and replies (stats, powers, hit points and their sums)
// as the int that labels, forms and tallies hold. A float-to-int conversion outside int's range is
// undefined, and so is an int sum that overflows: these hold the result at int's bounds instead.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// The value cut toward zero to a whole number, held at int's bounds beyond them; NaN is 0.
inline int SaturatedInt(float value) {
    if (std::isnan(value))
        return 0;
    // 2^31 is exact as a float; everything below it and above -2^31 converts.
    if (value >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// A tally plus a number, held at int's bounds.
inline int SaturatedAdd(int total, int value) {
    const std::int64_t sum = static_cast<std::int64_t>(total) + value;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace engine
