// The development server's player: what an accepted call grants or spends shows in every later load,
// a visited room shows its owner's things, a refusal changes nothing, a keyed repeat gets the first
// answer and a lost reply leaves the change made.
#include <algorithm>
#include <functional>
#include <regex>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "boot/Common.h"
#include "boot/tests/DevServerCall.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"

namespace {

using nlohmann::json;

constexpr int kPlayer = 1042;
constexpr const char* kRoomLoad = "api/MyRoom/GetPlayerMyRoomShopDataEX";
constexpr const char* kRoomSave = "api/MyRoom/SetPlayerMyRoomShopDataEX";
constexpr int kClock = 51050101;  // 800 luna, sold for 200
constexpr int kSofa = 51020211;   // the stored copy 103, sold for 500

class DevServerPlayerTest : public boot_test::ConfiguredTest {
  protected:
    // Posts `form` in an envelope; the reply opened, or null when none came or it did not open.
    json Call(const boot_test::DevServerProcess& server, const std::string& path, const Form& form) {
        return boot_test::PostToDevServer(server, path, form);
    }
    std::string Luna(const boot_test::DevServerProcess& server) {
        return Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}})["UserData"][0]["luna"];
    }
    json Room(const boot_test::DevServerProcess& server, int owner = kPlayer) {
        return Call(server, kRoomLoad, Form{{"puid", owner}})["data"];
    }
    static std::vector<std::string> Uids(const json& rows, const char* key = "product_uid") {
        std::vector<std::string> uids;
        for (const json& row : rows)
            uids.push_back(row[key].get<std::string>());
        return uids;
    }
    static const json* Copy(const json& rows, const std::string& uid) {
        for (const json& row : rows)
            if (row["product_uid"] == uid)
                return &row;
        return nullptr;
    }
    static Form Save(int uid, int product, int x, int y, int floor) {
        return Form{{"pduid", uid}, {"puid", kPlayer}, {"pdid", product}, {"pdl", 1},
                    {"pdx", x},     {"pdy", y},        {"isl", floor},    {"isr", 0}};
    }
    static void Scenario(const boot_test::DevServerProcess& server, const std::string& names) {
        httplib::Client client("127.0.0.1", server.port());
        ASSERT_TRUE(client.Put("/devserver/scenario", names, "text/plain"));
    }
};

// Rows whose times relative to now may tick over between two reads compare without them.
json WithoutTimes(json v) {
    static const std::regex time(R"(\d{4}-\d\d-\d\d[ T]\d\d:\d\d:\d\dZ?)");
    if (v.is_object() || v.is_array()) {
        for (auto& item : v)
            item = WithoutTimes(item);
    } else if (v.is_string() && std::regex_match(v.get<std::string>(), time)) {
        v = "time";
    }
    return v;
}

TEST_F(DevServerPlayerTest, AMyRoomPurchaseSpendsLunaAndTheRoomListsTheNumberedCopy) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    ASSERT_EQ(Luna(server), "15000");
    const json first = Call(server, kRoomSave, Save(0, kClock, 14, 0, 1));
    ASSERT_EQ(first["data1"].size(), 1u);
    EXPECT_EQ(first["data1"][0]["product_uid"], "9001");
    const json second = Call(server, kRoomSave, Save(0, kClock, 0, 0, 0));  // into storage
    EXPECT_EQ(second["data1"][0]["product_uid"], "9002") << "each copy its own number";
    EXPECT_EQ(Luna(server), "13400");

    const json room = Room(server);
    EXPECT_EQ(Uids(room), (std::vector<std::string>{"101", "102", "103", "104", "105", "9001", "9002"}));
    const json* placed = Copy(room, "9001");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ((*placed)["product_id"], std::to_string(kClock));
    EXPECT_EQ((*placed)["product_x"], "14");
    EXPECT_EQ((*placed)["is_location"], "1");
    EXPECT_EQ((*Copy(room, "9002"))["is_location"], "0");

    // A move of a held copy keeps its number and is charged nothing.
    const json moved = Call(server, kRoomSave, Save(9001, kClock, 3, 0, 1));
    EXPECT_EQ(moved["data1"][0]["product_uid"], "9001");
    EXPECT_EQ((*Copy(Room(server), "9001"))["product_x"], "3");
    EXPECT_EQ(Luna(server), "13400");
}

