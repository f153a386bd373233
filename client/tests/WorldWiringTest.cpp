// The world module in the program's wiring: its managers take the player's rows from the player-data
// replies, and loading "MainStoryScene" through the scene switch starts the world map's panels.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/scene/SceneManager.h"
#include "battle/data/BattleResultServices.h"
#include "battle/prep/PrepServices.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/GameWiring.h"
#include "client/tests/WireClient.h"
#include "data/UserDataManager.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "world/explore/DungeonSitePage.h"
#include "world/explore/ExploreDataManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/StationPanelCtr.h"

namespace {

// Checks both directions of the world module's wiring: player rows handed to UserDataManager must
// arrive in the mission and explore managers, and the hooks held by the battle, prep and scene
// services must act on the world's objects. SetUp points the client at an address without a
// server, which is enough for the tests that call handoffs and hooks directly. The scene-loading
// test needs an answering server, so it starts its own and replaces the address before switching
// scenes.
class WorldWiringTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        // Nothing listens there: the scene's content-open call ends on a transport error.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        client_test::WireClient(engine());
    }
    void TearDown() override {
        // Ends the calls that are still open before the engine they run on is torn down.
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }
};

TEST_F(WorldWiringTest, ThePlayerDataRepliesReachTheWorldManagers) {
    // Asked before the test calls Ins() on either manager, so a non-null answer means the setup
    // had already brought them up. The handoffs below need them as receivers.
    ASSERT_NE(engine::Singleton<MissionDataManager>::Existing(), nullptr);
    ASSERT_NE(engine::Singleton<ExploreDataManager>::Existing(), nullptr);
    UserDataManager* users = UserDataManager::Ins();
    const nlohmann::json areas = nlohmann::json::array({{{"player_uid", "7"},
                                                         {"continent_id", "310101"},
                                                         {"station_id", "321101"},
                                                         {"area_id", "32110101"},
                                                         {"mission1", "1"},
                                                         {"mission2", "0"},
                                                         {"mission3", "0"},
                                                         {"sub_story_reward", "0"},
                                                         {"explore_reward", "0"}}});
    // at() throws when no receiver is registered under the name, so a missing handoff fails the
    // test at this line.
    users->handoff.at("p_area")(areas);
    users->handoff.at("p_daily_complete")(
        nlohmann::json::array({{{"player_uid", "7"}, {"area_id", "35210111"}}}));
    EXPECT_EQ(MissionDataManager::Ins()->GetPlayerAreaInfo_List().size(), 1u);
    EXPECT_TRUE(ExploreDataManager::Ins()->IsRecorded(35210111));
}

