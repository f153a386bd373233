// The side-story exchange shop against the development server: a purchase bought, refused with each
// code, unreadable or lost; the reset and its climbing price. Nothing held changes unless the server
// gave it, the wait indicator never stays up, and the currency shown is the reply's.
#include <gtest/gtest.h>

#include "battle/prep/ReadyToBattleCtr.h"
#include "data/TextTranslator.h"
#include "engine/core/Scenes.h"
#include "engine/ui/UIGrid.h"
#include "units/InvenDataManager.h"
#include "world/map/WorldUi.h"
#include "world/story/PF_JunkmarketItemCtr.h"
#include "world/story/ShelterDataManager.h"
#include "world/story/SideStoryExchangeCtr.h"
#include "world/story/SideStorySceneManager.h"
#include "world/story/StorySceneClasses.h"
#include "world/tests/WorldTestSupport.h"

namespace {

using world_test::Json;

// Item id of the currency that the goods and the resets are paid with.
constexpr int kShell = 20009;

// Most tests start a server with a chosen behaviour, open the shop through its scene, and buy or
// reset through the popups. They then compare three places that have to agree: the inventory, the
// counters in ShelterDataManager, and the labels on the shop and the scene. Serve and HandShells
// come before OpenShop, so that the shop opens on the state the test means.
class SideStoryExchangeTest : public world_test::WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        // Both sets of classes are registered before a test loads SideStoryScene.
        RegisterStorySceneClasses();
        RegisterPrepClasses();
        inventory = InvenDataManager::Ins();
        shelter = ShelterDataManager::Ins();
        HandShells(40);
    }
    // Sets the amount the client holds, through the handler that takes the player's item rows;
    // numbers go in as strings. The server's own amount is not touched, so the two can be made to
    // differ on purpose.
    void HandShells(int amount) {
        users->handoff.at("p_main_inventory_item")(Json::array({{{"player_uid", "7"},
                                                                 {"amound", std::to_string(amount)},
                                                                 {"item_id", std::to_string(kShell)},
                                                                 {"is_new", "0"}}}));
    }
    // The scene is loaded directly, so the scene manager is told by hand which scene is current. A
    // function that returns a value cannot use ASSERT, hence the EXPECT checks: after a failed
    // load the lines below still run.
    SideStoryExchangeCtr* OpenShop() {
        std::string error;
        EXPECT_TRUE(engine().scenes().LoadSceneNow("SideStoryScene", &error)) << error;
        sm->s_currentScene = SceneManager::S_SIDE_STORY_SCENE;
        Step();
        scene = SideStorySceneManager::Ins();
        // The weak reference may be empty, so it is tested before isStarted is read.
        EXPECT_TRUE(StepUntil([&] { return scene && scene->isStarted; }));
        TouchAt(scene->exchangeButton);
        Step();
        return scene->sideStoryExchangeCtr;
    }
    engine::GameObject* Good(SideStoryExchangeCtr* shop, int index) {
        return shop->table->transform()->GetChild(index)->gameObject();
    }
    bool WaitShown() const { return sm->connectionWait && sm->connectionWait->activeSelf(); }
    std::string Message() {
        return pm->popupObject ? TextAt(pm->popupObject, "common_popup/lb_message") : "<no popup>";
    }
    // Buys the first good (two drinks for 5 shells) and waits for the answer.
    void BuyFirst(SideStoryExchangeCtr* shop) { Buy(shop, 0, "'큰 강화 음료'"); }
    // Takes the whole way of a purchase: the question, yes, the wait indicator going up, and then
    // down once the answer is handled. The last second leaves time for what the answer opens. A
    // failed ASSERT here leaves just this helper, and the calling test goes on.
    void Buy(SideStoryExchangeCtr* shop, size_t good, const std::string& question) {
        shop->ClickItem(shop->goods.at(good));
        Step();
        ASSERT_TRUE(pm->popupObject) << "the buy question";
        EXPECT_EQ(TextAt(pm->popupObject, "CommonPopUp/lb_common_message"), question);
        TouchAt(pm->popupObject, "CommonPopUp/yes_button");
        EXPECT_TRUE(WaitShown());
        ASSERT_TRUE(StepUntil([&] { return !WaitShown(); }));
        RunSeconds(1);
    }
    // The counter's words for a limit: the text of "BUY_ABLE" with the limit in it.
    static std::string BuyAble(int limit) {
        // The six characters replaced are those of "#value"; a text without that mark comes back
        // unchanged.
        std::string text = TextTranslator::GetText("BUY_ABLE");
        const size_t at = text.find("#value");
        return at == std::string::npos ? text : text.replace(at, 6, std::to_string(limit));
    }
    // Null when the scene is gone or no reward popup has been made yet, so callers test for null
    // before reading its state.
    engine::GameObject* RewardPopup() {
        return scene ? scene->sideStoryExchangeCtr->rewardPopup.get() : nullptr;
    }

    InvenDataManager* inventory = nullptr;
    ShelterDataManager* shelter = nullptr;
    // Held weakly: a case that loads the scene again leaves the last one gone.
    engine::Ref<SideStorySceneManager> scene;
};