TEST_F(DevServerPlayerTest, ASoldCopyIsGoneFromTheNextLoad) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    auto sell = [&](int product) {
        return Call(server, "api/MyRoom/ProductSellEX",
                    Form{{"puid", kPlayer}, {"pdid", product}, {"count", 1}});
    };
    EXPECT_EQ(sell(kSofa)["data"][0]["rt"], "1");
    EXPECT_EQ(Copy(Room(server), "103"), nullptr);
    EXPECT_EQ(Luna(server), "15500");
    // No stored copy is left: nothing more is sold, nothing more paid.
    sell(kSofa);
    EXPECT_EQ(Luna(server), "15500");
    // A copy placed in the room is not for sale; once stored it is.
    Call(server, kRoomSave, Save(0, kClock, 14, 0, 1));
    sell(kClock);
    EXPECT_NE(Copy(Room(server), "9001"), nullptr);
    Call(server, kRoomSave, Save(9001, kClock, 0, 0, 0));
    sell(kClock);
    EXPECT_EQ(Copy(Room(server), "9001"), nullptr);
    EXPECT_EQ(Luna(server), std::to_string(15500 - 800 + 200));
}

TEST_F(DevServerPlayerTest, AVisitedRoomShowsItsOwnersThingsNotThePlayers) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Call(server, kRoomSave, Save(0, kClock, 14, 0, 1));
    Call(server, "api/MyRoom/ProductSellEX", Form{{"puid", kPlayer}, {"pdid", kSofa}, {"count", 1}});
    EXPECT_EQ(Uids(Room(server, 9001)), (std::vector<std::string>{"8101", "8102", "8103"}));
    EXPECT_EQ(Uids(Room(server)), (std::vector<std::string>{"101", "102", "104", "105", "9001"}));

    // A guestbook line goes into the room it was written in.
    const json wrote =
        Call(server, "api/MyRoom/SetMyRoomChatEX", Form{{"puid", kPlayer}, {"txt", "Hi"}, {"muid", 9001}});
    EXPECT_EQ(wrote["data"][0]["rt"], "1");
    auto guestbook = [&](int owner) {
        return Call(server, "api/MyRoom/GetMyRoomChatEX", Form{{"player_uid", owner}})["data1"];
    };
    const json visited = guestbook(9001);
    ASSERT_FALSE(visited.empty());
    EXPECT_EQ(visited.back()["txt"], "Hi");
    for (const json& line : guestbook(kPlayer))
        EXPECT_NE(line["txt"], "Hi");
    Call(server, "api/MyRoom/DelMyRoomChatEX",
         Form{{"player_uid", 9001}, {"chat_uid", visited.back()["chat_uid"]}, {"owner_uid", 9001}});
    EXPECT_EQ(guestbook(9001).size(), visited.size() - 1);
}

// Each refused call leaves the player's data and room exactly as they were.
TEST_F(DevServerPlayerTest, ARefusalChangesNothing) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const struct {
        const char* scenario;
        const char* path;
        Form form;
    } cases[] = {
        {"myroom_refused", kRoomSave, Save(0, kClock, 14, 0, 1)},
        {"myroom_refused", "api/MyRoom/ProductSellEX",
         Form{{"puid", kPlayer}, {"pdid", kSofa}, {"count", 1}}},
        {"myroom_refused", "api/MyRoom/AllMyRoomStorageEX",
         Form{{"player_uid", kPlayer}, {"floor", 1}, {"isPutFunctionally", 1}}},
        {"myroom_refused", "api/MyRoom/Get_p_resourceEX", Form{{"puid", kPlayer}, {"pduid", 101}}},
        {"myroom_unreadable", kRoomSave, Save(0, kClock, 14, 0, 1)},
        {"error", "api/Shop/Buying_ShoppingEx",
         Form{{"player_uid", std::to_string(kPlayer)}, {"shop_id", "775001"}, {"order_id", ""}}},
        {"shop_unreadable", "api/Shop/Buying_ShoppingEx",
         Form{{"player_uid", std::to_string(kPlayer)}, {"shop_id", "775001"}, {"order_id", ""}}},
        {"mail_unreadable", "api/Mail/GetMailGiftEX", Form{{"player_uid", kPlayer}, {"mail_uid", 5001}}},
    };
    auto everything = [&] {
        return WithoutTimes(
            json{{"player", Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}})},
                 {"room", Room(server)},
                 {"mail", Call(server, "api/Mail/GetMailEX", Form{{"player_uid", kPlayer}})}});
    };
    const json before = everything();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + " " + c.path);
        Scenario(server, c.scenario);
        Call(server, c.path, c.form);
        Scenario(server, "");
        EXPECT_EQ(everything(), before);
    }
}

