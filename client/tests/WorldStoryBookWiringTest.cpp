// Named to run after TranscriptTest, which needs the class registry still empty of the game classes.
// The story book's sub-story page in the program's wiring: the scene file's pages come with their
// classes, and the ready screen of a sub-story episode hands its start and its close to the page.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "boot/Define.h"
#include "client/GameWiring.h"
#include "client/tests/WireClient.h"
#include "data/UserDataManager.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"
#include "engine/services/Services.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/Sub_Story_Page_Ctr.h"

namespace {

class StoryBookWiringTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        client_test::WireClient(engine());
        StoryBookEventManager::Ins().Clear();
        // An account with room in its equipment bag: a full one stops a battle start first.
        UserDataManager::Ins()->userData.emplace();
        UserDataManager::Ins()->userData->equipment_slot = 100;
    }
    void TearDown() override {
        StoryBookEventManager::Ins().Clear();
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
    }
};

TEST_F(StoryBookWiringTest, TheSubStoryReadyScreenHandsItsStartAndItsCloseToTheSubStoryPage) {
    std::string error;
    ASSERT_TRUE(engine().scenes().LoadSceneNow("StoryBookScene", &error)) << error;
    SceneManager* sm = SceneManager::Ins();
    sm->s_currentScene = SceneManager::S_STORYBOOK_SCENE;
    Step(3);
    StoryBookScene_Manager* book = StoryBookScene_Manager::Ins();
    ASSERT_NE(book, nullptr);
    ASSERT_NE(book->sub_Story_Page_Ctr, nullptr);
    engine::UICamera::Tap(book->storyBookMain_Page_Ctr->subStoryButton);
    Step();
    Sub_Story_Page_Ctr* page = book->sub_Story_Page_Ctr;
    ASSERT_TRUE(page->gameObject()->activeSelf());
    ASSERT_TRUE(page->Listening());

    r_area area;
    area.area_id = 32110102;
    area.continent_id = 310101;
    area.area_type = r_area::AreaType::STORY_NORMAL;
    StoryBookEventManager::Ins().PostNotification(StoryBookEventType::READY_TO_BATTLE, nullptr,
                                                  {area, p_area{}});
    Step();
    auto* ready = page->readyToBattle->GetComponent<ReadyToBattleCtr>();
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(page->readyToBattle->activeSelf());
    EXPECT_EQ(ready->mode, ReadyMode::NOMAL);

    // The start reaches the page as a sub-story battle (the empty deck then stops it there).
    BattleDataManager::Ins()->s_Type = BattleDataManager::StoryType::NONE;
    ready->selectedDeck = p_deck{};
    ready->ClickBattleStartButton(nullptr);
    Step(5);
    EXPECT_EQ(BattleDataManager::Ins()->s_Type, BattleDataManager::StoryType::SUB);
    EXPECT_TRUE(page->readyToBattle->activeSelf());

    ready->CloseReadyToBattleCtr(nullptr);
    Step();
    EXPECT_FALSE(page->readyToBattle->activeSelf());
    ASSERT_FALSE(sm->BackButtonList.empty());
    EXPECT_EQ(sm->BackButtonList.back().name, Sub_Story_Page_Ctr::kBackName);
}

}  // namespace
