// "SideStoryScene" as its scene file builds it: the title page, the ready panel of an area, the search
// entries and their purchase, and a start refused or handed to the battle scene.
#include <gtest/gtest.h>

#include "app/scene/SceneManager.h"
#include "engine/core/Scenes.h"
#include "units/UnitDataManager.h"
#include "world/story/BuySearchCountPopCtr.h"
#include "world/story/SideStorySceneManager.h"
#include "world/story/StorySceneClasses.h"
#include "world/tests/WorldTestSupport.h"

namespace {

// Fixture for the whole scene. The player owns a single unit, uid 501, so Deck(501) passes the
// deck check and Deck(999) fails it with nothing else changed.
class SideStorySceneTest : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        RegisterStorySceneClasses();
        p_unit owned;
        owned.unit_uid = 501;
        UnitDataManager::Ins()->p_Unit_List = {owned};
    }
    SideStorySceneManager* OpenScene() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("SideStoryScene", &error)) << error;
        Step();
        SideStorySceneManager* scene = SideStorySceneManager::Ins();
        EXPECT_NE(scene, nullptr);
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        return scene;
    }
    // Builds an area by hand, so a test picks the type that decides which checks a start goes
    // through, without needing a row in the sample data.
    static r_area Area(int id, r_area::AreaType type, int capsules = 4) {
        r_area a;
        a.area_id = id;
        a.continent_id = 410101;
        a.area_type = type;
        a.need_capsule = capsules;
        return a;
    }
    // Puts the uid into the first of five slots and leaves the rest at 0, so the deck stands or
    // falls with that one unit.
    static p_deck Deck(int uid) {
        p_deck d;
        d.deck_no = 3;
        d.slot = {uid, 0, 0, 0, 0};
        return d;
    }
};

TEST_F(SideStorySceneTest, TheTitlePageGivesWayAfterASideStoryBattle) {
    // The order matters: the last played area is not reset between the rounds, so the round
    // without a battle has to come first.
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "after a battle" : "from the lobby");
        if (back)
            missions->LastPlayedMainStoryAreaInfo = Area(41110101, r_area::AreaType::STORY_NORMAL);
        SideStorySceneManager* scene = OpenScene();
        ASSERT_NE(scene->storyButton, nullptr);
        EXPECT_EQ(scene->storyButton->activeSelf(), !back);
        EXPECT_EQ(scene->titleImg->activeSelf(), !back);
        // The ready panel stays parked at x 5000 in both rounds, as returning from a battle does
        // not by itself ready an area.
        EXPECT_EQ(scene->readyToBattle->transform()->localPosition().x, 5000.0f);
    }
}

TEST_F(SideStorySceneTest, AStartPassesTheSearchEntriesAndTheChecksBeforeTheBattle) {
    // The server is up before the scene opens, so the start that gets through at the end has
    // someone to answer it.
    Serve();
    SideStorySceneManager* scene = OpenScene();
    const r_area search = Area(41130101, r_area::AreaType::SEARCH);
    p_search_mode left;
    left.area_id = search.area_id;
    users->p_search_mode_list[search.area_id] = left;  // no entries, no resets
    scene->BattleReadyOpen(search);
    scene->BattleStartCheck(search, Deck(501));
    Step();
    ASSERT_TRUE(pm->popupObject);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"), world_test::Texts("EXPLORE_COUNT_NULL"));
    TouchAt(pm->popupObject);
    // Lets the message close completely, so the next popup check cannot read this one.
    Settle();

    // Only the reset count changes. With no entries but one reset left, the same start offers the
    // purchase instead of the refusal.
    users->p_search_mode_list[search.area_id].reset_count = 1;
    scene->BattleStartCheck(search, Deck(501));
    Step();
    ASSERT_NE(scene->buySearchCountPopUp, nullptr);
    EXPECT_TRUE(scene->buySearchCountPopUp->activeSelf());
    scene->buySearchCountPopUp->GetComponent<BuySearchCountPopCtr>()->No(nullptr);

    // A deck of no owned unit is refused with the ready panel kept.
    const r_area story = Area(41110101, r_area::AreaType::STORY_NORMAL);
    scene->BattleReadyOpen(story);
    scene->BattleStartCheck(story, Deck(999));
    Step(3);
    EXPECT_EQ(TextAt(pm->popupObject, "common_popup/lb_message"),
              world_test::Texts("POPUP_UNIT_IN_NOT_DECK"));
    EXPECT_TRUE(scene->readyToBattle->activeSelf());
    // The wait object may not exist yet, so the pointer is tested first. A refused start must not
    // leave it on the screen.
    EXPECT_FALSE(sm->connectionWait && sm->connectionWait->activeSelf());
    TouchAt(pm->popupObject);
    Settle();

    // The area is not readied again: the refusal kept its panel open, and a deck with the owned
    // unit is all that was lacking.
    scene->BattleStartCheck(story, Deck(501));
    ASSERT_TRUE(StepUntil([&] { return sm->requestedScene == "BattleScene"; }));
}

}  // namespace
