// HealPlay: a heal play of more than one skill family: each hit heals its target by value1 % of its max
// hp instead of striking it.
#pragma once

#include "battle/skills/SkillPlayForm.h"

class HealPlay : public TableSkillPlay {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
};
