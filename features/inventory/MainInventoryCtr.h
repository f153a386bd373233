// The main inventory screen: a layer over the lobby (or another scene) that loads the player's
// belongings when it opens and shows them in four tabs: equipment, grow-up materials, expendables
// and other items. It owns the screen's three calls: the load, the item use and the item sale.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/player/InventoryRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/OnePress.h"
#include "units/SceneEventBus.h"
#include "units/p_equip.h"

class RewardPopupCtr;

class MainInventoryCtr : public ScreenCtr<MainInventoryCtr> {
  public:
    // The tab buttons under "TapListPanel/Grid", with the help page and the item type each clears
    // its "new" marks with.
    struct Tab {
        const char* button;
        const char* content;  // under "Contents"
        int item_tab;         // r_main_inventory_item.item_tab; 0 for the equipment bag
        int help_page;
        int item_type;
    };
    static const std::vector<Tab>& Tabs();

    // Whether an inventory screen is open.
    static bool GetMainInventoryActive();

    // The room scene's touch pause, which the room sets up: the screen holds the room still while
    // it is open over it and gives the room back the pause it had.
    struct RoomInput {
        std::function<bool()> paused;
        std::function<void(bool)> setPaused;
    };
    static RoomInput& RoomInputHooks();

    void Awake() override;
    void OnDestroy() override;

    // Opens the screen: the load, then the equipment tab. `onClose` runs when it closes.
    void OpenFirst(std::function<void()> onClose);
    // Closes the screen (the back key, the top bar's back button, another screen).
    void BackButtonAction(engine::GameObject* sender);
    // Opens the tab its button names; the tab already showing stays as it is.
    void OnClickTab(engine::GameObject* button);

    const std::vector<p_main_inventory_item>& GetPlayerGrowupInventoryItem() const { return lists_[0]; }
    const std::vector<p_main_inventory_item>& GetPlayerConsumeInventoryItem() const { return lists_[1]; }
    const std::vector<p_main_inventory_item>& GetPlayerOtherInventoryItem() const { return lists_[2]; }
    const std::string& CurrentTab() const { return currentTab_; }

    // The tab lists from the data manager's rows, or from a reply's: rows with a master row and an
    // amount above 0, by item id.
    void BuildTabListsFromData();
    void BuildTabListsFromReply(std::vector<p_main_inventory_item> rows);

    // Each call's callback runs on every ending but a refused request time.
    engine::Routine GetInventoryData(std::function<void(bool loaded)> callback);
    engine::Routine UseItems(int itemId, int useCount, int selectedId, std::function<void()> callback);
    engine::Routine InventoryItemSell(p_main_inventory_item row, int count, std::function<void()> callback);
    // The equipment sale of the bag and the batch popup, with its message.
    engine::Routine SellEquipment(std::vector<p_equip> pieces, std::function<void()> callback);
    // The bus listener: the inventory's popups ask the screen over MainInventoryEventManager.
    void OnEvent(MainInventoryEventType type, engine::Component* sender, const std::vector<std::any>& args);
    RewardPopupCtr* rewardPopup() const;

  private:
    void ShowAfterLoad();
    void OpenTab(const Tab& tab, int moveState);
    void ShowNoItem(bool on);
    // Rebuilds whichever item panel is showing from its tab list.
    void RefreshActivePanel();
    void FileRows(std::vector<p_main_inventory_item> rows);
    // The text of a failed sale or use.
    void Failed();
    void RegisterEvents();
    void RemoveEvents();
    // The top bar, the quick-move bar and the chat panel step in front of the screen while it is
    // open and go back to where they were when it closes.
    void RaiseBars();
    void RestoreBars(bool activeStates);
    // The back-button stack's entry, which the back key and the top bar's back button both run.
    void SetBackBtn();
    void FadeTo(float alpha, std::function<void()> done);

    std::vector<p_main_inventory_item> lists_[3];
    // By item kind: its new marks' clearing on its way.
    std::map<int, engine::kit::OnePress> clearing_;
    std::string currentTab_;
    std::function<void()> onClose_;
    bool closing_ = false;
    // The room's pause as it was when the screen opened in the room; empty elsewhere.
    std::optional<bool> savedRoomPause_;
    engine::Ref<engine::GameObject> rewardPopup_;
    struct SavedBars {
        bool saved = false;
        bool topActive = false;
        int topDepth = 0;
        int titleDepth = 0;
        bool quickActive = false;
        int quickDepth = 0;
        int chatDepth = 0;
    } bars_;
};
