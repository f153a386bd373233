#include "battle/turn/GaugePasses.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace gauge {
namespace {

// What frexp gives as the exponent of a positive normal float, read off its bits.
int ExponentOf(float p) {
    return static_cast<int>((std::bit_cast<std::uint32_t>(p) >> 23) & 0xFFu) - 126;
}

// 2^k as a double, for the k of a float's range (a normal double, so exact).
double PowerOfTwo(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
}

// Adds `gain` to `points` up to `passes` times, stopping after the addition that brings it to `stop`
// or above; the additions made. Runs of equal additions go at once where the points are positive and
// grow; anything else goes addition by addition (the caller bounds the passes). Each run's start goes on
// `trail` (counted from `before` passes) while it has room.
std::uint64_t Add(float& pointsOut, float gain, std::uint64_t passes, float stop, Trail* trail = nullptr,
                  std::uint64_t before = 0) {
    // Worked on in a local: the trail's marks are floats too, so the points behind a reference would be
    // stored and read back at every addition.
    float points = pointsOut;
    std::uint64_t done = 0;
    while (done < passes && points < stop) {
        const float p = points;
        if (!(gain > 0) || !std::isfinite(gain) || !std::isnormal(p) || p < 0) {
            points += gain;
            ++done;
            continue;
        }
        const int exponent = ExponentOf(p);
        // p lies in [top / 2, top), where floats are `spacing` apart.
        const double top = PowerOfTwo(exponent);
        const double spacing = PowerOfTwo(exponent - std::numeric_limits<float>::digits);
        const double perSpacing =
            PowerOfTwo(std::numeric_limits<float>::digits - exponent);  // exact 1 / spacing
        const float first = p + gain;
        const float second = first + gain;
        const float step = first - p;  // exact: both lie on the same spacing
        // A run needs two additions inside this power of two that add the same: after the first, a
        // rounding tie has settled on the even float, and every later one adds what the second did.
        if (second >= top || second - first != step || step <= 0) {
            if (step <= 0 && second < top) {
                pointsOut = points;
                return done + (passes - done);  // stuck: the gain rounds away
            }
            points = first;
            ++done;
            continue;
        }
        // Addition i of the run (0 first) stays in this power of two while p + i*step + gain < top,
        // that is, counted in spacings, while i*step <= (top - p) - 1 - floor(gain).
        // Truncation is the floor here and the ceiling below is made from it: both counts are positive.
        const auto room = static_cast<std::int64_t>((top - p) * perSpacing) - 1 -
                          static_cast<std::int64_t>(static_cast<double>(gain) * perSpacing);
        const auto unit = static_cast<std::int64_t>(static_cast<double>(step) * perSpacing);
        auto run = static_cast<std::uint64_t>(room / unit + 1);
        run = std::min(run, passes - done);
        if (stop < top && stop > p) {
            const double spacings = (static_cast<double>(stop) - p) * perSpacing;
            auto left = static_cast<std::int64_t>(spacings);
            if (static_cast<double>(left) < spacings)
                ++left;
            run = std::min(run, static_cast<std::uint64_t>((left + unit - 1) / unit));
        }
        if (trail && trail->size < trail->marks.size())
            trail->marks[trail->size++] = {before + done, p};
        points = static_cast<float>(p + static_cast<double>(run) * unit * spacing);
        done += run;
    }
    pointsOut = points;
    return done;
}

}  // namespace

float AfterPasses(float points, float gain, std::uint64_t passes, const Trail* trail) {
    // The points after a mark's passes are those of the passes one by one: the rest go on from there.
    std::uint64_t done = 0;
    if (trail)
        for (std::size_t i = 0; i < trail->size && trail->marks[i].passes <= passes; ++i) {
            done = trail->marks[i].passes;
            points = trail->marks[i].points;
        }
    Add(points, gain, passes - done, std::numeric_limits<float>::infinity());
    return points;
}

std::uint64_t FirstReadyPass(float points, float gain, float ready, std::uint64_t limit, Trail* trail) {
    if (trail)
        trail->size = 0;
    if (limit == 0)
        return 0;
    if (!(gain > 0)) {
        // The points never grow: ready after the first pass or never.
        return points + gain >= ready ? 1 : 0;
    }
    // The first pass always runs, even for points already at the maximum.
    points += gain;
    if (points >= ready)
        return 1;
    const std::uint64_t more = Add(points, gain, limit - 1, ready, trail, 1);
    return points >= ready ? 1 + more : 0;
}

}  // namespace gauge
