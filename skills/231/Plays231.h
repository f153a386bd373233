// The plays of the family with steps of their own: a timeline of their own after Init (the branch
// variants, the oldest strike, the guard taunts), or the form's play with an Init of its own (the
// side-split taunt).
#pragma once

#include <string_view>
#include <vector>

#include "battle/skills/SkillPlayForm.h"

namespace family231 {

// A one-shot play whose steps are its own: Start runs Timeline once Init has run; a play handed no
// targets ends at once. Every end goes through the framework's end step.
class TimelinePlay : public TableSkillPlay {
public:
    void Start() override;

protected:
    virtual engine::Routine Timeline() = 0;
    // Takes the caster's buffed stats and the attack of this moment afresh.
    void Recompute() { ComputeAttack(0, 0); }
    // Sets `clip` on the caster (when it has it) and queues `loop` after it; the entry, or none.
    engine::TrackEntryPtr Clip(std::string_view clip, std::string_view loop);
    // Subscribes the events of the entry to OnAttackEvent.
    void Listen(const engine::TrackEntryPtr& entry);
    // The play object's child at that index, shown (none when it has no such child).
    engine::GameObject* ShowChild(int index);
    // `n` inactive copies of `effect` (the effect itself first) under the play object, at that scale;
    // none without an effect.
    std::vector<engine::Ref<engine::GameObject>> Copies(engine::GameObject* effect, size_t n, float scale);
    // The effect moved to the unit's place, then by `offset` in the play's space, and shown.
    static void ShowOn(engine::GameObject* effect, BattleUnitCtr* unit, engine::Vector3 offset = {});
    // The caster trembles: its local y up by 15 and back, 0.05 s each way, `ways` ways in all.
    void Tremble(int ways);
    // The effect follows the caster's bone for `seconds` of real time, at the caster's skeleton's place
    // moved by `offset`; hidden at the end when `hideAtEnd`.
    void Track(engine::GameObject* effect, std::string_view bone, float seconds, engine::Vector3 offset, bool hideAtEnd);
    // Stops the first particle system of the effect (its own, or the first below it).
    static void StopParticles(engine::GameObject* effect);
    // A whole offset in [from, to), drawn from the enemies' presentation stream.
    static int Offset(int from, int to);

private:
    engine::Routine Run();
};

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
    std::vector<engine::Ref<engine::GameObject>> marks_;               // one per target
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
    void Init(BattleUnitCtr* caster, UnitList targets, SkillInfoBG* logic, const r_skill_level* row, bool mainSkill,
              Action onHit, Action onHit2, UnitList allies);
};

}  // namespace family231
