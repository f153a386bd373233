/*
 * Plays an enemy's damage skill in two forms that share the same clip and hit handling. The
 * per-use form runs PlayRoutine from Start; the reused form sizes its pool in InitHitEffectRoot
 * and runs SkillAction. Both call StartSkillClip, after which the clip's events reach OnHitEvent
 * through OnAnimationEvent, independently of the routine that waits for the clip to end. hitIndex
 * links the two sides: it picks the pool entry and tells when the last hit has landed.
 */
#include "battle/skills/SP_EnemyCommonSkill.h"

#include <string>

#include "battle/BattleRandom.h"
#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/media/ParticleSystem.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

SP_EnemyCommonSkill::HitSetting SP_EnemyCommonSkill::HitSettingOf(HitKind kind) {
    switch (kind) {
        case HitKind::Bite:
            return {"PF_SPE_BiteHit", 922052};
        case HitKind::Blunt:
            return {"PF_SPE_BluntHit", 922053};
        case HitKind::Craw:
            return {"PF_SPE_CrawHit", 922052};
        case HitKind::Drill:
            return {"PF_SPE_DrillHit", 922053};
        case HitKind::Gun:
            return {"PF_SPE_GunHit", 922049};
        case HitKind::Lazer:
            return {"PF_SPE_LazerHit", 922068};
        case HitKind::Rapier:
            return {"PF_SPE_RapierHit", 922053};
        case HitKind::Sword:
            return {"PF_SPE_SwordHit", 922052};
        case HitKind::Water:
            return {"PF_SPE_WaterHit", 922067};
    }
    return {nullptr, kNoSound};
}

namespace {
void ApplyHitSetting(SP_EnemyCommonSkill& play, SP_EnemyCommonSkill::HitSetting setting) {
    if (!setting.templateSlot)
        return;  // an unknown kind keeps no template and no sound
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    play.hitEffectTemplate = registry ? registry->Get(setting.templateSlot) : nullptr;
    play.attackSound = setting.sound;
}
}  // namespace

void SP_EnemyCommonSkill::InitSkillSetting(HitKind kind, std::string clipName, bool show, MovePosition) {
    showAttackEffect = show;
    skillClipName = std::move(clipName);
    attackSound = kNoSound;
    ApplyHitSetting(*this, HitSettingOf(kind));
}

void SP_EnemyCommonSkill::Start() {
    if (StartsAtCreation())
        StartCoroutine(PlayRoutine());
}

// Appends without clearing, so it suits a play that fills its pool once. Without a template the
// copies are empty objects, which keeps the slot numbering intact.
void SP_EnemyCommonSkill::MakeHitPool(int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject* copy = hitEffectTemplate ? engine::Instantiate(*hitEffectTemplate, transform())
                                                     : engine::GameObject::Create("HitEffect", transform());
        copy->transform()->SetLocalScale(Vector3::one);
        copy->SetActive(false);
        effectPool.emplace_back(copy);
    }
}

void SP_EnemyCommonSkill::StartSkillClip() {
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    // Starts every use at pool slot 0; a reused play would otherwise carry on from the previous
    // use's total.
    hitIndex = 0;
    if (!sk)
        return;
    trackEntry = sk->SetAnimation(0, skillClipName, false);
    if (trackEntry) {
        // The subscription sits on the caster's track entry, not on this play, so the handler
        // tests its reference before each call.
        engine::Ref<SP_EnemyCommonSkill> self(this);
        trackEntry->Event.Add([self](engine::TrackEntry& e, const engine::SkeletonEvent& ev) {
            if (self)
                self->OnAnimationEvent(e, ev);
        });
    }
    sk->AddAnimation(0, IdleClip, true, 0);
}

engine::Routine SP_EnemyCommonSkill::PlayRoutine() {
    // Start can run before Init has supplied the caster and targets, and both are read right
    // below.
    while (!isInit)
        co_await engine::NextFrame{};
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    hitCount = sk ? sk->CountEvents(skillClipName, "") : 0;
    // One copy per hit and target: 3 hits on 2 targets need 6.
    MakeHitPool(hitCount * static_cast<int>(targets.size()));
    co_await SkillReadyNPC("Ready", false);
    if (skillSoundId != 0)
        ss::PlaySkillSFX(skillSoundId, 0);
    StartSkillClip();
    co_await engine::WaitForSeconds{0.1f};
    ss::CameraZoomInLocal(Vector3{200.0f * static_cast<float>(direction), 0, 0}, 0.3f, 0.9f);
    // Together with the 0.1 s above, a 2 s clip ends the play 2.6 s after it started.
    co_await engine::WaitForSeconds{(sk ? sk->AnimationDuration(skillClipName) : 0.0f) + 0.5f};
    SkillEnd(0);
}

