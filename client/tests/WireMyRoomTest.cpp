// MyRoom in the program's wiring: the quick-move bar's MyRoom button opens the room built from the
// development server's records; a tap on a producing product's bubble collects it and the reward
// popup shows what the server granted; a stored copy placed with the cursor's confirm stands on the
// floor as the server's reload has it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICamera.h"
#include "social/myroom/characters/TestChar.h"
#include "social/myroom/data/MyRoomDataManager.h"
#include "social/myroom/scene/GridManager.h"
#include "social/myroom/scene/MenuMain.h"
#include "social/myroom/scene/Relay.h"
#include "social/myroom/scene/StructureCreator.h"
#include "social/myroom/scene/StructureSelector.h"
#include "social/myroom/scene/TestManager.h"
#include "social/profile/ProfileRoomInput.h"
#include "units/UnitDataManager.h"

// Last: it defines names that clash with the player records.
#include <httplib.h>

namespace {

class WireMyRoomTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_GT(server.port(), 0);
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath(server.base_url());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        engine::PlayerPrefs::Store().DeleteAll();
        client_test::WireClient(engine());
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto loader = InitGameManager::Ins()->MakeLoader(buffer.str());
        while (loader->Step()) {
        }
        ASSERT_EQ(loader->state(), MasterDataLoader::State::Succeeded) << loader->errorMessage();
        UserDataManager::Ins()->player_uid = 7;
        UserDataManager::Ins()->userData.emplace();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }
    void Scenario(const std::string& names) {
        httplib::Client client("127.0.0.1", server.port());
        client.Put("/devserver/scenario", names, "text/plain");
    }
    // The lobby, with the account's content-open row from the server (MyRoom open).
    void Lobby() {
        UserDataManager* users = UserDataManager::Ins();
        bool refreshed = false;
        users->StartCoroutine(users->UpdateData([&refreshed] { refreshed = true; }));
        ASSERT_TRUE(StepUntil([&] { return refreshed; }));
        ASSERT_TRUE(users->ContentOpen() && users->ContentOpen()->my_room == 1);
        std::string error;
        ASSERT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
        SceneManager* scenes = SceneManager::Ins();
        scenes->s_currentScene = SceneManager::S_MAIN_SCENE;
        scenes->quickMoveSetPanel->SetActive(true);     // as the lobby shows it once it is ready
        scenes->server_Time = engine::DateTime::Now();  // as the start-up's network check sets it
        Step();
    }
    TestManager* EnterRoom() {
        Lobby();
        const std::string bar = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/";
        engine::UICamera::Tap(engine::GameObject::Find(bar + "MyRoom_Button_Obj/MyRoom_Button"));
        if (!StepUntil([] { return TestManager::instance() && TestManager::instance()->sceneDone; }))
            return nullptr;
        return TestManager::instance();
    }

    boot_test::DevServerProcess server{{"--scenario", "myroom"}};
};

// A press on a room button while the room still loads (its recommended rooms slow to come) is kept:
// once the room has loaded the visit window opens, as the press asked.
TEST_F(WireMyRoomTest, AVisitPressWhileTheRoomLoadsOpensTheWindowOnceItHasLoaded) {
    httplib::Client(std::string("127.0.0.1"), server.port())
        .Put("/devserver/fault", "slow:api/Friend/GetRecommendFriendEx", "text/plain");
    Lobby();
    const std::string bar = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/";
    engine::UICamera::Tap(engine::GameObject::Find(bar + "MyRoom_Button_Obj/MyRoom_Button"));
    const std::string button = "UI Root/AnchorCenter/RoomButtons/btn_visit";
    ASSERT_TRUE(StepUntil([&] {
        engine::GameObject* visit = engine::GameObject::Find(button);
        return TestManager::instance() && visit && visit->activeInHierarchy();
    }));
    Step(3);  // the room has started and binds its buttons; its load waits on the slow reply
    ASSERT_FALSE(TestManager::instance()->sceneDone) << "the press must come while the room loads";
    engine::UICamera::Tap(engine::GameObject::Find(button));
    ASSERT_TRUE(StepUntil([] { return TestManager::instance()->sceneDone; }));
    Step(2);
    engine::GameObject* window =
        engine::kit::Child(engine::GameObject::Find("UI Root/AnchorCenter"), "VisitWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(MenuMain::isOpenSki);
}

TEST_F(WireMyRoomTest, TheBarsButtonOpensTheRoomAndABubbleHarvestsItsProduct) {
    TestManager* room = EnterRoom();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(SceneManager::Ins()->s_currentScene, SceneManager::S_MYROOM_SCENE);
    StructureCreator* creator = room->structureCreatorObj.get();
    ASSERT_NE(creator, nullptr);
    // The oven, the garden and the water wheel, with the scenario's birdcage and fireplace.
    EXPECT_EQ(creator->Products().size(), 5u);
    StructureSelector* oven = creator->Find(101);
    ASSERT_NE(oven, nullptr);
    ASSERT_TRUE(oven->resourceBubble->activeSelf()) << "150 minutes of a 5-a-tick oven";
    EXPECT_EQ(oven->resourceski, 10);

    engine::UICamera::Tap(oven->resourceBubble);
    engine::GameObject* popup = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        popup = engine::GameObject::Find("UI Root/AnchorCenter/PF_RewardPopup");
        return popup && popup->activeInHierarchy();
    }));
    EXPECT_EQ(oven->resourceski, 0);
    EXPECT_FALSE(oven->resourceBubble->activeSelf());
}

