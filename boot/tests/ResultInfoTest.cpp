/*
 * Checks that reading rows into a ResultInfo keeps the last row, gives zero and no description for
 * an empty list, and throws RowError on bad input.
 */
#include "boot/ResultInfo.h"

#include <gtest/gtest.h>

namespace {

using rows::Json;

TEST(ResultReader, TheLastRowWins) {
    const ResultInfo info = ResultReader::ReadRows(
        Json::parse(R"([{"rt_type":"1","rt_desc":"first"},{"rt_type":-3,"rt_desc":"second"}])"));
    EXPECT_EQ(info.rt_type, -3);
    EXPECT_EQ(info.rt_desc, "second");
}

TEST(ResultReader, AnEmptyListGivesTheEmptyRecord) {
    const ResultInfo info = ResultReader::ReadRows(Json::array());
    EXPECT_EQ(info.rt_type, 0);
    EXPECT_FALSE(info.rt_desc.has_value());
}

TEST(ResultReader, ABadRowFailsNamingTheKey) {
    try {
        ResultReader::ReadRows(Json::parse(R"([{"rt_type":"x","rt_desc":""}])"), "data1");
        FAIL();
    } catch (const rows::RowError& e) {
        EXPECT_EQ(e.table(), "data1");
        EXPECT_EQ(e.key(), "rt_type");
    }
    // The first row fails for its missing rt_desc, as its rt_type is good; the second input is an
    // object, not a list.
    EXPECT_THROW(ResultReader::ReadRows(Json::parse(R"([{"rt_type":1}])")), rows::RowError);
    EXPECT_THROW(ResultReader::ReadRows(Json::parse(R"({"rt_type":1})")), rows::RowError);
}

TEST(RtType, ReadsRtThroughTheRowRules) {
    const Json row = Json::parse(R"({"rt":"-2","rt_desc":"ignored"})");
    const rt_type rt{rows::Row(row, "rt_type")};
    EXPECT_EQ(rt.rt, -2);
    // The row does hold an rt_desc, but this constructor leaves the field empty.
    EXPECT_TRUE(rt.rt_desc.empty());
    EXPECT_EQ(rt_type{}.rt, 0);
}

}  // namespace
