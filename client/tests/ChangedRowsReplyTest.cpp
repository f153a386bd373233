// Replies that list only the rows a call changed: through the program's own wiring, each such reply
// replaces the rows it lists and leaves every other held row as the player data load gave it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "client/tests/WireClient.h"
#include "data/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"
#include "features/facilities/supply/SupplyDataManager.h"
#include "features/missions/EventManager.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"

namespace {

// Plays three account-changing calls against a development server and checks what the client holds
// afterwards. Each case starts its own server, loads the player data through it, notes the item
// counts and event quests, then runs one call to its end. The changed item must move by exactly
// the case's amount, while an unrelated item and the quests already held must survive. Routines
// run as coroutines on a host component, and the frame hook set in SetUp polls HTTP so that
// replies arrive as the engine steps.
class ChangedRowsReplyTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(std::string(CLIENT_SOURCE_DIR) + "/config/dev.json");
        client_test::WireClient(engine());
        // Copied before the next line clears network_check, so TearDown can put back the hooks
        // shared by the whole process.
        hooks_ = ServerCallHooks::Ins();
        ServerCallHooks::Ins().network_check = {};
        engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    }
    void TearDown() override {
        // Requests still in flight are dropped first, while the hooks and the engine they were
        // started under are still in place.
        engine::HttpClient::Ins().AbortAll();
        ServerCallHooks::Ins() = hooks_;
        EngineFixture::TearDown();
        Define::shutdown();
    }
    // Steps the engine until the routine is done; the result is false if the stepping ends before
    // that. The host is made on first use and serves the later routines of the same test.
    bool RunToEnd(engine::Routine routine) {
        if (!host_)
            host_ = engine::GameObject::Create("TestHost")->AddComponent<Host>();
        engine::Coroutine running = host_->StartCoroutine(std::move(routine));
        return StepUntil([&] { return running.IsDone(); });
    }
    static int Held(int item) { return InvenDataManager::Ins()->inventroyItemCount(item); }
    static std::vector<int> HeldQuests() {
        std::vector<int> ids;
        for (const p_event& row : EventManager::Ins()->GetPlayerEventList())
            ids.push_back(row.event_quest_id);
        // std::includes in the test needs both of its ranges sorted.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    struct Host : engine::Component {};
    engine::Ref<Host> host_;
    ServerCallHooks hooks_;
};

TEST_F(ChangedRowsReplyTest, AReplyOfTheRowsACallChangedKeepsEveryOtherHeldRow) {
    // The plain fixture's 30 small drinks (740101) are touched by none of these calls.
    constexpr int kDrinks = 740101;
    constexpr int kRing = 750101;
    constexpr int kPoints = 710302;
    const struct {
        const char* name;
        const char* scenario;
        // Kept as a function because the arguments come from the loaded account: the routine is
        // built only after UpdateData has filled the lists.
        std::function<engine::Routine()> call;
        int item;    // the item the call changes
        int change;  // by how much
    } cases[] = {
        // The pledge takes one ring.
        {"pledge", "unit_growth",
         [] {
             // front() needs a non-empty list, which the loop asserts before it makes the call.
             return UnitDataManager::Ins()->Unit_Cavalier(
                 UnitDataManager::Ins()->p_Unit_List.front().unit_uid);
         },
         kRing, -1},
        // The exchange of quest 86000802 spends its 10 points.
        {"point exchange", "event_quests_ready",
         [] { return UserDataManager::Ins()->Get_Event_Burning_Reward(86000802, {}); }, kPoints, -10},
        // Area 1's completion grants its one small drink of item 20001.
        {"supply completion", "supply",
         [] {
             const auto& held = UserDataManager::Ins()->data_p_Supplyinfo_List;
             const auto area1 = std::find_if(held.begin(), held.end(),
                                             [](const p_supplyinfo& s) { return s.supply_id == 1; });
             // Without a row for area 1, a default row is used instead of dereferencing end().
             const p_supplyinfo done = area1 == held.end() ? p_supplyinfo{} : *area1;
             return SupplyDataManager::Ins()->CompleteSupply(done.supply_id, done.unit1_uid, done.unit2_uid,
                                                             done.unit3_uid, done.unit4_uid, done.unit5_uid);
         },
         20001, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server({"--scenario", c.scenario});
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        UserDataManager* users = UserDataManager::Ins();
        users->player_uid = 7;
        users->userData.emplace();
        ASSERT_TRUE(RunToEnd(users->UpdateData({})));
        ASSERT_FALSE(UnitDataManager::Ins()->p_Unit_List.empty());
        ASSERT_EQ(Held(kDrinks), 30);
        // Counted after the load, so the check is relative: with 12 points held, an exchange of 10
        // must leave 2.
        const int before = Held(c.item);
        const std::vector<int> quests = HeldQuests();

        ASSERT_TRUE(RunToEnd(c.call()));
        EXPECT_EQ(Held(c.item), before + c.change) << "the reply's row stands";
        EXPECT_EQ(Held(kDrinks), 30) << "a row the reply does not list is kept";
        const std::vector<int> after = HeldQuests();
        // A subset check: {1, 2} growing to {1, 2, 3} passes, {1, 3} fails. A call may therefore
        // open quests but not drop one.
        EXPECT_TRUE(std::includes(after.begin(), after.end(), quests.begin(), quests.end()))
            << "every event quest held before is held after";
    }
}

}  // namespace
