// The player records built from rows: the account record, the content-open flags and every p_* table.
#include <gtest/gtest.h>

#include "data/InitGameManager.h"
#include "data/tests/player/PlayerTestSupport.h"

namespace {

using playertest::Json;
using rows::Row;

// Each case starts from the reset engine, services and configuration of ManagerTest and builds its
// records straight from JSON rows, so nothing here needs a server or stepped frames.
class PlayerRecordsTest : public playertest::ManagerTest {};

// Builds the same account row twice, once with its numbers as text, as UserRow writes them, and
// once with the texts that parse as integers turned into numbers. Both must give the same record.
TEST_F(PlayerRecordsTest, UserDataReadsNumbersAndDigitTextsAlikeAndLeavesTheProfileExtrasAtZero) {
    Json numbers = playertest::UserRow();
    for (auto& [key, value] : numbers.items()) {
        int32_t n = 0;
        // Texts that are no integer, such as "Guest" or the dates, keep their form. account_id is
        // held back by name, so it stays text whatever it holds. value refers into numbers, so the
        // assignment changes the row itself.
        if (value.is_string() && rows::ParseInt(value.get<std::string>(), n) && key != "account_id") {
            value = n;
        }
    }
    const UserData fromText{Row(playertest::UserRow(), "UserData")};
    const UserData fromNumbers{Row(numbers, "UserData")};
    EXPECT_EQ(fromText.luna, 15000);
    EXPECT_EQ(fromNumbers.luna, 15000);
    EXPECT_EQ(fromNumbers.player_exp, fromText.player_exp);
    EXPECT_EQ(fromNumbers.power_capsule_time, engine::DateTime(2026, 12, 30, 6, 0, 0));
    // UserRow has no keys with these names, so the zeros come from the record's own defaults, and
    // building it must not ask the row for them.
    for (int extra : {fromText.unit_id, fromText.unit_link, fromText.unit_rare, fromText.unit_branch,
                      fromText.area_count, fromText.unit_count}) {
        EXPECT_EQ(extra, 0);
    }
}

// Pins a side effect of the constructors: the player's own record sets BackKeyWork from its
// tutorial step, but only once the whole row has been read. The OtherPlayer form reads the step
// and leaves the switch alone.
TEST_F(PlayerRecordsTest, UserDataFailsWholeOnAnyBadKeyAndOnlyACompleteRecordSwitchesTheBackKey) {
    // Start from true: step 891004 turns the switch off for the player's own record, so a value
    // that is still true further down shows that the OtherPlayer constructor did not write it.
    InitGameManager::Ins()->BackKeyWork = true;
    const UserData other{Row(playertest::UserRow(891004), "p_chat_profile"), UserData::OtherPlayer{}};
    EXPECT_EQ(other.tutorial, 891004);
    EXPECT_TRUE(InitGameManager::Ins()->BackKeyWork) << "another player's tutorial leaves the switch";
    (void)UserData{Row(playertest::UserRow(891004), "UserData")};
    EXPECT_FALSE(InitGameManager::Ins()->BackKeyWork) << "a running tutorial step disables the back key";

    // Each case spoils one key of a valid row: a dropped key, a fraction where an integer belongs,
    // a number above 2147483647, the largest 32-bit integer, or a text that is no date.
    struct Case {
        const char* key;
        Json value;  // null: the key is dropped
    } cases[] = {
        {"search_reset_count", nullptr},  // the last key read
        {"player_exp", 12.5},
        {"luna", "99999999999"},
        {"battery_time", "not a date"},
        {"player_nickName", nullptr},
    };
    for (const auto& c : cases) {
        // Tutorial 0 would turn the switch on if the record were completed, and the switch is
        // false at this point. The check after the catch therefore detects a write made too early,
        // even when only the last key fails.
        Json row = playertest::UserRow(0);
        if (c.value.is_null()) {
            row.erase(c.key);
        } else {
            row[c.key] = c.value;
        }
        try {
            (void)UserData{Row(row, "UserData")};
            ADD_FAILURE() << c.key << ": a record was made";
        } catch (const rows::RowError& e) {
            EXPECT_EQ(e.key(), c.key);
            EXPECT_EQ(e.table(), "UserData");
        }
        EXPECT_FALSE(InitGameManager::Ins()->BackKeyWork) << c.key << ": a failed row leaves the switch";
    }
    Json blanks = playertest::UserRow(0);
    // Blanks around the digits are accepted and dropped, while the fraction above is refused.
    blanks["player_exp"] = " 12 ";
    EXPECT_EQ(UserData{Row(blanks, "UserData")}.player_exp, 12);
    EXPECT_TRUE(InitGameManager::Ins()->BackKeyWork) << "tutorial 0 enables it again";
}

// 891005 lies between two accepted steps and must give false, so the method has to compare exact
// codes and not a range.
TEST_F(PlayerRecordsTest, IsTutorialHoldsForFourStepCodesOnly) {
    const std::pair<int, bool> cases[] = {{891001, true},  {891004, true},  {891006, true}, {891009, true},
                                          {891005, false}, {891000, false}, {0, false}};
    EXPECT_FALSE(manager().isTutorial()) << "no record yet";
    for (const auto& [step, expected] : cases) {
        // Each pass replaces the record on the same manager, so the answer must follow the newest
        // record and not linger from the step before.
        manager().UpdateData(Row(playertest::UserRow(step), "UserData"));
        EXPECT_EQ(manager().isTutorial(), expected) << step;
    }
}

// UpdateData must finish building the new record before it replaces the old one. The bad row
// carries the name "second", so a partial overwrite would show in the nickname.
TEST_F(PlayerRecordsTest, UpdateDataWithABadRowKeepsThePreviousRecord) {
    manager().UpdateData(Row(playertest::UserRow(0, "first"), "UserData"));
    Json bad = playertest::UserRow(0, "second");
    bad.erase("guild_point");
    EXPECT_THROW(manager().UpdateData(Row(bad, "UserData")), rows::RowError);
    EXPECT_EQ(manager().userData->player_nickName, "first");
}

// Ins() must give the same object at each call. SetUp has set only player_uid on it, so the list,
// the birthday flag and the content-open record still have their starting values.
TEST_F(PlayerRecordsTest, OneManagerOnItsNamedObjectStartsEmpty) {
    EXPECT_EQ(UserDataManager::Ins(), UserDataManager::Ins());
    EXPECT_EQ(UserDataManager::Ins()->gameObject()->name(), "_UserDataManager");
    EXPECT_FALSE(manager().Get_check_Birthday());
    EXPECT_TRUE(manager().p_achieve_list.empty());
    EXPECT_FALSE(manager().ContentOpen().has_value());
}

// A nonzero hard, very_hard or continent value adds one entry of kind and value to newly_opened,
// and zero adds none. The values 11, 12 and 13 differ, so a swapped order shows.
TEST_F(PlayerRecordsTest, ContentOpenAnnouncesHardVeryHardAndContinentInThatOrderAndCopiesNone) {
    const p_content_open row{Row(playertest::ContentOpenRow(11, 12, 13), "p_content_open")};
    // ASSERT and not EXPECT: a shorter list must end the test before the indexed reads below go
    // past its end.
    ASSERT_EQ(row.newly_opened.size(), 3u);
    EXPECT_EQ(row.newly_opened[0], std::make_pair(ContentOpenKind::HARD, 11));
    EXPECT_EQ(row.newly_opened[1], std::make_pair(ContentOpenKind::VERY_HARD, 12));
    EXPECT_EQ(row.newly_opened[2], std::make_pair(ContentOpenKind::CONTINENT, 13));
    const p_content_open none{Row(playertest::ContentOpenRow(0, 12, 0), "p_content_open")};
    EXPECT_EQ(none.newly_opened.size(), 1u);

    // The copy keeps hard = 11 but starts with an empty list, so copying a record does not carry
    // its announcements along.
    const p_content_open copy(row);
    EXPECT_EQ(copy.hard, 11);
    EXPECT_EQ(copy.guild, 1);
    EXPECT_TRUE(copy.newly_opened.empty());

    // The default constructor takes player_uid from the manager, so it must be set before the
    // record is built; 77 differs from the 1042 of SetUp and so proves the source. That record has
    // hard = 1 and still announces nothing, unlike one built from a row.
    manager().player_uid = 77;
    const p_content_open everything;
    EXPECT_EQ(everything.player_uid, 77);
    EXPECT_EQ(everything.hard, 1);
    EXPECT_EQ(everything.dungeon_new, 1);
    EXPECT_TRUE(everything.newly_opened.empty());
}

// Every key of every table is required: dropping any one fails the row naming table and key.
TEST_F(PlayerRecordsTest, EveryPlayerTableFailsOnEachMissingKey) {
    const Json full = playertest::FullRefreshReply();
    // name is given to Row and is what the error must report as its table. build makes the record
    // and discards it, since only success or a RowError counts.
    struct Table {
        const char* name;
        Json row;
        std::function<void(const Row&)> build;
    } tables[] = {
        {"p_content_open", playertest::ContentOpenRow(), [](const Row& r) { (void)p_content_open{r}; }},
        {"p_achieve_userdata", playertest::AchieveUserRow(),
         [](const Row& r) { (void)p_achieve_userdata{r}; }},
        {"p_achieve", full["p_achieve"][0], [](const Row& r) { (void)p_achieve{r}; }},
        {"p_DailyMission", full["p_DailyMission"][0], [](const Row& r) { (void)p_DailyMission{r}; }},
        {"p_attendance", playertest::AttendanceRow(1, 0), [](const Row& r) { (void)p_attendance{r}; }},
        {"p_event_attendance", playertest::EventAttendanceRow(1),
         [](const Row& r) { (void)p_event_attendance{r}; }},
        {"p_event", playertest::EventRow(), [](const Row& r) { (void)p_event{r}; }},
        {"p_area", playertest::AreaRow(1), [](const Row& r) { (void)p_area{r}; }},
        {"p_star_reward", full["p_star_reward"][0], [](const Row& r) { (void)p_star_reward{r}; }},
        {"p_daily_quest", playertest::DailyQuestRow(), [](const Row& r) { (void)p_daily_quest{r}; }},
        {"p_daily_complete", full["p_daily_complete"][0], [](const Row& r) { (void)p_daily_complete{r}; }},
        {"p_search_mode", full["p_search_mode"][0], [](const Row& r) { (void)p_search_mode{r}; }},
        {"p_dialogue", full["p_dialogue"][0], [](const Row& r) { (void)p_dialogue{r}; }},
        {"p_character_affinity", full["p_character_affinity"][0],
         [](const Row& r) { (void)p_character_affinity{r}; }},
        {"p_main_inventory_item", full["p_main_inventory_item"][0],
         [](const Row& r) { (void)p_main_inventory_item{r}; }},
        {"p_gift", full["p_gift"][0], [](const Row& r) { (void)p_gift{r}; }},
        {"p_shop", full["p_shop"][0], [](const Row& r) { (void)p_shop{r}; }},
        {"p_cgacha", full["p_cgacha"][0], [](const Row& r) { (void)p_cgacha{r}; }},
        {"p_cgacha_payback", full["p_cgacha_payback"][0], [](const Row& r) { (void)p_cgacha_payback{r}; }},
        {"p_option", full["p_option"][0], [](const Row& r) { (void)p_option{r}; }},
        {"p_supplyinfo", full["p_supplyinfo"][0], [](const Row& r) { (void)p_supplyinfo{r}; }},
    };
    for (const auto& table : tables) {
        // The complete row has to build first. If it did not, a dropped key could throw for some
        // other reason and the loop below would prove nothing.
        ASSERT_NO_THROW(table.build(Row(table.row, table.name))) << table.name;
        for (const auto& [key, value] : table.row.items()) {
            // Erase from a copy: table.row is being iterated, and the next pass needs this key
            // back. With a single key gone, the error has to name it whatever order the
            // constructor reads in. A key that the record does not read would end in ADD_FAILURE,
            // so the sample rows must carry no surplus keys.
            Json row = table.row;
            row.erase(key);
            try {
                table.build(Row(row, table.name));
                ADD_FAILURE() << table.name << " without " << key;
            } catch (const rows::RowError& e) {
                EXPECT_EQ(e.table(), table.name);
                EXPECT_EQ(e.key(), key);
            }
        }
    }
}

TEST_F(PlayerRecordsTest, RecordFieldsComeFromTheirServerKeys) {
    // The digits are text here, and the id has no master item. The row must still build and leave
    // master empty instead of throwing.
    Json item = {{"player_uid", "1042"}, {"amound", "5"}, {"item_id", "999999"}, {"is_new", "1"}};
    const p_main_inventory_item stack{Row(item, "p_main_inventory_item")};
    EXPECT_EQ(stack.amound, 5);
    EXPECT_FALSE(stack.master.has_value()) << "no master item has that id";

    const p_daily_quest quests{Row(playertest::DailyQuestRow(600001), "p_daily_quest")};
    EXPECT_EQ(quests.quest_id[0], 600001);
    // The keys count from quest01_id and the array from 0, so quest08_id lands at index 7: 600001
    // + 8 - 1 = 600008.
    EXPECT_EQ(quests.quest_id[7], 600008);

    // The sample row has state -1, the value that must map to INCOMPLETION.
    Json star = playertest::FullRefreshReply()["p_star_reward"][0];
    EXPECT_EQ(p_star_reward{Row(star, "p_star_reward")}.state, StarRewardState::INCOMPLETION);
}

TEST_F(PlayerRecordsTest, RequestRecordsCarryTheirFullFieldSet) {
    const auto sale = EquipSaleItem(7001, 1042).ToJson();
    EXPECT_EQ(sale.size(), 35u);
    // The object keeps the order of insertion. Sorted by key, basic_option2_value would stand
    // before equip_uid.
    EXPECT_EQ(sale.begin().key(), "equip_uid");
    EXPECT_EQ(sale["equip_uid"], 7001);
    EXPECT_EQ(sale["player_uid"], 1042);
    EXPECT_EQ(sale["basic_option2_value"], 0.0);
    EXPECT_EQ(sale["tag"], 0);
    EXPECT_EQ(sale.back(), 0) << "\"tag\" is written last";

    const auto word = ChangeWordRequest{1042, "hello", 2}.ToJson();
    // Comparing the dumped text fixes key order and value types together: the uid must appear as
    // 1042 without quotes.
    EXPECT_EQ(word.dump(), R"({"player_uid":1042,"word":"hello","type_num":2})");
}

}  // namespace
