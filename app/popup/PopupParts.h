// Lookups of a popup template's named parts.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"

namespace popup_parts {

inline engine::GameObject* ChildAt(engine::GameObject* root, std::string_view path) {
    if (!root)
        return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

inline engine::UILabel* LabelAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = ChildAt(root, path);
    return go ? go->GetComponent<engine::UILabel>() : nullptr;
}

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
