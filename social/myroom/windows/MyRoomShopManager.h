// The MyRoom shop window: four top tabs (everything, themes, and two kinds with five sub-tabs each),
// the list of the products the player may still buy on the chosen tab, two entries a row, and a
// notice for an empty list. The window sends no request itself: its entries open the buy popup, the
// theme popups or start placing a copy in the room.
#pragma once

#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/FacilityRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "social/myroom/windows/RoomTabs.h"

namespace engine {
class GameObject;
class UIGrid;
class UILabel;
class UIScrollView;
}  // namespace engine
class ProductionCtr;

class MyRoomShopManager : public ScreenCtr<MyRoomShopManager>, public RoomTabs {
  public:
    static constexpr int kPoolSize = 20;
    static constexpr int kTopTabs = 4;

    engine::UIScrollView* scrollView = nullptr;
    engine::UIGrid* grid = nullptr;
    engine::GameObject* nonTxt = nullptr;

    // The list's top edge for the chosen top tab (the sub-tab row takes room under tabs 2 and 3).
    int panelTopOffset = -310;
    std::vector<r_myroom_product> productList;
    std::vector<engine::Ref<ProductionCtr>> itemPool;
    bool tabSound = true;

    // Whether a row of the room's product table is listed on top tab `top` and sub-tab `bottom`.
    static bool Listed(const r_myroom_product& row, int top, int bottom);

    // The room menu's shop button: opens on top tab 0, without the tab sound.
    void InitSetting();
    // Made once when the room starts: the 20 list entries.
    void InitshopListObj();
    // Back after a purchase or a cancelled placement: shown on the same tab, filtered again.
    void init();
    void Refresh();
    void OnClickTopTab(int tab);
    void OnClickBottomTab(int tab);
    void FilterProducts();
    void CloseWindow();
    // Shows data row d in its pooled entry (d mod 20), or hides that entry when there is no row d.
    void SetSlotData(int d);

    void Awake() override;

  private:
    void ShowList();
    void RegisterBack();
};
