// One entry of the storage window: a stored product (or an owned theme) with its stored count, and
// its place, sell and info buttons.
#pragma once

#include <optional>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace engine
class InventoryCtr;

class InventoryItemScript : public ScreenCtr<InventoryItemScript> {
  public:
    std::optional<r_myroom_product> productInfo;
    int count = 0;
    engine::Ref<InventoryCtr> inventory;
    engine::UILabel* itemName = nullptr;
    engine::GameObject* normalUI = nullptr;
    engine::UISprite* icon = nullptr;
    engine::GameObject* themeUI = nullptr;
    engine::UISprite* themeIcon = nullptr;
    engine::UILabel* countTxt = nullptr;
    engine::GameObject* resIcon = nullptr;
    engine::GameObject* charIcon = nullptr;

    void InitItem(const r_myroom_product& row);
    void SetCount(int n);
    // Shows the count, or hides the entry when none is stored.
    void SetCount();
    void OnClickPlace();
    void OnClickSell();
    void OnClickInfo();

    void Awake() override;

  private:
    // The parts are made on first use: an entry made under a hidden list is not awake yet.
    void BindParts() override;
};
