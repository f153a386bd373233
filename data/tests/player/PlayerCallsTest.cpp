// Each player call's path and form keys, and what its reply does, with reply JSON given by the test.
#include <gtest/gtest.h>

#include "data/tests/player/PlayerTestSupport.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

using playertest::Json;
using rows::Row;
using Outcome = ServerCallResult::Outcome;

// Adds no set-up of its own. Tests here that look at handoffs must call RecordHandoffs themselves,
// with the names they need.
class PlayerCallsTest : public playertest::ManagerTest {};

// Checks what is sent, not what comes back: no reply is given to these calls. The table of calls
// and the table of paths are matched by position, so a new call needs an entry at the same place
// in both.
TEST_F(PlayerCallsTest, EachCallSendsItsPathAndFormKeys) {
    auto& m = manager();
    // Fixed so that the account link's form can be compared as text; the expected userPw is this
    // value.
    m.environment.deviceID = [] { return "ABCDEFGHIJ"; };
    // Targets for the calls that report codes through a reference. They are declared before the
    // table so that they outlive the calls holding on to them.
    std::vector<int> codes;
    int code = 0;
    struct Case {
        ServerCall call;
        const char* form;  // the JSON text of the form, keys in order
        // Most entries rely on this default; a call that goes out without the check has to say
        // false in its row.
        bool timestamp_check = true;
    };
    // The same player id goes under several keys (pi, p_uid, puid, player_uid, _player_uid), and
    // as text in the cancelled secession. The spelling belongs to the single call, so a form must
    // not be copied from a neighbouring one.
    const Case cases[] = {
        {m.UpdateDataCall({}), R"({"pi":1042})"},
        {m.UpdateData2Call(), R"({"pi":1042})"},
        {m.UpdateDataEndBattleCall({}), R"({"pi":1042})"},
        {m.StartSceneDataCall({}), R"({"pi":1042})"},
        {m.GetOtherProfileDataCall(2042, {}), R"({"pi":2042})"},
        {m.TutorialProgressCall({}), R"({"player_uid":1042})"},
        {m.GetContentOpenCall({}), R"({"player_uid":1042})"},
        {m.CheckContentOpenCall(ContentOpenCheckPlace::MAIN_STORY), R"({"player_uid":1042,"check_place":2})",
         false},
        {m.AttendanceListCall(), R"({"player_uid":1042})"},
        {m.AttendanceRewardCall({}), R"({"player_uid":1042})"},
        {m.EventAttendanceListCall(), R"({"player_uid":1042})"},
        {m.EventAttendanceRewardCall({}), R"({"player_uid":1042})"},
        {m.GetOptionCall(), R"({"p_uid":1042})"},
        {m.SetOptionCall(1, 0), R"({"p_uid":1042,"guild":1,"raid":0})", false},
        {m.ChangeWordCall("hi", 1), R"({"word":{"player_uid":1042,"word":"hi","type_num":1}})"},
        {m.ChangeBirthdayCall("2000-01-31"), R"({"_player_uid":1042,"_birthday":"2000-01-31"})"},
        {m.AccountLinkCall("g-77", codes), R"({"userId":"g-77","userPw":"ABCDEFGHIJ"})", false},
        {m.AccountSecessionCall("g-77", codes), R"({"userId":"g-77"})", false},
        {m.CancelAccountSecessionCall(), R"({"player_uid":"1042"})", false},
        {m.AchieveDataCall(), R"({"player_uid":1042})"},
        {m.ClickCostumeCall(31, {}), R"({"player_uid":1042,"costume_id":31})", false},
        {m.GiveUnitGiftCall(5001, 400001, 2, {}),
         R"({"player_uid":1042,"unit_uid":5001,"gift_id":400001,"gift_count":2})"},
        {m.MyRoomDataCall(), R"({"puid":1042})", false},
        {m.MyRoomResFullTimeCall({}), R"({"player_uid":1042})"},
        {m.EventBurningRewardCall(900101, {}), R"({"player_uid":1042,"event_quest_id":900101})"},
        {m.PlayerEventCall({}), R"({"player_uid":1042})"},
        {m.ExpansionEquipmentSlotCall(0, code), R"({"player_uid":1042,"slot_type":0})"},
        {m.SearchModeCountCall(), R"({"p_uid":1042})"},
    };
    // Same order as the calls above. The paths have no leading slash, because the base address
    // already ends in one.
    const char* paths[] = {
        "api/Common/getUserDataNeoEX",
        "api/Common/getUserData2NeoEX",
        "api/Common/getUserDataEndBattleEX",
        "api/Common/StartSceneDataEX",
        "api/Common/getUserDataEX",
        "api/Tutorial/TutorialProgressEX",
        "api/Common/GetContentOpenEX",
        "api/Common/GetContentOpenCheckEX",
        "api/Common/Get_p_attendanceEX",
        "api/Common/Get_Attendance_RewardEX",
        "api/Common/Get_p_event_attendanceEX",
        "api/Common/Get_Event_Attendance_RewardEX",
        "api/Common/GetOptionEX",
        "api/Common/SetOptionEX",
        "api/Common/change_wordEX",
        "api/Common/change_birthdayEX",
        "api/LoginPage/Account_LinkEX",
        "api/LoginPage/Account_SecessionEX",
        "api/LoginPage/Cancel_Account_SecessionEX",
        "api/Mission/GetPlayerAchievementsEX",
        "api/Unit/ClickCostume",
        "api/MyRoom/GiveUnitGiftEX",
        "api/MyRoom/GetPlayerMyRoomShopDataEX",
        "api/MyRoom/Check_p_myroom_Res_Full_TimeEX",
        "api/Event/GetEventExchangeItemEX",
        "api/Event/Get_p_eventEX",
        "api/MainInventory/ExpansionEquipmentSlotEX",
        "api/Common/GetUserSearchModeCountEX",
    };
    // The fixed count makes a change to the path list a deliberate one, and the check after it
    // stops the test before the loop could index past the shorter table.
    static_assert(std::size(paths) == 28);
    ASSERT_EQ(std::size(cases), std::size(paths));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(c.call.path, paths[i]);
        // The table entry is const, so building and preparing the flow leaves its call as it was
        // for the comparisons below.
        ServerCallFlow flow(c.call);
        const auto request = flow.Prepare();
        EXPECT_EQ(request.url, std::string("http://127.0.0.1:20080/") + paths[i]);
        // Compared as text, so the order of the keys counts and not just their values. The next
        // check opens the body that would really be sent and compares it by content, which catches
        // a form lost or changed on its way into the envelope.
        EXPECT_EQ(c.call.form.dump(), c.form) << paths[i] << ": keys in this order";
        EXPECT_EQ(Common::OpenEnvelope(request.body).form, Json::parse(c.form)) << paths[i];
        EXPECT_EQ(c.call.timestamp_check, c.timestamp_check) << paths[i];
    }
}

