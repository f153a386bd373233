// The equipment and inventory calls against the development server, on each of their roads: the
// reply applied, refused, lost and unreadable. The held lists start with a piece the server never
// sends (uid 9999), so a road that must leave them as they were shows it still there.
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/tests/UnitTestSupport.h"

namespace {

using nlohmann::json;

p_equip Held(int uid) {
    json row = unittest::EquipRow(uid);
    return p_equip(rows::Row(row, "p_equip"));
}

class InvenCallsEndToEndTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins() = ServerCallHooks{};
        ServerCallHooks::Ins().failure_popup = [this](const PopupText& p) { popups.push_back(p.text); };
        users = engine::GameObject::Create("_UserDataManager")->AddComponent<UserDataManager>();
        users->player_uid = 55;
        units = engine::GameObject::Create("_UnitDataManager")->AddComponent<UnitDataManager>();
        inventory = engine::GameObject::Create("_InvenDataManager")->AddComponent<InvenDataManager>();
        SetUp2();
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        Define::shutdown();
        EngineFixture::TearDown();
    }
    // nullptr: nothing listens there, the request is lost.
    void Use(const boot_test::DevServerProcess* server) {
        if (server == nullptr) {
            Define::Ins().SetWebServerPath("http://127.0.0.1:1/");
            return;
        }
        ASSERT_GT(server->port(), 0);
        Define::Ins().SetWebServerPath(server->base_url());
    }
    bool Run(engine::Routine routine) {
        auto handle = inventory->StartCoroutine(std::move(routine));
        return StepUntil([&] { return handle.IsDone(); });
    }
    bool HasEquip(int uid) const {
        for (const p_equip& piece : inventory->data_p_equip_list) {
            if (piece.equip_uid == uid)
                return true;
        }
        return false;
    }
    bool Untouched() const {
        return HasEquip(9999) && inventory->data_p_main_inventory_item_list.size() == 1 &&
               inventory->FindEquip(7001)->equip_unit == 0 && inventory->FindEquip(7001)->is_lock == 0 &&
               inventory->FindEquip(7003)->enchant_option == 0 && units->p_Unit_List.back().equ_weapon == 0;
    }

    // One call of the table: it starts the routine, handing the callback its code.
    struct Case {
        const char* name;
        std::function<engine::Routine(InvenDataManager&, std::function<void(int)>)> start;
    };
    std::vector<Case> Calls() {
        return {
            {"sale", [](InvenDataManager& m, auto cb) { return m.EquipSale({*m.FindEquip(7003)}, cb); }},
            // The sample's one enchant material, of which the server's player holds two.
            {"enchant", [](InvenDataManager& m, auto cb) { return m.EquipEnchant(7003, 97001, cb); }},
            {"change one", [](InvenDataManager& m, auto cb) { return m.EquipChangeOne(5001, 7001, cb); }},
            {"change",
             [](InvenDataManager& m, auto cb) {
                 return m.EquipChange(5001, {7001, 0, 7003, 0, 0, 0, 0, 0, 0, 0, 0}, cb);
             }},
            {"enhance with materials",
             [](InvenDataManager& m, auto cb) {
                 // Two 150-point stones: 300 points, level 3 of the sample's thresholds.
                 return m.EquipEnhance(7001, 0, 2, 0, 0, [cb](int code, const p_equip*) { cb(code); });
             }},
            {"enhance with pieces",
             [](InvenDataManager& m, auto cb) {
                 return m.EquipEnhance(std::vector<p_equip>{*m.FindEquip(7001), *m.FindEquip(7003)},
                                       [cb](int code, const p_equip*) { cb(code); });
             }},
            {"lock", [](InvenDataManager& m,
                        auto cb) { return m.EquipLock(7001, [cb](int code, const p_equip*) { cb(code); }); }},
        };
    }
    // Runs every call of the table from a fresh start and returns the codes each called back with.
    std::vector<std::vector<int>> RunAll(const boot_test::DevServerProcess* server,
                                         const std::function<void(const char*)>& afterEach) {
        std::vector<std::vector<int>> seen;
        for (const Case& c : Calls()) {
            SetUp2();
            // Each call against the server's player as the fixtures seed it.
            if (server) {
                EXPECT_TRUE(server->ResetPlayer());
            }
            Use(server);
            std::vector<int> codes;
            EXPECT_TRUE(Run(c.start(*inventory, [&codes](int code) { codes.push_back(code); }))) << c.name;
            seen.push_back(codes);
            if (afterEach)
                afterEach(c.name);
        }
        return seen;
    }
    // The held state every case starts from.
    void SetUp2() {
        units->p_Unit_List = {p_unit(rows::Row(unittest::UnitRow(5001), "p_unit"))};
        units->p_Unit_List[0].equ_weapon = 0;
        inventory->data_p_equip_list = {Held(7001), Held(7003), Held(9999)};
        p_main_inventory_item item;
        item.item_id = 9999;
        inventory->data_p_main_inventory_item_list = {item};
        popups.clear();
    }

    ServerCallHooks hooks_;
    UserDataManager* users = nullptr;
    UnitDataManager* units = nullptr;
    InvenDataManager* inventory = nullptr;
    std::vector<std::string> popups;
};

