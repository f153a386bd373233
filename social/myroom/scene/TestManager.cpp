#include "social/myroom/scene/TestManager.h"

#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/ui/EventDelegate.h"
#include "engine/ui/UIButton.h"
#include "social/guild/GuildDataManager.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/data/MyRoomEnvironment.h"
#include "social/myroom/scene/CameraController.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/MyRoomMenuCtr.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/StructureDetailInfo.h"
#include "social/myroom/scene/UpgradePopUp.h"
#include "social/myroom/windows/MyRoomBoardCtr.h"
#include "social/myroom/windows/VisitWindowCtr.h"

namespace {

constexpr int kButtonSound = 922001;
constexpr int kPopupSound = 922012;

engine::Ref<TestManager>& Stored() {
    static engine::Ref<TestManager> stored;
    return stored;
}

std::string Numbered(int n) { return TextTranslator::GetText("MR_POPUP_MSG_" + std::to_string(n)); }

}  // namespace

TestManager* TestManager::instance() {
    TestManager* held = Stored().get();
    return held && !held->destroyPending() ? held : nullptr;
}

void TestManager::Awake() {
    if (instance()) return;
    Stored() = this;
    if (!structureCreatorObj.get()) structureCreatorObj = engine::GameObject::FindObjectOfType<StructureCreator>(true);
    if (!cameraController.get()) cameraController = engine::GameObject::FindObjectOfType<CameraController>(true);
    if (GridManager* grid = GridManager::instance()) grid->CreateNodeGrid();
    engine::GameObject* popup = engine::FindChild(gameObject(), "UpgradePopUp");
    if (!popup) popup = engine::GameObject::Create("UpgradePopUp", transform());
    upgradePopUp = popup->GetComponent<UpgradePopUp>() ? popup->GetComponent<UpgradePopUp>()
                                                       : popup->AddComponent<UpgradePopUp>();
    popup->SetActive(false);
    for (auto [name, ref] : {std::pair{"normalDetail", &normalDetail}, std::pair{"resourceDetail", &resourceDetail}}) {
        engine::GameObject* go = engine::FindChild(gameObject(), name);
        if (!go) go = engine::GameObject::Create(name, transform());
        auto* detail = go->GetComponent<StructureDetailInfo>();
        *ref = detail ? detail : go->AddComponent<StructureDetailInfo>();
        go->SetActive(false);
    }
    floor = 1;
}

void TestManager::OnDestroy() {
    if (Stored().get() == this) Stored() = nullptr;
    BaseCreator::touched = false;
    MenuMain::isOpenSki = false;
}

void TestManager::Start() {
    if (instance() != this) return;
    // The room's buttons: collect everything, and store the floor's products.
    engine::Ref<TestManager> me = this;
    if (auto* button = engine::FindChildComponent<engine::UIButton>(engine::GameObject::Find("UI Root"),
                                                                     "AnchorCenter/RoomButtons/btn_storage")) {
        engine::EventDelegate::Set(button->onClick, [me](engine::GameObject*) {
            TestManager* m = me.get();
            if (!m || Relay::Delayed() || Relay::Paused() || !m->structureCreatorObj.get()) return;
            m->PlayBtnSound();
            m->structureCreatorObj->AllHarvest();
        });
    }
    if (auto* button = engine::FindChildComponent<engine::UIButton>(engine::GameObject::Find("UI Root"),
                                                                     "AnchorCenter/RoomButtons/btn_allStorage")) {
        engine::EventDelegate::Set(button->onClick, [me](engine::GameObject*) {
            TestManager* m = me.get();
            if (!m || Relay::Delayed() || Relay::Paused() || !m->structureCreatorObj.get()) return;
            m->structureCreatorObj->AllStorageBtn();
        });
    }
    engine::GameObject* ui = engine::GameObject::Find("UI Root");
    if (ui) {
        roomMenu = engine::FindChild(ui, "AnchorCenter/RoomButtons");
        floor_panel = engine::FindChild(ui, "AnchorCenter/floor_panel");
        if (engine::GameObject* menu = engine::FindChild(ui, "AnchorCenter/MyRoomMenu")) {
            MyRoomMenuCtr* ctr = menu->GetComponent<MyRoomMenuCtr>();
            if (ctr) ctr->structureCreator = structureCreatorObj.get();
            menuCtr = ctr;
        }
    }
    if (auto* button = engine::FindChildComponent<engine::UIButton>(ui, "AnchorCenter/RoomButtons/btn_menu")) {
        engine::EventDelegate::Set(button->onClick, [me](engine::GameObject*) {
            TestManager* m = me.get();
            if (!m || MenuMain::isOpenSki || Relay::Delayed() || Relay::Paused() || !m->menuCtr.get()) return;
            m->PlayBtnSound();
            m->OffUIBtn();
            m->menuCtr->OpenMenu();
        });
    }
    for (int n = 1; n <= 3; ++n) {
        auto* tab = engine::FindChildComponent<engine::UIButton>(engine::GameObject::Find("UI Root"),
                                                                  "AnchorCenter/floor_panel/" + std::to_string(n));
        if (!tab) continue;
        engine::EventDelegate::Set(tab->onClick, [me, n](engine::GameObject*) {
            if (TestManager* m = me.get()) m->OnFloorButton(n);
        });
    }
    BindVisitObjects();
    StartCoroutine(StartUp());
}

