/*
 * Runs the main inventory screen from opening to closing. OpenFirst raises the shared bars,
 * registers for events and loads the inventory; the rows are filed into one list per item tab, and
 * then the first tab opens. Panels and popups report through MainInventoryEventManager, and
 * OnEvent opens the next popup or starts the use or sale on the server. After an item sale or a
 * lost answer the lists are rebuilt before the visible panel is filled from them. BackButtonAction
 * is the way out: it puts the bars back, and OnDestroy removes the events.
 */
#include "features/inventory/MainInventoryCtr.h"

#include <algorithm>
#include <optional>

#include "app/lobby/Help_Popup_Ctr.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/RowReader.h"
#include "boot/ServerCall.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIPanel.h"
#include "features/inventory/EquipBagCtr.h"
#include "features/inventory/InventoryAddCtr.h"
#include "features/inventory/ItemSellPopups.h"
#include "features/inventory/MainInventoryItemCtr.h"
#include "features/inventory/UseItemPanelCtr.h"
#include "units/InvenDataManager.h"
#include "units/equip/EquipmentSellCheckPopupCtr.h"

using engine::GameObject;
using engine::kit::BindClick;
using engine::kit::Show;
using engine::kit::WhileAlive;
using engine::kit::Widget;
using Json = nlohmann::json;
using Outcome = ServerCallResult::Outcome;

namespace {

constexpr const char* kOwner = "MainInventoryCtr";
// The item id under which the reward popup shows the gold of a sale.
constexpr int kGold = 710104;
// The events the screen answers; the first five are removed before it registers, so a reopened
// screen does not hear them twice.
constexpr MainInventoryEventType kEvents[] = {
    MainInventoryEventType::ITEM_DETAIL_INFO_POPUP,
    MainInventoryEventType::EQUIPMENT_SELL_OR_DISASSEMBLE_FINISH,
    MainInventoryEventType::SELL_CHECK_POPUP_OPEN,
    MainInventoryEventType::ITEM_SELL_CHECK_POPUP,
    MainInventoryEventType::ITEM_SELL_CONFIRM_POPUP,
    MainInventoryEventType::ITEM_ENCHANT,
    MainInventoryEventType::ITEM_ENCHANT2,
    MainInventoryEventType::ITEM_ENHANCE,
    MainInventoryEventType::ITEM_ENHANCE2,
    MainInventoryEventType::ITEM_USE_READY,
    MainInventoryEventType::ITEM_USE_POPUP,
    MainInventoryEventType::SELL_REWARD,
    MainInventoryEventType::CLOSE_INVENTORY,
};
// Kept outside the object so that GetMainInventoryActive can answer without a screen. OpenFirst
// sets it; Awake, BackButtonAction and an OnDestroy without a close before it clear it.
bool s_active = false;

// Null when there is no scene manager, so callers test the result before they touch the bars, the
// spinner or the back stack.
SceneManager* Scenes() {
    return engine::Singleton<SceneManager>::Existing();
}

void Spinner(bool on) {
    if (SceneManager* scenes = Scenes())
        scenes->WaitSpr_On_Off(on, true);
}

engine::Routine UpdatePlayerData() {
    if (UserDataManager* users = UserDataManager::Ins())
        co_await users->UpdateData(std::function<void()>());
}

// The bar of the scene manager that exists; the screen never makes one.
Topinfo_Moonkindle_Ctr* TopBar() {
    SceneManager* scenes = Scenes();
    GameObject* bar = scenes ? scenes->topInfo_Moonkindle.get() : nullptr;
    return bar ? bar->GetComponent<Topinfo_Moonkindle_Ctr>() : nullptr;
}

// Sets a panel's depth and returns the one it had; 0 for no panel.
int Redepth(engine::UIPanel* panel, std::optional<int> depth) {
    if (!panel)
        return 0;
    // The old depth is read before the new one is set, so one call both saves and raises. An empty
    // `depth` only reads.
    const int was = panel->depth();
    if (depth)
        panel->SetDepth(*depth);
    return was;
}

// Shared by the load and the item sale, whose replies carry their rows under the same name.
std::vector<p_main_inventory_item> ReadItems(const Json& reply) {
    return rows::ReadList<p_main_inventory_item>(rows::List(reply, "p_main_inventory_item"),
                                                 "p_main_inventory_item");
}

}  // namespace

