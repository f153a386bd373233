// The battle moments that feed a few status effects: a defeated enemy (the kill cool-time passive), a
// boss's stun gauge worn by attacks (its gauge passives).
#include <algorithm>
#include <string>

#include "battle/units/BattleUnitCtr.h"

namespace {
bool PlayerSide(const BattleUnitCtr* u) {
    return u->unit.unit_side == UnitSide::PLAYER;
}
}  // namespace

void BattleUnitCtr::OnDefeatedEnemy(BattleUnitCtr* victim) {
    if (!victim || victim == this || unit.is_dead || PlayerSide(victim) == PlayerSide(this))
        return;
    SkillCoolTimeBonus();
}

void BattleUnitCtr::WearStunGauge(BattleUnitCtr* attacker) {
    if (unit.unit_side != UnitSide::BOSS || unit.is_dead || unit.is_stun || !attacker ||
        !PlayerSide(attacker))
        return;
    if (stunGage < 1)
        StunGageReset();
    // Each hit of the attack is a point; the whole attack goes through the effects at once.
    StunGageUpdate(std::max(1, SkillDamageProp.comboCount));
}
