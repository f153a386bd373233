// The turn gauge's passes made at once. A pass adds a unit's gain to its points in float arithmetic,
// and the sum of many such additions is not the product of gain and passes: each addition rounds to
// the spacing of floats where the points stand. Within one power of two that spacing is fixed, so
// every addition there adds the same rounded gain; these functions take those runs at once and give,
// bit for bit, what the additions one by one give.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gauge {

// Where the walk to a first ready pass stood as each of its runs began: the points after that many
// passes, from which the points after any later count are a run or two away.
struct Trail {
    struct Mark {
        std::uint64_t passes;
        float points;
    };
    // Only the first `size` marks are ever read: the rest are left as they are, for a turn control's
    // trails are made afresh each battle.
    Trail() {}
    std::array<Mark, 64> marks;
    std::size_t size = 0;
};

// `points` after `passes` additions of `gain`, each rounded as `points += gain` rounds it; from the
// nearest mark of `trail` when given, which FirstReadyPass left for the same points and gain.
float AfterPasses(float points, float gain, std::uint64_t passes, const Trail* trail = nullptr);

// The first pass, of 1..`limit`, after which `points` (plus `gain` a pass) is at `ready` or above; 0
// when none of them brings it there. `trail`, when given, gets the walk's marks.
std::uint64_t FirstReadyPass(float points, float gain, float ready, std::uint64_t limit,
                             Trail* trail = nullptr);

}  // namespace gauge
