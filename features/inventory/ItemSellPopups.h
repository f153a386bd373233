// The item detail popup and the two sell steps of the main inventory. Each asks the inventory screen
// for the next step over MainInventoryEventManager and registers its close on the back key while shown.
#pragma once

#include <functional>
#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"

// The item's icon, name and explanation, with a use button for boxes and a sell button for what can
// be sold.
class ItemDetailInfoPopupCtr : public ScreenCtr<ItemDetailInfoPopupCtr> {
  public:
    void Awake() override;
    void InitPopup(const p_main_inventory_item& row);
    void OnClose();
    void CloseByBack();
    void OnConfirmClick();
    void OnClickSell();
    void OnClickUse();

  private:
    void Hide();
    std::optional<p_main_inventory_item> row_;
};

// The first sell step: how many units, and the gold they bring.
class ItemSellCheckPopupCtr : public ScreenCtr<ItemSellCheckPopupCtr> {
  public:
    void Awake() override;
    void InitPopup(const p_main_inventory_item& row);
    // Clamps the count to 1 .. the owned amount and shows it.
    void CheckNum();
    void OnClickPlus();
    void OnClickMinus();
    void OnClickMax();
    void OnClickMin();
    void OnConfirmClick();
    void OnCancelClick();
    int count() const { return count_; }
    int gold() const { return gold_; }

  private:
    void RefreshSellInfo();
    void SetCount(int count);
    int Owned() const { return row_ ? row_->amound : 0; }

    std::optional<p_main_inventory_item> row_;
    int count_ = 0;
    int gold_ = 0;
};

// The second sell step: the count and gold once more, then the sale.
class ItemSellConfirmCtr : public ScreenCtr<ItemSellConfirmCtr> {
  public:
    void Awake() override;
    void InitPopup(const p_main_inventory_item& row, int gold, int count, std::function<void(int)> onConfirm);
    void OnConfirmClick();
    void OnCancelClick();

  private:
    std::optional<p_main_inventory_item> row_;
    int count_ = 0;
    std::function<void(int)> onConfirm_;
};
