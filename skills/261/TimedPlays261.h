// The plays of 261xxx whose hits differ from their row: the power they start from, the damage call or
// the callbacks between the hits. The rest of their timeline is their row (TimedPlayRows261.cpp).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/SkillTextureScroll.h"
#include "engine/media/Material.h"

namespace family261_timed {

std::span<const SkillPlayRow> PlayRows();
// The classes below under their names, then every row.
void Register();

// A play whose row is adapted at each use (to its targets or to the skill it plays for), the other
// columns as its table gives them.
class PerUsePlay : public TableSkillPlay {
  public:
    void Start() override;
    engine::Routine SkillAction() override;

  protected:
    virtual void Adapt(SkillPlayRow& row) const = 0;

  private:
    void UseAdapted();
    engine::Routine OneShotAdapted();
    std::optional<SkillPlayRow> useRow_;
};

// A play whose hits fall on each target at a moment of its own: its steps are made for the number of
// targets.
class PerTargetPlay : public PerUsePlay {
  protected:
    // The steps of a use on `n` targets: {seconds after the clip starts, share, target index}, in order.
    virtual std::vector<SkillTimedHit> Steps(size_t n) const = 0;
    void Adapt(SkillPlayRow& row) const override;
};

// A play that an enemy's skill borrows: for that skill the ready phase is the enemies' one.
class NpcReadyPlay : public PerUsePlay {
  protected:
    explicit NpcReadyPlay(int npcSkillId) : npcSkillId_(npcSkillId) {}
    void Adapt(SkillPlayRow& row) const override;

  private:
    int npcSkillId_;
};

// The support aura, also 281101's.
class SP_261017 : public NpcReadyPlay {
  public:
    SP_261017() : NpcReadyPlay(281101) {}
};

// The two waves, also 281102's.
class SP_261018 : public NpcReadyPlay {
  public:
    SP_261018() : NpcReadyPlay(281102) {}
};

// A texture that scrolls from the row's first step on: its main offset runs from (0, 0) to `to` every
// `period` seconds. The scroll stops and the offset returns to (0, 0) when the use ends, so no scroll
// outlives its use and a later use does not start a second one on the same material.
class ScrollingPlay : public TableSkillPlay {
  public:
    engine::Routine SkillAction() override;
    bool Scrolling() const { return scroll_.running(); }
    // The material it scrolls (none when its template lacks the renderer).
    virtual std::shared_ptr<engine::Material> ScrollMaterial() = 0;

  protected:
    // A scroll of (toX, toY) texture sizes each `period`, from the first hit, or from `startAt` seconds
    // after the clip starts when that is given.
    ScrollingPlay(float toY, float period, float toX = 0, float startAt = -1)
        : course_{.toX = toX, .toY = toY, .period = period}, startAt_(startAt) {}
    void AfterHitStep() override;
    void OnClipStart() override;
    void OnDisable() override;

  private:
    engine::Routine ScrollAt(int use);
    void StartScroll();
    void StopScroll();
    SkillTextureScroll::Course course_;
    float startAt_;
    SkillTextureScroll scroll_;
    int scrollUse_ = 0;
};

// The summon's particles scroll 5 texture heights down each second (child 1.1's renderer).
// The summon (child 1) stands on the main target from 0.76 s into the clip: its ground effect shows 0.1 s
// after it, the figure's effect plays 0.4 s after it and stops 2 s later as the figure turns back, its last
// effect shows 0.7 s after it. The summon outlasts the use: it goes 3 s after the figure turns back, or
// at once when the use is cut short or the play is put away.
class SP_261006 : public ScrollingPlay {
  public:
    SP_261006() : ScrollingPlay(-5.0f, 1.0f) {}
    std::shared_ptr<engine::Material> ScrollMaterial() override;
    void Awake() override;
    void OnSkillCancle() override;
    void OnDisable() override;

  protected:
    void OnClipStart() override;

