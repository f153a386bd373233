// The lobby in the program's wiring: its hooks read the unit and exploration managers, its top bar
// sits on the scene root, and the scene manager's calls into the lobby reach the lobby page.
// Named to run after TranscriptTest, which needs the class registry still empty of the game classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "app/tutorial/TutorialPopupCtr.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/DungeonLists.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "client/GameWiring.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "world/explore/ExploreDataManager.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MissionDataManager.h"

namespace {

class LobbyWiringTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        // Nothing listens there: the lobby's synchronisation ends on a transport error.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        client_test::WireClient(engine());
        // No network check either: it would wait for a server; nor a retry popup: the lost
        // synchronisation is not offered again.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
        ServerCallHooks::Ins().retry_popup = {};
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        csLoadMainPage::release();
        ServerCallHooks::Ins() = hooks_;
        EngineFixture::TearDown();
        Define::shutdown();
    }
    // A signed-in player with an empty account record, as the title hands over to the lobby.
    static UserDataManager* SignIn() {
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 7;
        users->userData.emplace();
        return users;
    }
    // The main scene loaded and its lobby page ready; null, with the reason failed, otherwise.
    csLoadMainPage* LoadLobby() {
        std::string error;
        if (!engine().scenes().LoadSceneNow("MainScene", &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        csLoadMainPage* page = csLoadMainPage::Ins();
        if (!page || !StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; })) {
            ADD_FAILURE() << "the lobby page is not ready";
            return nullptr;
        }
        return page;
    }
    ServerCallHooks hooks_;
};

TEST_F(LobbyWiringTest, TheLobbyReadsTheUnitAndExplorationManagers) {
    UnitDataManager* units = UnitDataManager::Ins();
    ASSERT_NE(units, nullptr);
    p_unit first;
    first.unit_uid = 5001;
    first.unit_id = 111010;
    p_unit second;
    second.unit_uid = 5002;
    second.unit_id = 111020;
    second.cavalier = 1;
    units->p_Unit_List = {first, second};
    p_deck deck;
    deck.deck_type = 1;
    deck.deck_no = 1;
    deck.slot = {0, 5002, 0, 0, 0};
    units->player_MainDeckList = {deck};
    units->p_Main_Unit.emplace();
    units->p_Main_Unit->unit1_uid = 5001;

    const lobby::LobbyServices& services = lobby::Services();
    ASSERT_TRUE(services.mainDeckSlots && services.ownedUnit && services.mainUnit1Uid &&
                services.ownsCavalier);
    EXPECT_EQ(services.mainDeckSlots(), (std::vector<int>{0, 5002, 0, 0, 0}));
    EXPECT_EQ(services.mainUnit1Uid(), 5001);
    ASSERT_TRUE(services.ownedUnit(5002).has_value());
    EXPECT_EQ(services.ownedUnit(5002)->unit_id, 111020);
    EXPECT_FALSE(services.ownedUnit(42).has_value());
    EXPECT_TRUE(services.ownsCavalier(111020));
    EXPECT_FALSE(services.ownsCavalier(111010));
    // Another main deck number is another deck.
    engine::PlayerPrefs::SetInt("Current_deck_no", 2);
    EXPECT_TRUE(services.mainDeckSlots().empty());
    engine::PlayerPrefs::DeleteKey("Current_deck_no");

    ExploreDataManager* explore = ExploreDataManager::Ins();
    ASSERT_NE(explore, nullptr);
    p_daily_quest daily;
    daily.quest_count[0] = 2;
    explore->data_p_daily_quest = daily;
    ASSERT_TRUE(services.dailyQuest);
    ASSERT_TRUE(services.dailyQuest().has_value());
    EXPECT_EQ(services.dailyQuest()->quest_count[0], 2);
    EXPECT_NE(Topinfo_Moonkindle_Ctr::Get(), nullptr);
}

TEST_F(LobbyWiringTest, TheSceneManagersJumpReachesTheLobbyPage) {
    SignIn();
    csLoadMainPage* page = LoadLobby();
    ASSERT_NE(page, nullptr);
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_TRUE(scenes->hooks.lobbyAction);
    scenes->hooks.lobbyAction("OpenGateAction");
    EXPECT_TRUE(page->isSubPageOpen);
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "CloseGatePage");
}

// A character story battle leaves its type and unit on the battle record; the lobby's start-up clears
// them, or the next main-story victory would be posted as a story-book one, without its stars.
TEST_F(LobbyWiringTest, TheStartUpClearsTheLastBattlesStoryHandOver) {
    SignIn();
    BattleDataManager* battle = BattleDataManager::Ins();
    ASSERT_NE(battle, nullptr);
    battle->s_Type = BattleDataManager::StoryType::CHARACTER;
    battle->storyUnit.emplace();
    battle->storyUnit->unit_uid = 5001;
    csLoadMainPage* page = LoadLobby();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(battle->s_Type, BattleDataManager::StoryType::NONE);
    EXPECT_FALSE(battle->storyUnit.has_value());
}