// A store purchase sent again with its order id gets the first answer and is counted once.
TEST_F(DevServerPlayerTest, AKeyedRepeatGetsTheFirstAnswerAndCountsOnce) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    auto buy = [&](const char* order) {
        return Call(
            server, "api/Shop/Buying_ShoppingEx",
            Form{{"player_uid", std::to_string(kPlayer)}, {"shop_id", "775001"}, {"order_id", order}});
    };
    auto account = [&] {
        return Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}})["UserData"][0];
    };
    const json first = buy("GPA.0001");
    EXPECT_EQ(first["data"][0]["rt"], "1");
    EXPECT_EQ(account()["lon"], "200");
    // The first answer is kept even while a scenario would refuse the goods now.
    Scenario(server, "error");
    EXPECT_EQ(buy("GPA.0001"), first);
    Scenario(server, "");
    EXPECT_EQ(account()["lon"], "200");
    EXPECT_EQ(account()["power_capsule"], "120");
    // Another order is another purchase.
    buy("GPA.0002");
    EXPECT_EQ(account()["lon"], "100");
}

// A reply lost after the server acted: the next load shows the purchase, and the purchase sent again
// into the same cell is answered with the copy already bought, charged once.
TEST_F(DevServerPlayerTest, AfterALostReplyTheNextLoadShowsTheChange) {
    boot_test::DevServerProcess server({"--fault", std::string("lose:") + kRoomSave});
    ASSERT_GT(server.port(), 0);
    EXPECT_TRUE(Call(server, kRoomSave, Save(0, kClock, 14, 0, 1)).is_null()) << "no answer came";
    EXPECT_NE(Copy(Room(server), "9001"), nullptr);
    EXPECT_EQ(Luna(server), "14200");
    const json again = Call(server, kRoomSave, Save(0, kClock, 14, 0, 1));
    EXPECT_EQ(again["data1"][0]["product_uid"], "9001");
    EXPECT_EQ(Luna(server), "14200");
    EXPECT_EQ(Copy(Room(server), "9002"), nullptr);
}

TEST_F(DevServerPlayerTest, StoringAllEmptiesTheFloorButItsSurfacesAndAsAskedItsProducers) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Call(server, kRoomSave, Save(0, kClock, 14, 0, 1));
    auto placed = [&] {
        std::vector<std::string> uids;
        for (const json& row : Room(server))
            if (row["is_location"] != "0")
                uids.push_back(row["product_uid"]);
        return uids;
    };
    ASSERT_EQ(placed(), (std::vector<std::string>{"101", "102", "104", "105", "9001"}));
    auto storeAll = [&](int functional) {
        Call(server, "api/MyRoom/AllMyRoomStorageEX",
             Form{{"player_uid", kPlayer}, {"floor", 1}, {"isPutFunctionally", functional}});
    };
    storeAll(0);
    EXPECT_EQ(placed(), (std::vector<std::string>{"101", "102", "104", "105"}))
        << "the producers and the floor stay";
    storeAll(1);
    EXPECT_EQ(placed(), std::vector<std::string>{"105"}) << "the floor stays";
}

TEST_F(DevServerPlayerTest, AHarvestGrantsWhatWasGatheredOnce) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    auto harvest = [&] {
        return Call(server, "api/MyRoom/Get_p_resourceEX",
                    Form{{"puid", kPlayer}, {"pduid", 101}})["data"][0]["rt"];
    };
    // The oven gathered for 150 minutes: two hours' worth of 5.
    EXPECT_EQ(harvest(), "1");
    EXPECT_EQ(Luna(server), "15010");
    EXPECT_EQ(harvest(), "2") << "nothing gathered since";
    EXPECT_EQ(Luna(server), "15010");
}

TEST_F(DevServerPlayerTest, AMailsGiftsAreGrantedOnceAndTheMailIsGone) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    auto receive = [&] {
        return Call(server, "api/Mail/GetMailGiftEX", Form{{"player_uid", kPlayer}, {"mail_uid", 5001}});
    };
    const json first = receive();
    EXPECT_EQ(first["mail_reward"].size(), 3u);
    EXPECT_EQ(Uids(first["mail"], "mail_uid"), (std::vector<std::string>{"5002", "5003", "5004"}));
    EXPECT_EQ(Luna(server), "15150");
    const json equipment =
        Call(server, "api/Equip/Get_p_equip_ListEX", Form{{"player_uid", kPlayer}})["p_equip"];
    EXPECT_EQ(Uids(equipment, "equip_uid").back(), "7101") << "the piece the mail carried";
    EXPECT_EQ(Uids(Call(server, "api/Mail/GetMailEX", Form{{"player_uid", kPlayer}})["mail"], "mail_uid"),
              (std::vector<std::string>{"5002", "5003", "5004"}));
    EXPECT_TRUE(receive()["mail_reward"].empty()) << "received before";
    EXPECT_EQ(Luna(server), "15150");
    // Receive-all takes every mail with something to receive.
    const json all = Call(server, "api/Mail/GetMailGiftALLEX", Form{{"player_uid", kPlayer}});
    EXPECT_EQ(Uids(all["mail"], "mail_uid"), std::vector<std::string>{"5002"});
}

}  // namespace

