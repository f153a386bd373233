// What the world map's panels share: whether an object is shown, the area marked ready to battle and a
// continent's master row.
#pragma once

#include <optional>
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

// The area whose ready-to-battle screen is marked open (the battle data's), or null.
const r_area* ReadyArea();
// A copy of the master row of `continent_id` (a screen keeps it across a table reload), or nullopt.
std::optional<r_continent> ContinentRow(int continent_id);

}  // namespace world
