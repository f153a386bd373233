#include "battle/skills/SP_EnemyCommonSkill.h"

void SP_EnemyCommonSkill::InitSkillSetting(HitKind, std::string clipName, bool show, MovePosition) {
    showAttackEffect = show;
    skillClipName = std::move(clipName);
    attackSound = kNoSound;
}
void SP_EnemyCommonSkill::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent&) {}
void SP_EnemyCommonSkill::Start() {}
SP_EnemyCommonSkill::HitSetting SP_EnemyCommonSkill::HitSettingOf(HitKind) { return {"", kNoSound}; }
engine::Routine SP_EnemyCommonSkill::PlayRoutine() { co_return; }
void SP_EnemyCommonSkill::OnHitEvent(float) {}
void SP_EnemyCommonSkill::MakeHitPool(int) {}
void SP_EnemyCommonSkill::StartSkillClip() {}

void SP_EnemyCommonSkill_NotDes::InitSkillSetting(HitKind kind, std::string clipName, bool show, MovePosition move) {
    SP_EnemyCommonSkill::InitSkillSetting(kind, std::move(clipName), show, move);
    movePosition = move;
}
engine::Routine SP_EnemyCommonSkill_NotDes::SkillAction() { co_return; }
void SP_EnemyCommonSkill_NotDes::InitHitEffectRoot() {}
