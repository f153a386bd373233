// The plays of the family with rules of their own: the kind or the amount of their hits.
#pragma once

#include "battle/skills/SP_NormalAttack.h"
#include "battle/skills/SkillPlayForm.h"

namespace family281 {

// Five waves through the target's defence by pierceRatio (0 unless set).
class SP_281006 : public TableSkillPlay {
public:
    float pierceRatio = 0;

protected:
    void DealDamage(BattleUnitCtr* target, float amount) override;
};

// Each strike grows by value2 % for every weakening (debuff or stat-down) effect on its target.
class SP_281009 : public TableSkillPlay {
protected:
    float HitAmount(BattleUnitCtr* target, float amount) override;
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

// The slam: a blunt effect before the caster, turned to face its foes, made once and kept on for the
// battle; its particles play at each hit.
class SP_281108 : public TableSkillPlay {
public:
    void InitHitEffectRoot() override;

    engine::Ref<engine::GameObject> slam;

protected:
    void AfterHitStep() override;
};

// The normal attack of 281058, 281061 and 281064: its hits tinted blue and spread by 5.
class SP_281058 : public SP_NormalAttack {
public:
    void LoadHitEffects() override;
};

}  // namespace family281
