// The battle moments that feed a few status effects: a defeated enemy (the kill cool-time passive), a
// boss's stun gauge worn by attacks (its gauge passives), and the drain orb's particles.
#include <algorithm>
#include <string>

#include "battle/presentation/EffectManager.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"

namespace {
bool PlayerSide(const BattleUnitCtr* u) { return u->unit.unit_side == UnitSide::PLAYER; }
}  // namespace

void BattleUnitCtr::OnDefeatedEnemy(BattleUnitCtr* victim) {
    if (!victim || victim == this || unit.is_dead || PlayerSide(victim) == PlayerSide(this))
        return;
    SkillCoolTimeBonus();
}

void BattleUnitCtr::WearStunGauge(BattleUnitCtr* attacker) {
    if (unit.unit_side != UnitSide::BOSS || unit.is_dead || unit.is_stun || !attacker || !PlayerSide(attacker))
        return;
    if (stunGage < 1)
        StunGageReset();
    // Each hit of the attack is a point; the whole attack goes through the effects at once.
    StunGageUpdate(std::max(1, SkillDamageProp.comboCount));
}

void BattleUnitCtr::SetDrainOrbParticles(engine::GameObject* orb, float duration) {
    if (!orb)
        return;
    EffectManager::Ins()->EffectLayerSetting(orb, skAni ? skAni->sortingLayerName : std::string("Default"), 95);
    if (auto* own = orb->GetComponent<engine::ParticleSystem>())
        own->main.startLifetime = duration;
    engine::Transform* first = orb->transform()->childCount() > 0 ? orb->transform()->GetChild(0) : nullptr;
    if (!first)
        return;
    for (auto* ps : first->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->main.startLifetime = duration + 0.1f;
}
