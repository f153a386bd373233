// The story book's title help button, whose topic follows the page shown, and the character-story
// tutorial of its tutorial step.
#include <gtest/gtest.h>

#include "app/lobby/Help_Popup_Ctr.h"
#include "app/popup/RewardPopupCtr.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Scenes.h"
#include "world/story/CharacterStoryPageCtr.h"
#include "world/story/StoryBookSceneServices.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/StoryClasses.h"
#include "world/story/StorySceneClasses.h"
#include "world/story/StoryTutorials.h"
#include "world/tests/WorldTestSupport.h"

namespace {

// Every test here starts from a battle kind of NONE, so the book opens on its first page, where
// the buttons touched below are found.
class StoryBookHelpTest : public world_test::WorldFixture {
  protected:
    // The base fixture is set up first. The battle kind sits in a singleton, so a value left by
    // another test could otherwise decide which page opens.
    void SetUp() override {
        WorldFixture::SetUp();
        // The lobby's list carries the help button in the program.
        engine::ComponentRegistry::Global().Register<Help_Button_Ctr>("Help_Button_Ctr");
        RegisterStoryClasses();
        RegisterStorySceneClasses();
        BattleDataManager::Ins()->s_Type = BattleDataManager::StoryType::NONE;
    }
    // Loads the scene, then waits for isStarted before handing it out. The checks are EXPECT
    // because ASSERT cannot be used in a function that returns a value; a failed load therefore
    // still reaches the return, and the result may be null.
    StoryBookScene_Manager* OpenScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("StoryBookScene", &error)) << error;
        Step();
        StoryBookScene_Manager* scene = StoryBookScene_Manager::Ins();
        EXPECT_NE(scene, nullptr);
        // The lambda tests the pointer first, so a missing scene fails the wait instead of
        // crashing it.
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        Step(3);
        return scene;
    }
};

TEST_F(StoryBookHelpTest, TheHelpButtonOpensTheTopicOfThePageShown) {
    StoryBookScene_Manager* scene = OpenScene();
    Help_Button_Ctr* help = scene->help_Ctr();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->gameObject()->name(), "PF_Help_Button");
    EXPECT_EQ(help->major_num, 12) << "the story book's topics";
    StoryBookMain_Page_Ctr* first = scene->storyBookMain_Page_Ctr;
    // The main story comes twice, with the character story between: a topic set once and then kept
    // would pass the first row and fail the second.
    struct Case {
        const char* name;
        engine::GameObject* button;
        int middle;
    } const cases[] = {
        {"the main story page", first->mainStoryButton, StoryBookScene_Manager::kMainStoryHelp},
        {"the character story page", first->characterStoryButton,
         StoryBookScene_Manager::kCharacterStoryHelp},
        {"the main story page again", first->mainStoryButton, StoryBookScene_Manager::kMainStoryHelp},
    };
    // Each pass has to end on the first page again, because the next button to touch is on that
    // page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchAt(c.button);
        Step();
        EXPECT_EQ(help->midle_num, c.middle);
        TouchAt(help->gameObject());
        Step();
        auto* popup = engine::GameObject::FindObjectOfType<Help_Popup_Ctr>(true);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->majorNum, 12);
        EXPECT_EQ(popup->middleNum, c.middle);
        engine::Object::Destroy(popup->gameObject());
        // The popup is destroyed without being closed, so its back action is taken off by hand.
        // Left on the list, it would be the last entry and would run below in place of the page's
        // own.
        sm->RemoveBackAction(popup, "ClosePopup");
        Step();
        sm->BackButtonList.back().run(nullptr);  // back to the first page
        Step();
    }
}

