// The reward popup's layouts, reveal, closing and reuse.
#include <algorithm>
#include <vector>

#include "app/popup/RewardPopupCtr.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "engine/core/Template.h"
#include "engine/ui/UIDragScrollView.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class RewardPopupTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        RewardPopupCtr::IconHooks() = {};
        sm->s_currentScene = SceneManager::S_MAIN_SCENE;
        popup = engine::InstantiateResource("Prefab/PopUp/PF_RewardPopup", sm->topPanel->transform());
        ASSERT_NE(popup, nullptr);
        ctr = popup->GetComponent<RewardPopupCtr>();
        ASSERT_NE(ctr, nullptr);
    }
    static std::vector<RewardItemInfo> Items(int n) {
        std::vector<RewardItemInfo> items;
        for (int i = 0; i < n; ++i) items.emplace_back(100 + i, i + 1, false);
        return items;
    }
    int Count(int id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }
    GameObject* popup = nullptr;
    RewardPopupCtr* ctr = nullptr;
};

TEST_F(RewardPopupTest, CreatedHidden) { EXPECT_FALSE(popup->activeSelf()); }

// Single, list (scrolling) and grid (no scrolling container) forms by the number of rewards.
TEST_F(RewardPopupTest, LayoutByCount) {
    struct Case {
        const char* name;
        int items, pieces;
        bool dropLarge;
        const char* container;
        Vector3 title;
    };
    const Case cases[] = {
        {"5 entries: single", 5, 0, false, "SingleReward", {0, 275, 0}},
        {"6 entries: scrolling list", 6, 0, false, "LargeReward", {0, 275, 0}},
        {"4 entries and 2 pieces: scrolling list", 4, 2, false, "LargeReward", {0, 275, 0}},
        {"6 pieces only: single", 0, 6, false, "SingleReward", {0, 275, 0}},
        {"7 pieces only: scrolling list", 0, 7, false, "LargeReward", {0, 350, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<RewardEquipPiece> pieces(c.pieces);
        if (c.items == 0) {
            ctr->InitPopup(pieces, {});
        } else {
            ctr->InitPopup(Items(c.items), pieces, {});
        }
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_EQ(ctr->activeContainer->name(), c.container);
        EXPECT_EQ(ctr->title->transform()->localPosition(), c.title);
        EXPECT_EQ(ctr->itemWidgets.size(), static_cast<size_t>(c.items + c.pieces));
        ASSERT_FALSE(ctr->itemWidgets.empty());
        EXPECT_EQ(ctr->itemWidgets[0]->transform()->parent()->gameObject(), ctr->activeGrid.get());
    }
}

TEST_F(RewardPopupTest, GridFormWithoutAScrollingContainer) {
    // A template without "LargeReward": the parts were looked up without it.
    ctr->largeContainer = nullptr;
    ctr->InitPopup(Items(8), {}, {});
    EXPECT_EQ(ctr->activeContainer->name(), "MultiReward");
    EXPECT_EQ(ctr->title->transform()->localPosition(), Vector3(0, 350, 0));
    EXPECT_EQ(ctr->activeGrid->GetComponent<engine::UIGrid>()->maxPerLine, 3);
    EXPECT_EQ(ctr->activeGrid->transform()->localPosition(), Vector3(0, 130, 0));
}

TEST_F(RewardPopupTest, RevealsTheFirstEighteenOneByOne) {
    ctr->InitPopup(Items(20), {}, {});
    EXPECT_EQ(Count(RewardPopupCtr::STRUCTURE_LEVEL_UP), 1);
    RunSeconds(0.9);
    EXPECT_TRUE(ctr->itemWidgets[0]->activeSelf());
    EXPECT_FALSE(ctr->itemWidgets[17]->activeSelf());
    EXPECT_FALSE(ctr->itemWidgets[0]->GetComponent<engine::UIDragScrollView>()->enabled());
    RunSeconds(4.0);
    EXPECT_EQ(Count(RewardPopupCtr::GET_REWARD), 18);
    for (auto& icon : ctr->itemWidgets) EXPECT_TRUE(icon->activeSelf());
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(ctr->itemWidgets[i]->GetComponent<engine::UIDragScrollView>()->enabled());
}

TEST_F(RewardPopupTest, FirstClearBadgePopsInAfterTheIcons) {
    std::vector<RewardItemInfo> items = Items(2);
    items[1].first_clear = true;
    ctr->InitPopup(items, {}, {});
    GameObject* badge = At(ctr->itemWidgets[1], "FirstClear");
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(badge->transform()->localScale(), Vector3(0, 0, 0));
    RunSeconds(2.5);
    EXPECT_NEAR(badge->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(RewardPopupTest, BackgroundTapAfterTheRevealRunsTheActionAndHides) {
    int calls = 0;
    ctr->InitPopup(Items(2), {}, [&](GameObject* bg) {
        ++calls;
        EXPECT_NE(bg, nullptr);
    });
    RunSeconds(3.0);
    Tap(popup, "BlackBG");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(sm->BackButtonList.empty());
}

// A reused popup: a tap during the next showing's reveal must not run the earlier showing's action.
TEST_F(RewardPopupTest, ReuseDropsThePreviousShowingsAction) {
    int first = 0, second = 0;
    ctr->InitPopup(Items(2), {}, [&](GameObject*) { ++first; });
    RunSeconds(3.0);
    ctr->InitPopup(Items(2), {}, [&](GameObject*) { ++second; });
    Step();
    Tap(popup, "BlackBG");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    RunSeconds(3.0);
    Tap(popup, "BlackBG");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(RewardPopupTest, SingleRewardIsLargeAndClosesEarly) {
    int calls = 0;
    ctr->InitSingleReward(5001, 3, [&](GameObject*) { ++calls; });
    ASSERT_EQ(ctr->itemWidgets.size(), 1u);
    EXPECT_EQ(ctr->itemWidgets[0]->transform()->localScale(), Vector3(1.4f, 1.4f, 1.4f));
    EXPECT_EQ(ctr->activeContainer->name(), "SingleReward");
    EXPECT_EQ(Text(ctr->itemWidgets[0], "Count"), "3");
    sounds.clear();
    Tap(popup, "BlackBG");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sounds, std::vector<int>{RewardPopupCtr::CLICK_BTN});
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(RewardPopupTest, BackKeyClosesOutsideBattleAtAnyTime) {
    int calls = 0;
    ctr->InitPopup(Items(3), {}, [&](GameObject* bg) {
        ++calls;
        EXPECT_EQ(bg, nullptr);
    });
    RunSeconds(3.0);
    ASSERT_EQ(sm->BackButtonList.size(), 1u);
    sm->BackButtonList.back().run(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_TRUE(sm->BackButtonList.empty());
}

TEST_F(RewardPopupTest, InBattleTheBackKeyWaitsForTheRevealAndRepeatBattleClosesItself) {
    sm->s_currentScene = SceneManager::S_BATTLE_SCENE;
    RewardPopupCtr::IconHooks().repeatBattle = [] { return true; };
    int calls = 0;
    ctr->InitPopup(Items(2), {}, [&](GameObject*) { ++calls; });
    EXPECT_TRUE(sm->BackButtonList.empty());
    RunSeconds(2.0);
    EXPECT_EQ(sm->BackButtonList.size(), 1u);
    RunSeconds(2.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