namespace {

TEST_F(DevServerPlayerTest, APlayerStartedAgainIsTheFixturesSeed) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    Call(server, kRoomSave, Save(0, kClock, 14, 0, 1));
    httplib::Client client("127.0.0.1", server.port());
    auto refused = client.Put("/devserver/player", "x", "text/plain");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_NE(Copy(Room(server), "9001"), nullptr) << "a refused request starts nothing again";
    auto again = client.Put("/devserver/player", "", "text/plain");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 200);
    EXPECT_EQ(Uids(Room(server)), (std::vector<std::string>{"101", "102", "103", "104", "105"}));
    EXPECT_EQ(Luna(server), "15000");
    EXPECT_EQ(Call(server, kRoomSave, Save(0, kClock, 14, 0, 1))["data1"][0]["product_uid"], "9001");
}

}  // namespace

namespace {

// Each one-time reward that is due: the first claim grants its master row's reward and marks the
// player's row, which the loads then list; the same claim again is refused and grants nothing.
TEST_F(DevServerPlayerTest, AClaimGrantsOnceAndItsMarkComesFromTheServersRows) {
    const struct {
        const char* name;
        const char* scenario;
        const char* path;
        Form form;
        const char* codeList;
        const char* currency;  // the account field the reward goes to
        int reward;
        const char* load;  // a load that lists the claimed row
        const char* list;
        const char* key;
        const char* id;
        const char* mark;
        const char* claimed;
    } cases[] = {
        // 810003: one of its one clear done.
        {"daily mission", "", "api/DailyMission/GetMissionRewardEX",
         Form{{"player_uid", kPlayer}, {"mission_id", 810003}}, "data", "lon", 10,
         "api/DailyMission/GetDaliyMissionEX", "mission", "mission_id", "810003", "get_reward", "1"},
        // 820001: the rank-up reward of level 10, which the player's level 12 has reached.
        {"achievement", "", "api/Mission/GetAchieveRewardEX",
         Form{{"player_uid", kPlayer}, {"achieve_id", 820001}}, "data", "lon", 20,
         "api/Mission/GetPlayerAchievementsEX", "p_achieve", "achieve_id", "820001", "get_reward", "1"},
        {"event quest", "", "api/Event/GetEventRewardEX",
         Form{{"player_uid", kPlayer}, {"event_quest_id", 86000101}}, "rt", "lon", 50,
         "api/Common/getUserDataNeoEX", "p_event", "event_quest_id", "86000101", "get_reward", "2"},
        {"attendance", "", "api/Common/Get_Attendance_RewardEX", Form{{"player_uid", kPlayer}}, "data1",
         "luna", 1000, "api/MainScene/ServerCommunicationIntegrationEX", "p_attendance", "attendance_day",
         "3", "receiveGoods", "1"},
        // The player with fifteen stars of continent 310101.
        {"star reward", "stars_earned", "api/Mission/GetStarRewardEX",
         Form{{"player_uid", kPlayer}, {"continent_id", 310101}, {"continent_type", 1}, {"star_count", 15}},
         "data", "luna", 5000, "api/Common/getUserDataNeoEX", "p_star_reward", "reward_star_count", "15",
         "state", "1"},
    };
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    httplib::Client control("127.0.0.1", server.port());
    auto held = [&](const char* field) {
        return std::stoi(
            Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}})["UserData"][0][field]
                .get<std::string>());
    };
    auto mark = [&](const auto& c) -> std::string {
        const json rows = Call(server, c.load, Form{{"pi", kPlayer}, {"player_uid", kPlayer}})[c.list];
        for (const json& row : rows)
            if (row[c.key] == c.id)
                return row[c.mark];
        return "no row";
    };
    auto code = [](const json& reply, const char* list) { return reply[list][0]["rt"].get<std::string>(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(control.Put("/devserver/scenario", c.scenario, "text/plain"));
        const int before = held(c.currency);
        EXPECT_NE(mark(c), c.claimed);
        EXPECT_EQ(code(Call(server, c.path, c.form), c.codeList), "1");
        EXPECT_EQ(held(c.currency), before + c.reward);
        EXPECT_EQ(mark(c), c.claimed);
        EXPECT_NE(code(Call(server, c.path, c.form), c.codeList), "1") << "taken before";
        EXPECT_EQ(held(c.currency), before + c.reward);
    }
}

