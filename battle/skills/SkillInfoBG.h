// SkillInfoBG: the base of every skill's logic class (A_<id>Skill). The logic object sits on the
// caster's scene object for the whole battle, knows its caster, master rows and level, chooses targets
// by one of the 42 target rules, owns the skill's performance (SkillPlayBG) and rolls the buff dice
// that decide whether a buff or debuff of the skill lands on a target.
//
// Contract:
// - Init stores caster, rows, level and main flag, then runs SetHealSkill, SetEscortSkill and
//   SkillEffectSet, in that order, through the virtual table.
// - The target rules read the battle scene's two unit lists and the units' data; they change nothing
//   and every one returns a new list. All their random steps and the dice draw from the battle's
//   random source (BattleRandom), never from the wall clock.
// - A logic class gives GetTarget() and SkillPlay(); the rest have defaults.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "data/master/SkillRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class BattleUnitCtr;
class SkillPlayBG;

class SkillInfoBG : public engine::Component {
  public:
    using UnitList = std::vector<BattleUnitCtr*>;

    // The 42 target rules of GetTargetUnitList (names as the skill tables spell them).
    enum class SkillTargetRange : int {
        ALL_ENEMY_UNIT = 0,
        ALL_ALLY_UNIT = 1,
        ONE_ALLY_UNIT = 2,
        ONE_ALLY_UNIT_WITH_DEAD = 3,
        ONE_ALLY_UNIT_STAT_DOWN = 4,
        ONE_ALLY_UNIT_DEBUFF = 5,
        ATTACK_HIGHEST_ALLY = 6,
        ATTACK_HIGHEST_ENEMY = 7,
        ATTACK_HIGHEST_LINE_ENEMY = 8,
        ONE_ENEMY_UNIT = 9,
        ONE_ENEMY_UNIT_UPPERDODGE = 10,
        MYSELF = 11,
        LINE1_ALLY_UNIT = 12,
        LINE2_ALLY_UNIT = 13,
        TWO_ENEMY_UNIT = 14,
        RANDOM_ENEMY_UNIT = 15,
        TOP_DODGE_ENEMY = 16,
        HP_LOWEST_ALLY = 17,
        HP_LOWEST_ALLY_2 = 18,
        HP_LOWEST_ALLY_LINE = 19,
        MY_LINE = 20,
        LINE1_ENEMY_UNIT = 21,
        TWO_ALLY_UNIT = 22,
        TWO_ALLY_UNIT_STAT_DOWN = 23,
        TWO_ALLY_UNIT_LOW_TURN_POINT = 24,
        TOP_DEFFENCE_ENEMY = 25,
        TOP_DEFFENCE_ENEMY_LINE = 26,
        LINE2_ENEMY_UNIT = 27,
        THREE_ENEMY_UNIT = 28,
        DEFFENCE_LOWEST_ENEMY = 29,
        MAGIC_DEFFENCE_LOWEST_ENEMY = 30,
        MAGIC_DEFFENCE_LOWEST_ENEMY_LINE = 31,
        THREE_ALLY_UNIT_ATTACK_HIGH_ORDER = 32,
        THREE_ALLY_UNIT = 33,
        HP_LOWEST_ENEMY = 34,
        HP_HIGHEST_ENEMY = 35,
        MAX_HP_HIGHEST_ENEMY = 36,
        ALL_ENEMY_UNIT_AND_ATTACK_HIGH_ALLY = 37,
        ALL_ALLY_UNIT_EXCEPT_ME = 38,
        ONE_ALLY_UNIT_EXCEPT_ME = 39,
        RANDOM_UNIT = 40,
        ALL_UNIT = 41,
    };
    // The skill classes' tables call the same rule type by this name.
    using SkillTargetRule = SkillTargetRange;
    static constexpr int kTargetRuleCount = 42;

    // The choosable-unit lists of GetTargetRangeList.
    enum class SkillRangeKind : int {
        ALL_ENEMY_UNIT = 0,
        ALL_ALLY_UNIT = 1,
        ALL_ALLY_UNIT_WITH_DEAD = 2,
        MY_SELF = 3,
        ALL_ALLY_UNIT_EXCEPT_ME = 4,
        ALL_UNIT = 5,
    };

    // ---- state ----
    bool isMainSkill = false;    // a player unit's main (cut-in) skill; handed on to the performance
    bool isHealSkill = false;    // written by SetHealSkill
    bool isEscortSkill = false;  // written by SetEscortSkill
    BattleUnitCtr* skillUseUnit = nullptr;  // the caster
    const r_skill* skillRefInfo = nullptr;
    SkillLevelList skillLevelList;  // level L at index L - 1
    int skillLevel = 1;
    const r_skill_level* skillLevelInfo = nullptr;  // the current level's row, set by SkillEffectSet
    engine::Ref<engine::GameObject> goSkillPrefab;  // the skill's effect object, when the logic keeps one
    engine::Ref<SkillPlayBG> skillPlayCtr;          // the skill's performance, or none
    // Optional follow-up: receives the continuation that ends the unit's action.
    std::function<void(std::function<void()>)> OnSkillAfter;

    BattleUnitCtr* GetSkillUseUnitInfo() const { return skillUseUnit; }
    const r_skill* GetSkillRefInfo() const { return skillRefInfo; }

