// The dungeon tutorials on their templates: where each starts, a touch while a guide line types,
// and the end that records the tutorial as done.
#include <memory>
#include <string>
#include <vector>

#include "battle/prep/DungeonTutorials.h"
#include "battle/tests/prep/PrepFixture.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "engine/platform/Http.h"
#include "engine/platform/PlatformServices.h"

namespace {

// The end posts the tutorial step to the development server, which accepts it.
class DungeonTutorialsTest : public preptest::PrepFixture {
  protected:
    // The order matters: the configuration and platform services come first, the hooks are saved
    // before one is changed, and the server must be running before its address can be set.
    void SetUp() override {
        PrepFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        engine::AttachPlatformServices(engine());
        // The whole hook set is copied, so TearDown can put it back whatever a test or the next
        // line changes.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = nullptr;
        server_ = std::make_unique<boot_test::DevServerProcess>(
            std::vector<std::string>{"--fixtures", std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"});
        // A failure here ends SetUp, so the web address is not set from a server that has no port.
        ASSERT_GT(server_->port(), 0);
        Define::Ins().SetWebServerPath(server_->base_url());
    }
    // Undone in reverse: open requests are dropped while the server still runs, then the server
    // stops, the hooks and Define are reset, and the base fixture goes last.
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        server_.reset();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        PrepFixture::TearDown();
    }
    ServerCallHooks hooks_;
    // Held by pointer so that TearDown can stop the server at a chosen point, ahead of the base
    // fixture's own cleanup.
    std::unique_ptr<boot_test::DevServerProcess> server_;

    // Builds the template, adds the tutorial component T to it and starts it at the given step.
    // Only the row's id is filled in. A function that returns a value cannot use ASSERT, so it
    // returns null on failure and each caller asserts on the result.
    template <class T>
    T* Open(const char* path, int tutorialId, int step, std::function<void()> onEnd = {}) {
        engine::GameObject* popup = Make(path);
        EXPECT_NE(popup, nullptr);
        if (!popup)
            return nullptr;
        auto* tutorial = popup->AddComponent<T>();
        r_tutorial row;
        row.tutorial_id = tutorialId;
        tutorial->Popup(row, step, std::move(onEnd));
        return tutorial;
    }
    // The ASSERT leaves only this helper, not the calling test; a missing collider is still
    // reported as a failure there.
    void Touch(TutorialPopupCtr* t) {
        ASSERT_NE(t->goCollider, nullptr);
        TouchAt(t->goCollider);
    }
    // Adds one guide line for the station tutorial. The order number ties it to its panel, and the
    // lines must be in the table before the popup opens.
    void Line(int order, const std::string& text) {
        r_dialogue row;
        row.dialogue_id = 891118;
        row.order_number = order;
        row.dialogue_content = text;
        tables().data_r_dialogue.push_back(row);
    }
    int Tutorial() { return UserDataManager::Ins()->userData->tutorial; }
};

TEST_F(DungeonTutorialsTest, TheDayOfWeekTutorialStartsAtTheSecondStepAndEndsOnce) {
    struct Case {
        int step;
        int touchesToEnd;
    };
    // Starting at the second panel leaves one touch to the end, starting at the first leaves two.
    for (const Case c : {Case{2, 1}, Case{1, 2}}) {
        SCOPED_TRACE(c.step);
        // Reset for each case, because the previous one ended by moving the value on to 891114.
        UserDataManager::Ins()->userData->tutorial = 891113;
        auto* t = Open<DungeonTutorial>("Prefab/Tutorial/PF_Tutorial_Dungeon", 891113, c.step);
        ASSERT_NE(t, nullptr);
        engine::GameObject* root = t->gameObject();
        EXPECT_EQ(Shown(root, "Contents/Phase_1/DungeonInfoPopup2"), c.step == 2);
        EXPECT_EQ(Shown(root, "Contents/Phase_1/DungeonInfoPopup"), c.step == 1);
        // Makes all touches but the last: none when starting at step 2, one when starting at step
        // 1. Both cases then stand on the second panel.
        for (int i = 1; i < c.touchesToEnd; ++i)
            Touch(t);
        EXPECT_TRUE(Shown(root, "Contents/Phase_1/DungeonInfoPopup2"));
        EXPECT_FALSE(Shown(root, "Contents/Phase_1/DungeonInfoPopup"));
        EXPECT_EQ(Tutorial(), 891113);
        Touch(t);
        EXPECT_FALSE(root->activeSelf());
        // The popup hides at once, but the new value comes with the server's reply, so frames are
        // stepped until it arrives.
        EXPECT_TRUE(StepUntil([&] { return Tutorial() == 891114; })) << "once the server accepted the step";
    }
}

// A saved step that names no panel (a fresh account's 0, or one past the last) closes the popup
// instead of covering the screen with nothing to touch, and moves the tutorial nowhere.
TEST_F(DungeonTutorialsTest, AStartStepOutsideThePanelsClosesThePopup) {
    struct Case {
        const char* name;
        int tutorial;
        int step;
    };
    // Day of week has two panels and stations has three, so 3 and 4 are the first steps past the
    // end.
    const Case cases[] = {{"day of week, 0", 891113, 0},
                          {"day of week, past the last", 891113, 3},
                          {"stations, 0", 891118, 0},
                          {"stations, past the last", 891118, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserDataManager::Ins()->userData->tutorial = c.tutorial;
        // The two branches give pointers to different classes. The cast to the shared base gives
        // the conditional one common type.
        TutorialPopupCtr* t =
            c.tutorial == 891113
                ? static_cast<TutorialPopupCtr*>(
                      Open<DungeonTutorial>("Prefab/Tutorial/PF_Tutorial_Dungeon", c.tutorial, c.step))
                : Open<Dungeon_NewTutorial>("Prefab/Tutorial/PF_Tutorial_Dungeon_New", c.tutorial, c.step);
        ASSERT_NE(t, nullptr);
        // A Ref reads as null once its object is destroyed, so it can be checked after the popup
        // is gone, where a plain pointer would dangle.
        const engine::Ref<engine::GameObject> root(t->gameObject());
        EXPECT_FALSE(root->activeSelf());
        // Hiding is immediate but the destruction takes effect only as frames run.
        Step(2);
        EXPECT_EQ(root.get(), nullptr) << "gone, not left covering the screen";
        EXPECT_EQ(Tutorial(), c.tutorial);
    }
}

TEST_F(DungeonTutorialsTest, AStationTutorialTouchWhileALineTypesOnlyCompletesIt) {
    Line(1, "Stations keep their own dungeons.");
    Line(2, "Each drops a set.");
    Line(3, "Clear them in order.");
    UserDataManager::Ins()->userData->tutorial = 891118;
    int ended = 0;
    auto* t =
        Open<Dungeon_NewTutorial>("Prefab/Tutorial/PF_Tutorial_Dungeon_New", 891118, 1, [&] { ++ended; });
    ASSERT_NE(t, nullptr);
    engine::GameObject* root = t->gameObject();
    EXPECT_TRUE(Shown(root, "Contents/Phase_1/DungeonInfoPopup"));
    EXPECT_TRUE(t->isTyping());
    Touch(t);
    EXPECT_EQ(TextAt(root, "AnchorBottom/Character/Infomation/InfomationText/Label"),
              "Stations keep their own dungeons.");
    EXPECT_EQ(t->step(), Dungeon_NewTutorial::Step::EXPLAIN1) << "the touch only completed the line";
    RunSeconds(0.5);
    Touch(t);
    EXPECT_EQ(t->step(), Dungeon_NewTutorial::Step::EXPLAIN2);
    EXPECT_TRUE(Shown(root, "Contents/Phase_1/DungeonInfoPopup2"));
    // Long enough for the second line to finish typing, so the next touch moves on instead of only
    // completing the text.
    RunSeconds(2);
    Touch(t);
    EXPECT_TRUE(Shown(root, "Contents/Phase_1/DungeonInfoPopup3"));
    EXPECT_FALSE(Shown(root, "Contents/Phase_1/DungeonInfoPopup2"));
    RunSeconds(2);
    EXPECT_EQ(TextAt(root, "AnchorBottom/Character/Infomation/InfomationText/Label"), "Clear them in order.");
    Touch(t);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return Tutorial() == 891119; })) << "once the server accepted the step";
    EXPECT_EQ(ended, 1);
}

