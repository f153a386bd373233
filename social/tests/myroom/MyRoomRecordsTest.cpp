/*
 * Checks a product record in both directions: read from a row of texts, made new for a fresh copy,
 * and written out as JSON. Row supplies a complete row that the reading test then spoils one key
 * at a time. The sending test changes the shared local time offset and must put it back.
 */
#include <gtest/gtest.h>

#include "boot/RowReader.h"
#include "social/myroom/data/MyRoomRecords.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Every value is text, numbers and times included. Each call builds a new row, so a test can spoil
// its own.
nlohmann::json Row() {
    return {{"product_uid", "101"},
            {"product_id", "51010201"},
            {"product_level", "2"},
            {"product_x", "3"},
            {"product_y", "5"},
            {"is_location", "1"},
            {"is_rotate", "1"},
            {"is_upgraded", "0"},
            {"get_time", "2027-01-01 10:00:00"},
            {"upgrade_time", "1900-01-01 00:00:00"}};
}

TEST(MyRoomRecords, ARowIsReadThroughItsTextsAndAFaultNamesTheKey) {
    const p_myRoom_product record{rows::Row(Row(), "p_myRoom_product")};
    EXPECT_EQ(record.product_uid, 101);
    EXPECT_EQ(record.product_level, 2);
    EXPECT_EQ(record.product_x, 3);
    EXPECT_EQ(record.product_y, 5);
    EXPECT_EQ(record.is_rotate, 1);
    EXPECT_EQ(record.get_time, DateTime(2027, 1, 1, 10, 0, 0));
    // One number and one time, as the two are parsed differently; "soon" is neither.
    for (const char* key : {"product_level", "get_time"}) {
        nlohmann::json bad = Row();
        bad[key] = "soon";
        EXPECT_THROW(p_myRoom_product{rows::Row(bad, "p_myRoom_product")}, rows::RowError) << key;
        bad.erase(key);
        try {
            p_myRoom_product{rows::Row(bad, "p_myRoom_product")};
            // Reached only if the constructor did not throw.
            ADD_FAILURE() << key << " missing was read";
        } catch (const rows::RowError& e) {
            EXPECT_EQ(e.key(), key);
        }
    }
}

TEST(MyRoomRecords, ANewCopyIsAnUnboughtFirstLevelInStorage) {
    const DateTime now(2027, 1, 2, 3, 4, 5);
    const p_myRoom_product copy = p_myRoom_product::NewCopy(51020211, now);
    EXPECT_EQ(copy.product_uid, 0);
    EXPECT_EQ(copy.product_level, 1);
    EXPECT_EQ(copy.is_location, 0);
    EXPECT_EQ(copy.get_time, now);
    EXPECT_EQ(copy.upgrade_time, now);
}

TEST(MyRoomRecords, SentRecordsCarryTheirFieldsInOrderAndTimesInTheSortableForm) {
    // With nine hours' offset, 19:00 local is sent as 10:00Z. A time of no stated kind is neither
    // shifted nor marked with Z.
    engine::DateTime::SetLocalOffset(engine::TimeSpan(9, 0, 0));
    const struct {
        DateTime time;
        const char* text;
    } cases[] = {
        {DateTime(2027, 1, 1, 10, 0, 0, DateTimeKind::Utc), "2027-01-01T10:00:00Z"},
        {DateTime(2027, 1, 1, 19, 0, 0, DateTimeKind::Local), "2027-01-01T10:00:00Z"},
        {DateTime(2027, 1, 1, 10, 0, 0), "2027-01-01T10:00:00"},
    };
    for (const auto& c : cases) {
        p_myRoom_product record = p_myRoom_product::NewCopy(51010201, c.time);
        record.product_uid = 7;
        // The ordered type keeps insertion order; plain json would sort the keys.
        const nlohmann::ordered_json sent = record.ToJson();
        std::vector<std::string> keys;
        for (const auto& [key, value] : sent.items())
            keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"product_uid", "product_id", "product_level", "product_x",
                                                  "product_y", "is_location", "is_rotate", "is_upgraded",
                                                  "get_time", "upgrade_time"}));
        EXPECT_TRUE(sent["product_uid"].is_number());
        EXPECT_EQ(sent["get_time"], c.text);
    }
    // Later tests must not inherit the offset.
    engine::DateTime::ResetLocalOffset();
}

}  // namespace
