// The plays of the family with steps of their own: how their hits land.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "battle/skills/SkillPlayForm.h"

namespace family251 {

// Each event's share lands in two ticks of half, the second 0.15 s after the first.
class SP_251042 : public TableSkillPlay {
  public:
    static constexpr float kSecondTickDelay = 0.15f;

  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
    // One tick on a target.
    virtual void Tick(BattleUnitCtr* target, float amount) { TableSkillPlay::DealDamage(target, amount); }

  private:
    engine::Routine SecondTick(engine::Ref<BattleUnitCtr> target, float amount);
};

// The beams' ticks ignore the target's defence. Three beams of the object's child 0 charge from
// kChargeLead after the clip ("Ready") starts, one every 0.2 s, each following its bone of the caster
// ("Effect_1" to "Effect_3") while the caster trembles, then each sweeps the field for a second, its line
// following its burn and fading to clear; they only show. The caster is tested at each of kTests after the
// clip starts (a fallen one ends the use), and plays "Skill" at the last.
class SP_251073 : public TableSkillPlay {
  public:
    static constexpr int kBeamCount = 3;
    static constexpr float kBeamInterval = 0.2f, kBeamCharge = 4.0f, kBeamSweep = 1.0f, kBeamTracking = 7.0f;
    static constexpr float kChargeLead = 0.5f;
    static constexpr std::array<float, 3> kTests{2.2f, 3.3f, 4.5f};
    // The caster's tremble: up and back by this much, each way in kTrembleStep, kTrembleLoops ways.
    static constexpr float kTrembleRise = 15, kTrembleStep = 0.05f;
    static constexpr int kTrembleLoops = 80, kBeamOrder = 60;

    void Start() override;

  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
    void OnClipStart() override;

  private:
    engine::Routine Charge();
    engine::Routine Beams();
    engine::Routine BeamSweep(engine::Ref<engine::GameObject> beam,
                              float shownAt);  // shown that long into the clip

    engine::Ref<engine::GameObject> beamTemplate_;
};

// Hits that alternate between two children of the object: the even hits show copies of the row's
// pooled child, the odd ones copies of the child after it.
class AlternatingHitsPlay : public TableSkillPlay {
  public:
    void Start() override;

  protected:
    void OnClipStart() override;

  private:
    engine::Ref<engine::GameObject> oddTemplate_;
};

// The reinforcement call: the enemies its callback brought onto the field (the newest two at most) stay
// unseen, bars and icons too, for 0.9 s, then rise 75 into their places over 0.7 s, fading in over 0.6 s,
// and get their bars back once risen. Only units that were not there when the play started count, so a
// call that brought fewer, or none, shows what there is. Each newcomer gets a copy of the appear effect
// (the object's child 1, at 1.5 for 251007): the play may be gone before they appear (a cancel), so the
// copy is the newcomer's own, shown as it rises and gone kAppearHold later, or with the newcomer.
class ReinforcementPlay : public TableSkillPlay {
  public:
    static constexpr float kArrivalDelay = 0.9f, kRise = 75, kRiseSeconds = 0.7f, kFadeSeconds = 0.6f;
    static constexpr float kAppearHold = 1.5f;

    void Awake() override;
    void Start() override;

  protected:
    void AfterLastHit() override;

  private:
    std::vector<const BattleUnitCtr*> before_;
    engine::Ref<engine::GameObject> appear_;
};

// 251003: as the clip starts the caster runs to 300 beside its target (whatever its side), drawn in
// front of it, while the camera zooms onto the way between them; its own clip and the row's steps begin
// when it gets there (a caster fallen on the way ends the use), each strike with its flash (children 0 to
// 2, hidden until then) and its shake. Then the caster fades out, stands at its place again and fades in.
class SP_251003 : public TableSkillPlay {
  public:
    static constexpr float kRunSeconds = 0.5f;
    static constexpr engine::Vector3 kBeside{300, 0, 0};

    void Awake() override;

  protected:
    void OnClipStart() override;
    void AfterHitStep() override;
    engine::Routine Closing() override;
    float StepsLead() const override { return kRunSeconds; }

  private:
    engine::Routine Run();

    std::vector<engine::Ref<engine::GameObject>> strikes_;  // the flashes of the three strikes
};

// 251014: the effect each target is shown stays on it kLinger seconds of real time, outliving the play:
// when the play ends it goes to its target, which holds it until its time is up (or goes with it).
class SP_251014 : public TableSkillPlay {
  public:
    static constexpr float kLinger = 3.0f;