TEST_F(WireMyRoomTest, TheEquipmentGachaOverTheRoomSilencesItsCharactersUntilItCloses) {
    TestManager* room = EnterRoom();
    ASSERT_NE(room, nullptr);
    std::vector<TestChar*> shown;
    for (const auto& ref : room->_myRoomCharObj) {
        if (TestChar* character = ref.get(); character && character->gameObject()->activeSelf())
            shown.push_back(character);
    }
    ASSERT_FALSE(shown.empty()) << "the server's room seats characters";
    for (TestChar* character : shown)
        ASSERT_TRUE(character->Behaving());
    const std::string bar = "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/";
    engine::UICamera::Tap(engine::GameObject::Find(bar + "Equ_Gacha_Button_Obj/Equ_Gacha_Button"));
    Step(2);
    for (TestChar* character : shown)
        EXPECT_FALSE(character->Behaving()) << "muted under the gacha";
    ASSERT_TRUE(QuickMoveHooks::Ins().myRoomCharacterMute) << "the gacha's close calls it too";
    QuickMoveHooks::Ins().myRoomCharacterMute(false);
    for (TestChar* character : shown)
        EXPECT_TRUE(character->Behaving()) << "back to their loop";
}

// The road's gift: the room menu's gift window, its first gift's present button, a touch on the
// character by its name (as the client's --press makes it), and the present popup's button; the reply
// is the unit given, and the room's buttons are back once the effect has played.
TEST_F(WireMyRoomTest, AGiftIsGivenToTheCharacterTouchedByName) {
    TestManager* room = EnterRoom();
    ASSERT_NE(room, nullptr);
    const std::string anchor = "UI Root/AnchorCenter/";
    ASSERT_TRUE(PressAt(anchor + "RoomButtons/btn_menu"));
    RunSeconds(0.5);
    ASSERT_TRUE(PressAt(anchor + "MyRoomMenu/Background/ButtonGift"));
    RunSeconds(0.5);
    ASSERT_TRUE(PressAt("UI Root/Window/Gift/Background/Scroll View/Grid/PF_MyRoomGiftItem/PresentButton"))
        << "the scenario's gift is a room gift";
    RunSeconds(0.5);
    ASSERT_TRUE(PressAt("UI Root/RoomChar_5001")) << "the character of unit 5001 stands in the room";
    RunSeconds(0.5);
    ASSERT_TRUE(PressAt("UI Root/Window/GiftPop/Background/PresentButton"));
    // A hidden object is found by no path: the popup is gone once the present is made.
    ASSERT_TRUE(StepUntil([] { return !engine::GameObject::Find("UI Root/Window/GiftPop"); }));
    const p_unit* given = UnitDataManager::Ins()->GetUnitData(5001);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->unit_id, 111001) << "the reply is the unit given";
    EXPECT_EQ(given->affinity, 40) << "one bouquet";
    RunSeconds(3);
    EXPECT_TRUE(room->roomMenu->activeSelf()) << "the room's buttons are back";
    EXPECT_FALSE(Relay::Paused());
}

