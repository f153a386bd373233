// The copy rules of the refresh calls, driven through the call's reply handling with reply JSON given by
// the test: replace, last row, first row, keyed, a missing key stopping the copy and the completion
// not running then.
#include <gtest/gtest.h>

#include "data/InitGameManager.h"
#include "data/tests/player/PlayerTestSupport.h"
#include "engine/platform/Http.h"

namespace {

using playertest::Json;
using rows::Row;
using Outcome = ServerCallResult::Outcome;

// Drives the refresh calls without a server: a test builds a reply, hands it to the call through
// Answer, then looks at the manager's fields and at the handed record. That record maps a list
// name to its handoffs in order, so its size counts how often a list was handed over, not how many
// rows it had.
class CopyRulesTest : public playertest::ManagerTest {
  public:
    void SetUp() override {
        ManagerTest::SetUp();
        // The base set-up comes first, as the handoffs are recorded on what it prepares. The
        // dotted names are recorded apart from p_deck, which lets a test tell the full deck list
        // from its main and GvE parts.
        RecordHandoffs({"p_unit",           "p_area",           "p_star_reward",
                        "p_deck",           "p_deck.main",      "p_deck.gve",
                        "p_team",           "main_unit",        "p_character_affinity",
                        "p_daily_complete", "p_daily_quest",    "p_DailyMission",
                        "p_dialogue",       "p_equip",          "p_main_inventory_item",
                        "p_shop",           "p_supplyinfo",     "p_cgacha",
                        "p_cgacha_payback", "p_event",          "p_gift",
                        "p_exchange",       "p_exchange_reset", "p_black_list",
                        "p_guild_list"});
    }

    // Held state before each case: a previous refresh's records.
    void HoldOldRecords() {
        // The held values differ from those the cases expect after a copy, so a kept record and a
        // replaced one cannot be confused: the nickname is "old" here and "Guest" after a full
        // refresh, and the attendance day is 9.
        manager().userData = UserData{Row(playertest::UserRow(0, "old"), "UserData")};
        manager().p_option_data = p_option{Row(Json{{"invite_guild", 7}, {"invite_raid", 7}}, "p_option")};
        manager().p_event_attendance_data = p_event_attendance{Row(playertest::EventAttendanceRow(9), "x")};
        // Key 1 is used in both maps and is not an id the full reply's achievements are expected
        // under, so an entry still found at 1 would mean the map was not cleared.
        manager().p_search_mode_list[1] =
            p_search_mode{Row(Json{{"area_id", 1}, {"count", 1}, {"reset_count", 1}}, "x")};
        manager().p_achieve_list[1] =
            p_achieve{Row(Json{{"achieve_kind", 1}, {"achieve_id", 1}, {"get_reward", 1}}, "x")};
        // One fixture object runs the whole table, so handoffs of the previous case must go, or
        // the size checks would count them too.
        handed.clear();
    }