  private:
    engine::Routine Summon(int use);
    // The summon and its effects hidden; a summon still under way stops.
    void PutSummonAway();
    int summonUse_ = 0;
};

// The blessing's effect scrolls a texture height up every 3 s (child 1.0's renderer, shared by 1.1).
class SP_261026 : public ScrollingPlay {
  public:
    SP_261026() : ScrollingPlay(1.0f, 3.0f) {}
    std::shared_ptr<engine::Material> ScrollMaterial() override;
};

// The drones' beams scroll five texture widths along each second from 0.5 s before the first hit (the
// first line renderer under child 1, shared by every beam).
// Its four drones (pool entries) fly in 1 s into the clip, two in front of the caster and two behind,
// hover and sway, glow from 2 s, beam at the main target from 2.5 s with their impacts on its line, and
// thin their beams away from 4.5 s; they stay where they hover until the end step.
class SP_261090 : public ScrollingPlay {
  public:
    static constexpr int kDrones = 4;
    SP_261090() : ScrollingPlay(0, 1.0f, 5.0f, 2.0f) {}
    std::shared_ptr<engine::Material> ScrollMaterial() override;
    void InitHitEffectRoot() override;
    // Drone i's way from its place, `t` seconds after it shows (x in the play's space).
    static engine::Vector3 DroneOffset(int drone, float t);

  protected:
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }
    void ParkEffectPool() override;

  private:
    engine::Routine Drones(int use);
    engine::Routine Drone(int use, int i);
    // The drones' beams share the template's line material, taken before the pool copies it.
    std::shared_ptr<engine::Material> beamMaterial_;
    bool beamTaken_ = false;
    bool cylinderTurned_ = false;  // the beam cylinder's particles turned for the caster's side
    int use_ = 0;
};

// The bolt flies from beside the caster to its impact's point, drawn about the main target as it sets off,
// in 0.6 s; the impact shows as it lands.
class SP_261023 : public TableSkillPlay {
  protected:
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }
    void AfterHitStep() override;
    void ParkEffectPool() override;

  private:
    engine::Routine Bolt(int use);
    int use_ = 0;
};

// Two shots at each target, set off 0.8 s into the clip from beside the caster: each falls onto its target
// in 1 s or 1.2 s, speeding up, drifting aside on the way, and bursts with the impact sound as it strikes.
class SP_261095 : public TableSkillPlay {
  public:
    static constexpr int kImpactSound = 922067;
    // A shot's way in its parent's space `t` seconds after it sets off from `from` toward `to` in `f`
    // seconds, with its drift.
    static engine::Vector3 ShotAt(engine::Vector3 from, engine::Vector3 to, engine::Vector3 drift, float f,
                                  float t);

  protected:
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }
    void OnStrike(BattleUnitCtr* target) override;
    void ParkEffectPool() override;

  private:
    engine::Routine Shot(int use, size_t target, int shot);
    int use_ = 0;
};

// The drone on the ally plays its clips beside the caster's: "Skill_2", then "Skill_2_Back" with her back
// clip.
class SP_261089 : public TableSkillPlay {
  protected:
    void OnClipStart() override;

  private:
    engine::Routine DroneClips();
};

// The creature's blows are bashes.
// Three figures join one by one from 1.2 s on, 0.3 s apart, each sliding in from 300 behind its place with
// its arrival effect; each strikes in turn at its hit step with its strike effect. The field effect
// grows from nothing as it shows.
class SP_261027 : public TableSkillPlay {
  protected:
    void OnClipStart() override;
    void AfterHitStep() override;
    void ParkEffectPool() override;

  private:
    engine::Routine Arrivals(int use);
    // Figure i's child (0 arrival, 1 strike); none when the template has no such part.
    engine::GameObject* FigurePart(int figure, int part) const;
    int use_ = 0;
    bool placesKept_ = false;
    engine::Vector3 fieldScale_ = engine::Vector3::one;
    float arrivalX_[3] = {};
};

// Three floaters drift over the middle of the field from 1.6 s on, 0.2 s apart, each on moves of its own
// that add up and end where they began; they hide as the use ends.
class SP_261078 : public TableSkillPlay {
  public:
    // Floater i's drift `t` seconds after it shows.
    static engine::Vector3 FloaterOffset(int floater, float t);
    void Awake() override;

  protected:
    void OnClipStart() override;
    void ParkEffectPool() override;

  private:
    engine::Routine Drift(int use);
    engine::GameObject* Floater(int i) const { return PartAt({1, i}); }
    int use_ = 0;
    bool placesKept_ = false;
    engine::Vector3 places_[3] = {};
};

// 1.4 s into the clip the summoned figure shows beside the caster with its trail and dashes 400 ahead over
// 1 s; it is put away as the use ends, its burst 1 s after the end step, while the caster runs back.
class SP_261080 : public TableSkillPlay {
  public:
    // The figure and its burst wait hidden for their moment.
    void Awake() override;