    // ---- virtual operations, in slot order ----
    virtual void SetHealSkill() { isHealSkill = false; }
    virtual void SetEscortSkill() { isEscortSkill = false; }
    // The units the player may tap; none lets the slot derive them from the default targets.
    virtual std::optional<UnitList> GetSkillRange() { return std::nullopt; }
    // The targets for a chosen unit; none means the default targets are used.
    virtual std::optional<UnitList> GetTarget(BattleUnitCtr* chosen) {
        (void)chosen;
        return std::nullopt;
    }
    // The default targets.
    virtual UnitList GetTarget() = 0;
    // One use of the skill on the targets.
    virtual engine::Routine SkillPlay(UnitList targets) = 0;
    // The current level's row (skillLevelList[skillLevel - 1]).
    virtual void SkillEffectSet();

    // ---- non-virtual ----
    void Init(BattleUnitCtr* caster, const r_skill* skill, SkillLevelList levels, int level, bool mainSkill);
    // The current level's row; none for an empty row list or a level outside the rows.
    const r_skill_level* GetRefSkillLevel() const;
    // Whether a buff or debuff of `rate` percent lands on the target (tutorial immunity, the rate roll,
    // then for the other side the resistance roll capped at 0.85).
    static bool RunBuffDice(BattleUnitCtr* caster, BattleUnitCtr* target, float rate);
    bool RunBuffDiceFromUseUnit(BattleUnitCtr* target, float rate) const;
    // A hook some logic classes call when their performance has ended.
    void OnSkillPlayEnd(const UnitList& targets) { (void)targets; }

    void OnDestroy() override;

    // ---- target rules (SkillTargetRules.cpp) ----
    // The rule's units; a value outside 0..41 gives an empty list. `n` counts for the ranked rules.
    static UnitList GetTargetUnitList(BattleUnitCtr* caster, SkillTargetRange rule, int n = 0);
    // The choosable units of a range kind; another value gives an empty list.
    static UnitList GetTargetRangeList(BattleUnitCtr* caster, SkillRangeKind kind);

    static UnitList GetTarget_AllEnemyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_AllAllyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_AllAllyUnitWithDead(BattleUnitCtr* caster);
    static UnitList GetTarget_AllUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_OneEnemyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_OneAllyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_OneAllyUnitWithDead(BattleUnitCtr* caster);
    static UnitList GetTarget_OneAllyUnit_StatDown(BattleUnitCtr* caster);
    static UnitList GetTarget_OneAllyUnit_Debuff(BattleUnitCtr* caster);
    static UnitList GetTarget_OneEnemyUnit_Upperdodge(BattleUnitCtr* caster);
    static UnitList GetTarget_Line1AllyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_Line2AllyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_MySelf(BattleUnitCtr* caster);
    static UnitList GetTarget_twoEnemyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_RandomEnemyUnit(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_TopDodgeEnemy(BattleUnitCtr* caster);
    static UnitList GetTarget_AttackHighestAlly(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_AttackHighestEnemy(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_AttackHighestLineEnemy(BattleUnitCtr* caster);
    static UnitList GetTarget_MagicDeffeceLowestLineEnemy(BattleUnitCtr* caster);
    static UnitList GetTarget_MagicDeffenceLowestEnemy(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_DeffenceLowestEnemy(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_HpLowestAlly(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_HpLowestAlly_2(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_HpLowestAllyLine(BattleUnitCtr* caster);
    static UnitList GetTarget_MyLine(BattleUnitCtr* caster);
    static UnitList GetTarget_Line1EnemyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_Line2EnemyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_TwoAllyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_TwoAllyUnit_StatDown(BattleUnitCtr* caster);
    static UnitList GetTarget_TwoAllyUnit_LowTurnPoint(BattleUnitCtr* caster);
    static UnitList GetTarget_TopDefenceEnemy(BattleUnitCtr* caster);
    static UnitList GetTarget_TopDefenceEnemyLine(BattleUnitCtr* caster);
    static UnitList GetTarget_ThreeEnemyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_ThreeAllyUnit_AttackHighOrder(BattleUnitCtr* caster);
    static UnitList GetTarget_ThreeAllyUnit(BattleUnitCtr* caster);
    static UnitList GetTarget_HpLowestEnemy(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_HpHighestEnemy(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_MaxHpHighestEnemy(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_AllEnemyUnitAndAttackHighAlly(BattleUnitCtr* caster);
    static UnitList GetTarget_AllAllyUnitExceptMe(BattleUnitCtr* caster);
    static UnitList GetTarget_OneAllyUnitExceptMe(BattleUnitCtr* caster);
    static UnitList GetTarget_RandomUnit(BattleUnitCtr* caster, int n);
    // Called directly by logic classes; no rule value leads to them.
    static UnitList GetTarget_TurnPointHighAlly(BattleUnitCtr* caster, int n);
    static UnitList GetTarget_DebuffHighAlly(BattleUnitCtr* caster, int n);

    static UnitList Get_Range_ALL_ENEMY_UNIT(BattleUnitCtr* caster);
    static UnitList Get_Range_ALL_ALLY_UNIT(BattleUnitCtr* caster);
    static UnitList Get_Range_ALL_ALLY_UNIT_WITH_DEAD(BattleUnitCtr* caster);
    static UnitList Get_Range_MY_SELF(BattleUnitCtr* caster);
    static UnitList Get_Range_ALL_ALLY_UNIT_EXCEPT_ME(BattleUnitCtr* caster);
    static UnitList Get_Range_ALL_UNIT(BattleUnitCtr* caster);

    // Keeps POS_1ST and POS_2ND.
    static UnitList FilterFrontLine(const UnitList& units);
    // Keeps POS_3RD to POS_5TH (POS_6TH is in neither line of this family).
    static UnitList FilterBackLine(const UnitList& units);
    // The enemy priority: near-dead first, else DEFFENCE_DOWN carriers, then attribute outcome, hp
    // ratio and buffed defence. Stable.
    static UnitList SortByTargetPriority(BattleUnitCtr* caster, UnitList units);
};
