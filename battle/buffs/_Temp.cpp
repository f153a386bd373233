/*
 * Sets up a fixed test effect: the shared set-up runs first, then the constant kind fields are
 * filled in, and the duration comes from value1 of the level row, or 0 without one.
 */
#include "battle/buffs/_Temp.h"

#include "data/master/SkillRecords.h"

void _Temp::InitBuffDefine() {
    buffOverlap = BuffOverlap::RENEW;
    buffType = BuffType::STATE_UP;
    buffDefine = BuffDefine::ATTACK_UP;
    buffMessage = "TestBuff";
    SetIcon("ATTACK_UP");
}

void _Temp::SetBuff(BattleUnitCtr* caster, BattleUnitCtr* holder, BuffEffectDestory* effectObject,
                    const r_skill* skill, const r_skill_level* level, AfterSetAction /*afterSet*/,
                    DeleteAction onDelete) {
    SetBuffBase(caster, holder, effectObject, skill, level, std::move(onDelete));
    InitBuffDefine();
    buffDurationTime = level ? static_cast<float>(level->value1) : 0;
}
