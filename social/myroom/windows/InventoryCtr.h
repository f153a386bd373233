// The storage window: what the player owns but has not placed (stored furniture and owned themes),
// by tab, with the stored count of each; its entries place a stored copy, sell copies or show the
// product's details. It keeps the per-product stacks of stored copies in step with the room.
#pragma once

#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "social/myroom/windows/BaseWindowScript.h"
#include "social/myroom/windows/RoomTabs.h"

namespace engine {
class GameObject;
class UILabel;
}  // namespace engine
class InventoryItemScript;

class InventoryCtr : public ScreenCtr<InventoryCtr, BaseWindowScript>, public RoomTabs {
  public:
    static constexpr int kPoolSize = 20;
    static constexpr int kTopTabs = 6;

    engine::GameObject* nonTxt = nullptr;
    engine::UILabel* nonTxtText = nullptr;
    int panelTopOffset = -321;
    std::vector<engine::Ref<InventoryItemScript>> itemPool;
    std::vector<r_myroom_product> productList;
    bool isOpened = false;
    int placingUid = 0;

    // Whether a row passes the rule of top tab `top` and bottom tab `bottom`.
    static bool Listed(const r_myroom_product& row, int top, int bottom);

    // Made once while the room loads: the 20 entries; the window hidden.
    void MakePrefab();
    // The stacks of stored copies rebuilt from the room's records.
    void InitData();
    void RefreshListNew();
    void RefreshItem(int product_id);
    // A copy back in storage (a cancelled placement, or a placed copy stored).
    void StorageItem(int product_uid, int product_id);
    // Places the stored copy of a row that goes first (a theme's is only read).
    void BatchItem(const r_myroom_product& row);
    void OnClickTopTab(int tab);
    void OnClickBottomTab(int tab);
    void CloseWindow();
    // The gift form: the chosen gift kept, the window stepped 800 to the right to make room for it.
    engine::GameObject* giftObject = nullptr;
    void GiftItemClick(engine::GameObject* item);
    // Shows data row d in its pooled entry (d mod 20), or hides that entry when there is no row d.
    void SetSlotData(int d);

    void Awake() override;
    void OnEnable() override;

  private:
    void ShowList();
    void RefreshWithSound();
};
