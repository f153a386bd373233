// The popup of one tapped piece: its name, icon, lock, main and sub stats, set and enchantment, and
// the buttons to lock it, to compare it with the unit's piece of its part and to equip it on the
// unit given (the bag gives none). On the unit page it hands compare, enhance and enchant to the
// equipment tab and refreshes the tab after a change.
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "units/p_equip.h"
#include "units/p_unit.h"

class UnitInfoPageEquipCtr;

class PF_EquipSelectPopup_Ctr : public ScreenCtr<PF_EquipSelectPopup_Ctr> {
  public:
    // The unit page's equipment tab the popup serves; none in the bag.
    void SetUnitInfoPageEquipCtr(UnitInfoPageEquipCtr* page);
    // What happens after a lock or an equipment change (the bag rebuilds its list).
    void SetEndAction(std::function<void()> action) { endAction_ = std::move(action); }
    // The enhancement and enchantment screens the popup hands the piece to; unset: their buttons do nothing.
    std::function<void(const p_equip&)> openEnhance;
    std::function<void(const p_equip&)> openEnchant;

    void Awake() override;
    // Shows the held piece of this uid.
    void SetPopup(int equip_uid, const p_unit* unit);
    void OnLockClick();
    void OnCompareClick();
    void OnLockResult(int code, const p_equip* piece);
    void ClickEquipBtn();
    void OnEquipResult(int code);
    void ClickEnhanceBtn();
    void OnEnchantClick();
    void CloseImmediately();
    // The close with the popup's animation: the dark background and the back key; a second one
    // while it runs is ignored.
    void ClosePopupEffect();
    bool Closing() const { return closing_; }
    // Where the equipment tutorials point: the piece's icon, its option list, the enhance button.
    engine::GameObject* EquipTrn() const;
    engine::GameObject* EquipOptionTrn() const;
    engine::GameObject* EquipEnhanceButtonTrn() const;
    const std::optional<p_equip>& Shown() const { return piece_; }
    const std::optional<p_unit>& Unit() const { return unit_; }

  private:
    void Fill();
    // After a lock or change whose answer never came: the unit and piece as read again.
    void ShowAsReadAgain();
    // The piece the unit wears in the shown piece's part; none without a unit.
    const p_equip* WornInPart() const;
    engine::Ref<UnitInfoPageEquipCtr> page_;
    bool hasCompare_ = false;
    bool closing_ = false;
    bool sending_ = false;  // a lock or change is with the server: a second press sends nothing
    std::optional<p_equip> piece_;
    std::optional<p_unit> unit_;
    std::function<void()> endAction_;
};
