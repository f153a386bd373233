// The skill detail popup: one skill of one unit with its icon, name, level, explanation, cool time
// or kind, the player's three knowledge materials and the table of the skill's further levels. For an
// owned unit the next level's row carries the level-up button with its material cost; the level-up is
// confirmed, sent once, and on success the popup, the skill tab and a completion panel show the new
// level. For a master unit every level is locked. The read-only sheet of the main inventory derives
// from it.
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/SkillRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/detail/UnitInfoPageSkillCtr.h"
#include "units/p_unit.h"

struct MasterTables;
struct p_main_inventory_item;

class Skill_Details_Info_Ctr : public ScreenCtr<Skill_Details_Info_Ctr> {
  public:
    static constexpr int kKnowledgeItems[3] = {740201, 740202, 740203};

    // Main form: the owned unit's level of the skill, or 0 or 1 with a master unit (level 1 either way).
    void SetSkill(int skillId, int level, const p_unit* unit, const r_unit* masterUnit, bool openEffect);
    // Catalogue form (the unit shop's page): every row locked, no button.
    void SetSkill(int skillId, int level, const r_unit& unit);
    void SetUnitInfoPageSkillCtr(UnitInfoPageSkillCtr* tab) { tab_ = tab; }

    void OnClickClose(engine::GameObject* clicked);
    void OnClickLevelUp(engine::GameObject* clicked);
    void SendSkillLevelUp();
    void OnSkillLevelUpReply(int result);
    engine::Routine SkillLevelUpResultRoutine(int result);
    engine::Routine ShowCompletePopup(int previousLevel);
    void OnClickCompleteBackground(engine::GameObject* clicked);

    const std::optional<p_unit>& unit() const { return unit_; }
    int shownLevel() const { return level_; }
    int skillId() const { return skill_ ? skill_->skill_id : 0; }
    bool requesting() const { return requesting_; }
    // The cost row of the level being reached; none when the master data has no such row.
    const r_skill_exp* CostOf(int levelToReach) const;
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  protected:
    void FindParts();
    const MasterTables& Tables() const;
    void LoadSkill(int skillId, int level);
    void FillHeader(bool withValues);
    void ReadKnowledge(const std::vector<p_main_inventory_item>& items);
    void ShowKnowledge();
    void SizeForLevels(engine::GameObject* enhance);
    // A level row of the table: the existing child at `index`, else a copy of the row template.
    engine::GameObject* LevelRowObject(int index);
    void ResetScroll();

    const r_skill* skill_ = nullptr;
    const r_skill_level* levelRow_ = nullptr;
    std::vector<const r_skill_level*> levelList_;  // levels 2 and up, ascending
    std::optional<p_unit> unit_;
    std::optional<r_unit> masterUnit_;
    int level_ = 1;
    int knowledge_[3] = {0, 0, 0};
    bool requesting_ = false;
    engine::Ref<UnitInfoPageSkillCtr> tab_;
    engine::Ref<engine::GameObject> close_, table_, rowTemplate_;
};

// A read-only skill sheet of the main inventory, filled from a skill row, a master unit and the items.
class SkillDetailsInfoForMainInventoryCtr : public Skill_Details_Info_Ctr {
  public:
    void Start() override;
    void InitPopup(const r_skill& skill, const r_unit& unit, const std::vector<p_main_inventory_item>& items);
    void ClosePopup(engine::GameObject* clicked);

  private:
    void RefreshSkills(const std::vector<p_main_inventory_item>& items);
};
