// "StoryBookScene" as its scene file builds it: where the entry lands after a story battle or a content
// jump, and the back key from its first page and from the main story page.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "engine/core/Scenes.h"
#include "world/story/CharacterStoryPageCtr.h"
#include "world/story/StoryBookEventManager.h"
#include "world/story/StoryBookScene_Manager.h"
#include "world/story/StoryClasses.h"
#include "world/story/StorySceneClasses.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using StoryType = BattleDataManager::StoryType;

// Unlike a fixture with one fixed start, this leaves the battle kind to each test, which must set
// it before OpenScene because the entry reads it.
class StoryBookSceneTest : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterStoryClasses();
        RegisterStorySceneClasses();
    }
    // May be called several times in one test, and each call loads the scene again. Take the pages
    // from the scene returned last, not from an earlier visit.
    StoryBookScene_Manager* OpenScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("StoryBookScene", &error)) << error;
        Step();
        StoryBookScene_Manager* scene = StoryBookScene_Manager::Ins();
        EXPECT_NE(scene, nullptr);
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        Step(3);
        return scene;
    }
};

TEST_F(StoryBookSceneTest, TheEntryReopensTheCharacterStoriesAfterTheirBattle) {
    // The two inputs act separately. The battle kind alone picks the page: CHARACTER opens the
    // character stories with either moveState. The moveState decides what becomes of the kind:
    // with 0 it is reset to NONE, with 1 it stays, so SUB remains SUB.
    struct Case {
        const char* name;
        StoryType before;
        int moveState;
        bool characterPage;
        StoryType after;
    } const cases[] = {
        {"back from a character-story battle", StoryType::CHARACTER, 0, true, StoryType::NONE},
        {"back from a sub-story battle", StoryType::SUB, 0, false, StoryType::NONE},
        {"from the lobby", StoryType::NONE, 0, false, StoryType::NONE},
        {"a content jump after a character battle keeps the battle kind", StoryType::CHARACTER, 1, true,
         StoryType::CHARACTER},
        {"a content jump after a sub-story battle", StoryType::SUB, 1, false, StoryType::SUB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both inputs are written on every pass, since the fourth case leaves CHARACTER behind and
        // the next one would otherwise start from it.
        BattleDataManager::Ins()->s_Type = c.before;
        sm->moveState = c.moveState;
        StoryBookScene_Manager* scene = OpenScene();
        ASSERT_NE(scene->character_Story_Page_Ctr, nullptr);
        EXPECT_EQ(scene->character_Story_Page_Ctr->gameObject()->activeSelf(), c.characterPage);
        // The two pages are never shown together: the first page is active exactly when the
        // character page is not.
        EXPECT_EQ(scene->storyBookMain_Page_Ctr->gameObject()->activeSelf(), !c.characterPage);
        EXPECT_EQ(scene->storyBookMain_Page_Ctr->pState,
                  c.characterPage ? StoryBookPageState::Character_Story : StoryBookPageState::Story_Book);
        EXPECT_EQ(BattleDataManager::Ins()->s_Type, c.after);
        // The entry uses up the content jump, so a moveState of 1 counts for one opening only.
        EXPECT_EQ(sm->moveState, 0);
    }
}

TEST_F(StoryBookSceneTest, TheBackKeyLeavesAPageFirstThenTheBook) {
    BattleDataManager::Ins()->s_Type = StoryType::NONE;
    StoryBookScene_Manager* scene = OpenScene();
    StoryBookMain_Page_Ctr* first = scene->storyBookMain_Page_Ctr;
    TouchAt(first->mainStoryButton);
    Step();
    EXPECT_EQ(first->pState, StoryBookPageState::Main_Story);
    EXPECT_TRUE(scene->main_Story_Page->activeSelf());
    EXPECT_EQ(TextAt(scene->stationName, "Label"), world_test::Texts("STORY_BOOK_MAINSTORY"));
    // Runs the last action on the list directly, which here is the one of the open page. There is
    // no Step before the checks, so the page has to close within the call itself.
    sm->BackButtonList.back().run(nullptr);
    EXPECT_FALSE(scene->main_Story_Page->activeSelf());
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->pState, StoryBookPageState::Story_Book);

    // The first page must take touches again straight after the back action, and opening the
    // second page must put a new action at the end of the list.
    TouchAt(first->characterStoryButton);
    Step();
    EXPECT_TRUE(scene->character_Story_Page_Ctr->gameObject()->activeSelf());
    EXPECT_EQ(TextAt(scene->stationName, "Label"), world_test::Texts("CHARACTER_STORY"));
    sm->BackButtonList.back().run(nullptr);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(TextAt(scene->stationName, "Label"), world_test::Texts("MENU_BUTTON_STORY_BOOK"));

    // The scene's own back action is on the list once, and takes the player to the lobby.
    EXPECT_EQ(std::count_if(
                  sm->BackButtonList.begin(), sm->BackButtonList.end(),
                  [](const BackAction& a) { return a.name == "StoryBookScene_Manager.Click_Back_Button"; }),
              1);
    // Both pages have to have removed their actions by now. One left behind would be last and
    // would run here, and no scene would be requested. Only the request is checked, as no Step
    // follows to carry it out.
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(sm->requestedScene, SceneManager::S_MAIN_SCENE);
}

// The bus is reached through a singleton and not through the scene, so its listeners could outlast
// a visit. Opening the scene again has to drop them, or pages of the earlier visit would answer
// too.
TEST_F(StoryBookSceneTest, AVisitAfterAnotherHearsOnlyItsOwnPagesOnTheBus) {
    BattleDataManager::Ins()->s_Type = StoryType::NONE;
    OpenScene();
    // A page of this visit listening when the player leaves the scene, as a character story's page
    // does when its battle starts.
    int earlier = 0;
    // Added after the first opening and before the second, so it stands for a listener the player
    // left behind.
    StoryBookEventManager::Ins().AddListener(StoryBookEventType::READY_TO_BATTLE,
                                             [&earlier](StoryBookEventType, engine::GameObject*,
                                                        const StoryBookEventManager::Args&) { ++earlier; });
    OpenScene();
    // This one must be added after the second OpenScene; added before, it would be dropped along
    // with the earlier one.
    int later = 0;
    StoryBookEventManager::Ins().AddListener(
        StoryBookEventType::READY_TO_BATTLE,
        [&later](StoryBookEventType, engine::GameObject*, const StoryBookEventManager::Args&) { ++later; });
    // One post tells both listeners apart: the dropped one stays at 0, the current one reaches 1.
    // The counts are read without a Step, so the bus has to deliver within the call.
    StoryBookEventManager::Ins().PostNotification(StoryBookEventType::READY_TO_BATTLE, nullptr);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(later, 1);
}

}  // namespace
