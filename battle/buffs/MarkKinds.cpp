#include "battle/buffs/MarkKinds.h"

#include <algorithm>

#include "battle/units/BattleUnitCtr.h"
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
    const float cap = std::max(attacker->unit.max_hp, 1.0f);
    attacker->HealByPoint(skillUseUnitCtr, std::clamp(effectValue * damage, 1.0f, cap));
}

// buff_value2 is a percent of max hp, like every other r_buff value of the kinds.
void B_DeepWound::OnSetValues() {
    const float percent = buffInfo1 ? static_cast<float>(buffInfo1->buff_value2) : 0.0f;
    buffValue = battleUnitCtr ? -(percent / 100.0f * battleUnitCtr->unit.max_hp) : 0.0f;
}

// A wound never takes max hp below 1, however many stack: a unit with no max hp would have no hp ratio.
void B_DeepWound::BuffStatApply(BattleUnitData& stats) {
    stats.max_hp = std::max(stats.max_hp + buffValue, 1.0f);
    stats.hp = stats.hp_ratio * stats.max_hp;
}