  protected:
    void OnClipStart() override;
    void ParkEffectPool() override;

  private:
    engine::Routine FigureDash(int use);
    // The figure hidden and clear.
    void PutFigureAway();
    int use_ = 0;
};

// Two figures float up from beside the middle of the field 0.2 s into the clip, 900 over 2.5 s, swaying
// side to side; their effects stop emitting 2 s into the rise.
class SP_261008 : public TableSkillPlay {
  public:
    // Figure k's (+1 or -1) way from where it starts, `t` seconds into its rise (x toward the side).
    static engine::Vector3 FloatOffset(float t, float side);

  protected:
    void OnClipStart() override;

  private:
    engine::Routine Float(int child, float k);
};

// The summoned figure flies from before the caster to just before the main target: it rises and
// hovers, then sweeps down onto the target and vanishes at the strike.
class SP_261087 : public TableSkillPlay {
  public:
    void Awake() override;
    // The figure's way from where the clip puts it, `t` seconds into the clip, to `toEnd` (its end point
    // less where it stands at 0.7 s).
    static engine::Vector3 FlightOffset(float t, float side, engine::Vector3 toEnd);

  protected:
    void OnClipStart() override;

  private:
    engine::Routine Flight();
};

// The creature's blows are bashes. The creature (child 0) is drawn at 95 on the caster's layer; 1.3 s into
// the clip it shows with its effect and plays its "Skill" once; the effect goes as the use ends, the
// creature stays.
class SP_261003 : public TableSkillPlay {
  public:
    void Awake() override;
    void InitHitEffectRoot() override;

  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
    void OnClipStart() override;
    void ParkEffectPool() override;

  private:
    engine::Routine Creature(int use);
    int use_ = 0;
};

// A pair of figures rises on every target 0.15 s into the clip, as the caster's effect shows (at the
// mirror of its template place for the enemy side); the logic's callback does the skill's work.
class SP_261086 : public TableSkillPlay {
  public:
    // The pair on target `index`: the pool's entry at the target, its first figure over it, its second
    // figure and its effect behind it, both figures started afresh.
    void PlaceFigurePair(size_t index);

  protected:
    void OnClipStart() override;
    // The pairs show at their own moment, not at the callback's.
    bool ShowsStrike(size_t) override { return false; }

  private:
    engine::Routine Pairs();
};

// A burst on each target in turn, 0.1 s apart, of four hits 0.05 s apart; the bursts grow with the
// number of targets: power x (1 + 0.1 (n - 1)). Each target's burst effect shows on it 0.4 s ahead of
// its hits and is handed to it for 5 s of game time, outliving the play; each target is called back
// after its own fourth hit.
class SP_261011 : public PerTargetPlay {
  public:
    static constexpr float kBurstSeconds = 5;

  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
    std::vector<SkillTimedHit> Steps(size_t n) const override;
    void Adapt(SkillPlayRow& row) const override;
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }
    void OnStrike(BattleUnitCtr* target) override;

  private:
    engine::Routine Bursts();
    std::vector<BattleUnitCtr*> struck_;  // the targets struck so far this use
};

// Ten volleys 0.15 s apart; within a volley the targets are struck 0.1 / n s apart.
class SP_261021 : public PerTargetPlay {
  protected:
    std::vector<SkillTimedHit> Steps(size_t n) const override;
};

// Eight ticks of 24 slashes: one at the first tick and three at each later one, each on a target other
// than the last slash's (drawn from the hit effects' stream), the last two a tick's time after the last
// tick. 211060 plays it under its own name.
class SlashStorm : public TableSkillPlay {
  public:
    static constexpr int kSlashes = 24;

  protected:
    bool ShowsStrike(size_t) override { return false; }
    void AfterHitStep() override;
    void ParkEffectPool() override;

  private:
    void ShowSlash(int entry);
    engine::Routine LastSlashes(int use);
    int current_ = 0, previous_ = 0;
    int use_ = 0;
};

// The charge grows with the caster's missing hp: power x (1 + 0.5 (1 - hp ratio)).
class SP_261015 : public SlashStorm {
  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
};