TEST_F(WireMyRoomTest, AStoredCopyPlacedWithTheConfirmStandsWhereTheServerHasIt) {
    TestManager* room = EnterRoom();
    ASSERT_NE(room, nullptr);
    StructureCreator* creator = room->structureCreatorObj.get();
    ASSERT_EQ(room->room_product_List.at(103)->is_location, 0) << "the sofa is stored";
    MyRoomDataManager::Ins()->StorageGagu(103, room->floor);  // the storage window's placement
    ASSERT_NE(creator->selectedStructure.get(), nullptr);
    creator->MoveSelectedTo(12, 12);
    Scenario("myroom,myroom_placed");  // the room as the server holds it once the sofa stands
    std::vector<std::string> ended;
    auto before = ServerCallHooks::Ins().ended;
    ServerCallHooks::Ins().ended = [&ended, before](const ServerCall& call, const ServerCallResult& result) {
        ended.push_back(call.path);
        if (before)
            before(call, result);
    };
    const ProductRef shown = room->room_product_List.at(103);
    engine::UICamera::Tap(engine::GameObject::Find("GameManager/PlaceMenu/OK"));
    ASSERT_TRUE(StepUntil([&] { return ended.size() >= 2; }));
    ServerCallHooks::Ins().ended = before;
    EXPECT_EQ(ended, (std::vector<std::string>{"api/MyRoom/SetPlayerMyRoomShopDataEX",
                                               "api/MyRoom/GetPlayerMyRoomShopDataEX"}));
    const ProductRef reloaded = room->room_product_List.at(103);
    EXPECT_NE(reloaded, shown) << "the records come from the reload";
    EXPECT_EQ(reloaded->is_location, 1);
    EXPECT_EQ(reloaded->product_x, 12);
    EXPECT_EQ(reloaded->product_y, 12);
    StructureSelector* sofa = creator->Find(103);
    ASSERT_NE(sofa, nullptr);
    EXPECT_TRUE(GridManager::instance()->structureNodes[12][12]);
    EXPECT_EQ(creator->selectedStructure.get(), nullptr);
}

TEST_F(WireMyRoomTest, ACopyPlacedFromTheShopIsBoughtWhereItStandsAndTheReloadListsIt) {
    TestManager* room = EnterRoom();
    ASSERT_NE(room, nullptr);
    engine::UICamera::Tap(engine::GameObject::Find("UI Root/AnchorCenter/RoomButtons/btn_shop"));
    Step(2);
    engine::GameObject* shop = engine::GameObject::Find("UI Root/AnchorCenter/MRShop");
    ASSERT_TRUE(shop && shop->activeInHierarchy());
    EXPECT_TRUE(Relay::Paused()) << "the room ignores touches behind the shop";
    engine::UICamera::Tap(engine::kit::Child(shop, "TopTab/Tab2"));
    engine::UICamera::Tap(
        engine::kit::Child(shop, "Scroll View/Grid/PF_MyRoom_Shop_List(Clone)/normalUI/buttonLocateNormal"));
    Step(2);
    EXPECT_FALSE(shop->activeSelf()) << "the shop steps aside for the placement";
    std::vector<std::string> ended;
    auto before = ServerCallHooks::Ins().ended;
    ServerCallHooks::Ins().ended = [&ended, before](const ServerCall& call, const ServerCallResult& result) {
        ended.push_back(call.path);
        if (before)
            before(call, result);
    };
    engine::UICamera::Tap(engine::GameObject::Find("GameManager/PlaceMenu/OK"));
    Step(2);
    engine::UICamera::Tap(engine::GameObject::Find("UI Root/AnchorCenter/BuyPopUp/LocateBuy/BuyBtn"));
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("GameManager/Product_9001") != nullptr; }))
        << "the purchase ends";
    Step(5);
    ServerCallHooks::Ins().ended = before;
    ASSERT_GE(ended.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(ended.begin(), ended.begin() + 2),
              (std::vector<std::string>{"api/MyRoom/SetPlayerMyRoomShopDataEX",
                                        "api/MyRoom/GetPlayerMyRoomShopDataEX"}));
    ASSERT_EQ(room->room_product_List.count(9001), 1u) << "the room's reload lists the bought copy";
    EXPECT_EQ(room->room_product_List.at(9001)->product_id, 51050101);
    EXPECT_EQ(room->room_product_List.at(9001)->is_location, 1);
    engine::GameObject* notice = engine::GameObject::Find("UI Root/AnchorCenter/TradePopUp");
    ASSERT_TRUE(notice && notice->activeSelf()) << "the purchase notice";
    engine::UICamera::Tap(engine::kit::Child(notice, "BlackBackGround"));
    Step(2);
    EXPECT_TRUE(shop->activeSelf()) << "the shop is back";
    engine::UICamera::Tap(engine::kit::Child(shop, "CloseBtn"));
    RunSeconds(0.2);
    EXPECT_FALSE(Relay::Paused());
    EXPECT_TRUE(room->roomMenu->activeSelf());
}

TEST_F(WireMyRoomTest, TheMenuButtonOpensTheRoomMenuWhichSaysWhatIsNotReadyAndClosesOnItsBackground) {
    TestManager* room = EnterRoom();
    ASSERT_NE(room, nullptr);
    engine::GameObject* menu =
        engine::kit::Child(engine::GameObject::Find("UI Root"), "AnchorCenter/MyRoomMenu");
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->activeSelf());
    engine::UICamera::Tap(engine::GameObject::Find("UI Root/AnchorCenter/RoomButtons/btn_menu"));
    Step(5);
    ASSERT_TRUE(menu->activeSelf());
    EXPECT_TRUE(Relay::Paused()) << "the room ignores touches behind the menu";
    EXPECT_FALSE(room->roomMenu->activeSelf()) << "the room's buttons step aside";

    engine::UICamera::Tap(engine::kit::Child(menu, "Background/ButtonOption"));
    RunSeconds(0.5);
    EXPECT_TRUE(menu->activeSelf()) << "a feature not open yet only says so";

    engine::UICamera::Tap(engine::kit::Child(menu, "BGCollider"));
    RunSeconds(0.5);
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_FALSE(Relay::Paused());
    EXPECT_TRUE(room->roomMenu->activeSelf());
}

