// The heroine plays of 261108 to 261148, the one-shot buff plays of 261014 to 261092 and the heroines' own
// normal attacks. Most are rows of the play form whose timed steps each wait on from the one before
// (StepPlayRows261.cpp); the classes below are the plays whose power, order or course is their own.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillFollowUp.h"
#include "battle/skills/SkillPlayForm.h"
#include "engine/ui/UIRect.h"

namespace family261_steps {

std::span<const SkillPlayRow> PlayRows();
// The own classes first, then the rows under the remaining names.
void Register();

// One heavy blow to each target in turn, 0.1 s apart. The logic clears isSkillFinish from its callback
// when a follow-up skill comes: the use then ends where the blow left the caster, the camera and the
// hidden units.
class SP_261108 : public TableSkillPlay, public SkillFollowUpHold {
  public:
    engine::Routine SkillAction() override;

  protected:
    // Each blow trembles the field up and down.
    void OnStrike(BattleUnitCtr* target) override;
};

// Each ally's mark but the caster's own loses its part 3.
class SP_261119 : public TableSkillPlay {
  protected:
    void OnStrike(BattleUnitCtr* target) override;
};

// An enemy's use waits the enemies' ready phase. Each target's effect shows on it as the clip starts; its
// glow with the first volley; each volley's spark (parts 2 to 4) about where the template holds it.
class SP_261120 : public TableSkillPlay {
  public:
    engine::Routine SkillAction() override;
    void InitHitEffectRoot() override;

  protected:
    void OnClipStart() override;
    void AfterHitStep() override;

  private:
    std::optional<SkillPlayRow> sided_;
    std::vector<std::array<engine::Vector3, 3>> rests_;  // each entry's sparks as the template holds them
};

// The summon slides onto the main target as it shows: from 300 behind its place back to it over 0.3 s as
// it grows from half its size, then on by 150 over 2 s; after the tenth hit it shoots off by 1000 over
// 0.5 s. The slides run along its local x whichever side casts.
class SP_261147 : public TableSkillPlay {
  protected:
    void OnChildShown(size_t index, engine::GameObject* child) override;
    void AfterHitStep() override;

  private:
    std::optional<engine::Vector3> own_;  // the summon's scale as the template gives it
};

// Ten meteors, one every 0.1 s from 1.2 s into the clip, each from high over its side of the field's
// middle (the sides taking turns), larger by the meteor; each falls in 0.5 s and bursts with its hit.
class SP_261114 : public TableSkillPlay {
  public:
    static constexpr int kMeteors = 10;
    static constexpr engine::Vector3 kFall{900, -1200, 0};
    void InitHitEffectRoot() override;

  protected:
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }
    void ParkEffectPool() override;

  private:
    engine::Routine Meteors(int use, double clipAt);
    engine::Routine Meteor(int use, int k, double clipAt);
    std::vector<engine::Vector3> fallHome_;  // each meteor's falling part where the template holds it
    int use_ = 0;
};

// A charged shot: 1.25 s into the clip the projectile flies from beside the caster 1350 units on in 0.5 s,
// and strikes the main target as it passes it, bursting there. A target beyond its run is missed: it takes
// nothing and the miss is reported; the callbacks and the attack end come as the run ends all the same.
class SP_261110 : public TableSkillPlay {
  public:
    static constexpr float kFrom = 150, kTo = 1500, kHeight = 105;
    void Awake() override;
    // Whether this use's projectile has struck.
    bool Struck() const { return struck_; }

  protected:
    void OnClipStart() override;

  private:
    engine::Routine Flight(int use);
    // At every frame of the flight: the strike, once, when the projectile (at `at`) has passed the main
    // target.
    void Check(engine::Vector3 at);
    int use_ = 0;
    bool struck_ = false;
};

