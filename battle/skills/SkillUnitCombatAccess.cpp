// The damage side of what the plays use of a unit: the damage entries, the attribute outcome and the
// hit tint.
#include "battle/skills/SkillUnitAccess.h"

#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BattleUnitData.h"

namespace skillunit {

int AttributeOutcome(BattleUnitCtr* target, BattleUnitCtr* caster) {
    auto attr = [](const BattleUnitCtr* u) { return u && u->r_unit ? static_cast<int>(u->r_unit->attribute) : 0; };
    const int mine = attr(caster), theirs = attr(target);
    constexpr int kLose = 0, kEqual = 1, kWin = 2;
    if (mine == theirs || mine == 0 || theirs == 0) return kEqual;
    switch (mine) {
        case 130101: return theirs == 130102 ? kWin : kLose;
        case 130102: return theirs == 130103 ? kWin : kLose;
        case 130103: return theirs == 130101 ? kWin : kLose;
        default: return kEqual;
    }
}

void OnDamageForSkill(BattleUnitCtr*, BattleUnitCtr*, const BattleUnitData&, float, float) {}
void OnBashDamageForSkill(BattleUnitCtr*, BattleUnitCtr*, const BattleUnitData&, float) {}
void HitColorEffect(BattleUnitCtr*, engine::Color) {}
void ResetDamageProp(BattleUnitCtr*) {}
void BuffActiveNormalAttackBegin(BattleUnitCtr*) {}

}  // namespace skillunit
