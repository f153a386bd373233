// The shop's unit page: four category tabs over a table of 45 unit cells, and the info section of
// one offered unit (figure, rarity badge, stats and story views that slide into each other, skill
// icons with their details and tooltips, a voice sample popup, an illustration view and the buy
// button that hands the unit to the shop's buy confirmation). No screen fills the offer list yet:
// every tab change empties it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/ItemRecords.h"
#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIScrollView.h"

// One cell of the unit shop table: an offered unit that the player does not own yet.
class Unit_Shop_ListCell_Ctr : public engine::Component {
  public:
    void Awake() override;
    // The tutorial's cell fills itself its own way.
    virtual void Init_Cell(const r_unit* unit);
    const r_unit* Unit() const { return unit_ ? &*unit_ : nullptr; }
    void OnTap();

  protected:
    std::optional<r_unit> unit_;
    // The table one level up and the scroll view two levels up.
    engine::Ref<engine::UITable> table_;
    engine::Ref<engine::UIScrollView> scrollView_;
};

class Unit_Page_Ctr : public ScreenCtr<Unit_Page_Ctr> {
  public:
    enum class Tab : int { All = 0, Warrior = 1, Hunter = 2, Scholar = 3 };
    enum class UnitPageView : int { Info = 0, Stats = 1 };
    static constexpr int kCells = 45;

    void Awake() override;

    void Init_Unit_Page();
    void Init_CardList();
    void OnTab(Tab tab);
    void UpdateButtonState();
    void UpdateButtonInfoState();
    void Update_Unit_Info_Section(const r_unit& unit, const r_shop& row);
    void Click_Cancel_Button(engine::GameObject*);
    void Off_Unit_Info_Section();
    void Click_Buy_Button();
    void ToggleStoryView(engine::GameObject* button);
    void SkillIconClick(engine::GameObject* icon);
    void SkillIconPress(engine::GameObject* icon, bool pressed);
    void IllustrationOn();
    void VoiceInfoOpen();
    void VoiceInfoClose(engine::GameObject*);
    engine::Routine PlayVoiceRoutine(VoiceType type);
    engine::Transform* GetUnitListFirstPostionTransform() const;
    engine::Transform* GetBuyButtonTrn() const;
    void RefreshCell(int cell, int listIndex);

    // The question the buy confirmation asks about the shown unit.
    static std::string BuyQuestion(const r_unit& unit);

    Tab bState = Tab::All;
    UnitPageView biState = UnitPageView::Stats;
    std::vector<r_unit> offers;
    int ownedCount = 0;
    int lastVoice = 0;  // the voice the voice button played last
    bool infoSectionRunning() const { return infoSectionRunning_; }
    engine::GameObject* skillTip() const { return tip_.get(); }

  private:
    engine::GameObject* Section(std::string_view path) const;
    engine::Routine InfoSectionRoutine(r_unit unit, r_shop row);
    engine::Routine SkillTipRoutine(engine::Ref<engine::GameObject> icon);
    engine::Routine IllustrationRoutine();
    void ShowViewParts(bool shown);
    void SlideIn(const char* panelPath, engine::Vector3 from, float fade, bool last);
    void SlideOut(const char* panelPath, engine::Vector3 by, std::function<void()> faded);

    std::optional<r_unit> unit_;
    std::optional<r_shop> row_;
    bool infoSectionRunning_ = false;
    engine::Ref<engine::GameObject> section_, tip_, storyButton_;
    std::array<engine::Vector3, 3> panelHomes_{};  // stats, skill, info panels
    engine::Coroutine tipRoutine_;
};
