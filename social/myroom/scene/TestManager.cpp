/*
 * Runs a player's room from start-up to teardown: it loads the room's records, has the creator
 * build the chosen floor, and opens and closes the messages, details, purchases, sales and theme
 * changes on top of it. One manager at a time sits in a static slot; Awake finds or makes the
 * parts, Start binds the buttons, and the StartUp coroutine loads data, builds the room and sets
 * sceneDone. Popups share the Relay pause and the MenuMain::isOpenSki flag, so whatever opens one
 * has to be matched by the step that closes it. Master rows are copied here and their buy_count is
 * lowered by what the player owns, so the copy is rebuilt after each reload of the products. Theme
 * layouts are worked out on copies of the room's records, and the result is left in addList and
 * backList.
 */
#include "social/myroom/scene/TestManager.h"

#include <algorithm>

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/input/Input.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "social/guild/GuildDataManager.h"
#include "social/myroom/characters/MyRoomTutorial.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/CameraController.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/MyRoomMenuCtr.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureDetailInfo.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/UpgradePopUp.h"
#include "social/myroom/windows/BuyPopUp.h"
#include "social/myroom/windows/InventoryCtr.h"
#include "social/myroom/windows/MyRoomBoardCtr.h"
#include "social/myroom/windows/MyRoomShopManager.h"
#include "social/myroom/windows/MyRoomThemeBuyPopupCtr.h"
#include "social/myroom/windows/MyRoomThemeDetailPopupCtr.h"
#include "social/myroom/windows/SellPopUp.h"
#include "social/myroom/windows/VisitWindowCtr.h"
#include "social/myroom/windows/WindowParts.h"
#include "social/myroom/windows/tradePopUp.h"

namespace {

constexpr int kButtonSound = 922001;
constexpr int kPopupSound = 922012;
constexpr engine::Color kFloorTabOn{0.24f, 0.18f, 0.58f, 1.0f};
constexpr engine::Color kFloorTabOff{0.62f, 0.60f, 0.64f, 1.0f};

// The single slot that instance(), Awake and OnDestroy share. It is a Ref rather than a plain
// pointer, and a function-local static, so it is built on first use whatever the order in which
// other statics are set up.
engine::Ref<TestManager>& Stored() {
    static engine::Ref<TestManager> stored;
    return stored;
}

// Text keys are numbered by their suffix: 6 gives the text under MR_POPUP_MSG_6. MessageText maps
// its own codes to these numbers, and the two usually differ by one.
std::string Numbered(int n) {
    return TextTranslator::GetText("MR_POPUP_MSG_" + std::to_string(n));
}

// The room button `name` handed to `press` while the room is there.
void OnRoomButton(TestManager* room, const char* name, void (*press)(TestManager&)) {
    auto* button = engine::kit::Widget<engine::UIButton>(engine::GameObject::Find("UI Root"),
                                                         std::string("AnchorCenter/RoomButtons/") + name);
    if (!button)
        return;
    // The handler holds a Ref and looks the manager up at the press, because the button belongs to
    // the UI tree and may still be there when the manager is gone.
    engine::EventDelegate::Set(button->onClick,
                               [me = engine::Ref<TestManager>(room), press](engine::GameObject*) {
                                   TestManager* m = me.get();
                                   if (!m)
                                       return;
                                   // sceneDone is read at the press, not when the button is bound.
                                   // Until StartUp has finished, the windows may have no data, so
                                   // the press goes to KeepPress instead of running.
                                   if (!m->sceneDone)
                                       m->KeepPress(press);
                                   else
                                       press(*m);
                               });
}

}  // namespace

// A manager already marked for destruction counts as absent, so the Awake of a new room's manager
// can take the slot while the old one is still being torn down.
TestManager* TestManager::instance() {
    TestManager* held = Stored().get();
    return held && !held->destroyPending() ? held : nullptr;
}

void TestManager::Awake() {
    // A second manager leaves the slot and the shared parts alone. Start makes the matching test,
    // so the duplicate binds no buttons and starts no loading either.
    if (instance())
        return;
    Stored() = this;
    // A reference set beforehand wins; the scene is searched only for what is empty. Both may
    // still be null afterwards, which is why later code tests each before use.
    if (!structureCreatorObj.get())
        structureCreatorObj = engine::GameObject::FindObjectOfType<StructureCreator>(true);
    if (!cameraController.get())
        cameraController = engine::GameObject::FindObjectOfType<CameraController>(true);
    if (GridManager* grid = GridManager::instance())
        grid->CreateNodeGrid();
    // Two fingers zoom the room's camera: the lobby's map left them off.
    engine::Input::SetMultiTouchEnabled(true);
    upgradePopUp = myroom_parts::Part<UpgradePopUp>(gameObject(), "UpgradePopUp");
    upgradePopUp->gameObject()->SetActive(false);
    // Each pair couples a part's name with the address of the member that receives it, so both
    // detail panes are fetched and hidden by the same steps. OnDetailInfo later picks one of them.
    for (auto [name, ref] :
         {std::pair{"normalDetail", &normalDetail}, std::pair{"resourceDetail", &resourceDetail}}) {
        StructureDetailInfo* detail = myroom_parts::Part<StructureDetailInfo>(gameObject(), name);
        *ref = detail;
        detail->gameObject()->SetActive(false);
    }
    MakeShopParts();
    floor = 1;
}

