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
}  // namespace shop_widgets
