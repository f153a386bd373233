// The item detail popup and the two sell steps, driven through the inventory screen's bus as the
// screen's template holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/ScreenKit.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "features/inventory/ItemSellPopups.h"
#include "features/inventory/MainInventoryCtr.h"
#include "units/InvenDataManager.h"
#include "units/SceneEventBus.h"

namespace {

using Category = r_main_inventory_item::ItemCategory;

// Builds a held row that carries its own master row, so a test can set price and category without
// filling InitGameManager's table. A price of 0 makes an item that cannot be sold.
p_main_inventory_item Row(int id, int amount, int price,
                          Category category = Category::CHARACTER_ENHANCEMENT) {
    r_main_inventory_item master;
    master.item_id = id;
    master.item_tab = 3;
    master.sell_price = price;
    master.item_category = category;
    master.item_name_tk = "ITEM_NAME";
    p_main_inventory_item row;
    row.item_id = id;
    row.amound = amount;
    row.master = master;
    return row;
}

// Opens the real inventory screen from its template over a load that fails, then looks up the four
// popups beneath it. Tests push a row through the bus or call the popups' click handlers directly,
// and read back active flags, labels and the failure texts gathered in messages. The popup
// pointers are borrowed from the tree under root and are looked up anew for each test.
class ItemSellPopupsTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        // Replies are delivered by polling the client. The hook polls on each engine frame, which
        // is what lets StepUntil see a call finish.
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // The hooks are one shared object, so the former set is kept here and put back in
        // TearDown. Otherwise failure_popup would go on holding this fixture after it is gone.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { messages.push_back(p.text); };
        UserDataManager::Ins()->player_uid = 55;
        InvenDataManager::Ins();
        // With the handoff emptied, the player-data refresh that follows a sale leaves the
        // inventory lists as the test and the sale's reply set them.
        UserDataManager::Ins()->handoff.clear();
        PrefabRef shape = PrefabManager::LoadTemplate(PrefabManager::PathOf("PF_MainInventory"));
        // The next line dereferences the template. A fatal assertion in SetUp skips the test body,
        // while TearDown still runs.
        ASSERT_TRUE(shape);
        root = engine::Instantiate(*shape, nullptr);
        screen = root->AddComponent<MainInventoryCtr>();
        // The unreachable server must be set before OpenFirst, which starts the load. A test that
        // needs a live server changes the path afterwards.
        Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        screen->OpenFirst({});  // lost load: the screen shows what is held
        ASSERT_TRUE(StepUntil([&] { return !screen->CurrentTab().empty(); }));
        detail = engine::kit::Widget<ItemDetailInfoPopupCtr>(root, "Popup/ItemDetailInfo");
        plain = engine::kit::Widget<ItemDetailInfoPopupCtr>(root, "Popup/ItemDetailInfo_Non_Btn");
        check = engine::kit::Widget<ItemSellCheckPopupCtr>(root, "Popup/ItemSellCheck");
        confirm = engine::kit::Widget<ItemSellConfirmCtr>(root, "Popup/ItemSellConfirm");
        ASSERT_TRUE(detail && plain && check && confirm);
    }
    void TearDown() override {
        // Calls still under way are dropped before the hooks go back, so that none of them ends in
        // a later test.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // Takes the same road as a click on an item cell: one notification whose first argument is the
    // row. The arguments travel as std::any, so the row must be passed as exactly
    // p_main_inventory_item.
    void Detail(const p_main_inventory_item& row) {
        MainInventoryEventManager::Ins()->PostNotification(MainInventoryEventType::ITEM_DETAIL_INFO_POPUP,
                                                           nullptr, {row});
    }
    // Reads the popup's own flag and not its parents', so it tells whether the popup was switched
    // on, not whether the whole screen is visible.
    static bool Shown(engine::Component* c) { return c->gameObject()->activeSelf(); }
    // A child that cannot be found counts as hidden.
    static bool Shown(engine::Component* c, const char* path) {
        engine::GameObject* go = engine::kit::Child(c->gameObject(), path);
        return go && go->activeSelf();
    }
    std::string Label(engine::Component* c, const char* path) { return TextAt(c->gameObject(), path); }

    ServerCallHooks hooks_;
    engine::GameObject* root = nullptr;
    MainInventoryCtr* screen = nullptr;
    ItemDetailInfoPopupCtr* detail = nullptr;
    ItemDetailInfoPopupCtr* plain = nullptr;
    ItemSellCheckPopupCtr* check = nullptr;
    ItemSellConfirmCtr* confirm = nullptr;
    std::vector<std::string> messages;
};

