// The plays of the family with steps of their own: the amount or the kind of their hits.
#pragma once

#include <functional>

#include "battle/skills/SkillPlayForm.h"

namespace family211 {

// Each amount passes through its logic's modifier before it is dealt.
class SP_211064 : public TableSkillPlay {
public:
    std::function<float(BattleUnitCtr*, float)> modifier;

protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
};

// The thrown blade strikes harder the lower its target's hp: power x (1 + (1 - hp ratio) / 3).
class SP_211068 : public TableSkillPlay {
protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
};

// A heal play: each hit heals its target by value1 % of its max hp instead of striking it.
class HealPlay : public TableSkillPlay {
protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
};

}  // namespace family211
