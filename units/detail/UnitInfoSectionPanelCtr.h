// A panel that presents one master unit at level 1, before the player owns it: the name with an
// animated rarity badge, the branch and weapon marks, the unit's figure, a stats view and a story
// view that slide into each other, five skill slots (a tap opens the skill detail popup, a hold the
// skill tooltip), a voice button, an illustration mode that leaves only the figure, and the branch
// information popup. Closed by its close button or the back key.
//
// No screen opens it yet: the screen whose template holds it calls InitPanel.
#pragma once

#include <array>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct MasterTables;
class Skill_Details_Info_Ctr;

class UnitInfoSectionPanelCtr : public ScreenCtr<UnitInfoSectionPanelCtr> {
  public:
    enum class BiState : int { Info = 0, Stats = 1 };
    // The five skill slots in the order the panel fills them.
    enum Slot : int { ACTIVE_1 = 0, ACTIVE_2 = 1, ACTIVE_3 = 2, PASSIVE_1 = 3, PASSIVE_2 = 4 };
    static constexpr int kSlotCount = 5;

    void InitPanel(const r_unit& unit);
    void PanelOnOff(bool on);
    engine::Transform* GetIconAtiveSkill_1_Trans() const;

    void UnitStoryShow(engine::GameObject* clicked);
    void IllustrationOn(engine::GameObject* clicked);
    void PlayNormalVoice(engine::GameObject* clicked);
    void ClosePanel(engine::GameObject* clicked);
    void BranchInfoOpen(engine::GameObject* clicked);
    void BranchInfoClose(engine::GameObject* clicked);
    void SkillSlotPress(engine::GameObject* slot, bool pressed);
    void SkillIconClick(engine::GameObject* icon);
    void SkillIconPress(engine::GameObject* icon, bool pressed);

    BiState biState() const { return biState_; }
    bool illustrationOn() const { return illustration_.IsRunning(); }
    engine::GameObject* slot(int index) const { return slots_[static_cast<size_t>(index)].slot.get(); }
    engine::GameObject* tooltip() const { return tooltip_.get(); }
    const std::optional<r_unit>& unit() const { return unit_; }
    Skill_Details_Info_Ctr* detailsPopup() const;
    const MasterTables* tables = nullptr;

  private:
    struct SkillSlot {
        engine::Ref<engine::GameObject> slot, icon, level;
    };
    void FindParts();
    void ShowUnit();
    void ShowFigures();
    void PlayBadge();
    void ShowSkills();
    int SkillOf(int index) const;
    int SlotIndex(engine::GameObject* slot) const;
    void ShowPanels(bool stats);
    engine::Routine SkillTooltipRoutine(engine::Ref<engine::GameObject> slot);
    engine::Routine IllustrationRoutine();
    engine::Routine VoiceRoutine(VoiceType type);
    const MasterTables& Tables() const;

    std::optional<r_unit> unit_;
    BiState biState_ = BiState::Stats;
    engine::Ref<engine::GameObject> stats_, skillPanel_, info_, popup_, selected_, storyButton_,
        illustrationButton_, voiceButton_, closeButton_, nameSection_, badge_, branchPopup_, fullFigure_,
        smallFigure_, cardPicture_;
    engine::Vector3 statsHome_{}, skillHome_{}, infoHome_{};
    bool hasSkillPart_ = false;
    std::array<SkillSlot, kSlotCount> slots_{};
    engine::Coroutine hold_, illustration_, voice_;
    engine::Ref<engine::GameObject> tooltip_;
};
