// The plays of the family with steps of their own: how their hits land.
#pragma once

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

// The beams' ticks ignore the target's defence.
class SP_251073 : public TableSkillPlay {
protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
};

}  // namespace family251
