// The turn gauge's passes made at once. A pass adds a unit's gain to its points in float arithmetic,
// and the sum of many such additions is not the product of gain and passes: each addition rounds to
// the spacing of floats where the points stand. Within one power of two that spacing is fixed, so
// every addition there adds the same rounded gain; these functions take those runs at once and give,
// bit for bit, what the additions one by one give.
#pragma once

#include <cstdint>

namespace gauge {

// `points` after `passes` additions of `gain`, each rounded as `points += gain` rounds it.
float AfterPasses(float points, float gain, std::uint64_t passes);

// The first pass, of 1..`limit`, after which `points` (plus `gain` a pass) is at `ready` or above; 0
// when none of them brings it there.
std::uint64_t FirstReadyPass(float points, float gain, float ready, std::uint64_t limit);

}  // namespace gauge
