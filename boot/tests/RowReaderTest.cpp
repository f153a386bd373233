#include "boot/RowReader.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rows {
namespace {

struct IntCase {
    const char* row;
    bool ok;
    int32_t value;
};

void PrintTo(const IntCase& c, std::ostream* os) { *os << c.row; }

class RowIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(RowIntTest, ReadsThroughTheTextForm) {
    const auto& c = GetParam();
    Json json = Json::parse(c.row);
    Row row(json, "r_unit");
    if (c.ok) {
        EXPECT_EQ(row.Int("v"), c.value);
    } else {
        try {
            row.Int("v");
            FAIL() << "expected a failure for " << c.row;
        } catch (const RowError& e) {
            EXPECT_EQ(e.table(), "r_unit");
            EXPECT_EQ(e.key(), "v");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RowIntTest,
                         ::testing::Values(IntCase{R"({"v":7})", true, 7}, IntCase{R"({"v":"7"})", true, 7},
                                           IntCase{R"({"v":"-12"})", true, -12},
                                           IntCase{R"({"v":2147483647})", true, 2147483647},
                                           IntCase{R"({"v":2147483648})", false, 0},
                                           IntCase{R"({"v":"7.0"})", false, 0}, IntCase{R"({"v":7.5})", false, 0},
                                           IntCase{R"({"v":""})", false, 0}, IntCase{R"({"v":"abc"})", false, 0},
                                           IntCase{R"({"v":null})", false, 0}, IntCase{R"({"w":1})", false, 0},
                                           IntCase{R"({"v":true})", false, 0}));

TEST(Row, FloatsUseAPointWhateverTheCulture) {
    Json json = Json::parse(R"({"a":"1.5","b":2,"c":0.25,"d":"1,5"})");
    Row row(json, "t");
    EXPECT_FLOAT_EQ(row.Float("a"), 1.5f);
    EXPECT_FLOAT_EQ(row.Float("b"), 2.0f);
    EXPECT_FLOAT_EQ(row.Float("c"), 0.25f);
    EXPECT_THROW(row.Float("d"), RowError);
}

TEST(Row, TextKeepsStringsAndRendersNumbers) {
    Json json = Json::parse(R"({"a":"hello","b":42,"c":""})");
    Row row(json, "t");
    EXPECT_EQ(row.Text("a"), "hello");
    EXPECT_EQ(row.Text("b"), "42");
    EXPECT_EQ(row.Text("c"), "");
}

TEST(ReadList, BuildsInOrderAndNamesTheFailingTable) {
    struct Rec {
        explicit Rec(const Row& r) : id(r.Int("id")) {}
        int32_t id;
    };
    auto list = ReadList<Rec>(Json::parse(R"([{"id":3},{"id":"1"}])"), "data1");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[1].id, 1);
    EXPECT_THROW(ReadList<Rec>(Json::parse(R"([{"id":3},5])"), "data1"), RowError);
    EXPECT_THROW(List(Json::parse(R"({"data":{}})"), "data"), RowError);
    EXPECT_THROW(List(Json::parse(R"({})"), "data"), RowError);
}

}  // namespace
}  // namespace rows
