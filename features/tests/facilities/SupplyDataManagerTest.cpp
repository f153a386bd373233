// The supply manager: the finished list against the server clock, and every call's roads (accepted,
// refused, lost, unreadable) with nothing changed unless the server accepted, nothing sent twice.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Scenes.h"
#include "features/facilities/supply/SupplyDataManager.h"
#include "features/tests/facilities/FacilityTestSupport.h"
#include "units/InvenDataManager.h"
#include "units/UnitDataManager.h"
#include "units/p_unit.h"

namespace {

using world_test::Json;

std::string At(engine::DateTime t) {
    return t.ToString("yyyy-MM-dd HH:mm:ss");
}

Json Expedition(int supplyId, int unit1, engine::DateTime end) {
    return {{"player_uid", "7"},
            {"supply_id", std::to_string(supplyId)},
            {"unit1_uid", std::to_string(unit1)},
            {"unit2_uid", "0"},
            {"unit3_uid", "0"},
            {"unit4_uid", "0"},
            {"unit5_uid", "0"},
            {"start_time", At(end.AddHours(-1))},
            {"end_time", At(end)},
            {"live_idx", "1"}};
}

class SupplyDataManagerTest : public facility_test::FacilityFixture {
  protected:
    void SetUp() override {
        FacilityFixture::SetUp();
        // A fixed clock for the list rules; the server tests set it back to now.
        sm->server_Time = *engine::DateTime::TryCreate(2027, 1, 1, 12, 0, 0);
        supply = SupplyDataManager::Ins();
        units = UnitDataManager::Ins();
        inventory = InvenDataManager::Ins();
    }
    // The player's units 5001 to 5003 at 4500 experience, and the items of the server's player data.
    void HoldSampleAccount() {
        sm->server_Time = engine::DateTime::UtcNow();
        units->p_Unit_List.clear();
        for (int uid : {5001, 5002, 5003}) {
            p_unit u;
            u.unit_uid = uid;
            u.unit_exp = 4500;
            units->p_Unit_List.push_back(u);
        }
        inventory->ReplaceItems({});
        Json items = Json::array();
        for (const auto& [id, amount] : {std::pair{"100001", "5"},
                                         {"740101", "30"},
                                         {"740104", "10"},
                                         {"740102", "10"},
                                         {"740105", "5"},
                                         {"20009", "40"},
                                         {"20005", "4"},
                                         {"20001", "6"},
                                         {"97001", "2"}})
            items.push_back({{"player_uid", "7"}, {"amound", amount}, {"item_id", id}, {"is_new", "0"}});
        users->handoff.at("p_main_inventory_item")(items);
        users->userData->luna = 15000;
        supply->SetSupplyList({});
    }
    // The development server on the sample fixtures with `server`'s arguments ({"none"}: nothing
    // listens), and the sample account held.
    void ServeAndHoldSampleAccount(const std::vector<std::string>& server) {
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        const bool none = server == std::vector<std::string>{"none"};
        if (!none)
            args.insert(args.end(), server.begin(), server.end());
        server_ = std::make_unique<boot_test::DevServerProcess>(args);
        Define::Ins().SetWebServerPath(none ? "http://127.0.0.1:1/" : server_->base_url());
        HoldSampleAccount();
    }
    std::vector<int> HeldIds() const {
        std::vector<int> ids;
        for (const p_supplyinfo& s : users->data_p_Supplyinfo_List)
            ids.push_back(s.supply_id);
        return ids;
    }
    static std::vector<int> Ids(const std::vector<p_supplyinfo>& list) {
        std::vector<int> ids;
        for (const p_supplyinfo& s : list)
            ids.push_back(s.supply_id * 10 + s.unit1_uid);
        return ids;
    }
    std::vector<int> UnitOrder() const {
        std::vector<int> order;
        for (const p_unit& u : units->p_Unit_List)
            order.push_back(u.unit_uid);
        return order;
    }

