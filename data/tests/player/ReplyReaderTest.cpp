// The reading of the large player-data replies (read by simdjson into a row document): a reply that
// cannot be read, a table of the wrong type or a missing table ends the call with a log line, runs no
// completion and leaves every held record and hand-off as it was; a well-formed reply reads as its
// tree would.
#include <gtest/gtest.h>

#include "data/tests/player/PlayerTestSupport.h"

namespace {

using playertest::Json;
using rows::Row;
using Outcome = ServerCallResult::Outcome;

class ReplyReaderTest : public playertest::ManagerTest {
  public:
    void SetUp() override {
        ManagerTest::SetUp();
        RecordHandoffs(
            {"p_unit", "p_area", "p_deck", "p_deck.main", "p_equip", "p_dialogue", "main_unit", "p_team"});
    }

    void HoldOldRecords() {
        manager().userData = UserData{Row(playertest::UserRow(0, "old"), "UserData")};
        manager().p_option_data = p_option{Row(Json{{"invite_guild", 7}, {"invite_raid", 7}}, "p_option")};
        manager().p_search_mode_list.clear();
        manager().p_search_mode_list[1] =
            p_search_mode{Row(Json{{"area_id", 1}, {"count", 1}, {"reset_count", 1}}, "x")};
        handed.clear();
    }

    // Runs `call` with the reply text `text`, sealed with the request's time.
    ServerCallResult AnswerText(ServerCall call, const std::string& text) {
        ServerCallFlow flow(std::move(call));
        const auto request = flow.Prepare();
        return flow.Complete(false, "", "\"" + Common::EncryptPacket(text, request.time) + "\"");
    }
};

// A full refresh's reply text with `key`'s value replaced by `value` (removed when it is empty).
std::string FullRefreshWith(const std::string& key, const std::string& value) {
    Json reply = playertest::FullRefreshReply();
    reply.erase(key);
    std::string text = reply.dump();
    if (!value.empty()) {
        text.insert(1, "\"" + key + "\":" + value + ",");
    }
    return text;
}

TEST_F(ReplyReaderTest, AReplyThatCannotBeReadChangesNothing) {
    const std::string good = playertest::FullRefreshReply().dump();
    struct Case {
        const char* name;
        std::string text;
        Outcome outcome;
    };
    const Case cases[] = {
        {"not JSON", "<html>502 Bad Gateway</html>", Outcome::Unreadable},
        {"cut short", good.substr(0, good.size() / 2), Outcome::Unreadable},
        {"unbalanced", good.substr(0, good.size() - 1), Outcome::Unreadable},
        {"a list, not an object", "[" + good + "]", Outcome::Unreadable},
        {"empty", "", Outcome::Unreadable},
        {"the first table missing", FullRefreshWith("UserData", ""), Outcome::CopyFailed},
        {"the first table null", FullRefreshWith("UserData", "null"), Outcome::CopyFailed},
        {"the first table a text", FullRefreshWith("UserData", "\"none\""), Outcome::CopyFailed},
        {"the first table an object", FullRefreshWith("UserData", playertest::UserRow(0, "new").dump()),
         Outcome::CopyFailed},
        {"a row of the first table not an object", FullRefreshWith("UserData", "[7]"), Outcome::CopyFailed},
        {"a row of the first table damaged", FullRefreshWith("UserData", R"([{"player_level" "12"}])"),
         Outcome::CopyFailed},
        {"a number of the first table damaged", FullRefreshWith("UserData", R"([{"player_level":1-2}])"),
         Outcome::CopyFailed},
    };
    // The large refreshes are read as documents; the small calls keep their trees.
    EXPECT_TRUE(manager().UpdateDataCall({}).result.tables);
    EXPECT_TRUE(manager().UpdateDataEndBattleCall({}).result.tables);
    EXPECT_TRUE(manager().StartSceneDataCall({}).result.tables);
    EXPECT_FALSE(manager().GetOptionCall().result.tables);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HoldOldRecords();
        const size_t logged = LogLines().size();
        int completions = 0;
        const auto result = AnswerText(manager().UpdateDataCall([&completions] { ++completions; }), c.text);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(completions, 0);
        EXPECT_GT(LogLines().size(), logged) << "a log line";
        EXPECT_TRUE(Logged(engine::LogLevel::Error, {"UserDataManager", "api/Common/getUserDataNeoEX"}));
        EXPECT_EQ(manager().userData->player_nickName, "old");
        EXPECT_EQ(manager().p_option_data->invite_guild, 7);
        EXPECT_EQ(manager().p_search_mode_list.count(1), 1u);
        EXPECT_TRUE(handed.empty()) << "no hook heard of it";
        EXPECT_TRUE(shown.empty()) << "nothing shown";
    }
}

TEST_F(ReplyReaderTest, TextFormsEscapesAndSpacingReadAsTheTreeReadsThem) {
    // The same rows written three ways: numbers and texts of digits, escaped keys and texts, spacing.
    Json reply = playertest::FullRefreshReply();
    reply["UserData"] = Json::array({playertest::UserRow(0, "Mi\"ko \\ \u00e9")});
    reply["p_unit"] = {{{"unit_uid", 5001}}, {{"unit_uid", "5002"}}, {{"unit_uid", " 5003"}}};
    std::string text = reply.dump(2);
    // An escaped key: "\u0070_dialogue" is "p_dialogue".
    const size_t at = text.find("\"p_dialogue\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 12, "\"\\u0070_dialogue\"");

    HoldOldRecords();
    int completions = 0;
    ASSERT_EQ(AnswerText(manager().UpdateDataCall([&completions] { ++completions; }), text).outcome,
              Outcome::Success);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager().userData->player_nickName, "Mi\"ko \\ \u00e9");
    EXPECT_EQ(manager().userData->player_level, 12);
    ASSERT_EQ(handed["p_unit"].size(), 1u);
    EXPECT_EQ(handed["p_unit"][0],
              Json::parse(R"([{"unit_uid":5001},{"unit_uid":"5002"},{"unit_uid":" 5003"}])"));
    std::vector<int> uids;
    for (const Json& row : handed["p_unit"][0]) {
        uids.push_back(Row(row, "p_unit").Int("unit_uid"));
    }
    EXPECT_EQ(uids, (std::vector<int>{5001, 5002, 5003}));
    EXPECT_EQ(handed["p_dialogue"].size(), 1u) << "an escaped key finds its table";
}

}  // namespace