TEST_F(StoryBookHelpTest, TheCharacterStoryTutorialPointsAtItsButtonAndOpensThePage) {
    // Only the first row meets all the conditions: step 891104, a row for it in RefTutorials and a
    // moveState of 0. Each of the others breaks one, so a popup that appears there points to the
    // condition that is no longer read.
    struct Case {
        const char* name;
        int tutorial;
        bool row;
        int moveState;
        bool popup;
    } const cases[] = {
        {"at its step", 891104, true, 0, true},
        {"its row missing", 891104, false, 0, false},
        {"another step", 891103, true, 0, false},
        {"reached through a content jump", 891104, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list outlives a pass. Without clearing it, the row added by the first case would
        // still be there for "its row missing".
        InitGameManager::Ins()->RefTutorials.clear();
        if (c.row) {
            // The row takes the case's own id, so "another step" has a matching row too and is
            // refused for its step alone.
            r_tutorial row;
            row.tutorial_id = c.tutorial;
            InitGameManager::Ins()->RefTutorials.push_back(row);
        }
        // The player's step and moveState are set before the scene opens, since the entry is what
        // decides on the popup. The 2 in tutorial2 is the popupStep expected further down.
        users->userData->tutorial = c.tutorial;
        users->userData->tutorial2 = 2;
        sm->moveState = c.moveState;
        StoryBookScene_Manager* scene = OpenScene();
        auto* popup = engine::GameObject::FindObjectOfType<CharacterStoryTutorialCtr_Phase2>(true);
        if (!c.popup) {
            EXPECT_EQ(popup, nullptr);
            continue;
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isOpen());
        EXPECT_EQ(popup->popupStep(), 2);
        EXPECT_EQ(popup->transform()->parent(), scene->anchorCenter->transform());
        // The target is a callable, so it is checked to be set before it is called.
        ASSERT_TRUE(popup->target);
        EXPECT_EQ(popup->target(), scene->storyBookMain_Page_Ctr->characterStoryButton->transform());
        // Checked closed beforehand, so that finding the page open later can only come from
        // OnClickEnd.
        EXPECT_FALSE(scene->character_Story_Page_Ctr->gameObject()->activeSelf());
        // Its end may take the popup away: held weakly from here on.
        engine::Ref<CharacterStoryTutorialCtr_Phase2> held = popup;
        popup->OnClickEnd(nullptr);
        Step();
        EXPECT_TRUE(scene->character_Story_Page_Ctr->gameObject()->activeSelf()) << "its end opens the page";
        EXPECT_EQ(scene->storyBookMain_Page_Ctr->pState, StoryBookPageState::Character_Story);
        // The weak reference gives null if the end already destroyed the popup, and only a popup
        // still there is destroyed here.
        if (CharacterStoryTutorialCtr_Phase2* left = held.get())
            engine::Object::Destroy(left->gameObject());
        Step();
    }
}

TEST_F(StoryBookHelpTest, TheScenesRewardPopupShowsAnEpisodesRewardAndRunsItsCloseOnce) {
    StoryBookScene_Manager* scene = OpenScene();
    StoryBookSceneServices& services = StoryBookSceneServices::Ins();
    // The services are a singleton whose callbacks are checked after the scene has opened, and
    // before the first one is called.
    ASSERT_TRUE(services.initRewardPopup) << "the info page's reward popup is the scene's";
    ASSERT_TRUE(services.updateLonGold);
    p_character_story episode;
    episode.unit_id = 110001;
    episode.unit_story_id = 11000101;
    episode.unit_story_reward = 10001;
    episode.unit_story_reward_count = 30;
    // One counter serves both showings, so it must equal the showing's number: 1, then 2. If the
    // first callback were kept and run again with the second, it would read 3.
    int closed = 0;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        services.initRewardPopup(episode, [&closed] { ++closed; });
        Step();
        RewardPopupCtr* popup = scene->RewardPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->transform()->parent(), scene->anchorCenter->transform());
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        // The episode's reward id and count become a single entry, 10001 with 30. A size of 1 on
        // the second showing also proves that the list is refilled and not added to.
        ASSERT_EQ(popup->rewardList.size(), 1u);
        EXPECT_EQ(popup->rewardList[0].item_id, 10001);
        EXPECT_EQ(popup->rewardList[0].count, 30);
        RunSeconds(2);
        TouchAt(popup->gameObject(), "BlackBG");
        Step();
        EXPECT_EQ(closed, showing) << "its close runs once a showing";
        EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
    // The popup is closed but still a child of the anchor, so the count finds it while inactive. A
    // popup created for each showing would make it 2.
    int popups = 0;
    for (int i = 0; i < scene->anchorCenter->transform()->childCount(); ++i)
        popups +=
            scene->anchorCenter->transform()->GetChild(i)->gameObject()->name() == "PF_RewardPopup" ? 1 : 0;
    EXPECT_EQ(popups, 1) << "one popup serves every showing";
}

}  // namespace
