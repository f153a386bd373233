/*
 * Gathers one snapshot of play facts for an area from the player data, the scene hooks and the
 * master tables; a missing source leaves its fields at their defaults.
 */
#include "battle/scene/BattleResultFacts.h"

#include "battle/scene/BattleSceneServices.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"

namespace battle_result {

PlayFacts CurrentPlayFacts(const r_area& area) {
    PlayFacts facts;
    auto& services = BattleSceneServices::Ins();
    if (UserDataManager* u = UserDataManager::Ins()) {
        if (u->userData)
            facts.capsules = u->userData->power_capsule;
        if (auto it = u->p_search_mode_list.find(area.area_id); it != u->p_search_mode_list.end())
            facts.searchCount = it->second.count;
    }
    facts.equipSlotFree = !services.checkNormalEquipSlot || services.checkNormalEquipSlot(0);
    if (services.dailyQuest)
        facts.daily = services.dailyQuest();
    // Only the table's address is kept, so the facts must not outlive it.
    if (const InitGameManager* tables = InitGameManager::Ins())
        facts.quests = &tables->data_r_quest_list;
    return facts;
}

}  // namespace battle_result