// The lobby's inventory badge counts the new items the player holds and the new pieces of equipment;
// its hook used to be empty, so the badge never showed.
TEST_F(LobbyWiringTest, TheInventoryBadgeShowsNewItemsAndNewPieces) {
    SignIn();
    struct Case {
        const char* name;
        int amount;
        int itemNew;
        int pieceNew;
        bool shown;
    } const cases[] = {
        {"nothing new", 3, 0, 0, false},
        {"a new item held", 3, 1, 0, true},
        {"a new item none of which is left", 0, 1, 0, false},
        {"a new piece", 3, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvenDataManager* inventory = InvenDataManager::Ins();
        p_main_inventory_item item;
        item.item_id = 740501;
        item.amound = c.amount;
        item.is_new = c.itemNew;
        inventory->data_p_main_inventory_item_list = {item};
        p_equip piece;
        piece.equip_uid = 7001;
        piece.is_new = c.pieceNew;
        inventory->data_p_equip_list = {piece};
        csLoadMainPage* page = LoadLobby();
        ASSERT_NE(page, nullptr);
        engine::GameObject* badge = engine::kit::Child(page->anchorCenter(), "buttonInventory/Check_Icon");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->activeSelf(), c.shown);
        csLoadMainPage::release();
    }
}

// The unit-purchase tutorial's second popup hands over to the lobby when it ends: the lobby starts
// the third with its campaign guide.
TEST_F(LobbyWiringTest, TheSecondUnitPurchasePopupsEndStartsTheThirdInTheLobby) {
    UserDataManager* users = SignIn();
    csLoadMainPage* page = LoadLobby();
    ASSERT_NE(page, nullptr);
    r_tutorial row;
    row.tutorial_id = 891002;
    InitGameManager::Ins()->RefTutorials = {row};
    users->userData->tutorial = 891002;
    users->userData->tutorial2 = 4;
    engine::GameObject* second =
        engine::GameObject::Create("PF_Tutorial_Gacha(Clone)", page->anchorCenter()->transform());
    auto* phase2 = second->AddComponent<CharacterBuyTutorialCtr_Phase2>();
    phase2->Popup(row, 3, {});
    ASSERT_TRUE(phase2->isOpen());
    phase2->OnClickEnd(nullptr);
    EXPECT_FALSE(phase2->isOpen());
    CharacterBuyTutorialCtr_Phase3* third = nullptr;
    for (engine::Transform* child : page->anchorCenter()->transform()->children()) {
        if (auto* found = child->gameObject()->GetComponent<CharacterBuyTutorialCtr_Phase3>())
            third = found;
    }
    ASSERT_NE(third, nullptr) << "the lobby's deck setting started the third popup";
    EXPECT_TRUE(third->isOpen());
    EXPECT_EQ(third->popupStep(), 4) << "at the record's sub-step";
    EXPECT_EQ(third->guide().campaignButton, page->GetCampaignTrn());
}

TEST_F(LobbyWiringTest, TheStartUpFillsTheDungeonPopupAndTheCampaignOpensTheContinentPanel) {
    InitGameManager* tables = InitGameManager::Ins();
    r_dungeon dungeon;
    dungeon.dungeon_id = 3001;
    dungeon.station_id = 321109;
    dungeon.dungeon_type = 6;
    tables->data_r_dungeon_list = {dungeon};
    r_dungeon_drop_set drops;
    drops.station_id = 321109;
    drops.drop_sets = {111};
    tables->data_r_dungeon_dropset_list = {drops};
    r_continent first;
    first.continent_id = 310101;
    first.continent_name = "First";
    first.is_open = 1;
    r_continent second = first;
    second.continent_id = 310102;
    tables->data_r_continent_list = {first, second};
    p_area row;
    row.continent_id = 310101;
    row.station_id = 321101;
    row.area_id = 32110101;
    MissionDataManager::Ins()->GetPlayerAreaInfo_List() = {row};
    SignIn();

    csLoadMainPage* page = LoadLobby();
    ASSERT_NE(page, nullptr);

    // The station popup is made and filled at start-up, and stays hidden until the dungeon button.
    auto* popup = engine::GameObject::FindObjectOfType<DungeonPopupCtr>(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->transform()->parent(), page->anchorCenter()->transform());
    engine::GameObject* grid = engine::kit::Child(popup->gameObject(), "scrollView/grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->transform()->childCount(), 1);

    // The continent panel is the world map's, on the lobby's own object.
    auto* panel = dynamic_cast<ContinentPanelCtr*>(page->continentPanelCtr.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gameObject()->name(), "PF_ContinentPanel");
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    // It has woken with the page: the tutorial can point at its first continent before it opens.
    ASSERT_EQ(panel->continentTags.size(), 8u);
    EXPECT_EQ(panel->GetFirstContinentTagTrn(), panel->continentTags[0]->GetTagTrn());

    engine::GameObject* campaign = engine::kit::Child(page->anchorCenter(), "MainBtns/buttonCamaign");
    page->ClickMainStoryStart(campaign);
    RunSeconds(2.0);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    ASSERT_NE(panel->panel, nullptr);
    EXPECT_FLOAT_EQ(panel->panel->alpha(), 1.0f);
    EXPECT_TRUE(page->isSubPageOpen);
    // The first continent is open, the second has no rows of the player.
    EXPECT_TRUE(panel->continentTags[0]->IsOpen());
    EXPECT_FALSE(panel->continentTags[1]->IsOpen());

    // The back key closes the panel and slides the buttons back.
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "CloseCampaignPanel");
    scenes->BackButtonList.back().run(nullptr);
    RunSeconds(0.5);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_FALSE(page->isSubPageOpen);
    EXPECT_FALSE(page->isLobbyButtonsHidden);

    // Opened again, a touch on the open continent leaves for the main-story scene on it.
    page->ClickMainStoryStart(campaign);
    RunSeconds(2.0);
    engine::UICamera::Tap(panel->continentTags[0]->tag);
    Step();
    EXPECT_EQ(MainStorySceneManager::LastPlayContinetID, 310101);
    EXPECT_EQ(scenes->requestedScene, SceneManager::S_MAIN_STORY_SCENE);
}

