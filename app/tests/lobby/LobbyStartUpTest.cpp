// The lobby's synchronisation: its merge rules over a table of replies, and the call against the
// development server.
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/lobby/LobbySync.h"
#include "boot/Define.h"
#include "boot/ServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"
#include "data/UserDataManager.h"
#include "engine/platform/Http.h"
#include "engine/testing/EngineFixture.h"

namespace {

using nlohmann::json;

// Reads the development server's reply from its source file and replaces the placeholders the
// server would fill in, so the merge can be tested without a running server.
json ShippedReply() {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) +
                     "/devserver/fixtures/api/MainScene/ServerCommunicationIntegrationEX.json");
    json reply = json::parse(in);
    // The server fills the player's id in.
    for (auto& [key, list] : reply.items()) {
        for (json& row : list) {
            for (auto& [field, value] : row.items()) {
                if (value == "{{form.player_uid}}")
                    value = "7";
                // Dates relative to the server's clock.
                if (value.is_string() && value.get<std::string>().starts_with("{{now.date"))
                    value = "2027-01-05 00:00:00";
            }
        }
    }
    return reply;
}

// The numbers are written as strings, the form the reply uses for its values, so the merge has to
// convert them.
json Achieve(int id, int reward) {
    return {
        {"achieve_kind", "1"}, {"achieve_id", std::to_string(id)}, {"get_reward", std::to_string(reward)}};
}

class LobbySyncTest : public engine::testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Define::Configure(boot_test::DevConfigPath());
        users_ = UserDataManager::Ins();
        ASSERT_NE(users_, nullptr);
        users_->player_uid = 7;
        // What the player held before the lobby was entered.
        base_ = ShippedReply();
        // The held data differs from the shipped reply in three places: attendance 1 instead of 0,
        // level 5 instead of 12, and achievement 900 alone. A check can so tell data that was kept
        // from data that was merged.
        held_ = base_;
        held_["p_attendance"][0]["receiveGoods"] = "1";
        held_["UserData"][0]["player_level"] = "5";
        held_["p_achieve"] = json::array({Achieve(900, 1)});
        // The merge returns the keys it skipped, so an empty result means that every list was
        // read.
        ASSERT_TRUE(lobby::MergeLobbySync(*users_, held_).empty());
        // Rows of this key are passed to the handler, which records them as JSON. It is set after
        // the first merge, so the rows handed over during set-up are not recorded.
        users_->handoff["p_daily_complete"] = [this](const rows::RowList& rows) {
            dailyCompleteHanded_.push_back(rows.ToJson());
        };
    }
    void TearDown() override {
        engine::HttpClient::Ins().AbortAll();
        Define::shutdown();
        EngineFixture::TearDown();
    }

    UserDataManager* users_ = nullptr;
    json base_;
    json held_;
    std::vector<rows::Json> dailyCompleteHanded_;
};

