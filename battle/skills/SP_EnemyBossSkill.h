// The boss damage plays: SP_EnemyCommonSkill's per-use form with the boss hit templates, hits only on
// clip events whose names begin with "Skill", the hit effect 75 above the target and SkillEnd 0.5 s +
// the clip's end after the clip starts. SP_EnemyBossSkill_281015 adds to the attack for every POISON
// effect on the first target and passes every clip event to the caster's attack-effect handling.
#pragma once

#include "battle/skills/SP_EnemyCommonSkill.h"

class SP_EnemyBossSkill : public SP_EnemyCommonSkill {
  public:
    void InitSkillSetting(HitKind kind, std::string clipName, bool showAttackEffect,
                          MovePosition move) override;
    void OnAnimationEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;
    static HitSetting BossHitSettingOf(HitKind kind);

  protected:
    engine::Routine PlayRoutine() override;
    // Runs after the skill sound and before the clip is set (the 281015 poison bonus).
    virtual void BeforeSkillClip() {}
};

class SP_EnemyBossSkill_281015 : public SP_EnemyBossSkill {
  public:
    void OnAnimationEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;
    // Whether an effect of that define is POISON (291019).
    static bool IsPoisonBuff(int define);

  protected:
    void BeforeSkillClip() override;
};