    SupplyDataManager* supply = nullptr;
    UnitDataManager* units = nullptr;
    InvenDataManager* inventory = nullptr;
};

TEST_F(SupplyDataManagerTest, TheDoneListHoldsWhatEndedByTheServerClockLatestFirst) {
    const engine::DateTime now = sm->server_Time;
    struct Case {
        const char* name;
        Json rows;
        std::vector<int> done;  // supply_id * 10 + unit1_uid, in list order
    };
    const Case cases[] = {
        {"empty", Json::array(), {}},
        {"ends exactly now", Json::array({Expedition(1, 1, now)}), {11}},
        {"one second ahead", Json::array({Expedition(1, 1, now.AddSeconds(1))}), {}},
        {"latest end first",
         Json::array({Expedition(1, 1, now.AddHours(-3)), Expedition(2, 2, now.AddHours(-1)),
                      Expedition(3, 3, now.AddHours(2))}),
         {22, 11}},
        {"same end keeps reply order",
         Json::array({Expedition(1, 1, now.AddHours(-1)), Expedition(2, 2, now.AddHours(-1)),
                      Expedition(3, 3, now.AddHours(-2))}),
         {11, 22, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        supply->Set_data_p_Supplyinfo_List(c.rows);
        EXPECT_EQ(users->data_p_Supplyinfo_List.size(), c.rows.size());
        EXPECT_EQ(Ids(supply->data_p_supplyDoneList), c.done);
    }
    // The list is worked out when it is set, not as the clock runs on.
    supply->Set_data_p_Supplyinfo_List(Json::array({Expedition(1, 1, now.AddSeconds(30))}));
    sm->server_Time = now.AddHours(1);
    EXPECT_TRUE(supply->data_p_supplyDoneList.empty());
}

TEST_F(SupplyDataManagerTest, TheHeldExpeditionsAreDebugLines) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    auto previous = engine::Debug::SetSink(
        [&lines](engine::LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
    supply->Set_data_p_Supplyinfo_List(Json::array({Expedition(41, 1, sm->server_Time.AddHours(1))}));
    engine::Debug::SetSink(previous);
    EXPECT_EQ(lines, (std::vector<std::pair<engine::LogLevel, std::string>>{
                         {engine::LogLevel::Debug, "SupplyDataManager: holding expedition 41"}}));
}

TEST_F(SupplyDataManagerTest, ARowThatCannotBeReadChangesNeitherList) {
    const engine::DateTime now = sm->server_Time;
    supply->Set_data_p_Supplyinfo_List(Json::array({Expedition(1, 1, now.AddHours(-1))}));
    Json bad = Json::array({Expedition(2, 2, now), Expedition(3, 3, now)});
    bad[1]["end_time"] = "later";
    EXPECT_THROW(supply->Set_data_p_Supplyinfo_List(bad), rows::RowError);
    EXPECT_EQ(HeldIds(), std::vector<int>{1});
    EXPECT_EQ(Ids(supply->data_p_supplyDoneList), std::vector<int>{11});
}

TEST_F(SupplyDataManagerTest, AfterASceneChangeTheDoneListIsEmptyButTheExpeditionsStay) {
    supply->Set_data_p_Supplyinfo_List(Json::array({Expedition(1, 1, sm->server_Time.AddHours(-1))}));
    ASSERT_EQ(supply->data_p_supplyDoneList.size(), 1u);
    std::string error;
    ASSERT_TRUE(engine().scenes().LoadSceneNow("MainStoryScene", &error)) << error;
    Step(2);
    SupplyDataManager* fresh = SupplyDataManager::Ins();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->data_p_supplyDoneList.empty());
    EXPECT_FALSE(fresh->isStartSuccess);
    EXPECT_EQ(HeldIds(), std::vector<int>{1});
}

TEST_F(SupplyDataManagerTest, AStartTakesTheServersListAndPadsTheUnitsWithEmptyOnes) {
    // The server's player holds a third unit, 5003, beside its two.
    Serve({"third_unit"});
    HoldSampleAccount();
    // 5001 is still out on the finished expedition 1 of the server's player.
    std::vector<p_unit> team(2);
    team[0].unit_uid = 5002;
    team[1].unit_uid = 5003;
    ASSERT_TRUE(RunToEnd(supply->StartSupply(3, team)));
    EXPECT_TRUE(supply->GetStartSuccess());
    EXPECT_EQ(team.size(), 5u);
    ASSERT_EQ(HeldIds(), (std::vector<int>{1, 3}));
    const p_supplyinfo& sent = users->data_p_Supplyinfo_List.back();
    EXPECT_EQ(
        std::vector<int>({sent.unit1_uid, sent.unit2_uid, sent.unit3_uid, sent.unit4_uid, sent.unit5_uid}),
        std::vector<int>({5002, 5003, 0, 0, 0}));
    // The reply holds the finished one, not yet collected, and the new one, which ends in half a day.
    EXPECT_EQ(Ids(supply->data_p_supplyDoneList), std::vector<int>{10 + 5001});
    EXPECT_TRUE(failures.empty());
}

// A refusal changes nothing; a lost or unreadable start tells the player, reads the expeditions and
// the player data again, and the area has started when they say so.
TEST_F(SupplyDataManagerTest, EveryRoadOfAStartEndsWithWhatTheServerHolds) {
    const std::string lose = std::string("lose:") + SupplyDataManager::kStartPath;
    struct Case {
        const char* name;
        std::vector<std::string> server;  // "none": nothing listens
        std::vector<std::string> popups;
        bool started;
        std::vector<int> held;
    };
    const std::vector<Case> cases = {
        {"refused", {"--scenario", "error"}, {"key:POPUP_SAME_UNIT"}, false, {2}},
        {"a unit the server's player does not hold", {}, {"key:POPUP_MINIMUM_OUT_UNIT"}, false, {2}},
        {"unreadable", {"--scenario", "supply_unreadable"}, {"key:NETWORK_ERROR"}, false, {1}},
        {"lost before it reached the server", {"none"}, {"key:NETWORK_ERROR"}, false, {2}},
        {"lost after the server took it",
         {"--scenario", "supply_taken", "--fault", lose},
         {"key:NETWORK_ERROR"},
         true,
         {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeAndHoldSampleAccount(c.server);
        supply->Set_data_p_Supplyinfo_List(Json::array({Expedition(2, 5002, sm->server_Time.AddHours(1))}));
        failures.clear();
        ended.clear();
        ASSERT_TRUE(RunToEnd(supply->StartSupply(3, 5003, 0, 0, 0, 0)));
        EXPECT_EQ(ended[SupplyDataManager::kStartPath], 1);
        EXPECT_EQ(supply->GetStartSuccess(), c.started);
        EXPECT_FALSE(supply->busy());
        EXPECT_EQ(HeldIds(), c.held);
        EXPECT_EQ(failures, c.popups);
        EXPECT_EQ(ended[SupplyDataManager::kGetSupplyPath],
                  c.popups == std::vector<std::string>{"key:NETWORK_ERROR"})
            << "read again only when the server may have acted";
    }
}

TEST_F(SupplyDataManagerTest, EachCodeOfAStartShowsItsOwnPopupAndUnknownOnesSayError) {
    struct Case {
        int code;
        const char* popup;
    };
    const Case cases[] = {{-1, "key:POPUP_DO_NOT_EXIST_PLAYER"},
                          {-3, "key:POPUP_TO_LACK_RANK"},
                          {-7, "key:MAIN_FOOD_EMPTY_POPUP"},
                          {-10, "key:POPUP_SUPPLY_COUNT_OVER"},
                          {-9, "key:POPUP_ERROR"},
                          {0, "key:POPUP_ERROR"}};
    // A server of the test's own fixtures answers each code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string dir = ::testing::TempDir() + "/supply_codes_" + std::to_string(-c.code);
        std::filesystem::create_directories(dir + "/api/Supply");
        std::ofstream(dir + "/api/Supply/StartSupplyEx.json")
            << Json{{"data", Json::array({{{"rt", std::to_string(c.code)}}})}}.dump();
        server_ = std::make_unique<boot_test::DevServerProcess>(std::vector<std::string>{"--fixtures", dir});
        Define::Ins().SetWebServerPath(server_->base_url());
        failures.clear();
        ASSERT_TRUE(RunToEnd(supply->StartSupply(1, 5001, 0, 0, 0, 0)));
        EXPECT_EQ(failures, std::vector<std::string>{c.popup});
        EXPECT_FALSE(supply->GetStartSuccess());
    }
}

TEST_F(SupplyDataManagerTest, AStartIsAppliedOnlyOnceTheOpenPopupHasClosed) {
    Serve();
    HoldSampleAccount();
    pm->displayerPopup_ReadyToTouch("busy");
    ASSERT_TRUE(pm->popupObject);
    engine::Coroutine running = [&] {
        if (!host_)
            host_ = engine::GameObject::Create("TestHost")->AddComponent<Host>();
        return host_->StartCoroutine(supply->StartSupply(3, 5002, 0, 0, 0, 0));
    }();
    ASSERT_TRUE(StepUntil([&] { return ended.count(SupplyDataManager::kStartPath) > 0; }));
    RunSeconds(0.5);
    EXPECT_TRUE(running.IsRunning());
    EXPECT_TRUE(HeldIds().empty());
    TouchAt(pm->popupObject);
    ASSERT_TRUE(StepUntil([&] { return running.IsDone(); }));
    EXPECT_TRUE(supply->GetStartSuccess());
    EXPECT_EQ(HeldIds(), (std::vector<int>{1, 3}));
}

TEST_F(SupplyDataManagerTest, ASecondStartWhileOneIsOnItsWayIsNotSent) {
    Serve();
    HoldSampleAccount();
    host_ = engine::GameObject::Create("TestHost")->AddComponent<Host>();
    engine::Coroutine first = host_->StartCoroutine(supply->StartSupply(3, 5002, 0, 0, 0, 0));
    engine::Coroutine second = host_->StartCoroutine(supply->StartSupply(3, 5002, 0, 0, 0, 0));
    engine::Coroutine cancel = host_->StartCoroutine(supply->CancelSupply(3, 5002, 0, 0, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return first.IsDone() && second.IsDone() && cancel.IsDone(); }));
    EXPECT_EQ(ended[SupplyDataManager::kStartPath], 1);
    EXPECT_EQ(ended[SupplyDataManager::kCancelPath], 0);
    EXPECT_EQ(HeldIds(), (std::vector<int>{1, 3}));
    // Once it has ended the next one goes out.
    ASSERT_TRUE(RunToEnd(supply->CancelSupply(3, 5002, 0, 0, 0, 0)));
    EXPECT_EQ(ended[SupplyDataManager::kCancelPath], 1);
    EXPECT_TRUE(supply->GetCancelSuccess());
    EXPECT_EQ(HeldIds(), std::vector<int>{1});
}

TEST_F(SupplyDataManagerTest, ACompletionReplacesTheUnitsItemsAndAccountAndKeepsWhatItGave) {
    Serve();
    HoldSampleAccount();
    ASSERT_TRUE(RunToEnd(supply->CompleteSupply(1, 5001, 0, 0, 0, 0)));
    EXPECT_TRUE(supply->GetCompleteSuccess());
    EXPECT_TRUE(HeldIds().empty()) << "the one expedition is collected";
    EXPECT_TRUE(supply->data_p_supplyDoneList.empty());
    // The completed unit's record is the reply's, moved to the end of the list: area 1's 50
    // experience, its least 500 gold and one small drink.
    EXPECT_EQ(UnitOrder(), (std::vector<int>{5002, 5003, 5001}));
    EXPECT_EQ(units->p_Unit_List.back().unit_exp, 4550);
    EXPECT_EQ(users->userData->luna, 15500);
    EXPECT_EQ(inventory->inventroyItemCount(20001), 7);
    EXPECT_EQ(inventory->inventroyItemCount(740101), 30);
    // What it gave is what the reply shows against what was held before.
    EXPECT_EQ(supply->lastGrant.unitExp, (std::map<int, int>{{5001, 50}}));
    EXPECT_EQ(supply->lastGrant.Experience(), 50);
    EXPECT_EQ(supply->lastGrant.Gained(20001), 1);
    EXPECT_EQ(supply->lastGrant.Gained(740101), 0) << "the drinks held are no grant";
    // The gold comes in the account's row, not among the items.
    EXPECT_EQ(supply->lastGrant.Gained(10001), 500);
}

// A refusal changes nothing; a lost or unreadable completion tells the player and reads the player
// data and the expeditions again: when they say the server completed it, what it granted is what
// changed.
TEST_F(SupplyDataManagerTest, EveryRoadOfACompletionEndsWithWhatTheServerHolds) {
    const std::string lose = std::string("lose:") + SupplyDataManager::kCompletePath;
    struct Case {
        const char* name;
        std::vector<std::string> server;  // "none": nothing listens
        std::vector<std::string> popups;
        bool completed;
        std::vector<int> held;
        bool asksTheClock;
    };
    const std::vector<Case> cases = {
        {"refused", {"--scenario", "error"}, {"key:POPUP_NOT_TIME_COMPLETE"}, false, {1}, true},
        {"unreadable", {"--scenario", "supply_unreadable"}, {"key:NETWORK_ERROR"}, false, {1}, false},
        {"lost before it reached the server", {"none"}, {"key:NETWORK_ERROR"}, false, {1}, false},
        {"lost after the server completed it",
         {"--scenario", "supply_taken", "--fault", lose},
         {"key:NETWORK_ERROR"},
         true,
         {2, 3},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeAndHoldSampleAccount(c.server);
        supply->Set_data_p_Supplyinfo_List(Json::array({Expedition(1, 5001, sm->server_Time.AddHours(-1))}));
        failures.clear();
        ended.clear();
        const engine::DateTime behind = *engine::DateTime::TryCreate(2000, 1, 1);
        sm->server_Time = behind;
        ASSERT_TRUE(RunToEnd(supply->CompleteSupply(1, 5001, 0, 0, 0, 0)));
        EXPECT_EQ(ended[SupplyDataManager::kCompletePath], 1);
        EXPECT_EQ(supply->GetCompleteSuccess(), c.completed);
        EXPECT_EQ(HeldIds(), c.held);
        EXPECT_EQ(failures, c.popups);
        if (c.completed) {
            EXPECT_EQ(supply->lastGrant.supply_id, 1);
            // Area 1's reward_exp is 50.
            EXPECT_EQ(supply->lastGrant.unitExp, (std::map<int, int>{{5001, 50}}))
                << "what the re-read shows";
        }
        if (c.popups == std::vector<std::string>{"key:POPUP_NOT_TIME_COMPLETE"}) {
            // Nothing changed on a refusal.
            EXPECT_EQ(UnitOrder(), (std::vector<int>{5001, 5002, 5003}));
            EXPECT_EQ(units->p_Unit_List.front().unit_exp, 4500);
            EXPECT_EQ(inventory->inventroyItemCount(740101), 30);
            EXPECT_EQ(users->userData->luna, 15000);
        }
        // A refusal because the end has not come sets the client's clock from the server again.
        if (c.asksTheClock) {
            EXPECT_TRUE(StepUntil([&] { return sm->server_Time > behind; }));
        }
    }
}

// A call not sent because another is on its way reports that nothing was done, whatever the last
// one did.
TEST_F(SupplyDataManagerTest, ACallNotSentBecauseAnotherIsOnItsWayReportsNothingDone) {
    Serve();
    HoldSampleAccount();
    ASSERT_TRUE(RunToEnd(supply->CompleteSupply(1, 5001, 0, 0, 0, 0)));
    ASSERT_TRUE(supply->GetCompleteSuccess());
    ASSERT_TRUE(RunToEnd(supply->StartSupply(3, 5001, 0, 0, 0, 0)));
    ASSERT_TRUE(supply->GetStartSuccess());
    host_ = engine::GameObject::Create("TestHost")->AddComponent<Host>();
    engine::Coroutine cancel = host_->StartCoroutine(supply->CancelSupply(3, 5001, 0, 0, 0, 0));
    ASSERT_TRUE(supply->busy());
    for (auto* call : {+[](SupplyDataManager* s) { return s->StartSupply(3, 5001, 0, 0, 0, 0); },
                       +[](SupplyDataManager* s) { return s->CompleteSupply(1, 5001, 0, 0, 0, 0); }}) {
        ASSERT_TRUE(RunToEnd(call(supply), 1));
    }
    EXPECT_FALSE(supply->GetStartSuccess());
    EXPECT_FALSE(supply->GetCompleteSuccess());
    ASSERT_TRUE(StepUntil([&] { return cancel.IsDone(); }));
    EXPECT_EQ(ended[SupplyDataManager::kStartPath], 1);
    EXPECT_EQ(ended[SupplyDataManager::kCompletePath], 1);
}

TEST_F(SupplyDataManagerTest, TheAccountsRepliesAreNotWrittenToTheLog) {
    Serve();
    HoldSampleAccount();
    std::string log;
    engine::Debug::Sink previous = engine::Debug::SetSink(
        [&log](engine::LogLevel, std::string_view text) { log.append(text).push_back('\n'); });
    ASSERT_TRUE(RunToEnd(supply->StartSupply(3, 5001, 0, 0, 0, 0)));
    ASSERT_TRUE(RunToEnd(supply->CancelSupply(3, 5001, 0, 0, 0, 0)));
    ASSERT_TRUE(RunToEnd(supply->CompleteSupply(1, 5001, 0, 0, 0, 0)));
    engine::Debug::SetSink(previous);
    EXPECT_TRUE(supply->GetCompleteSuccess());
    for (const char* secret : {"dev-account", "p_supplyinfo", "end_time", "unit_exp"}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;
    }
}

TEST_F(SupplyDataManagerTest, TheListsComeFromTheirOwnCalls) {
    Serve();
    sm->server_Time = engine::DateTime::UtcNow();
    ASSERT_TRUE(RunToEnd(supply->Get_p_SupplyArea()));
    ASSERT_EQ(supply->data_p_Complete_Area_List.size(), 1u);
    EXPECT_EQ(supply->data_p_Complete_Area_List[0].supply_id, 1);
    ASSERT_TRUE(RunToEnd(supply->Get_p_Supply()));
    EXPECT_EQ(HeldIds(), std::vector<int>{1});
    EXPECT_EQ(Ids(supply->data_p_supplyDoneList), std::vector<int>{10 + 5001});
}

}  // namespace