// The five creatures' ticks; in the tutorial battle that introduces them each tick deals 100 times as much.
class SP_261012 : public TableSkillPlay {
  public:
    // The five creatures wait hidden for their moments.
    void Awake() override;
    // Where creature k (0 to 4) appears beside the caster, and where it dashes to (x toward the side).
    static engine::Vector3 CreatureStart(int k, float side);
    static engine::Vector3 CreatureGoal(int k, float side);

    // Its main target is the first one at the third place (none when nobody stands there).
    engine::Routine SkillAction() override;

  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
    // From 0.2 s into the clip the creatures appear 0.2 s apart in two columns; 2 s in all five dash
    // forward together, tilting, strike with their effects and leave.
    void OnClipStart() override;
    void ParkEffectPool() override;
    // The marks are every target's but the main one's, put away with the callbacks.
    bool ShowsStrike(size_t index) override;
    void LastHit() override;

  private:
    engine::Routine Creature(int k, int use);
    int use_ = 0;
};

// Each hit passes through the logic's damage modifier; the last one given is kept.
class SP_261024 : public TableSkillPlay {
  public:
    std::function<float(BattleUnitCtr*, float)> damageModifier;
    void InvokeAction(float percent, float bonus, float critical, bool bash) override;

  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
    // After the ninth volley its effect moves beside the caster's pelvis (where her ready effect stood).
    void OnClipStart() override;
    void ParkEffectPool() override;

  private:
    engine::Routine ToReadyPlace(int use);
    int use_ = 0;
};

// Hits that pierce value3 % of the defence while the caster holds value2 buffs or more.
class SP_261093 : public TableSkillPlay {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
};

// Each marker's four light hits call the logic back for its target, right after the hit; the burst that
// ends it does not.
// Each marker's ring grows from nothing as it shows (1.2 in 1 s, settling to 1 after a pause), its burst
// shows with the first hit and the ring goes with the last.
class SP_261102 : public TableSkillPlay {
  protected:
    void OnStrike(BattleUnitCtr* target) override;
    void AfterHitStep() override;
    void OnClipStart() override;
    void ParkEffectPool() override;

  private:
    engine::Routine Rings(int use);
    int use_ = 0;
};

// The caster stays for its ready phase: as the clip starts the camera zooms onto the place before the main
// target and the caster is drawn over that target; 0.2 s later it dashes in 0.5 s to 300 before it.
class SP_261098 : public TableSkillPlay {
  protected:
    void OnClipStart() override;
    void ParkEffectPool() override;

  private:
    engine::Routine Lunge(int use);
    int use_ = 0;
};

// Ten shots set off from points above the main target, one every 0.1 s from 1.5 s into the clip, each
// at a drawn size; each falls in 1.2 s onto a drawn point about the target (or, for the even ones from
// the third, a fixed one on the ground) and bursts in the air or on the ground as it lands, with the
// row's hit of that moment. The row's steps deal the damage; the shots only show it. The caster's bars
// and buff effects are hidden as the shots are readied (1.4 s) and shown again at the end step, however
// the use ends (a fallen caster's too), or on a cancel.
class SP_261099 : public TableSkillPlay {
  public:
    static constexpr int kShots = 10;
    // In the space of the hit-effect root, which stands on the main target for a use.
    static const engine::Vector3 kStartPoints[kShots];
    static const engine::Vector3 kLandingPoints[4];

    void InitHitEffectRoot() override;
    engine::Routine SkillAction() override;
    void OnSkillCancle() override;

  protected:
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }
    void ParkEffectPool() override;

  private:
    engine::Routine Volley(int use);
    engine::Routine Shot(int use, int i);
    void CasterUi(bool shown);
    int use_ = 0;
    bool shotsTurned_ = false;
    bool uiHidden_ = false;
};

// After the second blow the logic learns what it dealt (never below 0).
class SP_261101 : public TableSkillPlay {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
    void AfterHitStep() override;

  private:
    float lastDealt_ = 0;
};

// The gate's first step calls the logic's extra callback; the impact callbacks follow at the second.
class SP_261105 : public TableSkillPlay {
  protected:
    void AfterHitStep() override;
    // The gate's two wings slide in from 20 beyond their places (the first from the right, the second from
    // the left) in 0.5 s as the clip starts.
    void OnClipStart() override;
    void ParkEffectPool() override;

  private:
    bool placesKept_ = false;
    float wingX_[2] = {};
};

}  // namespace family261_timed