// A character draw spends its price and the units it drew are the player's: the account and the unit
// list read after it show them, whether its reply came, was lost or did not open.
TEST_F(DevServerPlayerTest, ACharacterDrawSpendsItsPriceAndTheDrawnUnitsAreThePlayers) {
    const struct {
        const char* name;
        const char* fault;
    } cases[] = {{"answered", nullptr}, {"reply lost", "lose"}, {"reply garbled", "garble"}};
    constexpr const char* kDraw = "api/Gacha/CGachaEX";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server;
        ASSERT_GT(server.port(), 0);
        // The unit ids a load lists.
        auto units = [&](const char* path) {
            std::vector<std::string> ids;
            const json reply = Call(server, path, Form{{"pi", kPlayer}, {"player_uid", kPlayer}});
            for (const json& row : reply["p_unit"]) {
                const json& id = row["unit_id"];
                ids.push_back(id.is_string() ? id.get<std::string>() : id.dump());
            }
            return ids;
        };
        const char* loads[] = {"api/Common/getUserDataNeoEX", "api/Unit/Get_p_unit_ListEX"};
        std::vector<std::vector<std::string>> before;
        for (const char* load : loads) {
            before.push_back(units(load));
            EXPECT_EQ(std::count(before.back().begin(), before.back().end(), "110002"), 0) << load;
        }
        if (c.fault) {
            httplib::Client client("127.0.0.1", server.port());
            ASSERT_TRUE(client.Put("/devserver/fault", std::string(c.fault) + ":" + kDraw, "text/plain"));
        }
        // The single draw (gacha 10): 200 gems, and the fixture's reply draws 110002.
        const json drawn = Call(server, kDraw, Form{{"player_uid", kPlayer}, {"_gacha_id", 10}});
        if (c.fault)
            EXPECT_TRUE(drawn.is_null());
        else
            EXPECT_EQ(drawn["data"][0]["rt"], "0");
        for (size_t i = 0; i < std::size(loads); ++i) {
            std::vector<std::string> after = before[i];
            after.push_back("110002");
            EXPECT_EQ(units(loads[i]), after) << loads[i];
        }
        EXPECT_EQ(Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}})["UserData"][0]["lon"],
                  "100");
    }
    // A draw of ten (3000 gems) the player's 300 cannot pay: refused, nothing spent, nothing drawn.
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(Call(server, kDraw, Form{{"player_uid", kPlayer}, {"_gacha_id", 11}})["data"][0]["rt"], "-1");
    const json account = Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}});
    EXPECT_EQ(account["p_unit"].size(), 2u);
    EXPECT_EQ(account["UserData"][0]["lon"], "300");
    EXPECT_EQ(account["UserData"][0]["cash_lon"], "0");
}

// A star reward that is a unit (the second continent's twenty stars give unit 110002): due, she joins
// the player's units once, in every load of them; not due, or taken before, nobody joins.
TEST_F(DevServerPlayerTest, AStarRewardThatIsAUnitMakesHerThePlayersOnce) {
    const struct {
        const char* name;
        const char* scenario;
        const char* firstCode;
        size_t held;  // units 110002 afterwards
    } cases[] = {
        {"twenty-one stars", "star_unit", "1", 1},
        {"no stars there", "", "-1", 0},
    };
    const Form claim{
        {"player_uid", kPlayer}, {"continent_id", 310102}, {"continent_type", 1}, {"star_count", 20}};
    const char* loads[] = {"api/Common/getUserDataNeoEX", "api/Unit/Get_p_unit_ListEX"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boot_test::DevServerProcess server(c.scenario[0] ? std::vector<std::string>{"--scenario", c.scenario}
                                                         : std::vector<std::string>{});
        ASSERT_GT(server.port(), 0);
        auto held = [&](const char* path) {
            const json units = Call(server, path, Form{{"pi", kPlayer}, {"player_uid", kPlayer}})["p_unit"];
            return static_cast<size_t>(std::count_if(
                units.begin(), units.end(), [](const json& row) { return row["unit_id"] == "110002"; }));
        };
        for (const char* load : loads)
            EXPECT_EQ(held(load), 0u) << load;
        const json first = Call(server, "api/Mission/GetStarRewardEX", claim);
        EXPECT_EQ(first["data"][0]["rt"], c.firstCode);
        EXPECT_NE(Call(server, "api/Mission/GetStarRewardEX", claim)["data"][0]["rt"], "1") << "taken before";
        for (const char* load : loads)
            EXPECT_EQ(held(load), c.held) << load;
    }
}

