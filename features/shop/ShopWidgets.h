// Small look-ups the shop's screens share: a part of a template by path, its label or sprite, and
// taps. A part a template lacks is skipped.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

namespace shop_widgets {

inline engine::GameObject* Part(const engine::GameObject* root, std::string_view path) {
    return root ? engine::FindChild(root, path) : nullptr;
}
inline void Show(engine::GameObject* go, bool on) {
    if (go)
        go->SetActive(on);
}
inline void ShowPart(const engine::GameObject* root, std::string_view path, bool on) {
    Show(Part(root, path), on);
}
inline engine::UILabel* Label(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = path.empty() ? const_cast<engine::GameObject*>(root) : Part(root, path);
    return go ? go->GetComponent<engine::UILabel>() : nullptr;
}
inline void SetText(const engine::GameObject* root, std::string_view path, const std::string& text) {
    if (engine::UILabel* label = Label(root, path))
        label->SetText(text);
}
inline engine::UISprite* Sprite(const engine::GameObject* root, std::string_view path) {
    engine::GameObject* go = path.empty() ? const_cast<engine::GameObject*>(root) : Part(root, path);
    return go ? go->GetComponent<engine::UISprite>() : nullptr;
}
inline void SetSprite(const engine::GameObject* root, std::string_view path, const std::string& name) {
    if (engine::UISprite* sprite = Sprite(root, path))
        sprite->SetSpriteName(name);
}
inline std::string SpriteName(const engine::GameObject* root, std::string_view path) {
    engine::UISprite* sprite = Sprite(root, path);
    return sprite ? sprite->spriteName() : std::string();
}
// A colour given as four bytes.
inline engine::Color Rgba(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
// Replaces the part's tap handler.
inline void OnTap(engine::GameObject* go, std::function<void(engine::GameObject*)> handler) {
    if (go)
        engine::UIEventListener::Get(go)->onClick = std::move(handler);
}

}  // namespace shop_widgets
