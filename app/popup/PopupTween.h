// The few timed changes the popups animate (scale, position, widget and panel alpha), as routines
// stepped by the frame loop, on the game clock or on unscaled time. A target destroyed meanwhile ends
// the tween quietly.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace popup_tween {

enum class Ease { Linear, OutQuad, OutCubic, InCubic, OutBack };

// The ease the popups use where none is named.
constexpr Ease kDefaultEase = Ease::OutQuad;

float Apply(Ease ease, float t);

// Runs `apply(eased progress)` every frame for `seconds`, the last call with progress 1. A zero
// duration applies the end at once, in the frame it starts.
engine::Routine Run(float seconds, Ease ease, bool unscaled, std::function<bool()> alive,
                    std::function<void(float)> apply);

engine::Routine Scale(engine::Ref<engine::GameObject> target, engine::Vector3 to, float seconds, Ease ease,
                      bool unscaled);
engine::Routine Move(engine::Ref<engine::GameObject> target, engine::Vector3 to, float seconds, Ease ease,
                     bool unscaled);
// The alpha of the object's widget or panel (the first UIRect on it).
engine::Routine Alpha(engine::Ref<engine::GameObject> target, float to, float seconds, Ease ease, bool unscaled);

// Alpha of the first UIRect (widget or panel) on the object; 1 when it has none.
float GetAlpha(engine::GameObject* go);
void SetAlpha(engine::GameObject* go, float value);

}  // namespace popup_tween