// The callback runs once for each row with code 1, so two such rows, one a number and one the text
// "1", give two stamps. A refusal and a reply with no rows end the same way: no stamp and one
// message.
TEST_F(PlayerCallsTest, TheDailyClaimMarksTheDayReceivedOnlyForCodeOneRows) {
    struct Case {
        const char* name;
        std::optional<Json> reply;  // none: the transfer fails
        int stamps;
        const char* told;  // "" for nothing
    } cases[] = {
        {"one success", Json{{"data1", {{{"rt", 1}}}}}, 1, ""},
        {"two rows of code 1", Json{{"data1", {{{"rt", 1}}, {{"rt", "1"}}}}}, 2, ""},
        {"refused", Json{{"data1", {{{"rt", -1}}}}}, 0, "key:POPUP_NOT_GET_REWARD"},
        {"no rows", Json{{"data1", Json::array()}}, 0, "key:POPUP_NOT_GET_REWARD"},
        // A claim that never reached the server is not shown as received: the road tells it (and the
        // claim's routine reads the day again).
        {"transport error", std::nullopt, 0, "key:NETWORK_ERROR"},
    };
    for (const auto& c : cases) {
        shown.clear();
        // Day 3, not yet received, is put back before each case; without it the mark left by a
        // successful claim would hide a later one that wrongly failed to stay at 0.
        manager().p_attendance_data = p_attendance{Row(playertest::AttendanceRow(3, 0), "p_attendance")};
        int stamps = 0;
        auto mark = [&] {
            manager().p_attendance_data->receiveGoods = 1;
            ++stamps;
        };
        // An absent reply stands for a failed transfer and takes the other helper, so the same
        // callback is tested on both roads.
        if (c.reply) {
            Answer(manager().AttendanceRewardCall(mark), *c.reply);
        } else {
            TransportError(manager().AttendanceRewardCall(mark));
        }
        EXPECT_EQ(stamps, c.stamps) << c.name;
        EXPECT_EQ(manager().p_attendance_data->receiveGoods, c.stamps > 0 ? 1 : 0) << c.name;
        // The first character of told is tested: for "" it is the terminator, so the expected list
        // is empty rather than a list holding one empty string.
        EXPECT_EQ(shown, *c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{}) << c.name;
    }
}