TEST_F(InvenCallsEndToEndTest, ReloadsReplaceTheListsOrLeaveThemAsTheyWere) {
    boot_test::DevServerProcess server;
    boot_test::DevServerProcess unreadable({"--scenario", "equip_unreadable"});
    const struct {
        const char* road;
        const boot_test::DevServerProcess* server;
        bool replaced;
    } roads[] = {{"accepted", &server, true}, {"lost", nullptr, false}, {"unreadable", &unreadable, false}};
    for (const auto& road : roads) {
        SetUp2();
        Use(road.server);
        ASSERT_TRUE(Run(inventory->Get_p_equip_List()));
        ASSERT_TRUE(Run(inventory->Get_p_main_inventory_item()));
        EXPECT_EQ(HasEquip(9999), !road.replaced) << road.road;
        if (road.replaced) {
            // The piece of tag 0 (7002) is not an ordinary bag piece and is not held.
            std::vector<int> held;
            for (const p_equip& piece : inventory->data_p_equip_list)
                held.push_back(piece.equip_uid);
            EXPECT_EQ(held, (std::vector<int>{7001, 7003, 7004, 7005, 7006}));
            EXPECT_EQ(inventory->inventroyItemCount(20009), 40);
        } else {
            EXPECT_EQ(inventory->data_p_main_inventory_item_list.size(), 1u) << road.road;
        }
    }
}

// The replies that come after the units road's enhancement keep what it changed: the unit's record
// in the equip reply keeps the raised attack, and the item reload keeps the drinks the player has left
// (the sign-in holds 30 attack drinks and the enhancement spends one).
TEST_F(InvenCallsEndToEndTest, RepliesAfterAnEnhancementKeepWhatItChanged) {
    boot_test::DevServerProcess server;
    Use(&server);
    // The enhancement, through the server: one attack drink on unit 5001.
    bool enhanced = false;
    ASSERT_TRUE(
        Run(units->UnitEnhanceExcute(5001, 1, 0, 0, 0, [&](int, const p_unit&) { enhanced = true; })));
    ASSERT_TRUE(enhanced);
    ASSERT_EQ(units->p_Unit_List.back().unit_uid, 5001);
    ASSERT_EQ(units->p_Unit_List.back().enhance_attack, 1);
    ASSERT_TRUE(Run(inventory->EquipChangeOne(5001, 7001, {})));
    ASSERT_EQ(units->p_Unit_List.back().equ_weapon, 7001) << "the reply was applied";
    EXPECT_EQ(units->p_Unit_List.back().enhance_attack, 1);
    ASSERT_TRUE(Run(inventory->Get_p_main_inventory_item()));
    EXPECT_EQ(inventory->inventroyItemCount(740101), 29);
    EXPECT_EQ(inventory->inventroyItemCount(740104), 10) << "the drinks not spent stay";
}

TEST_F(InvenCallsEndToEndTest, AcceptedRepliesAreApplied) {
    boot_test::DevServerProcess server;
    const auto codes = RunAll(&server, [&](const std::string& name) {
        if (name == "change one" || name == "change") {
            EXPECT_EQ(inventory->FindEquip(7001)->equip_unit, 5001) << name;
            EXPECT_EQ(units->p_Unit_List.size(), 1u) << name;
            EXPECT_EQ(units->p_Unit_List.back().equ_weapon, 7001) << name;
            EXPECT_FALSE(HasEquip(9999)) << name << ": the list was reloaded first";
        } else if (name == "enhance with materials") {
            EXPECT_EQ(inventory->data_p_equip_list.back().equip_uid, 7001) << "patched to the end";
            EXPECT_EQ(inventory->FindEquip(7001)->enhance_lv, 3);
        } else if (name == "enhance with pieces") {
            EXPECT_FALSE(HasEquip(7003)) << "spent as material";
            EXPECT_EQ(inventory->FindEquip(7001)->enhance_lv, 1);
        } else if (name == "lock") {
            EXPECT_EQ(inventory->FindEquip(7001)->is_lock, 1);
        } else {
            EXPECT_FALSE(HasEquip(9999)) << name << ": the player data was refreshed";
        }
        EXPECT_TRUE(popups.empty()) << name;
    });
    for (const auto& c : codes)
        EXPECT_EQ(c, std::vector<int>{1});
}