// The order matters: ShowAfterLoad opens the first entry and UseItems reopens index 2, the
// expendables. An item_tab of 0 marks the equipment bag; 2, 3 and 4 select lists_[0], lists_[1]
// and lists_[2]. The vector is static, so references to its entries stay valid and OpenTab can
// compare their addresses.
const std::vector<MainInventoryCtr::Tab>& MainInventoryCtr::Tabs() {
    static const std::vector<Tab> tabs = {
        {"EquipButton", "EquipBag", 0, 802, 0},
        {"GrowUpButton", "GrowupMaterialPanel", 2, 803, 1},
        {"ExpendableButton", "ExpandablesPanel", 3, 804, 2},
        {"EtcButton", "OtherItemPanel", 4, 805, 3},
    };
    return tabs;
}

bool MainInventoryCtr::GetMainInventoryActive() {
    return s_active;
}

// Handed out by reference so that the room's pause functions can be set from outside. While they
// are unset, Awake and OnDestroy leave the room's pause alone.
MainInventoryCtr::RoomInput& MainInventoryCtr::RoomInputHooks() {
    static RoomInput hooks;
    return hooks;
}

namespace {

bool InMyRoom() {
    SceneManager* scenes = Scenes();
    return scenes && scenes->s_currentScene == SceneManager::S_MYROOM_SCENE;
}

// A tab's new marks cleared on the server, `done` once they are; on the inventory's manager, which
// outlives the screen, so a bag closed before the answer still hears it.
engine::Routine ClearNewMarks(std::vector<int> ids, int itemType, std::function<void()> done,
                              [[maybe_unused]] engine::kit::OnePress::Hold hold) {
    // `hold` is not read, but as a parameter it lives as long as this coroutine, which keeps the
    // tab's press taken until the clearing is over.
    if (InvenDataManager* inventory = InvenDataManager::Ins())
        co_await inventory->DeleteCheckIcon(std::move(ids), itemType, std::move(done));
}

}  // namespace

// Adds the controllers that the screen's objects do not carry yet, tests for each first so none is
// added twice, and leaves the whole screen switched off until OpenFirst.
void MainInventoryCtr::Awake() {
    s_active = false;
    for (const Tab& tab : Tabs()) {
        GameObject* button = engine::kit::Child(gameObject(), std::string("TapListPanel/Grid/") + tab.button);
        if (button) {
            BindClick(button, this, &MainInventoryCtr::OnClickTab);
        }
        Show(engine::kit::Child(gameObject(), std::string("Contents/") + tab.content), false);
    }
    if (GameObject* bag = engine::kit::Child(gameObject(), "Contents/EquipBag")) {
        if (GameObject* add = engine::kit::Child(bag, "InventoryAdd");
            add && !add->GetComponent<InventoryAddCtr>()) {
            add->AddComponent<InventoryAddCtr>();
        }
        if (!bag->GetComponent<EquipBagCtr>())
            bag->AddComponent<EquipBagCtr>();
    }
    // The pointer argument is null and only carries the type: the lambda deduces Panel from it. A
    // path that does not exist is skipped.
    auto attach = [this]<class Panel>(const char* path, Panel*) {
        if (GameObject* go = engine::kit::Child(gameObject(), path); go && !go->GetComponent<Panel>())
            go->AddComponent<Panel>();
    };
    attach("Contents/GrowupMaterialPanel", static_cast<GrowupMaterialPanelCtr*>(nullptr));
    attach("Contents/ExpandablesPanel", static_cast<ExpandablesPanelCtr*>(nullptr));
    attach("Contents/OtherItemPanel", static_cast<OtherItemPanelCtr*>(nullptr));
    attach("Popup/ItemDetailInfo", static_cast<ItemDetailInfoPopupCtr*>(nullptr));
    attach("Popup/ItemDetailInfo_Non_Btn", static_cast<ItemDetailInfoPopupCtr*>(nullptr));
    attach("Popup/ItemSellCheck", static_cast<ItemSellCheckPopupCtr*>(nullptr));
    attach("Popup/ItemSellConfirm", static_cast<ItemSellConfirmCtr*>(nullptr));
    attach("Popup/UseItemPanel", static_cast<UseItemPanelCtr*>(nullptr));
    if (GameObject* check = engine::kit::Child(gameObject(), "Popup/EquipmentSellCheck")) {
        if (!check->GetComponent<EquipmentSellCheckPopupCtr>())
            check->AddComponent<EquipmentSellCheckPopupCtr>();
    }
    // The reward popup has a template of its own and is created under this screen. If the template
    // cannot be loaded, rewardPopup() gives null and the callers go on without showing a reward.
    if (PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_RewardPopup"))) {
        rewardPopup_ = engine::Instantiate(*shape, transform());
        if (rewardPopup_) {
            if (!rewardPopup_->GetComponent<RewardPopupCtr>())
                rewardPopup_->AddComponent<RewardPopupCtr>();
            rewardPopup_->SetActive(false);
        }
    }
    if (SceneManager* scenes = Scenes())
        scenes->mainInventoryActive = true;
    if (const RoomInput& room = RoomInputHooks(); InMyRoom() && room.paused && room.setPaused) {
        // The earlier state is kept, not just a flag, so a room that was already paused stays
        // paused after the inventory closes. The value stays empty outside MyRoom, which tells
        // OnDestroy that there is nothing to put back.
        savedRoomPause_ = room.paused();
        room.setPaused(true);
    }
    gameObject()->SetActive(false);
}

