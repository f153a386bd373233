/*
 * Turns StatBonusDef data into changes on a unit's battle record. BonusAmount works out a signed
 * number from the base record, and AddStat puts such a number into a record. Both reach the stat
 * through StatField, so a new BuffStat needs a case there or it reads as 0 and adds nothing.
 */
#include "battle/buffs/StatBonus.h"

#include "battle/units/BattleUnitData.h"

namespace {

float* StatField(BattleUnitData& d, BuffStat stat) {
    switch (stat) {
        case BuffStat::NONE:
            return nullptr;
        case BuffStat::MAX_HP:
            return &d.max_hp;
        case BuffStat::ATTACK:
            return &d.attack;
        case BuffStat::DEFENCE:
            return &d.defence;
        case BuffStat::MAGIC_DEFENCE:
            return &d.magic_defence;
        case BuffStat::SPEED:
            return &d.speed;
        case BuffStat::CRITICAL:
            return &d.critical;
        case BuffStat::CRITICAL_DAMAGE:
            return &d.critical_damage;
        case BuffStat::DODGE:
            return &d.dodge;
        case BuffStat::ACCURACY:
            return &d.accuracy;
        case BuffStat::ENEMY_DEFENCE_REDUCE:
            return &d.enemy_defence_reduce;
        case BuffStat::ENEMY_M_DEFENCE_REDUCE:
            return &d.enemy_magic_defence_reduce;
    }
    return nullptr;
}

}  // namespace

float ReadStat(const BattleUnitData& data, BuffStat stat) {
    // The cast lets one switch serve reading and writing; nothing is written through this pointer.
    const float* f = StatField(const_cast<BattleUnitData&>(data), stat);
    return f ? *f : 0.0f;
}

void AddStat(BattleUnitData& data, BuffStat stat, float amount) {
    float* f = StatField(data, stat);
    if (!f)
        return;
    *f += amount;
    // With hp_ratio 0.5, raising max_hp from 1000 to 1200 sets hp to 600.
    if (stat == BuffStat::MAX_HP)
        data.hp = data.max_hp * data.hp_ratio;
}

float BonusAmount(const StatBonusDef& def, const BattleUnitData& base, int value) {
    const float v = static_cast<float>(value) * static_cast<float>(def.sign);
    // For a base attack of 500, value 20 and sign -1, PERCENT gives -100, FLAT gives -20 and RATIO
    // gives -0.2.
    switch (def.form) {
        case BonusForm::PERCENT:
            return ReadStat(base, def.base == BuffStat::NONE ? def.stat : def.base) * v / 100.0f;
        case BonusForm::FLAT:
            return v;
        case BonusForm::RATIO:
            return v / 100.0f;
    }
    return 0.0f;
}
