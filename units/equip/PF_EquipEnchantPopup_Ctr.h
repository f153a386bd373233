// The popup in which a piece takes an enchantment from one enchant material for gold: the piece,
// the owned materials, the options of the chosen one and its cost, a question, the request, and the
// result panel with the new enchantment.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/EquipRecords.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/p_equip.h"

class PF_EquipEnchantPopup_Ctr : public ScreenCtr<PF_EquipEnchantPopup_Ctr> {
  public:
    // The item ids of enchant materials: 97000 to 97099.
    static constexpr int kFirstMaterial = 97000;
    static constexpr int kMaterialIds = 100;

    // The yes/no question; unset: the popup manager's. The gold shop offer when gold is short; unset:
    // nothing.
    std::function<void(const std::string& text, std::function<void()> yes)> ask;
    std::function<void()> offerGoldShop;

    void SetEndAction(std::function<void()> action) { endAction_ = std::move(action); }
    void Awake() override;
    void InitPopup(const p_equip& piece);
    void SelectMaterial(int slot);
    void OnClickEnchant();
    void OnEnchantResult(int code);
    void CloseResultPanel();
    void CloseImmediately();
    // The background's and the back key's close: the popup folds away, then hides.
    void ClosePopupEffect();

    const std::vector<p_main_inventory_item>& ownedEnchantMaterials() const { return owned_; }
    const std::optional<r_enchant>& selectedEnchant() const { return selected_; }
    const p_equip& targetEquip() const { return *target_; }
    bool isEnchanting() const { return enchanting_; }
    // The material slots: one per master row of the enchant material category, made at the first
    // opening from the grid's slot "0".
    int slotCount() const { return slotCount_; }

  private:
    void MakeSlots();
    void ShowMaterials();
    void UpdateCost();
    std::string EnchantText(const p_equip& piece) const;
    engine::Routine EnchantRoutine();
    engine::Routine ResultPanelRoutine();
    void StopResultTweens();
    void HideNow();
    bool closing_ = false;

    std::optional<p_equip> target_;
    std::vector<p_main_inventory_item> owned_;
    std::optional<r_enchant> selected_;
    bool enchanting_ = false;
    bool slotsMade_ = false;
    int slotCount_ = 0;
    std::function<void()> endAction_;
};
