// Purchases through the screens the player uses: the goods cell, its question and the store. Every
// road (accepted, refused, lost, unreadable, an unknown code) ends with what the player is shown; a
// paid order is finished in the store exactly once and only after the server accepted it, and a
// lost one is delivered at the next start.
#include <string>
#include <vector>

#include "app/popup/RewardPopupCtr.h"
#include "boot/KeptCalls.h"
#include "engine/core/Object.h"
#include "engine/ui/ScreenKit.h"
#include "features/shop/ShopCells.h"
#include "features/shop/ShopPopups.h"
#include "features/shop/ShopRules.h"
#include "features/shop/ShopSceneManager.h"
#include "features/shop/Shop_Page_Ctr.h"
#include "features/tests/shop/ShopFixture.h"

namespace {

using engine::GameObject;

constexpr int kCapsules = 775001, kGems = 775500, kEnded = 775099, kGoldPack = 776001;

r_shop Good(int id, int category, int order, int priceType, int price, int item, int count) {
    r_shop g;
    g.shop_id = id;
    g.item_name = "good " + std::to_string(id);
    g.category = category;
    g.category_order = order;
    g.price_type = priceType;
    g.price_amount = price;
    g.items = {{item, count, false}};
    g.open_time = engine::DateTime(2024, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    g.close_time = engine::DateTime(2099, 12, 31, 23, 59, 59, engine::DateTimeKind::Utc);
    return g;
}

class ShopPurchaseTest : public shop_test::ShopFixture {
  protected:
    void SetUp() override {
        ShopFixture::SetUp();
        std::vector<r_shop> goods = {Good(kCapsules, 21, 1, shop_rules::DIAMONDS, 100, 10003, 60),
                                     Good(kGems, 21, 2, shop_rules::MONEY, 1200, 10002, 100),
                                     Good(kEnded, 21, 3, shop_rules::DIAMONDS, 10, 10003, 60),
                                     Good(kGoldPack, 22, 1, shop_rules::GOLD, 5000, 20001, 5)};
        goods[0].bonus_amount = 10;
        goods[2].close_time = engine::DateTime(2024, 6, 30, 0, 0, 0, engine::DateTimeKind::Utc);
        InitGameManager::Ins()->data_r_shop_List = goods;
        store->AddProduct({std::to_string(kGems), "gems", "₩1,200", 1200000000, "KRW"});
    }
    // The shop over an empty scene, opened on a tab, its start-up against `server` done.
    ShopSceneManager* Open(const boot_test::DevServerProcess* server, int tab) {
        Use(server);
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_Shop_Manager"));
        if (!shape)
            return nullptr;
        GameObject* made = engine::Instantiate(*shape, nullptr);
        ShopSceneManager* shop = made->GetComponent<ShopSceneManager>();
        shop->SetFirstTab(tab);
        Step(2);
        StepUntil([] { return !SceneManager::Ins()->isReceivingTime; });
        Step(5);
        return shop;
    }
    GameObject* Cell(ShopSceneManager* shop, int i) {
        char name[8];
        std::snprintf(name, sizeof name, "Cell%02d", i);
        return engine::kit::Child(shop->shop_Page_Ctr->gameObject(),
                                  std::string("Items/Scroll/Grid/") + name);
    }
    // Taps the cell, answers its question, waits for the purchase to end.
    void Buy(ShopSceneManager* shop, int cell) {
        engine::UICamera::Tap(Cell(shop, cell));
        ASSERT_TRUE(PressYes()) << "the cell asks before it buys";
        Step();
        ASSERT_TRUE(StepUntil([&] { return !shop->Buying(); }));
        Step(3);
    }
    bool FailedShown(ShopSceneManager* shop) {
        return shop->buyFailedPopup && shop->buyFailedPopup->activeSelf();
    }
    bool RewardsShown(ShopSceneManager* shop) {
        return shop->rewardPopup && shop->rewardPopup->gameObject()->activeSelf();
    }
    int Bought(int shopId) {
        const p_shop* row = shop_rules::PurchaseRow(data->data_p_Shop_List, shopId);
        return row ? row->shop_amount : 0;
    }
};

TEST_F(ShopPurchaseTest, ATabListsOnlyTheGoodsOnSaleNow) {
    boot_test::DevServerProcess server;
    ShopSceneManager* shop = Open(&server, 21);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(shop->shop_Page_Ctr);
    ASSERT_NE(Cell(shop, 0), nullptr);
    ASSERT_TRUE(Cell(shop, 0)->activeSelf());
    EXPECT_EQ(Cell(shop, 0)->GetComponent<PF_Shop_Item_Ctr>()->good()->shop_id, kCapsules);
    EXPECT_EQ(Cell(shop, 1)->GetComponent<PF_Shop_Item_Ctr>()->good()->shop_id, kGems);
    EXPECT_FALSE(Cell(shop, 2)->activeSelf()) << "a good whose sale has ended is not listed";
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(Cell(shop, 1), "Prices/0")->text(), "₩ 1,200");
    EXPECT_EQ(engine::kit::Widget<engine::UILabel>(Cell(shop, 0), "Bonus")->text().rfind("(+10 ", 0), 0u);
}

// A lost or unreadable purchase is never called failed: the player is told, the shop's rows and the
// player data are read again, and what the server holds decides whether the rewards show.
TEST_F(ShopPurchaseTest, EveryRoadOfADiamondPurchaseEndsWithWhatThePlayerIsShown) {
    const std::string lose = std::string("lose:") + ShopDataManager::kBuyPath;
    const std::string garble = std::string("garble:") + ShopDataManager::kBuyPath;
    struct Case {
        const char* name;
        std::vector<std::string> server;
        bool unheard;  // nothing listens once the shop is open
        bool told;     // the network error
        bool failed;
        bool bought;  // the rewards shown, the rows after the purchase held
    };
    const std::vector<Case> cases = {
        {"accepted", {}, false, false, false, true},
        {"refused", {"--scenario", "error"}, false, false, true, false},
        {"an unknown code", {"--scenario", "shop_unknown_code"}, false, false, true, false},
        {"lost before it reached the server", {}, true, true, false, false},
        {"lost after the server took it", {"--fault", lose}, false, true, false, true},
        {"unreadable after the server took it", {"--fault", garble}, false, true, false, true},
        {"unreadable, not taken", {"--scenario", "shop_unreadable"}, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.server);
        ShopSceneManager* shop = Open(&server, 21);
        ASSERT_NE(shop, nullptr);
        // As the server holds them: the capsule pack bought once.
        p_shop row;
        row.shop_id = kCapsules;
        row.shop_amount = 1;
        data->data_p_Shop_List = {row};
        calls.clear();
        told.clear();
        if (c.unheard)
            Use(nullptr);
        Buy(shop, 0);
        EXPECT_EQ(calls[ShopDataManager::kBuyPath], 1) << "one purchase for one press";
        EXPECT_EQ(told, c.told ? std::vector<std::string>{"NETWORK_ERROR"} : std::vector<std::string>{});
        EXPECT_EQ(FailedShown(shop), c.failed);
        EXPECT_EQ(RewardsShown(shop), c.bought);
        EXPECT_EQ(calls[ShopDataManager::kGetPath], c.bought || c.told ? 1 : 0)
            << "the rows are read again after an accepted purchase and after one that may have been";
        EXPECT_EQ(Bought(kCapsules), c.bought ? 2 : 1) << "the held rows are the server's";
        // The question's fold ends first: a message it held back shows then, and goes with the rest.
        RunSeconds(0.5);
        if (pm->popupObject)
            pm->DestroyPopup();
        shop->DestroyShop();
        RunSeconds(0.5);
    }
}

TEST_F(ShopPurchaseTest, ASecondPressWhileAPurchaseIsOnItsWayBuysNothing) {
    boot_test::DevServerProcess server;
    ShopSceneManager* shop = Open(&server, 21);
    ASSERT_NE(shop, nullptr);
    engine::UICamera::Tap(Cell(shop, 0));
    ASSERT_TRUE(PressYes());
    Cell(shop, 0)->GetComponent<PF_Shop_Item_Ctr>()->Buy_Confirmed();  // the same good again at once
    ASSERT_TRUE(StepUntil([&] { return !shop->Buying(); }));
    Step(3);
    EXPECT_EQ(calls[ShopDataManager::kBuyPath], 1);
}

TEST_F(ShopPurchaseTest, TooFewDiamondsOrTooLittleGoldAsksNothingAndSendsNothing) {
    boot_test::DevServerProcess server;
    ShopSceneManager* shop = Open(&server, 21);
    ASSERT_NE(shop, nullptr);
    users->userData->lon = 50;
    users->userData->cash_lon = 49;
    engine::UICamera::Tap(Cell(shop, 0));
    EXPECT_EQ(TouchMessage(), "NOT_ENOUGH_GEM");
    pm->DestroyPopup();
    shop->SetFirstTab(22);
    users->userData->luna = 4999;
    engine::UICamera::Tap(Cell(shop, 0));
    EXPECT_EQ(TouchMessage(), "CARDINVEN_ENHANCE_ERROR_3");
    Step(3);
    EXPECT_EQ(calls[ShopDataManager::kBuyPath], 0);
}

TEST_F(ShopPurchaseTest, AGoodWhoseSaleEndedWhileThePageWasOpenIsNotSold) {
    boot_test::DevServerProcess server;
    ShopSceneManager* shop = Open(&server, 21);
    ASSERT_NE(shop, nullptr);
    SceneManager::Ins()->server_Time = engine::DateTime(2100, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
    engine::UICamera::Tap(Cell(shop, 0));
    EXPECT_FALSE(pm->popupObject) << "no question for a good that is not sold";
    EXPECT_FALSE(Cell(shop, 0)->activeSelf()) << "the page is redrawn without it";
    shop->BuyItem(InitGameManager::Ins()->data_r_shop_List[0], "");
    ASSERT_TRUE(StepUntil([&] { return !shop->Buying(); }));
    EXPECT_EQ(calls[ShopDataManager::kBuyPath], 0);
    EXPECT_TRUE(FailedShown(shop));
}

TEST_F(ShopPurchaseTest, APaidOrderIsFinishedInTheStoreOnlyAfterTheServerAcceptedIt) {
    struct Case {
        const char* name;
        std::vector<std::string> scenario;
        bool lost;
        bool finished;
        bool failed;  // the failed popup; a lost or unreadable reply tells of the network instead
    };
    const std::vector<Case> cases = {
        {"accepted", {}, false, true, false},
        {"refused", {"--scenario", "error"}, false, false, true},
        {"lost", {}, true, false, false},
        {"unreadable", {"--scenario", "shop_unreadable"}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t finishedBefore = store->Finished().size();
        const size_t requestsBefore = store->PurchaseRequests().size();
        boot_test::DevServerProcess server(c.scenario);
        calls.clear();
        told.clear();
        ShopSceneManager* shop = Open(&server, 21);
        ASSERT_NE(shop, nullptr);
        if (c.lost)
            Use(nullptr);
        engine::UICamera::Tap(Cell(shop, 1));
        ASSERT_TRUE(PressYes());
        ASSERT_TRUE(StepUntil([&] { return calls[ShopDataManager::kBuyPath] == 1 && !shop->Buying(); }));
        Step(3);
        EXPECT_EQ(store->PurchaseRequests().size(), requestsBefore + 1);
        EXPECT_EQ(store->Finished().size(), finishedBefore + (c.finished ? 1u : 0u));
        EXPECT_EQ(store->PendingPurchases().size(), c.finished ? 0u : 1u) << "a paid order is never dropped";
        EXPECT_EQ(FailedShown(shop), c.failed);
        const bool unanswered = !c.finished && !c.failed;
        EXPECT_EQ(told, unanswered ? std::vector<std::string>{"NETWORK_ERROR"} : std::vector<std::string>{});
        // Kept for the next start until the server has answered it.
        const std::vector<KeptCall> kept = KeptCalls::Load();
        ASSERT_EQ(kept.size(), unanswered ? 1u : 0u);
        if (unanswered) {
            EXPECT_EQ(kept[0].path, ShopDataManager::kBuyPath);
            EXPECT_EQ(kept[0].form.value("order_id", ""), store->PendingPurchases().at(0).orderId);
        }
        // The question's fold ends first: a message it held back shows then, and goes with the rest.
        RunSeconds(0.5);
        if (pm->popupObject)
            pm->DestroyPopup();
        shop->DestroyShop();
        RunSeconds(0.5);
        // The next case starts with an empty store and nothing kept.
        for (const engine::StorePurchase& order : store->PendingPurchases())
            store->FinishPurchase(order.orderId);
        ForgetKept();
    }
}

TEST_F(ShopPurchaseTest, ALostPaidOrderIsDeliveredAtTheNextStartAndFinishedOnce) {
    store->AddPendingPurchase({std::to_string(kGems), "LOCAL.0042", "receipt"});
    // Nothing listens: the order stays.
    Use(nullptr);
    StartCoroutineOn(data->DeliverPendingPurchases());
    ASSERT_TRUE(StepUntil([&] { return calls[ShopDataManager::kBuyPath] == 1; }));
    Step(5);
    EXPECT_TRUE(store->Finished().empty());
    ASSERT_EQ(store->PendingPurchases().size(), 1u);
    // The next start reaches the server.
    boot_test::DevServerProcess server;
    Use(&server);
    StartCoroutineOn(data->DeliverPendingPurchases());
    ASSERT_TRUE(
        StepUntil([&] { return calls[ShopDataManager::kBuyPath] == 2 && !store->Finished().empty(); }));
    StartCoroutineOn(data->DeliverPendingPurchases());
    Step(20);
    ASSERT_EQ(store->Finished().size(), 1u);
    EXPECT_EQ(store->Finished()[0].orderId, "LOCAL.0042");
    EXPECT_TRUE(store->PendingPurchases().empty());
    EXPECT_EQ(calls[ShopDataManager::kBuyPath], 2) << "a finished order is not sent again";
}

// A paid purchase kept because its reply never came goes again after the next sign-in: finished in
// the store only when the server took it, said when refused (and then not sent again in that run),
// kept again when lost once more.
TEST_F(ShopPurchaseTest, AKeptPaidPurchaseSentAtTheNextStartIsFinishedOnlyWhenTheServerTookIt) {
    struct Case {
        const char* name;
        std::vector<std::string> server;
        bool unheard;
        bool finished;
        std::vector<std::string> told;
        size_t keptAfter;
    };
    const std::vector<Case> cases = {
        {"accepted", {}, false, true, {}, 0},
        {"refused", {"--scenario", "error"}, false, false, {"SHOP_BUY_FAILED"}, 0},
        {"lost again", {}, true, false, {}, 1},  // quiet: the player pressed nothing now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t finishedBefore = store->Finished().size();
        store->AddPendingPurchase({std::to_string(kGems), "LOCAL.0500", "receipt"});
        // The first send never reached the server.
        Use(nullptr);
        StartCoroutineOn(data->Buying_Shopping(kGems, "LOCAL.0500", nullptr, false));
        ASSERT_TRUE(StepUntil([&] { return calls[ShopDataManager::kBuyPath] == 1; }));
        ASSERT_EQ(KeptCalls::Load().size(), 1u);
        // The next start: the managers are new, the kept file and the store's order are not.
        engine::Object::Destroy(data->gameObject());
        engine::Object::Destroy(KeptCalls::Ins()->gameObject());
        Step();
        data = ShopDataManager::Ins();
        boot_test::DevServerProcess server(c.server);
        Use(c.unheard ? nullptr : &server);
        calls.clear();
        told.clear();
        KeptCalls* kept = KeptCalls::Ins();
        StartCoroutineOn(kept->SendKept("55"));
        ASSERT_TRUE(StepUntil([&] { return kept->PassEnded() && calls[ShopDataManager::kBuyPath] == 1; }));
        Step(5);
        EXPECT_EQ(store->Finished().size(), finishedBefore + (c.finished ? 1u : 0u));
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(KeptCalls::Load().size(), c.keptAfter);
        // The shop's own delivery does not send a refused order again in this run.
        StartCoroutineOn(data->DeliverPendingPurchases());
        Step(20);
        EXPECT_EQ(calls[ShopDataManager::kBuyPath], c.unheard ? 2 : 1);
        if (pm->popupObject)
            pm->DestroyPopup();
        for (const engine::StorePurchase& order : store->PendingPurchases())
            store->FinishPurchase(order.orderId);
        ForgetKept();
        calls.clear();
    }
}

TEST_F(ShopPurchaseTest, AnOrderTheServerHadBeforeIsFinishedWithoutASecondDelivery) {
    boot_test::DevServerProcess server;
    Use(&server);
    store->AddPendingPurchase({std::to_string(kGems), "LOCAL.0077", "receipt"});
    // The first send reached the server, its answer never came back.
    StartCoroutineOn(data->Buying_Shopping(kGems, "LOCAL.0077"));
    ASSERT_TRUE(StepUntil([&] { return calls[ShopDataManager::kBuyPath] == 1; }));
    StartCoroutineOn(data->DeliverPendingPurchases());
    ASSERT_TRUE(StepUntil([&] { return calls[ShopDataManager::kGetPath] == 1; }));
    // The server answers an order it had before with its first answer, and delivers nothing twice.
    EXPECT_EQ(data->Get_Buy_TrueORFalse(), ShopDataManager::kAccepted);
    ASSERT_EQ(store->Finished().size(), 1u);
    EXPECT_EQ(calls[ShopDataManager::kBuyPath], 2);
}

// Two purchases on their way together: each caller reads its own answer, never the other's.
TEST_F(ShopPurchaseTest, PurchasesOnTheirWayTogetherEachKeepTheirOwnAnswer) {
    boot_test::DevServerProcess server({"--fault", std::string("lose:") + ShopDataManager::kBuyPath + ":1"});
    Use(&server);
    auto first = std::make_shared<ShopDataManager::BuyAnswer>();
    auto second = std::make_shared<ShopDataManager::BuyAnswer>();
    StartCoroutineOn(data->Buying_Shopping(kCapsules, "", first, false));
    StartCoroutineOn(data->Buying_Shopping(kGoldPack, "", second, false));
    ASSERT_TRUE(StepUntil([&] { return calls[ShopDataManager::kBuyPath] == 2; }));
    // Whichever reached the server first lost its reply; the other was accepted.
    EXPECT_NE(first->lost, second->lost);
    for (const auto& answer : {first, second}) {
        EXPECT_EQ(answer->answered, !answer->lost);
        EXPECT_EQ(answer->code, answer->lost ? 0 : ShopDataManager::kAccepted);
    }
}

TEST_F(ShopPurchaseTest, AnOrderOnItsWayIsNotSentASecondTime) {
    boot_test::DevServerProcess server;
    Use(&server);
    store->AddPendingPurchase({std::to_string(kGems), "LOCAL.0100", "receipt"});
    ASSERT_TRUE(data->BeginSending("LOCAL.0100"));  // the purchase road has it
    StartCoroutineOn(data->DeliverPendingPurchases());
    Step(30);
    EXPECT_EQ(calls[ShopDataManager::kBuyPath], 0);
    EXPECT_FALSE(data->BeginSending("LOCAL.0100"));
}

}  // namespace

namespace {

// The check panel of the unit shop: its two refusal messages, and a failure popup for every other
// end of a purchase that did not go through (a lost call, an unknown code), never silence; a good
// paid with gold is bought like one paid with diamonds.
TEST_F(ShopPurchaseTest, TheCheckPanelShowsEveryEndOfAPurchaseThatDidNotGoThrough) {
    struct Case {
        const char* name;
        std::vector<std::string> scenario;
        bool lost;
        int good;             // index in the goods table
        std::string message;  // touch popup; empty: none
        bool failed;
        bool rewards;
    };
    const std::vector<Case> cases = {
        {"accepted", {}, false, 0, "", false, true},
        {"gold, accepted", {}, false, 3, "", false, true},
        {"over the count", {"--scenario", "shop_over"}, false, 0, "POPUP_OVER_BUY_COUNT", false, false},
        {"not enough currency", {"--scenario", "error"}, false, 0, "POPUP_TO_LACK_MONEY", false, false},
        {"an unknown code", {"--scenario", "shop_unknown_code"}, false, 0, "", true, false},
        {"lost", {}, true, 0, "NETWORK_ERROR", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.scenario);
        calls.clear();
        ShopSceneManager* shop = Open(&server, 21);
        ASSERT_NE(shop, nullptr);
        if (c.lost)
            Use(nullptr);
        r_unit unit;
        unit.unit_id = 110002;
        shop->check_Buy_Panel_Ctr->Init_Check_Buy_Panel(
            "buy?", InitGameManager::Ins()->data_r_shop_List[c.good], unit);
        engine::UICamera::Tap(
            engine::kit::Child(shop->check_Buy_Panel_Ctr->gameObject(), "CommonPopUp/yes_button"));
        ASSERT_TRUE(StepUntil([&] { return calls[ShopDataManager::kBuyPath] == 1 && !shop->Buying(); }));
        Step(3);
        EXPECT_EQ(TouchMessage(), c.message);
        EXPECT_EQ(FailedShown(shop), c.failed);
        EXPECT_EQ(RewardsShown(shop), c.rewards);
        EXPECT_FALSE(shop->check_Buy_Panel_Ctr->gameObject()->activeSelf()) << "the panel closes at the end";
        // The question's fold ends first: a message it held back shows then, and goes with the rest.
        RunSeconds(0.5);
        if (pm->popupObject)
            pm->DestroyPopup();
        shop->DestroyShop();
        RunSeconds(0.5);
    }
}

}  // namespace

namespace {

// The store's own refusals end before the game server is asked: a cancel shows nothing, a declined
// payment the failure popup; neither leaves an order behind.
TEST_F(ShopPurchaseTest, AStoreThatDoesNotChargeSendsNothing) {
    struct Case {
        const char* name;
        engine::PurchaseFailure failure;
        bool failed;
    };
    for (const Case& c : std::vector<Case>{{"cancelled", engine::PurchaseFailure::Cancelled, false},
                                           {"declined", engine::PurchaseFailure::PaymentDeclined, true}}) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server;
        calls.clear();
        ShopSceneManager* shop = Open(&server, 21);
        ASSERT_NE(shop, nullptr);
        store->QueueOutcome(c.failure);
        engine::UICamera::Tap(Cell(shop, 1));
        ASSERT_TRUE(PressYes());
        ASSERT_TRUE(StepUntil([&] { return !data->StorePurchaseRunning(); }));
        Step(5);
        EXPECT_EQ(calls[ShopDataManager::kBuyPath], 0);
        EXPECT_TRUE(store->PendingPurchases().empty());
        EXPECT_EQ(FailedShown(shop), c.failed);
        shop->DestroyShop();
        RunSeconds(0.5);
    }
}

}  // namespace
