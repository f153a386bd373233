/*
 * Turns value1 from percent into a ratio, so 25 heals by 0.25, and ignores the strike amount.
 */
#include "battle/skills/HealPlay.h"

#include "battle/units/BattleUnitView.h"
#include "data/master/SkillRecords.h"

void HealPlay::DealDamage(BattleUnitCtr* target, float /*amount*/) {
    if (target && levelRow)
        View(target)->HealByRatio(caster, levelRow->value1 * 0.01f);
}
