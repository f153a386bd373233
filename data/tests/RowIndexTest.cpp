// The keyed look-ups of the master tables follow the tables as loads, copies and tests change them.
#include <gtest/gtest.h>

#include <utility>

#include "data/master/MasterTables.h"

namespace {

r_unit Unit(int unitId, int originId) {
    r_unit u;
    u.unit_id = unitId;
    u.origin_id = originId;
    return u;
}

TEST(RowIndexTest, FindsTheRowOfAKeyAndNothingForAnAbsentOne) {
    MasterTables tables;
    EXPECT_EQ(tables.UnitRow(110001), nullptr);
    tables.data_r_unit_list = {Unit(110001, 1101), Unit(110002, 1102), Unit(110003, 1103)};
    ASSERT_NE(tables.UnitRow(110002), nullptr);
    EXPECT_EQ(tables.UnitRow(110002), &tables.data_r_unit_list[1]);
    EXPECT_EQ(tables.UnitRow(110004), nullptr);
}

TEST(RowIndexTest, TheFrontRowOfARepeatedKeyWins) {
    MasterTables tables;
    tables.data_r_unit_list = {Unit(110005, 1105), Unit(110001, 1101), Unit(110006, 1101)};
    EXPECT_EQ(tables.UnitOfOrigin(1101), &tables.data_r_unit_list[1]);
}

// Each change a table sees after a first look-up: rows added (tests), a key edited in place, rows taken
// away, the whole table swapped by a load, a copy of the tables (a battle's).
TEST(RowIndexTest, ALookUpSeesEveryChangeOfItsTable) {
    MasterTables tables;
    tables.data_r_unit_list = {Unit(110001, 1101)};
    ASSERT_NE(tables.UnitRow(110001), nullptr);

    tables.data_r_unit_list.push_back(Unit(110002, 1102));
    ASSERT_NE(tables.UnitRow(110002), nullptr);
    EXPECT_EQ(tables.UnitRow(110002)->origin_id, 1102);

    tables.data_r_unit_list[0].unit_id = 110009;
    EXPECT_EQ(tables.UnitRow(110001), nullptr);
    ASSERT_NE(tables.UnitRow(110009), nullptr);
    EXPECT_EQ(tables.UnitRow(110009)->origin_id, 1101);

    tables.data_r_unit_list.erase(tables.data_r_unit_list.begin());
    EXPECT_EQ(tables.UnitRow(110009), nullptr);
    EXPECT_EQ(tables.UnitRow(110002), &tables.data_r_unit_list[0]);

    MasterTables loaded;
    loaded.data_r_unit_list = {Unit(120001, 1201), Unit(110002, 1299)};
    std::swap(tables, loaded);
    EXPECT_EQ(tables.UnitRow(110002)->origin_id, 1299);
    EXPECT_EQ(tables.UnitRow(120001), &tables.data_r_unit_list[0]);

    const MasterTables copy = tables;
    EXPECT_EQ(copy.UnitRow(110002), &copy.data_r_unit_list[1]);
    EXPECT_EQ(copy.UnitRow(120001), &copy.data_r_unit_list[0]);
}

}  // namespace