// The shop window and its popups under the room's centre anchor (under the manager in a bare room).
void TestManager::MakeShopParts() {
    engine::GameObject* ui = engine::GameObject::Find("UI Root");
    engine::GameObject* anchor = ui ? engine::kit::Child(ui, "AnchorCenter") : nullptr;
    engine::GameObject* parent = anchor ? anchor : gameObject();
    // Fills an empty reference in two steps: first an object of that type found in the scene, then
    // a part under the chosen parent. A reference that is already set is left alone, so calling
    // this again replaces nothing.
    auto made = [parent]<class T>(const char* name, engine::Ref<T>& ref) {
        if (!ref.get())
            ref = engine::GameObject::FindObjectOfType<T>(true);
        if (ref.get())
            return;
        ref = myroom_parts::Part<T>(parent, name);
    };
    made("MRShop", shopCtr);
    made("BuyPopUp", buyPopUp);
    made("TradePopUp", tradePopUpCtr);
    made("ThemeBuyPopup", themeBuyPopup);
    made("ThemeDetailPopup", themeDetailPopup);
    made("SellPopUp", sellPopUp);
    made("Inventory", inventoryCtr);
    // The backdrop is shared by the purchase popup and the notice that follows it, and starts
    // hidden. OffBuyPopUp and OffTradePopUp both switch it off, with a check in the first for the
    // notice still showing.
    if (!rewardPopupObj.get()) {
        engine::GameObject* backdrop = engine::kit::Child(parent, "RewardBackdrop");
        if (!backdrop)
            backdrop = engine::GameObject::Create("RewardBackdrop", parent->transform());
        backdrop->SetActive(false);
        rewardPopupObj = backdrop;
    }
    if (anchor) {
        // The room's own shop button beside its other buttons.
        engine::GameObject* buttons = engine::kit::Child(anchor, "RoomButtons");
        engine::GameObject* shop = buttons ? engine::kit::Child(buttons, "btn_shop") : nullptr;
        // Made only when the button row exists but has no shop button. This happens in Awake, so
        // the button is there when Start looks it up by name to bind its press.
        if (buttons && !shop)
            shop = engine::GameObject::Create("btn_shop", buttons->transform());
        if (shop && !shop->GetComponent<engine::UIButton>())
            shop->AddComponent<engine::UIButton>();
    }
}

void TestManager::OnDestroy() {
    // Only the holder empties the slot. Without the test, a duplicate being destroyed would
    // unregister the manager that is still running the room.
    if (Stored().get() == this)
        Stored() = nullptr;
    // These are static and outlive the scene's objects. Left as they were, the next room would
    // begin with an old touch, an old position or a window flagged as open.
    BaseCreator::touched = false;
    BaseCreator::testPos = {};
    MenuMain::isOpenSki = false;
}

void TestManager::Start() {
    if (instance() != this)
        return;
    // The room's buttons: the storage window, collect everything, and store the floor's products.
    OnRoomButton(this, "btn_storage", [](TestManager& m) {
        if (MenuMain::isOpenSki || Relay::Delayed() || Relay::Paused() || !m.inventoryCtr.get())
            return;
        m.PlayBtnSound();
        m.OffUIBtn();
        Relay::SetPause(true);  // the window holds the room's touches until it closes
        m.inventoryCtr->gameObject()->SetActive(true);
    });
    OnRoomButton(this, "btn_allHarvest", [](TestManager& m) {
        // The delay is tested first and started only by an accepted press, so a quick second tap
        // is dropped instead of asking for the harvest twice.
        if (Relay::Delayed() || Relay::Paused() || !m.structureCreatorObj.get())
            return;
        if (Relay* relay = Relay::instance())
            relay->DelayInput();
        m.PlayBtnSound();
        m.structureCreatorObj->AllHarvest();
    });
    OnRoomButton(this, "btn_allStorage", [](TestManager& m) {
        if (Relay::Delayed() || Relay::Paused() || !m.structureCreatorObj.get())
            return;
        m.structureCreatorObj->AllStorageBtn();
    });
    engine::GameObject* ui = engine::GameObject::Find("UI Root");
    if (ui) {
        roomMenu = engine::kit::Child(ui, "AnchorCenter/RoomButtons");
        floor_panel = engine::kit::Child(ui, "AnchorCenter/floor_panel");
        // The menu controller works with the creator and the storage window, so both are handed
        // over here, after Awake has filled those references. A scene without this menu leaves
        // menuCtr empty, and the menu button then does nothing.
        if (engine::GameObject* menu = engine::kit::Child(ui, "AnchorCenter/MyRoomMenu")) {
            MyRoomMenuCtr* ctr = menu->GetComponent<MyRoomMenuCtr>();
            if (ctr)
                ctr->structureCreator = structureCreatorObj.get();
            if (ctr && inventoryCtr.get())
                ctr->inventoryWindow = inventoryCtr->gameObject();
            menuCtr = ctr;
        }
    }
    OnRoomButton(this, "btn_menu", [](TestManager& m) {
        if (MenuMain::isOpenSki || Relay::Delayed() || Relay::Paused() || !m.menuCtr.get())
            return;
        m.PlayBtnSound();
        m.OffUIBtn();
        m.menuCtr->OpenMenu();
    });
    OnRoomButton(this, "btn_shop", [](TestManager& m) {
        MenuMain* menu = engine::GameObject::FindObjectOfType<MenuMain>();
        if (!menu || MenuMain::isOpenSki || Relay::Delayed() || Relay::Paused() || !m.roomReady)
            return;
        menu->OnShop();
    });
    // The tabs are children named 1 to 3, and each handler keeps its own copy of n. They do not
    // pass through OnRoomButton; the roomBuilt test in OnFloorButton keeps early presses from
    // changing the floor.
    for (int n = 1; n <= 3; ++n) {
        auto* tab = engine::kit::Widget<engine::UIButton>(engine::GameObject::Find("UI Root"),
                                                          "AnchorCenter/floor_panel/" + std::to_string(n));
        if (!tab)
            continue;
        engine::EventDelegate::Set(
            tab->onClick, engine::kit::Handler(this, [n](TestManager* me) { me->OnFloorButton(n); }));
    }
    BindVisitObjects();
    StartCoroutine(StartUp());
}

// The sound plays even when nothing changes. Stopping the named coroutine first means that a
// different tab pressed during the loading second replaces the pending floor instead of building
// both in turn.
void TestManager::OnFloorButton(int n) {
    MyRoomEnvironment::Ins().Sound(kButtonSound);
    if (n == floor || !roomBuilt)
        return;
    StopCoroutine("CoChangeFloor");
    StartCoroutine("CoChangeFloor", CoChangeFloor(n));
}

// The pause covers the wait and the rebuild, so no touch reaches products that are about to be
// deleted. The tabs are marked after ChangeFloor because they read the new floor, and message 25
// comes last because its text starts with that number.
engine::Routine TestManager::CoChangeFloor(int n) {
    Relay::SetPause(true);
    co_await engine::WaitForSeconds{1.0f};  // the short loading screen
    ChangeFloor(n);
    MarkFloorTabs();
    Relay::SetPause(false);
    co_await engine::WaitForSeconds{0.6f};
    OkPopUP(25);
}

