/*
 * Plays a boss's damage skill on top of the hit handling in SP_EnemyCommonSkill. PlayRoutine
 * counts the clip's hits, fills the pool to match and starts the clip; from then on the clip's
 * events drive OnHitEvent, while the routine only times the camera and the end. Both paths share
 * hitCount, targets, attack and the pool, so these must be settled before the clip starts.
 */
#include "battle/skills/SP_EnemyBossSkill.h"

#include "battle/skills/SkillPrefabManagerBG.h"
#include "battle/skills/SkillSceneAccess.h"
#include "battle/skills/SkillUnitAccess.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"

namespace su = skillunit;
namespace ss = skillscene;
using engine::Vector3;

namespace {
// Has to accept the same events that PlayRoutine counts into hitCount, because OnHitEvent
// recognises the last hit by comparing its progress with that count.
bool IsSkillEvent(const engine::SkeletonEvent& event) {
    return event.name.starts_with("Skill");
}
}  // namespace

SP_EnemyCommonSkill::HitSetting SP_EnemyBossSkill::BossHitSettingOf(HitKind kind) {
    switch (kind) {
        case HitKind::Bite:
            return {"PF_SPE_BiteHit", 922052};
        case HitKind::Blunt:
            return {"PF_SPE_BossBluntHit", 922053};
        case HitKind::Craw:
            return {"PF_SPE_BossCrawHit", 922052};
        case HitKind::Drill:
            return {"PF_SPE_BossDrillHit", 922053};
        case HitKind::Gun:
            return {"PF_SPE_GunHit", 922049};
        case HitKind::Lazer:
            return {"PF_SPE_LazerHit", 922068};
        case HitKind::Rapier:
            return {"PF_SPE_RapierHit", 922053};
        case HitKind::Sword:
            return {"PF_SPE_BossSwordHit", 922052};
        case HitKind::Water:
            return {"PF_SPE_WaterHit", 922067};
    }
    return {nullptr, kNoSound};
}

void SP_EnemyBossSkill::InitSkillSetting(HitKind kind, std::string clipName, bool show, MovePosition) {
    showAttackEffect = show;
    skillClipName = std::move(clipName);
    attackSound = kNoSound;
    const HitSetting setting = BossHitSettingOf(kind);
    // A kind without a slot leaves hitEffectTemplate as it was, with attackSound already reset to
    // kNoSound.
    if (!setting.templateSlot)
        return;
    SkillPrefabManagerBG* registry = SkillPrefabManagerBG::Ins();
    hitEffectTemplate = registry ? registry->Get(setting.templateSlot) : nullptr;
    attackSound = setting.sound;
}

void SP_EnemyBossSkill::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent& event) {
    if (IsSkillEvent(event))
        OnHitEvent(75);
}

engine::Routine SP_EnemyBossSkill::PlayRoutine() {
    while (!isInit)
        co_await engine::NextFrame{};
    engine::SkeletonAnimation* sk = su::SkeletonOf(caster);
    hitCount = sk ? sk->CountEvents(skillClipName, "Skill") : 0;
    MakeHitPool(hitCount * static_cast<int>(targets.size()));
    co_await SkillReadyNPC("Ready", false);
    if (skillSoundId != 0)
        ss::PlaySkillSFX(skillSoundId, 0);
    BeforeSkillClip();
    StartSkillClip();
    co_await engine::WaitForSeconds{0.5f};
    ss::CameraZoomInLocal(Vector3{200.0f * static_cast<float>(direction), 0, 0}, 0.3f, 0.9f);
    co_await engine::WaitForSeconds{sk ? sk->AnimationDuration(skillClipName) : 0.0f};
    SkillEnd(0);
}

bool SP_EnemyBossSkill_281015::IsPoisonBuff(int define) {
    return define == su::kPoison;
}

void SP_EnemyBossSkill_281015::BeforeSkillClip() {
    if (targets.empty() || !casterData || !levelRow)
        return;
    // Only the first target's poisons count, yet the raised attack feeds the hits on every target.
    // With a caster attack of 1000, 3 poisons and a value2 of 20, the bonus is 1000 x 3 x 20 x
    // 0.01 = 600.
    const int poisons = su::CountOfDefine(targets.front(), su::kPoison);
    attack += su::AttackOf(*casterData) * static_cast<float>(poisons) * static_cast<float>(levelRow->value2) *
              0.01f;
}

void SP_EnemyBossSkill_281015::OnAnimationEvent(engine::TrackEntry& entry,
                                                const engine::SkeletonEvent& event) {
    SP_EnemyBossSkill::OnAnimationEvent(entry, event);
    ss::PostUnitEvent(ss::UNIT_ATTACK_EFFECT, caster, event.name);
    // Comes after both the hit and the posted event, so the particle ends up inactive even if one
    // of them turned it on.
    if (IsSkillEvent(event))
        if (engine::GameObject* particle = su::AttackParticle0(caster))
            particle->SetActive(false);
}
