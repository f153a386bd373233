/*
 * Sets up a skill's caster, rows and level, and caches the level's row in skillLevelInfo. Code
 * that changes skillLevel later must run SkillEffectSet again, or the cached row stays the old
 * one.
 */
#include "battle/skills/SkillInfoBG.h"

#include <utility>

#include "battle/skills/SkillPlayBG.h"

void SkillInfoBG::Init(BattleUnitCtr* caster, const r_skill* skill, SkillLevelList levels, int level,
                       bool mainSkill) {
    skillUseUnit = caster;
    skillRefInfo = skill;
    skillLevelList = std::move(levels);
    skillLevel = level;
    isMainSkill = mainSkill;
    SetHealSkill();
    SetEscortSkill();
    SkillEffectSet();
}

const r_skill_level* SkillInfoBG::GetRefSkillLevel() const {
    // Levels count from 1: with three rows, level 3 reads index 2, while levels 0 and 4 give null.
    if (skillLevel < 1 || skillLevel > static_cast<int>(skillLevelList.size()))
        return nullptr;
    return skillLevelList[static_cast<size_t>(skillLevel - 1)].get();
}

void SkillInfoBG::SkillEffectSet() {
    skillLevelInfo = GetRefSkillLevel();
}

bool SkillInfoBG::RunBuffDiceFromUseUnit(BattleUnitCtr* target, float rate) const {
    return RunBuffDice(skillUseUnit, target, rate);
}

void SkillInfoBG::OnDestroy() {
    goSkillPrefab = nullptr;
    skillPlayCtr = nullptr;
}