// The account is one: every reply that lists it shows the gems the server holds (the scenario's 3,000
// for the ten-draw, 0 once it is drawn), where the sign-in's and the lobby's own fixtures say 300; the
// account the sign-in names stays the device's own.
TEST_F(DevServerPlayerTest, EveryReplyThatListsTheAccountShowsTheGemsTheServerHolds) {
    boot_test::DevServerProcess server({"--scenario", "gacha_ten"});
    ASSERT_GT(server.port(), 0);
    const struct {
        const char* path;
        const char* list;
        Form form;
    } loads[] = {
        {"api/LoginPage/CheckPlayerLoginEX", "userdata", Form{{"userId", "gem-device"}}},
        {"api/MainScene/ServerCommunicationIntegrationEX", "UserData", Form{{"player_uid", kPlayer}}},
        {"api/Common/getUserDataNeoEX", "UserData", Form{{"pi", kPlayer}}},
        {"api/Common/getUserData2NeoEX", "UserData", Form{{"pi", kPlayer}}},
    };
    auto gems = [&](const char* held) {
        for (const auto& load : loads) {
            const json reply = Call(server, load.path, load.form);
            ASSERT_TRUE(reply.contains(load.list) && reply[load.list].is_array() && !reply[load.list].empty())
                << load.path;
            EXPECT_EQ(reply[load.list][0]["lon"], held) << load.path;
        }
    };
    gems("3000");
    const json signedIn = Call(server, loads[0].path, loads[0].form)["userdata"][0];
    EXPECT_EQ(signedIn["account_id"], "gem-device");
    EXPECT_EQ(
        Call(server, "api/Gacha/CGachaEX", Form{{"player_uid", kPlayer}, {"_gacha_id", 11}})["data"][0]["rt"],
        "0");
    gems("0");
}

// The daily missions' claim-all takes what is done and not yet received, once.
TEST_F(DevServerPlayerTest, ClaimingAllTakesWhatIsReadyOnce) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const Form form{{"player_uid", kPlayer}, {"mission_type", 0}};
    const json first = Call(server, "api/DailyMission/GetMissionRewardAllEX", form);
    ASSERT_EQ(first["reward"].size(), 1u) << "810003 alone is done";
    EXPECT_EQ(first["reward"][0]["reward_id"], "10002");
    EXPECT_TRUE(Call(server, "api/DailyMission/GetMissionRewardAllEX", form)["reward"].empty());
    EXPECT_EQ(Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}})["UserData"][0]["lon"],
              "310");
}

}  // namespace