TEST_F(InvenCallsEndToEndTest, RefusedCallsChangeNothingAndHandTheCodeOn) {
    boot_test::DevServerProcess server({"--scenario", "error"});
    std::vector<std::vector<std::string>> shown;
    const auto codes = RunAll(&server, [&](const char* name) {
        EXPECT_TRUE(Untouched()) << name;
        shown.push_back(popups);
    });
    const std::vector<std::vector<int>> expected = {{-1}, {-2}, {-3}, {-3}, {-2}, {-1}, {-1}};
    EXPECT_EQ(codes, expected);
    // Only the two enhancements say anything themselves; the others leave it to their caller.
    const std::vector<std::vector<std::string>> popupsShown = {
        {}, {}, {}, {}, {"POPUP_ERROR"}, {"POPUP_ERROR"}, {}};
    EXPECT_EQ(shown, popupsShown);
}

// A lost or unreadable reply still calls back. The calls that spend (the sale, the enchantment, the
// enhancements) say so and read the player, the pieces and the items again, so the held lists are
// what the server holds (nothing answers the lost road's reading either); the others change nothing
// and leave the word to their caller.
TEST_F(InvenCallsEndToEndTest, LostAndUnreadableRepliesChangeNothingAndStillCallBack) {
    boot_test::DevServerProcess unreadable({"--scenario", "equip_unreadable"});
    const std::vector<const boot_test::DevServerProcess*> servers = {nullptr, &unreadable};
    // The calls that change what the server holds: told, and read again.
    const std::set<std::string> spending = {
        "sale", "enchant", "enhance with materials", "enhance with pieces", "change", "change one", "lock"};
    for (const boot_test::DevServerProcess* server : servers) {
        const auto codes = RunAll(server, [&](const char* name) {
            const bool spends = spending.contains(name);
            if (!server || !spends) {
                EXPECT_TRUE(Untouched()) << name << (server ? " unreadable" : " lost");
            }
            EXPECT_EQ(popups, spends ? std::vector<std::string>{"NETWORK_ERROR"} : std::vector<std::string>{})
                << name;
        });
        for (const auto& c : codes)
            EXPECT_EQ(c, std::vector<int>{InvenDataManager::kCallFailed});
    }
}

TEST_F(InvenCallsEndToEndTest, AnEnhancementShortOfMaterialsSaysSoAndCallsNothing) {
    boot_test::DevServerProcess server({"--scenario", "enhance_lack"});
    Use(&server);
    int calls = 0;
    ASSERT_TRUE(Run(inventory->EquipEnhance(7001, 1, 0, 0, 0, [&calls](int, const p_equip*) { ++calls; })));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(popups, std::vector<std::string>{"CARDINVEN_ENHANCE_ERROR_3"});
    EXPECT_TRUE(Untouched());
}

TEST_F(InvenCallsEndToEndTest, NewMarksAreClearedOnlyWhenThereAreSome) {
    boot_test::DevServerProcess server;
    const struct {
        const char* what;
        const boot_test::DevServerProcess* server;
        std::vector<int> ids;
        bool done;
    } cases[] = {{"marks cleared", &server, {7001}, true},
                 {"nothing to clear", &server, {}, false},
                 {"lost", nullptr, {7001}, false}};
    for (const auto& c : cases) {
        SetUp2();
        Use(c.server);
        bool done = false;
        ASSERT_TRUE(Run(inventory->DeleteCheckIcon(c.ids, 0, [&done] { done = true; })));
        EXPECT_EQ(done, c.done) << c.what;
        EXPECT_EQ(HasEquip(9999), !c.done) << c.what << ": the player data is refreshed after a clearing";
    }
}

}  // namespace
