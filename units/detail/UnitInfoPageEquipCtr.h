// The equipment tab of the unit detail page: the unit's six worn slots and the owned pieces beside
// them, filtered by set; a tap on a slot or a piece opens the select popup for the unit, and the
// popups it leads to (compare, enhance, enchant) call back here once the server has answered.
// The stat panel, the kind tabs, the sort and the change effects are still to come.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "data/master/EquipRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

class PF_EquipSelectPopup_Ctr;
class PF_EquipComparePopup_Ctr;
class PF_EquipEnhancePopup_Ctr;
class PF_EquipEnchantPopup_Ctr;
class SetEquipButtonCtr;

class UnitInfoPageEquipCtr : public engine::Component {
  public:
    // The worn slots the tab shows, in slot order.
    static constexpr int kSlotCount = 6;
    static int SlotUid(const p_unit& unit, int slot);

    // Opens the tab on the unit; nothing for none.
    void InitEquipPage(const p_unit* unit, bool skipIntro);
    // After a change: the unit given (none: the shown one) and everything the tab shows refreshed.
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

    PF_EquipSelectPopup_Ctr* selectPopup() const;
    PF_EquipComparePopup_Ctr* comparePopup() const;
    PF_EquipEnhancePopup_Ctr* enhancePopup() const;
    PF_EquipEnchantPopup_Ctr* enchantPopup() const;
    // The uids the list shows, in list order.
    const std::vector<int>& listedUids() const { return listed_; }
    const std::optional<r_equip_set>& setFilter() const { return setFilter_; }

  private:
    void FindWidgets();
    void BindSetButtons();
    std::function<void()> AfterGrowth();
    std::function<void(const r_equip_set*)> SetHandler();
    void HidePopups();
    void RefreshEquipList();
    void RefreshSlots();

    std::optional<p_unit> unit_;
    std::optional<r_equip_set> setFilter_;
    std::vector<int> listed_;
    std::vector<engine::Ref<SetEquipButtonCtr>> setButtons_;
    bool found_ = false;
};
