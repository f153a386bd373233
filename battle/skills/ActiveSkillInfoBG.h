// ActiveSkillInfoBG: one skill slot of a battle unit (skill 1 the normal attack, skills 2 and 3). The
// slot turns the skill's six-digit id into its logic object "A_<id>Skill" through the skill class
// registry, tells the unit which units may be chosen for the skill, and sequences one use from the
// final target list to the unit's end action. It keeps no state between uses and no cool time (the
// unit keeps skillPoint_1..3).
//
// Contract:
// - Init (unit form) sets ownerKind UNIT; Init (boss form) sets BOSS, level 1 and takes the level rows
//   of the skill from the master list. Both then run CreateSkillLogic.
// - CreateSkillLogic: a name no registered class bears leaves skillBG none and logs one line.
// - SkillActive: empty target list -> 1 s pause, then the end action once; otherwise the logic's
//   SkillPlay to its end, then OnSkillAfter (with the end action as continuation) or the end action.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/skills/SkillInfoBG.h"
#include "data/master/SkillRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class BattleUnitCtr;

class ActiveSkillInfoBG : public engine::Component {
  public:
    enum class SkillOwnerKind : int { UNIT = 0, BOSS = 1, SUPPORT = 2 };
    using UnitList = SkillInfoBG::UnitList;

    bool IsMainSkill = false;  // the player's third (cut-in) skill
    SkillOwnerKind ownerKind = SkillOwnerKind::UNIT;
    SkillInfoBG* skillBG = nullptr;  // the logic object on this slot's scene object, or none

    BattleUnitCtr* GetSkillUnitCtr() const { return unit_; }
    const r_skill* GetRefSkillInfo() const { return skill_; }
    const SkillLevelList& GetRefSkillLevelInfo() const { return levels_; }
    int GetSkillLevel() const { return level_; }

    // Unit form: called by the battle unit when it builds its skills.
    void Init(BattleUnitCtr* unit, const r_skill* skill, SkillLevelList levels, int level, bool isMainSkill);
    // Boss form: level 1, every master level row of the skill's id in master-list order.
    void Init(BattleUnitCtr* unit, const r_skill* skill);

    // "A_<skill_id>Skill".
    static std::string LogicClassName(int skillId);
    void CreateSkillLogic();

    // The units the battle unit marks as choosable for this slot.
    UnitList SkillTargetType();

    // One use of the skill. `chosen` and `endAction` may be none.
    engine::Routine SkillActive(BattleUnitCtr* chosen, std::function<void()> endAction);

    // The substitute row of a normal attack without master data: skill id 0 ("SKILL_DATA_EMPTY"), one
    // level row (level 1, value1 100, cool_time 0), so that creation finds A_0Skill. One shared row.
    static const r_skill* EmptyNormalAttackSkill();

  private:
    // The predicate of the boss form.
    static bool IsOwnLevelRow(const r_skill_level& row, int skillId) { return row.skill_id == skillId; }

    BattleUnitCtr* unit_ = nullptr;
    const r_skill* skill_ = nullptr;
    SkillLevelList levels_;
    int level_ = 1;
};

// A passive skill's rows. No class derives from it and nothing calls it: passive skills are status
// effects. Kept so the name exists where the skill classes look for it.
class PassiveSkillInfo : public engine::Component {
  public:
    BattleUnitCtr* GetSkillUseUnitInfo() const { return unit_; }
    const r_skill* GetSkillRefInfo() const { return skill_; }
    void Init(BattleUnitCtr* unit, const r_skill* skill, SkillLevelList levels, int level);
    const r_skill_level* GetRefSkillLevel() const;
    virtual void CheckEnvironment() = 0;
    virtual void LoadPassiveSkill() = 0;

  private:
    BattleUnitCtr* unit_ = nullptr;
    const r_skill* skill_ = nullptr;
    SkillLevelList levels_;
    int level_ = 1;
};
