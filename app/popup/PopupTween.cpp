/*
 * Drives the popups' timed changes through one stepping routine, Run, which turns elapsed time
 * into eased progress. Scale, Move and Alpha each read the start value from the target once, then
 * hand Run a check that the target still exists and a function that writes the value between start
 * and end.
 */
#include "app/popup/PopupTween.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/UIRect.h"

namespace popup_tween {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

float Apply(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InCubic:
            return t * t * t;
        // Goes past 1 before settling: at t = 0.5, u is -0.5 and the result is about 1.088. Scale
        // and Move use LerpUnclamped so that this overshoot reaches the screen.
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

engine::Routine Run(float seconds, Ease ease, bool unscaled, std::function<bool()> alive,
                    std::function<void(float)> apply) {
    if (seconds <= 0.0f) {
        if (!alive || alive()) apply(1.0f);
        co_return;
    }
    float elapsed = 0.0f;
    while (true) {
        // Waits a frame before counting, so the time of the frame that started the tween is not
        // added. The target is checked again after each wait because it may have been destroyed
        // meanwhile.
        co_yield nullptr;
        if (alive && !alive()) co_return;
        elapsed += unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        // The small margin lets a sum that rounding left just short of the duration finish now
        // instead of a frame later. The end is applied as exactly 1, without going through the
        // ease.
        if (elapsed + 1e-6f >= seconds) {
            apply(1.0f);
            co_return;
        }
        apply(Apply(ease, elapsed / seconds));
    }
}

engine::Routine Scale(Ref<GameObject> target, Vector3 to, float seconds, Ease ease, bool unscaled) {
    if (!target) co_return;
    Vector3 from = target->transform()->localScale();
    engine::Routine step = Run(
        seconds, ease, unscaled, [target] { return static_cast<bool>(target); },
        [target, from, to](float k) {
            if (GameObject* g = target.get()) g->transform()->SetLocalScale(Vector3::LerpUnclamped(from, to, k));
        });
    co_await std::move(step);
}

engine::Routine Move(Ref<GameObject> target, Vector3 to, float seconds, Ease ease, bool unscaled) {
    if (!target) co_return;
    Vector3 from = target->transform()->localPosition();
    engine::Routine step = Run(
        seconds, ease, unscaled, [target] { return static_cast<bool>(target); },
        [target, from, to](float k) {
            if (GameObject* g = target.get()) g->transform()->SetLocalPosition(Vector3::LerpUnclamped(from, to, k));
        });
    co_await std::move(step);
}

engine::Routine Alpha(Ref<GameObject> target, float to, float seconds, Ease ease, bool unscaled) {
    if (!target) co_return;
    // An object without a UIRect reads as 1 and ignores the writes, so the routine still takes its
    // full time but changes nothing.
    float from = GetAlpha(target);
    engine::Routine step = Run(
        seconds, ease, unscaled, [target] { return static_cast<bool>(target); },
        [target, from, to](float k) {
            if (GameObject* g = target.get()) SetAlpha(g, from + (to - from) * k);
        });
    co_await std::move(step);
}

float GetAlpha(GameObject* go) {
    if (!go) return 1.0f;
    if (auto* r = go->GetComponent<engine::UIRect>()) return r->alpha();
    return 1.0f;
}

void SetAlpha(GameObject* go, float value) {
    if (!go) return;
    if (auto* r = go->GetComponent<engine::UIRect>()) r->SetAlpha(value);
}

}  // namespace popup_tween