// The lobby's opening battle used to load the battle scene before the entry had answered, so a
// refused entry still started a battle the server never opened; now the scene waits for the answer.
TEST_F(LobbyWiringTest, TheOpeningBattleStartsOnlyOnAnAcceptedEntry) {
    InitGameManager* master = InitGameManager::Ins();
    r_area opening;
    opening.area_id = 32110106;
    opening.area_type = r_area::AreaType::STORY_NORMAL;
    master->data_r_area_list.push_back(opening);
    SceneManager* scenes = SceneManager::Ins();
    struct Road {
        const char* name;
        const char* scenario;
        bool starts;
    };
    for (const Road& road : {Road{"accepted", "", true}, Road{"refused", "error", false}}) {
        SCOPED_TRACE(road.name);
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        if (*road.scenario)
            args.insert(args.end(), {"--scenario", road.scenario});
        boot_test::DevServerProcess server(args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        scenes->requestedScene.clear();
        bool answered = false;
        ServerCallHooks::Ins().ended = [&](const ServerCall& call, const ServerCallResult&) {
            if (call.path != "api/Battle/PreviousWork_inBattleEX")
                return;
            answered = true;
            EXPECT_NE(scenes->requestedScene, SceneManager::S_BATTLE_SCENE) << "not before the answer";
        };
        ASSERT_TRUE(lobby::Services().tutorialAdvBattle);
        lobby::Services().tutorialAdvBattle();
        ASSERT_TRUE(StepUntil([&] { return answered; }));
        Step(3);
        EXPECT_EQ(scenes->requestedScene == SceneManager::S_BATTLE_SCENE, road.starts);
        ServerCallHooks::Ins().ended = nullptr;
    }
}

// The stamina and arena-ticket questions show what the account holds: its stamina or tickets before
// and after, and its gems (bought and earned together).
TEST_F(LobbyWiringTest, ThePurchaseQuestionsShowTheAccountsAmounts) {
    UserDataManager* users = SignIn();
    users->userData->power_capsule = 1234;
    users->userData->p_point = 3;
    users->userData->lon = 200;
    users->userData->cash_lon = 1100;
    struct Case {
        const char* name;
        const char* popup;
        std::string before, after;
    };
    PopUpManager* popups = PopUpManager::Instance();
    ASSERT_TRUE(popups);
    for (const Case& c : {Case{"stamina", "PF_Buy_AP_Popup(Clone)", "1,234", "1,314"},
                          Case{"tickets", "PF_Buy_ArenaTiket_Popup(Clone)", "3", "10"}}) {
        SCOPED_TRACE(c.name);
        if (std::string_view(c.name) == "stamina")
            popups->PopupBuyAP(nullptr);
        else
            popups->PopupBuyArenaTicket(nullptr);
        engine::GameObject* popup = popups->popupObject.get();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->name(), c.popup);
        auto label = [popup](std::string_view path) { return TextAt(popup, path); };
        EXPECT_EQ(label("CommonPopUp/Add_AP/txt_before"), c.before);
        EXPECT_EQ(label("CommonPopUp/Add_AP/txt_after"), c.after);
        EXPECT_EQ(label("CommonPopUp/Now_Dia/txt"), "1,300");
        popups->DestroyPopup();
        Step();
    }
}

}  // namespace