TEST_F(DungeonTutorialsTest, ALineShownWhileTheBubbleStillGrowsLeavesTheBubbleAtItsFullSize) {
    Line(1, "Stations keep their own dungeons.");
    Line(2, "Each drops a set.");
    Line(3, "Clear them in order.");
    UserDataManager::Ins()->userData->tutorial = 891118;
    auto* t = Open<Dungeon_NewTutorial>("Prefab/Tutorial/PF_Tutorial_Dungeon_New", 891118, 1);
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->goInfomation, nullptr);
    RunSeconds(2);
    ASSERT_FALSE(t->isTyping());
    // Copied while the bubble stands still, as the size to compare with at the end.
    const engine::Vector3 full = t->goInfomation->transform()->localScale();
    // With a full size of zero the later comparisons would prove nothing.
    ASSERT_GT(full.x, 0.0f);
    // The second line is hurried: a touch completes its typing and the next shows the third line
    // while the bubble is still part way through growing in.
    Touch(t);
    ASSERT_TRUE(t->isTyping());
    Touch(t);
    RunSeconds(0.12);
    ASSERT_FALSE(t->isTyping());
    // Confirms that the next touch really falls within the growth; otherwise the test would pass
    // without trying the case it is about.
    ASSERT_LT(t->goInfomation->transform()->localScale().x, full.x) << "the bubble still grows";
    Touch(t);
    EXPECT_TRUE(Shown(t->gameObject(), "Contents/Phase_1/DungeonInfoPopup3"));
    RunSeconds(2);
    const engine::Vector3 after = t->goInfomation->transform()->localScale();
    EXPECT_NEAR(after.x, full.x, 1e-4f);
    EXPECT_NEAR(after.y, full.y, 1e-4f);
    // The step value is still EXPLAIN2 with the third panel up, so it does not tell the second
    // panel from the third.
    EXPECT_EQ(t->step(), Dungeon_NewTutorial::Step::EXPLAIN2);
}

TEST_F(DungeonTutorialsTest, TheTwoPanelVariantDestroysItselfAtTheEnd) {
    int ended = 0;
    auto* t =
        Open<DungeonTutorialCtr_Phase1>("Prefab/Tutorial/PF_Tutorial_Dungeon", 891113, 0, [&] { ++ended; });
    ASSERT_NE(t, nullptr);
    // Taken before the touches, since the last one leads to the object's destruction and t must
    // not be used after that.
    engine::Ref<engine::GameObject> root(t->gameObject());
    Touch(t);
    Touch(t);
    Step(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(root.get(), nullptr);
}

}  // namespace
