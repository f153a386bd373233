// The damage side of what the plays use of a unit: the damage entries, the attribute outcome, the hit
// tint and the per-skill tallies.
#include "battle/skills/SkillUnitAccess.h"

#include <algorithm>
#include <cstdint>

#include "battle/units/BattleUnitData.h"
#include "battle/units/BattleUnitView.h"

namespace skillunit {

int AttributeOutcome(BattleUnitCtr* target, BattleUnitCtr* caster) {
    return static_cast<int>(View(target)->AttriButeVsCheck(caster));
}

void OnDamageForSkill(BattleUnitCtr* target, BattleUnitCtr* attacker, const BattleUnitData& attackerData,
                      float attack, float criticalBonus) {
    View(target)->OnDamageForSkill(attacker, attackerData, attack, false, criticalBonus, false);
}

void OnBashDamageForSkill(BattleUnitCtr* target, BattleUnitCtr* attacker, const BattleUnitData& attackerData,
                          float attack) {
    View(target)->OnBashDamageForSkill(attacker, attackerData, attack, false);
}

void HitColorEffect(BattleUnitCtr* u, engine::Color c) {
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    View(u)->HitColorEffect(byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a));
}

void ResetDamageProp(BattleUnitCtr* u) {
    View(u)->ResetDamageProp();
}
void BuffActiveNormalAttackBegin(BattleUnitCtr* u) {
    View(u)->BuffActiveNormalAttackBegin();
}

}  // namespace skillunit