RewardPopupCtr* MainInventoryCtr::rewardPopup() const {
    return rewardPopup_ ? rewardPopup_->GetComponent<RewardPopupCtr>() : nullptr;
}

void MainInventoryCtr::RegisterEvents() {
    MainInventoryEventManager* bus = MainInventoryEventManager::Ins();
    if (!bus)
        return;
    // The 5 counts from the front of kEvents, so inserting an event near the top changes which
    // ones are removed here.
    for (size_t i = 0; i < 5; ++i)
        bus->RemoveEvent(kEvents[i]);
    for (MainInventoryEventType type : kEvents) {
        bus->AddListener(
            type,
            WhileAlive(this, [](MainInventoryCtr* me, MainInventoryEventType t, engine::Component* sender,
                                const std::vector<std::any>& args) { me->OnEvent(t, sender, args); }));
    }
}

void MainInventoryCtr::RemoveEvents() {
    // Searches among the objects that exist, so tearing the screen down does not create a manager.
    // RemoveEvent gets only the type, not a particular listener.
    MainInventoryEventManager* bus = engine::GameObject::FindObjectOfType<MainInventoryEventManager>(true);
    if (!bus)
        return;
    for (MainInventoryEventType type : kEvents)
        bus->RemoveEvent(type);
}

// Routes each posted event to a popup, a panel or a server call. The arguments are read by
// position and exact type; a missing one throws from at() and a wrong one from any_cast, and both
// end in the handler at the bottom.
void MainInventoryCtr::OnEvent(MainInventoryEventType type, engine::Component*,
                               const std::vector<std::any>& args) {
    using T = MainInventoryEventType;
    try {
        switch (type) {
            case T::ITEM_DETAIL_INFO_POPUP: {
                const auto row = std::any_cast<p_main_inventory_item>(args.at(0));
                const std::optional<r_main_inventory_item>& item = row.master;
                // An item the master data lacks opens nothing.
                if (!item)
                    return;
                if (SoundManager* sound = SoundManager::Instance())
                    sound->PlaySFX2(922012);
                // Chooses between two layouts run by the same controller. The test matches the one
                // in ItemDetailInfoPopupCtr::InitPopup, which switches the button on, so the two
                // must change together: otherwise a sellable item could open in the layout without
                // buttons.
                const bool buttons =
                    item->item_category == r_main_inventory_item::ItemCategory::ITEM_GET_RANDOM ||
                    item->item_category == r_main_inventory_item::ItemCategory::ITEM_GET_SELECT ||
                    item->sell_price > 0;
                if (auto* popup = engine::kit::Widget<ItemDetailInfoPopupCtr>(
                        gameObject(), buttons ? "Popup/ItemDetailInfo" : "Popup/ItemDetailInfo_Non_Btn")) {
                    popup->InitPopup(row);
                }
                break;
            }
            case T::ITEM_SELL_CHECK_POPUP:
                if (SoundManager* sound = SoundManager::Instance())
                    sound->PlaySFX2(922012);
                if (auto* popup =
                        engine::kit::Widget<ItemSellCheckPopupCtr>(gameObject(), "Popup/ItemSellCheck")) {
                    popup->InitPopup(std::any_cast<p_main_inventory_item>(args.at(0)));
                }
                break;
            case T::ITEM_SELL_CONFIRM_POPUP: {
                // The post carries count, then gold, while InitPopup below takes gold, then count.
                const int count = std::any_cast<int>(args.at(0));
                const int gold = std::any_cast<int>(args.at(1));
                const auto row = std::any_cast<p_main_inventory_item>(args.at(2));
                if (SoundManager* sound = SoundManager::Instance())
                    sound->PlaySFX2(922012);
                auto* popup = engine::kit::Widget<ItemSellConfirmCtr>(gameObject(), "Popup/ItemSellConfirm");
                if (!popup)
                    return;
                // `row` is captured by value because the player confirms long after this event's
                // arguments are gone. `sold` is the count that the confirmation hands back.
                popup->InitPopup(row, gold, count, WhileAlive(this, [row](MainInventoryCtr* me, int sold) {
                                     me->StartCoroutine(me->InventoryItemSell(row, sold, {}));
                                 }));
                break;
            }
            case T::SELL_CHECK_POPUP_OPEN: {
                auto pieces = std::any_cast<std::vector<p_equip>>(args.at(0));
                const int gold = std::any_cast<int>(args.at(1));
                auto* check =
                    engine::kit::Widget<EquipmentSellCheckPopupCtr>(gameObject(), "Popup/EquipmentSellCheck");
                if (!check)
                    return;
                // The pieces are copied into the callback for the same reason. The refresh is
                // guarded separately: the screen may close while the sale runs, and then there is
                // no bag left to refresh.
                check->InitPopup(pieces, gold, WhileAlive(this, [pieces](MainInventoryCtr* me) {
                                     me->StartCoroutine(me->SellEquipment(
                                         pieces, WhileAlive(me, [](MainInventoryCtr* again) {
                                             if (auto* bag = engine::kit::Widget<EquipBagCtr>(
                                                     again->gameObject(), "Contents/EquipBag")) {
                                                 bag->RefreshList();
                                             }
                                         })));
                                 }));
                break;
            }
            case T::ITEM_ENCHANT:
            case T::ITEM_ENCHANT2:
            case T::ITEM_ENHANCE:
            case T::ITEM_ENHANCE2:
                // The enhancement screens take the stage: the tabs and the content step out of sight.
                for (const char* path : {"TapListPanel", "Contents"}) {
                    // Moved far to the left rather than switched off, so the objects and their
                    // components stay active.
                    if (GameObject* go = engine::kit::Child(gameObject(), path))
                        go->transform()->SetLocalPosition({-4000, 0, 0});
                }
                if (auto* bag = engine::kit::Widget<EquipBagCtr>(gameObject(), "Contents/EquipBag"))
                    bag->MainInventoryClose();
                break;
            case T::ITEM_USE_READY:
                if (auto* panel = engine::kit::Widget<UseItemPanelCtr>(gameObject(), "Popup/UseItemPanel")) {
                    panel->InitItem(std::any_cast<p_main_inventory_item>(args.at(0)).item_id);
                }
                break;
            case T::ITEM_USE_POPUP:
                // In order: the item, how many to use, and the id chosen from the box. The last,
                // empty argument means nobody waits for the end.
                StartCoroutine(UseItems(std::any_cast<int>(args.at(0)), std::any_cast<int>(args.at(1)),
                                        std::any_cast<int>(args.at(2)), {}));
                break;
            case T::SELL_REWARD:
                if (RewardPopupCtr* popup = rewardPopup())
                    popup->InitSingleReward(kGold, std::any_cast<int>(args.at(0)), {});
                break;
            case T::CLOSE_INVENTORY:
                // Goes through the back action so that the bars, the back stack and the close
                // callback are handled as for a press.
                BackButtonAction(nullptr);
                break;
            default:
                break;
        }
    } catch (const std::exception& error) {
        // A post whose arguments are not this event's changes nothing.
        engine::Debug::LogWarning(std::string(kOwner) + ": event " + std::to_string(static_cast<int>(type)) +
                                  ": " + error.what());
    }
}