// Its logic also names the allies that its buff effects mark (they are read at each use). 1.5 s into the
// clip each of them gets its buff effect, standing on it: over it by 5, or at 40 for a caster drawn at 34
// or below, its first part growing in.
class SP_261141 : public TableSkillPlay {
  public:
    UnitList buffTargets;
    void AnotherTargetSetting(UnitList allies) { buffTargets = std::move(allies); }
    void Awake() override;
    void InitHitEffectRoot() override;
    // The buff effects, one for each ally a side fields.
    const std::vector<engine::Ref<engine::GameObject>>& BuffEffects() const { return buffEffects_; }
    // After the blessing the caster walks to the field's centre and blasts every enemy with its second clip,
    // the sparks scattering over them in five waves.
    engine::Routine SkillAction() override;
    static constexpr int kWaves = 5;
    // A spark for every enemy in every wave, for as many as a side fields.
    static constexpr int kSparks = kWaves * kMaxTargets;
    const std::vector<engine::Ref<engine::GameObject>>& Sparks() const { return sparks_; }

  protected:
    void OnClipStart() override;
    void ParkEffectPool() override;

  private:
    engine::Routine Buffs(int use);
    // The shake and the five waves of sparks, their moments counted from the first blast (`blastAt`).
    engine::Routine QuakeAndScatter(int use, double blastAt);
    void HideSparks();
    std::vector<engine::Ref<engine::GameObject>> sparks_;
    engine::Ref<engine::GameObject> buffTemplate_;
    engine::Ref<engine::GameObject> sparkTemplate_, aura_;
    std::vector<engine::Ref<engine::GameObject>> blastEffects_;
    std::vector<engine::Ref<engine::GameObject>> buffEffects_;
    engine::Vector3 growScale_ = engine::Vector3::one;
    int use_ = 0;
};

// Five volleys that pierce defence by defencePierce: 0 through the framework's Init, or the share this
// Init form gives.
class SP_261126 : public TableSkillPlay {
  public:
    using SkillPlayBG::Init;
    float defencePierce = 0;
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row,
              bool mainSkill, float pierce);

  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
    // The play turned toward the field for a heroine, the lightning's ends far behind the caster, and the
    // charge's own way.
    void OnClipStart() override;

  private:
    // The orb drifts back as it charges and shrinks as it lets go; the lightning's ends then sway up and
    // down, each at a pace of its own.
    engine::Routine Charge(int use);
    std::vector<engine::Transform*> LightningEnds();
    int use_ = 0;
};

// Each target is served by a routine of its own, launched one after another: after its delay it takes
// `shots` hits of attack / shots, `gap` apart. The callbacks come once every target's hits are done.
// A row's background with a moment shows that long after the clip starts (within the lead), and its
// `offAfterLastHit` counts from the callbacks.
class TargetRunsPlay : public TableSkillPlay {
  public:
    engine::Routine SkillAction() override;

  protected:
    struct Course {
        std::string_view clip;
        float lead;    // from the clip's start to the first launch
        float launch;  // between two targets' launches
        int shots;
        float gap;
        float tail;   // from a target's last hit to its routine's end
        float end;    // from the callbacks to the end step
        int escorts;  // pool entries (drones, carriers) shown at a target from its launch to its routine's
                      // end
    };
    virtual const Course& Run() const = 0;
    // An enemy's use waits the enemies' ready phase.
    virtual bool EnemyReady() const { return false; }
    // From a target's launch to its first hit.
    virtual float Delay() = 0;
    // Escort k (0 or 1) of a target at its launch, `delay` before its first hit: shown, and its flight in.
    virtual void Escort(engine::GameObject* escort, BattleUnitCtr* target, int k, float delay) = 0;
    // Whether the escorts stay shown after their target's run, until the use is parked.
    virtual bool EscortsStay() const { return false; }