// Two rules meet here. Of several rows the last is kept, and the stored popup flag is reset to 0
// only when that row is still unclaimed.
TEST_F(PlayerCallsTest, AttendanceRowsLastRowWinsAndANewDayReopensThePopup) {
    // Starts at 1 so that the reset can be seen. The first reply has day 2 unclaimed and day 3
    // claimed: the flag stays 1, which shows that the earlier row does not count. Day 4,
    // unclaimed, then brings it to 0.
    engine::PlayerPrefs::SetInt("AttendanceAppearance", 1);
    Answer(manager().AttendanceListCall(),
           {{"p_attendance", {playertest::AttendanceRow(2, 0), playertest::AttendanceRow(3, 1)}}});
    EXPECT_EQ(manager().p_attendance_data->attendance_day, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AttendanceAppearance"), 1) << "received: unchanged";
    Answer(manager().AttendanceListCall(), {{"p_attendance", {playertest::AttendanceRow(4, 0)}}});
    EXPECT_EQ(engine::PlayerPrefs::GetInt("AttendanceAppearance"), 0);

    Answer(manager().EventAttendanceListCall(),
           {{"p_event_attendance", {playertest::EventAttendanceRow(5)}}});
    EXPECT_EQ(manager().p_event_attendance_data->attendance_day, 5);
}

// Storing and calling back are independent. With codes 0, 1 and -3 the stored days are 10, 11 and
// 7, yet the callback runs just for 1. The extra first row with code 5 calls nothing back, so a
// positive code is not enough.
TEST_F(PlayerCallsTest, TheEventClaimStoresItsRowsWhateverTheCodeAndCallsBackOnOne) {
    const std::pair<int, std::vector<int>> cases[] = {{0, {}}, {1, {1}}, {-3, {}}};
    for (const auto& [code, calls] : cases) {
        std::vector<int> results;
        Answer(manager().EventAttendanceRewardCall([&](int r) { results.push_back(r); }),
               {{"data1", {{{"rt", 5}}, {{"rt", code}}}},
                {"data2", {playertest::EventAttendanceRow(10 + code)}}});
        EXPECT_EQ(results, calls) << code;
        EXPECT_EQ(manager().p_event_attendance_data->attendance_day, 10 + code) << code;
    }
}

// The two calls treat refusals differently: the word change shows a plain error text, the birthday
// change a message by key. Both stay silent on code 1, and the birthday call also raises a flag
// for its caller to read.
TEST_F(PlayerCallsTest, ProfileWordAndBirthdayShowTheirRefusals) {
    Answer(manager().ChangeWordCall("hi", 1), {{"data", {{{"rt", 1}}}}});
    EXPECT_TRUE(shown.empty());
    Answer(manager().ChangeWordCall("hi", 1), {{"data", {{{"rt", -2}}}}});
    EXPECT_EQ(shown, std::vector<std::string>{"text:error"});

    // Drops the word change's message, so the last check sees what the birthday calls showed and
    // nothing else.
    shown.clear();
    Answer(manager().ChangeBirthdayCall("2000-01-31"), {{"data", {{{"rt", 1}}}}});
    EXPECT_TRUE(manager().Get_check_Birthday());
    // A new change clears the flag before it is sent; code 0 leaves it clear.
    auto routine = manager().change_birthday("2000-13-01");
    // The routine is held here and not started, so the flag is already down when change_birthday
    // returns. A caller polling it cannot mistake the success of the previous change for that of
    // the new one.
    EXPECT_FALSE(manager().Get_check_Birthday());
    Answer(manager().ChangeBirthdayCall("2000-13-01"), {{"data", {{{"rt", 0}}}}});
    EXPECT_FALSE(manager().Get_check_Birthday());
    EXPECT_EQ(shown, std::vector<std::string>{"key:POPUP_NOT_DATE_TYPE"});
}

// Codes are delivered all together or not at all. In the second reply the first row is good with
// -1, but the next lacks rt_type, so not even -1 is passed on.
TEST_F(PlayerCallsTest, AccountCodesAreEveryRowsRtTypeInRowOrderAndABadRowGivesNone) {
    std::vector<int> codes;
    Answer(manager().AccountLinkCall("g-77", codes),
           {{"data1", {{{"rt_type", 0}, {"rt_desc", ""}}, {{"rt_type", -2}, {"rt_desc", ""}}}}});
    EXPECT_EQ(codes, (std::vector<int>{0, -2}));
    // The vector is shared by both calls; without this the 0 and -2 of the first would make the
    // empty check fail.
    codes.clear();
    Answer(manager().AccountSecessionCall("g-77", codes), {{"data1", {{{"rt_type", -1}}, {{"rt", 1}}}}});
    EXPECT_TRUE(codes.empty());
}

// The two parts of the achievement reply follow opposite rules: the user data keeps its last row,
// so kill_monster is 2, while the list keeps the first row of an id.
TEST_F(PlayerCallsTest, AchievementsAndSearchCountsKeepTheFirstRowOfAKey) {
    Answer(manager().AchieveDataCall(),
           {{"p_achieve_userdata", {playertest::AchieveUserRow(1), playertest::AchieveUserRow(2)}},
            {"p_achieve",
             {{{"achieve_kind", 1}, {"achieve_id", 5}, {"get_reward", 0}},
              {{"achieve_kind", 2}, {"achieve_id", 5}, {"get_reward", 1}}}}});
    EXPECT_EQ(manager().achieveData->kill_monster, 2);
    // Both rows have achieve_id 5 and differ in kind. The map is keyed by the id alone, so the
    // second row, of kind 2, is dropped.
    EXPECT_EQ(manager().p_achieve_list.at(5).achieve_kind, 1);

    Answer(manager().SearchModeCountCall(), {{"p_search_mode",
                                              {{{"area_id", 1101}, {"count", 5}, {"reset_count", 1}},
                                               {{"area_id", 1101}, {"count", 9}, {"reset_count", 9}},
                                               {{"area_id", 1102}, {"count", 1}, {"reset_count", 0}}}}});
    // Three rows give two entries, because area 1101 comes twice; its count stays 5 and the later
    // 9 is ignored.
    ASSERT_EQ(manager().p_search_mode_list.size(), 2u);
    EXPECT_EQ(manager().p_search_mode_list.at(1101).count, 5);
}

// The reply carries the same units and gift whatever the code, so an empty record for -4 and 0
// comes from the code and not from missing data. The callback hears the code in every case,
// refusals included.
TEST_F(PlayerCallsTest, TheGiftHandsTheUnitAndTheGiftOnlyWhenAcceptedWithRarity6StoredAs5) {
    struct Case {
        int code;
        // Counts of handoffs, not of rows in a list: each unit is handed over on its own, so two
        // units give 2.
        size_t units, gifts;
    };
    for (const Case& c : {Case{1, 2, 1}, Case{-4, 0, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.code);
        handed.clear();
        RecordHandoffs({"p_unit.gift", "p_gift.gift"});
        std::vector<int> results;
        Answer(manager().GiveUnitGiftCall(5001, 400001, 2, [&](int r) { results.push_back(r); }),
               {{"rt_type", {{{"rt", c.code}}}},
                {"data1", {{{"unit_uid", 5001}, {"rare_type", "6"}}, {{"unit_uid", 5002}, {"rare_type", 3}}}},
                {"data2",
                 {{{"idx", 1},
                   {"player_uid", 1042},
                   {"item_id", 400001},
                   {"item_count", 1},
                   {"live_idx", 0}}}}});
        EXPECT_EQ(results, std::vector<int>{c.code});
        // Must stop the test on a mismatch, since the checks below index the first two handoffs.
        ASSERT_EQ(handed["p_unit.gift"].size(), c.units);
        EXPECT_EQ(handed["p_gift.gift"].size(), c.gifts);
        if (c.units > 0) {
            // The text "6" is read as a number and lowered to 5, while 3 passes unchanged. The
            // change is made before the handoff, so holders do not see a 6.
            EXPECT_EQ(Row(handed["p_unit.gift"][0], "u").Int("rare_type"), 5);
            EXPECT_EQ(Row(handed["p_unit.gift"][1], "u").Int("rare_type"), 3);
        }
    }
}

// The gift row is read before the first unit is handed over. Its item_id is not a number, so the
// call stops there, and the holders cannot end up with a changed unit but an unchanged gift. The
// callback does not run either, despite code 1.
TEST_F(PlayerCallsTest, AnAcceptedGiftWithABadGiftRowHandsNoUnitEither) {
    RecordHandoffs({"p_unit.gift", "p_gift.gift"});
    std::vector<int> results;
    Answer(manager().GiveUnitGiftCall(5001, 400001, 2, [&](int r) { results.push_back(r); }),
           {{"rt_type", {{{"rt", 1}}}},
            {"data1", {{{"unit_uid", 5001}, {"rare_type", 3}}}},
            {"data2", {{{"idx", 1}, {"item_id", "x"}}}}});
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(handed["p_unit.gift"].empty());
    EXPECT_TRUE(handed["p_gift.gift"].empty());
}

// The reply lists only the rows the exchange changed: they go to the holders as changed rows, never
// as the whole lists.
TEST_F(PlayerCallsTest, TheEventExchangeHandsItsChangedRowsOnAPositiveCodeAndCallsBackOnOne) {
    // The whole-list names are recorded as well, though nothing is expected under them; without
    // them the zero checks below could not notice a handoff to the wrong place.
    RecordHandoffs({"p_main_inventory_item", "p_event", "p_main_inventory_item.changed", "p_event.changed"});
    const Json item = {{"player_uid", 1042}, {"amound", 1}, {"item_id", 1}, {"is_new", 1}};
    struct Case {
        Json rt;
        // Number of handoffs expected under each of the two changed-row names. Code 2 separates
        // the two conditions: it is positive, so the rows are handed over, but it is not 1, so
        // results stays empty.
        size_t replaced;
        std::vector<int> results;
    } cases[] = {
        {{{{"rt", 1}}}, 1, {1}},
        {{{{"rt", 2}}}, 1, {}},
        {{{{"rt", -1}}}, 0, {}},
        {Json::array(), 0, {}},
    };
    for (const auto& c : cases) {
        handed.clear();
        std::vector<int> results;
        Answer(manager().EventBurningRewardCall(900101, [&](int r) { results.push_back(r); }),
               {{"rt", c.rt}, {"p_main_inventory_item", {item}}, {"p_event", {playertest::EventRow()}}});
        EXPECT_EQ(handed["p_main_inventory_item.changed"].size(), c.replaced) << c.rt.dump();
        EXPECT_EQ(handed["p_event.changed"].size(), c.replaced) << c.rt.dump();
        EXPECT_EQ(handed["p_main_inventory_item"].size(), 0u) << c.rt.dump();
        EXPECT_EQ(handed["p_event"].size(), 0u) << c.rt.dump();
        EXPECT_EQ(results, c.results) << c.rt.dump();
    }
}

// Here rt_type is a list of bare values, not of objects with a code inside. 0 is a real answer and
// reaches the callback, "90" is read as 90, and an empty list gives no call, so three replies
// yield two entries.
TEST_F(PlayerCallsTest, MyRoomCallsTakeTheirPlainNumberAndTheirRows) {
    std::vector<int> minutes;
    Answer(manager().MyRoomResFullTimeCall([&](int m) { minutes.push_back(m); }), {{"rt_type", {0}}});
    Answer(manager().MyRoomResFullTimeCall([&](int m) { minutes.push_back(m); }), {{"rt_type", {"90"}}});
    Answer(manager().MyRoomResFullTimeCall([&](int m) { minutes.push_back(m); }),
           {{"rt_type", Json::array()}});
    EXPECT_EQ(minutes, (std::vector<int>{0, 90}));

    Answer(manager().MyRoomDataCall(), {{"data", {{{"product_id", 1}}, {{"product_id", 2}}}}});
    EXPECT_EQ(manager().p_myRoom_Product_list.size(), 2u);
    // The second element is a bare 7 instead of a row. The list still has the 2 products of the
    // reply before, not the 1 readable row of this one, so the rows are checked before the held
    // list is replaced.
    Answer(manager().MyRoomDataCall(), {{"data", {{{"product_id", 1}}, 7}}});
    EXPECT_EQ(manager().p_myRoom_Product_list.size(), 2u) << "a bad row changes nothing";
}

// The code does not gate the copy: with RT -1 the slot count of 105 and the content flags are
// taken all the same, and the code is handed out through the reference. A caller has to read it to
// learn the result, as the changed record alone does not tell.
TEST_F(PlayerCallsTest, TheSlotExpansionTakesTheRecordFlagsAndCode) {
    int code = 0;
    Json user = playertest::UserRow();
    user["equipment_slot"] = 105;
    Answer(
        manager().ExpansionEquipmentSlotCall(0, code),
        {{"UserData", {user}}, {"p_content_open", {playertest::ContentOpenRow(0, 0, 0, 0)}}, {"RT", {-1}}});
    EXPECT_EQ(code, -1);
    EXPECT_EQ(manager().userData->equipment_slot, 105);
    EXPECT_EQ(manager().ContentOpen()->guild, 0);
}

}  // namespace
