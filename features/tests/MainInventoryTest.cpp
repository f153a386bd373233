// The main inventory screen's load, item sale and use against the development server, on each road.
#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "data/tests/CaseEnd.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/UIPanel.h"
#include "features/inventory/MainInventoryCtr.h"
#include "units/InvenDataManager.h"

namespace {

// The tab decides which list an item lands in: 2 goes to the growth list and 3 to the consumables.
r_main_inventory_item Master(int id, int tab, int price) {
    r_main_inventory_item row;
    row.item_id = id;
    row.item_tab = tab;
    row.sell_price = price;
    return row;
}

// Leaves the master row out. Callers add one where the item has to appear in a tab, because rows
// without it are left out of the tab lists.
p_main_inventory_item Held(int id, int amount) {
    p_main_inventory_item row;
    row.item_id = id;
    row.amound = amount;
    return row;
}

// Keeps the order of the rows, so comparing the result checks the order as well as the contents.
std::vector<int> Ids(const std::vector<p_main_inventory_item>& rows) {
    std::vector<int> ids;
    for (const auto& row : rows)
        ids.push_back(row.item_id);
    return ids;
}

// Drives the screen's own calls against several server behaviours, called roads here. For each
// road a test calls Reset for a known held state and a new screen, picks the server with Use, then
// runs one of the screen's routines with Run or opens it. The outcome is read from the inventory
// manager's lists and from the failure texts in messages.
class MainInventoryTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        // Saved once here and not in Reset, which replaces the hooks on each call and would
        // otherwise save its own set.
        hooks_ = ServerCallHooks::Ins();
        InitGameManager* holder = InitGameManager::Ins();
        // Loaded rows get their master data from this table. An item the server holds that is
        // missing here does not show up in the tab lists.
        holder->RefMainInventoryItem = {Master(20001, 2, 50), Master(20005, 2, 150), Master(20009, 2, 0),
                                        Master(30001, 3, 10)};
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 55;
        inventory = InvenDataManager::Ins();
        // The player-data refresh after a sale or a use leaves the lists to this test.
        users->handoff.clear();
        Reset();
    }
    // The held state and a fresh screen, for each road.
    void Reset() {
        messages.clear();
        // The reward popup brings the scene manager, which plugs its own network check in.
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { messages.push_back(p.text); };
        // These two rows are what a failed load must leave in place: seven of 30001 under tab 3
        // and two of 20001 under tab 2.
        p_main_inventory_item kept = Held(30001, 7);
        kept.master = Master(30001, 3, 10);
        p_main_inventory_item other = Held(20001, 2);
        other.master = Master(20001, 2, 50);
        inventory->data_p_main_inventory_item_list = {kept, other};
        p_equip piece;
        piece.equip_uid = 7003;  // a piece of the server's player that no unit wears
        piece.tag = 1;
        inventory->data_p_equip_list = {piece};
        // A small tree built by hand in place of the template: the panel whose alpha the tests
        // watch, and the bag, which belongs to the tab the screen opens on.
        auto* root = engine::GameObject::Create("PF_MainInventory");
        root->AddComponent<engine::UIPanel>();
        auto* contents = engine::GameObject::Create("Contents", root->transform());
        engine::GameObject::Create("EquipBag", contents->transform());
        screen = root->AddComponent<MainInventoryCtr>();
        Step();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // A null server selects the lost road, where the call gets no answer.
    void Use(const boot_test::DevServerProcess* server) {
        Define::Ins().SetWebServerPath(server ? server->base_url() : "http://127.0.0.1:1/");
    }
    // On a live component: the screen itself stays hidden until it is opened.
    bool Run(engine::Routine routine) {
        // The inventory manager hosts the coroutine. The result is false if the routine has not
        // finished by the time StepUntil gives up, so callers assert on it.
        auto handle = inventory->StartCoroutine(std::move(routine));
        return StepUntil([&] { return handle.IsDone(); });
    }
    float Alpha() { return screen->GetComponent<engine::UIPanel>()->alpha(); }

    ServerCallHooks hooks_;
    InvenDataManager* inventory = nullptr;
    MainInventoryCtr* screen = nullptr;
    std::vector<std::string> messages;
};

