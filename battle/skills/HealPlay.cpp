#include "battle/skills/HealPlay.h"

#include "battle/units/BattleUnitCtr.h"
#include "data/master/SkillRecords.h"

void HealPlay::DealDamage(BattleUnitCtr* target, float /*amount*/) {
    if (target && levelRow)
        target->HealByRatio(caster, levelRow->value1 * 0.01f);
}
