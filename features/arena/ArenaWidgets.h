// What the arena pages share beyond the screen kit: the cards and unit pictures drawn from battle-log
// and ranking slots.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISprite.h"
#include "features/arena/ArenaRecords.h"

struct r_unit;

namespace arena {

// The pages' labels read back through the kit (tests name it here).
using engine::kit::LabelText;

// The card at `path` drawn from a battle-log or ranking slot; hidden when the slot's unit is not in
// the master table (or the slot is empty).
void ShowCard(engine::GameObject* root, std::string_view path, const p_arena_battlelog_unit* slot);
void ShowCard(engine::GameObject* root, std::string_view path, const p_arena_ranking_unit& slot);

// The vertical card picture of `unitId` on the sprite at `path`, sized `size` square.
void SetTopUnitSpr(engine::GameObject* root, std::string_view path, int unitId, bool linked, int size);

}  // namespace arena
