// _Temp: a test status effect that no battle code creates: an ATTACK_UP that shows "TestBuff", counts
// nothing by itself and only zeroes its duration when deleted.
#pragma once

#include "battle/buffs/BuffBG.h"

class _Temp : public BuffBG {
  public:
    void SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                 const r_skill* skill, const r_skill_level* level, AfterSetAction afterSet,
                 DeleteAction onDelete) override;
    void BuffDelete() override { buffDurationTime = 0; }

  protected:
    void InitBuffDefine() override;
};
