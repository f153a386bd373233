/*
 * Feeds literal JSON to ParseBundleList: one test reads a good array back field by field, the
 * other expects no list and a filled error text for each broken input.
 */
#include "engine/assets/BundleList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(BundleList, ReadsValuesThroughTheirTextInReplyOrder) {
    // The first row gives its numbers as strings and the second as JSON numbers, so "58" and 19
    // must both arrive as integers. Number 58 stays ahead of 19, which shows that the rows are not
    // sorted.
    auto rows = nlohmann::json::parse(R"([
        {"assetbundle_no": "58", "assetbundle_name": "Unit", "version_no": "12", "mb": "3.5"},
        {"assetbundle_no": 19, "assetbundle_name": "Unit_Full", "version_no": 3, "mb": 10.25}])");
    std::string error;
    auto list = ParseBundleList(rows, &error);
    ASSERT_TRUE(list) << error;
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ((*list)[0].number, 58);
    EXPECT_EQ((*list)[0].name, "Unit");
    EXPECT_EQ((*list)[0].version, 12);
    EXPECT_FLOAT_EQ((*list)[0].mb, 3.5f);
    EXPECT_EQ((*list)[1].number, 19);
    EXPECT_FLOAT_EQ((*list)[1].mb, 10.25f);
}

TEST(BundleList, ABadRowFailsTheWholeList) {
    // Each entry breaks one thing, such as an object in place of the array, a missing field, a
    // fraction or a null. The last has a good row before the 7, so returning only the rows that
    // parse would fail the test.
    const char* bad[] = {
        R"({"data": []})",
        R"([{"assetbundle_name": "Unit", "version_no": "1", "mb": "1"}])",
        R"([{"assetbundle_no": "1.5", "assetbundle_name": "Unit", "version_no": "1", "mb": "1"}])",
        R"([{"assetbundle_no": "1", "assetbundle_name": "Unit", "version_no": "x", "mb": "1"}])",
        R"([{"assetbundle_no": "1", "assetbundle_name": "Unit", "version_no": "1", "mb": null}])",
        R"([{"assetbundle_no": "1", "assetbundle_name": "Unit", "version_no": "1", "mb": "1"}, 7])",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(ParseBundleList(nlohmann::json::parse(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace engine
