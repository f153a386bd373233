// Damage: every hit of a battle ends in ApplyDamage of the defending unit. The entry operations fix
// its switches for their callers; the steps below run in the order the battle relies on: hit kind
// (first hit of a skill only), multipliers, defence, shield then barrier, floors, the escort's half,
// the hp loss with its fact and triggers, and the death post. What the player sees of a hit is the
// presentation's answer to its fact (battle/presentation/BattleFactPresenter.h).
#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/AreaType.h"
#include "battle/BattleFacts.h"
#include "battle/BattleField.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/data/BattleDataManager.h"
#include "battle/units/BarrierSystem.h"
#include "battle/units/BattleUnitCtr.h"
#include "battle/units/BuffSnapshot.h"
#include "battle/units/DamageResult.h"
#include "data/master/WorldRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/IntRange.h"

namespace {

// Damage of these kinds is fixed: no formula, no hit kind, no barrier.
bool IsFixedKind(BuffDefine kind) {
    switch (kind) {
        case BuffDefine::REFLECT_DAMAGE:
        case BuffDefine::POISON:
        case BuffDefine::BLEEDING:
        case BuffDefine::FREEZING:
        case BuffDefine::FIRE:
        case BuffDefine::SELF_DAMAGE:
        case BuffDefine::ADD_DAMAGE:
        case BuffDefine::DEBUFF_CANCEL_ON_TIME:
            return true;
        default:
            return false;
    }
}

// The comparison is inclusive, and a number is drawn whatever the chance is, so a call with chance
// 0 still takes one value from the random source.
bool PercentRoll(engine::RandomSource& random, float chance) {
    return random.Range(0.0f, 100.0f) <= chance;
}

// A unit with no battle reports STATE_INIT, which ApplyDamage does not treat as an ended field, so
// such a unit can still be hit.
BattleStateType StateNow(const BattleUnitCtr& unit) {
    const BattleField* battle = unit.Battle();
    return battle ? battle->State() : BattleStateType::STATE_INIT;
}

bool InGuildBossArea() {
    BattleDataManager* data = BattleDataManager::Ins();
    return data && data->battleArea && data->battleArea->area_type == AreaType::GUILDBOSS;
}

bool ArenaMode() {
    BattleDataManager* data = BattleDataManager::Ins();
    return data && data->IsArenaMode;
}

}  // namespace

// The attacker's attribute goes in first, so WIN and LOSE are seen from the attacker's side.
// Without an attacker, or without a unit row on either side, the result is EQUAL, which brings
// neither the 15 point critical bonus nor the 60 percent mismatch.
AttributeMatchup BattleUnitCtr::AttriButeVsCheck(const BattleUnitCtr* attacker) const {
    if (!attacker || !attacker->r_unit || !r_unit)
        return AttributeMatchup::EQUAL;
    return AttributeMatchupOf(static_cast<int>(attacker->r_unit->attribute),
                              static_cast<int>(r_unit->attribute));
}

// ---- entry operations --------------------------------------------------------------------------

DamageResult& BattleUnitCtr::OnDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats,
                                              float power, bool ignoreDefence, float criticalRatioBonus,
                                              bool ignoreShieldAndBarrier) {
    DamageCall call;
    call.attacker = attacker;
    call.attackerStats = &stats;
    call.ignoreDefence = ignoreDefence;
    call.criticalRatioBonus = criticalRatioBonus;
    call.ignoreShieldAndBarrier = ignoreShieldAndBarrier;
    // Skill damage passes its power through the on-attack buffs before ApplyDamage sees it;
    // OnDamageForBuff hands its amount over without this step.
    call.power = OnAttackOnEnemyBuffTriger(power, attacker, this);
    return ApplyDamage(call);
}

DamageResult& BattleUnitCtr::OnBashDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats,
                                                  float power, bool ignoreDefence) {
    DamageCall call;
    call.attacker = attacker;
    call.attackerStats = &stats;
    call.ignoreDefence = ignoreDefence;
    call.bash = true;
    call.power = OnAttackOnEnemyBuffTriger(power, attacker, this);
    return ApplyDamage(call);
}