namespace {

// A dungeon's stage is entered under its dungeon id, as a story area under its area id: the entry
// opens a battle and charges the stage's own capsules, and one above the player's rank (12) opens none.
// The dungeons are open to a player who has cleared the stages that open them (`stage_cleared`).
TEST_F(DevServerPlayerTest, ADungeonStageIsEnteredUnderItsDungeonId) {
    const struct {
        const char* what;
        int area;
        const char* code;
        const char* capsules;  // of the 60 the player holds
    } cases[] = {
        {"a day-of-week stage of rank 5, 8 capsules", 36210101, "1", "52"},
        {"a station dungeon's floor of rank 1, 6 capsules", 32110901, "1", "54"},
        {"a day-of-week stage of rank 15", 36210103, "-1", "60"},
        {"a story area, 6 capsules", 32110101, "1", "54"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boot_test::DevServerProcess server({"--scenario", "stage_cleared"});
        ASSERT_GT(server.port(), 0);
        const json entered = Call(server, "api/Battle/PreviousWork_inBattleEX",
                                  Form{{"player_uid", kPlayer}, {"area_id", c.area}});
        EXPECT_EQ(entered["data"][0]["rt"], c.code) << entered.dump().substr(0, 300);
        EXPECT_EQ(Call(server, "api/Common/getUserDataNeoEX",
                       Form{{"pi", kPlayer}})["UserData"][0]["power_capsule"],
                  c.capsules);
    }
}

// A battle's posts sent again with the first send's key get the first answer, and the battle counts
// once: the entry's capsules, the victory's gold, the arena's log row, the guild boss battle.
TEST_F(DevServerPlayerTest, ABattlePostSentAgainIsAnsweredAsFirstAndCountsOnce) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    auto account = [&](const char* field) {
        return Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}})["UserData"][0][field];
    };
    const Form entry{{"player_uid", kPlayer}, {"area_id", 32110101}};
    const json entered = Call(server, "api/Battle/PreviousWork_inBattleEX", entry);
    const std::string battle = entered["npc_reward"][0]["battle_uid"];
    EXPECT_EQ(Call(server, "api/Battle/PreviousWork_inBattleEX", entry), entered) << "the open battle again";
    EXPECT_EQ(account("power_capsule"), "54") << "the area's 6 capsules, once";
    const Form victory{{"player_uid", kPlayer}, {"battle_uid", std::stoi(battle)},
                       {"area_id", 32110101},   {"deck_type", 1},
                       {"deck_no", 1},          {"get_star", 3}};
    const json won = Call(server, "api/Battle/Arrange_BattleResultEX", victory);
    EXPECT_EQ(won["data1"][0]["rt"], "1");
    EXPECT_EQ(Call(server, "api/Battle/Arrange_BattleResultEX", victory), won);
    // The victory's gold and the gold its enemies dropped, once.
    int gold = std::stoi(won["data2"][0]["rt"].get<std::string>());
    for (const json& drop : entered["npc_reward"]) {
        if (drop["npc_reward_id"] == "10001")
            gold += std::stoi(drop["npc_reward_count"].get<std::string>());
    }
    EXPECT_EQ(account("luna"), std::to_string(15000 + gold)) << "the victory's gold, once";
    EXPECT_NE(Call(server, "api/Battle/PreviousWork_inBattleEX", entry)["npc_reward"][0]["battle_uid"],
              battle)
        << "after its result the area's next entry is another battle";

    Form fought{{"player_uid", kPlayer},     {"enemy_uid", 9002},     {"battle_time", "2027-01-02T10:00:00Z"},
                {"battle_result", 1},        {"unit", json::array()}, {"attack_battle_power", 100},
                {"defence_battle_power", 90}};
    // Each arena battle is one a ticket opened against that opponent.
    const Form ticket{{"player_uid", kPlayer}, {"enemy_player_uid", 9002}};
    ASSERT_EQ(Call(server, "api/Arena/ArenaUseTicketEX", ticket)["rt"][0], "1");
    const json logged = Call(server, "api/Arena/ArenaBattleResultEX", fought);
    EXPECT_EQ(Call(server, "api/Arena/ArenaBattleResultEX", fought), logged);
    fought["battle_time"] = "2027-01-02T10:05:00Z";
    ASSERT_EQ(Call(server, "api/Arena/ArenaUseTicketEX", ticket)["rt"][0], "1");
    const json next = Call(server, "api/Arena/ArenaBattleResultEX", fought);
    ASSERT_FALSE(next.value("p_arena_battlelog", json::array()).empty()) << next.dump();
    EXPECT_NE(next["p_arena_battlelog"][0]["log_uid"], logged["p_arena_battlelog"][0]["log_uid"]);
    std::vector<std::string> logs = Uids(
        Call(server, "api/Arena/GetArenaBattlelogEX", Form{{"player_uid", kPlayer}})["p_arena_battlelog"],
        "log_uid");
    std::sort(logs.begin(), logs.end());
    EXPECT_EQ(logs, (std::vector<std::string>{"701", "702", "703", "704", "705"}))
        << "the two battles logged once each";

    const Form boss{{"player_uid", kPlayer}, {"area_id", 9101}, {"guild_uid", 700}, {"unit_uid1", 5001},
                    {"unit_uid2", 5002},     {"unit_uid3", 0},  {"unit_uid4", 0}};
    const json started = Call(server, "api/Battle/PreviousWork_inBattle_GvEEX", boss);
    EXPECT_EQ(Call(server, "api/Battle/PreviousWork_inBattle_GvEEX", boss), started);
    const Form result{{"gve_battle_uid", std::stoi(started["data"][0]["rt"].get<std::string>())},
                      {"player_uid", kPlayer},
                      {"guild_uid", 700},
                      {"unit_uid1", 5001},
                      {"unit_uid2", 5002},
                      {"unit_uid3", 0},
                      {"unit_uid4", 0},
                      {"damage", 1200}};
    const json recorded = Call(server, "api/Battle/GvEResultEX", result);
    EXPECT_EQ(recorded["data"][0]["rt_desc"], 1200);
    EXPECT_EQ(Call(server, "api/Battle/GvEResultEX", result), recorded);
    EXPECT_NE(Call(server, "api/Battle/PreviousWork_inBattle_GvEEX", boss), started)
        << "after its result the entry is ruled again";
}