    // Reads one field from the rows of a single handoff, keeping their order; call picks which
    // handoff, counted from 0. A handoff that did not happen and one with no rows both give an
    // empty vector, so tests that must tell them apart check the size of handed[list] instead.
    std::vector<int> Ids(const std::string& list, const char* key, size_t call = 0) {
        std::vector<int> ids;
        if (handed[list].size() <= call) {
            return ids;
        }
        for (const Json& row : handed[list][call]) {
            ids.push_back(Row(row, list).Int(key));
        }
        return ids;
    }
};

// Chooses both the call under test and the complete reply it starts from; the switch in the test
// below ties the two together.
enum class Refresh { Full, EndBattle, StartScene, AccountOnly, OtherProfile };

// Each case starts from a complete reply, spoils or alters one part of it, and states whether the
// copy then finishes. The copy is not all or nothing: it works through the keys in a fixed order,
// and what was copied before a bad key stays copied. The checks therefore look on both sides of
// the stopping point.
TEST_F(CopyRulesTest, TheRulesOverTheRecordTypes) {
    struct Case {
        const char* name;
        Refresh call;
        std::function<void(Json&)> change;  // applied to the complete reply of the call
        // Decides two expectations at once: Outcome::Success with one completion, or
        // Outcome::CopyFailed with none.
        bool completes;
        std::function<void(CopyRulesTest&)> check;
    };
    const Case cases[] = {
        {"last row: the second of two UserData rows stays", Refresh::Full,
         [](Json& r) {
             // Rows are taken in turn and the later one wins: "a" is followed by "b", so "b" is
             // held at the end. The same rule explains the next two cases, where a list without
             // rows leaves the old record in place.
             r["UserData"] = {playertest::UserRow(0, "a"), playertest::UserRow(0, "b")};
         },
         true, [](CopyRulesTest& t) { EXPECT_EQ(t.manager().userData->player_nickName, "b"); }},
        {"last row: an empty UserData list changes nothing", Refresh::AccountOnly,
         [](Json& r) { r["UserData"] = Json::array(); }, true,
         [](CopyRulesTest& t) { EXPECT_EQ(t.manager().userData->player_nickName, "old"); }},
        {"last row: an empty option list keeps the options", Refresh::Full,
         [](Json& r) { r["p_option"] = Json::array(); }, true,
         [](CopyRulesTest& t) { EXPECT_EQ(t.manager().p_option_data->invite_guild, 7); }},
        {"event attendance: set absent first, so an empty list clears it", Refresh::Full,
         [](Json& r) { r["p_event_attendance"] = Json::array(); }, true,
         [](CopyRulesTest& t) { EXPECT_FALSE(t.manager().p_event_attendance_data.has_value()); }},
        {"first row: content-open flags from the first row", Refresh::Full,
         [](Json& r) {
             // The first row is given four zeros and the second the helper's defaults, so guild 0
             // shows which row was used. Unlike the last-row records, this one needs a row to
             // exist, as the next case shows.
             r["p_content_open"] = {playertest::ContentOpenRow(0, 0, 0, 0), playertest::ContentOpenRow()};
         },
         true, [](CopyRulesTest& t) { EXPECT_EQ(t.manager().ContentOpen()->guild, 0); }},
        {"first row: an empty content-open list stops the copy there", Refresh::Full,
         [](Json& r) { r["p_content_open"] = Json::array(); }, false,
         [](CopyRulesTest& t) {
             // These two checks fix the order: the account record is copied before p_content_open
             // is read, and the units after it. The account is already "Guest" although the call
             // failed.
             EXPECT_EQ(t.manager().userData->player_nickName, "Guest") << "copied before the key";
             EXPECT_TRUE(t.handed["p_unit"].empty()) << "nothing after it";
         }},
        {"keyed: the first of two achievements of one id stays", Refresh::Full, [](Json&) {}, true,
         [](CopyRulesTest& t) {
             // The entry held under key 1 must be gone, leaving the single id 700001. Its kind is
             // that of the first row, so a later row with the same id does not overwrite it.
             ASSERT_EQ(t.manager().p_achieve_list.size(), 1u) << "the old entry is cleared";
             EXPECT_EQ(t.manager().p_achieve_list.at(700001).achieve_kind, 1);
         }},
        {"replace in reply order, areas by id, only equipment of tag 1", Refresh::Full, [](Json&) {}, true,
         [](CopyRulesTest& t) {
             // Units keep the order of the reply, while areas are expected in rising id order. The
             // equipment list is filtered, so its handoff may be shorter than the list received.
             EXPECT_EQ(t.Ids("p_unit", "unit_uid"), (std::vector<int>{5001, 5002}));
             EXPECT_EQ(t.Ids("p_area", "area_id"), (std::vector<int>{10, 20, 30}));
             EXPECT_EQ(t.Ids("p_equip", "equip_uid"), (std::vector<int>{1}));
             EXPECT_EQ(t.manager().data_p_Supplyinfo_List.size(), 1u);
         }},
        {"decks: type 1 are the main decks, type 4 the GvE decks", Refresh::Full, [](Json&) {}, true,
         [](CopyRulesTest& t) {
             // Decks 1 to 4 are all in the full list, but the two parts do not add up to it: 1 and
             // 3 are main decks, 4 is a GvE deck, and 2 is in neither.
             EXPECT_EQ(t.Ids("p_deck", "deck_no"), (std::vector<int>{1, 2, 3, 4}));
             EXPECT_EQ(t.Ids("p_deck.main", "deck_no"), (std::vector<int>{1, 3}));
             EXPECT_EQ(t.Ids("p_deck.gve", "deck_no"), (std::vector<int>{4}));
         }},
        {"a missing last key: everything before is replaced, no completion", Refresh::Full,
         [](Json& r) { r.erase("p_gift"); }, false,
         [](CopyRulesTest& t) {
             // The missing p_gift is met late, so units and decks have been replaced by then.
             // Event attendance is set absent only after that point, which is why day 9 from the
             // held record survives here while an empty list clears it in the earlier case.
             EXPECT_EQ(t.Ids("p_unit", "unit_uid"), (std::vector<int>{5001, 5002}));
             EXPECT_EQ(t.handed["p_deck"].size(), 1u);
             EXPECT_TRUE(t.handed["p_gift"].empty());
             EXPECT_EQ(t.manager().p_event_attendance_data->attendance_day, 9) << "after the stop: kept";
         }},
        {"a list emptied before its key is read stays empty when the key is missing", Refresh::Full,
         [](Json& r) { r.erase("p_search_mode"); }, false,
         [](CopyRulesTest& t) {
             // The old entry under key 1 is lost even though no new rows came, because the
             // clearing comes before the key is looked up. By then p_team has been handed over
             // twice; p_cgacha comes later and gets no handoff, not even an empty one.
             EXPECT_TRUE(t.manager().p_search_mode_list.empty());
             ASSERT_EQ(t.handed["p_team"].size(), 2u);
             EXPECT_TRUE(t.handed["p_cgacha"].empty()) << "after the stop: not touched";
         }},
        {"a bad row stops the copy at its list", Refresh::Full,
         [](Json& r) { r["p_dialogue"][0].erase("dialogue_id"); }, false,
         [](CopyRulesTest& t) {
             // The row that cannot be read keeps its whole list from being handed over, so a
             // holder does not receive part of p_dialogue. The list before it has gone out, and
             // p_equip after it has not.
             EXPECT_EQ(t.handed["p_DailyMission"].size(), 1u);
             EXPECT_TRUE(t.handed["p_dialogue"].empty());
             EXPECT_TRUE(t.handed["p_equip"].empty());
         }},
        {"a list that is not a list stops the copy", Refresh::EndBattle,
         [](Json& r) { r["p_area"] = "none"; }, false,
         [](CopyRulesTest& t) {
             EXPECT_EQ(t.handed["p_unit"].size(), 1u);
             EXPECT_TRUE(t.handed["p_area"].empty());
         }},
        {"after a battle the decks and options keep their values", Refresh::EndBattle, [](Json&) {}, true,
         [](CopyRulesTest& t) {
             // The reply is the same full one that carries the decks, so their absence from the
             // record shows that this call does not read them, rather than that they were not
             // sent. The account record is still replaced.
             EXPECT_TRUE(t.handed["p_deck"].empty());
             EXPECT_EQ(t.manager().p_option_data->invite_guild, 7);
             EXPECT_EQ(t.manager().userData->player_nickName, "Guest");
         }},
        {"leaving the start scene leaves the account record alone", Refresh::StartScene, [](Json&) {}, true,
         [](CopyRulesTest& t) {
             // The main unit's handoff is a single row, not a list, so it is read directly at
             // index 0. For p_exchange the count is 2 because the emptying is a handoff of its
             // own.
             EXPECT_EQ(t.manager().userData->player_nickName, "old");
             ASSERT_EQ(t.handed["main_unit"].size(), 1u) << "one row, once";
             EXPECT_EQ(Row(t.handed["main_unit"][0], "main_unit").Int("unit1_uid"), 5001);
             ASSERT_EQ(InitGameManager::Ins()->refContentOpen.size(), 1u);
             EXPECT_EQ(InitGameManager::Ins()->refContentOpen[0].area_id, 1103);
             ASSERT_EQ(t.handed["p_exchange"].size(), 2u) << "emptied, then filled";
             EXPECT_EQ(t.handed["p_guild_list"].size(), 1u);
         }},
        {"another player's record never becomes the player's", Refresh::OtherProfile,
         [](Json& r) { r["UserData"] = Json::array({playertest::UserRow(891004, "visitor")}); }, true,
         [](CopyRulesTest& t) {
             // The visitor's row goes to a separate field and the player's own stays "old". The
             // tutorial step 891004 is carried along in the visitor's record but must not act on
             // the player's back key.
             EXPECT_EQ(t.manager().userData->player_nickName, "old");
             EXPECT_EQ(t.manager().userData_OtherProfile->player_nickName, "visitor");
             EXPECT_EQ(t.manager().userData_OtherProfile->tutorial, 891004);
             EXPECT_TRUE(InitGameManager::Ins()->BackKeyWork)
                 << "the visitor's tutorial is not the player's: the back key stays on";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HoldOldRecords();
        int completions = 0;
        auto done = [&completions] { ++completions; };
        Json reply;
        // An empty call that only gives the switch something to assign to; each branch replaces it
        // together with the reply that suits it.
        ServerCall call("", "");
        switch (c.call) {
            case Refresh::Full:
                reply = playertest::FullRefreshReply();
                call = manager().UpdateDataCall(done);
                break;
            case Refresh::EndBattle:
                reply = playertest::FullRefreshReply();
                call = manager().UpdateDataEndBattleCall(done);
                break;
            case Refresh::StartScene:
                reply = playertest::StartSceneReply();
                call = manager().StartSceneDataCall(done);
                break;
            // UpdateData2Call takes no callback, so the counter is put on the finished call;
            // otherwise the completion count below would stay 0.
            case Refresh::AccountOnly:
                reply = {{"UserData", {playertest::UserRow()}}};
                call = manager().UpdateData2Call();
                call.completion = done;
                break;
            case Refresh::OtherProfile:
                reply = {{"UserData", {playertest::UserRow()}}};
                call = manager().GetOtherProfileDataCall(2042, done);
                break;
        }
        // Applied after the complete reply is built, so everything the case does not touch is in
        // order and the outcome can be put down to that one change.
        c.change(reply);
        const auto result = Answer(std::move(call), reply);
        EXPECT_EQ(result.outcome, c.completes ? Outcome::Success : Outcome::CopyFailed);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        c.check(*this);
        EXPECT_TRUE(shown.empty()) << "a failed copy shows nothing";
    }
}

// A code of -1 counts as a refusal in other calls, such as the daily claim. Here it sits in an
// otherwise complete reply and is ignored: the copy succeeds and the completion runs once.
TEST_F(CopyRulesTest, TheRefreshCallsReadNoResultCode) {
    Json reply = playertest::FullRefreshReply();
    reply["data"] = {{{"rt", -1}}};
    int completions = 0;
    EXPECT_EQ(Answer(manager().UpdateDataCall([&] { ++completions; }), reply).outcome, Outcome::Success);
    EXPECT_EQ(completions, 1);
}

TEST_F(CopyRulesTest, NothingIsCopiedWhenTheReplyNeverArrivesOrIsRefused) {
    HoldOldRecords();
    int completions = 0;
    EXPECT_EQ(TransportError(manager().UpdateDataCall([&] { ++completions; })).outcome,
              Outcome::TransportError);
    // Driven by hand, because the refusal is a reply body rather than a transfer failure. Prepare
    // comes before Complete, and the body is a JSON string, so its quotes are part of the text.
    ServerCallFlow flow(manager().UpdateDataCall([&] { ++completions; }));
    flow.Prepare();
    EXPECT_EQ(flow.Complete(false, "", "\"TIMESTEMP_CHECK_ERROR\"").outcome, Outcome::TimestampRefused);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(manager().userData->player_nickName, "old");
    EXPECT_TRUE(handed["p_unit"].empty());
    // Covers both attempts above: the timestamp refusal is told, while the transport error adds no
    // message of its own at this level.
    EXPECT_EQ(shown, std::vector<std::string>{"net:WARNING_TIMESTAMP"});
}

// Three kinds of reply are told apart. 1 and -1, as number or text, move the step to 891004; other
// readable codes such as "-2" and "0" leave it at 891003 with a tutorial message; "x" or a missing
// RT counts as a network error, and the call's end does not run.
TEST_F(CopyRulesTest, TheTutorialStepMovesOnWhenAcceptedOrPassedBeforeAndTellsARefusal) {
    struct Case {
        Json reply;
        bool ended;  // the call's end ran (a reply that cannot be read waits for the player data)
        int tutorial;
        std::vector<std::string> shown;
    };
    // -1: the server holds the step as passed already, so the tutorial goes on as for 1.
    const Case cases[] = {{{{"RT", "1"}}, true, 891004, {}},
                          {{{"RT", -1}}, true, 891004, {}},
                          {{{"RT", "-2"}}, true, 891003, {"key:TUTORIAL_PROGRESS_ERROR"}},
                          {{{"RT", "0"}}, true, 891003, {"key:TUTORIAL_PROGRESS_ERROR"}},
                          {{{"RT", "x"}}, false, 891003, {"key:NETWORK_ERROR"}},
                          {Json::object(), false, 891003, {"key:NETWORK_ERROR"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        // Put back for each case, since an accepted step changes the record and would make the
        // next refusal look like progress.
        manager().userData = UserData{Row(playertest::UserRow(0, "old"), "UserData")};
        manager().userData->tutorial = 891003;
        shown.clear();
        int ended = 0;
        int wentOn = 0;
        // The two callbacks answer different questions: done runs for a readable reply, refused or
        // not, while goOn runs only if the step was accepted. For "-2" that gives ended 1 and
        // wentOn 0.
        Answer(manager().TutorialProgressCall(
                   {.next = 891004, .goOn = [&] { ++wentOn; }, .done = [&] { ++ended; }}),
               c.reply);
        EXPECT_EQ(ended, c.ended ? 1 : 0);
        EXPECT_EQ(manager().userData->tutorial, c.tutorial);
        EXPECT_EQ(wentOn, c.tutorial == 891004 ? 1 : 0) << "goes on only from the step the server holds";
        EXPECT_EQ(shown, c.shown);
    }
    // The unreadable replies leave the call waiting for the player data; requests still open from
    // that are dropped before the test ends.
    engine::HttpClient::Ins().AbortAll();
}

}  // namespace