DamageResult& BattleUnitCtr::OnDefencePireceDamageForSkill(BattleUnitCtr* attacker,
                                                           const BattleUnitData& stats, float power,
                                                           float pierceRatio) {
    DamageCall call;
    call.attacker = attacker;
    call.attackerStats = &stats;
    // Added to the attacker's own defence_pierce_ratio and clamped there: 0.3 of its own plus 0.5
    // here leaves 20 percent of the defence.
    call.defenceIgnoreBonus = pierceRatio;
    call.power = OnAttackOnEnemyBuffTriger(power, attacker, this);
    return ApplyDamage(call);
}

DamageResult& BattleUnitCtr::OnCritialDamageRatioBonusForSkill(BattleUnitCtr* attacker,
                                                               const BattleUnitData& stats, float power,
                                                               float criticalDamageBonus) {
    DamageCall call;
    call.attacker = attacker;
    call.attackerStats = &stats;
    call.criticalDamageBonus = criticalDamageBonus;
    call.power = OnAttackOnEnemyBuffTriger(power, attacker, this);
    return ApplyDamage(call);
}

DamageResult& BattleUnitCtr::OnAlwaysCriDamageForSkill(BattleUnitCtr* attacker, const BattleUnitData& stats,
                                                       float power) {
    DamageCall call;
    call.attacker = attacker;
    call.attackerStats = &stats;
    // On a losing matchup this replaces the mismatch roll. On the others the mismatch roll still
    // comes first, and a blinded attacker has a 20 percent chance there.
    call.alwaysCritical = true;
    call.power = OnAttackOnEnemyBuffTriger(power, attacker, this);
    return ApplyDamage(call);
}

// Stats may be null: ApplyDamage then reads pierce, critical and critical damage as 0. The kind
// decides whether the amount is taken as it stands or goes through the formula (see IsFixedKind).
DamageResult& BattleUnitCtr::OnDamageForBuff(BattleUnitCtr* attacker, const BattleUnitData* stats,
                                             BuffDefine kind, float damage, bool ignoreDefence) {
    DamageCall call;
    call.attacker = attacker;
    call.attackerStats = stats;
    call.buffDamage = true;
    call.ignoreDefence = ignoreDefence;
    call.sourceKind = kind;
    call.power = damage;
    return ApplyDamage(call);
}

DamageResult& BattleUnitCtr::OnDamageForBuff(BattleUnitCtr* attacker, const BattleUnitData* stats,
                                             AttackType /*unused*/, BuffDefine kind, float damage,
                                             bool ignoreDefence) {
    return OnDamageForBuff(attacker, stats, kind, damage, ignoreDefence);
}

// ---- the damage routine ------------------------------------------------------------------------

bool BattleUnitCtr::WakeStep() {
    // The answer rests on the sleep flag, not on how many SLEEP buffs are found and deleted.
    if (!unit.is_sleep)
        return false;
    for (IBuff* b : BuffsOf(BuffDefine::SLEEP))
        b->BuffDelete();
    PlayBuffList();
    return true;
}

bool BattleUnitCtr::UnstealthStep(BattleUnitCtr* attacker) {
    if (!attacker)
        return false;
    std::vector<IBuff*> stealth = attacker->BuffsOf(BuffDefine::STEALTH);
    if (stealth.empty())
        return false;
    for (IBuff* b : stealth) {
        // The pointer leaves the snapshot before the buff is deleted, so the snapshot does not
        // keep a pointer to a buff that is gone.
        turnBuffSnapshot.erase(std::remove(turnBuffSnapshot.begin(), turnBuffSnapshot.end(), b),
                               turnBuffSnapshot.end());
        b->BuffDelete();
    }
    attacker->PlayBuffList();
    return true;
}

