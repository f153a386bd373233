/*
 * Reads shared manager data for the map panels and gives null or nullopt when the manager or the
 * row is absent.
 */
#include "world/map/WorldUi.h"

#include "battle/data/BattleDataManager.h"
#include "data/InitGameManager.h"

namespace world {

// Points at the manager's own readyArea, so don't keep it.
const r_area* ReadyArea() {
    const BattleDataManager* battle = BattleDataManager::Ins();
    return battle && battle->readyArea ? &*battle->readyArea : nullptr;
}

std::optional<r_continent> ContinentRow(int continent_id) {
    const InitGameManager* holder = InitGameManager::Ins();
    const r_continent* row = holder ? holder->ContinentRow(continent_id) : nullptr;
    return row ? std::optional<r_continent>(*row) : std::nullopt;
}

}  // namespace world
