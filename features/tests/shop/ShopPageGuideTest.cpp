// The shop page's rank guide (a marker for every second rank-up reward, dimmed above the player's
// rank) and its rule popup (opened by its button, closed by its backdrop or the back key).
#include <string>
#include <vector>

#include "engine/ui/ScreenKit.h"
#include "engine/ui/UISprite.h"
#include "features/shop/ShopRules.h"
#include "features/shop/ShopSceneManager.h"
#include "features/shop/Shop_Page_Ctr.h"
#include "features/tests/shop/ShopFixture.h"

namespace {

using engine::GameObject;

// Rewards and the player's level have to be set before Page is called, since the checks read the
// guide straight after the shop is instantiated, with no frame in between.
class ShopPageGuideTest : public shop_test::ShopFixture {
  protected:
    // Replaces the whole goods table, so nothing stays from the case before. No open_rank is set,
    // so the labels expected below cannot come from the rewards.
    void Rewards(int count) {
        std::vector<r_shop> goods;
        for (int i = 0; i < count; ++i) {
            r_shop g;
            g.shop_id = 774100 + i;
            g.category = shop_rules::RANK_UP;
            g.category_order = i;
            goods.push_back(g);
        }
        InitGameManager::Ins()->data_r_shop_List = goods;
    }
    // Builds a whole shop and hands out only its page. Null covers a template that does not load,
    // a missing ShopSceneManager and an unset page, so callers assert first.
    Shop_Page_Ctr* Page() {
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Shop_Manager"));
        if (!shape)
            return nullptr;
        GameObject* made = engine::Instantiate(*shape, nullptr);
        ShopSceneManager* shop = made ? made->GetComponent<ShopSceneManager>() : nullptr;
        return shop ? shop->shop_Page_Ctr.get() : nullptr;
    }
    static std::string Txt(GameObject* marker) {
        auto* label = engine::kit::Widget<engine::UILabel>(marker, "Txt");
        return label ? label->text() : "?";
    }
    // Only the sprite's name tells a dimmed marker from a lit one; a marker without a sprite
    // counts as lit.
    static bool Dimmed(GameObject* marker) {
        auto* sprite = marker->GetComponent<engine::UISprite>();
        return sprite && sprite->spriteName() == "rank_icon_b";
    }
};

TEST_F(ShopPageGuideTest, TheRankGuideHasAMarkerForEverySecondRewardDimmedAboveThePlayersRank) {
    // The marker count is half the rewards, rounded down: 3 give 1, 9 give 4. Labels after the
    // first climb by ten from 15. A marker is lit once the level reaches its label, so level 25
    // lights "25" and dims only "35", while level 4 dims even the first.
    const struct {
        int rewards;
        int level;
        std::vector<std::string> labels;  // after the template's first marker
        std::vector<bool> dimmed;         // every marker, the first included
    } cases[] = {
        {3, 12, {}, {false}},
        {4, 12, {"15"}, {false, true}},
        {9, 25, {"15", "25", "35"}, {false, false, false, true}},
        {6, 4, {"15", "25"}, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rewards);
        Rewards(c.rewards);
        users->userData->player_level = c.level;
        Shop_Page_Ctr* page = Page();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->rankMarkers.size(), c.labels.size() + 1);
        for (size_t i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(Txt(page->rankMarkers[i + 1].get()), c.labels[i]);
        for (size_t i = 0; i < c.dimmed.size(); ++i)
            EXPECT_EQ(Dimmed(page->rankMarkers[i].get()), c.dimmed[i]) << i;
        // Markers sit 280 apart going down, so the third is at 2 * -280 = -560; it exists only
        // from two labels on.
        if (c.labels.size() >= 2) {
            EXPECT_EQ(page->rankMarkers[2]->transform()->localPosition().y, -560.0f);
        }
        auto* line = engine::kit::Widget<engine::UISprite>(page->gameObject(), "Rank/UserLvGuide/LineSpr");
        ASSERT_NE(line, nullptr);
        // One 280 stretch for each gap between markers: 9 rewards give 840, a lone marker gives 0.
        EXPECT_EQ(line->height(), static_cast<int>(280 * c.labels.size()));
        engine::Object::Destroy(page->transform()->parent()->gameObject());
        Step();
    }
}

TEST_F(ShopPageGuideTest, TheRulePopupOpensByItsButtonAndClosesByItsBackdropOrTheBackKey) {
    Rewards(0);
    Shop_Page_Ctr* page = Page();
    ASSERT_NE(page, nullptr);
    GameObject* popup = engine::kit::Child(page->gameObject(), "RulePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->activeSelf());
    SceneManager* sm = SceneManager::Ins();

    engine::UICamera::Tap(engine::kit::Child(page->gameObject(), "RuleBtn"));
    EXPECT_TRUE(popup->activeSelf());
    engine::UICamera::Tap(engine::kit::Child(page->gameObject(), "RuleBtn"));  // again: one back entry
    int entries = 0;
    for (const BackAction& a : sm->BackButtonList)
        entries += a.name == "CloseRulePopup";
    EXPECT_EQ(entries, 1);
    engine::UICamera::Tap(engine::kit::Child(popup, "BlackBg"));
    Step(60);
    EXPECT_FALSE(popup->activeSelf());

    engine::UICamera::Tap(engine::kit::Child(page->gameObject(), "RuleBtn"));
    ASSERT_TRUE(popup->activeSelf());
    ASSERT_FALSE(sm->BackButtonList.empty());
    // Copied, not referenced, because running the action may take its entry out of the list.
    const BackAction last = sm->BackButtonList.back();  // the back key runs the newest entry
    last.run(nullptr);
    Step(60);
    EXPECT_FALSE(popup->activeSelf()) << "the back key closes the rule popup first";
    EXPECT_TRUE(page->gameObject()->activeInHierarchy()) << "and leaves the shop open";
}

}  // namespace
