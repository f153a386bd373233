#include "battle/skills/SkillInfoBG.h"

SkillInfoBG::UnitList SkillInfoBG::GetTargetUnitList(BattleUnitCtr* caster, SkillTargetRange rule, int n) {
    (void)caster;
    (void)rule;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTargetRangeList(BattleUnitCtr* caster, SkillRangeKind kind) {
    (void)caster;
    (void)kind;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_AllEnemyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_AllAllyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_AllAllyUnitWithDead(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_AllUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_OneEnemyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_OneAllyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_OneAllyUnitWithDead(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_OneAllyUnit_StatDown(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_OneAllyUnit_Debuff(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_OneEnemyUnit_Upperdodge(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_Line1AllyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_Line2AllyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_MySelf(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_twoEnemyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_RandomEnemyUnit(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_TopDodgeEnemy(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_AttackHighestAlly(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_AttackHighestEnemy(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_AttackHighestLineEnemy(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_MagicDeffeceLowestLineEnemy(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_MagicDeffenceLowestEnemy(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_DeffenceLowestEnemy(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_HpLowestAlly(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_HpLowestAlly_2(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_HpLowestAllyLine(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_MyLine(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_Line1EnemyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_Line2EnemyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_TwoAllyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_TwoAllyUnit_StatDown(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_TwoAllyUnit_LowTurnPoint(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_TopDefenceEnemy(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_TopDefenceEnemyLine(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_ThreeEnemyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_ThreeAllyUnit_AttackHighOrder(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_ThreeAllyUnit(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_HpLowestEnemy(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_HpHighestEnemy(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_MaxHpHighestEnemy(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_AllEnemyUnitAndAttackHighAlly(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_AllAllyUnitExceptMe(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_OneAllyUnitExceptMe(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_RandomUnit(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_TurnPointHighAlly(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::GetTarget_DebuffHighAlly(BattleUnitCtr* caster, int n) {
    (void)caster;
    (void)n;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::Get_Range_ALL_ENEMY_UNIT(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::Get_Range_ALL_ALLY_UNIT(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::Get_Range_ALL_ALLY_UNIT_WITH_DEAD(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::Get_Range_MY_SELF(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::Get_Range_ALL_ALLY_UNIT_EXCEPT_ME(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::Get_Range_ALL_UNIT(BattleUnitCtr* caster) {
    (void)caster;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::FilterFrontLine(const UnitList& units) {
    (void)units;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::FilterBackLine(const UnitList& units) {
    (void)units;
    return {};
}

SkillInfoBG::UnitList SkillInfoBG::SortByTargetPriority(BattleUnitCtr* caster, UnitList units) {
    (void)caster;
    (void)units;
    return {};
}
