// The moments at which a unit tells its buffs what happens (wave start, skill begin, attacks, hits,
// heals, turn ends), the stun gauge and its two animation hooks, and the automatic choice of action.
#include <algorithm>

#include "battle/BattleField.h"
#include "battle/buffs/IBuff.h"
#include "battle/skills/ActiveSkillInfoBG.h"
#include "battle/skills/SkillInfoBG.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BuffSnapshot.h"
#include "engine/anim/SkeletonAnimation.h"

namespace {

// Walks a copy: a buff may end (and leave the list) while it is told.
BuffSnapshot Copy(const std::vector<IBuff*>& list) {
    // Only the pointers are copied. A buff added during a walk is not in that copy, so it first
    // hears of the next trigger.
    return BuffSnapshot(list);
}

}  // namespace

// ---- buff triggers -----------------------------------------------------------------------------

void BattleUnitCtr::BuffActiveBattleStart(int wave) {
    for (IBuff* b : Copy(buffList))
        b->BuffTrigger(BuffTriggerType::WAVE_START, b, wave);
}

void BattleUnitCtr::BuffActiveNormalAttackBegin() {
    for (IBuff* b : Copy(buffList))
        b->BuffTrigger(BuffTriggerType::NORMAL_ATTACK_BEGIN);
}

float BattleUnitCtr::OnAttackOnEnemyBuffTriger(float power, BattleUnitCtr* attacker, BattleUnitCtr* target) {
    if (attacker) {
        for (IBuff* b : Copy(attacker->buffList))
            power = b->BuffTrigger(BuffTriggerType::ATTACK_ON_ENEMY, target, power);
    }
    for (IBuff* b : Copy(buffList))
        power = b->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY, attacker, power);
    for (BattleUnitCtr* ally : SkillInfoBG::GetTarget_AllAllyUnit(this)) {
        // This unit's own buffs have already answered as DEFFENCE_ON_ENEMY, so they must not be
        // asked again as an ally's.
        if (!ally || ally == this)
            continue;
        for (IBuff* b : Copy(ally->buffList))
            power = b->BuffTrigger(BuffTriggerType::DEFFENCE_ON_ENEMY_ALLY, attacker, target, power);
    }
    return power;
}

void BattleUnitCtr::OnDamageFromAttackFinishBuffTriger() {
    for (IBuff* b : Copy(buffList))
        b->BuffTrigger(BuffTriggerType::ON_DAMAGE, b);
}

// Same trigger type as the finish call, but the argument is the attacker instead of the buff
// itself. It is null when the attacker was destroyed before its attack ended.
void BattleUnitCtr::OnDamageFromAttackBuffTriger(BattleUnitCtr* attacker) {
    for (IBuff* b : Copy(buffList))
        b->BuffTrigger(BuffTriggerType::ON_DAMAGE, attacker);
}

void BattleUnitCtr::OnHealFinishBuffTriger() {
    for (IBuff* b : Copy(buffList))
        b->BuffTrigger(BuffTriggerType::ON_HEAL, b);
}

void BattleUnitCtr::OnEvasionBuffTriger() {
    for (IBuff* b : Copy(buffList))
        b->BuffTrigger(BuffTriggerType::ON_EVASION, b);
}

void BattleUnitCtr::OnUnitTurnFinishBuffTriger(BattleUnitCtr* unitWhoseTurnEnded) {
    for (IBuff* b : Copy(buffList))
        b->BuffTrigger(BuffTriggerType::TURN_END, unitWhoseTurnEnded);
}

// Only the final ratio is clamped, so steps may leave the range on the way: 0.9 raised by 0.3 and
// lowered by 0.1 ends at 1.1 and returns 1. Clamping at each step would give 0.9 instead.
float BattleUnitCtr::CheckEnchantRatioUp(IBuff* buff, float ratio) {
    for (IBuff* b : Copy(buffList))
        ratio = b->BuffTrigger(BuffTriggerType::ENCHANT_RATIO_UP, buff, ratio);
    return std::clamp(ratio, 0.0f, 1.0f);
}

void BattleUnitCtr::StartAttackEndWatcher(BattleUnitCtr* attacker) {
    // One watcher at a time: further hits that land while it waits start no second one, so a
    // multi-hit attack sets off the reactions once.
    if (attackEndWatcherRunning_ || !gameObject()->activeInHierarchy())
        return;
    // Set before the start, because the routine clears the flag at its end; if it ran straight
    // through, setting it afterwards would block every later watcher.
    attackEndWatcherRunning_ = true;
    StartCoroutine(AttackEndWatcher(attacker));
}

engine::Routine BattleUnitCtr::AttackEndWatcher(BattleUnitCtr* attacker) {
    // The attacker can be destroyed during the wait, so after it only this reference is used,
    // never the raw pointer.
    engine::Ref<BattleUnitCtr> from(attacker);
    if (attacker && attacker != this && !attacker->isSkillAttackEnd) {
        // An attacker that is gone has finished its attack too.
        engine::WaitUntilRung attackEnded(attacker->isSkillAttackEnd.bell(),
                                          [&from] { return !from || from->isSkillAttackEnd; });
        co_await attackEnded;
    }
    OnDamageFromAttackFinishBuffTriger();
    OnDamageFromAttackBuffTriger(from.get());
    WearStunGauge(from.get());
    // Cleared last, so that a hit caused by the reactions above does not start another watcher in
    // the middle of them.
    attackEndWatcherRunning_ = false;
}

// ---- stun gauge --------------------------------------------------------------------------------