// The order matters: InitRefData empties the product list before the read fills it, the windows
// are set up after the lists they may show, and the room is built last. sceneDone comes after all
// of it, since it opens the buttons, the button sound and OkPopUP.
engine::Routine TestManager::StartUp() {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    floor = 1;
    MyRoom = env.PlayerUid();
    InitRefData();
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (manager) {
        engine::Routine visitors = manager->CoGetVisitUser();
        co_await std::move(visitors);
    }
    // A read that failed is made again by the room's build.
    bool productsLoaded = false;
    if (manager) {
        // The callback writes to a local of this coroutine. That is sound because the coroutine is
        // suspended on this very call, so its frame and the flag stay alive until the read ends.
        co_await manager->GetMyRoomData(MyRoom, [&productsLoaded](MyRoomDataManager::CallEnd end) {
            productsLoaded = end == MyRoomDataManager::CallEnd::Accepted;
        });
    }
    if (env.refreshBadge)
        env.refreshBadge();
    // The visit window's guild member tab lists them.
    if (GuildDataManager* guild = GuildDataManager::Ins()) {
        engine::Routine members = guild->Get_p_guild_member();
        co_await std::move(members);
    }
    if (manager) {
        engine::Routine recommended = manager->GetRecommendList();
        co_await std::move(recommended);
    }
    if (VisitWindowCtr* window = visitWindow.get())
        window->InitData();
    if (StructureCreator* creator = structureCreatorObj.get())
        creator->InitializeComponents();
    if (MyRoomShopManager* shop = shopCtr.get())
        shop->InitshopListObj();
    if (InventoryCtr* storage = inventoryCtr.get())
        storage->MakePrefab();
    // InitRefData already made this count, but with the product list as it was before the read. It
    // is made again now that the player's products are loaded, so buy_count reflects what is
    // owned.
    CheckProductBuyCount();
    MakeRoomChars();
    // The result of the first read is passed on, so the build reads the products again only when
    // that read was not accepted.
    co_await MyRoomCreate(productsLoaded);
    StartMyRoomTutorial();
    sceneDone = true;
    if (SceneManager* sm = engine::Singleton<SceneManager>::Existing())
        sm->CompleteToLoadScene();
}

// Refreshes the room's own copies of the master tables. Pointers handed out earlier by GetReward
// or GetLastLevelData point into the level list and are invalid after this.
void TestManager::InitRefData() {
    CheckProductBuyCount();
    ref_myroom_product_level_data.clear();
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        ref_myroom_product_level_data = master->RefMyRoomProductLevel;
        ref_unit_data.clear();
        for (const r_unit& row : master->data_r_unit_list)
            ref_unit_data.emplace(row.unit_id, row);
    }
    room_product_List.clear();
}

bool TestManager::CheckMyRoom() const {
    return MyRoom == MyRoomEnvironment::Ins().PlayerUid();
}

// Starts from the untouched master rows each time, then takes one off buy_count for each product
// in the room's list. With a master count of 5 and two copies owned, 3 remain. Without the fresh
// copy a second call would subtract the same products again. Rows obtained from MasterRow become
// invalid here, because the map is cleared.
void TestManager::CheckProductBuyCount() {
    ref_myroom_product_data.clear();
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        ref_myroom_product_data = master->RefMyRoomProduct;
    }
    for (const auto& [uid, record] : room_product_List) {
        auto row = ref_myroom_product_data.find(record->product_id);
        if (row == ref_myroom_product_data.end()) {
            engine::Debug::LogDebug("TestManager: room product " + std::to_string(record->product_id) +
                                    " is not in the master data, not placed");
            continue;
        }
        row->second.buy_count -= 1;
    }
}

const r_myroom_product_level* TestManager::GetReward(int product_id, int level) const {
    for (const r_myroom_product_level& row : ref_myroom_product_level_data) {
        if (row.product_id == product_id && row.product_level == level)
            return &row;
    }
    return nullptr;
}

// Zero is returned both for a level whose cost is zero and for a product or level with no row, so
// a caller that must tell them apart should ask GetReward.
int TestManager::GetUpgradeCost(int product_id, int level) const {
    const r_myroom_product_level* row = GetReward(product_id, level);
    return row ? row->up_cost : 0;
}

// Compares levels instead of taking the last match, so the table may be in any order. Null means
// the product has no level rows at all, and OnDetailInfo then shows the plain pane.
const r_myroom_product_level* TestManager::GetLastLevelData(const r_myroom_product& row) const {
    const r_myroom_product_level* last = nullptr;
    for (const r_myroom_product_level& level : ref_myroom_product_level_data) {
        if (level.product_id == row.product_id && (!last || level.product_level > last->product_level))
            last = &level;
    }
    return last;
}

// The match is exact on x and y, with no tolerance, and z is ignored because it plays no part in
// where a product stands. Pass a position taken from a product, not one computed along another
// path.
StructureSelector* TestManager::GetStructurePos(engine::Vector3 position) const {
    StructureCreator* creator = structureCreatorObj.get();
    if (!creator)
        return nullptr;
    for (StructureSelector* s : creator->Products()) {
        const engine::Vector3 at = s->transform()->position();
        if (at.x == position.x && at.y == position.y)
            return s;
    }
    return nullptr;
}

const r_myroom_product* TestManager::MasterRow(int product_id) const {
    auto found = ref_myroom_product_data.find(product_id);
    return found == ref_myroom_product_data.end() ? nullptr : &found->second;
}

// Most codes show the text one number below them: code 4 reads MR_POPUP_MSG_3. The cases listed
// before the default are the exceptions or add a prefix; code 21, for example, reads number 28. An
// empty result means that ShowMessage opens nothing and pauses nothing.
std::string TestManager::MessageText(int code) const {
    switch (code) {
        case 3:
        case 22:
            return "";
        case 7:
            return f_nick + Numbered(6);  // the visited player's nickname, then the text
        case 10:
            return Numbered(9);
        case 11:
            return Numbered(10);
        case 12:
            return Numbered(11);
        case 15:
            return Numbered(14);
        case 21:
            return Numbered(28);
        case 23:
            return Numbered(29);
        case 24:
            return Numbered(30);
        case 25:
            return std::to_string(floor) + Numbered(26);
        case 26:
            return TextTranslator::GetText("MYROOM_RELEASE_CHAR");
        case 27:
            return TextTranslator::GetText("MYROOM_CHANGE_CHAR");
        default:
            if (code < 1 || code > 33 || (code >= 28 && code <= 31))
                return "";
            return Numbered(code - 1);
    }
}

