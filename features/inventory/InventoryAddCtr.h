// The popup in which the player buys five more equipment slots with gems, up to 500 slots.
#pragma once

#include <functional>
#include <string>

#include "app/scene/ScreenCtr.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class InventoryAddCtr : public engine::Component {
  public:
    static constexpr int kMaxSlots = 500;
    static constexpr int kStep = 5;
    static constexpr int kGemsNeeded = 30;

    // The yes/no question offered when gems are short; `yes` opens the shop. Unset: the popup manager's.
    std::function<void(const std::string& text, std::function<void()> yes)> ask;
    // Opens the shop from the quick-move bar. Unset: nothing.
    std::function<void()> openShop;

    void Awake() override;
    // Opens the popup; `onBought` runs after each purchase (a later init without one keeps it).
    void init(std::function<void()> onBought);
    void ClickExpansionEquipmentSlotButton();
    void OnResult(int code);
    void Close();

    bool buying() const { return buying_; }

  private:
    void FillLabels();
    int Slots() const;
    int Gems() const;
    engine::Routine Buy();

    std::function<void()> onBought_;
    bool buying_ = false;
    int slotsBefore_ = 0;
};

// A second confirmation of an expansion: current and new slot count and the price. No screen opens it.
class EquipmentSlotExpansionCheckPopupCtr : public ScreenCtr<EquipmentSlotExpansionCheckPopupCtr> {
  public:
    void Awake() override;
    void InitPopup(int slotType, int added, int price, std::function<void()> onConfirm);
    void Confirm();
    void Cancel();

  private:
    std::function<void()> onConfirm_;
};
