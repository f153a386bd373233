// The plays of the family with rules of their own: the kind or the amount of their hits.
#pragma once

#include <string_view>
#include <vector>

#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillPlayForm.h"

namespace family281 {

// Five waves through the target's defence by pierceRatio (0 unless set). The bolt (child 0) charges
// before the caster, then the lightning lines (child 1, each with a "LightningEnd") sweep over the field
// from the first wave until the callbacks, a wave's wait after the last; child 2 is the hit.
class SP_281006 : public TableSkillPlay {
  public:
    static constexpr int kLines = 5;

    float pierceRatio = 0;
    engine::Ref<engine::GameObject> charge, lightning;

    void Start() override;

  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
    void OnClipStart() override;
    void AfterHitStep() override;
    // The lightning goes with the callbacks, a wait after the fifth wave.
    void LastHit() override;

  private:
    engine::Routine ChargeRoutine();
};

// The muzzle strike: its hits show the template's second child on even hits and its third on odd ones.
class SP_281035 : public TableSkillPlay {
  public:
    void Start() override;

  protected:
    void OnClipStart() override;

  private:
    engine::Ref<engine::GameObject> oddHit_;
    bool laidOut_ = false;
};

// Each strike grows by value2 % for every weakening (debuff or stat-down) effect on its target. The blade
// group (child 0: its quiver stage, then its two strikes, the second aligned with its target) flies in at
// each target 0.1 s apart from 0.8 s into the clip, quivers, then quivers hard with its strikes shown
// through the ten strikes, and flies off again 0.1 s apart once they have called back.
class SP_281009 : public TableSkillPlay {
  public:
    static constexpr float kFlyIn = 0.8f, kApart = 0.1f;

  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
    void OnClipStart() override;
    bool ShowsStrike(size_t) override { return false; }  // the blades stand where their flight put them
    float StepsLead() const override;
    engine::Routine Closing() override;

  private:
    engine::Routine BladeRoutine();
    size_t Blades() const;
};

// Each hit grows by value2 % for every stat-up or buff the caster carries at that hit.
class SP_281021 : public TableSkillPlay {
  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
};

// Each hit grows by value2 % for every poison its target carries.
class SP_281042 : public TableSkillPlay {
  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
};

// Every hit is a critical one.
class SP_281051 : public TableSkillPlay {
  protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
};

// The drill plays: at each hit event each target shows its one hit effect and takes four quick sub-hits
// of a quarter of the event's share, at the event and 0.075, 0.15 and 0.225 s after it (the hit's sounds
// once, with the event); the last event's callbacks and attack end come 0.3 s after it, once its sub-hits
// have landed.
class SubHitPlay : public TableSkillPlay {
  public:
    static constexpr int kSubHits = 4;
    static constexpr float kApart = 0.3f / kSubHits;
    static constexpr float kEndAfter = 0.3f;

  protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
    void OnStrike(BattleUnitCtr* target) override;
    void LastHit() override;
    void ParkEffectPool() override;

  private:
    engine::Routine SubHits(BattleUnitCtr* target, int use);
    engine::Routine EndAfterHits(int use);
    int use_ = 0;       // counts the parked uses, so a late sub-hit of an ended use lands nothing
    float subHit_ = 0;  // the amount of each sub-hit of the target being struck
};

// The slam: a blunt effect before the caster, turned to face its foes, made once and kept on for the
// battle. At each hit event its particles play as the camera closes in beside the caster; the blow lands
// on the targets 0.2 s later (the last one's callbacks and attack end with it).
class SP_281108 : public TableSkillPlay {
  public:
    static constexpr float kSlamLead = 0.2f;

    void InitHitEffectRoot() override;
    void OnAttackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;

    engine::Ref<engine::GameObject> slam;

  protected:
    void ParkEffectPool() override;

  private:
    engine::Routine SlamHit(int use);
    int use_ = 0;  // counts the parked uses, so a late blow of an ended use lands nothing
};

// The three muzzles of 281082 and 281083: the template's first child and two copies, lit at the
// caster's bones "Effect_1" to "Effect_3" while it trembles, ahead of the hits; off as the use ends. The
// skill's own sound plays as the ready clip starts.
class MuzzlePlay : public TableSkillPlay {
  public:
    static constexpr int kMuzzles = 3;

    std::vector<engine::Ref<engine::GameObject>> muzzleEffects;

    void InitHitEffectRoot() override;
    engine::Routine SkillAction() override;