void TestManager::OnFloorButton(int n) {
    MyRoomEnvironment::Ins().Sound(kButtonSound);
    if (n == floor || !roomBuilt) return;
    StopCoroutine("CoChangeFloor");
    StartCoroutine("CoChangeFloor", CoChangeFloor(n));
}

engine::Routine TestManager::CoChangeFloor(int n) {
    Relay::SetPause(true);
    co_await engine::WaitForSeconds{1.0f};  // the short loading screen
    ChangeFloor(n);
    Relay::SetPause(false);
    co_await engine::WaitForSeconds{0.6f};
    OkPopUP(25);
}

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
    if (manager) co_await manager->GetMyRoomData(MyRoom);
    if (env.refreshBadge) env.refreshBadge();
    // The visit window's guild member tab lists them.
    if (GuildDataManager* guild = GuildDataManager::Ins()) {
        engine::Routine members = guild->Get_p_guild_member();
        co_await std::move(members);
    }
    if (manager) {
        engine::Routine recommended = manager->GetRecommendList();
        co_await std::move(recommended);
    }
    if (VisitWindowCtr* window = visitWindow.get()) window->InitData();
    if (StructureCreator* creator = structureCreatorObj.get()) creator->InitializeComponents();
    CheckProductBuyCount();
    co_await MyRoomCreate();
    sceneDone = true;
    if (SceneManager* sm = engine::Singleton<SceneManager>::Existing()) sm->CompleteToLoadScene();
}

void TestManager::InitRefData() {
    CheckProductBuyCount();
    ref_myroom_product_level_data.clear();
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        ref_myroom_product_level_data = master->RefMyRoomProductLevel;
    }
    room_product_List.clear();
}

bool TestManager::CheckMyRoom() const { return MyRoom == MyRoomEnvironment::Ins().PlayerUid(); }

void TestManager::CheckProductBuyCount() {
    ref_myroom_product_data.clear();
    if (const InitGameManager* master = engine::Singleton<InitGameManager>::Existing()) {
        ref_myroom_product_data = master->RefMyRoomProduct;
    }
    for (const auto& [uid, record] : room_product_List) {
        auto row = ref_myroom_product_data.find(record->product_id);
        if (row == ref_myroom_product_data.end()) {
            engine::Debug::Log("TestManager " + std::to_string(record->product_id));
            continue;
        }
        row->second.buy_count -= 1;
    }
}

const r_myroom_product_level* TestManager::GetReward(int product_id, int level) const {
    for (const r_myroom_product_level& row : ref_myroom_product_level_data) {
        if (row.product_id == product_id && row.product_level == level) return &row;
    }
    return nullptr;
}

const r_myroom_product* TestManager::MasterRow(int product_id) const {
    auto found = ref_myroom_product_data.find(product_id);
    return found == ref_myroom_product_data.end() ? nullptr : &found->second;
}

std::string TestManager::MessageText(int code) const {
    switch (code) {
        case 3:
        case 22:
            return "";
        case 7:
            return f_nick + Numbered(6);  // the visited player's nickname, then the text
        case 10: return Numbered(9);
        case 11: return Numbered(10);
        case 12: return Numbered(11);
        case 15: return Numbered(14);
        case 21: return Numbered(28);
        case 23: return Numbered(29);
        case 24: return Numbered(30);
        case 25: return std::to_string(floor) + Numbered(26);
        case 26: return TextTranslator::GetText("MYROOM_RELEASE_CHAR");
        case 27: return TextTranslator::GetText("MYROOM_CHANGE_CHAR");
        default:
            if (code < 1 || code > 33 || (code >= 28 && code <= 31)) return "";
            return Numbered(code - 1);
    }
}