// Also covers a screen destroyed without BackButtonAction, for instance with its scene: the
// events, the room's pause, the manager's flag and the back entry are all undone here.
void MainInventoryCtr::OnDestroy() {
    RemoveEvents();
    if (const RoomInput& room = RoomInputHooks(); savedRoomPause_ && InMyRoom() && room.setPaused) {
        room.setPaused(*savedRoomPause_);
    }
    if (SceneManager* scenes = Scenes()) {
        scenes->mainInventoryActive = false;
        BackOff("BackButtonAction");
    }
    // A screen that closed itself has already cleared the flag. Its object lives on through the
    // fade, and if the inventory was opened again meanwhile, clearing here would mark the new
    // screen as inactive.
    if (!closing_)
        s_active = false;
}

// Shows the spinner and switches the screen on fully transparent, so nothing half filled is seen
// while the load runs. The bars, the back entry and the events are ready before the request
// starts; ShowAfterLoad then ends the spinner and fades the screen in.
void MainInventoryCtr::OpenFirst(std::function<void()> onClose) {
    Spinner(true);
    onClose_ = onClose ? std::move(onClose) : [] {};
    s_active = true;
    RaiseBars();
    SetBackBtn();
    RegisterEvents();
    gameObject()->SetActive(true);
    if (auto* panel = GetComponent<engine::UIPanel>())
        panel->SetAlpha(0);
    StartCoroutine(GetInventoryData(WhileAlive(this, [](MainInventoryCtr* me, bool loaded) {
        // A load that did not come back shows what the data manager holds.
        if (!loaded)
            me->BuildTabListsFromData();
        me->ShowAfterLoad();
    })));
}

