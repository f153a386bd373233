/*
 * Works out a bonus's amounts once from the holder's record, then adds those stored numbers to
 * whichever stat record is passed in, so later changes to the holder do not alter them.
 */
#include "battle/buffs/StatKinds.h"

#include "battle/units/BattleUnitView.h"

void StatModifierBuff::OnSetValues() {
    if (!battleUnitCtr)
        return;
    const StatBonusList& bonuses = StatDef().bonuses;
    for (size_t i = 0; i < bonuses.size(); ++i) {
        // An unused slot keeps its stored amount, which AddStat ignores because NONE maps to no
        // field.
        if (bonuses[i].stat == BuffStat::NONE)
            continue;
        amounts[i] = BonusAmount(bonuses[i], Holder()->unit(), ValueFrom(bonuses[i].value));
    }
}

bool StatModifierBuff::BonusActive(const BattleUnitData& stats) const {
    return !(StatDef().oblivionBlocks && stats.is_oblivion);
}

void StatModifierBuff::BuffStatApply(BattleUnitData& stats) {
    if (!BonusActive(stats))
        return;
    const StatBonusList& bonuses = StatDef().bonuses;
    for (size_t i = 0; i < bonuses.size(); ++i)
        AddStat(stats, bonuses[i].stat, amounts[i]);
}
