/*
 * Turns skill values into protection at three moments. OnSetValues caches the amount when values
 * are set, the armed and countdown hooks hand barriers and shields to the holder's systems, and
 * OnEnd takes them out again. Invincibility and sacrifice instead answer a damage trigger with the
 * damage that remains, while reflection and counterattack respond to the attacker. Installation
 * relies on the cached amount, so values must be set first.
 */
#include "battle/buffs/ProtectKinds.h"

#include <any>

#include "battle/BattleEventManager.h"
#include "battle/units/BarrierSystem.h"
#include "battle/units/BattleUnitView.h"
#include "data/master/SkillRecords.h"
#include "engine/core/Object.h"

void B_Barrier::OnSetValues() {
    // A fraction: value2 of 25 gives 0.25, and a missing level row gives 0.
    effectValue = skillLevelInfo ? skillLevelInfo->value2 / 100.0f : 0.0f;
}

void B_Barrier::OnArmed() {
    if (battleUnitCtr)
        Holder()->SetBarrier(effectValue, this);
}

void B_Barrier::OnCountdownStart() {
    if (battleUnitCtr)
        Holder()->SetBarrier(effectValue, this);
}

void B_Barrier::OnEnd() {
    // Passing this names which effect's barrier is to go.
    if (battleUnitCtr)
        Holder()->GetBarrierSystem().RemoveBarrier(this);
}

void B_Shield::OnSetValues() {
    // A plain hit count, so unlike the barrier it is not divided by 100.
    effectValue = skillLevelInfo ? skillLevelInfo->value2 : 0;
}

void B_Shield::OnArmed() {
    if (battleUnitCtr)
        Holder()->GetShieldSystem().SetShield(effectValue, this);
}

void B_Shield::OnCountdownStart() {
    OnArmed();
}

void B_Shield::OnEnd() {
    if (battleUnitCtr)
        Holder()->GetShieldSystem().ClearShield(this);
}

float B_Invincible::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*attacker*/, float damage) {
    return trigger == BuffTriggerType::DEFFENCE_ON_ENEMY ? 0.0f : damage;
}

void B_Escort::OnArmed() {
    if (!escort_)
        return;
    // The escort's death ends this effect; a handler already there keeps running first.
    engine::Ref<B_Escort> self(this);
    auto previous = View(escort_)->OnUnitDeadForBuff();
    View(escort_)->OnUnitDeadForBuff() = [previous, self] {
        if (previous)
            previous();
        // The handler is not unhooked when the effect ends, so a later death must not delete it
        // twice.
        if (self && !self->IsEnded())
            self->BuffDelete();
    };
}

void B_Sacrifice::OnSetValues() {
    sacrificeUnit = skillUseUnitCtr;
    effectValue = skillLevelInfo ? skillLevelInfo->value2 / 100.0f : 0.0f;
}

float B_Sacrifice::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker, float damage) {
    if (trigger != BuffTriggerType::DEFFENCE_ON_ENEMY)
        return damage;
    if (!sacrificeUnit) {
        BuffDelete();
        return damage;
    }
    // A dead caster shares nothing, but the effect stays; only a null caster ends it.
    if (buffs::IsDead(sacrificeUnit))
        return damage;
    // With value2 at 30, a hit of 200 sends 60 to the caster and leaves 140.
    const float share = effectValue * damage;
    BattleUnitData stats = attacker ? View(attacker)->AllBuffStatApply() : BattleUnitData{};
    View(sacrificeUnit)->OnDamageForBuff(attacker, &stats, BuffDefine::SACRIFICE, share, true);
    const float rest = damage - share;
    return rest <= 0 ? 0.0f : rest;
}

void B_ReflectDamage::OnSetValues() {
    // Without the buff row the default share of 0.05 stands.
    if (buffInfo1)
        effectValue = buffInfo1->buff_value1 / 100.0f;
}

void B_ReflectDamage::ReflectToAttacker(BattleUnitCtr* attacker, float damage) {
    if (!attacker || !battleUnitCtr)
        return;
    View(attacker)->OnDamageForBuff(battleUnitCtr, &Holder()->unit(), BuffDefine::REFLECT_DAMAGE,
                                    effectValue * damage, false);
}

void B_Counterattack::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* attacker) {
    if (trigger != BuffTriggerType::ON_DAMAGE || !attacker || !battleUnitCtr)
        return;
    if (View(attacker)->unit().unit_side == Holder()->unit().unit_side)
        return;
    if (BattleEventManager* events = BattleEventManager::Ins()) {
        events->PostNotification(BattleEventType::ACTIVE_COUNTER_ATTACK, Holder()->component(),
                                 {std::any(attacker)});
    }
}
