// SP_NormalAttack: the performance of a unit's normal attack (skill 1). It lives on the caster's own
// scene object from the first normal attack to the end of the battle. A use plays the attack clip; a
// melee caster dashes in front of its target, a ranged one attacks from its place; every hit event of
// the clip places a hit effect on each target, deals the hit's share of the attack and shakes the
// camera; after the last hit the logic's callbacks run, the caster returns and the play is parked.
//
// Contract:
// - Hits land on the attack clip's events (names not beginning "Smoke" or "Ready"); a normal attack of
//   hitCount h deals h hits of attack / h to each target; a bash use deals the full attack to the main
//   target at every hit. A clip without such an event (or a figure without the clip) lands one hit once
//   the wait for the clip is over (the clip's length, kEventlessHitAt without a clip).
// - The hit pool holds one copy per target and hit (hit k of target i is entry k x n + i), so a use
//   with several targets never reads past it; a use with more targets lays it out again first.
// - The per-hero normal attacks derive from this class and replace PlayHit or LoadHitEffects.
#pragma once

#include <string>
#include <string_view>

#include "battle/skills/SkillPlayBG.h"
#include "engine/core/Math.h"

class SP_NormalAttack : public SkillPlayBG {
  public:
    static constexpr std::string_view AttackClip = "Attack";
    // How long a figure without an attack clip takes for the clip it lacks.
    static constexpr float kEventlessHitAt = 0.5f;

    int hitIndex = 0;
    int hitCount = 1;
    int attackType = 0;  // BattleUnitData::WeaponType value
    std::shared_ptr<const engine::Template> hitEffectTemplate;
    engine::Color hitColor;
    int hitSpread = 6;
    float targetHpBefore = 0;
    // A support skill's strike on its allies: its hits show on them but deal nothing, and on the caster
    // itself the callbacks still run (a plain self-hit would strike the caster and skip them).
    bool harmless = false;

    engine::Routine SkillAction() override;
    void InitHitEffectRoot() override;
    virtual void OnAnimationEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    virtual engine::Routine PlayHit();
    virtual void LoadHitEffects();

    // The weapon kind a unit's normal attack takes: its origin id's override, else its own weapon.
    static int WeaponKindFor(int originId, int weaponType);
    // Random-offset multiplier of the hit effects: 10, 8, 6 or 0.
    static int HitSpreadOf(int weaponKind);
    // The template slot names of even and odd hits and the tint of a weapon kind.
    struct HitLook {
        std::string_view evenTemplate;
        std::string_view oddTemplate;
        engine::Color color;
        float evenRotation = 0;  // particle start rotation (radians), CRAW only
        float oddRotation = 0;
    };
    static HitLook HitLookOf(int weaponKind);
    // The hit sound of a weapon kind.
    static int HitSoundOf(int weaponKind);

  protected:
    // One hit's damage on a target (the bash goes its own way).
    virtual void DealDamage(BattleUnitCtr* target, float amount);
    // The self-target path: one hit of the full attack on the caster, no logic callbacks (a harmless
    // strike: no damage, its callbacks).
    engine::Routine SelfHit();
    // Makes sure the pool holds hitCount x targets copies (one per target and hit).
    void EnsurePoolFor(int targetCount);
    // Where a hit's pooled effect shows on its target, already under the field: drawn over the target,
    // at its place moved by the drawn steps (x, y) of hitSpread and 100 up. A member with its own
    // placement overrides it.
    virtual void PlaceHit(engine::GameObject* effect, BattleUnitCtr* target, int x, int y);
    // The camera's tremble at each hit: a light one for a many-hit attack, a strong one for a single hit.
    virtual void HitShake();
    // The hits strike as their event comes, without the beam's or the flying shot's way to the target.
    virtual bool HitsAtOnce() const { return false; }
    // The sound a hit makes, 0.1 s after it.
    virtual int HitSound() const { return HitSoundOf(attackType); }
    // What the end of the hits reports to the logic: the main target's last damage.
    virtual float DealtValue() const;
    // A member that laid out the pool from its own template: a use with more targets grows it by copies
    // of its first entry instead of laying it out again from the weapon's hit effects.
    void KeepOwnPool() { ownPool_ = true; }

  private:
    int poolTargetCount_ = 0;
    bool ownPool_ = false;
};