// The input delay starts before the pause is lifted, so the tap that closes the message is not
// also taken by the room beneath it.
void TestManager::CloseMessage() {
    MyRoomEnvironment::Ins().Sound(kButtonSound);
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    Relay::SetPause(false);
}

void TestManager::OkPopUP(int code, std::function<void()> action) {
    if (!sceneDone || !roomReady)
        return;
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    engine::Ref<TestManager> me = this;
    // These two codes ask a question through the environment instead of showing a text. The pause
    // is lifted by the answer's callback, or at once when no question is installed, since nothing
    // else would then lift it.
    if (code == 3 || code == 22) {
        Relay::SetPause(true);
        if (env.goShopQuestion) {
            env.goShopQuestion([me] {
                if (me.get())
                    Relay::SetPause(false);
            });
        } else {
            Relay::SetPause(false);
        }
        if (code == 3 && action)
            action();
        return;
    }
    // For codes 10, 11, 12 and 15 the flag is false. In ShowMessage that only leaves out the popup
    // sound; closing works the same way for every text.
    ShowMessage(MessageText(code), !(code == 10 || code == 11 || code == 12 || code == 15));
}

void TestManager::TextPopUP(const std::string& text) {
    ShowMessage(text, true);
}

void TestManager::ShowMessage(const std::string& text, bool with_close) {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    // A code that shows nothing leaves the room's input as it was: no popup would lift a pause.
    if (text.empty() || !env.touchPopup)
        return;
    Relay::SetPause(true);
    if (with_close)
        env.Sound(kPopupSound);
    engine::Ref<TestManager> me = this;
    env.touchPopup(text, [me] {
        if (TestManager* m = me.get())
            m->CloseMessage();
    });
}

// An amount below 1 shows message 4 instead of a reward. Anything else becomes a map of one entry,
// so both forms share the same popup and pause handling.
void TestManager::OnRewardPopup(int item_id, int amount) {
    if (amount < 1) {
        OkPopUP(4);
        return;
    }
    OnRewardPopup(std::map<int, int>{{item_id, amount}});
}

void TestManager::OnRewardPopup(const std::map<int, int>& rewards) {
    if (rewards.empty()) {
        OkPopUP(4);
        return;
    }
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    // Tested before the pause is set: with no popup to run the callback, the room would stay
    // paused.
    if (!env.rewardPopup)
        return;
    // The map is ordered by item id, so the popup receives the rewards in ascending id order,
    // whatever order they were gathered in.
    std::vector<std::pair<int, int>> list(rewards.begin(), rewards.end());
    Relay::SetPause(true);
    env.rewardPopup(list, [] { Relay::SetPause(false); });
}

// Stays silent while the relay's soundDelay is on, so steps that each ask for the button sound do
// not stack it, and also until start-up is done.
void TestManager::PlayBtnSound() {
    Relay* relay = Relay::instance();
    if ((relay && relay->soundDelay) || !sceneDone)
        return;
    if (relay)
        relay->DelayInput2();
    MyRoomEnvironment::Ins().Sound(kButtonSound);
}

void TestManager::OnDetailInfo(const r_myroom_product& row, const p_myRoom_product* owned) {
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    PlayBtnSound();
    const r_myroom_product_level* last = GetLastLevelData(row);
    StructureDetailInfo* detail = nullptr;
    // The production pane needs a highest-level row to show, so a producing product without level
    // rows falls back to the plain pane. For a product the player owns, its record is passed as
    // well.
    if (row.is_function == 1 && last) {
        detail = resourceDetail.get();
        if (detail && owned)
            detail->InitData(row, *last, *owned);
        if (detail && !owned)
            detail->InitData(row, *last);
    } else {
        detail = normalDetail.get();
        if (detail)
            detail->InitData(row);
    }
    if (!detail)
        return;
    // The back key is registered and the pause set only once a pane is known to exist. Returning
    // earlier leaves the room with nothing to undo.
    BackOn("CloseDetailInfo", &TestManager::CloseDetailInfo);
    Relay::SetPause(true);
    detail->gameObject()->SetActive(true);
}

void TestManager::CloseDetailInfo() {
    // OnDetailInfo starts the input delay as it opens the pane, so a tap that arrives while it
    // runs cannot close the pane straight away.
    if (Relay::Delayed())
        return;
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    PlayBtnSound();
    // Over the shop or the storage window the room stays blocked.
    const MyRoomShopManager* shop = shopCtr.get();
    if (!(shop && shop->gameObject()->activeSelf()) && !StorageShown())
        Relay::SetPause(false);
    for (StructureDetailInfo* detail : {normalDetail.get(), resourceDetail.get()}) {
        if (detail)
            detail->gameObject()->SetActive(false);
    }
    BackOff("CloseDetailInfo");
}

// The totals decide which units appear and the components give their numbers. For 1 day, 2 hours,
// 5 minutes and 10 seconds all four totals exceed 1, so the text reads 1, 2, 5 and 10 with their
// units. Once a large unit is shown the smaller ones follow, even at zero. An empty or negative
// span gives an empty text.
std::string TestManager::SetUpgradeTimeTxt(engine::TimeSpan span) {
    std::string out;
    if (span.TotalDays() > 1)
        out += std::to_string(span.Days()) + TextTranslator::GetText("COMMON_DAY") + " ";
    if (span.TotalHours() > 1)
        out += std::to_string(span.Hours()) + TextTranslator::GetText("COMMON_HOUR") + " ";
    if (span.TotalMinutes() > 1) {
        out += std::to_string(span.Minutes()) + TextTranslator::GetText("COMMON_MINUTE") + " ";
    }
    if (span.TotalSeconds() > 1)
        out += std::to_string(span.Seconds()) + TextTranslator::GetText("COMMON_SECOND");
    return out;
}