// Saves each bar's state in the same step that changes it. Call it once per opening: a second call
// would record the raised values, such as 200 for the top bar, as the ones to restore.
void MainInventoryCtr::RaiseBars() {
    SceneManager* scenes = Scenes();
    bars_ = {};
    bars_.saved = true;
    if (Topinfo_Moonkindle_Ctr* top = TopBar()) {
        GameObject* bar = top->gameObject();
        // Read before the next line switches the bar on, or the saved state would be true in every
        // case.
        bars_.topActive = bar->activeSelf();
        bar->SetActive(true);
        top->On_BackButton();
        bars_.topDepth = Redepth(Widget<engine::UIPanel>(bar, ""), 200);
        // One above the bar's own panel, which keeps the title in front of it.
        bars_.titleDepth = Redepth(Widget<engine::UIPanel>(bar, "InfoSet/Title_Spr02"), 201);
        top->Update_Topinfo();
    }
    if (!scenes)
        return;
    if (GameObject* quick = scenes->quickMoveSetPanel.get()) {
        bars_.quickActive = quick->activeSelf();
        bars_.quickDepth = Redepth(Widget<engine::UIPanel>(quick, ""), 21);
    }
    bars_.chatDepth = Redepth(Widget<engine::UIPanel>(scenes->goChatPanel.get(), ""), 60);
}

// Puts back the depths RaiseBars saved, and the on/off states too when `activeStates` is set. A
// top bar that stood at 50 was raised to 200 and returns to 50. If the bars were never raised, it
// returns at once, as the zeros in bars_ are not real depths.
void MainInventoryCtr::RestoreBars(bool activeStates) {
    if (!bars_.saved)
        return;
    SceneManager* scenes = Scenes();
    GameObject* top = TopBar() ? TopBar()->gameObject() : nullptr;
    GameObject* quick = scenes ? scenes->quickMoveSetPanel.get() : nullptr;
    if (activeStates) {
        if (top)
            top->SetActive(bars_.topActive);
        if (quick)
            quick->SetActive(bars_.quickActive);
    }
    Redepth(Widget<engine::UIPanel>(top, ""), bars_.topDepth);
    Redepth(Widget<engine::UIPanel>(top, "InfoSet/Title_Spr02"), bars_.titleDepth);
    Redepth(Widget<engine::UIPanel>(quick, ""), bars_.quickDepth);
    if (scenes)
        Redepth(Widget<engine::UIPanel>(scenes->goChatPanel.get(), ""), bars_.chatDepth);
}

void MainInventoryCtr::SetBackBtn() {
    if (Scenes()) {
        BackOn("BackButtonAction",
               [](MainInventoryCtr* me, GameObject* sender) { me->BackButtonAction(sender); });
    }
    // The top bar's back button runs this stack too, so it closes the screen through the same entry.
}

// In real time, so a paused game still fades the screen.
void MainInventoryCtr::FadeTo(float alpha, std::function<void()> done) {
    auto* panel = GetComponent<engine::UIPanel>();
    // Without a panel there is nothing to fade, but `done` still runs: the close relies on it to
    // destroy the screen.
    if (!panel) {
        if (done)
            done();
        return;
    }
    auto fade = engine::DOFade(panel, alpha, 0.3f);
    fade->SetUpdate(true);
    if (done)
        fade->OnComplete(std::move(done));
}

void MainInventoryCtr::ShowAfterLoad() {
    Spinner(false);
    FadeTo(1.0f, {});
    int moveState = 0;
    // Read here and passed on; OpenTab resets the manager's value once the bag has opened with it.
    if (SceneManager* scenes = Scenes())
        moveState = scenes->moveState;
    OpenTab(Tabs().front(), moveState);
}

void MainInventoryCtr::OnClickTab(GameObject* button) {
    if (!button)
        return;
    for (const Tab& tab : Tabs()) {
        // Tabs are told apart by the button object's name, so renaming a button in the template
        // needs the same change in Tabs().
        if (button->name() != tab.button)
            continue;
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySFX2(922001);
        // Pressing the tab already open plays the sound and sets the help page but does not
        // rebuild the content.
        if (currentTab_ != tab.button)
            OpenTab(tab, 0);
        if (auto* help = engine::kit::Widget<Help_Button_Ctr>(gameObject(), "Title/PF_Help_Button")) {
            help->midle_num = tab.help_page;
        }
        return;
    }
}

