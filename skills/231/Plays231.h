// The plays of the family with steps of their own: a timeline of their own after Init (the branch
// variants, the oldest strike, the guard taunts), or the form's play with an Init of its own (the
// side-split taunt).
#pragma once

#include <string_view>
#include <vector>

#include "battle/skills/SkillPlayForm.h"
#include "battle/skills/TimelinePlay.h"

namespace family231 {

// The three-variant plays of 231005 and 231008: the caster's branch digit picks the dash, the six hits
// or the area strike. The six hits and the area mark every target, each mark shrinking into place as the
// clip starts and going at the first hit; the six hits give each target a set of bursts, one shown at
// each hit; the dash and the area burst at the main target.
class BranchPlay : public TimelinePlay {
  public:
    enum class Variant { NONE, DASH, SIX_HITS, AREA };
    // What the two classes look like: the dash's lunge, the marks' scale, and for the six hits and the
    // area the marks' height, start scale and shrinking time.
    struct Look {
        float dash;
        float markScale;
        float markHeight[2], markFrom[2], markSeconds[2];  // six hits, area
    };
    const Look& LookOf() const;
    // The variant a branch digit selects for this class.
    Variant VariantOf(int digit) const;
    void OnAttackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;
    // A dash's burst left outside the play (a cancel during the dash) goes with it.
    void OnDestroy() override;

  protected:
    engine::Routine Timeline() override;

  private:
    // The marks shrink into place above their targets.
    void ShowMarks();

    Variant variant_ = Variant::NONE;
    engine::Ref<engine::GameObject> outside_;
    engine::Ref<engine::GameObject> hitMark_;
    std::vector<engine::Ref<engine::GameObject>> marks_;                // one per target
    std::vector<std::vector<engine::Ref<engine::GameObject>>> bursts_;  // six hits: each target's set
};

// The oldest strike: the branch digit sets the hits on the main target (2 halves, 6 sixths, 2 halves).
class SP_231004_old : public TimelinePlay {
  public:
    int branchKind = 1;
    void OnAttackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;

  protected:
    engine::Routine Timeline() override;
};

// The plays on fixed waits (the auras of 231004, 231015, 231016, 231017, 231021, 231031; the target
// effects of 231001, 231002, 231028, 231038, 231039, 231040): after the ready phase one effect shows at
// each target, and a moment later the play calls back (231002's projectiles strike then); no events.
class ShownPlay : public TimelinePlay {
  protected:
    engine::Routine Timeline() override;

  private:
    // The effect flies from the play's origin to 75 above the target in `seconds`, its burst hidden.
    void Fly(engine::GameObject* effect, BattleUnitCtr* target, float seconds);
};

// The taunt plays (231011, 231013, 231029, 231030, 231042, 231043): the provocation marks show on the
// targets after the ready phase, and half a second later the callbacks run in each play's own order;
// the guard plays show their guard effect on the caster and serve it a callback of its own.
class TauntPlay : public TimelinePlay {
  public:
    // The allies that get an attack-up aura with the marks (231013).
    UnitList allyTargets;

  protected:
    engine::Routine Timeline() override;
};

// The side-split taunt: the enemies are its targets, the allies get the aura; onHit then onHit2.
class SP_231013 : public TauntPlay {
  public:
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row,
              bool mainSkill, Action onHit, Action onHit2, UnitList allies);
};

}  // namespace family231