  private:
    // Target `index`'s run from its launch, `launch` seconds after the clip's start.
    engine::Routine TargetRun(size_t index, float launch, float delay);
    // Whether `at` seconds after the clip's start is still ahead; a wait until then.
    bool Due(float at) const;
    engine::WaitForSeconds Until(float at) const;
    int running_ = 0;    // targets whose routine has not ended
    double clipAt_ = 0;  // the clip's start, on the battle's clock
    float doneAt_ = 0;   // the last launched target's run ends then, after the clip's start
};

// Two drones fly at each target in turn, 0.1 s apart; a second after its launch a target takes ten shots,
// 0.2 s apart, whose power grows with the debuffs and stat downs it carries then: attack x (1 + value2 %
// x n).
class SP_261123 : public TargetRunsPlay {
  public:
    // Where a drone on side d (+1 above, -1 below) stands `t` seconds after its launch, from its place
    // beside the target: it comes in, sways, trembles as it fires from 1 s to 3 s, stops and flies off.
    static engine::Vector3 DroneOffset(float t, float d);

  protected:
    const Course& Run() const override;
    bool EnemyReady() const override { return true; }
    float Delay() override { return 1.0f; }
    float HitAmount(BattleUnitCtr* target, float amount) override;
    // Drone k flies in beside its target, 225 ahead of the play and 230 above it (k 0) or 10 below (k 1).
    void Escort(engine::GameObject* drone, BattleUnitCtr* target, int k, float delay) override;
    bool EscortsStay() const override { return true; }

  private:
    engine::Routine DroneFlight(engine::Ref<engine::GameObject> drone, engine::Vector3 place, float d);
};

// A carrier flies to each target over 0.6, 0.7 or 0.8 s (drawn per target) and launches sixteen
// projectiles, 0.1 s apart, each striking 1.3 s after its launch.
class SP_261130 : public TargetRunsPlay {
  public:
    static constexpr int kShots = 16;
    // The spark and projectile templates wait hidden for their carriers.
    void Awake() override;
    // Once, after the pool: every carrier's sixteen projectiles and two sparks for each, under its impact
    // root; the template objects themselves are carrier 0's first.
    void InitHitEffectRoot() override;
    // Carrier t's sparks (2n and 2n + 1 are projectile n's) and projectiles.
    const std::vector<engine::Ref<engine::GameObject>>& SparksOf(size_t t) const;
    const std::vector<engine::Ref<engine::GameObject>>& ProjectilesOf(size_t t) const;

  protected:
    // The sparks and projectiles go with their carriers, so a later use shows none of this one's.
    void ParkEffectPool() override;
    const Course& Run() const override;
    float Delay() override;
    // The carrier arcs from beside the caster to just before the target over its flight (the delay less
    // the projectiles' 1.3 s) and opens its impact there.
    void Escort(engine::GameObject* carrier, BattleUnitCtr* target, int k, float delay) override;
    // The carriers stay, faded, until the use is parked.
    bool EscortsStay() const override { return true; }

  private:
    // The carrier's arc, then at the target its impact and its sixteen launches; it fades as its last
    // projectile strikes.
    engine::Routine CarrierFlight(engine::Ref<engine::GameObject> carrier, engine::Ref<BattleUnitCtr> target,
                                  float flight, size_t t);
    // Projectile n of carrier t sweeps across its target from a side drawn for it, in a skin drawn for it,
    // and leaves its two sparks as it strikes.
    engine::Routine ProjectileFlight(size_t t, int n, engine::Ref<BattleUnitCtr> target);
    engine::Ref<engine::GameObject> spark_, projectile_;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> sparks_, projectiles_;
    bool turned_ = false;
};

// A screen cut-in while the clip plays: a flash panel whose texture fades in, and a frame panel whose two
// images swing in from the screen's edges; the field effect stands on the caster's side until the
// impact. The panels fade out as the use ends and the cut-in is reset a second later.
class SP_261132 : public TableSkillPlay {
  public:
    // Binds the cut-in's parts by the template's child order, before the pool takes its child.
    void Awake() override;
    void InitHitEffectRoot() override;
    // Field effect hidden, flash and its texture clear, the images turned out, the frame hidden.
    void HideCutIn();

