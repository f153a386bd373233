// The generic damage plays of enemy skills without a performance of their own. The caster plays its
// skill clip; every hit event shows a hit effect on every target and deals an equal share of the
// play's attack value; after the last hit the skill's callbacks run (the logic adds its B_Active_<id>
// there) and the caster's SetSkillAttackEnd.
//
// - SP_EnemyCommonSkill: the caster stays in place; made per use, starts itself once Init has run,
//   ends with SkillEnd(0) (destroyed). Every clip event is a hit.
// - SP_EnemyCommonSkill_NotDes: made once; the caster first moves to a move position; started by
//   InvokeAction; ends with SkillEndReuse(0) and keeps its pool of 4 x hits.
#pragma once

#include <string>

#include "battle/skills/SkillPlayBG.h"

class SP_EnemyCommonSkill : public SkillPlayBG {
  public:
    static constexpr int kNoSound = 922038;  // USER_RANK_UP: no attack sound

    int hitIndex = 0;
    int hitCount = 1;
    std::shared_ptr<const engine::Template> hitEffectTemplate;
    bool showAttackEffect = true;
    int attackSound = kNoSound;

    void InitSkillSetting(HitKind kind, std::string clipName, bool showAttackEffect,
                          MovePosition move) override;
    // Replaces the attack sound; call it after InitSkillSetting, which overwrites it.
    void SetAttackSound(int soundId) { attackSound = soundId; }
    virtual void OnAnimationEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);

    void Start() override;

    // The hit template slot and sound of a hit kind for these plays.
    struct HitSetting {
        const char* templateSlot;
        int sound;
    };
    static HitSetting HitSettingOf(HitKind kind);

  protected:
    // Whether this play starts its own routine at creation (the per-use plays do).
    virtual bool StartsAtCreation() const { return true; }
    // The per-use play routine: wait for isInit, fill the pool, ready phase, clip, end.
    virtual engine::Routine PlayRoutine();
    // One hit event: attack particle, a pooled effect and a damage share per target, shake, sound, and
    // after the last hit the callbacks. `yOffset` is how high above the target the hit effect shows.
    void OnHitEvent(float yOffset);
    // Fills effectPool with `count` inactive copies of hitEffectTemplate under this play's object.
    void MakeHitPool(int count);
    // Sets the clip on the caster's track 0, subscribes the hit handler and queues Idle.
    void StartSkillClip();
};

class SP_EnemyCommonSkill_NotDes : public SP_EnemyCommonSkill {
  public:
    void InitSkillSetting(HitKind kind, std::string clipName, bool showAttackEffect,
                          MovePosition move) override;
    engine::Routine SkillAction() override;
    void InitHitEffectRoot() override;

  protected:
    bool StartsAtCreation() const override { return false; }
};