void SP_EnemyCommonSkill::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent&) {
    OnHitEvent(105);
}

void SP_EnemyCommonSkill::OnHitEvent(float yOffset) {
    // The caster's own attack particle, at its "Effect" bone (else the pelvis).
    if (showAttackEffect)
        AttackFlash();
    for (BattleUnitCtr* target : targets) {
        // Both offsets are drawn before the slot is checked, so a missing effect does not change
        // how many numbers this stream hands out.
        const int rx = su::Presentation(caster, PresentationStream::EnemyPlay).Range(-60, 60);
        const int ry = su::Presentation(caster, PresentationStream::EnemyPlay).Range(-45, 60);
        const size_t slot = static_cast<size_t>(hitIndex);
        if (slot < effectPool.size() && effectPool[slot]) {
            engine::GameObject* fx = effectPool[slot];
            ss::EffectLayerSetting(fx, target, 3);
            fx->transform()->SetPosition(su::TransformOf(target)->position());
            // The random part is added to the fixed height: with a yOffset of 105 and an ry of -45
            // the effect sits 60 above the target's position.
            fx->transform()->Translate(Vector3{static_cast<float>(rx), static_cast<float>(ry) + yOffset, 0});
            fx->SetActive(true);
        }
        // The attack is split over the hits, not over the targets: 900 with 3 hits deals 300 to
        // each target on each hit.
        if (casterData)
            su::OnDamageForSkill(target, caster, *casterData, attack / static_cast<float>(hitCount), 0);
        ++hitIndex;
    }
    ss::CameraShake(60, 0.3f, 0, 0.9f, 2, 0.02f);
    if (attackSound != kNoSound)
        ss::PlaySFX(attackSound);
    // hitIndex grows once per target, so the goal is hits x targets: 3 hits on 2 targets finish
    // when the third event brings it to 6.
    if (hitIndex < hitCount * static_cast<int>(targets.size()))
        return;
    LastHitCallbacks();
}

// ---- the reused form ----

void SP_EnemyCommonSkill_NotDes::InitSkillSetting(HitKind kind, std::string clipName, bool show,
                                                  MovePosition move) {
    SP_EnemyCommonSkill::InitSkillSetting(kind, std::move(clipName), show, move);
    // The base method ignores the move position, so it is stored here for SkillAction.
    movePosition = move;
}

void SP_EnemyCommonSkill_NotDes::InitHitEffectRoot() {
    if (!effectPool.empty())
        return;
    SkillPlayBG::InitHitEffectRoot();
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    // Needs the caster and skillClipName to be set already. SkillAction relies on this count and
    // does not take it again.
    hitCount = sk ? sk->CountEvents(skillClipName, "") : 0;
    engine::GameObject* first = hitEffectTemplate
                                    ? engine::Instantiate(*hitEffectTemplate, hitEffectRoot.get())
                                    : engine::GameObject::Create("HitEffect", hitEffectRoot.get());
    first->transform()->SetLocalScale(Vector3::one);
    CreateEffectPool4(first, hitCount);
    if (effectPool.empty())
        engine::Destroy(first);  // no hit events: nothing to pool
}

engine::Routine SP_EnemyCommonSkill_NotDes::SkillAction() {
    co_await SkillReadyNPC("Ready", false);
    // The camera aims at 70% of the move position: a position at x = 300 gives 210.
    const Vector3 p = GetMovePosition(movePosition) * 0.7f;
    if (movePosition != MovePosition::None)
        ss::CameraZoomInPos(p, 0.5f, 0.9f, true, false);
    co_await MoveToPosition(movePosition, "");
    if (skillSoundId != 0)
        ss::PlaySkillSFX(skillSoundId, 0);
    // Done after the move and before the clip, so the attack effects of each use count from the
    // beginning.
    su::ResetAttackEffectIndex(caster);
    // Hit h of target i takes entry h x n + i: one entry per target and hit, for every target.
    FitEffectPool(hitCount, static_cast<int>(targets.size()));
    StartSkillClip();
    co_await engine::WaitForSeconds{0.1f};
    ss::CameraZoomInLocal(Vector3{200.0f * static_cast<float>(direction), 0, 0}, 0.3f, 0.9f);
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    co_await engine::WaitForSeconds{(sk ? sk->AnimationDuration(skillClipName) : 0.0f) + 0.5f};
    SkillEndReuse(0);
}
