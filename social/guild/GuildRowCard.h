// The unit card of a guild row: the small card of the search, member, candidate, request and
// sent-invitation rows, the large card of the messenger rows.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "units/p_unit.h"

namespace guild_ui {

enum class CardSize { Small, Large };

// Shows `unit` on the card at `path` under `root`. No unit, or one whose unit id the master data
// does not know, hides the card: the row keeps its empty place rather than a picture of nothing.
void ShowRowCard(engine::GameObject* root, std::string_view path, const std::optional<p_unit>& unit,
                 CardSize size);

}  // namespace guild_ui