// Sets the flags and counts the hit in SkillDamageProp. Outside the B_Active_281063 branch, kinds
// are rolled only while comboCount is 0; later hits reuse the flags until ResetDamageProp clears
// them. Fixed buff damage takes no branch and leaves both flags and count alone.
void BattleUnitCtr::RollHitKind(const DamageCall& call, AttributeMatchup matchup, bool fixed) {
    DamageResult& result = SkillDamageProp;
    auto mismatchRoll = [&] {
        // A losing, blinded attacker reaches 80 percent; with a bash the matchup part falls away
        // and only the 20 for blindness remains.
        float chance = matchup == AttributeMatchup::LOSE && !call.bash ? 60.0f : 0.0f;
        if (call.attacker && call.attacker->HasBuff(BuffDefine::BLIND))
            chance += 20;
        return PercentRoll(Random(), chance);
    };
    // Both steps always run where they are named; either one makes the hit a forced critical.
    auto forcedCritical = [&] {
        bool woke = WakeStep();
        bool unstealthed = UnstealthStep(call.attacker);
        // Without attacker stats the sleep and stealth buffs are still removed, but the hit is not
        // forced to critical.
        return call.attackerStats && (woke || unstealthed);
    };
    const float critical = call.attackerStats ? call.attackerStats->critical : 0;

    // With this buff, every direct hit, not just the first, is either a forced critical or a
    // mismatch. Nothing is rolled, and a bash call lands here too, because this test comes first.
    if (!call.buffDamage && FindBuffByClass("B_Active_281063")) {
        if (forcedCritical()) {
            result.isCri = true;
        } else {
            result.isMismatch = true;
        }
        ++result.comboCount;
    } else if (call.bash) {
        if (result.comboCount == 0) {
            // The mismatch is rolled before the forced critical is known, so the draw happens
            // either way. Critical then outranks mismatch, and bash is what remains.
            bool mismatch = mismatchRoll();
            bool forced = forcedCritical();
            if (call.alwaysCritical || forced) {
                result.isCri = true;
            } else if (mismatch) {
                result.isMismatch = true;
            } else {
                result.isBash = true;
            }
        }
        ++result.comboCount;
    } else if (!fixed) {
        if (result.comboCount == 0) {
            // A losing attacker gets no critical roll and no bash: the hit is a mismatch or plain,
            // unless alwaysCritical or a forced critical steps in.
            if (matchup == AttributeMatchup::LOSE) {
                if (call.alwaysCritical) {
                    result.isCri = true;
                } else {
                    result.isMismatch = mismatchRoll();
                }
            } else if (!call.ignoreDefence) {
                // Order of precedence: mismatch, critical, then a 50 percent bash on a winning
                // matchup. With critical 20, a ratio bonus of 5 and a win (15), a draw up to 40 is
                // critical. Hits that ignore defence skip this block on equal and winning matchups
                // and stay plain unless forced.
                const float r = Random().Range(0.0f, 100.0f);
                const float bonus =
                    call.criticalRatioBonus + (matchup == AttributeMatchup::WIN ? 15.0f : 0.0f);
                if (mismatchRoll()) {
                    result.isMismatch = true;
                } else if (call.alwaysCritical || r <= bonus + critical) {
                    result.isCri = true;
                } else if (matchup == AttributeMatchup::WIN && PercentRoll(Random(), 50)) {
                    result.isBash = true;
                }
            }
            if (forcedCritical()) {
                result.isCri = true;
                // ApplyDamage tests bash and mismatch before critical, so a flag left standing
                // here would hide the forced critical.
                result.isBash = false;
                result.isMismatch = false;
            }
        }
        ++result.comboCount;
    }
}