TEST_F(WorldWiringTest, TheBattleAndTheSceneSwitchReachTheWorldThroughTheirHooks) {
    // One row is enough for both answers below: area 32110101 is held with mission1 at "1" and
    // counts as cleared, while 32110102 has no row and does not.
    UserDataManager::Ins()->handoff.at("p_area")(nlohmann::json::array({{{"player_uid", "7"},
                                                                         {"continent_id", "310101"},
                                                                         {"station_id", "321101"},
                                                                         {"area_id", "32110101"},
                                                                         {"mission1", "1"},
                                                                         {"mission2", "0"},
                                                                         {"mission3", "0"},
                                                                         {"sub_story_reward", "0"},
                                                                         {"explore_reward", "0"}}}));
    BattleSceneServices& battle = BattleSceneServices::Ins();
    ASSERT_TRUE(battle.playerAreaList);
    EXPECT_EQ(battle.playerAreaList().size(), 1u);
    // A round trip through the hook: the value 2 goes in on the battle's side and is read back
    // from the mission manager.
    battle.setMissionEndState(2);
    EXPECT_EQ(MissionDataManager::Ins()->endState, 2);
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_TRUE(scenes->hooks.playerAreaCleared);
    EXPECT_TRUE(scenes->hooks.playerAreaCleared(32110101));
    EXPECT_FALSE(scenes->hooks.playerAreaCleared(32110102));
    BattleResultServices::Ins().clickNextArea();
    EXPECT_TRUE(MissionDataManager::Ins()->clickNextArea);

    // The ready screen and the dungeon page hand back to the world's scenes.
    PrepServices& prep = PrepServices::Ins();
    // Tests only whether each hook is set and calls none of them. EXPECT lets the loop go through
    // the whole list even if one is empty.
    for (bool wired :
         {static_cast<bool>(prep.explorePageOpen), static_cast<bool>(prep.exploreBattleStart),
          static_cast<bool>(prep.mainStoryBattleStart), static_cast<bool>(prep.exploreBattleReadyOff),
          static_cast<bool>(prep.mainStoryBackToAreas), static_cast<bool>(prep.checkDailyQuest),
          static_cast<bool>(prep.checkDaily), static_cast<bool>(prep.dailyCompleteList),
          static_cast<bool>(prep.openAreaPage)})
        EXPECT_TRUE(wired);
    // The starting point for the checks further down: no explore page is open yet, so the later
    // true answer must come from openExplorePage.
    EXPECT_FALSE(prep.explorePageOpen());
    // The dungeon page's second continent opens its site page.
    engine::GameObject* page = engine::GameObject::Create("WaterSource_Page");
    r_quest quest;
    quest.quest_id = 362102;
    // The page object was created bare, so the component found on it afterwards was attached by
    // this call. The quest must be handed over as well, which the id 362102 confirms.
    prep.openAreaPage(page, 1, quest);
    auto* site = page->GetComponent<WaterSource_Page_Ctr>();
    ASSERT_NE(site, nullptr);
    ASSERT_TRUE(site->quest.has_value());
    EXPECT_EQ(site->quest->quest_id, 362102);

    // A battle of the lost library returns to its page; the scene switch closes it again.
    engine::GameObject::Create("UI Root");
    // The quest id decides which page opens; this one has to lead to LostLibrary. One call changes
    // three things that must agree: the explore scene's instance and state, the prep hooks'
    // answers and the scene manager's popup state.
    battle.openExplorePage(ExploreDataManager::kLostLibraryQuest);
    ASSERT_NE(ExploreScene_Manager::instance, nullptr);
    EXPECT_EQ(ExploreScene_Manager::instance->eState, ExplorePageKind::LostLibrary);
    EXPECT_TRUE(prep.explorePageOpen());
    EXPECT_TRUE(prep.exploreInLostLibrary());
    EXPECT_EQ(scenes->popupState, ScenePopupState::EXPLORE);
    // Has to undo both sides, the instance and the popup state. If EXPLORE stayed behind, the
    // scene manager would go on reporting a page that no longer exists.
    scenes->hooks.closeExplore();
    EXPECT_EQ(ExploreScene_Manager::instance, nullptr);
    EXPECT_EQ(scenes->popupState, ScenePopupState::NONE);
}

// Goes through SceneManager::LoadScene and not the engine's loader, so the network check, the
// scene change and the start of the map's panels are covered in one run.
TEST_F(WorldWiringTest, LoadingTheMainStorySceneStartsTheWorldMap) {
    // The scene switch checks the network with the server first.
    boot_test::DevServerProcess server(
        {"--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"});
    ASSERT_GT(server.port(), 0);
    // Replaces the dead address from SetUp; this must happen before LoadScene sends its check.
    Define::Ins().SetWebServerPath(server.base_url());
    SceneManager* scenes = SceneManager::Ins();
    ASSERT_NE(scenes, nullptr);
    scenes->LoadScene(SceneManager::S_MAIN_STORY_SCENE);
    ASSERT_TRUE(StepUntil([] {
        MainStorySceneManager* scene = MainStorySceneManager::Ins();
        // The instance can be null while the switch is still under way, so it is tested on every
        // step before isStarted is read.
        return scene && scene->isStarted;
    }));
    MainStorySceneManager* scene = MainStorySceneManager::Ins();
    // Set by the scene switch itself; the test never assigns it.
    EXPECT_EQ(scenes->s_currentScene, SceneManager::S_MAIN_STORY_SCENE);
    ASSERT_NE(scene->continentPanelCtr, nullptr);
    ASSERT_NE(scene->stationPanelCtr, nullptr);
    ASSERT_NE(scene->areaListPanelCtr, nullptr);
    // Without master tables there is no continent whose station map could open: the tags stay.
    EXPECT_EQ(scene->state, MainStorySceneState::CONTINENT);
    EXPECT_EQ(scene->continentPanelCtr->continentTags.size(), 8u);
    // The server is a local variable and stops at the end of this body, before TearDown runs. Open
    // requests therefore have to be dropped here, while it is still alive.
    engine::HttpClient::Ins().AbortAll();
}

}  // namespace