// A guild founded costs the guild table's luna and the guild pages then show the player in it; the
// player leaves it with the leave call.
TEST_F(DevServerPlayerTest, AFoundedGuildIsThePlayersUntilTheyLeave) {
    boot_test::DevServerProcess server;
    ASSERT_GT(server.port(), 0);
    const Form player{{"player_uid", std::to_string(kPlayer)}};
    auto members = [&] { return Call(server, "api/Guild/GetGuildDataEX", player)["p_guild_member"].size(); };
    EXPECT_EQ(members(), 0u);
    Form create = player;
    create["guild_name"] = "Lighthouse";
    create["guild_concept"] = "1";
    create["guild_join_style"] = "1";
    create["guild_comment"] = "Hello";
    EXPECT_EQ(Call(server, "api/Guild/Create_p_guild", create)["data"][0]["rt"], "1");
    EXPECT_EQ(Luna(server), "14700");
    EXPECT_GT(members(), 0u);
    EXPECT_EQ(Call(server, "api/Guild/Get_my_p_guild_listEx", player)["p_guild_list"][0]["guild_name"],
              "Lighthouse");
    Call(server, "api/Guild/Secession_p_guildEx", player);
    EXPECT_EQ(members(), 0u);
}

}  // namespace

namespace {

TEST_F(DevServerPlayerTest, TheAccountKeepsItsStoredNameAndItsTutorialStepsRewardsOnce) {
    boot_test::DevServerProcess server({"--scenario", "tutorial"});
    ASSERT_GT(server.port(), 0);
    auto account = [&] {
        return Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}})["UserData"][0];
    };
    const Form name{{"player_uid", kPlayer}, {"nickName", "Tester"}};
    Scenario(server, "tutorial,nickname_taken");
    EXPECT_EQ(Call(server, "api/Start/SetNickNameEX", name)["data1"][0]["rt_type"], "-2");
    Scenario(server, "tutorial");
    EXPECT_EQ(account()["player_nickName"], "Guest") << "a refused name is not stored";
    EXPECT_EQ(Call(server, "api/Start/SetNickNameEX", name)["data1"][0]["rt_type"], "1");
    EXPECT_EQ(account()["player_nickName"], "Tester");
    // The tutorial scenario's step 891002 rewards 50 gems, once, and the account moves on to the next
    // tutorial (891003), whose report rewards its own 50 gems.
    const Form step{{"player_uid", kPlayer}};
    EXPECT_EQ(Call(server, "api/Tutorial/TutorialProgressEX", step)["RT"], "1");
    EXPECT_EQ(account()["lon"], "350");
    EXPECT_EQ(account()["tutorial"], "891003");
    EXPECT_EQ(Call(server, "api/Tutorial/TutorialProgressEX", step)["RT"], "1");
    EXPECT_EQ(account()["lon"], "400");
    EXPECT_EQ(account()["tutorial"], "891004");
}

// The unit list is the account's units, as every other load lists them (it listed units 1 and 2 the
// player never held); a refused gift answers the units as they stand (its refusal answered affinity
// 9999).
TEST_F(DevServerPlayerTest, TheUnitListIsTheAccountsUnitsAndARefusedGiftAnswersThemUnchanged) {
    auto text = [](const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
    auto fields = [&](const json& reply, const char* field) {
        std::vector<std::string> out;
        if (reply.is_object() && reply.contains("p_unit"))
            for (const json& row : reply["p_unit"])
                out.push_back(text(row[field]));
        return out;
    };
    {
        boot_test::DevServerProcess server;
        ASSERT_GT(server.port(), 0);
        const Form form{{"pi", kPlayer}, {"player_uid", kPlayer}};
        const std::vector<std::string> held =
            fields(Call(server, "api/Common/getUserDataNeoEX", form), "unit_uid");
        ASSERT_FALSE(held.empty());
        EXPECT_EQ(fields(Call(server, "api/Unit/Get_p_unit_ListEX", form), "unit_uid"), held);
    }
    boot_test::DevServerProcess server({"--scenario", "myroom,myroom_refused"});
    ASSERT_GT(server.port(), 0);
    const json refused =
        Call(server, "api/MyRoom/GiveUnitGiftEX",
             Form{{"player_uid", kPlayer}, {"unit_uid", 5001}, {"gift_id", 51100001}, {"gift_count", 1}});
    ASSERT_TRUE(refused.is_object());
    EXPECT_EQ(text(refused["rt_type"][0]["rt"]), "-1");
    const json account = Call(server, "api/Common/getUserDataNeoEX", Form{{"pi", kPlayer}});
    for (const json& row : refused.value("data1", json::array())) {
        const std::string uid = text(row.value("unit_uid", json()));
        for (const json& unit : account["p_unit"]) {
            if (text(unit["unit_uid"]) == uid) {
                EXPECT_EQ(text(row["affinity"]), text(unit["affinity"])) << uid;
            }
        }
    }
}

}  // namespace