void BattleUnitCtr::StunGageUpdate(int points) {
    float v = static_cast<float>(points);
    for (IBuff* b : Copy(buffList))
        v = b->BuffTrigger(BuffTriggerType::BOSS_STUN_RATIO_CHANGE, b, v);
    // The cast drops the fraction: 3 points turned into 2.7 by the buffs take 2 off the gauge.
    stunGage -= static_cast<int>(v);
    // A maximum of 0 gives an empty bar instead of a division by zero; 4 left of 10 gives 0.4.
    stunBar = stunMaxGage != 0 ? static_cast<float>(stunGage) / static_cast<float>(stunMaxGage) : 0;
    if (auto* bus = BattleEventManager::Ins())
        bus->PostNotification(BattleEventType::UPDATE_BOSS_STUN, this, {stunGage});
    if (stunGage >= 1)
        return;
    // A worn-down gauge stuns the boss, with or without a boss panel to show it. The stun has no skill
    // and no level, so it holds through the boss's next turn; a boss already stunned refuses a second.
    SkillPrefabManagerBG* templates = SkillPrefabManagerBG::Ins();
    BuffAdd(this, BuffClassNamed("B_Stun"), nullptr, nullptr,
            templates ? templates->ModelOf("PF_Stun") : nullptr);
}

void BattleUnitCtr::StunGageReset() {
    stunGage = 10;
    stunBar = 1;
    if (auto* bus = BattleEventManager::Ins())
        bus->PostNotification(BattleEventType::UPDATE_BOSS_RESET, this, {});
}

void BattleUnitCtr::OnStun() {
    // A figure without this animation keeps playing what it has. Otherwise the stun loops on track
    // 0 until something else is set there.
    if (!skAni || !skAni->FindAnimation("Stun"))
        return;
    if (auto entry = skAni->SetAnimation(0, "Stun", true))
        entry->SetMixDuration(0.3f);
}

void BattleUnitCtr::OnIdle() {
    // Without this check an idle request would replace the stun loop while the stun still holds.
    if (unit.is_stun)
        return;
    SetUnitAnimation(UnitAnimationType::IDLE, true);
}

// ---- automatic choice --------------------------------------------------------------------------

BattleUnitCtr* BattleUnitCtr::GetProvocationBUC() {
    expiredProvocations.clear();
    BattleUnitCtr* answer = nullptr;
    // The first provocation in list order with a living provoker wins and ends the search. Dead
    // ones behind it are not looked at and stay until a later call.
    for (IBuff* b : Copy(buffList)) {
        if (b->GetBuffDefine() != BuffDefine::PROVOCATION)
            continue;
        BattleUnitCtr* provoker = b->ProvokingUnit();
        if (!provoker || provoker->unit.is_dead) {
            // Deletion waits until the search is over; the list is kept in a member and reused
            // from call to call.
            expiredProvocations.push_back(b);
            continue;
        }
        answer = provoker;
        break;
    }
    // BuffDelete may lead back into this method, which clears the member list, so the loop walks a
    // copy of it.
    for (IBuff* b : Copy(expiredProvocations))
        b->BuffDelete();
    expiredProvocations.clear();
    return answer;
}

// Compares hit points, not ratios, and a tie still counts as weakest. With a target at 300 and a
// sacrifice unit at 500, the latter steps in; if another opponent has 200, the target stays.
BattleUnitCtr* BattleUnitCtr::SacrificeStandIn(const std::vector<BattleUnitCtr*>& opponents,
                                               BattleUnitCtr* target) {
    if (!target)
        return target;
    for (BattleUnitCtr* u : opponents) {
        if (u && u->unit.hp < target->unit.hp)
            return target;  // not the weakest: nobody steps in
    }
    for (BattleUnitCtr* u : opponents) {
        if (u && u->unit.is_sacrifice)
            return u;
    }
    return target;
}

bool BattleUnitCtr::AutoSkillWanted(ActiveSkillInfoBG* skill) {
    SkillInfoBG* logic = skill ? skill->skillBG : nullptr;
    if (!logic || (!logic->isHealSkill && !logic->isEscortSkill))
        return true;
    // A skill that both heals and escorts uses the heal limit. With the weakest ally at 0.45 an
    // escort skill is wanted and a heal is held back; an ally exactly on the limit counts.
    const float threshold = logic->isHealSkill ? 0.4f : 0.5f;
    for (BattleUnitCtr* ally : SkillInfoBG::GetTarget_AllAllyUnit(this)) {
        if (ally && ally->unit.hp_ratio <= threshold)
            return true;
    }
    return false;
}

void BattleUnitCtr::TurnBattleAutoLogic() {
    if (BattleField* battle = Battle())
        battle->EndTurnWait();
    ActiveSkillInfoBG* s1 = GetActiveSkillIns_1();
    ActiveSkillInfoBG* s2 = GetActiveSkillIns_2();
    ActiveSkillInfoBG* s3 = GetActiveSkillIns_3();
    const bool ready1 = s1 && IsSkillCoolTimeMaxNow(s1);
    const bool ready2 = s2 && IsSkillCoolTimeMaxNow(s2);
    const bool ready3 = s3 && IsSkillCoolTimeMaxNow(s3);
    BattleUnitCtr* provoker = GetProvocationBUC();
    // A provoked or silenced unit can only strike with its first skill.
    const bool free = !unit.is_silence && !provoker;
    // Tried from the third skill down to the first; a ready heal or escort that nobody needs yet
    // falls through to the next.
    if (free && ready3 && AutoSkillWanted(s3))
        return SkillActiveNowAct(s3, nullptr);
    if (free && ready2 && AutoSkillWanted(s2))
        return SkillActiveNowAct(s2, nullptr);
    // The provoker is passed as the target; without one this is null, as for the other skills.
    if (ready1)
        return SkillActiveNowAct(s1, provoker);
    // No skill was started that could finish the turn, so it is ended here; otherwise the end
    // action would never run.
    EndTurn();
    UnitTurnEffectOff();
}
