// Easing functions for tweens: the usual in/out/in-out families over a normalised time in [0, 1].
// Each maps 0 to 0 and 1 to 1; back and elastic overshoot in between.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

enum class Ease : uint8_t {
    Unset,  // the tween takes the library default (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InElastic,
    OutElastic,
    InOutElastic,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the back eases unless a tween sets its own.
inline constexpr float kDefaultOvershoot = 1.70158f;

// Eased value at normalised time t (not clamped: callers pass [0, 1]).
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);

// "OutQuad" -> Ease::OutQuad; unknown names give Ease::Unset.
Ease EaseFromName(std::string_view name);

}  // namespace engine
