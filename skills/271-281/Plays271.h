// The plays of the family with steps of their own beside their rows.
#pragma once

#include <vector>

#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillPlayForm.h"

namespace family271_281 {

// Raises its caster before its hits: 0.8 s into the clip it calls back once, and a frame later takes its
// power afresh from the caster's buffed stats, so the rise counts for the hits that follow.
class SP_271006 : public TableSkillPlay {
protected:
    void OnClipStart() override;

private:
    engine::Routine SelfBuffRoutine();
};

// Each shot lands 0.1 s after its event, with a laser from the caster's "Effect" bone.
class SP_271084 : public TableSkillPlay {
public:
    void OnAttackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;

private:
    engine::Routine LaserHitRoutine();
};

// Every strike calls back on each target right after its share.
class SP_281003 : public TableSkillPlay {
protected:
    void OnStrike(BattleUnitCtr* target) override;
};

// A normal attack that throws one projectile at the first target per hit event; each lands the whole
// power. Skill 271081 throws the blue one.
class SP_271079 : public SP_NormalAttack {
public:
    static constexpr int kBlueSkill = 271081;

    void LoadHitEffects() override;
    engine::Routine PlayHit() override;

    engine::Ref<engine::GameObject> projectile;
    engine::Ref<engine::GameObject> hitEffect;
};

// A kept play: four volleys 0.3 s apart, one projectile to each target per volley for a quarter of the
// power; it calls back 0.3 s after the fourth volley starts, before that volley lands.
class SP_271080 : public SkillPlayBG {
public:
    static constexpr int kVolleys = 4;
    static constexpr int kPerVolley = 6;  // as many units as a side fields

    void InitHitEffectRoot() override;
    engine::Routine SkillAction() override;

    std::vector<engine::Ref<engine::GameObject>> projectiles;

private:
    engine::Routine VolleyRoutine(int target, int volley);
    // The hit of one projectile (a play that records hits overrides it).
protected:
    virtual void DealDamage(BattleUnitCtr* target, float amount);
};

}  // namespace family271_281
