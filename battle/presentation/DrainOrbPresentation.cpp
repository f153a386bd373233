// The drain orb's flight from the unit it was drawn from to the unit it heals, with its particles.
#include <string>

#include "battle/presentation/EffectManager.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/units/BattleUnitCtr.h"
#include "engine/core/GameObject.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenShortcuts.h"

// The flight has two legs with a pause between them, timed by DrainTimingOf. The orb is a child of
// this unit, so its tweens work in local space, while its starting point is set in world space
// above the source. The second leg is created only when the first completes.
void BattleUnitCtr::PlayDrainOrb(BattleUnitCtr* healer, BattleUnitCtr* source, float duration) {
    const DrainTiming t = DrainTimingOf(duration);
    // Drawn before the early return, so the DrainOrb stream advances by one draw per call whether
    // or not an orb appears.
    const int v = Presentation(PresentationStream::DrainOrb).Range(-150, 200);
    SkillPrefabManagerBG* prefabs = SkillPrefabManagerBG::Ins();
    engine::GameObject* orb = prefabs && source ? prefabs->CopyOf("PF_SPE_AttackHeal", transform()) : nullptr;
    if (!orb)
        return;
    engine::Transform* ot = orb->transform();
    ot->SetLocalScale(engine::Vector3::one);
    SetDrainOrbParticles(orb, duration);
    engine::Vector3 start = source->transform()->position();
    start.y += 100;
    ot->SetPosition(start);

    const bool towardRight = healer && healer->unit.unit_side == UnitSide::PLAYER;
    engine::Vector3 firstTo =
        ot->localPosition() + engine::Vector3{towardRight ? 150.0f : -150.0f, static_cast<float>(v), 0};
    const float bob = v < 0 ? -100.0f : 100.0f;
    // Two equal halves, out and back, start 0.2 s into the second leg and end with it: for
    // t.second = 1.0 each half lasts 0.4 s.
    engine::DOLocalMoveY(ot, ot->localPosition().y + bob, (t.second - 0.2f) * 0.5f)
        ->SetDelay(t.first + t.wait + 0.2f)
        .SetLoops(2, engine::LoopType::Yoyo);
    engine::Ref<engine::GameObject> ref(orb);
    engine::Ref<BattleUnitCtr> self(this);
    const bool selfHeal = healer == this;
    engine::DOLocalMove(ot, firstTo, t.first)
        ->SetEase(engine::Ease::OutSine)
        .OnComplete([ref, self, t, selfHeal] {
            // Orb or unit may have been destroyed during the first leg.
            if (!ref || !self)
                return;
            engine::Transform* o = ref->transform();
            engine::Vector3 to = self->transform()->localPosition() + engine::Vector3{0, 105, 0};
            // A self-heal aims at the unit's origin position, which is given in its parent's
            // space, so the orb changes parent first. Otherwise it stays a child and follows the
            // unit.
            if (selfHeal) {
                o->SetParent(self->transform()->parent(), true);
                to = self->GetOriginLocalPosition() + engine::Vector3{0, 105, 0};
            } else {
                to = engine::Vector3{0, 105, 0};
            }
            engine::DOLocalMove(o, to, t.second)->SetEase(engine::Ease::InCubic).SetDelay(t.wait);
        });
}

void BattleUnitCtr::SetDrainOrbParticles(engine::GameObject* orb, float duration) {
    if (!orb)
        return;
    EffectManager::Ins()->EffectLayerSetting(orb, skAni ? skAni->sortingLayerName : std::string("Default"),
                                             95);
    if (auto* own = orb->GetComponent<engine::ParticleSystem>())
        own->main.startLifetime = duration;
    engine::Transform* first = orb->transform()->childCount() > 0 ? orb->transform()->GetChild(0) : nullptr;
    if (!first)
        return;
    // Only the first child's subtree gets the extra 0.1 s: a duration of 1.0 gives 1.1 here and
    // 1.0 on the orb itself.
    for (auto* ps : first->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->main.startLifetime = duration + 0.1f;
}
