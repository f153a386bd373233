// The plays of the family with steps of their own beside their rows.
#pragma once

#include <vector>

#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillPlayForm.h"

namespace family271_281 {

// The caster recoils 150 back at each hit, the same way on either side; after its clip it fades out
// where the recoils took it and fades in again at its place.
class SP_271002 : public TableSkillPlay {
  protected:
    void OnStrike(BattleUnitCtr* target) override;
    engine::Routine Closing() override { return FadeBack(); }
};

// A marker (the play object's third child) over each target from the clip's start until its hit.
class MarkedPlay : public TableSkillPlay {
  public:
    // Binds the marker while the children stand in the template's order, before the pool is laid out.
    void Start() override;

  protected:
    // `linear`: the markers grow at an even pace.
    MarkedPlay(float height, float fromScale, float grow, bool linear = false)
        : height_(height), fromScale_(fromScale), grow_(grow), linear_(linear) {}
    void OnClipStart() override;
    void OnStrike(BattleUnitCtr* target) override;
    // One marker over each target, growing down to its size.
    void ShowMarkers();

  private:
    float height_, fromScale_, grow_;
    bool linear_;
    engine::Ref<engine::GameObject> marker_;
    std::vector<engine::Ref<engine::GameObject>> markers_;
};

// Each hit shows the next child of the hit group at each target.
class SP_271004 : public MarkedPlay {
  public:
    SP_271004() : MarkedPlay(90, 2.5f, 0.3f) {}

  protected:
    void OnStrike(BattleUnitCtr* target) override;
};

// Raises its caster before its hits: 0.8 s into the clip it calls back once, and a frame later takes its
// power afresh from the caster's buffed stats, so the rise counts for the hits that follow; only then do
// its markers show.
class SP_271006 : public MarkedPlay {
  public:
    SP_271006() : MarkedPlay(120, 3.0f, 0.5f, true) {}

  protected:
    void OnClipStart() override;

  private:
    engine::Routine SelfBuffRoutine();
};

// A projectile to each target: the cast effect (child 0) shows 0.55 s into the clip, 0.05 s later a copy
// of the projectile (child 1: its flight, then its burst) flies to each target for 0.5 s and bursts as
// the power lands.
class SP_271030 : public TableSkillPlay {
  public:
    void Start() override;

  protected:
    void OnClipStart() override;
    void OnStrike(BattleUnitCtr* target) override;

  private:
    engine::Routine ThrowRoutine();
    engine::Ref<engine::GameObject> cast_, projectile_;
    std::vector<engine::Ref<engine::GameObject>> thrown_;
};

// Each shot lands 0.1 s after its event, with a laser from the caster's "Effect" bone (one copy of the
// laser effect's second child per hit, laid out once, turned on either side).
class SP_271084 : public TableSkillPlay {
  public:
    void InitHitEffectRoot() override;
    void OnAttackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;

    std::vector<engine::Ref<engine::GameObject>> laserEffects;

  protected:
    void OnClipStart() override { shotIndex_ = 0; }

  private:
    engine::Routine LaserHitRoutine();
    int shotIndex_ = 0;
};

// The walking strikes on the first target: the whole object is turned at every use, on either side, and
// strike k shows its flash (child k).
class SP_281001 : public TableSkillPlay {
  public:
    void Start() override;

  protected:
    void OnStrike(BattleUnitCtr* target) override;

  private:
    std::vector<engine::Ref<engine::GameObject>> flashes_;
};

// The rally: each target's effect shows its fourth child only on the caster itself.
class SP_281002 : public TableSkillPlay {
  protected:
    void OnStrike(BattleUnitCtr* target) override;
};

// The defence loss: each target's effect (child 2), drawn just over it with its first child just behind,
// is handed to the target as it shows and stays there for 3 s of real time, past the play's end.
class SP_281005 : public TableSkillPlay {
  public:
    static constexpr float kEffectSeconds = 3;

  protected:
    void OnStrike(BattleUnitCtr* target) override;
};

// Its effect on each target shows half as large again as its template.
class SP_281008 : public TableSkillPlay {
  public:
    void Start() override;
};

// Three quick strikes on every target. Each target has one group (child 1: its mark, its field, then its
// three strikes), set on it with the mark as the clip starts; the field shows as the camera closes in
// just before the strikes, and strike k shows part k + 2 about the target. The caster's effect (child 0)
// shows behind it with the clip. Every strike calls back on each target right after its share.
class SP_281003 : public TableSkillPlay {
  public:
    static constexpr int kMark = 0, kField = 1, kFirstStrike = 2;

    // One group for each unit a side can field: the template's child and copies, bound before the form
    // lays anything out.
    std::vector<engine::Ref<engine::GameObject>> groups;

    void Start() override;

  protected:
    void OnClipStart() override;
    void OnStrike(BattleUnitCtr* target) override;

  private:
    engine::Routine FieldRoutine();
    engine::Ref<engine::GameObject> cast_;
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