  protected:
    void OnStrike(BattleUnitCtr* target) override;
    engine::Routine Closing() override;

  private:
    struct Shown {
        engine::Ref<engine::GameObject> effect;
        engine::Ref<BattleUnitCtr> target;
        double at;  // real time it showed
    };
    std::vector<Shown> shown_;
};

// 251009: a copy of the play's strike effect flies in onto each target, one after another (kArrivalGap
// apart, so the row's steps wait that much more for each), trembles, and trembles harder with its other
// parts shown while the volleys land; the copies fly off with the callbacks, one after another again, and
// the way off lasts as long. The volleys' pooled strikes do not show.
class FlyingStrikesPlay : public TableSkillPlay {
  public:
    static constexpr float kArrivalLead = 0.8f, kArrivalGap = 0.1f, kFlight = 0.5f, kSettle = 0.5f;
    static constexpr float kFlyIn = 600;
    static constexpr engine::Vector3 kFlyOut{-1000, 1200, 0};

  protected:
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }
    void AfterHitStep() override;
    void LastHit() override;
    float StepsLead() const override;
    engine::Routine Closing() override;

  private:
    engine::Routine Arrive();
    engine::Routine Depart();

    std::vector<engine::Ref<engine::GameObject>> flyers_;
};

// 251005: each target's set of the play's strike effect stands on it from the clip's start; its field
// shows with the first hit and at hit h its strike h, scattered about it. The pooled strikes do not show.
class TargetSetsPlay : public TableSkillPlay {
  public:
    static constexpr int kField = 1, kFirstStrike = 2;

  protected:
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }
    void AfterHitStep() override;

  private:
    std::vector<engine::Ref<engine::GameObject>> sets_;
};

// The dark field: the black panel darkens and the skill's name crosses the field while the strikes land
// on the targets one after another. Attack effect i ("Attack1" to "Attack5") serves target i, shown
// kEffectLead before its strike with its sound; a sixth target gets a copy of the first.
class SP_251001 : public TableSkillPlay {
  public:
    static constexpr int kAttackEffects = 5;
    static constexpr float kDarkAlpha = 0.7f, kDarkSeconds = 0.4f, kNameDelay = 0.5f, kEffectLead = 0.2f;

    void Awake() override;
    void OnDestroy() override;

    static constexpr int kEffectSound = 950002, kHitSound = 950005;

  protected:
    void OnClipStart() override;
    // Each target's hit sound.
    void OnStrike(BattleUnitCtr* target) override;

  private:
    engine::Routine Darken();
    // Each target's effect sound, as its effect shows.
    engine::Routine EffectSounds();

    std::vector<engine::Ref<engine::GameObject>> attacks_;
    engine::Ref<engine::GameObject> black_, name_;
};

// The lightning plays (251011, 251013): the cast effect drifts out and shrinks, then the bolts cross the
// field, their ends swaying, while the volleys land; the bolts go when the volleys are over.
class LightningPlay : public TableSkillPlay {
  public:
    static constexpr float kCastLead = 1.0f, kCastDrift = 1.0f, kShrink = 0.1f, kVolleys = 1.0f;
    static constexpr float kSway = 150, kSwayMin = 0.2f, kSwayMax = 0.5f;
    static constexpr int kSwayLoops = 4, kBoltOrder = 50;

    void Awake() override;
    // Where each bolt of this play ends, in the lightning's space; one entry per bolt.
    std::span<const engine::Vector3> BoltEnds() const;

  protected:
    void OnClipStart() override;

  private:
    engine::Routine Lightning();

    engine::Ref<engine::GameObject> cast_, lightning_;
    std::vector<engine::Ref<engine::GameObject>> ends_;
};

// 251024: at each hit but the last only three of the targets, drawn anew, show their hit effect (every
// target takes its share all the same); the flash is a copy of the dust weapon's first particle.
class SP_251024 : public TableSkillPlay {
  public:
    static constexpr int kShownPerHit = 3;

    void Start() override;

  protected:
    engine::GameObject* OwnFlash() const override;
    bool ShowsStrike(size_t index) override;

  private:
    engine::Ref<engine::GameObject> dust_;
    int drawnFor_ = -1;
    std::vector<size_t> shown_;
};

}  // namespace family251
