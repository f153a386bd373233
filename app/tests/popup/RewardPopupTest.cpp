// The reward popup's layouts, reveal, closing and reuse.
#include <algorithm>
#include <vector>

#include "app/popup/RewardPopupCtr.h"
#include "app/tests/popup/PopupTestFixture.h"
#include "data/InitGameManager.h"
#include "engine/core/Template.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIRoot.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class RewardPopupTest : public PopupFixture {
  protected:
    void SetUp() override {
        PopupFixture::SetUp();
        // The hooks are static, and several tests install lambdas that refer to their own locals.
        // Emptying them here keeps a later test from calling into variables that no longer exist.
        RewardPopupCtr::IconHooks() = {};
        sm->s_currentScene = SceneManager::S_MAIN_SCENE;
        popup = engine::InstantiateResource("Prefab/PopUp/PF_RewardPopup", sm->topPanel->transform());
        ASSERT_NE(popup, nullptr);
        ctr = popup->GetComponent<RewardPopupCtr>();
        ASSERT_NE(ctr, nullptr);
    }
    // Gives ids from 100 up and counts from 1 up, so each reward can be told apart: Items(3) is
    // 100 x1, 101 x2 and 102 x3, none marked as a first clear.
    static std::vector<RewardItemInfo> Items(int n) {
        std::vector<RewardItemInfo> items;
        for (int i = 0; i < n; ++i)
            items.emplace_back(100 + i, i + 1, false);
        return items;
    }
    int Count(int id) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), id)); }
    GameObject* popup = nullptr;
    RewardPopupCtr* ctr = nullptr;
};

// Creating the popup must not show it; the showing starts with one of the Init calls.
TEST_F(RewardPopupTest, CreatedHidden) {
    EXPECT_FALSE(popup->activeSelf());
}

// Single, list (scrolling) and grid (no scrolling container) forms by the number of rewards.
TEST_F(RewardPopupTest, LayoutByCount) {
    struct Case {
        const char* name;
        int items, pieces;
        bool dropLarge;
        const char* container;
        Vector3 title;
    };
    // With items present, more than five entries in total take the list, so 4 items and 2 pieces
    // count as 6. With pieces alone the limit is one higher: 6 stay single and 7 scroll. The title
    // of that last list also sits at 350 instead of 275.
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
        // Pieces alone go through an overload of their own, which has its own limit and title
        // height; passing an empty item list to the other overload would not test it.
        if (c.items == 0) {
            ctr->InitPopup(pieces, {});
        } else {
            ctr->InitPopup(Items(c.items), pieces, {});
        }
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_EQ(ctr->activeContainer->name(), c.container);
        EXPECT_EQ(ctr->title->transform()->localPosition(), c.title);
        EXPECT_EQ(ctr->itemWidgets.size(), static_cast<size_t>(c.items + c.pieces));
        // Asserted because the next line reads the first icon. The icons must hang under the grid
        // of the container in use, not under that of another layout.
        ASSERT_FALSE(ctr->itemWidgets.empty());
        EXPECT_EQ(ctr->itemWidgets[0]->transform()->parent()->gameObject(), ctr->activeGrid.get());
    }
}

TEST_F(RewardPopupTest, GridFormWithoutAScrollingContainer) {
    // A template without "LargeReward": the parts were looked up without it.
    ctr->largeContainer = nullptr;
    // Eight entries would take the scrolling list; with no such container the popup falls back to
    // the grid, three to a line, and moves both the title and the grid.
    ctr->InitPopup(Items(8), {}, {});
    EXPECT_EQ(ctr->activeContainer->name(), "MultiReward");
    EXPECT_EQ(ctr->title->transform()->localPosition(), Vector3(0, 350, 0));
    EXPECT_EQ(ctr->activeGrid->GetComponent<engine::UIGrid>()->maxPerLine, 3);
    EXPECT_EQ(ctr->activeGrid->transform()->localPosition(), Vector3(0, 130, 0));
}

