// The program's wiring of the guided tutorials: the card inventory, entered at the deck type step,
// starts that tutorial by its class name at its team-button highlight, which lies over the card list
// page's team button and opens the deck page for the player; the battle result's content guides.
#include <gtest/gtest.h>

#include <string>

#include "app/scene/SceneManager.h"
#include "battle/data/BattleResultServices.h"
#include "battle/scene/BattleSceneManager.h"
#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/WireClient.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UICamera.h"
#include "features/tutorials/GachaTutorialCtr.h"
#include "features/tutorials/TypeTutorialCtr.h"
#include "features/tutorials/UnitPageTutorials.h"
#include "units/UnitDataManager.h"
#include "units/cardinven/CardInvenSceneManager.h"
#include "units/cardinven/CardListPageCtr.h"
#include "units/cardinven/HeroDeckMainPage_Ctr.h"
#include "world/story/StoryTutorials.h"

namespace {

class WireTutorialsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ASSERT_GT(server_.port(), 0);
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        Define::Ins().SetWebServerPath(server_.base_url());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        client_test::WireClient(engine());
        UserDataManager::Ins()->userData.emplace();
        p_unit guide;
        guide.unit_uid = 5002;
        guide.unit_id = TypeTutorialCtr::kGuideUnitId;
        guide.origin_id = guide.unit_id;
        guide.unit_level = 5;
        UnitDataManager::Ins()->p_Unit_List.push_back(guide);
        r_tutorial row;
        row.tutorial_id = TypeTutorialCtr::kTutorialId;
        InitGameManager::Ins()->RefTutorials = {row};
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        EngineFixture::TearDown();
        Define::shutdown();
        server_.Stop();
    }

    // The card inventory opened at the deck type step, its tutorial started; null, with the reason
    // failed, otherwise.
    TypeTutorialCtr* OpenCardInventoryAtTheDeckTypeStep() {
        UserDataManager::Ins()->userData->tutorial = 891003;
        std::string error;
        if (!engine().scenes().LoadSceneNow("CardInvenScene", &error)) {
            ADD_FAILURE() << error;
            return nullptr;
        }
        SceneManager::Ins()->s_currentScene = SceneManager::S_CARDINVEN_SCENE;
        if (!StepUntil([] { return engine::GameObject::FindObjectOfType<TypeTutorialCtr>(true) != nullptr; }))
            ADD_FAILURE() << "the deck type tutorial did not start";
        return engine::GameObject::FindObjectOfType<TypeTutorialCtr>(true);
    }
    boot_test::DevServerProcess server_;
};

TEST_F(WireTutorialsTest, TheCardInventoryAtTheDeckTypeStepPointsAtItsTeamButton) {
    TypeTutorialCtr* tutorial = OpenCardInventoryAtTheDeckTypeStep();
    ASSERT_NE(tutorial, nullptr) << "started by its class name";
    CardInvenSceneManager* scene = CardInvenSceneManager::Ins();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(tutorial->step(), TypeTutorialCtr::Step::DECKSETTING_INFO_1);
    ASSERT_TRUE(tutorial->deckSettingButton->activeSelf());
    auto* tracker = tutorial->deckSettingButton->GetComponent<ObjectPosTraker>();
    ASSERT_NE(tracker, nullptr);
    ASSERT_NE(scene->cardListPageCtr(), nullptr);
    EXPECT_EQ(tracker->target(), scene->cardListPageCtr()->GetTeamButtonTrn());
    ASSERT_NE(tracker->target(), nullptr);

    engine::UICamera::Tap(tutorial->deckSettingButton);
    Step(2);
    ASSERT_NE(scene->heroDeckMainPageCtr(), nullptr);
    EXPECT_TRUE(scene->heroDeckMainPageCtr()->gameObject()->activeInHierarchy())
        << "the deck page opened for the player";
    EXPECT_EQ(tutorial->step(), TypeTutorialCtr::Step::DECKSETTING_INFO_2);
}

// The deck type tutorial's end hands over to the first battle path tutorial once the server holds
// the step, so that one opens on its own row and stays.
TEST_F(WireTutorialsTest, TheDeckTypeTutorialsEndOpensTheFirstBattlePathOnceTheStepIsTaken) {
    r_tutorial path;
    path.tutorial_id = BattlePathTutorial::kTutorialId;
    InitGameManager::Ins()->RefTutorials.push_back(path);
    TypeTutorialCtr* tutorial = OpenCardInventoryAtTheDeckTypeStep();
    ASSERT_NE(tutorial, nullptr);
    engine::UICamera::Tap(tutorial->deckSettingButton);
    Step(2);
    for (int touch = 0; touch < 2; ++touch) {
        RunSeconds(0.5);
        engine::UICamera::Tap(tutorial->goCollider);
        Step(2);
    }
    ASSERT_EQ(tutorial->step(), TypeTutorialCtr::Step::CARD_SETTING);
    ASSERT_TRUE(tutorial->unitCard->activeSelf());
    engine::UICamera::Tap(tutorial->unitCard);
    Step();
    EXPECT_EQ(engine::GameObject::FindObjectOfType<BattlePathTutorial>(true), nullptr)
        << "nothing opens before the server has taken the step";
    ASSERT_TRUE(
        StepUntil([] { return engine::GameObject::FindObjectOfType<BattlePathTutorial>(true) != nullptr; }));
    auto* next = engine::GameObject::FindObjectOfType<BattlePathTutorial>(true);
    EXPECT_EQ(UserDataManager::Ins()->userData->tutorial, BattlePathTutorial::kTutorialId);
    EXPECT_EQ(next->tutorialRow().tutorial_id, BattlePathTutorial::kTutorialId);
    RunSeconds(1);
    EXPECT_TRUE(next->isOpen()) << "on its own row it stays";
    EXPECT_TRUE(next->gameObject()->activeInHierarchy());
    EXPECT_EQ(next->step(), static_cast<int>(BattlePathTutorial::Step::DECKSETTING_INFO));
}

// A newly opened content's guide over the battle result: the tutorial of the guide's number under the
// battle scene's centre anchor, at its first step.
TEST_F(WireTutorialsTest, TheBattleResultsContentGuidesOpenTheirTutorialsUnderTheBattleAnchor) {
    engine::GameObject* battle = engine::GameObject::Create("BattleScene");
    battle->SetActive(false);
    auto* scene = battle->AddComponent<BattleSceneManager>();
    engine::GameObject* anchor = engine::GameObject::Create("AnchorCenter");
    scene->anchorCenter = anchor;
    ASSERT_EQ(BattleSceneManager::Ins(), scene);
    const auto& guide = BattleResultServices::Ins().openContentGuide;
    ASSERT_TRUE(guide) << "filled by the wiring";
    struct Case {
        int guide;
        int tutorial;
        std::function<TutorialPopupCtr*()> find;
    };
    const Case cases[] = {
        {1, 891002, [] { return engine::GameObject::FindObjectOfType<GachaTutorialCtr>(true); }},
        {2, 891005, [] { return engine::GameObject::FindObjectOfType<CharacterEnhanceTutorialCtr>(true); }},
        {3, 891007, [] { return engine::GameObject::FindObjectOfType<EquipmentWearTutorial>(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guide);
        r_tutorial row;
        row.tutorial_id = c.tutorial;
        guide(c.guide, row);
        TutorialPopupCtr* popup = c.find();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isOpen());
        EXPECT_EQ(popup->transform()->parent(), anchor->transform());
        EXPECT_EQ(popup->popupStep(), 1) << "its first line, over the result";
    }
}

}  // namespace
