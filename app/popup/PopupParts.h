// The alpha of a popup template's parts.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UIRect.h"

namespace popup_parts {

// The widget or panel whose alpha stands for the object's (the first UIRect on it); none when absent.
inline engine::UIRect* RectOf(engine::GameObject* go) {
    return go ? go->GetComponent<engine::UIRect>() : nullptr;
}

// Sets that alpha at once; nothing for an object without one.
inline void SetAlpha(engine::GameObject* go, float value) {
    if (engine::UIRect* rect = RectOf(go))
        rect->SetAlpha(value);
}

}  // namespace popup_parts
