// The equipment tab of the unit detail page: the unit's six worn slots, its stats with the share
// equipment adds, the active set effects and, beside them, every owned piece, filtered by kind and
// set and sorted by the stored choice. A tap on a slot or a piece opens the select popup for the
// unit; the popups it leads to (compare, enhance, enchant) call back here once the server has
// answered, and a slot whose piece changed pulses and floats the stat changes it brought.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/UnitSort.h"
#include "units/detail/UnitInfoPageStatCtr.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

class PF_EquipCtr;
class PF_EquipSelectPopup_Ctr;
class PF_EquipComparePopup_Ctr;
class PF_EquipEnhancePopup_Ctr;
class PF_EquipEnchantPopup_Ctr;
class PF_Sort_Popup_Ctr;
class SetEquipButtonCtr;

class UnitInfoPageEquipCtr : public ScreenCtr<UnitInfoPageEquipCtr, UnitInfoPageStatCtr> {
  public:
    // The kind tabs; any but ALL keeps the pieces of that "parts".
    enum class PartsTab : int {
        ALL = 0,
        WEAPON = 1,
        ARMOR = 2,
        GLOVES = 3,
        BOOTS = 4,
        ACCESSORIES_1 = 5,
        ACCESSORIES_2 = 6
    };
    static constexpr int kTabCount = 7;
    static const char* const kTabOn[kTabCount];
    static const char* const kTabOff[kTabCount];

    // The worn slots the tab shows, in slot order.
    static constexpr int kSlotCount = 6;
    static int SlotUid(const p_unit& unit, int slot);
    // The sort popup's choice: the key by `top` (0 to 4), ascending for `bottom` 0 or less; any other
    // top keeps `current`.
    static SortKind SortChoice(SortKind current, int top, int bottom);
    // Stable: equal keys keep the order they came in.
    static void SortPieces(std::vector<const p_equip*>& pieces, SortKind order);

    // Opens the tab on the unit; nothing for none. A swipe to the neighbouring unit skips the intro.
    void InitEquipPage(const p_unit* unit, bool skipIntro);
    // After a change: the unit given (none: the shown one) and everything the tab shows refreshed;
    // refreshSnapshot for a change of stats that moves no piece (enhancement, enchantment).
    void SetUnitInfo(const p_unit* unit, bool refreshSnapshot);
    const p_unit* GetPUnit() const { return unit_ ? &*unit_ : nullptr; }

    // Each hides the four popups, then opens its own for the unit.
    void SelectPopupOpen(const p_equip& piece);
    void ComparePopupOpen(const p_equip& worn, const p_equip& chosen);
    void EnhancePopupOpen(const p_equip& piece);
    void EnchanctPopupOpen(const p_equip& piece);
    void OnClickEquip(const p_equip& piece);
    // The set buttons' handler: none is every set.
    void OnSelectSet(const r_equip_set* set);
    void OnClickPartsTab(engine::GameObject* tab);
    void OnSortConfirmed(int top, int bottom);
    void StatInfoUpdate();
    void EquipChangeEffect(PF_EquipCtr* slot);

    // ---- the equipment tutorials' hooks ----
    // The list item of the tutorial piece (origin 5301110, rarity 2); none without it.
    PF_EquipCtr* TutorialEquip() const;
    // The icon of the weapon slot.
    PF_EquipCtr* TutorialWearEquip() const;
    // The select popup's equip button, piece icon, option list and enhance button.
    engine::GameObject* TutorialWearBtnTrn() const;
    engine::GameObject* TutorialEquipTrn() const;
    engine::GameObject* TutorialWearEquipOptionTrn() const;
    engine::GameObject* TutorialSelectPopupEnhanceBtnTrn() const;
    // The enhance popup's first material and its enhance button.
    engine::GameObject* TutorialEnhanceMatrialTrn() const;
    engine::GameObject* TutorialEnhanceBtnTrn() const;
    // Taps made for the player: equip, enhance in the select popup, one material, enhance, close.
    void TutorialWear(engine::GameObject* tapped);
    void TutorialClickEnhanceBtn(engine::GameObject* tapped);
    void TutorialEnhanceMatrerialAdd();
    void TutorialEquipEnhacne(engine::GameObject* tapped);
    void TutorialBattlePath3Start();

    PF_EquipSelectPopup_Ctr* selectPopup() const;
    PF_EquipComparePopup_Ctr* comparePopup() const;
    PF_EquipEnhancePopup_Ctr* enhancePopup() const;
    PF_EquipEnchantPopup_Ctr* enchantPopup() const;
    // The uids the list shows, in list order.
    const std::vector<int>& listedUids() const { return listed_; }
    const std::optional<r_equip_set>& setFilter() const { return setFilter_; }
    PartsTab partsTab() const { return partsTab_; }
    SortKind sortOrder() const { return sortOrder_; }
    const std::array<int, kSlotCount>& wornUids() const { return worn_; }
    const UnitStatValues& snapshot() const { return snapshot_; }

  protected:
    std::string LinePath(const Line& line, bool share) const override;

  private:
    void BindSetButtons();
    void BindPartsTabs();
    void BindSortPopup();
    std::function<void()> AfterGrowth();
    std::function<void(const r_equip_set*)> SetHandler();
    void HidePopups();
    void SelectTab(int index);
    void TakeSlotSnapshot();
    void TakeStatSnapshot();
    void RefreshEquipCount();
    void RefreshEquipList(bool replay);
    void ResetList(bool withEffect);
    void RefreshSlots();
    void RefreshSetEffects();
    void CollapseStat(engine::GameObject* clicked);
    void ExpandStat(engine::GameObject* clicked);
    void OpenSlotExpansion(engine::GameObject* clicked);
    engine::Routine ReplayListEffect();
    engine::Routine PlayEntryAnimation(bool skipIntro);

    std::optional<r_equip_set> setFilter_;
    std::vector<int> listed_;
    std::vector<engine::Ref<SetEquipButtonCtr>> setButtons_;
    std::vector<engine::Ref<engine::GameObject>> tabs_;
    PartsTab partsTab_ = PartsTab::ALL;
    SortKind sortOrder_ = SortKind::GET_ASC;
    std::array<int, kSlotCount> worn_{};
    UnitStatValues snapshot_;
    engine::Ref<PF_Sort_Popup_Ctr> sortPopup_;
    void BindParts() override;
};