  protected:
    void OnClipStart() override;
    void AfterLastHit() override;
    void ParkEffectPool() override;

  private:
    engine::Routine ResetLater(int use);
    engine::UIRect* Alpha(int part) const;
    engine::Transform* Image(int index) const;
    engine::GameObject* Part(int part) const;
    // The field effect, the flash panel, its texture, the frame panel and its two images.
    enum { FIELD, FLASH, TEXTURE, FRAME, LEFT, RIGHT, PARTS };
    engine::Ref<engine::GameObject> parts_[PARTS];
    bool setUp_ = false;
    int cutInUse_ = 0;
};

// The summoned figure and the centre effect show at the middle of the field 0.7 s into the clip; the
// figure appears, then attacks, its aura grows in 3.35 s in, and the figure goes as the use ends.
// The figure (drawn at 35) fades in as it appears and out a second after the pops, then hides. Each
// ally's effect stands on the ally and pops: 0 to 100 in 0.3 s, down to 65 and up to 80 in 0.1 s each.
class SP_261142 : public TableSkillPlay {
  public:
    void Awake() override;
    void InitHitEffectRoot() override;
    // The pop of the effect on target `index`: pool[index]'s child 0.0 (none when the template lacks it).
    engine::GameObject* PopOf(size_t index) const;

  protected:
    void OnClipStart() override;
    void ParkEffectPool() override;
    bool ShowsStrike(size_t) override { return false; }
    void AfterHitStep() override;
    engine::Routine Closing() override;

  private:
    engine::Routine Summon(int use);
    // Hides the figure and its aura `at` seconds after the clip started, unless that use has ended.
    engine::Routine HideSummonAt(int use, float at);
    int use_ = 0;
    bool scaleKept_ = false;
    engine::Vector3 auraScale_ = engine::Vector3::one;
};

// The callback comes first; the twenty hits then strike with the power the caster has after it.
class SP_261145 : public TableSkillPlay {
  public:
    engine::Routine SkillAction() override;
};

// A heroine's normal attack over the generic one: its own hit count, tint and scatter; the hits land
// on the clip's events as in the generic attack. Its template "PF_BS_Skill_<id>" is made once under the
// caster, its launch effect and hit effect taken from it by index; the instance goes with the play.
// Without the template the weapon's hit effects serve, with the same hits.
class HeroineAttack : public SP_NormalAttack {
  public:
    void LoadHitEffects() override;
    void OnAnimationEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;
    void OnDestroy() override;

    // The template instance under the caster and its launch effect (slash, muzzle, thrown object);
    // none without the template.
    engine::GameObject* Instance() const { return instance_.get(); }
    engine::GameObject* Launch() const { return launch_.get(); }

  protected:
    // The opening of an own course: the hit effects, and the zoom on the caster.
    void OpenAttack();
    // The caster as its own target: after 0.3 s one hit of the whole attack.
    engine::Routine HitSelf();
    // The attack's start on another unit: the buffs' trigger, the main target's hp, the attack clip (its
    // events to OnAnimationEvent when `hooked`) and the idle after it; false without an attack clip.
    bool StartClip(bool hooked);
    // The launch effect shown for a swing: the slash object and the particle of that swing's child.
    void Swing(int index);
    void ParkEffectPool() override;
    // Hides the launch effect that many seconds on, unless a later use shows it again.
    engine::Routine HideLaunch(float seconds);

    int launchUse_ = 0;  // counts the launches, so a late hide leaves a newer one shown

  private:
    // Makes the instance and takes its children; false without the template.
    bool LoadOwnEffects();
    engine::Ref<engine::GameObject> instance_;
    engine::Ref<engine::GameObject> launch_;
    std::vector<engine::Ref<engine::GameObject>> swings_;
};