TEST_F(RewardPopupTest, RevealsTheFirstEighteenOneByOne) {
    ctr->InitPopup(Items(20), {}, {});
    EXPECT_EQ(Count(RewardPopupCtr::STRUCTURE_LEVEL_UP), 1);
    // A moment in the middle of the reveal: the first icon is out and the eighteenth is not.
    // Dragging stays off until the reveal ends, which the drag component of the first icon shows.
    RunSeconds(0.9);
    EXPECT_TRUE(ctr->itemWidgets[0]->activeSelf());
    EXPECT_FALSE(ctr->itemWidgets[17]->activeSelf());
    EXPECT_FALSE(ctr->itemWidgets[0]->GetComponent<engine::UIDragScrollView>()->enabled());
    RunSeconds(4.0);
    // There are 18 sounds for 20 icons: the first eighteen come one at a time with a sound each,
    // and the remaining two appear without one. The check that all icons are active covers those
    // two.
    EXPECT_EQ(Count(RewardPopupCtr::GET_REWARD), 18);
    for (auto& icon : ctr->itemWidgets)
        EXPECT_TRUE(icon->activeSelf());
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(ctr->itemWidgets[i]->GetComponent<engine::UIDragScrollView>()->enabled());
}

TEST_F(RewardPopupTest, FirstClearBadgePopsInAfterTheIcons) {
    std::vector<RewardItemInfo> items = Items(2);
    items[1].first_clear = true;
    ctr->InitPopup(items, {}, {});
    GameObject* badge = PartAt(ctr->itemWidgets[1], "FirstClear");
    EXPECT_TRUE(badge->activeSelf());
    // The badge is active from the start but has no size, so its scale and not its active state
    // tells whether it can be seen.
    EXPECT_EQ(badge->transform()->localScale(), Vector3(0, 0, 0));
    RunSeconds(2.5);
    // The scale is the result of an animation in floats, hence a tolerance instead of an exact
    // match.
    EXPECT_NEAR(badge->transform()->localScale().x, 1.0f, 1e-4f);
}

TEST_F(RewardPopupTest, BackgroundTapAfterTheRevealRunsTheActionAndHides) {
    int calls = 0;
    // A tap passes the background object to the action; the back key passes null. An action must
    // therefore be ready for both.
    ctr->InitPopup(Items(2), {}, [&](GameObject* bg) {
        ++calls;
        EXPECT_NE(bg, nullptr);
    });
    RunSeconds(3.0);
    TouchAt(popup, "BlackBG");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(popup->activeSelf());
    // The popup must take its back action out as it hides, or the next back key would go to a
    // hidden popup.
    EXPECT_TRUE(sm->BackButtonList.empty());
}

