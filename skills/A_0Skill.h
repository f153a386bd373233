// A_0Skill: the logic of a normal attack whose master data is missing. The battle unit gives such a
// first skill a substitute row of id 0 (ActiveSkillInfoBG::EmptyNormalAttackSkill), and the slot's
// class lookup lands here, so the unit still strikes one enemy at the power of the row's value1.
//
// Contract:
// - GetSkillRange: every living enemy; GetTarget(picked): the picked unit alone; GetTarget(): one enemy
//   by the enemy priority (ONE_ENEMY_UNIT).
// - SkillPlay writes a debug line at every use, makes one SP_NormalAttack on the caster's own object
//   at the first use and reuses it after, and ends when the play reports isSkillEnd.
#pragma once

#include <optional>

#include "battle/skills/SkillInfoBG.h"

class A_0Skill : public SkillInfoBG {
  public:
    std::optional<UnitList> GetSkillRange() override;
    std::optional<UnitList> GetTarget(BattleUnitCtr* chosen) override;
    UnitList GetTarget() override;
    engine::Routine SkillPlay(UnitList targets) override;
};