  protected:
    // The first lit `litAt` seconds into the ready clip (the row's), the next ones `apart` later; each
    // follows its bone for `follow` seconds; the caster trembles `trembles` times (an even count ends where
    // it began). The skill clip `clip` follows with the special background.
    MuzzlePlay(float litAt, float apart, float follow, int trembles, float shake, std::string_view clip)
        : litAt_(litAt), apart_(apart), follow_(follow), trembles_(trembles), shake_(shake), clip_(clip) {}
    void OnClipStart() override;
    // What one muzzle does once lit, `litAt` seconds after the clip started.
    virtual engine::Routine Charge(engine::Ref<engine::GameObject> muzzle, float litAt) = 0;

  private:
    engine::Routine LightRoutine();
    engine::Routine ClipRoutine();
    float litAt_, apart_, follow_;
    int trembles_;
    float shake_;
    std::string_view clip_;
};

// Each muzzle's flash (child 0) starts over and its second effect (child 1) follows a second later.
class SP_281082 : public MuzzlePlay {
  public:
    SP_281082() : MuzzlePlay(0.6f, 0, 9, 20, 1.0f, "Skill_2") {}

  protected:
    engine::Routine Charge(engine::Ref<engine::GameObject> muzzle, float litAt) override;
    // The struck targets' hit copies stop emitting 0.25 s after the last hit.
    void AfterLastHit() override;
};

// Each muzzle charges ("charge") for 1.6 s, then fires its beam: "burn" flies out and the beam's line
// ends on it for a second.
class SP_281083 : public MuzzlePlay {
  public:
    SP_281083() : MuzzlePlay(0.5f, 0.2f, 7, 22, 1.6f, "Skill") {}

  protected:
    engine::Routine Charge(engine::Ref<engine::GameObject> muzzle, float litAt) override;
};

// The staged plays shared by three grades of a skill: the stages (the template's first children) light
// one after another from the special background's moment, and go as the use ends. The grade is 0 for the
// play's own skill id and 1 and 2 for the ids 3 and 6 above it. The skill's own sound (where it has one)
// plays as the clip starts.
class StagePlay : public TableSkillPlay {
  public:
    std::vector<engine::Ref<engine::GameObject>> stages;

    void InitHitEffectRoot() override;
    engine::Routine SkillAction() override;
    int Grade() const;

  protected:
    StagePlay(int stageCount, float apart) : stageCount_(stageCount), apart_(apart) {}
    void OnClipStart() override;
    // The set-up of the grade's own parts, once, and what the grade shows with the background.
    virtual void SetUpGrade() {}
    virtual void ShowGrade() {}
    virtual void HideGrade() {}

  private:
    engine::Routine StageRoutine();
    int stageCount_;
    float apart_;
};

// Three charge stages 0.2 s apart; the second grade shows the first field effect (child 3) and the third
// the second (child 4, with its grade parts), and both light the grade parts of every stage.
class SP_281059 : public StagePlay {
  public:
    SP_281059() : StagePlay(3, 0.2f) {}

  protected:
    void SetUpGrade() override;
    void ShowGrade() override;
    void HideGrade() override;

  private:
    engine::GameObject* Field() const;
};

// One layer for each grade, all at once.
class SP_281060 : public StagePlay {
  public:
    SP_281060() : StagePlay(3, 0) {}

  protected:
    void SetUpGrade() override;
};

// Three stage effects 0.2 s apart.
class SP_281074 : public StagePlay {
  public:
    // The formation places each wave strikes, in turn: the first, the third, the second, then the fourth
    // with the places behind it. The waves start kWaveApart apart; each strikes its targets kBlows times,
    // kBlowApart apart, and their copies stop emitting kStopAfter after the last of those blows.
    static constexpr int kWaves[] = {1 << 0, 1 << 2, 1 << 1, (1 << 3) | (1 << 4) | (1 << 5)};
    static constexpr int kBlows = 5;
    static constexpr float kWaveApart = 0.2f, kBlowApart = 0.4f, kStopAfter = 0.5f;

    SP_281074() : StagePlay(3, 0.2f) {}

  protected:
    void OnClipStart() override;
    void AfterHitStep() override;

  private:
    // Each wave's copies show at their targets a moment before its first blow.
    engine::Routine ShowWaves();
};

// A charge (child 0) that follows the caster's bone "Effect_1" ahead of the special background, and a
// strike or beam (child 1) before the caster from the background's moment, whose particles stop with the
// last hit (with the clip back, where the play has one); both are put away as the use ends. The skill's own
// sound plays as the clip starts.
class ChargeStrikePlay : public TableSkillPlay {
  public:
    void InitHitEffectRoot() override;
    engine::Routine SkillAction() override;

