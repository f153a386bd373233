// The sample master data carries what the room shows: a text row for every key of its messages and
// labels, a master row for every product the development server's room holds, and level rows for
// every producing one.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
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
                                      "MAX_LEVEL",
                                      "MYROOM_SAVE_REFUSED",
                                      "MYROOM_BUY_PARTIAL",
                                      "SHOP_BUY_FAILED",
                                      "POPUP_ERROR",
                                      "NETWORK_ERROR"};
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

// What each message code stands for where the room shows it, against its row of the sample's text
// table: a row that says the opposite of what happened (an upgrade started read "not enough
// materials") fails here.
TEST_F(RoomSampleDataTest, EachMessageSaysWhatItsCodeMeans) {
    const nlohmann::json sample = ReadJson("assets/masterdata/sample.json");
    std::map<std::string, std::string> jp;
    for (const auto& row : sample["r_translation"])
        jp[row["keyword"].get<std::string>()] = row["jp"].get<std::string>();
    OpenRoom();
    const struct {
        int code;
        const char* says;
        const char* when;
    } cases[] = {{2, "購入できません", "no purchase left"},
                 {4, "収穫できるもの", "nothing to collect"},
                 {7, "の部屋", "a visited room"},
                 {8, "配置しました", "characters placed on the floor"},
                 {12, "他の階", "a character living on another floor"},
                 {13, "アップグレードできない", "no level row"},
                 {14, "完了", "an upgrade collected"},
                 {17, "プレゼントできません", "a gift refused"},
                 {19, "最高レベル", "the last level"},
                 {20, "回転できません", "a wall product turned"},
                 {23, "開始", "an upgrade started"},
                 {24, "今は", "an upgrade refused for now"},
                 {25, "階に移動", "another floor"},
                 {32, "倉庫", "everything stored"}};
    for (const auto& c : cases) {
        std::string key = scene->MessageText(c.code);
        if (c.code == 7 || c.code == 25)
            key = key.substr(key.find("MR_POPUP_MSG_"));  // the name or floor comes first
        ASSERT_TRUE(jp.count(key)) << key;
        EXPECT_NE(jp[key].find(c.says), std::string::npos)
            << "code " << c.code << " (" << c.when << "): " << jp[key];
    }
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