// A product's anchor is its highest row and its lowest column; the footprint runs down from iRow
// and right from jCol. With iRow 8, jCol 8, size_y 2 and size_x 3 it covers rows 8 and 7 and
// columns 8 to 10. Rugs are passed over, so a product sharing their cells is found instead.
StructureSelector* TestManager::GetStructurePos(int row, int column) const {
    StructureCreator* creator = structureCreatorObj.get();
    if (!creator)
        return nullptr;
    for (StructureSelector* s : creator->Products()) {
        if (s->IsRug())
            continue;
        if (s->iRow >= row && row > s->iRow - s->size_y && s->jCol <= column && column < s->jCol + s->size_x)
            return s;
    }
    return nullptr;
}

// Showing and hiding use the same coroutine name, and each stops the one before it. When both are
// asked for within the short wait, the last request wins.
void TestManager::OnUIBtn() {
    StopCoroutine("CoShowUIBtn");
    StartCoroutine("CoShowUIBtn", CoShowUIBtn(true));
}

void TestManager::OffUIBtn() {
    StopCoroutine("CoShowUIBtn");
    StartCoroutine("CoShowUIBtn", CoShowUIBtn(false));
}

engine::Routine TestManager::CoShowUIBtn(bool shown) {
    co_await engine::WaitForSeconds{0.05f};
    for (engine::GameObject* go : {roomMenu.get(), viewBtnObj.get(), floor_panel.get()}) {
        if (go)
            go->SetActive(shown);
    }
}

// A negative id goes back to the floor the room was built with, while 0 is accepted as an id.
// SetWall differs: there 0 also falls back.
void TestManager::SetFloor(int id) {
    floor_id = id < 0 ? origin_floor_id : id;
}
void TestManager::SetWall(int id) {
    wall_id = id < 1 ? origin_wall_id : id;
}
void TestManager::ChangeBG() {
    if (bg_id == 2)
        bg_id = 51020308;
}

// Builds the player's own room, at start-up or on the way back from a visit. Everything shown is
// reset to the first floor and the default floor, wall and background, then the data is read and
// the products are made, and the characters come last.
engine::Routine TestManager::MyRoomCreate(bool productsLoaded) {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    StructureCreator* creator = structureCreatorObj.get();
    // Has to be worked out before MyRoom is set to the player's uid further down; after that the
    // two are equal and the return from a visit could no longer be recognised.
    const bool fromVisit = MyRoom != env.PlayerUid();
    if (fromVisit) {
        MenuMain::isOpenSki = true;
        if (creator)
            creator->AllDeleteStructure();
        OnUIBtn();
        ShowVisitButtons(false);
    }
    if (roomReady)
        ResetBackKeys();
    if (MyRoomBoardCtr* board = myRoomBoardWindow.get())
        board->SetTitle();
    lastRandomVisitUid = 0;
    if (CameraController* camera = cameraController.get())
        camera->ResetCameraPos();
    floor = 1;
    MyRoom = env.PlayerUid();
    MarkFloorTabs();
    floor_id = origin_floor_id = DefaultFloorId;
    wall_id = origin_wall_id = DefaultWallId;
    bg_id = origin_bg_id = DefaultBgId;
    if (MyRoomDataManager* manager = MyRoomDataManager::Ins()) {
        if (!productsLoaded)
            co_await manager->GetMyRoomData(MyRoom);
        bool ownUnits = false;
        engine::Routine characters =
            manager->CoLoadUnitData(MyRoom, [&ownUnits](bool accepted) { ownUnits = accepted; });
        co_await std::move(characters);
        // The list still holds the visited room's characters: none is better than another's.
        if (fromVisit && !ownUnits)
            manager->unit_list.clear();
    }
    engine::Routine guestbook = CoLoadChatList();
    co_await std::move(guestbook);
    // Looked up here, after the waits, because the window may have been destroyed during them. The
    // creator is fetched again below for the same reason.
    MyRoomBoardCtr* board = myRoomBoardWindow.get();
    if (board && board->gameObject()->activeSelf())
        board->CloseWindow();
    // The products can be made only once the creator reports that it is initialised. A creator
    // that has disappeared also ends the wait, which would otherwise never finish.
    co_await engine::WaitUntil([this] {
        StructureCreator* c = structureCreatorObj.get();
        return !c || c->initCreator;
    });
    creator = structureCreatorObj.get();
    if (creator) {
        // InitStructure follows a clearing, so products left from an earlier build do not stand
        // beside the new ones.
        creator->AllDeleteStructure();
        creator->InitStructure();
    }
    TestSetChar();
    MenuMain::isOpenSki = false;
    roomBuilt = true;
}

void TestManager::MarkFloorTabs() {
    engine::GameObject* panel = floor_panel.get();
    if (!panel)
        return;
    engine::GameObject* marker = engine::kit::Child(panel, "selected_floor");
    for (int n = 1; n <= 3; ++n) {
        engine::GameObject* tab = engine::kit::Child(panel, std::to_string(n));
        if (!tab)
            continue;
        if (auto* label = engine::kit::Widget<engine::UILabel>(tab, "Label"))
            label->SetColor(n == floor ? kFloorTabOn : kFloorTabOff);
        if (n == floor && marker)
            marker->transform()->SetLocalPosition(tab->transform()->localPosition());
    }
}

// Switches between floors 1 to 3 using the records already loaded, with no server read. Another
// number, or the current floor, changes nothing. isOpenSki is raised during the rebuild and
// lowered once the characters are placed again.
void TestManager::ChangeFloor(int n) {
    if (n == floor || n < 1 || n > 3)
        return;
    floor = n;
    floor_id = DefaultFloorId;
    wall_id = DefaultWallId;
    bg_id = DefaultBgId;
    MenuMain::isOpenSki = true;
    if (CameraController* camera = cameraController.get())
        camera->ResetCameraPos();
    if (StructureCreator* creator = structureCreatorObj.get()) {
        creator->AllDeleteStructure();
        creator->InitStructure();
    }
    TestSetChar();
    MenuMain::isOpenSki = false;
}

