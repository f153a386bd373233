// Moves of the 261 plays' effects that add up on one object (sways, trembles, drifts), worked out from
// the time since they started rather than tweened one over another.
#pragma once

#include <algorithm>

#include "engine/tween/Ease.h"

namespace moves261 {

inline float Eased(engine::Ease ease, float u) {
    return engine::EaseValue(ease, std::clamp(u, 0.0f, 1.0f));
}

// A move there and back, `period` each way: its share of the way at `t`; `loops` ways in all (0: without
// end), so an even number ends where it began.
inline float BackAndForth(float t, float period, engine::Ease ease, int loops = 0) {
    if (t <= 0 || period <= 0)
        return 0;
    if (loops > 0 && t >= period * static_cast<float>(loops))
        return loops % 2 == 0 ? 0.0f : 1.0f;
    const int leg = static_cast<int>(t / period);
    const float v = Eased(ease, t / period - static_cast<float>(leg));
    return leg % 2 == 0 ? v : 1 - v;
}

}  // namespace moves261