  protected:
    struct Look {
        float chargeLead;          // seconds the charge lights before the background
        engine::Vector3 follow;    // the charge's offset from the caster's figure as it follows the bone
        engine::Vector3 strikeAt;  // the strike's place, from the caster's figure
        int chargeOrder, strikeOrder;
        // The camera's shakes as the charge and as the strike light: strength and seconds; 0: none.
        float chargeShake = 0, chargeShakeSeconds = 0;
        float strikeShake = 0, strikeShakeSeconds = 0;
        // With a ready clip as the row's: the skill clip a tenth of a second before the strike, held on its
        // idle clip, and the clip back as the background goes; empty: the row's clip alone.
        std::string_view skillClip, skillIdleClip, backClip;
    };
    explicit ChargeStrikePlay(Look look) : look_(look) {}
    void OnClipStart() override;
    void AfterLastHit() override;

  private:
    engine::Routine ChargeRoutine();
    engine::Routine ClipRoutine();
    engine::Routine BackRoutine();
    void StopStrike();
    Look look_;
};

// The beam boss play: the charge lights with the ready clip, the beam at (−420, 125) with the red lines
// and a long faint shake as "Skill_2" plays; "Skill_2_Back" as the lines go.
class SP_281053 : public ChargeStrikePlay {
  public:
    SP_281053()
        : ChargeStrikePlay({1.9f,
                            {0, -15, 0},
                            {-420, 125, 0},
                            90,
                            90,
                            0,
                            0,
                            15,
                            1.5f,
                            "Skill_2",
                            "Skill_2_Idle",
                            "Skill_2_Back"}) {}
};

// The charge lights 0.7 s before the green lines with a tremor, the blast at (−465, 420) before the caster
// with them and a stronger shake.
class SP_281073 : public ChargeStrikePlay {
  public:
    SP_281073() : ChargeStrikePlay({0.7f, {-60, -30, 0}, {-465, 420, 0}, 81, 80, 3, 0.7f, 25, 2}) {}
};

// The rain: the sky (child 0) shows 650 above the caster 1.2 s before the first strike and the falling
// rain (child 1) 0.2 s before it.
class SP_281032 : public TableSkillPlay {
  public:
    engine::Ref<engine::GameObject> sky, rain;

    void Start() override;

  protected:
    void OnClipStart() override;

  private:
    engine::Routine SkyRoutine();
};

// A projectile to each target: pool entry i (its flight, child 0, then its burst, child 1) flies from
// before the caster to 75 above target i in the 0.3 s before the hit, and bursts as the power lands.
class SP_281110 : public TableSkillPlay {
  protected:
    void OnClipStart() override;
    void OnStrike(BattleUnitCtr* target) override;

  private:
    engine::Routine FlyRoutine();
};

// The caster's animation runs at a fifth of its speed from half a second before the blow to half a
// second after it.
class SP_281111 : public TableSkillPlay {
  public:
    static constexpr float kSlow = 0.2f;

  protected:
    void OnClipStart() override;

  private:
    engine::Routine SlowRoutine();
};

// Thrown quarters: a projectile (the template's first child and copies) spins in an arc from before the
// caster to a point about each target in the half second before the hit, where its burst (child 1,
// pooled) shows with a short shake, its sound a tenth of a second later.
class SP_281116 : public TableSkillPlay {
  public:
    static constexpr int kBurstSound = 923041;
    static constexpr float kBurstShake = 20, kBurstShakeSeconds = 0.1f;

    std::vector<engine::Ref<engine::GameObject>> projectiles;

    void InitHitEffectRoot() override;

  protected:
    void OnClipStart() override;
    void OnStrike(BattleUnitCtr* target) override;

  private:
    engine::Routine ThrowRoutine();
    engine::Routine BurstSound();
    std::vector<engine::Vector3> aims_;  // where each target's burst shows
};

// The wide stun: the strike (child 1) shows before the caster turned from 110° to 170° in 1.2 s, its
// particles stop after the waves, and it goes with the charge (child 0, kept off) half a second after
// the use ends. Its skill's own sound plays as the clip starts; as the strike shows, the targets are put
// in order from the highest on the field.
class SP_281117 : public TableSkillPlay {
  public:
    void InitHitEffectRoot() override;
    engine::Routine SkillAction() override;

  protected:
    void OnClipStart() override;
    void AfterLastHit() override;

  private:
    engine::Routine StrikeRoutine();
};

// The normal attack of 281058, 281061 and 281064: its hits tinted blue and spread by 5.
class SP_281058 : public SP_NormalAttack {
  public:
    void LoadHitEffects() override;
};

}  // namespace family281
