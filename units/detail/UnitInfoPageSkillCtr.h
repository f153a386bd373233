// The skill tab of the unit detail page: the unit's three active skills as icons with their levels,
// an owned unit at its levels or a master unit at level 1. Holding an icon half a second shows the
// skill tooltip; a short tap opens the skill detail popup, where an owned unit's skills level up.
#pragma once

#include <optional>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

class Skill_Details_Info_Ctr;
struct MasterTables;

class UnitInfoPageSkillCtr : public engine::Component {
  public:
    // An owned unit; the popup calls it with animate false after a level-up. None changes nothing.
    void Init(const p_unit* unit, bool animate);
    // A master unit, always with the appear tween. None changes nothing.
    void init(const r_unit* unit);
    void OnPressSkillIcon(engine::GameObject* icon, bool pressed);
    engine::Routine SkillTooltipRoutine(engine::Ref<engine::GameObject> icon);

    const std::optional<p_unit>& unit() const { return unit_; }
    const std::optional<r_unit>& masterUnit() const { return master_; }
    engine::GameObject* tooltip() const { return tooltip_.get(); }
    Skill_Details_Info_Ctr* detailsPopup() const;
    engine::GameObject* icon(int index) const {
        return index >= 0 && index < 3 ? icons_[index].get() : nullptr;
    }
    // The master tables its popup and tooltip read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  private:
    void FindParts();
    void RefreshSkills();
    void ShowMasterSkills();
    void Appear();
    void ShowIcon(int index, int skillId, int level);

    std::optional<p_unit> unit_;
    std::optional<r_unit> master_;
    engine::Ref<engine::GameObject> icons_[3], labels_[3], popup_, tooltip_;
    engine::Coroutine hold_;
};