TEST_F(LobbySyncTest, MergesEachKeyByItsRule) {
    // edit changes a copy of the shipped reply, skipped is the exact list of keys the merge must
    // return, in order, and check looks at the player data and the recorded rows afterwards.
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        std::vector<std::string> skipped;
        std::function<void(const UserDataManager&, const std::vector<rows::Json>& handed)> check;
    };
    const Case cases[] = {
        {"last row wins for the attendance and the account",
         [](json& r) {
             // The first row is doubled and the two are then given different values, so the check
             // shows which one was kept: 0 and 61 both come from the second row.
             r["p_attendance"].push_back(r["p_attendance"][0]);
             r["p_attendance"][0]["receiveGoods"] = "1";
             r["p_attendance"][1]["receiveGoods"] = "0";
             r["UserData"].push_back(r["UserData"][0]);
             r["UserData"][1]["player_level"] = "61";
         },
         {},
         [](const UserDataManager& u, const auto&) {
             EXPECT_EQ(u.p_attendance_data->receiveGoods, 0);
             EXPECT_EQ(u.userData->player_level, 61);
         }},
        {"an empty attendance list keeps the record held before",
         [](json& r) { r["p_attendance"] = json::array(); },
         {},
         [](const UserDataManager& u, const auto&) { EXPECT_EQ(u.p_attendance_data->receiveGoods, 1); }},
        {"the first row of an achievement wins, and the old entries go",
         [](json& r) {
             // Id 3 comes twice, first with reward 0 and then with 1. The first is kept, so two
             // entries remain, and 900 from the held data is gone because the list is emptied
             // before it is filled.
             r["p_achieve"] = json::array({Achieve(3, 0), Achieve(3, 1), Achieve(4, 1)});
         },
         {},
         [](const UserDataManager& u, const auto&) {
             ASSERT_EQ(u.p_achieve_list.size(), 2u);
             EXPECT_EQ(u.p_achieve_list.at(3).get_reward, 0);
             EXPECT_FALSE(u.p_achieve_list.contains(900));
         }},
        {"emptied-first lists end empty on an empty list",
         [](json& r) {
             r["p_supplyinfo"] = json::array();
             r["p_event_attendance"] = json::array();
             r["p_daily_complete"] = json::array();
         },
         {},
         [](const UserDataManager& u, const auto& handed) {
             EXPECT_TRUE(u.data_p_Supplyinfo_List.empty());
             EXPECT_FALSE(u.p_event_attendance_data.has_value());
             // An empty list is still handed over, once and without rows, so the receiver learns
             // that it has to empty its own data.
             ASSERT_EQ(handed.size(), 1u);
             EXPECT_TRUE(handed[0].empty());
         }},
        {"a missing key keeps its data and the keys after it are still read",
         [](json& r) {
             r.erase("p_achieve");
             // The level changes along with the missing key, and reading 33 later proves that the
             // merge went on past the gap.
             r["UserData"][0]["player_level"] = "33";
         },
         {"p_achieve"},
         [](const UserDataManager& u, const auto&) {
             EXPECT_TRUE(u.p_achieve_list.contains(900));
             EXPECT_EQ(u.userData->player_level, 33);
         }},
        {"a bad row keeps the whole list's data, not the rows before it",
         [](json& r) {
             // The first row is valid and would set 0, but the second cannot be read as a number.
             // A list takes effect only when all its rows can be read, so the held 1 stays.
             r["p_attendance"].push_back(r["p_attendance"][0]);
             r["p_attendance"][0]["receiveGoods"] = "0";
             r["p_attendance"][1]["receiveGoods"] = "many";
             r["p_supplyinfo"] = "not a list";
             r["UserData"][0]["player_level"] = "34";
         },
         {"p_attendance", "p_supplyinfo"},
         [](const UserDataManager& u, const auto&) {
             EXPECT_EQ(u.p_attendance_data->receiveGoods, 1);
             EXPECT_FALSE(u.data_p_Supplyinfo_List.empty());
             EXPECT_EQ(u.userData->player_level, 34);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Merging the held data again undoes what the case before left. It also hands over the
        // daily rows, so the record is cleared afterwards and holds only what the case itself
        // causes.
        ASSERT_TRUE(lobby::MergeLobbySync(*users_, held_).empty());
        dailyCompleteHanded_.clear();
        json reply = base_;
        c.edit(reply);
        EXPECT_EQ(lobby::MergeLobbySync(*users_, reply), c.skipped);
        c.check(*users_, dailyCompleteHanded_);
    }
}

// The call on the common road: the shipped reply merges; a reply with a failure code merges nothing.
TEST_F(LobbySyncTest, CallAgainstTheDevelopmentServer) {
    // The call finishes only when the client is polled, and StepUntil below drives this hook frame
    // by frame.
    engine().AddFrameHook(engine::FramePhase::Services, [] { engine::HttpClient::Ins().Poll(); });
    struct Case {
        const char* scenario;
        ServerCallResult::Outcome outcome;
        bool merged;
    };
    const Case cases[] = {
        {"", ServerCallResult::Outcome::Success, true},
        {"error", ServerCallResult::Outcome::Failure, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        ASSERT_TRUE(lobby::MergeLobbySync(*users_, held_).empty());
        std::vector<std::string> args = {"--fixtures",
                                         std::string(CLIENT_SOURCE_DIR) + "/devserver/fixtures"};
        // The server gets a scenario argument only when one is named; the empty name serves the
        // plain fixtures.
        if (*c.scenario)
            args.insert(args.end(), {"--scenario", c.scenario});
        boot_test::DevServerProcess server(args);
        ASSERT_GT(server.port(), 0);
        Define::Ins().SetWebServerPath(server.base_url());
        // The coroutine's callback writes here by reference, so the wait below must see the call
        // end before this variable goes out of scope.
        std::optional<ServerCallResult> ended;
        users_->StartCoroutine(
            RunServerCall(lobby::LobbySyncCall(*users_, [&](const ServerCallResult& r) { ended = r; })));
        ASSERT_TRUE(StepUntil([&] { return ended.has_value(); }));
        EXPECT_EQ(ended->outcome, c.outcome);
        // The shipped reply carries attendance 0 and level 12. After a failure the held 1 and 5
        // must stand, together with achievement 900.
        EXPECT_EQ(users_->p_attendance_data->receiveGoods, c.merged ? 0 : 1);
        EXPECT_EQ(users_->userData->player_level, c.merged ? 12 : 5);
        EXPECT_FALSE(users_->p_achieve_list.empty());
        EXPECT_EQ(users_->p_achieve_list.contains(900), !c.merged);
    }
}

}  // namespace
