// The plays of the family with steps of their own: how their hits land.
#pragma once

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

// The beams' ticks ignore the target's defence. Three beams of the object's child 0 charge from the
// clip's start, one every 0.2 s, then each sweeps the field for a second, its line following its burn
// and fading to clear; they only show.
class SP_251073 : public TableSkillPlay {
public:
    static constexpr int kBeamCount = 3;
    static constexpr float kBeamInterval = 0.2f, kBeamCharge = 4.0f, kBeamSweep = 1.0f;

    void Start() override;

protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
    void OnClipStart() override;

private:
    engine::Routine Beams();
    engine::Routine BeamSweep(engine::Ref<engine::GameObject> beam);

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
// unseen, bars and icons too, for 0.9 s, then appear. Only units that were not there when the play
// started count, so a call that brought fewer, or none, shows what there is.
class ReinforcementPlay : public TableSkillPlay {
public:
    static constexpr float kArrivalDelay = 0.9f;

    void Start() override;

protected:
    void AfterLastHit() override;

private:
    std::vector<const BattleUnitCtr*> before_;
};

}  // namespace family251