// Shows one tab's content, collects the ids still marked as new and asks the server to clear those
// marks. The bag fills itself from the inventory's manager; the other tabs are filled from lists_,
// which must be built before.
void MainInventoryCtr::OpenTab(const Tab& tab, int moveState) {
    currentTab_ = tab.button;
    // The bag takes the whole screen; the item tabs leave the quick-move bar in view.
    if (SceneManager* scenes = Scenes())
        Show(scenes->quickMoveSetPanel.get(), tab.item_tab != 0);
    // Compares addresses, so `tab` must be a reference into Tabs(). A copy with equal values would
    // match nothing and hide every content.
    for (const Tab& other : Tabs())
        Show(engine::kit::Child(gameObject(), std::string("Contents/") + other.content), &other == &tab);
    InvenDataManager* inventory = InvenDataManager::Ins();
    std::vector<int> fresh;
    bool empty = true;
    if (tab.item_tab == 0) {
        if (inventory) {
            empty = inventory->data_p_equip_list.empty();
            for (const p_equip& piece : inventory->data_p_equip_list) {
                if (piece.is_new > 0)
                    fresh.push_back(piece.equip_uid);
            }
        }
        // Used up by this opening, so a later one does not find the old value.
        if (moveState > 0) {
            if (SceneManager* scenes = Scenes())
                scenes->moveState = 0;
        }
        ShowNoItem(empty);
        // A tab opened again before its marks' clearing is answered sends nothing more.
        if (auto hold = clearing_[tab.item_type].Take(); hold && inventory)
            inventory->StartCoroutine(ClearNewMarks(std::move(fresh), tab.item_type, {}, std::move(*hold)));
        if (auto* bag = engine::kit::Widget<EquipBagCtr>(gameObject(), "Contents/EquipBag"))
            bag->MainInventoryInit();
        return;
    }
    // item_tab starts at 2 for these tabs and the array at 0: tab 4 reads lists_[2].
    const auto& list = lists_[tab.item_tab - 2];
    if (auto* panel = engine::kit::Widget<MainInventoryItemPanel>(gameObject(),
                                                                  std::string("Contents/") + tab.content)) {
        panel->InitPanel(list);
        // The other-items panel is built off screen and comes back only when it is switched on.
        panel->PanelOnOff(true);
    }
    for (const p_main_inventory_item& row : list) {
        if (row.is_new > 0)
            fresh.push_back(row.item_id);
    }
    ShowNoItem(list.empty());
    if (auto hold = clearing_[tab.item_type].Take(); hold && inventory) {
        // Started on the inventory's manager because closing the screen stops the screen's own
        // coroutines. The callback rebuilds lists_ for the next opening and does not refill the
        // panel on show.
        inventory->StartCoroutine(ClearNewMarks(
            std::move(fresh), tab.item_type,
            WhileAlive(this, [](MainInventoryCtr* me) { me->BuildTabListsFromData(); }), std::move(*hold)));
    }
}

// Refills the item panel on show from lists_, so rebuild the lists first. It stops at the first
// active one, since OpenTab leaves a single content on. The equipment tab is passed over; its bag
// is refreshed through RefreshList.
void MainInventoryCtr::RefreshActivePanel() {
    for (const Tab& tab : Tabs()) {
        if (tab.item_tab == 0)
            continue;
        GameObject* content = engine::kit::Child(gameObject(), std::string("Contents/") + tab.content);
        auto* panel = content ? content->GetComponent<MainInventoryItemPanel>() : nullptr;
        if (panel && content->activeSelf()) {
            panel->InitPanel(lists_[tab.item_tab - 2]);
            return;
        }
    }
}

void MainInventoryCtr::ShowNoItem(bool on) {
    Show(engine::kit::Child(gameObject(), "BlackBg/NoItemTxt"), on);
}

// Sorts rows into the three item lists, replacing what they held. Rows without master data, with
// no units left or with an item_tab outside 2 to 4 are left out.
void MainInventoryCtr::FileRows(std::vector<p_main_inventory_item> rows) {
    for (auto& list : lists_)
        list.clear();
    for (p_main_inventory_item& row : rows) {
        if (!row.master || row.amound <= 0)
            continue;
        // Read before the row is moved away below.
        const int tab = row.master->item_tab;
        if (tab >= 2 && tab <= 4)
            lists_[tab - 2].push_back(std::move(row));
    }
    for (auto& list : lists_) {
        // Ordered by item id; rows with the same id keep the order they came in.
        std::stable_sort(list.begin(), list.end(),
                         [](const p_main_inventory_item& a, const p_main_inventory_item& b) {
                             return a.item_id < b.item_id;
                         });
    }
}

// Works on a copy, because FileRows moves rows out and the manager must keep its own. Without a
// manager all three lists end up empty.
void MainInventoryCtr::BuildTabListsFromData() {
    const InvenDataManager* inventory = engine::Singleton<InvenDataManager>::Existing();
    FileRows(inventory ? inventory->data_p_main_inventory_item_list : std::vector<p_main_inventory_item>{});
}

void MainInventoryCtr::BuildTabListsFromReply(std::vector<p_main_inventory_item> rows) {
    FileRows(std::move(rows));
}

