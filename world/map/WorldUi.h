// What the world map's panels share: whether an object is shown, the sounds of a click and the area
// marked ready to battle.
#pragma once

#include <string_view>

#include "data/master/WorldRecords.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScreenKit.h"

namespace world {

// The screen kit's look-ups, for callers outside the world map that still name them here.
using engine::kit::Child;
using engine::kit::EnsureWidget;
using engine::kit::Show;
using engine::kit::Widget;

inline bool Shown(const engine::GameObject* go) {
    return go && go->activeSelf();
}

// Effect sound by id, at once (922001 the button and close sound, 922012 a popup's opening).
void PlaySound(int id);
// The area whose ready-to-battle screen is marked open (the battle data's), or null.
const r_area* ReadyArea();
// Background music by id.
void PlayMusic(int id);

}  // namespace world
