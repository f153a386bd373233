// Whole numbers held at int's bounds: the edges where a plain conversion or sum would be undefined.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/IntRange.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(SaturatedInt, CutsTowardZeroAndHoldsAtTheBounds) {
    struct Case {
        float value;
        int expected;
    };
    // Just below 2^31 floats lie 128 apart, so the largest one there is 2147483648 - 128 =
    // 2147483520, which still fits in an int. The next one up, 2^31, is already one more than
    // kMax. NaN has no nearest bound and gives 0.
    const Case cases[] = {
        {0.9f, 0},
        {-0.9f, 0},
        {33.99f, 33},
        {2147483520.0f, 2147483520},  // the largest float below 2^31
        {2147483648.0f, kMax},        // 2^31
        {3.0e9f, kMax},
        {-2147483648.0f, kMin},  // -2^31 itself converts
        {-3.0e9f, kMin},
        {std::numeric_limits<float>::infinity(), kMax},
        {-std::numeric_limits<float>::infinity(), kMin},
        {std::nanf(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SaturatedInt(c.value), c.expected) << c.value;
    }
}

TEST(SaturatedAdd, HoldsASumThatLeavesIntsRange) {
    struct Case {
        int total, value, expected;
    };
    // The last row leaves nothing to hold: 2147483647 - 2147483648 = -1 lies in range, so a bound
    // met as an input must not decide the result by itself.
    const Case cases[] = {
        {1, 2, 3},        {kMax, 1, kMax},    {kMax, kMax, kMax},
        {kMin, -1, kMin}, {kMin, kMin, kMin}, {kMax, kMin, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::SaturatedAdd(c.total, c.value), c.expected) << c.total << " + " << c.value;
    }
}

}  // namespace
