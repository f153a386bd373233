// The battle scene's loading of the effect templates: the shared ones once, then the skill templates
// of every unit the battle will place. Every wave's enemies are loaded here at set-up rather than at
// the start of their wave; each call fills (and overwrites) the same slots, so the slots hold the same
// templates by the time any unit is made.
#include <algorithm>
#include <vector>

#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitData.h"

namespace {
// Each id once: a second load of an id fills its slots with what the first gave.
void LoadUnitSkills(SkillPrefabManagerBG& registry, const BattleSceneManager::UnitDataList& units,
                    std::vector<int>& loaded) {
    for (const auto& data : units) {
        if (!data)
            continue;
        for (int id : {data->skill_1_id, data->skill_2_id, data->skill_3_id}) {
            if (id == 0 || std::find(loaded.begin(), loaded.end(), id) != loaded.end())
                continue;
            loaded.push_back(id);
            registry.LoadSkillPrefabBG(id);
        }
    }
}
}  // namespace

void BattleSceneManager::LoadCommonSkillEffects() {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    if (!registry)
        return;
    registry->LoadSkillPrefabBG();
    std::vector<int> loaded;
    LoadUnitSkills(*registry, playerUnitDataList, loaded);
    for (const auto& field : enemyFieldDataList)
        LoadUnitSkills(*registry, field, loaded);
}