void TestManager::CloseMessage() {
    MyRoomEnvironment::Ins().Sound(kButtonSound);
    if (Relay* relay = Relay::instance()) relay->DelayInput();
    Relay::SetPause(false);
}

void TestManager::OkPopUP(int code, std::function<void()> action) {
    if (!sceneDone || !roomReady) return;
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    engine::Ref<TestManager> me = this;
    if (code == 3 || code == 22) {
        Relay::SetPause(true);
        if (env.goShopQuestion) {
            env.goShopQuestion([me] {
                if (me.get()) Relay::SetPause(false);
            });
        } else {
            Relay::SetPause(false);
        }
        if (code == 3 && action) action();
        return;
    }
    const std::string text = MessageText(code);
    // A code that shows nothing leaves the room's input as it was: no popup would lift a pause.
    if (text.empty() || !env.touchPopup) return;
    Relay::SetPause(true);
    const bool withClose = !(code == 10 || code == 11 || code == 12 || code == 15);
    if (withClose) env.Sound(kPopupSound);
    env.touchPopup(text, [me] {
        if (TestManager* m = me.get()) m->CloseMessage();
    });
}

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
    if (!env.rewardPopup) return;
    std::vector<std::pair<int, int>> list(rewards.begin(), rewards.end());
    Relay::SetPause(true);
    env.rewardPopup(list, [] { Relay::SetPause(false); });
}

void TestManager::PlayBtnSound() {
    Relay* relay = Relay::instance();
    if ((relay && relay->soundDelay) || !sceneDone) return;
    if (relay) relay->DelayInput2();
    MyRoomEnvironment::Ins().Sound(kButtonSound);
}

void TestManager::OnDetailInfo(const r_myroom_product& row, const p_myRoom_product* owned) {
    if (Relay* relay = Relay::instance()) relay->DelayInput();
    PlayBtnSound();
    const r_myroom_product_level* last = nullptr;
    for (const r_myroom_product_level& level : ref_myroom_product_level_data) {
        if (level.product_id == row.product_id && (!last || level.product_level > last->product_level)) last = &level;
    }
    StructureDetailInfo* detail = nullptr;
    if (row.is_function == 1 && last) {
        detail = resourceDetail.get();
        if (detail && owned) detail->InitData(row, *last, *owned);
        if (detail && !owned) detail->InitData(row, *last);
    } else {
        detail = normalDetail.get();
        if (detail) detail->InitData(row);
    }
    if (!detail) return;
    Relay::SetPause(true);
    detail->gameObject()->SetActive(true);
}

void TestManager::CloseDetailInfo() {
    if (Relay::Delayed()) return;
    if (Relay* relay = Relay::instance()) relay->DelayInput();
    PlayBtnSound();
    Relay::SetPause(false);
    for (StructureDetailInfo* detail : {normalDetail.get(), resourceDetail.get()}) {
        if (detail) detail->gameObject()->SetActive(false);
    }
}

std::string TestManager::SetUpgradeTimeTxt(engine::TimeSpan span) {
    std::string out;
    if (span.TotalDays() > 1) out += std::to_string(span.Days()) + TextTranslator::GetText("COMMON_DAY") + " ";
    if (span.TotalHours() > 1) out += std::to_string(span.Hours()) + TextTranslator::GetText("COMMON_HOUR") + " ";
    if (span.TotalMinutes() > 1) {
        out += std::to_string(span.Minutes()) + TextTranslator::GetText("COMMON_MINUTE") + " ";
    }
    if (span.TotalSeconds() > 1) out += std::to_string(span.Seconds()) + TextTranslator::GetText("COMMON_SECOND");
    return out;
}

StructureSelector* TestManager::GetStructurePos(int row, int column) const {
    StructureCreator* creator = structureCreatorObj.get();
    if (!creator) return nullptr;
    for (StructureSelector* s : creator->Products()) {
        if (s->IsRug()) continue;
        if (s->iRow >= row && row > s->iRow - s->size_y && s->jCol <= column && column < s->jCol + s->size_x) return s;
    }
    return nullptr;
}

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
        if (go) go->SetActive(shown);
    }
}

void TestManager::SetFloor(int id) { floor_id = id < 0 ? origin_floor_id : id; }
void TestManager::SetWall(int id) { wall_id = id < 1 ? origin_wall_id : id; }
void TestManager::ChangeBG() {
    if (bg_id == 2) bg_id = 51020308;
}

