// The generic buff and debuff plays of enemy skills: made once with a pool of four copies of the buff
// template (entry i serves target i), started by InvokeAction. The effect shows on each target
// effectDelay after the clip starts; onSkillEnd runs endDelay later; isSkillEnd follows a further 2 s
// and the caster's return (SkillEndReuse(0)).
#pragma once

#include "battle/skills/SkillPlayBG.h"

class SP_EnemyCommonBuff : public SkillPlayBG {
  public:
    engine::Routine SkillAction() override;
    void InitHitEffectRoot() override;
    // Waits endDelay, then calls onSkillEnd when set.
    engine::Routine InvokeEndAfterDelay();

  protected:
    // The buff play looks toward its own side, the debuff play toward the opponents.
    virtual bool IsDebuff() const { return false; }
};

class SP_EnemyCommonDeBuff : public SP_EnemyCommonBuff {
  protected:
    bool IsDebuff() const override { return true; }
};