// Returns a reference to SkillDamageProp, not a copy: later hits change what the caller holds,
// until ResetDamageProp clears it. Hits that are turned away return it unchanged.
DamageResult& BattleUnitCtr::ApplyDamage(const DamageCall& call) {
    DamageResult& result = SkillDamageProp;
    if (StateNow(*this) == BattleStateType::STATE_FIELD_END)
        return result;
    // A dead unit goes on taking hits while the attacker's skill is still running, so the
    // remaining hits of that skill are still counted; without an attacker they stop at once.
    if (unit.is_dead && (!call.attacker || call.attacker->isSkillAttackEnd))
        return result;

    const bool fixed = call.buffDamage && IsFixedKind(call.sourceKind);
    const AttributeMatchup matchup = AttriButeVsCheck(call.attacker);
    // A working copy: the hp loss below happens on it and reaches the unit only through
    // UpdateHpBar. It is taken before RollHitKind deletes sleep buffs, so waking up does not alter
    // the stats used for this hit.
    BattleUnitData stats = AllBuffStatApply();

    float defence = 0;
    if (!call.ignoreDefence) {
        defence = stats.defence;
        const float pierce =
            (call.attackerStats ? call.attackerStats->defence_pierce_ratio : 0) + call.defenceIgnoreBonus;
        defence -= defence * std::clamp(pierce, 0.0f, 1.0f);
        // Keeps the divisor of the damage formula at 300 or more.
        defence = std::max(defence, 0.0f);
    }

    RollHitKind(call, matchup, fixed);

    // Exactly one factor applies, tested in this order. The flags outlive the first hit, so the
    // later hits of a skill get the same factor.
    float kindFactor = 1;
    if (result.isBash) {
        kindFactor = 1.3f;
    } else if (result.isMismatch) {
        kindFactor = 0.6f;
    } else if (result.isCri) {
        const float criticalDamage = call.attackerStats ? call.attackerStats->critical_damage : 0;
        // critical_damage is a percentage on top of the full hit: 50 gives 1.5, and a bonus of 0.2
        // makes it 1.7.
        kindFactor = criticalDamage * 0.01f + 1 + call.criticalDamageBonus;
    }
    const float randomFactor = Random().Range(0.9f, 1.1f);  // drawn on every call

    // Defence 300 is the neutral point: power 100 gives 100 there, 200 at defence 0 and 50 at
    // defence 900, before the hit kind and the spread of 0.9 to 1.1.
    float damage = fixed ? call.power : kindFactor * (call.power * 600 / (defence + 300) * randomFactor);
    if (!call.ignoreShieldAndBarrier) {
        // The shield takes its part of fixed damage too; the barrier sees only what the shield let
        // through.
        damage = GetShieldSystem().AbsorbHit(damage);
        if (!fixed)
            damage = GetBarrierSystem().AbsorbDamage(damage);
    }

    float h = std::floor(damage);
    // Self damage leaves one hit point: 55 against 40 hp becomes 39.
    if (call.sourceKind == BuffDefine::SELF_DAMAGE && h >= stats.hp)
        h = stats.hp - 1;

    if (h > 0 && !call.buffDamage) {
        if (BattleUnitCtr* escort = GetEscortBUC()) {
            // The escort runs its own ApplyDamage. Since this counts as buff damage there, it is
            // not passed on again, so two units escorting each other cannot loop. ESCORT is not a
            // fixed kind, so the formula, shield and barrier apply to the amount handed over.
            escort->OnDamageForBuff(call.attacker, call.attackerStats, BuffDefine::ESCORT, h * 0.5f, true);
            // The protected unit still goes through the steps below with 0: its fact, triggers and
            // hp update all happen.
            h = 0;
        }
    }

    BattleFact fact;
    fact.kind = BattleFact::Kind::Hit;
    fact.unit = this;
    fact.staged = true;
    fact.amount = h;
    fact.stats = &stats;
    // Tested first because the flags may still stand from a skill's hits; buff damage is shown as
    // an effect and raises none of the three counters.
    if (call.buffDamage) {
        fact.hit = BattleFact::HitKind::Effect;
        fact.effectKind = static_cast<int>(call.sourceKind);
    } else if (result.isBash) {
        fact.hit = BattleFact::HitKind::Bash;
        ++cntBash_;
    } else if (result.isCri) {
        fact.hit = BattleFact::HitKind::Critical;
        ++cntHitCritical_;
    } else if (result.isMismatch) {
        fact.hit = BattleFact::HitKind::Mismatch;
        ++cntMismatch_;
        // The count was already raised in RollHitKind, so 1 means the first hit; the evasion buffs
        // fire once per skill, while cntMismatch_ grows with each hit.
        if (result.comboCount == 1)
            OnEvasionBuffTriger();  // a mismatched attack is one this unit slipped
    }

    // Sums the hits since the last reset: 120 and then 80 give 200.
    result.value += h;
    stats.hp -= h;

    if (ArenaMode() && call.attacker) {
        // Both sides are booked with the same amount. For an escorted hit that is 0 here, and the
        // escort's own call books what it takes.
        arenaDamage_ = engine::SaturatedAdd(arenaDamage_, engine::SaturatedInt(h));
        call.attacker->arenaAttack_ =
            engine::SaturatedAdd(call.attacker->arenaAttack_, engine::SaturatedInt(h));
    }

    UnstealthStep(this);  // a unit that is hit leaves its own stealth

    if (!call.buffDamage) {
        // Buff damage does not get here, so damage sent back through OnDamageForBuff cannot set
        // off another reflection.
        if (IBuff* mark = StrongestBuff(BuffDefine::VAMPIRE_MARK))
            mark->BuffTrigger(call.attacker, h);
        if (IBuff* reflect = StrongestBuff(BuffDefine::REFLECT_DAMAGE))
            reflect->BuffTrigger(call.attacker, h);
    }

    stats.hp = std::max(stats.hp, 0.0f);
    fact.hpAfter = stats.hp;
    fact.hpRatio = stats.max_hp > 0 ? stats.hp / stats.max_hp : 0;
    // The fact points at the local stats, so it shows the reduced hp, while unit.hp still holds
    // the old value at this moment.
    PostBattleFact(fact);

    if (unit.unit_side != UnitSide::PLAYER) {
        BattleField* battle = Battle();
        // The boss total takes the whole hit, even beyond the hp that was left: 500 on a boss with
        // 200 hp adds 500.
        if (unit.unit_side == UnitSide::BOSS && battle)
            battle->AddBossDamage(h);
        if (!InGuildBossArea())
            stats.hp_ratio = fact.hpRatio;
    }

    // Must come before the write-back and the death test, both of which read this value; it is
    // what keeps an enduring unit alive.
    if (unit.is_endurance && stats.hp < 1)
        stats.hp = 1;

    StartCoroutine(UpdateHpBar(&stats, {}));

    if (!call.buffDamage) {
        // Walks a snapshot, since a trigger may change buffList during the loop.
        for (IBuff* b : BuffSnapshot(buffList))
            b->BuffTrigger(BuffTriggerType::ON_DAMAGE_PER_ATTACK, call.attacker, h);
        StartAttackEndWatcher(call.attacker);
    }

    // Only the notification goes out here; is_dead is not set in this routine.
    // TurnEndUnitDeadCheck sets it from the written ratio.
    if (stats.hp <= 0) {
        if (auto* bus = BattleEventManager::Ins())
            bus->PostNotification(BattleEventType::UNIT_DEAD, this, {call.attacker});
    } else {
        CheckPassiveBuffState();
    }
    return result;
}

