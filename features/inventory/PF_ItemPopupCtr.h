// The press handler beside an item icon or a reward widget: a hold of 0.5 s shows the equipment
// tooltip for equipment or the material tooltip for an item, and its release hides it; a shorter tap
// on equipment in the lobby opens the lobby's equipment information popup.
#pragma once

#include <optional>

#include "data/master/EquipRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEventHandler.h"
#include "units/p_equip.h"

class PF_ItemCtr;
class RewardItemCtr;

class PF_ItemPopupCtr : public engine::Component, public engine::UIEventHandler {
  public:
    static constexpr float kHoldSeconds = 0.5f;
    // The reward of supply experience shows the master row of this item in its tooltip.
    static constexpr int kSupplyExp = 710103;
    static constexpr int kSupplyExpRow = 999995;

    // A tap may open the equipment information popup.
    bool popupAble = true;
    // A hold may show a tooltip.
    bool tooltipAble = true;
    // A tap never opens the information popup.
    bool isNotEquipInfo = false;
    bool isRaidShop = false;
    bool isRight = false;

    std::optional<p_equip> shownEquip;
    std::optional<r_equip> shownMasterEquip;
    bool toolTipShown = false;
    float iconHeight = 0;
    float iconWidth = 0;

    void Awake() override;
    void OnPress(bool pressed) override;
    bool holding() const { return routine_.IsRunning(); }

  private:
    PF_ItemCtr* itemCtr() const;
    RewardItemCtr* rewardItemCtr() const;
    void Release();
    engine::Routine ToolTipRoutine();
    void ShowMaterial();

    engine::Coroutine routine_{};
};