void MainInventoryCtr::Failed() {
    ServerCallHooks::Popup(PopupText::Key("POPUP_ERROR"));
}

// Loads items and equipment in one call, files the items into the tab lists and hands the pieces
// to the inventory's manager. `callback` gets true for a load that succeeded and false for one
// that failed; it may be empty.
engine::Routine MainInventoryCtr::GetInventoryData(std::function<void(bool)> callback) {
    ServerCall call(kOwner, "api/MainInventory/GetInventoryDataEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.result = ResultForm::None();
    std::vector<p_main_inventory_item> items;
    std::vector<p_equip> pieces;
    // The lambdas write into this coroutine's locals by reference. That holds because the frame
    // stays alive while it waits for the call.
    call.copy = [&](Json& reply) {
        items = ReadItems(reply);
        pieces = rows::ReadList<p_equip>(rows::List(reply, "p_equip"), "p_equip");
    };
    // Starts as a failure, so a call that never reports its result is not taken for a success.
    Outcome outcome = Outcome::TransportError;
    call.done = [&outcome](const ServerCallResult& result) { outcome = result.outcome; };
    co_await RunServerCall(std::move(call));
    const bool loaded = outcome == Outcome::Success;
    if (loaded) {
        BuildTabListsFromReply(std::move(items));
        if (InvenDataManager* inventory = InvenDataManager::Ins()) {
            // Only ordinary bag pieces are held, as every other load holds them.
            std::erase_if(pieces, [](const p_equip& piece) { return piece.tag != 1; });
            inventory->data_p_equip_list = std::move(pieces);
        }
    }
    // When the outcome leads back to the start, the callback is not run at all, so OpenFirst does
    // not go on to show the tab.
    if (!ServerCallResult::ToStart(outcome) && callback)
        callback(loaded);
}

// Uses boxes or other usable items and shows what came out. Success, a lost answer and a refusal
// each have their own branch; all three then update the player data and run `callback`. An outcome
// that leads back to the start ends the coroutine before any of that.
engine::Routine MainInventoryCtr::UseItems(int itemId, int useCount, int selectedId,
                                           std::function<void()> callback) {
    ServerCall call(kOwner, "api/MainInventory/UseItemsEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["item_id"] = itemId;
    call.form["use_count"] = useCount;
    call.form["selected_id"] = selectedId;
    std::vector<std::pair<int, int>> rewards;
    call.copy = [&rewards](Json& reply) {
        for (const Json& row : rows::List(reply, "items")) {
            const rows::Row item(row, "items");
            rewards.emplace_back(item.Int("item_id"), item.Int("amound"));
        }
    };
    ServerCallResult::Outcome outcome = Outcome::TransportError;
    call.done = [&outcome](const ServerCallResult& result) { outcome = result.outcome; };
    // The server may have opened the box: the road tells the player, the screen loads again.
    bool lost = false;
    call.reread = [&lost] { lost = true; };
    co_await RunServerCall(std::move(call));
    if (ServerCallResult::ToStart(outcome))
        co_return;
    if (outcome == Outcome::Success) {
        // Waited for, so that the tab opened next is filled from the new counts. The reward popup
        // comes last, over the refreshed tab.
        co_await GetInventoryData({});
        OpenTab(Tabs()[2], 0);
        std::vector<RewardItemInfo> list;
        for (const auto& [item, amount] : rewards)
            list.emplace_back(item, amount, false);
        if (RewardPopupCtr* popup = rewardPopup())
            popup->InitPopup(list, {}, {});
    } else if (lost) {
        co_await GetInventoryData({});
        RefreshActivePanel();
    } else {
        // A refused use says so rather than ending silently.
        Failed();
    }
    co_await UpdatePlayerData();
    if (callback)
        callback();
}

// Sells `count` units of one item. The row is taken by value because the coroutine goes on after
// its caller has returned.
engine::Routine MainInventoryCtr::InventoryItemSell(p_main_inventory_item row, int count,
                                                    std::function<void()> callback) {
    ServerCall call(kOwner, "api/MainInventory/InventoryItemSellEX");
    call.form["player_uid"] = UserDataManager::CurrentPlayerUid();
    call.form["item_id"] = row.item_id;
    call.form["amount"] = count;
    call.result = ResultForm::None();
    std::vector<p_main_inventory_item> items;
    int result = 0;
    call.copy = [&](Json& reply) {
        items = ReadItems(reply);
        const Json& rt = rows::List(reply, "RT");
        // RT is a list whose first element is the result code. A reply without a readable one is
        // rejected by the throw rather than passing as code 0.
        if (rt.empty() || !rows::ParseInt(rows::TextForm(rt.front()), result)) {
            throw rows::RowError("RT", "", "no result");
        }
    };
    Outcome outcome = Outcome::TransportError;
    call.done = [&outcome](const ServerCallResult& r) { outcome = r.outcome; };
    // The server may have sold the items: the road tells the player, the screen loads again.
    bool lost = false;
    call.reread = [&lost] { lost = true; };
    co_await RunServerCall(std::move(call));
    if (ServerCallResult::ToStart(outcome))
        co_return;
    // Tested before the outcome: without an answer there are no changed rows to apply, so the
    // whole inventory is read instead.
    if (lost) {
        co_await GetInventoryData({});
        RefreshActivePanel();
    } else if (outcome == Outcome::Success) {
        // The reply names the rows the sale changed: those are replaced, the rest of the inventory stays.
        if (InvenDataManager* inventory = InvenDataManager::Ins()) {
            for (const p_main_inventory_item& item : items)
                inventory->inventoryItemRefresh(item);
        }
        // The order counts: the manager's rows first, then the lists built from them, then the
        // panel filled from the lists.
        BuildTabListsFromData();
        RefreshActivePanel();
        if (result == 1) {
            // Worked out here rather than read from the reply: 3 units at a sell_price of 250 show
            // 750.
            const int gold = row.master ? row.master->sell_price * count : 0;
            if (RewardPopupCtr* popup = rewardPopup())
                popup->InitSingleReward(kGold, gold, {});
        }
    }
    // A reply that arrives with a code other than 1 is a refusal too: its rows are applied above,
    // but the player is told that it failed. A lost answer is left out, as the player has already
    // heard of it.
    if (!lost && (outcome != Outcome::Success || result != 1))
        Failed();
    co_await UpdatePlayerData();
    if (callback)
        callback();
}

// Sells equipment through the inventory's manager, which reports a code. The callback runs after
// any reported code, so the bag is redrawn after a refusal as well.
engine::Routine MainInventoryCtr::SellEquipment(std::vector<p_equip> pieces, std::function<void()> callback) {
    InvenDataManager* inventory = InvenDataManager::Ins();
    if (!inventory)
        co_return;
    int code = InvenDataManager::kCallFailed;
    // Tells a reported kCallFailed apart from no report at all, since `code` starts with that same
    // value. Without a report nothing is shown and `callback` is not run.
    bool answered = false;
    co_await inventory->EquipSale(std::move(pieces), [&](int c) {
        code = c;
        answered = true;
    });
    if (!answered)
        co_return;
    if (code == 1) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySFX2(922009);
        ServerCallHooks::Popup(PopupText::Plain(TextTranslator::GetText("EQUIP_SALE_SUCCESS")));
    } else if (code != InvenDataManager::kCallFailed) {
        Failed();
    }
    // A sale without an answer was told by the road; the bag reads the pieces the inventory read again.
    if (callback)
        callback();
}

// Closes the screen once. The fade takes 0.3 seconds, during which the button can be pressed
// again, so closing_ turns later calls away.
void MainInventoryCtr::BackButtonAction(GameObject*) {
    if (closing_)
        return;
    closing_ = true;
    s_active = false;
    SceneManager* scenes = Scenes();
    // Taken out now but run last, so what it opens finds the bars restored and this screen's back
    // entry gone.
    std::function<void()> onClose = std::move(onClose_);
    const bool toDeck = scenes && scenes->isInventoryToDeck;
    if (toDeck) {
        // Cleared before the scene changes, so the next inventory closes in the ordinary way.
        scenes->isInventoryToDeck = false;
        scenes->LoadScene("CardInvenScene");
    } else {
        // Stops a load that is still running, which would otherwise open a tab and fade the screen
        // back in.
        StopAllCoroutines();
        // The fade's end holds a checked reference, because the screen may already have been
        // destroyed with its scene by then.
        engine::Ref<GameObject> screen(gameObject());
        FadeTo(0.0f, [screen] {
            if (GameObject* go = screen.get())
                GameObject::Destroy(go);
        });
    }
    // On the way to the deck only the depths are put back; the bars' on/off states are left as
    // they are.
    RestoreBars(!toDeck);
    Topinfo_Moonkindle_Ctr* top = TopBar();
    // Counted while this screen's own entry is still on the stack, so a size of 1 means nothing
    // else is waiting for the back button. After the BackOff below, the same test would also hide
    // the button with one other entry left.
    if (scenes && top && scenes->s_currentScene == SceneManager::S_MAIN_SCENE &&
        scenes->BackButtonList.size() <= 1 && scenes->smstate == SceneLoadState::DONE) {
        top->Off_BackButton();
    }
    // The bar's back button goes on with what is left on the stack.
    BackOff("BackButtonAction");
    if (onClose)
        onClose();
}