// The data pointer is read only before the first wait, so callers may pass a local. The callback
// runs a frame later, and not at all if the unit is gone by then.
engine::Routine BattleUnitCtr::UpdateHpBar(const BattleUnitData* data, Action done) {
    // The first step writes the hp back at once; the pools and wounds over it settle on the next frame.
    BattleUnitData stats = data ? *data : AllBuffStatApply();
    WriteBackHp(stats);
    BattleFact fact;
    fact.kind = BattleFact::Kind::HpWritten;
    fact.unit = this;
    fact.stats = &stats;
    PostBattleFact(fact);
    // The unit may be destroyed during the wait; this handle is tested before any member is used
    // again. The stats copy belongs to the routine, so the fact's pointer to it stays valid.
    engine::Ref<BattleUnitCtr> self(this);
    co_await engine::NextFrame{};
    if (!self)
        co_return;
    fact.kind = BattleFact::Kind::HpSettled;
    PostBattleFact(fact);
    if (done)
        done();
}

// Hits and heals are whole numbers already (floored where they are made); hp is rounded here, the one
// place every change of it lands, so the ratio's float noise never leaves a fraction of a hit point
// standing (a unit at 0.00003 hp would live on). A copy that still has a whole hit point keeps one.
void BattleUnitCtr::WriteBackHp(const BattleUnitData& stats) {
    const float ratio = stats.max_hp > 0 ? stats.hp / stats.max_hp : 0;
    // Hp is carried over as a ratio because the buffed maximum can differ from the unit's own: 300
    // of 600 becomes 200 when unit.max_hp is 400.
    float hp = std::round(unit.max_hp * ratio);
    // For example, 1 of 3000 on a unit with a maximum of 1000 gives 0.33, which rounds to 0 and
    // would kill it.
    if (stats.hp >= 1)
        hp = std::max(hp, 1.0f);
    unit.hp = std::max(hp, 0.0f);
    unit.hp_ratio = unit.max_hp > 0 ? unit.hp / unit.max_hp : 0;
}