TEST_F(SideStoryExchangeTest, TheShopListsItsGoodsWithTheNextResetPriceAndTheOwnedCurrency) {
    SideStoryExchangeCtr* shop = OpenShop();
    ASSERT_TRUE(shop->gameObject()->activeSelf());
    ASSERT_EQ(shop->goods.size(), 3u);
    EXPECT_EQ(TextAt(Good(shop, 0), "Label"), "큰 강화 음료");
    EXPECT_EQ(TextAt(Good(shop, 0), "BuyCount/Label"), BuyAble(3) + "(0/3)");
    EXPECT_EQ(TextAt(Good(shop, 0), "Item_Count/Label"), "2");
    EXPECT_EQ(TextAt(shop->gameObject(), "BackSprite/Button_Reset/ResetPrice"), "10");
    EXPECT_EQ(TextAt(shop->gameObject(), "BackSprite/Amount/Label"), "40");
    // The exchange button on the scene's page shows the owned amount as well, so the later tests
    // check that both labels move together.
    EXPECT_EQ(TextAt(scene->gameObject(), "AnchorBottom/SideStoryPage/ButtonExchange/ExchangeBG/Label"),
              "40");

    // A shorter list keeps the extra objects of an earlier fill hidden.
    for (int i = 0; i < 2; ++i)
        engine::Instantiate(Good(shop, 0), shop->table->transform());
    // Refills the table, which now has five children for three goods: the two copies have to end
    // up hidden, not removed.
    shop->init(false);
    ASSERT_EQ(shop->table->transform()->childCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Good(shop, i)->activeSelf(), i < 3) << i;

    // The shade closes the shop.
    TouchAt(shop->lockSprite);
    // Closing takes some time, so the state is read a second later.
    RunSeconds(1);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

TEST_F(SideStoryExchangeTest, ThePriceOfTheNextResetClimbsAndStaysAtItsTopStep) {
    std::vector<r_exchange_reset> prices;
    for (int order : {1, 2, 3}) {
        r_exchange_reset r;
        r.category = 5;
        r.reset_order = order;
        r.cost_amount = 10 * order;
        prices.push_back(r);
    }
    // No record counts as no reset yet; past the last order the price stays at the last row's.
    struct Case {
        std::optional<int> resets;
        int cost;
    };
    // A count of n resets picks the row of order n + 1: none or 0 gives order 1 at 10, and 2 gives
    // order 3 at 30. Counts 3 and 9 have no such row and keep the last one's 30.
    for (const Case& c :
         {Case{std::nullopt, 10}, Case{0, 10}, Case{1, 20}, Case{2, 30}, Case{3, 30}, Case{9, 30}}) {
        std::optional<p_exchange_reset> record;
        if (c.resets) {
            record.emplace();
            record->category = 5;
            record->reset_count = *c.resets;
        }
        const std::optional<r_exchange_reset> next = SideStoryExchangeCtr::NextResetPrice(prices, record);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->cost_amount, c.cost) << (c.resets ? *c.resets : -1);
    }
    // Without any price rows there is no next price at all, rather than a price of 0.
    EXPECT_FALSE(SideStoryExchangeCtr::NextResetPrice({}, std::nullopt));
}

