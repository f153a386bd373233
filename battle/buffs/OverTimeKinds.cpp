#include "battle/buffs/OverTimeKinds.h"

#include <algorithm>

#include "battle/buffs/BuffEffectDestory.h"
#include "battle/buffs/OverTimeEffectSystem.h"
#include "battle/units/BattleUnitView.h"
#include "data/master/SkillRecords.h"

namespace {

// The holder's share of its effective max hp, at least 1.
float ShareOfMaxHp(BattleUnitCtr* holder, float ratio, BattleUnitData* statsOut) {
    *statsOut = View(holder)->AllBuffStatApply();
    return std::max(statsOut->max_hp * ratio, 1.0f);
}

}  // namespace

void B_Poison::OnSetValues() {
    effectValue = buffInfo1 ? buffInfo1->buff_value2 / 100.0f : 0.0f;
}

// value2 is the poison's chance of being shaken off: it lands only on a draw from 0 to 1 above it, so
// value2 100 never lands and 0 lands on every draw but 0 itself.
bool B_Poison::RollLanding() {
    const float resisted = skillLevelInfo ? skillLevelInfo->value2 / 100.0f : 0.0f;
    return buffs::RollFloat() > resisted;
}

void B_Poison::OnArmed() {
    turnStartAction = [this] { PoisonTick(); };
}

// The seconds tick only hurts: the poison's seconds are its duration, so it costs no turn.
void B_Poison::OnCountdownStart() {
    buffs::RegisterOverTime(battleUnitCtr, this, [this] { PoisonDamage(); });
}

bool B_Poison::PoisonDamage() {
    BattleUnitView holder = battleUnitCtr;
    if (!holder || View(holder)->HasBuff(BuffDefine::INVINCIBLE))
        return false;
    BattleUnitData stats;
    const float amount = ShareOfMaxHp(holder, effectValue, &stats);
    if (buffEffectDestory)
        buffEffectDestory->EffectOnOff(true);
    View(holder)->OnDamageForBuff(holder, &stats, BuffDefine::POISON, amount, false);
    return true;
}

void B_Poison::PoisonTick() {
    if (PoisonDamage() && !buffs::IsDead(battleUnitCtr))
        StartCoroutine(DelayedTurnCount());
}

void B_Bleeding::OnSetValues() {
    if (buffInfo1)
        bleedingRatio = buffInfo1->buff_value1 / 100.0f;
}

void B_Bleeding::OnArmed() {
    turnStartAction = [this] { BleedingTick(); };
}

void B_Bleeding::BleedingTick() {
    BattleUnitView holder = battleUnitCtr;
    if (!holder || View(holder)->HasBuff(BuffDefine::INVINCIBLE))
        return;
    BattleUnitData stats;
    const float amount = ShareOfMaxHp(holder, bleedingRatio, &stats);
    View(holder)->OnDamageForBuff(holder, &stats, BuffDefine::BLEEDING, amount, true);
    if (buffEffectDestory)
        buffEffectDestory->EffectOnOff(true);
    if (!buffs::IsDead(holder))
        StartCoroutine(DelayedTurnCount());
}

void B_Fire::OnArmed() {
    expireAction = [this] { EndBuff(); };
    turnStartAction = [this] { BuffTurnCount(); };
    if (buffEffectDestory)
        buffParticle = buffEffectDestory->gameObject();
}

void B_Fire::BuffTurnCount() {
    if (!buffs::IsDead(battleUnitCtr) && gameObject()->activeInHierarchy())
        StartCoroutine(DelayedTurnCount());
}

void B_Fire::FireDamageFromSkill() {
    BattleUnitView holder = battleUnitCtr;
    if (!holder || View(holder)->HasBuff(BuffDefine::INVINCIBLE))
        return;
    BattleUnitData stats;
    const float amount = ShareOfMaxHp(holder, kBurnRatio, &stats);
    if (buffParticle)
        buffs::StageOn(holder, BattleFact::Stage::Play, {.object = buffParticle.get()});
    View(holder)->HitColorEffect(0xFF0000FFu);
    View(holder)->OnDamageForBuff(holder, &stats, BuffDefine::FIRE, amount, false);
}

void B_HealOverTime::OnSetValues() {
    effectValue = buffInfo1 ? buffInfo1->buff_value1 / 100.0f : 0.0f;
    turnStartAction = [this] { HealTick(); };
}

void B_HealOverTime::HealTick() {
    if (battleUnitCtr)
        Holder()->HealByRatio(skillUseUnitCtr, effectValue);
    StartCoroutine(DelayedTurnCount());
}

// The cure takes one harmful effect of either harmful category (a stat-down as well as a debuff),
// which DeleteRandomDeBuff, a debuff-only pick, would not.
void B_AutoRecorvery::OnCountdownStart() {
    buffs::RegisterOverTime(battleUnitCtr, this, [this] {
        if (battleUnitCtr)
            Holder()->DeleteRamdomOnDebuff(1);
    });
}
