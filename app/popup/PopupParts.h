// Lookups of a popup template's named parts.
#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/UILabel.h"

namespace popup_parts {

inline engine::GameObject* ChildAt(engine::GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

inline engine::UILabel* LabelAt(engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = ChildAt(root, path);
    return go ? go->GetComponent<engine::UILabel>() : nullptr;
}

}  // namespace popup_parts
