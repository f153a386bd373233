// What the shop's screens share beyond the screen kit: the name a sprite shows, and colours given as
// bytes.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"

namespace shop_widgets {

// The name the sprite at `path` shows, empty when there is none.
inline std::string SpriteName(const engine::GameObject* root, std::string_view path) {
    engine::UISprite* sprite = engine::kit::Widget<engine::UISprite>(root, path);
    return sprite ? sprite->spriteName() : std::string();
}
// A colour given as four bytes.
inline engine::Color Rgba(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace shop_widgets