TEST_F(SideStoryExchangeTest, APurchaseTakesTheRowsAndTheCurrencyFromTheReply) {
    Serve();
    SideStoryExchangeCtr* shop = OpenShop();
    BuyFirst(shop);
    // 40 shells less the price of 5, and below it the two drinks that one purchase gives.
    EXPECT_EQ(inventory->inventroyItemCount(kShell), 35);
    EXPECT_EQ(inventory->inventroyItemCount(20002), 2);
    // Asserted first because the next line reads through the pointer.
    ASSERT_NE(shelter->ExchangeRow(501), nullptr);
    EXPECT_EQ(shelter->ExchangeRow(501)->buy_count, 1);
    EXPECT_EQ(TextAt(Good(shop, 0), "BuyCount/Label"), BuyAble(3) + "(1/3)");
    EXPECT_EQ(TextAt(shop->gameObject(), "BackSprite/Amount/Label"), "35");
    EXPECT_EQ(TextAt(scene->gameObject(), "AnchorBottom/SideStoryPage/ButtonExchange/ExchangeBG/Label"),
              "35");
    ASSERT_NE(RewardPopup(), nullptr);
    EXPECT_TRUE(RewardPopup()->activeSelf());
}

// A second confirmation while the first purchase was on its way sent a second purchase.
TEST_F(SideStoryExchangeTest, ASecondConfirmationWhileAPurchaseIsOnItsWaySendsNothing) {
    Serve();
    SideStoryExchangeCtr* shop = OpenShop();
    shop->ClickItem(shop->goods.at(0));
    Step();
    ASSERT_TRUE(pm->popupObject);
    TouchAt(pm->popupObject, "CommonPopUp/yes_button");
    // The handler is called directly, so the second confirmation does not depend on the popup
    // still taking touches.
    shop->ConfirmBuy(nullptr);
    Step();
    // Counted while the first request is still unanswered; a second purchase would show here as 2.
    EXPECT_EQ(engine::HttpClient::Ins().ActiveCount(), 1u) << "one purchase on its way";
    ASSERT_TRUE(StepUntil([&] { return !WaitShown(); }));
    RunSeconds(1);
    // The flag blocks further purchases, so it has to drop with the answer or the shop would stay
    // locked.
    EXPECT_FALSE(shop->buyInFlight) << "the goods can be bought again once it is answered";
    EXPECT_EQ(shelter->ExchangeRow(501)->buy_count, 1);
}

// The two replies are taken in differently. A purchase merges its rows into the list and leaves
// the others alone, while a reset replaces the reset counters as a whole.
TEST_F(SideStoryExchangeTest, TheReplysRowsMoveToTheEndAndAResetReplacesTheCounters) {
    Serve();
    SideStoryExchangeCtr* shop = OpenShop();
    p_exchange first, other;
    first.exchange_id = 501;
    other.exchange_id = 777;
    // The bought good's row is put first, so that its move behind row 777 can be seen. The rows
    // are set after the shop opens, so that nothing done while opening can replace them.
    shelter->p_exchange_list = {first, other};
    p_exchange_reset stray;
    // A category the server's reply does not name, there to show that old counters are dropped.
    stray.category = 99;
    stray.reset_count = 2;
    shelter->p_exchange_reset_list = {stray};
    BuyFirst(shop);
    // A row the reply brings again is the newest: it stands after the rows it did not touch.
    ASSERT_EQ(shelter->p_exchange_list.size(), 2u);
    EXPECT_EQ(shelter->p_exchange_list[0].exchange_id, 777);
    EXPECT_EQ(shelter->p_exchange_list[1].exchange_id, 501);
    EXPECT_EQ(shelter->p_exchange_list[1].buy_count, 1);

    TouchAt(shop->buttonReset);
    Step();
    ASSERT_TRUE(shop->resetPopup->activeSelf());
    TouchAt(shop->resetPopup, "BackSprite/ButtonReset");
    ASSERT_TRUE(StepUntil([&] { return !shop->resetInFlight; }));
    RunSeconds(1);
    // The reset's reply holds every category's counter: one it does not name is no longer held.
    EXPECT_EQ(shelter->ResetRow(99), nullptr);
    EXPECT_NE(shelter->ResetRow(SideStoryExchangeCtr::kCategory), nullptr);
}