// One notification leads to one of two popups: the one with buttons when the item can be sold or
// used, the plain one otherwise. A price of 10 gives the sell button, a random box priced 0 gives
// the use button, and a priced-0 enhancement item gives neither.
TEST_F(ItemSellPopupsTest, TheDetailOffersWhatTheItemAllows) {
    const struct {
        const char* what;
        p_main_inventory_item row;
        bool withButtons, sell, use;
    } cases[] = {
        {"sellable", Row(30001, 2, 10), true, true, false},
        {"a box", Row(30002, 1, 0, Category::ITEM_GET_RANDOM), true, false, true},
        {"neither", Row(30003, 1, 0), false, false, false},
    };
    for (const auto& c : cases) {
        Detail(c.row);
        ItemDetailInfoPopupCtr* popup = c.withButtons ? detail : plain;
        ASSERT_TRUE(Shown(popup)) << c.what;
        EXPECT_EQ(Shown(popup, "Buttons/SellButton"), c.sell) << c.what;
        EXPECT_EQ(Shown(popup, "Buttons/UseButton"), c.use) << c.what;
        // Each case closes its popup, so that the next one cannot pass on a popup left open.
        popup->OnClose();
        EXPECT_FALSE(Shown(popup));
    }
    p_main_inventory_item unknown = Row(30004, 1, 10);
    unknown.master.reset();
    Detail(unknown);
    EXPECT_FALSE(Shown(detail) || Shown(plain)) << "an item the master data lacks opens nothing";
}

TEST_F(ItemSellPopupsTest, ARowWithoutItsMasterRowIsNamedAndOfferedByTheMasterData) {
    // The attendance popup opens the detail for a reward the player may not hold: a bare row.
    const p_main_inventory_item known = Row(30005, 0, 10);
    // The table now holds just this item, priced 10. The price would allow a sale, so the missing
    // sell button below comes from the amount held and not from the price.
    InitGameManager::Ins()->RefMainInventoryItem = {*known.master};
    p_main_inventory_item bare;
    bare.item_id = 30005;
    detail->InitPopup(bare);
    ASSERT_TRUE(Shown(detail));
    EXPECT_EQ(Label(detail, "ItemPanel/ItemName"), "ITEM_NAME");
    EXPECT_FALSE(Shown(detail, "Buttons/SellButton")) << "what is not held is not offered for sale";
    EXPECT_FALSE(Shown(detail, "Buttons/UseButton"));
    EXPECT_FALSE(Shown(detail, "ItemIcon/PF_MainInventoryItem/Amount")) << "none held, no amount";
}

TEST_F(ItemSellPopupsTest, TheDetailsBackgroundGivesTheClosingSoundAndTheBackKeyNone) {
    SceneManager* sm = SceneManager::Ins();
    SoundManager::Instance();  // it takes the scene manager's sound hook when it is made: record after it
    std::vector<int> sounds;
    // The hook writes into a local vector, so it has to be emptied before the test returns.
    sm->hooks.playSfx = [&sounds](int id, float) { sounds.push_back(id); };
    const struct {
        bool byBack;
        std::vector<int> sounds;
    } closes[] = {{true, {}}, {false, {922006}}};
    for (const auto& c : closes) {
        sounds.clear();
        Detail(Row(30001, 2, 10));
        ASSERT_TRUE(Shown(detail));
        // Opening the popup may play a sound of its own. Clearing again here leaves just the
        // closing to be compared.
        sounds.clear();
        if (c.byBack) {
            // The open popup must have put an entry on the back list, and the last entry is the
            // one the back key runs. Calling back() on an empty list would be undefined, hence the
            // assertion.
            ASSERT_FALSE(sm->BackButtonList.empty());
            sm->BackButtonList.back().run(nullptr);
        } else {
            // The tap goes through the camera to the background object, so the wiring of that
            // object is tested along with the closing.
            engine::UICamera::Tap(engine::kit::Child(detail->gameObject(), "BlackBg"));
        }
        EXPECT_FALSE(Shown(detail)) << c.byBack;
        EXPECT_EQ(sounds, c.sounds) << c.byBack;
    }
    sm->hooks.playSfx = {};
}

// The count is held between 1 and the amount owned: minus at 1 and plus at the maximum change
// nothing.
TEST_F(ItemSellPopupsTest, TheCountStaysWithinWhatIsOwnedAndTheGoldFollows) {
    Detail(Row(30001, 12345, 10));
    detail->OnClickSell();
    ASSERT_TRUE(Shown(check));
    EXPECT_FALSE(Shown(detail));
    EXPECT_EQ(check->count(), 1);
    check->OnClickMinus();
    EXPECT_EQ(check->count(), 1);
    // The maximum is the 12345 owned, and at 10 gold each that makes 123450. Both labels group the
    // digits with commas.
    check->OnClickMax();
    EXPECT_EQ(Label(check, "SellItemCount/Word_Input/Label"), "12,345");
    EXPECT_EQ(Label(check, "GoldCount/Label"), "123,450");
    check->OnClickPlus();
    EXPECT_EQ(check->count(), 12345);

    // With one owned, the lower and upper bounds meet, so plus leaves the count at 1 and the gold
    // at 1 x 7. The sell check was not closed after the previous item, so its count and price must
    // be replaced.
    Detail(Row(30001, 1, 7));
    detail->OnClickSell();
    check->OnClickPlus();
    EXPECT_EQ(check->count(), 1);
    EXPECT_EQ(check->gold(), 7);
}

