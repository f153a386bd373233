// The lobby in the program's wiring: its hooks read the unit and exploration managers, its top bar
// sits on the scene root, and the scene manager's calls into the lobby reach the lobby page.
// Named to run after TranscriptTest, which needs the class registry still empty of the game classes.
#include <gtest/gtest.h>

#include <vector>

#include "app/lobby/LobbyServices.h"
#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/lobby/csLoadMainPage.h"
#include "app/scene/SceneManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "client/GameWiring.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "units/UnitDataManager.h"
#include "world/explore/ExploreDataManager.h"

namespace {

class LobbyWiringTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        // Nothing listens there: the lobby's synchronisation ends on a transport error.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        engine::Services::Reset();
        engine::AttachPlatformServices(engine());
        engine::Services::Attach(engine());
        client::RegisterGameClasses();
        client::StartSharedManagers();
        // No network check either: it would wait for a server.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        csLoadMainPage::release();
        ServerCallHooks::Ins() = hooks_;
        EngineFixture::TearDown();
        Define::shutdown();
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
    ASSERT_TRUE(services.mainDeckSlots && services.ownedUnit && services.mainUnit1Uid && services.ownsCavalier);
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
    UserDataManager* users = UserDataManager::Ins();
    users->player_uid = 7;
    users->userData.emplace();
    std::string error;
    ASSERT_TRUE(engine().scenes().LoadSceneNow("MainScene", &error)) << error;
    csLoadMainPage* page = csLoadMainPage::Ins();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(StepUntil([&] { return page->state() == csLoadMainPage::State::Ready; }));
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_TRUE(scenes->hooks.lobbyAction);
    scenes->hooks.lobbyAction("OpenGateAction");
    EXPECT_TRUE(page->isSubPageOpen);
    ASSERT_FALSE(scenes->BackButtonList.empty());
    EXPECT_EQ(scenes->BackButtonList.back().name, "CloseGatePage");
}

}  // namespace
