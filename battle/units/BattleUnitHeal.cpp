// Healing (by a share of the buffed maximum hp or by points, also after a drain orb's flight) and the
// granting of barriers.
#include <algorithm>
#include <cmath>

#include "battle/BattleFacts.h"
#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/data/BattleDataManager.h"
#include "battle/units/BarrierSystem.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/IntRange.h"
#include "engine/core/Template.h"

namespace {

// Works out heals and barriers from the unit's buffed stats. Both kinds of heal end in ApplyHeal,
// which raises hp in a stats copy, posts the heal as a fact, keeps the arena tally and starts the
// hp bar, whose end fires the heal-finish buffs. The drain versions post an orb first and heal
// once its flight time has passed. Barriers are turned into points here and handed to the barrier
// system with their buff.
bool ArenaMode() {
    BattleDataManager* data = BattleDataManager::Ins();
    return data && data->IsArenaMode;
}

}  // namespace

void BattleUnitCtr::HealByRatio(BattleUnitCtr* healer, float ratio) {
    BattleUnitData stats = AllBuffStatApply();
    float amount = std::max(stats.max_hp * ratio, 1.0f);
    // The block is tested after the minimum of 1, so a blocked heal gives 0 and not 1. Otherwise
    // 1250 max hp at ratio 0.1 gives 125, and 5 max hp gives 1.
    amount = HasBuff(BuffDefine::HEALING_IMPOSSIBLE) ? 0 : std::floor(amount);
    ApplyHeal(healer, stats, amount, amount);
}

void BattleUnitCtr::HealByPoint(BattleUnitCtr* healer, float points) {
    BattleUnitData stats = AllBuffStatApply();
    // 12.7 points heal 12 and 0.4 points heal 1, while the shown values stay 12.7 and 0.4.
    const float amount = std::floor(std::max(points, 1.0f));
    // The number shows what was asked for, not what the floor made of it.
    ApplyHeal(healer, stats, amount, points);
}

void BattleUnitCtr::ApplyHeal(BattleUnitCtr* healer, BattleUnitData& stats, float amount, float shown) {
    // With 900 of 1000 hp, a heal of 200 ends at 1000, yet the fact still carries 200 as its
    // amount.
    stats.hp = std::clamp(stats.hp + amount, 0.0f, stats.max_hp);
    // The heal's own amount, as its number shows it, even where the ceiling cuts the gain.
    BattleFact fact;
    fact.kind = BattleFact::Kind::Heal;
    fact.unit = this;
    fact.amount = amount;
    fact.shown = shown;
    fact.hpAfter = stats.hp;
    fact.stats = &stats;
    PostBattleFact(fact);
    // The healer is credited with the whole amount, overheal included. The saturating sum stops at
    // the int limit instead of wrapping round.
    if (ArenaMode() && healer)
        healer->arenaHeal_ = engine::SaturatedAdd(healer->arenaHeal_, engine::SaturatedInt(amount));
    engine::Ref<BattleUnitCtr> self(this);
    StartCoroutine(UpdateHpBar(&stats, [self] {
        if (self)
            self->OnHealFinishBuffTriger();
    }));
}

void BattleUnitCtr::PostDrainOrb(BattleUnitCtr* healer, BattleUnitCtr* source, float duration) {
    BattleFact fact;
    fact.kind = BattleFact::Kind::DrainOrb;
    fact.unit = this;
    fact.from = healer;
    fact.source = source;
    // For this kind of fact the amount field carries the flight time, not hit points.
    fact.amount = duration;
    PostBattleFact(fact);
}

void BattleUnitCtr::AttackAndHealByRatio(BattleUnitCtr* healer, float ratio, BattleUnitCtr* source,
                                         float duration) {
    PostDrainOrb(healer, source, duration);
    StartCoroutine(HealAfter(healer, ratio, duration, true));
}

void BattleUnitCtr::AttackAndHealByPoint(BattleUnitCtr* healer, float points, BattleUnitCtr* source,
                                         float duration) {
    PostDrainOrb(healer, source, duration);
    StartCoroutine(HealAfter(healer, points, duration, false));
}

engine::Routine BattleUnitCtr::HealAfter(BattleUnitCtr* healer, float value, float duration, bool byRatio) {
    engine::Ref<BattleUnitCtr> from(healer);
    // The heal is worked out only after the wait, so the buffs held when the orb lands decide it.
    // A healer gone by then becomes null, and ApplyHeal just skips the arena tally.
    co_await engine::WaitForSeconds{duration};
    if (byRatio) {
        HealByRatio(from.get(), value);
    } else {
        HealByPoint(from.get(), value);
    }
}

BattleUnitCtr::DrainTiming BattleUnitCtr::DrainTimingOf(float duration) {
    // The three parts always add up to the duration. 2.0 splits into 0.8, 0.45 and 0.75; 1.0 has
    // no first part and splits into 0.4 and 0.6.
    if (duration > 1.2f)
        return {duration - 1.2f, 0.45f, 0.75f};
    return {0, duration * 0.4f, duration * 0.6f};
}

// ---- barriers ----------------------------------------------------------------------------------

void BattleUnitCtr::SetBarrier(float ratio, IBuff* buff) {
    // The share is taken of the buffed maximum hp, not of the current hp: 1000 at 0.2 gives a
    // barrier of 200.
    GetBarrierSystem().AddBarrier(AllBuffStatApply().max_hp * ratio, buff);
}

void BattleUnitCtr::SetBarrierByHitPoint(float ratio, float extraPoints, IBuff* buff) {
    // The extra points come on top of the share and are not scaled by it: 1000 at 0.2 plus 50
    // gives 250.
    GetBarrierSystem().AddBarrier(AllBuffStatApply().max_hp * ratio + extraPoints, buff);
}

void BattleUnitCtr::SetBarrier2(float points, IBuff* buff) {
    GetBarrierSystem().AddBarrier(points, buff);
}