// The bar's menu popup opened over the room holds the room's touches and gives them back when it
// closes; a pause the room already had stays. Nothing filled the room's side before.
TEST_F(WireMyRoomTest, TheBarsMenuPopupHoldsTheRoomsTouchesWhileItShows) {
    TestManager* room = EnterRoom();
    ASSERT_NE(room, nullptr);
    engine::GameObject* plate = engine::GameObject::Find(
        "_SceneManager/pf_SceneManagerRoot(Clone)/AnchorButtom/QuickMoveSet/Menu_Button_Obj/Plate");
    ASSERT_NE(plate, nullptr);
    for (bool pausedBefore : {false, true}) {
        Relay::SetPause(pausedBefore);
        engine::UICamera::Tap(plate);
        Step();
        engine::GameObject* menu = engine::GameObject::Find("pf_Menu_Popup(Clone)");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(Relay::Paused()) << pausedBefore;
        engine::Object::Destroy(menu);
        Step(2);
        EXPECT_EQ(Relay::Paused(), pausedBefore);
    }
    Relay::SetPause(false);
}

// The profile holds the running room's touches through the switch the wiring hands it: it sees the
// room's pause and sets it.
TEST_F(WireMyRoomTest, TheProfileReachesTheRunningRoomsTouchSwitch) {
    ASSERT_NE(EnterRoom(), nullptr);
    const ProfileRoomInput& input = ProfileRoomInput::Ins();
    ASSERT_TRUE(input.Stands());
    for (bool paused : {true, false}) {
        Relay::SetPause(paused);
        EXPECT_EQ(input.Paused(), paused);
        input.SetPaused(!paused);
        EXPECT_EQ(Relay::Paused(), !paused);
    }
    Relay::SetPause(false);
}

}  // namespace

// The running room's windows are the scene's own panels: the visit button opens the visit window,
// whose close returns the room to the player; the view button shows the room alone until the back key.
TEST_F(WireMyRoomTest, TheRoomsWindowsAndViewButtonAreTheScenesOwn) {
    TestManager* room = EnterRoom();
    ASSERT_NE(room, nullptr);
    MenuMain* menu = engine::GameObject::FindObjectOfType<MenuMain>(true);
    ASSERT_NE(menu, nullptr);
    // The windows are hidden until opened: found below the root.
    engine::GameObject* center = engine::GameObject::Find("UI Root/AnchorCenter");
    ASSERT_NE(center, nullptr);
    engine::GameObject* visit = engine::kit::Child(center, "VisitWindow");
    ASSERT_NE(visit, nullptr);
    ASSERT_GT(menu->Panels.size(), static_cast<size_t>(MenuMain::kVisitWindow));
    EXPECT_EQ(menu->Panels[static_cast<size_t>(MenuMain::kVisitWindow)].get(), visit);
    EXPECT_EQ(menu->Panels[8].get(), engine::kit::Child(center, "Board"));
    EXPECT_EQ(menu->Panels[0].get(), engine::kit::Child(center, "MyRoomMenu"));
    Step(20);
    engine::UICamera::Tap(engine::GameObject::Find("UI Root/AnchorCenter/RoomButtons/btn_visit"));
    ASSERT_TRUE(visit->activeSelf());
    EXPECT_TRUE(MenuMain::isOpenSki);
    engine::UICamera::Tap(engine::kit::Child(visit, "CloseBtn"));
    EXPECT_FALSE(visit->activeSelf());
    EXPECT_FALSE(MenuMain::isOpenSki);
    EXPECT_FALSE(Relay::Paused());

    Step(20);
    ASSERT_EQ(room->viewBtnObj.get(), engine::GameObject::Find("UI Root/AnchorCenter/btn_view"));
    engine::UICamera::Tap(room->viewBtnObj.get());
    EXPECT_TRUE(menu->viewMode);
    EXPECT_FALSE(room->floor_panel->activeSelf());
    ASSERT_FALSE(SceneManager::Ins()->BackButtonList.empty());
    Step(20);
    SceneManager::Ins()->BackButtonList.back().run(nullptr);  // the back key
    EXPECT_FALSE(menu->viewMode);
    EXPECT_TRUE(room->floor_panel->activeSelf());
}