engine::Routine TestManager::MyRoomCreate() {
    MyRoomEnvironment& env = MyRoomEnvironment::Ins();
    StructureCreator* creator = structureCreatorObj.get();
    if (MyRoom != env.PlayerUid()) {
        MenuMain::isOpenSki = true;
        if (creator) creator->AllDeleteStructure();
        OnUIBtn();
        ShowVisitButtons(false);
    }
    if (roomReady) ResetBackKeys();
    if (MyRoomBoardCtr* board = myRoomBoardWindow.get()) board->SetTitle();
    lastRandomVisitUid = 0;
    if (CameraController* camera = cameraController.get()) camera->ResetCameraPos();
    floor = 1;
    MyRoom = env.PlayerUid();
    floor_id = origin_floor_id = DefaultFloorId;
    wall_id = origin_wall_id = DefaultWallId;
    bg_id = origin_bg_id = DefaultBgId;
    if (MyRoomDataManager* manager = MyRoomDataManager::Ins()) co_await manager->GetMyRoomData(MyRoom);
    engine::Routine guestbook = CoLoadChatList();
    co_await std::move(guestbook);
    MyRoomBoardCtr* board = myRoomBoardWindow.get();
    if (board && board->gameObject()->activeSelf()) board->CloseWindow();
    co_await engine::WaitUntil([this] {
        StructureCreator* c = structureCreatorObj.get();
        return !c || c->initCreator;
    });
    creator = structureCreatorObj.get();
    if (creator) {
        creator->AllDeleteStructure();
        creator->InitStructure();
    }
    MenuMain::isOpenSki = false;
    roomBuilt = true;
}

void TestManager::ChangeFloor(int n) {
    if (n == floor || n < 1 || n > 3) return;
    floor = n;
    floor_id = DefaultFloorId;
    wall_id = DefaultWallId;
    bg_id = DefaultBgId;
    MenuMain::isOpenSki = true;
    if (CameraController* camera = cameraController.get()) camera->ResetCameraPos();
    if (StructureCreator* creator = structureCreatorObj.get()) {
        creator->AllDeleteStructure();
        creator->InitStructure();
    }
    MenuMain::isOpenSki = false;
}

engine::Routine TestManager::ChangeTheme(int theme_id) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    const InitGameManager* master = engine::Singleton<InitGameManager>::Existing();
    if (!manager || !master) co_return;
    roomReady = false;
    // The owned copies the theme places, each taking one theme row's cell.
    std::vector<p_myRoom_product> placed;
    std::vector<int> used;
    for (const r_myroom_product_theme& row : master->RefMyRoomProductTheme) {
        if (row.theme_id != theme_id) continue;
        for (const auto& [uid, record] : room_product_List) {
            if (record->product_id != row.product_id || std::find(used.begin(), used.end(), uid) != used.end()) continue;
            used.push_back(uid);
            p_myRoom_product copy = *record;
            copy.product_x = row.product_x;
            copy.product_y = row.product_y;
            copy.is_rotate = row.is_rotate;
            copy.is_location = floor;
            placed.push_back(copy);
            break;
        }
    }
    bool cleared = false;
    co_await manager->InventoryMyRoomProduct(floor, [&cleared](bool accepted) { cleared = accepted; });
    bool located = false;
    // A refused step ends the change: nothing more is sent on its behalf.
    if (cleared) co_await manager->LocateMyRoomProduct(theme_id, placed, [&located](bool accepted) { located = accepted; });
    if (cleared) {
        // The server has changed the floor: the room shows what it now holds.
        MyRoomEnvironment& env = MyRoomEnvironment::Ins();
        if (located && env.updateData) co_await env.updateData();
        co_await manager->GetMyRoomData(MyRoomEnvironment::Ins().PlayerUid());
        CheckProductBuyCount();
        if (StructureCreator* creator = structureCreatorObj.get()) {
            creator->AllDeleteStructure();
            creator->InitStructure();
        }
    }
    roomReady = true;
}

void TestManager::BuyItemLotate(int product_id, StructureSelector* product) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager || !product) return;
    manager->StartCoroutine(manager->SetPlayerMyRoomShopData(0, product_id, 1, product->jCol, product->iRow, floor,
                                                             product->data->is_rotate, product));
}

void TestManager::BuyStorate(int product_id) {
    MyRoomDataManager* manager = MyRoomDataManager::Ins();
    if (!manager) return;
    manager->RequestSetPlayerMyRoomShopData(0, product_id, 1, 0, 0, 0, 0, {});
}