// Each refusal has to leave the shells, the purchase counter and the label as they were, show no
// reward, and give the message that belongs to its code.
TEST_F(SideStoryExchangeTest, ARefusedOrUnreadablePurchaseLosesNothingAndSaysWhy) {
    struct Case {
        const char* scenario;
        const char* message;
    };
    const Case cases[] = {{"exchange_not_open", "EXCHANGE_NOT_OPEN_TIME"},
                          {"error", "BUY_COUNT_MAX"},
                          {"exchange_lack", "BUY_LAKE_MONEY"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario ? c.scenario : "no server");
        if (c.scenario) {
            Serve({c.scenario});
        } else {
            server_.reset();
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        }
        // Every round starts from 40 shells and no counters, whatever the round before left in the
        // managers.
        HandShells(40);
        shelter->p_exchange_list.clear();
        SideStoryExchangeCtr* shop = OpenShop();
        BuyFirst(shop);
        EXPECT_FALSE(WaitShown());
        EXPECT_EQ(inventory->inventroyItemCount(kShell), 40);
        EXPECT_EQ(shelter->ExchangeRow(501), nullptr);
        EXPECT_EQ(TextAt(Good(shop, 0), "BuyCount/Label"), BuyAble(3) + "(0/3)");
        if (c.scenario) {
            EXPECT_EQ(Message(), TextTranslator::GetText(c.message));
        }
        // The reward popup may not have been made yet or may be there but hidden; both mean no
        // reward was shown.
        EXPECT_TRUE(RewardPopup() == nullptr || !RewardPopup()->activeSelf());
        if (pm->popupObject)
            TouchAt(pm->popupObject);
        // The message is closed and the scene left to come to rest before the next round loads it
        // again.
        Settle();
    }
}

// A purchase whose answer could not be read, or never came, said nothing and read nothing again,
// though the server may have sold it.
TEST_F(SideStoryExchangeTest, AnUnreadableOrLostPurchaseIsToldAndTheAccountReadAgain) {
    struct Case {
        const char* name;
        std::vector<std::string> scenarios, extra;
        bool serve;
        int shellsAfter;  // as the account is read again; without a server it stays as held
    } const cases[] = {
        // An unreadable answer changed nothing: the server's 40 shells.
        {"unreadable", {"exchange_unreadable"}, {}, true, 40},
        // The lost answer's purchase was made: 40 less the good's 5.
        {"lost", {}, {"--fault", "lose:api/Junkmarket/BuyExchangeEX"}, true, 35},
        {"nobody answers", {}, {}, false, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.serve) {
            Serve(c.scenarios, c.extra);
        } else {
            // With the server dropped and the path set to a local port where nothing is expected
            // to listen, the request fails without an answer.
            server_.reset();
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        }
        // 12 differs from both 40 and 35, so the final count tells where it came from: still 12
        // means nothing was read again, 40 means the server sold nothing, and 35 means it did
        // sell.
        HandShells(12);
        shelter->p_exchange_list.clear();
        // The list collects failures across the rounds, and the check below wants exactly one.
        failures.clear();
        SideStoryExchangeCtr* shop = OpenShop();
        BuyFirst(shop);
        // Waits for the open requests as well as the indicator, since reading the account again is
        // a request of its own.
        ASSERT_TRUE(StepUntil([&] { return engine::HttpClient::Ins().ActiveCount() == 0 && !WaitShown(); }));
        RunSeconds(1);
        EXPECT_EQ(failures, (std::vector<std::string>{"key:NETWORK_ERROR"}));
        EXPECT_EQ(inventory->inventroyItemCount(kShell), c.shellsAfter);
        if (pm->popupObject)
            TouchAt(pm->popupObject);
        // What the touch sets off goes over the network, on its own time, not the game's.
        const std::string shown = std::to_string(c.shellsAfter);
        // The result is not checked here: if the wait runs out, the label check below reports the
        // difference. Without a server the condition holds at once.
        StepUntil([&] { return !c.serve || TextAt(shop->gameObject(), "BackSprite/Amount/Label") == shown; });
        if (c.serve) {
            EXPECT_EQ(TextAt(shop->gameObject(), "BackSprite/Amount/Label"), shown)
                << "the shop shows the account as read again";
            EXPECT_FALSE(shop->buyInFlight);
        }
        EXPECT_TRUE(RewardPopup() == nullptr || !RewardPopup()->activeSelf()) << "no reward shown";
        Settle();
    }
}

// The second good is a sword of one purchase for 20 shells; the server's player holds 40.
TEST_F(SideStoryExchangeTest, AnEquipmentPurchaseAddsThePieceAndShowsIt) {
    Serve();
    SideStoryExchangeCtr* shop = OpenShop();
    // The piece is checked against the count held before, so the equipment the player already has
    // does not matter.
    const size_t before = inventory->data_p_equip_list.size();
    Buy(shop, 1, "'항구의 검 2'");
    ASSERT_EQ(inventory->data_p_equip_list.size(), before + 1);
    EXPECT_EQ(inventory->data_p_equip_list.back().equip_id, 1101201);
    // The server's 40 shells less the sword's price of 20.
    EXPECT_EQ(inventory->inventroyItemCount(kShell), 20);
    // The limit is one purchase, so this one already sells the good out.
    EXPECT_TRUE(world::Shown(world::Child(Good(shop, 1), "SoldOut")));
    ASSERT_NE(RewardPopup(), nullptr);
    EXPECT_TRUE(RewardPopup()->activeSelf());
}

