/*
 * Gives the control states their values, ticks and ends. OnSetValues turns the percentages of the
 * master rows into factors, and OnArmed stores a callback for the turn start or the expiry, which
 * later deals the damage. Those callbacks compute the stats when they run, so effects active at
 * that moment count.
 */
#include "battle/buffs/ControlKinds.h"

#include <algorithm>

#include "battle/units/BattleUnitView.h"
#include "data/master/SkillRecords.h"

template <const BuffKindDef& Row>
void IdleOnEndKind<Row>::OnEnd() {
    if (heldUnit && !buffs::IsDead(heldUnit))
        View(heldUnit)->OnIdle();
}

// OnEnd is defined only in this source file, so a new kind built on this template needs its own
// line here or it will not link.
template class IdleOnEndKind<kind_rows::kStun>;
template class IdleOnEndKind<kind_rows::kSleep>;
template class IdleOnEndKind<kind_rows::kFreezing>;

void B_Sleep::OnCountdownStart() {
    if (battleUnitCtr)
        Holder()->unit().is_sleep = true;
}

void B_Freezing::OnSetValues() {
    // The base call records heldUnit; without it OnEnd would not return the holder to idle.
    IdleOnEndKind::OnSetValues();
    effectValue = buffInfo1 ? buffInfo1->buff_value1 / 100.0f : 0.0f;
}

void B_Freezing::OnArmed() {
    turnStartAction = [this] { FreezingTick(); };
}

void B_Freezing::FreezingTick() {
    BattleUnitView holder = battleUnitCtr;
    if (!holder)
        return;
    BattleUnitData stats = holder->AllBuffStatApply();
    // At 5 percent, 1000 max hp loses 50, while 10 max hp gives 0.5 and is raised to 1.
    holder->OnDamageForBuff(holder, &stats, BuffDefine::FREEZING, std::max(stats.max_hp * effectValue, 1.0f),
                            false);
    if (!buffs::IsDead(holder))
        StartCoroutine(DelayedTurnCount());
}

bool B_Paralysis::RollLanding() {
    float chance = skillLevelInfo ? skillLevelInfo->value2 / 100.0f : 0.0f;
    if (skillUseUnitCtr)
        chance = Caster()->CheckEnchantRatioUp(this, chance);
    return buffs::RollChance(chance);
}

void B_Dark::BuffStatApply(BattleUnitData& stats) {
    stats.accuracy *= 0.5f;
}

void B_Runaway::OnArmed() {
    expireAction = [this] { RunawayDamage(); };
}

void B_Runaway::RunawayDamage() {
    BattleUnitView caster = skillUseUnitCtr;
    if (battleUnitCtr && caster && !buffs::IsDead(battleUnitCtr)) {
        BattleUnitData stats = caster->AllBuffStatApply();
        Holder()->OnDamageForBuff(caster, &stats, BuffDefine::RUNAWAY, 3 * stats.attack, false);
    }
    BuffBG::EndBuff();
}

void B_Rage::OnSetValues() {
    const float percent = buffInfo1 ? static_cast<float>(buffInfo1->buff_value1) : 0.0f;
    // Fixed at landing: 20 percent of 150 attack adds 30 attack, and secondValue adds 20 critical.
    firstValue = battleUnitCtr ? percent / 100.0f * Holder()->unit().attack : 0.0f;
    secondValue = percent;
}

void B_Rage::BuffStatApply(BattleUnitData& stats) {
    stats.attack += firstValue;
    stats.critical += secondValue;
}

void B_Stigma::OnSetValues() {
    effectValue = buffInfo1 ? buffInfo1->buff_value1 / 100.0f : 0.0f;
}

float B_Stigma::BuffTrigger(BuffTriggerType trigger, BattleUnitCtr* /*attacker*/, float damage) {
    return trigger == BuffTriggerType::DEFFENCE_ON_ENEMY ? damage * (1 + effectValue) : damage;
}

void B_TimeBome::OnArmed() {
    expireAction = [this] { Explode(); };
}

// The bomb takes half its holder's effective attack; the stat it should read is not settled, and the
// attack is the one every unit has.
void B_TimeBome::Explode() {
    BattleUnitView holder = battleUnitCtr;
    if (holder) {
        BattleUnitData stats = holder->AllBuffStatApply();
        holder->OnDamageForSkill(holder, stats, 0.5f * stats.attack, 0, 0, 0);
    }
    if (!buffs::IsDead(holder))
        BuffBG::EndBuff();
}
