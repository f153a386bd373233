#include "battle/skills/SP_EnemyBossSkill.h"

void SP_EnemyBossSkill::InitSkillSetting(HitKind kind, std::string clipName, bool show, MovePosition move) {
    SP_EnemyCommonSkill::InitSkillSetting(kind, std::move(clipName), show, move);
}
void SP_EnemyBossSkill::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent&) {}
SP_EnemyCommonSkill::HitSetting SP_EnemyBossSkill::BossHitSettingOf(HitKind) { return {"", kNoSound}; }
engine::Routine SP_EnemyBossSkill::PlayRoutine() { co_return; }
void SP_EnemyBossSkill_281015::OnAnimationEvent(engine::TrackEntry&, const engine::SkeletonEvent&) {}
bool SP_EnemyBossSkill_281015::IsPoisonBuff(const IBuff*) { return false; }
void SP_EnemyBossSkill_281015::BeforeSkillClip() {}