TEST_F(ItemSellPopupsTest, CancellingASellStepBringsTheDetailBackAndConfirmingSellsOnce) {
    boot_test::DevServerProcess server;
    Define::Ins().SetWebServerPath(server.base_url());
    // Attack drinks (740101), of which the server's player holds thirty.
    const p_main_inventory_item row = Row(740101, 5, 10);
    // The local row says five while the server holds thirty, so the 29 awaited at the end can come
    // from the reply but not from local subtraction, which would give 4.
    InvenDataManager::Ins()->data_p_main_inventory_item_list = {row};

    Detail(row);
    detail->OnClickSell();
    check->OnCancelClick();
    EXPECT_TRUE(Shown(detail)) << "the sell check's cancel";
    detail->OnClickSell();
    check->OnClickMax();
    check->OnConfirmClick();
    ASSERT_TRUE(Shown(confirm));
    EXPECT_EQ(Label(confirm, "GoldCount/Label"), "50");
    confirm->OnCancelClick();
    EXPECT_TRUE(Shown(detail)) << "the confirmation's cancel opens the detail, not the sell check";
    EXPECT_FALSE(Shown(check));

    // Opening the sell check again puts the count back to 1. Had the earlier maximum of 5 stayed,
    // the server would be left with 25.
    detail->OnClickSell();
    check->OnConfirmClick();
    confirm->OnConfirmClick();
    confirm->OnConfirmClick();  // a second tap sells nothing more
    // One sold: the reply's row is the server's, thirty less one.
    ASSERT_TRUE(StepUntil([&] { return InvenDataManager::Ins()->inventroyItemCount(740101) == 29; }));
    // The list is not cleared in this test, so this also shows that the lost load in SetUp raised
    // no failure popup.
    EXPECT_TRUE(messages.empty());
}

// The sale's roads through the sell popups' confirm button: a refusal says why, a reply that was lost or
// cannot be read says so and the inventory is loaded again, and the popups never call a sale the
// server may have made failed.
TEST_F(ItemSellPopupsTest, EachRoadOfASaleThroughTheConfirmButton) {
    // The two faults name the sale's path alone, so the calls that follow the sale can still be
    // answered. An empty server list means no process is started for that road.
    const struct {
        const char* road;
        std::vector<std::string> server;  // none: nothing listens
        const char* said;
        bool readAgain;
    } roads[] = {
        {"refused", {"--scenario", "error"}, "POPUP_ERROR", false},
        {"unreadable after the server took it",
         {"--fault", "garble:api/MainInventory/InventoryItemSellEX"},
         "NETWORK_ERROR",
         true},
        {"lost after the server took it",
         {"--fault", "lose:api/MainInventory/InventoryItemSellEX"},
         "NETWORK_ERROR",
         true},
        {"lost", {}, "NETWORK_ERROR", true},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        std::unique_ptr<boot_test::DevServerProcess> server;
        if (!road.server.empty()) {
            server = std::make_unique<boot_test::DevServerProcess>(road.server);
            Define::Ins().SetWebServerPath(server->base_url());
        } else {
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
        }
        std::vector<std::string> paths;
        // Collects the path of each finished call, including those the popups set off indirectly.
        // It refers to a vector that lives for one road, so the hook is emptied before the round
        // ends.
        ServerCallHooks::Ins().ended = [&paths](const ServerCall& call, const ServerCallResult&) {
            paths.push_back(call.path);
        };
        messages.clear();
        const p_main_inventory_item row = Row(30001, 5, 10);
        InvenDataManager::Ins()->data_p_main_inventory_item_list = {row};
        Detail(row);
        detail->OnClickSell();
        check->OnConfirmClick();
        ASSERT_TRUE(Shown(confirm));
        confirm->OnConfirmClick();
        // Told, and every call it set off (the reading again and the player refresh) ended: a refresh
        // that nothing answers is sent once more.
        const long refreshes = road.server.empty() ? 2 : 1;
        // All three conditions are needed: the message can come before the later calls have
        // started, and the client can be idle for a moment between two calls.
        ASSERT_TRUE(StepUntil([&] {
            return !messages.empty() && engine::HttpClient::Ins().ActiveCount() == 0 &&
                   std::count(paths.begin(), paths.end(), "api/Common/getUserDataNeoEX") == refreshes;
        }));
        EXPECT_EQ(messages, std::vector<std::string>{road.said});
        // The sale is sent once on every road, even where the unanswered refresh is repeated,
        // since a repeated sale could sell twice.
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "api/MainInventory/InventoryItemSellEX"), 1);
        EXPECT_EQ(std::count(paths.begin(), paths.end(), "api/MainInventory/GetInventoryDataEX") == 1,
                  road.readAgain)
            << "the inventory read again after a reply that may have followed a sale";
        EXPECT_FALSE(Shown(confirm));
        ServerCallHooks::Ins().ended = {};
        engine::HttpClient::Ins().AbortAll();
    }
}

}  // namespace
