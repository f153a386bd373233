// The hit of a plain normal attack: the matchup factor, the critical or bash roll, a sleeping
// target's sure critical and the spread, drawn from the battle's stream in a fixed order so a battle
// replays from its seed.
#pragma once

#include "battle/units/DamageResult.h"
#include "engine/platform/Random.h"

struct NormalAttackInput {
    float attack = 0;              // the attacker's, with buffs
    float defence = 0;             // the target's, with buffs
    float defencePierceRatio = 0;  // the attacker's; 1 or more ignores all defence
    float critical = 0;            // chance in percent
    float criticalDamage = 0;      // extra percent of a critical hit
    bool targetAsleep = false;
    AttributeMatchup matchup = AttributeMatchup::EQUAL;
};

struct NormalAttackRoll {
    float raw = 0;  // before the target's triggers, shield and barrier
    bool isCri = false;
    bool isBash = false;
    bool isMismatch = false;
};

NormalAttackRoll RollNormalAttack(const NormalAttackInput& in, engine::RandomSource& random);
