// The collection book's character page: one heroine from her master row alone (owned or not, the
// page shows the same): figure or card illustration, name and rarity panel, attribute and branch,
// her stats at level 1 or 100 with the combat power, her skills (a hold shows the tooltip, a tap the
// skill sheet at level 1), the profile and story, a random voice line, an illustration view without
// the panels, and stepping to the previous or next unit of the book list it was reached from.
#pragma once

#include <optional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct MasterTables;

class Dictionary_Char_Info_Ctr : public ScreenCtr<Dictionary_Char_Info_Ctr> {
  public:
    void SetData(const r_unit& unit);
    // Back to the information view, shown.
    void ResetSetting();
    void OffIllustration();

    void OnClickButton(engine::GameObject* clicked);
    void SkillSlotPress(engine::GameObject* icon, bool pressed);
    void OnClickSkillIcon(engine::GameObject* clicked);
    void ShowAttackType(engine::GameObject* clicked);
    void OpenBranchInfo(engine::GameObject* clicked);
    void CloseBranchInfo(engine::GameObject* clicked);
    void CloseSkillDetails(engine::GameObject* clicked);
    void ShowStats(int level);

    const std::optional<r_unit>& unit() const { return unit_; }
    int selectedView() const { return selectedView_; }
    int lastVoiceId() const { return lastVoiceId_; }
    bool illustrationOn() const { return illustrationOn_; }
    engine::GameObject* skillTooltip() const { return tooltip_.get(); }
    engine::GameObject* skill_Info_Obj() const { return skillInfo_.get(); }
    engine::GameObject* unitInfo_Obj() const { return unitInfo_.get(); }
    // The master tables read; unset: the master-data holder's.
    const MasterTables* tables = nullptr;

  private:
    void SetLevelTab(bool first);
    void ShowProfile();
    void SetNavigationVisible(bool visible);
    void ShowInfoView();
    void OpenSkillDetails(int skillId);
    void StepUnit(bool next);
    engine::Routine TouchVoiceRoutine(engine::Ref<engine::GameObject> clicked);
    engine::Routine IllustrationRoutine();
    engine::Routine SkillTooltipRoutine(engine::Ref<engine::GameObject> icon);

    std::optional<r_unit> unit_;
    int selectedView_ = 0;
    int lastVoiceId_ = 0;
    engine::Ref<engine::GameObject> figure_, infoObj_, skillObj_, storyObj_, skillInfo_, detailsInfo_,
        unitInfo_, buttonSelected_, branchInfo_, tooltip_;
    void BindParts() override;
    bool illustrationOn_ = false;
    engine::Coroutine hold_;
};