TEST_F(MainInventoryTest, OpeningLoadsTheTabsOrShowsWhatIsHeldWhenTheLoadFails) {
    boot_test::DevServerProcess server;
    boot_test::DevServerProcess unreadable({"--scenario", "equip_unreadable"});
    // When the load is accepted, the server's rows replace the held ones, so 30001 is gone and the
    // consumables are empty. The two failing roads must show exactly what Reset put in place: one
    // item in each list and one piece.
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        std::vector<int> growUp, consume;
        size_t pieces;
    } roads[] = {
        // Rows without a master row or with nothing left are left out; tag-0 pieces are not held.
        {"accepted", &server, {20001, 20005, 20009}, {}, 5},
        {"lost", nullptr, {20001}, {30001}, 1},
        {"unreadable", &unreadable, {20001}, {30001}, 1},
    };
    for (const auto& road : roads) {
        const data_test::CaseEnd caseEnd;
        Reset();
        Use(road.server);
        screen->OpenFirst({});
        EXPECT_TRUE(MainInventoryCtr::GetMainInventoryActive());
        // The screen comes back on every road, not only when the load succeeded.
        ASSERT_TRUE(StepUntil([&] { return Alpha() == 1.0f; })) << road.road;
        EXPECT_EQ(screen->CurrentTab(), "EquipButton");
        EXPECT_EQ(Ids(screen->GetPlayerGrowupInventoryItem()), road.growUp) << road.road;
        EXPECT_EQ(Ids(screen->GetPlayerConsumeInventoryItem()), road.consume) << road.road;
        EXPECT_EQ(inventory->data_p_equip_list.size(), road.pieces) << road.road;
        // Closing clears the active flag, which is static and would otherwise still be set when
        // the next road opens its own screen.
        screen->BackButtonAction(nullptr);
        EXPECT_FALSE(MainInventoryCtr::GetMainInventoryActive());
    }
}

TEST_F(MainInventoryTest, ASaleReplacesTheSoldRowsAndKeepsTheRest) {
    boot_test::DevServerProcess server;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    boot_test::DevServerProcess unreadable({"--scenario", "equip_unreadable"});
    // A refusal can bring rows too, and they are taken over: the count goes from 30 to 4 although
    // nothing was sold. With no readable reply, the 30 held before stay.
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        int left;  // of 30001
        std::vector<std::string> messages;
    } roads[] = {
        // The server's player holds thirty attack drinks (740101): six sold leave 24.
        {"accepted", &server, 24, {}},
        {"refused", &refused, 4, {"POPUP_ERROR"}},  // the refusal's row, as the scenario scripts it
        {"lost", nullptr, 30, {"NETWORK_ERROR"}},
        {"unreadable", &unreadable, 30, {"NETWORK_ERROR"}},
    };
    for (const auto& road : roads) {
        // Declared first in the round, so it is destroyed last, after the round's other locals.
        const data_test::CaseEnd caseEnd;
        Reset();
        p_main_inventory_item drinks = Held(740101, 30);
        drinks.master = Master(740101, 2, 20);
        // Takes the place of 30001, which Reset puts first, and leaves 20001 behind it as the item
        // that is not sold.
        inventory->data_p_main_inventory_item_list[0] = drinks;
        Use(road.server);
        bool done = false;
        ASSERT_TRUE(Run(screen->InventoryItemSell(inventory->data_p_main_inventory_item_list[0], 6,
                                                  [&done] { done = true; })));
        // The callback must run on the failing roads as well, since a caller waiting for it would
        // otherwise wait for good.
        EXPECT_TRUE(done) << road.road;
        EXPECT_EQ(inventory->inventroyItemCount(740101), road.left) << road.road;
        EXPECT_EQ(inventory->inventroyItemCount(20001), 2) << road.road << ": an item not sold stays";
        EXPECT_EQ(messages, road.messages) << road.road;
    }
}

// Neither failure may take an item away: the seven held stay seven, and the caller's callback
// still runs.
TEST_F(MainInventoryTest, ARefusedOrLostUseSaysSo) {
    boot_test::DevServerProcess refused({"--scenario", "error"});
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        const char* said;
    } roads[] = {{"refused", &refused, "POPUP_ERROR"}, {"lost", nullptr, "NETWORK_ERROR"}};
    for (const auto& road : roads) {
        const data_test::CaseEnd caseEnd;
        Reset();
        Use(road.server);
        bool done = false;
        ASSERT_TRUE(Run(screen->UseItems(30001, 1, 0, [&done] { done = true; })));
        EXPECT_TRUE(done) << road.road;
        EXPECT_EQ(messages, std::vector<std::string>{road.said}) << road.road;
        EXPECT_EQ(inventory->inventroyItemCount(30001), 7) << road.road;
    }
}

// Unlike an item sale, which is silent when it succeeds, an equipment sale reports success through
// the same popup hook, so each road leaves exactly one message.
TEST_F(MainInventoryTest, AnEquipmentSaleSaysHowItEnded) {
    boot_test::DevServerProcess server;
    boot_test::DevServerProcess refused({"--scenario", "error"});
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        std::vector<std::string> messages;
    } roads[] = {
        {"accepted", &server, {"EQUIP_SALE_SUCCESS"}},
        {"refused", &refused, {"POPUP_ERROR"}},
        {"lost", nullptr, {"NETWORK_ERROR"}},
    };
    for (const auto& road : roads) {
        const data_test::CaseEnd caseEnd;
        Reset();
        Use(road.server);
        bool done = false;
        // Sells the one piece from Reset. The accepted road depends on its uid being one that the
        // server's player owns and no unit wears.
        ASSERT_TRUE(Run(screen->SellEquipment(inventory->data_p_equip_list, [&done] { done = true; })));
        EXPECT_TRUE(done) << road.road;
        EXPECT_EQ(messages, road.messages) << road.road;
    }
}

}  // namespace
