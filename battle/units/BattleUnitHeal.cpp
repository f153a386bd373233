// Healing (by a share of the buffed maximum hp or by points, also after a drain orb's flight) and the
// granting of barriers.
#include <algorithm>
#include <cmath>

#include "battle/BattleRandom.h"
#include "battle/buffs/IBuff.h"
#include "battle/data/BattleDataManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BarrierSystem.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/IntRange.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"
#include "battle/BattleFacts.h"

namespace {

bool ArenaMode() {
    BattleDataManager* data = BattleDataManager::Ins();
    return data && data->IsArenaMode;
}

}  // namespace

void BattleUnitCtr::HealByRatio(BattleUnitCtr* healer, float ratio) {
    BattleUnitData stats = AllBuffStatApply();
    float amount = std::max(stats.max_hp * ratio, 1.0f);
    amount = HasBuff(BuffDefine::HEALING_IMPOSSIBLE) ? 0 : std::floor(amount);
    ApplyHeal(healer, stats, amount, amount);
}

void BattleUnitCtr::HealByPoint(BattleUnitCtr* healer, float points) {
    BattleUnitData stats = AllBuffStatApply();
    const float amount = std::floor(std::max(points, 1.0f));
    // The number shows what was asked for, not what the floor made of it.
    ApplyHeal(healer, stats, amount, points);
}

void BattleUnitCtr::ApplyHeal(BattleUnitCtr* healer, BattleUnitData& stats, float amount, float shown) {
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
    if (ArenaMode() && healer)
        healer->arenaHeal_ = engine::SaturatedAdd(healer->arenaHeal_, engine::SaturatedInt(amount));
    engine::Ref<BattleUnitCtr> self(this);
    StartCoroutine(UpdateHpBar(&stats, [self] {
        if (self) self->OnHealFinishBuffTriger();
    }));
}

void BattleUnitCtr::AttackAndHealByRatio(BattleUnitCtr* healer, float ratio, BattleUnitCtr* source, float duration) {
    PlayDrainOrb(healer, source, duration);
    StartCoroutine(HealAfter(healer, ratio, duration, true));
}

void BattleUnitCtr::AttackAndHealByPoint(BattleUnitCtr* healer, float points, BattleUnitCtr* source, float duration) {
    PlayDrainOrb(healer, source, duration);
    StartCoroutine(HealAfter(healer, points, duration, false));
}

engine::Routine BattleUnitCtr::HealAfter(BattleUnitCtr* healer, float value, float duration, bool byRatio) {
    engine::Ref<BattleUnitCtr> from(healer);
    co_await engine::WaitForSeconds{duration};
    if (byRatio) {
        HealByRatio(from.get(), value);
    } else {
        HealByPoint(from.get(), value);
    }
}

BattleUnitCtr::DrainTiming BattleUnitCtr::DrainTimingOf(float duration) {
    if (duration > 1.2f) return {duration - 1.2f, 0.45f, 0.75f};
    return {0, duration * 0.4f, duration * 0.6f};
}

void BattleUnitCtr::PlayDrainOrb(BattleUnitCtr* healer, BattleUnitCtr* source, float duration) {
    const DrainTiming t = DrainTimingOf(duration);
    const int v = Presentation(PresentationStream::DrainOrb).Range(-150, 200);
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    engine::GameObject* orb = prefabs && source ? prefabs->CopyOf("PF_SPE_AttackHeal", transform()) : nullptr;
    if (!orb) return;
    engine::Transform* ot = orb->transform();
    ot->SetLocalScale(engine::Vector3::one);
    SetDrainOrbParticles(orb, duration);
    engine::Vector3 start = source->transform()->position();
    start.y += 100;
    ot->SetPosition(start);

    const bool towardRight = healer && healer->unit.unit_side == UnitSide::PLAYER;
    engine::Vector3 firstTo = ot->localPosition() + engine::Vector3{towardRight ? 150.0f : -150.0f, static_cast<float>(v), 0};
    const float bob = v < 0 ? -100.0f : 100.0f;
    engine::DOLocalMoveY(ot, ot->localPosition().y + bob, (t.second - 0.2f) * 0.5f)
        ->SetDelay(t.first + t.wait + 0.2f)
        .SetLoops(2, engine::LoopType::Yoyo);
    engine::Ref<engine::GameObject> ref(orb);
    engine::Ref<BattleUnitCtr> self(this);
    const bool selfHeal = healer == this;
    engine::DOLocalMove(ot, firstTo, t.first)->SetEase(engine::Ease::OutSine).OnComplete([ref, self, t, selfHeal] {
        if (!ref || !self) return;
        engine::Transform* o = ref->transform();
        engine::Vector3 to = self->transform()->localPosition() + engine::Vector3{0, 105, 0};
        if (selfHeal) {
            o->SetParent(self->transform()->parent(), true);
            to = self->GetOriginLocalPosition() + engine::Vector3{0, 105, 0};
        } else {
            to = engine::Vector3{0, 105, 0};
        }
        engine::DOLocalMove(o, to, t.second)->SetEase(engine::Ease::InCubic).SetDelay(t.wait);
    });
}

// ---- barriers ----------------------------------------------------------------------------------

void BattleUnitCtr::SetBarrier(float ratio, IBuff* buff) {
    GetBarrierSystem().AddBarrier(AllBuffStatApply().max_hp * ratio, buff);
}

void BattleUnitCtr::SetBarrierByHitPoint(float ratio, float extraPoints, IBuff* buff) {
    GetBarrierSystem().AddBarrier(AllBuffStatApply().max_hp * ratio + extraPoints, buff);
}

void BattleUnitCtr::SetBarrier2(float points, IBuff* buff) { GetBarrierSystem().AddBarrier(points, buff); }