// Replaces the current floor's furniture with a theme in two server steps: everything on the floor
// goes to storage, then the theme's owned copies are located. The layout is made on copies, so if
// the first step is refused the room and its records stay as they were.
engine::Routine TestManager::ChangeTheme(int theme_id) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager)
        co_return;
    // Holds back OkPopUP and the shop button while the floor is between two states. Each path
    // after this point runs to the end, where the flag is set again; the only early return comes
    // before it.
    roomReady = false;
    BuyThemeList(theme_id);
    // Only owned copies travel: a copy still lacking has no uid the server could place.
    std::vector<p_myRoom_product> placed;
    // A separate list is sent because addList is a member that other theme checks refill, and this
    // coroutine is suspended several times before it is done.
    for (const p_myRoom_product& copy : addList) {
        if (copy.product_uid != 0)
            placed.push_back(copy);
    }
    bool cleared = false;
    co_await manager->InventoryMyRoomProduct(floor, [&cleared](bool accepted) { cleared = accepted; });
    bool located = false;
    // A refused step ends the change: nothing more is sent on its behalf.
    if (cleared)
        co_await manager->LocateMyRoomProduct(theme_id, placed,
                                              [&located](bool accepted) { located = accepted; });
    if (cleared) {
        // The server has changed the floor: the room shows what it now holds.
        MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        if (located && env.updateData)
            co_await env.updateData();
        // Read again even when the second step was refused, because the first has already emptied
        // the floor on the server. The buy counts depend on this list and are redone straight
        // after it.
        co_await manager->GetMyRoomData(MyRoomEnvironment::Ins().PlayerUid());
        CheckProductBuyCount();
        if (env.refreshTopBar)
            env.refreshTopBar();
        if (StructureCreator* creator = structureCreatorObj.get()) {
            creator->AllDeleteStructure();
            creator->InitStructure();
        }
        // The theme's furniture may stand where a character stood: they take free cells again.
        TestSetChar();
    }
    addList.clear();
    backList.clear();
    roomReady = true;
}

// Buys one copy and places it where the given product stands. The column is sent as x and the row
// as y, the same convention CheckNodes uses for stored records.
void TestManager::BuyItemLotate(int product_id, StructureSelector* product) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager || !product)
        return;
    manager->StartCoroutine(manager->SetPlayerMyRoomShopData(0, product_id, 1, product->jCol, product->iRow,
                                                             floor, product->data->is_rotate, product));
}

void TestManager::BuyStorate(int product_id) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager)
        return;
    engine::Ref<TestManager> me = this;
    // The notice waits for the server: a refused or lost purchase shows no copy bought.
    manager->RequestSetPlayerMyRoomShopData(0, product_id, 1, 0, 0, 0, 0, {},
                                            [me, product_id](bool accepted) {
                                                if (TestManager* m = me.get(); m && accepted)
                                                    m->OnTradePopUp(product_id, 1);
                                            });
}

// Both purchase popups open in the same way and differ only in the member function that fills
// them, so that function is passed to OpenBuyPopUp.
void TestManager::OnBuyPopUp(int product_id) {
    OpenBuyPopUp(&BuyPopUp::OnPopUp, product_id);
}

void TestManager::OnBuyPopUp2(int product_id) {
    OpenBuyPopUp(&BuyPopUp::OnPopUp2, product_id);
}

void TestManager::OpenBuyPopUp(void (BuyPopUp::*fill)(int), int product_id) {
    BuyPopUp* popup = buyPopUp.get();
    if (!popup)
        return;
    MyRoomEnvironment::Ins().Sound(kPopupSound);
    MenuMain::isOpenSki = true;
    Relay::SetPause(true);
    BackOn("OffBuyPopUp", &TestManager::OffBuyPopUp);
    popup->gameObject()->SetActive(true);
    // Cleared before filling: the popup may still refer to a product put down for an earlier
    // purchase, and this one has none in the room.
    popup->placedStructure = nullptr;
    (popup->*fill)(product_id);
    if (engine::GameObject* backdrop = rewardPopupObj.get())
        backdrop->SetActive(true);
}

void TestManager::OnLotateBuyPopUp(StructureSelector* product) {
    BuyPopUp* popup = buyPopUp.get();
    // While a purchase is on its way the popup keeps its present product; filling it with another
    // would change what the awaited answer refers to.
    if (!popup || !product || popup->buying)
        return;
    MyRoomEnvironment::Ins().Sound(kPopupSound);
    MenuMain::isOpenSki = true;
    Relay::SetPause(true);
    BackOn("OffBuyPopUp", [](TestManager* m) {
        if (BuyPopUp* p = m->buyPopUp.get())
            p->Cancel(false);  // the copy put down goes with the popup
    });
    popup->gameObject()->SetActive(true);
    popup->OnPopUp(product);
    if (engine::GameObject* backdrop = rewardPopupObj.get())
        backdrop->SetActive(true);
}

void TestManager::OffBuyPopUp() {
    BuyPopUp* popup = buyPopUp.get();
    // Purchases on their way end the popup themselves.
    if (popup && popup->buying)
        return;
    BackOff("OffBuyPopUp");
    if (popup)
        popup->gameObject()->SetActive(false);
    // The notice that follows a purchase keeps the backdrop.
    const tradePopUp* notice = tradePopUpCtr.get();
    if (engine::GameObject* backdrop = rewardPopupObj.get();
        backdrop && !(notice && notice->gameObject()->activeSelf())) {
        backdrop->SetActive(false);
    }
    MenuMain::isOpenSki = false;
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    if (MyRoomShopManager* shop = shopCtr.get())
        shop->init();
}

void TestManager::OnTradePopUp(int product_id, int count, int asked) {
    tradePopUp* popup = tradePopUpCtr.get();
    if (!popup)
        return;
    Relay::SetPause(true);
    BackOn("OffTradePopUp", &TestManager::OffTradePopUp);
    popup->gameObject()->SetActive(true);
    popup->OnPopUp(product_id, count, asked);
    if (engine::GameObject* backdrop = rewardPopupObj.get())
        backdrop->SetActive(true);
}