TEST_F(SideStoryExchangeTest, AResetNeedsTheCurrencyAndRefreshesCountsAndPriceFromTheReply) {
    Serve();
    // Five shells are below the first reset price of 10, so the shop answers with the message
    // itself and does not open the reset popup.
    HandShells(5);
    SideStoryExchangeCtr* shop = OpenShop();
    shop->ClickReset(nullptr);
    Step();
    EXPECT_EQ(Message(), TextTranslator::GetText("BUY_LAKE_MONEY"));
    EXPECT_FALSE(shop->resetPopup->activeSelf()) << "not opened without the price";
    TouchAt(pm->popupObject);
    Settle();

    HandShells(40);
    p_exchange bought;
    bought.exchange_id = 501;
    bought.buy_count = 3;
    shelter->p_exchange_list = {bought};
    // The counter was written straight into the manager, so the shop has to be filled again to
    // show it: three of three bought is sold out.
    shop->init(false);
    EXPECT_TRUE(world::Shown(world::Child(Good(shop, 0), "SoldOut")));
    TouchAt(shop->buttonReset);
    Step();
    ASSERT_TRUE(shop->resetPopup->activeSelf());
    EXPECT_EQ(TextAt(shop->resetPopup, "BackSprite/Label"), "10개로 교환 횟수를 초기화합니다.");
    EXPECT_EQ(TextAt(shop->resetPopup, "BackSprite/Count/Label"), "40");
    TouchAt(shop->resetPopup, "BackSprite/ButtonReset");
    EXPECT_TRUE(shop->resetInFlight);
    // A second reset would show in the numbers below: the shells would fall below 30 and the next
    // price would climb past 20.
    shop->ConfirmReset(nullptr);  // ignored while the first is answered
    ASSERT_TRUE(StepUntil([&] { return !shop->resetInFlight; }));
    RunSeconds(1);
    EXPECT_FALSE(WaitShown());
    EXPECT_FALSE(shop->resetPopup->activeSelf());
    // The row is kept with a count of 0, not removed, and the good can be bought again.
    EXPECT_EQ(shelter->ExchangeRow(501)->buy_count, 0);
    EXPECT_FALSE(world::Shown(world::Child(Good(shop, 0), "SoldOut")));
    // One reset has now been made, so the next price is that of order 2; the 30 shells are 40 less
    // the 10 just paid.
    EXPECT_EQ(TextAt(shop->gameObject(), "BackSprite/Button_Reset/ResetPrice"), "20");
    EXPECT_EQ(TextAt(shop->gameObject(), "BackSprite/Amount/Label"), "30");
    EXPECT_EQ(TextAt(scene->gameObject(), "AnchorBottom/SideStoryPage/ButtonExchange/ExchangeBG/Label"),
              "30");
}

TEST_F(SideStoryExchangeTest, ARefusedOrLostResetKeepsTheCountsAndCanBeAskedAgain) {
    for (bool served : {true, false}) {
        SCOPED_TRACE(served ? "refused" : "no server");
        if (served) {
            Serve({"error"});
        } else {
            // As for purchases, no server stands behind the path, so the reset ends without a
            // reply.
            server_.reset();
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        }
        SideStoryExchangeCtr* shop = OpenShop();
        shop->ClickReset(nullptr);
        Step();
        shop->ConfirmReset(nullptr);
        // The flag has to drop after a refusal and after a lost request alike, because
        // ConfirmReset is ignored while it is set.
        ASSERT_TRUE(StepUntil([&] { return !shop->resetInFlight; }));
        Step(2);
        EXPECT_FALSE(WaitShown());
        // No counter may appear that the server did not give; one would raise the price of the
        // next reset.
        EXPECT_EQ(shelter->ResetRow(5), nullptr);
        EXPECT_EQ(inventory->inventroyItemCount(kShell), 40);
        if (served) {
            EXPECT_EQ(Message(), TextTranslator::GetText("BUY_LAKE_MONEY"));
        }
        if (pm->popupObject)
            TouchAt(pm->popupObject);
        Settle();
    }
}

}  // namespace
