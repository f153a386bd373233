// The side story in the program's wiring: the ready screen's start button in "SideStoryScene" reaches
// the scene's start check, and a story episode's area goes through the battle announcement to the
// battle scene; a search area without entries or resets stops at its notice.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/lobby/LobbyServices.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/prep/PrepServices.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/GameWiring.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "data/UserDataManager.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "units/UnitDataManager.h"
#include "world/map/MissionDataManager.h"
#include "world/story/SideStoryCtr.h"
#include "world/story/SideStoryEpisodeWidgets.h"
#include "world/story/SideStorySceneManager.h"

namespace {

using Json = nlohmann::json;

// Plays the side story through taps on the real scene, from the story button over an episode to
// the ready screen and its start button, and watches which scene is requested or which notice
// appears. SetUp loads the sample master data, then gives the player a unit, a deck, capsules, bag
// room and two area rows, and finally starts the server. OpenScene must run before PressStart, as
// the latter looks up its button in the opened scene's ready panel. The tests change single pieces
// of this state, such as the event table or the search entries, to reach the other outcomes.
class SideStoryWiringTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        client_test::WireClient(engine());
        std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/assets/masterdata/sample.json", std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        auto loader = InitGameManager::Ins()->MakeLoader(buffer.str());
        // Each Step does part of the load and returns false at its end, whether it worked or not;
        // the state check below tells the two apart.
        while (loader->Step()) {
        }
        ASSERT_EQ(loader->state(), MasterDataLoader::State::Succeeded) << loader->errorMessage();
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 1042;
        users->userData = UserData{};
        users->userData->power_capsule = 60;
        users->userData->equipment_slot = 100;  // room in the equipment bag
        UnitDataManager* units = UnitDataManager::Ins();
        p_unit owned;
        // The deck's first slot below names this uid. The two must agree, or the deck would point
        // at a unit the player does not own; the remaining slots are 0.
        owned.unit_uid = 5001;
        owned.unit_id = 110001;
        units->p_Unit_List = {owned};
        p_deck deck;
        deck.deck_type = 1;
        deck.deck_no = 1;
        deck.slot = {5001, 0, 0, 0, 0};
        units->player_MainDeckList = {deck};
        // Rows go in through the same handoff the player-data replies use, with numbers as
        // strings. Area 41110101 belongs to continent 410101, and 41310101, the one the search
        // test uses, to continent 410301.
        users->handoff.at("p_area")(Json::array({{{"player_uid", "1042"},
                                                  {"continent_id", "410101"},
                                                  {"station_id", "411101"},
                                                  {"area_id", "41110101"},
                                                  {"mission1", "0"},
                                                  {"mission2", "0"},
                                                  {"mission3", "0"},
                                                  {"sub_story_reward", "0"},
                                                  {"explore_reward", "0"}},
                                                 {{"player_uid", "1042"},
                                                  {"continent_id", "410301"},
                                                  {"station_id", "413101"},
                                                  {"area_id", "41310101"},
                                                  {"mission1", "0"},
                                                  {"mission2", "0"},
                                                  {"mission3", "0"},
                                                  {"sub_story_reward", "0"},
                                                  {"explore_reward", "0"}}}));
        server_ = std::make_unique<boot_test::DevServerProcess>(
            std::vector<std::string>{"--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"});
        // A fatal failure in SetUp makes gtest skip the test body, while TearDown still runs;
        // resetting an empty server_ there does nothing.
        ASSERT_GT(server_->port(), 0);
        Define::Ins().SetWebServerPath(server_->base_url());
    }
    void TearDown() override {
        // Open requests end before the server they are waiting on is stopped.
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        EngineFixture::TearDown();
        Define::shutdown();
    }
    // Loads the scene file directly through the engine, so the scene manager's current scene is
    // set by hand. Then it steps until the scene reports that it has started, since the taps need
    // its panels. The checks are EXPECTs because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    SideStorySceneManager* OpenScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("SideStoryScene", &error)) << error;
        SceneManager::Ins()->s_currentScene = SceneManager::S_SIDE_STORY_SCENE;
        Step();
        SideStorySceneManager* scene = SideStorySceneManager::Ins();
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        return scene;
    }
    // Finds the start button by name and taps it only if it is active in the whole hierarchy, so a
    // hidden ready panel fails here. The ASSERTs leave just this helper; the caller goes on and
    // fails at its own wait or check.
    void PressStart(SideStorySceneManager* scene) {
        engine::Transform* start = scene->readyToBattle->transform()->Find("BattleStartButton_l");
        ASSERT_NE(start, nullptr);
        ASSERT_TRUE(start->gameObject()->activeInHierarchy());
        engine::UICamera::Tap(start->gameObject());
    }

    std::unique_ptr<boot_test::DevServerProcess> server_;
};

