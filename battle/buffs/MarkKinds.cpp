#include "battle/buffs/MarkKinds.h"

#include <algorithm>

#include "battle/units/BattleUnitView.h"
#include "data/master/SkillRecords.h"

void B_EvasionImpossible::BuffStatApply(BattleUnitData& stats) {
    stats.dodge = 0;
}

void B_VampireMark::OnSetValues() {
    effectValue = buffInfo1 ? buffInfo1->buff_value1 / 100.0f : 0.0f;
}

void B_VampireMark::BuffTrigger(BattleUnitCtr* attacker, float damage) {
    if (!attacker)
        return;
    const float cap = std::max(View(attacker)->unit().max_hp, 1.0f);
    View(attacker)->HealByPoint(skillUseUnitCtr, std::clamp(effectValue * damage, 1.0f, cap));
}

// buff_value2 is a percent of max hp, like every other r_buff value of the kinds.
void B_DeepWound::OnSetValues() {
    const float percent = buffInfo1 ? static_cast<float>(buffInfo1->buff_value2) : 0.0f;
    buffValue = battleUnitCtr ? -(percent / 100.0f * Holder()->unit().max_hp) : 0.0f;
}

// However deep the wounds run, max hp stays at 1 or more: a unit at 0 max hp would hold no hp ratio.
void B_DeepWound::BuffStatApply(BattleUnitData& stats) {
    stats.max_hp = std::max(stats.max_hp + buffValue, std::min(stats.max_hp, 1.0f));
    stats.hp = stats.hp_ratio * stats.max_hp;
}