void TestManager::OffTradePopUp() {
    PlayBtnSound();
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    Relay::SetPause(true);  // the shop comes back over the room
    BackOff("OffTradePopUp");
    MenuMain::isOpenSki = false;
    if (tradePopUp* popup = tradePopUpCtr.get())
        popup->gameObject()->SetActive(false);
    if (engine::GameObject* backdrop = rewardPopupObj.get())
        backdrop->SetActive(false);
    if (MyRoomShopManager* shop = shopCtr.get())
        shop->init();
}

void TestManager::OnBuyThemePopup(int theme_id, bool storage) {
    MyRoomThemeBuyPopupCtr* popup = themeBuyPopup.get();
    if (!popup)
        return;
    // The popup is filled for the chosen theme before it is shown, so it never appears with the
    // contents of an earlier one.
    if (storage) {
        popup->StorageIconPopupOpen(theme_id);
    } else {
        popup->BuyIconPopupOpen(theme_id);
    }
    popup->OnPopup();
}

void TestManager::ThemeDetailPopupOpen(int theme_id) {
    MyRoomThemeDetailPopupCtr* popup = themeDetailPopup.get();
    if (!popup)
        return;
    popup->SetData(theme_id);
    popup->OnPopup();
}

void TestManager::BuyTheme(int theme_id, std::vector<ThemeProductCount> list,
                           std::function<void(bool)> done) {
    StartCoroutine(CoBuyTheme(theme_id, std::move(list), std::move(done)));
}

engine::Routine TestManager::CoBuyTheme(int theme_id, std::vector<ThemeProductCount> list,
                                        std::function<void(bool)> done) {
    bool accepted = false;
    if (MyRoomDataManager* manager = MyRoomDataManager::Ins()) {
        engine::Routine purchase =
            manager->BuyMyRoomTheme(theme_id, std::move(list), [&accepted](bool ok) { accepted = ok; });
        co_await std::move(purchase);
    }
    // The shop is looked up after the purchase, since it may have closed or gone during the wait.
    // It is refreshed whether the purchase was accepted or not.
    MyRoomShopManager* shop = shopCtr.get();
    if (shop && shop->gameObject()->activeSelf())
        shop->Refresh();
    // Called on both outcomes, and with false when there is no data manager, so a caller that
    // locked its buttons for the purchase can release them.
    if (done)
        done(accepted);
}

void TestManager::OnSellPopup(const r_myroom_product& row) {
    SellPopUp* popup = sellPopUp.get();
    if (!popup || popup->gameObject()->activeSelf())
        return;
    MyRoomEnvironment::Ins().Sound(kPopupSound);
    popup->InitData(row);
    // InitData works out how many can be sold. With none, the popup stays hidden instead of
    // offering an empty sale.
    if (popup->sellCount > 0)
        popup->gameObject()->SetActive(true);
}

void TestManager::SellItem(int product_id, int count) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager || Relay::Delayed() || selling)
        return;
    if (Relay* relay = Relay::instance())
        relay->DelayInput();
    // Stays set until the answer arrives, so a second sale cannot start in between even after the
    // short input delay has run out. The callback clears it first, on acceptance and refusal
    // alike.
    selling = true;
    engine::Ref<TestManager> me = this;
    // The request runs on the data manager, not on this object, so it can outlive the room. The
    // callback therefore checks the Ref before touching anything here.
    manager->StartCoroutine(manager->CoSellProduct(product_id, count, [me, product_id](bool accepted) {
        TestManager* m = me.get();
        if (!m)
            return;
        m->selling = false;
        m->CloseSellPopup();
        // Refused: its reason is shown and storage stays as it was; lost: the room read again shows
        // what the server holds.
        if (!accepted)
            return;
        InventoryCtr* storage = m->inventoryCtr.get();
        if (storage && storage->gameObject()->activeSelf())
            storage->RefreshItem(product_id);
    }));
}

void TestManager::CloseSellPopup() {
    if (SellPopUp* popup = sellPopUp.get())
        popup->gameObject()->SetActive(false);
}

bool TestManager::StorageShown() const {
    const InventoryCtr* storage = inventoryCtr.get();
    return storage && storage->gameObject()->activeSelf();
}

// Answers whether a product is blocked at its position: true means it cannot be put down. A
// product without a master row, and the kinds singled out below, count as free because they take
// no floor cells here.
bool TestManager::CheckNodes(const p_myRoom_product& product) const {
    const r_myroom_product* row = MasterRow(product.product_id);
    if (!row)
        return false;
    switch (row->type_detail) {
        case 5:
        case 13:
        case 14:
        case 15:
        case 16:
        case 20:
            return false;
        default:
            break;
    }
    if (row->product_type == 5 || row->width < 1)
        return false;
    // Rotation swaps the sides. A product of width 3 and height 2 with is_rotate 1 is 2 across and
    // 3 down; at product_x 4 and product_y 5 it needs columns 4 and 5 and rows 5, 4 and 3.
    const int across = product.is_rotate == 1 ? row->height : row->width;
    const int down = product.is_rotate == 1 ? row->width : row->height;
    for (int i = 0; i < down; ++i) {
        for (int j = 0; j < across; ++j) {
            const int r = product.product_y - i;
            const int c = product.product_x + j;
            // A cell outside the grid counts as taken: nothing is put down there.
            if (r < 0 || c < 0 || static_cast<size_t>(r) >= themeGrid.size() ||
                static_cast<size_t>(c) >= themeGrid[static_cast<size_t>(r)].size())
                return true;
            if (themeGrid[static_cast<size_t>(r)][static_cast<size_t>(c)])
                return true;
        }
    }
    return false;
}

