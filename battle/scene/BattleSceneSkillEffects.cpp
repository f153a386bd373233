// The battle scene's loading of the effect templates: the shared ones once, then the skill templates
// of every unit the battle will place. Every wave's enemies are loaded here at set-up rather than at
// the start of their wave; each call fills (and overwrites) the same slots, so the slots hold the same
// templates by the time any unit is made.
#include "battle/scene/BattleSceneManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitData.h"

namespace {
void LoadUnitSkills(SkillPrefabManagerBG& registry, const BattleSceneManager::UnitDataList& units) {
    for (const auto& data : units) {
        if (!data)
            continue;
        for (int id : {data->skill_1_id, data->skill_2_id, data->skill_3_id})
            registry.LoadSkillPrefabBG(id);
    }
}
}  // namespace

void BattleSceneManager::LoadCommonSkillEffects() {
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    if (!registry)
        return;
    registry->LoadSkillPrefabBG();
    LoadUnitSkills(*registry, playerUnitDataList);
    for (const auto& field : enemyFieldDataList)
        LoadUnitSkills(*registry, field);
}
