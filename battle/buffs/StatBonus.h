// Stat bonuses as data: which stat of a unit's battle record a bonus changes, how its amount is made
// from a level-row value (a percent of the holder's base stat, a flat amount, or a ratio), and how it is
// added (max hp keeps the hp ratio). The stat kinds, the stat passives, the team buffs and the
// equipment variants all describe their bonuses this way.
#pragma once

#include <array>

#include "battle/buffs/BuffBG.h"

class BattleUnitData;

enum class BuffStat {
    NONE,
    MAX_HP,
    ATTACK,
    DEFENCE,
    MAGIC_DEFENCE,
    SPEED,
    CRITICAL,
    CRITICAL_DAMAGE,
    DODGE,
    ACCURACY,
    ENEMY_DEFENCE_REDUCE,
    ENEMY_M_DEFENCE_REDUCE,
};

enum class BonusForm {
    PERCENT,  // base stat x value x 0.01
    FLAT,     // value
    RATIO,    // value x 0.01
};

struct StatBonusDef {
    BuffStat stat = BuffStat::NONE;
    BonusForm form = BonusForm::FLAT;
    BuffValueFrom value = BuffValueFrom::NONE;
    int sign = 1;
    BuffStat base = BuffStat::NONE;  // the stat a percent is of; NONE: `stat` itself
};

// Up to two bonuses of one effect, fixed when it is set.
using StatBonusList = std::array<StatBonusDef, 3>;

float ReadStat(const BattleUnitData& data, BuffStat stat);
// Adds to a stat; for max hp the hp follows so the hp ratio stays.
void AddStat(BattleUnitData& data, BuffStat stat, float amount);
// The amount of one bonus from the holder's base record and the level-row value.
float BonusAmount(const StatBonusDef& def, const BattleUnitData& base, int value);