TEST_F(SideStoryWiringTest, TheLobbysBannerNamesTheFirstSideStoryOnOffer) {
    const auto& first = lobby::Services().firstSideStoryEvent;
    ASSERT_TRUE(first);
    // The expected 3 depends on the event rows of the sample master data.
    EXPECT_EQ(first(), std::optional<int>(3));
    // The hook was fetched once, before the clear. Its changed answer shows that it reads the
    // event table at each call and gives no value when there are no rows.
    InitGameManager::Ins()->data_r_event.clear();
    EXPECT_EQ(first(), std::nullopt);
}

TEST_F(SideStoryWiringTest, AStoryEpisodesAreaGoesFromTheReadyScreenToTheBattleScene) {
    ASSERT_TRUE(PrepServices::Ins().sideStoryBattleStartCheck);
    SideStorySceneManager* scene = OpenScene();
    engine::UICamera::Tap(scene->storyButton);
    Step();
    ASSERT_FALSE(scene->sideStoryCtr->episodes.empty());
    engine::UICamera::Tap(scene->sideStoryCtr->episodes[0]->gameObject());
    Step();
    SideStoryAreaListCtr* list = scene->sideStoryCtr->areaList;
    ASSERT_TRUE(list->gameObject()->activeSelf());
    // The list's entries are children of its grid, so the first child is the first area offered.
    engine::UICamera::Tap(list->grid->transform()->GetChild(0)->gameObject());
    Step(2);
    ASSERT_TRUE(scene->readyToBattle->activeSelf());
    PressStart(scene);
    // Waits for the request to change scene, not for the battle scene to be loaded.
    ASSERT_TRUE(StepUntil([] { return SceneManager::Ins()->requestedScene == "BattleScene"; }));
}

TEST_F(SideStoryWiringTest, ASearchEpisodeWithoutEntriesStopsAtItsNotice) {
    // Only the area id is filled in; the other fields keep their defaults, which stand for no
    // entries and no resets. The map key has to be the same area id for the start check to find
    // the row.
    p_search_mode none;
    none.area_id = 41310101;
    UserDataManager::Ins()->p_search_mode_list[none.area_id] = none;
    SideStorySceneManager* scene = OpenScene();
    engine::UICamera::Tap(scene->storyButton);
    Step();
    // Switches the page from story to search episodes, so episodes[0] below is a search episode.
    // The list is read again after a step for that reason.
    scene->sideStoryCtr->SearchOn(nullptr);
    Step();
    engine::UICamera::Tap(scene->sideStoryCtr->episodes[0]->gameObject());
    Step(2);
    ASSERT_TRUE(scene->readyToBattle->activeSelf()) << "a search episode readies its area at once";
    PressStart(scene);
    Step(3);
    PopUpManager* popups = PopUpManager::Instance();
    ASSERT_TRUE(popups->popupObject);
    const engine::Transform* message = popups->popupObject->transform()->Find("common_popup/lb_message");
    ASSERT_NE(message, nullptr);
    // Compared with the translated text of the key, so the check follows the loaded text table and
    // not one fixed wording.
    EXPECT_EQ(message->gameObject()->GetComponent<engine::UILabel>()->text(),
              TextTranslator::GetText("EXPLORE_COUNT_NULL"));
    // Keeps running for two more seconds so that a battle request arriving late would still be
    // caught.
    RunSeconds(2);
    EXPECT_NE(SceneManager::Ins()->requestedScene, "BattleScene");
}

}  // namespace