// Bursts standing on the targets themselves, struck as each event comes, with a blunt sound.
class SP_261146 : public HeroineAttack {
  protected:
    void PlaceHit(engine::GameObject* effect, BattleUnitCtr* target, int x, int y) override;
    void HitShake() override;
    bool HitsAtOnce() const override { return true; }
    int HitSound() const override { return 922053; }
    // The hp the main target lost since the attack started.
    float DealtValue() const override;
};

// The generic attack with a muzzle flash on the caster's "Effect" bone 0.3 s after it starts. Each hit
// stops the flash's particles, shows its bursts on the targets (the same pool entries at every hit) and
// strikes 0.1 s later.
class SP_261097 : public HeroineAttack {
  public:
    engine::Routine SkillAction() override;
    engine::Routine PlayHit() override;
};

// A dash and one hit timed by the routine, not by the clip: the whole power to each target and the
// end-of-hits callbacks, whatever the clip's event count.
class SP_261082 : public HeroineAttack {
  public:
    engine::Routine SkillAction() override;
};

// From its place, one hit on the main target at a fixed time after the clip starts; the callbacks go
// to every target.
class ThrownAttack : public HeroineAttack {
  public:
    engine::Routine SkillAction() override;
    void OnAnimationEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;

  protected:
    virtual float FlightTime() const = 0;              // from the clip's start to the throw
    virtual float ImpactWait() const = 0;              // from the throw to the impact
    virtual float ZoomTime() const = 0;                // of the zoom toward the target as it flies
    virtual int ImpactSound() const = 0;               // 0.1 s after the impact
    virtual float ZoomOutAt() const = 0;               // from the impact to the camera's way back
    virtual float EndAfterZoom() const = 0;            // from the camera's way back to the end step
    virtual float EndDelay() const = 0;                // of the end step
    virtual bool ReportsLoss() const { return true; }  // the main target's lost hp to the logic
    // The launch effect's way to the hit effect over the impact wait; how long it stays after the impact.
    virtual void Fly(engine::GameObject* launch, engine::Vector3 to) = 0;
    virtual float LaunchStays() const = 0;
    engine::Routine Impact();
};

class SP_261079 : public ThrownAttack {
  protected:
    float FlightTime() const override { return 1.2f; }
    float ImpactWait() const override { return 0.5f; }
    float ZoomTime() const override { return 0.45f; }
    int ImpactSound() const override { return 922083; }
    float ZoomOutAt() const override { return 1.05f; }
    float EndAfterZoom() const override { return 0; }
    float EndDelay() const override { return 0.5f; }
    // An arc: straight to the hit in 0.5 s, 200 up and back down on the way, turning from 30 to -30 degrees.
    void Fly(engine::GameObject* launch, engine::Vector3 to) override;
    float LaunchStays() const override { return 0.25f; }
};

class SP_261103 : public ThrownAttack {
  protected:
    float FlightTime() const override { return 0.65f; }
    float ImpactWait() const override { return 0.3f; }
    float ZoomTime() const override { return 0.25f; }
    int ImpactSound() const override { return 922052; }
    float ZoomOutAt() const override { return 1.1f; }
    float EndAfterZoom() const override { return 1.0f; }
    bool ReportsLoss() const override { return false; }
    float EndDelay() const override { return 0; }
    // Straight to the hit in 0.3 s; the shot stays until the end step.
    void Fly(engine::GameObject* launch, engine::Vector3 to) override;
    float LaunchStays() const override { return 2.1f; }
};

// Two shots of half the power at every hit event, 0.2 s and 0.3 s after it; the use ends once, after
// the shots of its last hit event.
class SP_261143 : public HeroineAttack {
  public:
    engine::Routine SkillAction() override;
    void OnAnimationEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;

  private:
    engine::Routine Shots(bool last);
    // Shot k flies from the caster to a point about the main target, its projectile then its impact shown.
    engine::Routine Shot(int k, float flight);
    int events_ = 0;  // hit events of this use so far
};

}  // namespace family261_steps