// A reused popup: a tap during the next showing's reveal must not run the earlier showing's action.
TEST_F(RewardPopupTest, ReuseDropsThePreviousShowingsAction) {
    int first = 0, second = 0;
    ctr->InitPopup(Items(2), {}, [&](GameObject*) { ++first; });
    RunSeconds(3.0);
    // Called while the first showing is still up. It replaces that showing at once instead of
    // waiting, and the first action is lost without being run.
    ctr->InitPopup(Items(2), {}, [&](GameObject*) { ++second; });
    Step();
    TouchAt(popup, "BlackBG");
    EXPECT_EQ(first, 0);
    // Neither action may run: the first belongs to the replaced showing, and the second has to
    // wait until its own reveal is over. The same tap after three more seconds runs the second one
    // once.
    EXPECT_EQ(second, 0);
    RunSeconds(3.0);
    TouchAt(popup, "BlackBG");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// Another screen's showing asked for while one is up waits for it and never fills it: the first shows
// to its close, then the second shows in its turn.
TEST_F(RewardPopupTest, AnotherScreensShowingWaitsForTheOneUpAndShowsAfterIt) {
    int a = 0, b = 0;
    // The address of a local variable serves as the screen's identity; it only has to differ from
    // the other one and is not read through.
    sm->AddBackAction({&a, "ScreenA", [](GameObject*) {}});
    ctr->InitSingleReward(5001, 3, [](GameObject*) {});
    ASSERT_TRUE(popup->activeSelf());
    // Asked for on behalf of another owner, this is queued in the shared reward slot and leaves
    // the icons on screen as they are. The counts 3 and 9 tell the two showings apart.
    ctr->ForScreen(&b).InitSingleReward(5002, 9, [](GameObject*) {});
    EXPECT_EQ(pm->Waiting(PopUpManager::SharedSlot::Reward), 1u);
    RunSeconds(3.0);
    ASSERT_EQ(ctr->itemWidgets.size(), 1u);
    EXPECT_EQ(TextAt(ctr->itemWidgets[0], "Count"), "3") << "the one up keeps its own";
    TouchAt(popup, "BlackBG");
    // The queued showing comes in a later frame than the tap that closed the first, so the test
    // steps until the popup is active again.
    ASSERT_TRUE(StepUntil([&] { return popup->activeSelf(); }));
    ASSERT_EQ(ctr->itemWidgets.size(), 1u);
    EXPECT_EQ(TextAt(ctr->itemWidgets[0], "Count"), "9");
    EXPECT_EQ(pm->Waiting(PopUpManager::SharedSlot::Reward), 0u);
}

// A screen's showing asked for while a screen opened over that one stands waits for it to close, so the
// back key stays that screen's; once it has closed the showing comes, and its back key is the popup's.
TEST_F(RewardPopupTest, AShowingUnderAScreenOpenedSinceWaitsForItToClose) {
    int owner = 0, options = 0;
    sm->AddBackAction({&owner, "Owner", [](GameObject*) {}});
    sm->AddBackAction({&options, "Options", [](GameObject*) {}});
    // The owner's entry is in the back list but "Options" lies above it, so the showing is held
    // back even though no other reward popup is up.
    ctr->ForScreen(&owner).InitSingleReward(5001, 3, [](GameObject*) {});
    RunSeconds(1.0);
    EXPECT_FALSE(popup->activeSelf());
    ASSERT_FALSE(sm->BackButtonList.empty());
    // A waiting showing must not have added its back action yet, or the back key would skip the
    // screen the user sees.
    EXPECT_EQ(sm->BackButtonList.back().name, "Options");
    sm->RemoveBackAction(&options, "Options");
    ASSERT_TRUE(StepUntil([&] { return popup->activeSelf(); }));
    EXPECT_EQ(sm->BackButtonList.back().name, "OnBackKey");
    // Hidden by its owner, it keeps no back action.
    popup->SetActive(false);
    // Hiding the object directly, without a tap or the back key, must also remove the popup's
    // entry, which leaves the owner's on top.
    EXPECT_EQ(sm->BackButtonList.back().name, "Owner");
}

TEST_F(RewardPopupTest, SingleRewardIsLargeAndClosesEarly) {
    int calls = 0;
    ctr->InitSingleReward(5001, 3, [&](GameObject*) { ++calls; });
    ASSERT_EQ(ctr->itemWidgets.size(), 1u);
    EXPECT_EQ(ctr->itemWidgets[0]->transform()->localScale(), Vector3(1.4f, 1.4f, 1.4f));
    EXPECT_EQ(ctr->activeContainer->name(), "SingleReward");
    EXPECT_EQ(TextAt(ctr->itemWidgets[0], "Count"), "3");
    sounds.clear();
    // No time has passed since the showing began, so this tap falls within the reveal. The single
    // reward closes on it, whereas the item list of InitPopup ignores one that early.
    TouchAt(popup, "BlackBG");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sounds, std::vector<int>{RewardPopupCtr::CLICK_BTN});
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(RewardPopupTest, BackKeyClosesOutsideBattleAtAnyTime) {
    int calls = 0;
    ctr->InitPopup(Items(3), {}, [&](GameObject* bg) {
        ++calls;
        // The back key has no background object to hand over, unlike a tap.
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
    // In battle the back action is added only when the reveal has ended; in the main scene it is
    // there from the start. After 2.0 seconds it is present, and within a further 2.5 the repeat
    // battle hook makes the popup close by itself and run the action once, without a tap.
    EXPECT_TRUE(sm->BackButtonList.empty());
    RunSeconds(2.0);
    EXPECT_EQ(sm->BackButtonList.size(), 1u);
    RunSeconds(2.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(popup->activeSelf());
}

// The story and supply forms: one icon per reward in pair order, each with its count.
TEST_F(RewardPopupTest, StoryAndSupplyForms) {
    // The count shown is the maximum, so the first pair gives 500 and not 100. The second pair has
    // a count but no reward id and is skipped, which leaves two icons, 710104 x500 and 710105 x2.
    r_supply supply;
    supply.q_reward_1 = 710104;
    supply.reward_count_min_1 = 100;
    supply.reward_count_max_1 = 500;
    supply.q_reward_2 = 0;
    supply.reward_count_max_2 = 9;
    supply.q_reward_3 = 710105;
    supply.reward_count_max_3 = 2;
    struct Case {
        const char* name;
        std::function<void(RewardPopupCtr&)> init;
        std::vector<RewardItemInfo> shown;
        bool sizedCells;
    };
    const Case cases[] = {
        {"story",
         [](RewardPopupCtr& c) {
             c.InitPopup(OpenedStory{7, "STORY_7_3", 50001, 4}, {});
         },
         {{50001, 4, false}},
         false},
        {"supply",
         [&supply](RewardPopupCtr& c) { c.InitPopup(supply, {}); },
         {{710104, 500, false}, {710105, 2, false}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* grid = ctr->singleGrid->GetComponent<engine::UIGrid>();
        // The supply form writes its own cell size into the grid. Setting 120 by 130 in each round
        // gives both forms the same start, so the story form can be seen to leave the size alone.
        grid->cellWidth = 120;
        grid->cellHeight = 130;
        std::vector<bool> effects;
        // Writes the count into the label, since the hook is what fills an icon. It refers to this
        // round's effects vector and is therefore installed anew in each round.
        RewardPopupCtr::IconHooks().item = [&effects](GameObject* icon, const RewardItemInfo& item,
                                                      bool effect) {
            effects.push_back(effect);
            icon->transform()->Find("Count")->gameObject()->GetComponent<engine::UILabel>()->SetText(
                std::to_string(item.count));
        };
        c.init(*ctr);
        EXPECT_TRUE(popup->activeSelf());
        EXPECT_EQ(ctr->activeContainer->name(), "SingleReward");
        EXPECT_EQ(ctr->title->transform()->localPosition(), Vector3(0, 275, 0));
        EXPECT_EQ(ctr->rewardList, c.shown);
        ASSERT_EQ(ctr->itemWidgets.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(TextAt(ctr->itemWidgets[i], "Count"), std::to_string(c.shown[i].count));
        }
        EXPECT_EQ(effects, std::vector<bool>(c.shown.size(), true));
        EXPECT_EQ(grid->cellWidth, c.sizedCells ? 200 : 120);
        EXPECT_EQ(grid->cellHeight, c.sizedCells ? 250 : 130);
        RunSeconds(3.0);
        // Closes the popup after its reveal so that the next form starts from a hidden one.
        ctr->OnBackKey(nullptr);
    }
}

// Only the supply form closes on a tap before its reveal has ended; the story form ignores it.
TEST_F(RewardPopupTest, EarlyTapClosesOnlyTheSupplyForm) {
    r_supply supply;
    supply.q_reward_1 = 710104;
    supply.reward_count_max_1 = 5;
    struct Case {
        const char* name;
        bool supplyForm;
    };
    for (Case c : {Case{"supply", true}, Case{"story", false}}) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        auto action = [&calls](GameObject* bg) {
            ++calls;
            EXPECT_NE(bg, nullptr);
        };
        if (c.supplyForm) {
            ctr->InitPopup(supply, action);
        } else {
            ctr->InitPopup(OpenedStory{7, "STORY_7_3", 50001, 4}, action);
        }
        ASSERT_EQ(sm->BackButtonList.size(), 1u);
        // Long enough for the showing to have begun, but still well within the reveal.
        RunSeconds(0.2);
        sounds.clear();
        TouchAt(popup, "BlackBG");
        EXPECT_EQ(calls, c.supplyForm ? 1 : 0);
        EXPECT_EQ(popup->activeSelf(), !c.supplyForm);
        EXPECT_EQ(sounds, c.supplyForm ? std::vector<int>{RewardPopupCtr::CLICK_BTN} : std::vector<int>{});
        EXPECT_EQ(sm->BackButtonList.empty(), c.supplyForm);
        // In the story round the popup is still up with its back action listed, so the list is
        // emptied and the popup reset by hand. In the supply round the list is already empty.
        sm->BackButtonList.clear();
        ctr->ResetPopup();
    }
}

TEST_F(RewardPopupTest, TutorialFormScrollsAlwaysAndStaysUntilItsOwnerHidesIt) {
    int calls = 0;
    bool ended = false;
    auto* owner = engine::GameObject::Create("TutorialOwner")->AddComponent<engine::UIWidget>();
    // The values are passed as parameters and not captured. A coroutine keeps copies of its
    // parameters in its frame, but captures live in the lambda object, a temporary that is gone
    // when this statement ends, while the routine still has to resume.
    owner->StartCoroutine([](RewardPopupCtr* c, int* n, bool* end) -> engine::Routine {
        // This form returns its reveal as a routine for the caller to await. The flag after the
        // await therefore turns true only when the reveal has finished.
        engine::Routine reveal =
            c->InitPopup_Tutorial({{100, 1, false}, {101, 2, false}}, {}, [n](GameObject*) { ++*n; });
        co_await std::move(reveal);
        *end = true;
    }(ctr, &calls, &ended));
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(ctr->activeContainer->name(), "LargeReward");
    EXPECT_EQ(ctr->title->transform()->localPosition(), Vector3(0, 350, 0));
    EXPECT_EQ(ctr->largeGrid->transform()->localPosition(), Vector3(0, 50, 0));
    EXPECT_EQ(ctr->itemWidgets.size(), 2u);
    EXPECT_TRUE(sm->BackButtonList.empty());
    EXPECT_EQ(Count(RewardPopupCtr::STRUCTURE_LEVEL_UP), 1);
    // Taps have no effect in this form, neither now nor after the reveal. The action never runs
    // and no back action is added, so hiding the popup is left to its owner.
    TouchAt(popup, "BlackBG");
    EXPECT_FALSE(ended);
    RunSeconds(3.0);
    EXPECT_TRUE(ended);
    TouchAt(popup, "BlackBG");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(sm->BackButtonList.empty());
}

TEST_F(RewardPopupTest, SingleEquipmentRewardShowsTheNewestPiece) {
    InitGameManager* data = InitGameManager::Ins();
    r_equip equip;
    equip.equip_id = 30101;
    equip.origin_id = 30100;
    data->data_r_equip_list.push_back(equip);
    RewardPopupCtr::IconHooks().ownedEquipment = [] {
        // The newest piece is the one with the highest uid, not the last in the list. Item 30101
        // is owned as 9 and 12 and gives 12. Item 30100 is the origin id in the equipment record
        // and gives 40, the highest uid of all. Item 50001 is in no equipment record and gets an
        // item icon.
        return std::vector<RewardEquipPiece>{{9, 30101}, {40, 30102}, {12, 30101}};
    };
    int shownUid = 0, itemIcons = 0;
    RewardPopupCtr::IconHooks().equip = [&shownUid](GameObject*, const RewardEquipPiece& p, bool) {
        shownUid = p.equip_uid;
    };
    RewardPopupCtr::IconHooks().item = [&itemIcons](GameObject*, const RewardItemInfo&, bool) {
        ++itemIcons;
    };
    struct Case {
        int itemId;
        int uid;  // 0: an item icon
    };
    for (Case c : {Case{30101, 12}, Case{30100, 40}, Case{50001, 0}}) {
        SCOPED_TRACE(c.itemId);
        // Both are cleared so that a round in which a hook is not called cannot pass on what the
        // round before left.
        shownUid = 0;
        itemIcons = 0;
        ctr->InitSingleReward(c.itemId, 1, {});
        EXPECT_EQ(shownUid, c.uid);
        EXPECT_EQ(itemIcons, c.uid == 0 ? 1 : 0);
    }
}

TEST_F(RewardPopupTest, PopupOnOffReachesEveryIconOfTheShowing) {
    std::vector<std::pair<GameObject*, bool>> calls;
    RewardPopupCtr::IconHooks().setPopupAble = [&calls](GameObject* icon, bool on) {
        calls.emplace_back(icon, on);
    };
    ctr->InitPopup(Items(2), {RewardEquipPiece{5, 30101}}, {});
    ctr->PopupOnOff(false);
    // Two items and one piece make three icons. The size is asserted first because the loop below
    // pairs each call with the icon at the same index.
    ASSERT_EQ(calls.size(), 3u);
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].first, ctr->itemWidgets[i].get());
        EXPECT_FALSE(calls[i].second);
    }
}

// A narrow design width shows the whole popup at two thirds of its size.
TEST_F(RewardPopupTest, NarrowDesignWidthShrinksThePopup) {
    auto* root = engine::UICamera::FindRoot();
    if (!root)
        root = engine::GameObject::Create("UI Root")->AddComponent<engine::UIRoot>();
    struct Case {
        int width;
        Vector3 scale;
    };
    // The limit lies at 800: that width keeps the full size, and 799 already shrinks. The shrunk
    // scale has 0 for its third component, so a plain multiple of the full scale would not match.
    for (Case c : {Case{800, {1, 1, 1}}, Case{799, {0.667f, 0.667f, 0}}, Case{720, {0.667f, 0.667f, 0}}}) {
        SCOPED_TRACE(c.width);
        root->manualWidth = c.width;
        // The popup is the same in each round, so the scale left by the round before is undone
        // first.
        popup->transform()->SetLocalScale(Vector3(1, 1, 1));
        ctr->InitPopup(Items(1), {}, {});
        EXPECT_EQ(popup->transform()->localScale(), c.scale);
    }
}

}  // namespace
