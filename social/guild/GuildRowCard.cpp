/*
 * Fills or hides the unit card of a guild row: the unit's id must be found in the master data
 * before the card component is asked to draw it at the requested size.
 */
#include "social/guild/GuildRowCard.h"

#include <algorithm>

#include "data/InitGameManager.h"
#include "social/guild/GuildUi.h"
#include "units/widgets/UnitCardCtr.h"

namespace guild_ui {

namespace {

bool KnownUnit(int unitId) {
    // Without a manager instance no id counts as known, so the card gets hidden.
    const InitGameManager* master = InitGameManager::Ins();
    if (!master || unitId == 0)
        return false;
    return master->UnitRow(unitId) != nullptr;
}

}  // namespace

void ShowRowCard(engine::GameObject* root, std::string_view path, const std::optional<p_unit>& unit,
                 CardSize size) {
    engine::GameObject* place = Child(root, path);
    if (!place)
        return;
    auto* card = place->GetComponent<UnitCardCtr>();
    if (!card || !unit || !KnownUnit(unit->unit_id)) {
        place->SetActive(false);
        return;
    }
    // Brings back a card that an earlier call on the same row had hidden.
    place->SetActive(true);
    if (size == CardSize::Small)
        card->Update_P_S_Card_Arena(&*unit);
    else
        card->Update_Player_R_Card(&*unit, true);
}

}  // namespace guild_ui
