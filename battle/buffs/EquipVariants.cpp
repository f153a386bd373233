/*
 * Each override here replaces or extends how its kind fills values, taking numbers from the
 * equipment's skill row.
 */
#include "battle/buffs/EquipVariants.h"

#include "battle/units/BattleUnitView.h"
#include "data/TextTranslator.h"
#include "data/master/SkillRecords.h"

void B_EvasionUpEQ_RunningBackShoes::InitBuffDefine() {
    StatVariant::InitBuffDefine();
    buffMessage = TextTranslator::GetText("B_EvasionUpEQ_RunningBackShoes");
}

void B_StunEQ_Gleipnir::OnSetValues() {
    B_Stun::OnSetValues();
    const float percent = skillLevelInfo ? static_cast<float>(skillLevelInfo->value2) : 0.0f;
    // With defence 200 and value2 30 this gives -60, which BuffStatApply adds.
    defenceValue = battleUnitCtr ? -Holder()->unit().defence * percent / 100.0f : 0.0f;
}

void B_StunEQ_Gleipnir::BuffStatApply(BattleUnitData& stats) {
    stats.defence += defenceValue;
}

void B_VampireMarkEQ_HolyGrailOfBlood::OnSetValues() {
    // The base version is not called, since it reads buffInfo1 instead.
    effectValue = skillLevelInfo ? skillLevelInfo->value1 / 100.0f : 0.0f;
}

void B_AttackUpEQ_WingBoots::OnSetValues() {
    StatVariant::OnSetValues();
    buffDurationTime = kDuration;
}