// ---- other damage operations -------------------------------------------------------------------

float BattleUnitCtr::DeepWoundAmount() const {
    float sum = 0;
    for (IBuff* b : BuffsOf(BuffDefine::DEEP_WOUND))
        sum += std::trunc(b->WoundDepth());
    return -sum;
}

// Returns the first living escort in buff order, or null. ESCORT buffs met before it whose unit is
// missing or dead are deleted, but only after the walk, so the lookup itself can change the buff
// list.
BattleUnitCtr* BattleUnitCtr::GetEscortBUC() {
    std::vector<IBuff*> expired;
    BattleUnitCtr* escort = nullptr;
    for (IBuff* b : BuffSnapshot(buffList)) {
        if (b->GetBuffDefine() != BuffDefine::ESCORT)
            continue;
        BattleUnitCtr* by = b->EscortingUnit();
        if (!by || by->unit.is_dead) {
            expired.push_back(b);
            continue;
        }
        escort = by;
        break;
    }
    for (IBuff* b : expired)
        b->BuffDelete();
    return escort;
}

// Takes hp directly, with no defence, shield, barrier, escort or damage triggers. With mayKill
// false, a loss that would reach 0 leaves 1 hp.
void BattleUnitCtr::OnDamage(float amount, bool mayKill) {
    BattleUnitData stats = AllBuffStatApply();
    stats.hp -= amount;
    if (!mayKill && stats.hp <= 0)
        stats.hp = 1;
    BattleFact fact;
    fact.kind = BattleFact::Kind::Hit;
    fact.unit = this;
    fact.hit = BattleFact::HitKind::Effect;
    fact.amount = amount;
    fact.hpAfter = std::max(stats.hp, 0.0f);
    fact.stats = &stats;
    PostBattleFact(fact);
    // An inactive object cannot run coroutines, so the hp is written directly, without the
    // HpWritten and HpSettled facts.
    if (gameObject()->activeInHierarchy()) {
        StartCoroutine(UpdateHpBar(&stats, {}));
    } else {
        WriteBackHp(stats);
    }
    // Reads the ratio written just above, and so relies on the first step of UpdateHpBar running
    // inside StartCoroutine.
    if (unit.hp_ratio <= 0) {
        if (auto* bus = BattleEventManager::Ins())
            bus->PostNotification(BattleEventType::UNIT_DEAD, this, {this});
    }
}

bool BattleUnitCtr::TurnEndUnitDeadCheck() {
    if (unit.hp_ratio <= 0) {
        // is_dead is set right after, so repeated checks post the death fact only once.
        if (!unit.is_dead)
            PostBattleFact({.kind = BattleFact::Kind::Death, .unit = this});
        unit.is_dead = true;
        return true;
    }
    return unit.is_dead;
}

void BattleUnitCtr::CheckPassiveBuffState() {
    bool last = false;
    for (IBuff* b : BuffSnapshot(buffList))
        last = b->CheckPassiveState();
    if (last)
        PlayBuffList();
}

// Has to run between skills: a comboCount that is not 0 would make the next skill keep the
// previous hit kind. The fact is posted before the clearing, while the totals still stand.
void BattleUnitCtr::ResetDamageProp() {
    PostBattleFact({.kind = BattleFact::Kind::HitsReset, .unit = this});
    SkillDamageProp.Clear();
    cntHitCritical_ = cntBash_ = cntMismatch_ = 0;
}

// The pools live as long as the unit; they are made on first use.
ShieldSystem& BattleUnitCtr::GetShieldSystem() {
    if (!shieldSystem_)
        shieldSystem_ = std::make_shared<ShieldSystem>();
    return *shieldSystem_;
}

BarrierSystem& BattleUnitCtr::GetBarrierSystem() {
    if (!barrierSystem_)
        barrierSystem_ = std::make_shared<BarrierSystem>();
    return *barrierSystem_;
}