// Steps shared by both layouts: the producing products that stay mark their cells, the others leave
// the floor; then each theme row, by product id, takes the first free candidate of its product.
void TestManager::LayTheme(int theme_id, std::vector<ProductRef> candidates) {
    const GridManager* grid = GridManager::instance();
    const int rows = grid ? grid->numOfRows : 16;
    const int columns = grid ? grid->numOfColumns : 16;
    // The grid starts empty for each layout and is marked only by producing products that stay.
    // Theme pieces placed later do not mark it, so they are tested against those products and not
    // against one another.
    themeGrid.assign(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(columns), false));
    addList.clear();
    backList.clear();
    std::vector<ProductRef> free;
    // Walking backwards and inserting at the front leaves the free list in the candidates'
    // original order, so earlier candidates are used first. backList is appended to, so it ends up
    // in reverse order.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        p_myRoom_product& copy = **it;
        const r_myroom_product* row = MasterRow(copy.product_id);
        if (row && row->is_function == 1 && copy.is_location == floor) {
            const int across = copy.is_rotate == 1 ? row->height : row->width;
            const int down = copy.is_rotate == 1 ? row->width : row->height;
            for (int i = 0; i < down; ++i) {
                for (int j = 0; j < across; ++j) {
                    const int r = copy.product_y - i;
                    const int c = copy.product_x + j;
                    // Cells outside the grid are skipped when marking, which keeps the index valid
                    // for a product that reaches over the edge. CheckNodes treats such cells as
                    // taken by itself.
                    if (r >= 0 && c >= 0 && r < rows && c < columns)
                        themeGrid[static_cast<size_t>(r)][static_cast<size_t>(c)] = true;
                }
            }
            continue;
        }
        if (copy.is_location == floor)
            backList.push_back(copy);
        // Each remaining candidate starts out as stored. Those that no theme row takes keep
        // location 0, while backList already holds the copies that stood on this floor, with their
        // old location.
        copy.is_location = 0;
        free.insert(free.begin(), *it);
    }
    std::vector<r_myroom_product_theme> parts;
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        for (const r_myroom_product_theme& part : master->RefMyRoomProductTheme) {
            if (part.theme_id == theme_id)
                parts.push_back(part);
        }
    }
    // The stable sort keeps the table's order among rows for the same product, so which copy goes
    // to which place is the same on each run.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const r_myroom_product_theme& a, const r_myroom_product_theme& b) {
                         return a.product_id < b.product_id;
                     });
    std::vector<bool> taken(free.size(), false);
    for (const r_myroom_product_theme& part : parts) {
        size_t k = 0;
        while (k < free.size() && (taken[k] || free[k]->product_id != part.product_id))
            ++k;
        // No copy is left for this row, so its place stays empty. With three rows for a product
        // and two free copies, the first two rows are filled and the third is skipped.
        if (k == free.size())
            continue;
        // The copy is used up even if its place turns out to be blocked; the next row for the same
        // product then takes the next copy. A blocked owned copy stays in storage and is not
        // listed.
        taken[k] = true;
        p_myRoom_product& copy = *free[k];
        copy.product_x = part.product_x;
        copy.product_y = part.product_y;
        copy.is_rotate = part.is_rotate;
        if (!CheckNodes(copy)) {
            copy.is_location = floor;
            addList.push_back(copy);
        } else if (copy.product_uid == 0) {
            copy.is_location = 0;  // bought into storage
            addList.push_back(copy);
        }
    }
}

// Lays out the theme as it would be with every lacking piece bought, and leaves the needed and
// owned counts per product for CheckHaveProduct. The room's records are copied, so nothing in the
// room moves.
void TestManager::BuyThemeList(int theme_id) {
    themeNeedCount.clear();
    themeHaveCount.clear();
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        for (const r_myroom_product_theme& part : master->RefMyRoomProductTheme) {
            if (part.theme_id != theme_id)
                continue;
            // The first row for a product sets its need to 1 and counts the owned copies; each
            // later row only raises the need, so the owned copies are counted once.
            if (auto need = themeNeedCount.find(part.product_id); need != themeNeedCount.end()) {
                ++need->second;
                continue;
            }
            themeNeedCount[part.product_id] = 1;
            int owned = 0;
            for (const auto& [uid, record] : room_product_List)
                owned += record->product_id == part.product_id ? 1 : 0;
            themeHaveCount[part.product_id] = owned;
        }
    }
    std::vector<ProductRef> candidates;
    // Copies standing on another floor count as owned but are not candidates: they are neither
    // moved nor bought again. If 3 are needed and 2 are owned, one of them on another floor, one
    // new copy is added and only two places are filled.
    for (const auto& [uid, record] : room_product_List) {
        if (record->is_location == 0 || record->is_location == floor) {
            candidates.push_back(std::make_shared<p_myRoom_product>(*record));
        }
    }
    const engine::DateTime now = MyRoomEnvironment::Ins().ServerTime();
    for (const auto& [id, need] : themeNeedCount) {
        // Adds one new copy for each missing piece. Owning as many as needed, or more, gives zero
        // or a negative number and adds none.
        for (int n = need - themeHaveCount[id]; n > 0; --n) {
            candidates.push_back(std::make_shared<p_myRoom_product>(p_myRoom_product::NewCopy(id, now)));
        }
    }
    LayTheme(theme_id, std::move(candidates));
}

// The same layout with owned copies only, so lacking pieces leave their places empty. It replaces
// addList and backList but leaves the need and owned counts from BuyThemeList alone.
void TestManager::SetThemeList(int theme_id) {
    std::vector<ProductRef> candidates;
    for (const auto& [uid, record] : room_product_List) {
        if (record->is_location == 0 || record->is_location == floor) {
            candidates.push_back(std::make_shared<p_myRoom_product>(*record));
        }
    }
    LayTheme(theme_id, std::move(candidates));
}

// On true, addList holds the full layout. On false, the list of lacking pieces is offered and the
// layout is made again from owned copies, so addList no longer contains anything unbought.
bool TestManager::CheckHaveProduct(int theme_id) {
    BuyThemeList(theme_id);
    bool whole = true;
    for (const auto& [id, need] : themeNeedCount)
        whole = whole && themeHaveCount[id] >= need;
    if (whole)
        return true;
    if (MyRoomThemeBuyPopupCtr* popup = themeBuyPopup.get()) {
        engine::Ref<MyRoomThemeBuyPopupCtr> held = popup;
        // The callback opens the list again and passes no further callback, so it is not repeated.
        // It holds its own Ref because the popup may be gone by the time it runs.
        popup->BuyListPopupOpen(theme_id, false, [held, theme_id] {
            MyRoomThemeBuyPopupCtr* p = held.get();
            if (!p)
                return;
            p->BuyListPopupOpen(theme_id, false, nullptr);
            p->OnPopup();
        });
        popup->OnPopup();
    }
    SetThemeList(theme_id);
    return false;
}
