// The sample master data carries what the room shows: a text row for every key of its messages and
// labels, a master row for every product the development server's room holds, and level rows for
// every producing one.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "social/tests/myroom/RoomFixture.h"

namespace {

using namespace myroom_test;

nlohmann::json ReadJson(const std::string& relative) {
    std::ifstream in(std::string(CLIENT_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

class RoomSampleDataTest : public RoomFixture {};

TEST_F(RoomSampleDataTest, EveryKeyTheRoomShowsHasATextRow) {
    const nlohmann::json sample = ReadJson("assets/masterdata/sample.json");
    std::set<std::string> keys;
    for (const auto& row : sample["r_translation"])
        keys.insert(row["keyword"].get<std::string>());
    OpenRoom();
    std::vector<std::string> shown = {"MYROOM_FROMNOW",
                                      "COMMON_DAY",
                                      "COMMON_HOUR",
                                      "COMMON_MINUTE",
                                      "COMMON_SECOND",
                                      "GUILDSHOP_LOCK2",
                                      "SELL_COMPLETE_TXT",
                                      "MYROOM_ALL_STORAGE_BTN_TXT",
                                      "MYROOM_UPGRADE_QUESTION_TXT",
                                      "TIME_REQUIRED",
                                      "WARNING_TIMESTAMP",
                                      "MAX_LEVEL"};
    // Without the text table a message shows its key: every message code names its keys.
    const std::regex key("(MR_POPUP_MSG_[0-9]+|MYROOM_[A-Z_]+)");
    for (int code = 1; code <= 33; ++code) {
        const std::string text = scene->MessageText(code);
        for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it)
            shown.push_back(it->str());
    }
    for (const std::string& k : shown)
        EXPECT_TRUE(keys.count(k)) << k << " has no text row";
}

TEST_F(RoomSampleDataTest, TheServersRoomHoldsProductsOfTheMasterData) {
    const nlohmann::json sample = ReadJson("assets/masterdata/sample.json");
    std::set<int> products, producers, withLevel;
    for (const auto& row : sample["product"]) {
        products.insert(row["product_id"].get<int>());
        if (row["is_function"].get<int>() == 1)
            producers.insert(row["product_id"].get<int>());
    }
    for (const auto& row : sample["product_level"]) {
        if (row["product_level"].get<int>() == 1)
            withLevel.insert(row["product_id"].get<int>());
    }
    for (const int id : {51010301, 51010302, 51010303, 51010201, 51010203, 51010204, 51010209, 51020211,
                         51030211, 51060201}) {
        EXPECT_TRUE(products.count(id)) << id;
    }
    for (const int id : producers)
        EXPECT_TRUE(withLevel.count(id)) << id << " produces without a level row";
    const nlohmann::json room = ReadJson("devserver/fixtures/api/MyRoom/GetPlayerMyRoomShopDataEX.json");
    for (const auto& row : room["data"]) {
        EXPECT_TRUE(products.count(std::stoi(row["product_id"].get<std::string>()))) << row.dump();
    }
}

}  // namespace
