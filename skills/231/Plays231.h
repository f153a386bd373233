// The plays of the family with steps of their own: a timeline of their own after Init (the branch
// variants, the oldest strike, the guard taunts), or the form's play with an Init of its own (the
// side-split taunt).
#pragma once

#include <string_view>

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

private:
    engine::Routine Run();
};

// The three-variant plays of 231005 and 231008: the caster's branch digit picks the dash, the six hits
// or the area strike.
class BranchPlay : public TimelinePlay {
public:
    enum class Variant { NONE, DASH, SIX_HITS, AREA };
    // The variant a branch digit selects for this class.
    Variant VariantOf(int digit) const;
    void OnAttackEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event) override;
    // A dash's burst left outside the play (a cancel during the dash) goes with it.
    void OnDestroy() override;

protected:
    engine::Routine Timeline() override;

private:
    Variant variant_ = Variant::NONE;
    engine::Ref<engine::GameObject> outside_;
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
