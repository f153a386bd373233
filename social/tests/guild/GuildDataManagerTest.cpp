// The guild calls against the development server: what each sends, and on each of its roads
// (accepted, refused, unreadable, lost) what it keeps and what it shows.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/data/BattleDataManager.h"
#include "features/shop/ShopDataManager.h"
#include "social/guild/GuildDataManager.h"
#include "social/tests/guild/GuildFixture.h"
#include "units/UnitDataManager.h"

namespace {

using guild_test::GuildFixture;
using guild_test::kPlayer;
using guild_test::SetFaults;
using Json = nlohmann::ordered_json;
using Make = std::function<engine::Routine(GuildDataManager&)>;

class GuildCalls : public GuildFixture {};

void Ignore(int) {}

TEST_F(GuildCalls, EachCallSendsItsPathAndItsFormInOrder) {
    JoinGuild();
    UnitDataManager* units = UnitDataManager::Ins();
    p_main_unit main;
    main.unit1_uid = 5001;
    units->p_Main_Unit = main;
    p_unit own;
    own.unit_uid = 5001;
    own.unit_id = 111001;
    units->p_Unit_List = {own};
    const std::string me = std::to_string(kPlayer);
    struct Case {
        Make make;
        const char* path;
        Json form;
    };
    const Case cases[] = {
        {[](auto& g) { return g.Get_my_p_guild_list(); }, "Get_my_p_guild_listEx", {{"player_uid", me}}},
        {[](auto& g) { return g.Get_p_guild_list(700); },
         "Get_p_guild_listEx",
         {{"player_uid", me}, {"guild_uid", "700"}}},
        {[](auto& g) { return g.Get_p_guild_member(); }, "Get_p_guild_memberEx", {{"player_uid", me}}},
        {[](auto& g) { return g.Get_p_guild_time(); }, "Get_p_guild_timeEx", {{"player_uid", me}}},
        {[](auto& g) { return g.Search_p_guild(2, 3, 1); },
         "Search_p_guildEx",
         {{"player_uid", me},
          {"guild_concept", "2"},
          {"guild_member_count_range", "3"},
          {"guild_join_style", "1"}}},
        {[](auto& g) { return g.Create_p_guild("Sea", 1, 2, "Hello"); },
         "Create_p_guild",
         {{"player_uid", me},
          {"guild_name", "Sea"},
          {"guild_concept", "1"},
          {"guild_join_style", "2"},
          {"guild_comment", "Hello"}}},
        {[](auto& g) { return g.Modify_p_guild(700, 3, 1, "Hi"); },
         "Modify_p_guildEx",
         {{"player_uid", me},
          {"guild_uid", "700"},
          {"guild_concept", "3"},
          {"guild_join_style", "1"},
          {"guild_comment", "Hi"}}},
        {[](auto& g) { return g.Modify_p_guild_notice(700, "Come"); },
         "Modify_p_guild_notice",
         {{"player_uid", me}, {"guild_uid", "700"}, {"guild_comment", "Come"}}},
        {[](auto& g) { return g.Request_p_guild(701, Ignore); },
         "Request_p_guildEx",
         {{"player_uid", me}, {"guild_uid", "701"}}},
        {[](auto& g) { return g.RequestAccept_p_guild(700, 2101); },
         "RequestAccept_p_guildEx",
         {{"player_uid", me}, {"guild_uid", "700"}, {"request_player_uid", "2101"}}},
        {[](auto& g) { return g.RequestRefuse_p_guild(700, 2101); },
         "RequestRefuse_p_guildEx",
         {{"player_uid", me}, {"guild_uid", "700"}, {"request_player_uid", "2101"}}},
        {[](auto& g) { return g.Get_p_guild_request(700); },
         "Get_p_guild_requestEx",
         {{"player_uid", me}, {"guild_uid", "700"}}},
        {[](auto& g) { return g.Get_my_p_guild_request(); },
         "Get_my_p_guild_requestEx",
         {{"player_uid", me}}},
        {[](auto& g) { return g.Get_p_guild_request_refuse(); },
         "Get_p_guild_request_refuseEx",
         {{"player_uid", me}}},
        {[](auto& g) { return g.Confirm_p_guild_request_refuse(); },
         "Confirm_p_guild_request_refuseEx",
         {{"player_uid", me}}},
        {[](auto& g) { return g.Delete_p_guild_request_refuse(9); },
         "Delete_p_guild_request_refuseEx",
         {{"player_uid", me}, {"request_refuse_id", "9"}}},
        {[](auto& g) { return g.Get_p_guild_invitation(); },
         "Get_p_guild_invitationEx",
         {{"player_uid", me}}},
        {[](auto& g) { return g.Get_my_p_guild_invitation(700); },
         "Get_my_p_guild_invitationEx",
         {{"player_uid", me}, {"guild_uid", "700"}}},
        {[](auto& g) { return g.InvitationSearch_p_guild(0, "Rin"); },
         "InvitationSearch_p_guildEx",
         {{"player_uid", me}, {"guild_uid", "0"}, {"target_player_name", "Rin"}}},
        {[](auto& g) { return g.Invitation_p_guild(700, 2201, Ignore); },
         "Invitation_p_guildEx",
         {{"player_uid", me}, {"guild_uid", "700"}, {"target_player_uid", "2201"}}},
        {[](auto& g) { return g.InvitationAccept_p_guild(701, Ignore); },
         "InvitationAccept_p_guildEx",
         {{"player_uid", me}, {"guild_uid", "701"}}},
        {[](auto& g) { return g.InvitationRefuse_p_guild(701, Ignore); },
         "InvitationRefuse_p_guildEx",
         {{"player_uid", me}, {"guild_uid", "701"}}},
        {[](auto& g) { return g.Confirm_p_guild_invitation(); },
         "Confirm_p_guild_invitationEx",
         {{"player_uid", me}}},
        {[](auto& g) { return g.InvitationCancel_p_guild(700, 2201); },
         "InvitationCancel_p_guildEx",
         {{"player_uid", me}, {"guild_uid", 700}, {"target_player_uid", "2201"}}},
        {[](auto& g) { return g.Secession_p_guild(Ignore); }, "Secession_p_guildEx", {{"player_uid", me}}},
        {[](auto& g) { return g.Get_p_guild_chat(); }, "Get_p_guild_chatEx", {{"guild_uid", 700}}},
        {[](auto& g) { return g.Guild_Master_Succession(2001); },
         "Guild_Master_SuccessionEx",
         {{"player_uid", me}, {"guild_member_uid", "2001"}}},
        {[](auto& g) { return g.Guild_Second_Appointment(2002); },
         "Guild_Second_AppointmentEx",
         {{"player_uid", me}, {"guild_member_uid", "2002"}}},
        {[](auto& g) { return g.Guild_Member_Fire(2002, Ignore); },
         "Guild_Member_FireEx",
         {{"player_uid", me}, {"guild_member_uid", "2002"}}},
        {[](auto& g) { return g.Guild_Second_Fire(2001); },
         "Guild_Second_FireEx",
         {{"player_uid", me}, {"guild_member_uid", "2001"}}},
        {[](auto& g) { return g.WriteGuildChat("hi", kPlayer); },
         "WriteGuildChat",
         {{"guild_uid", "700"},
          {"player_uid", kPlayer},
          // The player's own nickname: the founding above, refused to a member of a guild, read no
          // account again.
          {"nick", "Tester"},
          {"unit_id", 111001},
          {"chat", "hi"}}},
        {[](auto& g) { return g.Get_p_guild_shop(); },
         "Get_p_guild_shopEx",
         {{"player_uid", me}, {"guild_uid", "700"}}},
        {[](auto& g) { return g.GuildAttendance([](int, std::vector<RewardItemInfo>) {}); },
         "GuildAttendanceEx",
         {{"_guild_uid", "700"}, {"_player_uid", kPlayer}}},
        {[](auto& g) { return g.Get_p_guild_boss(); },
         "Get_p_guild_bossEx",
         {{"guild_uid", "700"}, {"player_uid", kPlayer}}},
        {[](auto& g) { return g.GiveGuildBossReward(1234); },
         "GiveGuildBossRewardEx",
         {{"player_uid", me}, {"guild_uid", "700"}, {"damage", "1234"}}},
        {[](auto& g) { return g.Get_b_guild_boss(); }, "Get_b_guild_bossEx", Json::object()},
        {[](auto& g) { return g.CheckExpelledGuild(); }, "Check_Expelled_GuildEX", {{"player_uid", kPlayer}}},
        {[](auto& g) { return g.GetGuildData(); }, "GetGuildDataEX", {{"player_uid", kPlayer}}},
        {[](auto& g) { return g.GetGuildBossData({}); },
         "GetGuildBossDataEX",
         {{"player_uid", kPlayer}, {"guild_uid", 700}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        sent.clear();
        // Each call from the same guild: a call above may have changed the lists.
        guild->data_p_guild_List = std::vector<p_guild>{p_guild()};
        guild->data_p_guild_List->front().guild_uid = 700;
        ASSERT_TRUE(Run(c.make(*guild)));
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front().path, std::string("api/Guild/") + c.path);
        EXPECT_EQ(sent.front().form.dump(), c.form.dump());
    }
    // The purchase's refreshes follow it; together the table and it are every guild path.
    sent.clear();
    ASSERT_TRUE(Run(guild->Buy_GuildShop(5, Ignore)));
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().path, "api/Guild/Buy_GuildShopEx");
    EXPECT_EQ(sent.front().form.dump(),
              (Json{{"player_uid", me}, {"guild_uid", "700"}, {"shop_id", "5"}}).dump());
}

// The state-changing calls on their four roads: only an accepted reply changes the lists; a
// refusal, an unreadable reply and a lost call leave every list as it was.
struct Road {
    const char* name;
    Make make;
    // What the accepted reply changes, read from the manager.
    std::function<std::string(const GuildDataManager&)> read;
    const char* refusal;  // a scenario of a refusal code
    const char* shown;    // what the refusal shows (none: nothing)
    bool told;            // a lost or unreadable reply says so (every call that changes the account)
};

std::string Names(const std::optional<std::vector<p_guild_member>>& members) {
    std::string out;
    if (!members)
        return "absent";
    for (const auto& m : *members)
        out += m.player_name + ":" + std::to_string(m.guild_classes) + " ";
    return out;
}

const std::vector<Road>& Roads() {
    static const std::vector<Road> roads = {
        {"notice", [](auto& g) { return g.Modify_p_guild_notice(700, "Come"); },
         [](const auto& g) {
             return g.MyGuild()->guild_notice + "/" + std::to_string(g.data_p_guild_activity_List->size());
         },
         "guild_m1", "POPUP_HAVE_NO_AUTHORITY_USE_FUNTION", true},
        {"accept", [](auto& g) { return g.RequestAccept_p_guild(700, 2101); },
         [](const auto& g) {
             return Names(g.data_p_guild_member_List) + std::to_string(g.data_p_guild_request_List->size());
         },
         "guild_m3", "GUILD_MEMBER_MAX_CANT_JOIN", true},
        {"succession", [](auto& g) { return g.Guild_Master_Succession(2001); },
         [](const auto& g) {
             return std::to_string(g.MyGuild()->guild_master_uid) + " " + Names(g.data_p_guild_member_List);
         },
         "guild_m3", "POPUP_ANYMORE_NOT_GUILD_MEMBER", true},
        {"second fire", [](auto& g) { return g.Guild_Second_Fire(2001); },
         [](const auto& g) { return std::to_string(g.data_p_guild_activity_List->size()); }, "guild_m2",
         "POPUP_ANYMORE_NOT_GUILD_MEMBER", true},
        {"attendance", [](auto& g) { return g.GuildAttendance([](int, std::vector<RewardItemInfo>) {}); },
         [](const auto& g) { return std::to_string(g.MyGuild()->guild_exp); }, "guild_m2", nullptr, true},
        {"boss data", [](auto& g) { return g.GetGuildBossData({}); },
         [](const auto& g) {
             return g.data_p_guild_boss_List ? std::to_string(g.data_p_guild_boss_List->size())
                                             : std::string("absent");
         },
         nullptr, nullptr, true},
    };
    return roads;
}

TEST_F(GuildCalls, OnlyAnAcceptedReplyChangesTheGuild) {
    for (const Road& road : Roads()) {
        SCOPED_TRACE(road.name);
        auto snapshot = [this] {
            return Names(guild->data_p_guild_member_List) + "|" + guild->MyGuild()->guild_notice + "|" +
                   std::to_string(guild->MyGuild()->guild_exp) + "|" +
                   std::to_string(guild->MyGuild()->guild_master_uid) + "|" +
                   std::to_string(guild->data_p_guild_activity_List->size()) + "|" +
                   std::to_string(guild->data_p_guild_request_List->size()) + "|" +
                   (guild->data_p_guild_boss_List ? "boss" : "-");
        };
        // Accepted: the reply's change is kept. Each road and way on a fresh player: the server keeps
        // what an accepted one changed (a role handed over, a member expelled).
        ResetPlayer();
        guild->data_p_guild_boss_List.reset();
        JoinGuild();
        const std::string unchanged = road.read(*guild);
        ASSERT_TRUE(Run(road.make(*guild)));
        EXPECT_NE(road.read(*guild), unchanged);
        // Refused, unreadable, lost: nothing changes (a one-time claim answered before says so by
        // its own refusal, which a scenario's variant overrides).
        struct Way {
            std::optional<std::string> scenario;  // none: lost
            const char* shown;
            bool refused = false;
        };
        std::vector<Way> ways = {{"in_guild,guild_unreadable", nullptr}, {std::nullopt, nullptr}};
        if (road.refusal)
            ways.insert(ways.begin(), Way{std::string(road.refusal) + ",in_guild", road.shown, true});
        for (const Way& way : ways) {
            SCOPED_TRACE(way.scenario.value_or("lost"));
            ResetPlayer();
            guild->data_p_guild_boss_List.reset();
            JoinGuild();
            const std::string before = snapshot();
            popups.clear();
            if (way.scenario) {
                Scenario(*way.scenario);
            } else {
                Use(false);
            }
            ASSERT_TRUE(Run(road.make(*guild)));
            Use(true);
            EXPECT_EQ(snapshot(), before);
            if (way.shown) {
                EXPECT_EQ(popups, std::vector<std::string>{way.shown});
            } else if (road.told && !way.refused) {
                EXPECT_EQ(popups, std::vector<std::string>{"NETWORK_ERROR"});
            } else if (!way.scenario) {
                EXPECT_TRUE(popups.empty());
            }
        }
    }
}

TEST_F(GuildCalls, ASearchKeepsItsGuildsApartFromThePlayersOwn) {
    JoinGuild();
    ASSERT_TRUE(Run(guild->Search_p_guild(1, 1, 1)));
    ASSERT_TRUE(guild->data_p_guild_search_List);
    ASSERT_EQ(guild->data_p_guild_search_List->size(), 2u);
    EXPECT_EQ(guild->data_p_guild_search_List->front().guild_uid, 701);
    ASSERT_TRUE(guild->MyGuild());
    EXPECT_EQ(guild->MyGuild()->guild_uid, 700) << "the player's own guild stays the first row";
    EXPECT_EQ(guild->data_p_guild_List->size(), 1u);
}

// Looking another guild up by uid must not make the client think the player belongs to it: the chat,
// profiles and mailbox read the first row of the own list as the player's guild.
TEST_F(GuildCalls, ALookedUpGuildStaysApartFromThePlayersOwn) {
    JoinGuild();
    ASSERT_TRUE(Run(guild->Get_p_guild_list(701)));
    ASSERT_TRUE(guild->data_p_guild_lookup_List);
    ASSERT_EQ(guild->data_p_guild_lookup_List->size(), 1u);
    EXPECT_EQ(guild->data_p_guild_lookup_List->front().guild_uid, 701);
    EXPECT_EQ(guild->MyGuildUid(), 700);
    ASSERT_EQ(guild->data_p_guild_List->size(), 1u);
    EXPECT_EQ(guild->MyGuild()->guild_master_uid, kPlayer);
    // Outside a guild a lookup gives the player no guild either.
    guild->data_p_guild_List = std::vector<p_guild>{};
    ASSERT_TRUE(Run(guild->Get_p_guild_list(702)));
    EXPECT_EQ(guild->MyGuild(), nullptr);
    EXPECT_EQ(guild->data_p_guild_lookup_List->front().guild_uid, 702);
    // A refusal keeps the last lookup.
    Scenario("guild_0");
    popups.clear();
    ASSERT_TRUE(Run(guild->Get_p_guild_list(703)));
    EXPECT_EQ(guild->data_p_guild_lookup_List->front().guild_uid, 702);
    EXPECT_EQ(popups, std::vector<std::string>{"GUILD_LOOKUP_REFUSED"});
}

TEST_F(GuildCalls, TheBossRewardListIsEmptiedOnlyByAnAcceptedClaim) {
    JoinGuild();
    BattleDataManager* battle = BattleDataManager::Ins();
    struct Case {
        const char* scenario;  // null: lost
        std::vector<int> rewards;
    };
    // `guild_boss_reward` answers the claim with one reward row, 10002.
    const Case cases[] = {
        {"guild_0", {900}}, {"guild_unreadable", {900}}, {nullptr, {900}}, {"guild_boss_reward", {10002}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario ? c.scenario : "lost");
        npc_reward held;
        held.npc_reward_id = 900;
        battle->battle_npc_reward_List = {held};
        if (c.scenario) {
            Scenario(c.scenario);
        } else {
            Use(false);
        }
        ASSERT_TRUE(Run(guild->GiveGuildBossReward(100)));
        Use(true);
        std::vector<int> ids;
        for (const npc_reward& r : battle->battle_npc_reward_List)
            ids.push_back(r.npc_reward_id);
        EXPECT_EQ(ids, c.rewards);
    }
    ASSERT_TRUE(guild->gve_Result);
    EXPECT_EQ(guild->gve_Result->after_rank, 2);
}

TEST_F(GuildCalls, CreationSetsItsFlagOnlyWhenAcceptedAndNamesEachRefusal) {
    struct Case {
        const char* scenario;
        bool created;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"", true, {}},
        {"guild_m1", false, {"POPUP_GUILD_MAKE_NEED_RANK_SHORT"}},
        {"guild_m2", false, {"POPUP_GUILD_MAKE_NEED_GOLD_SHORT"}},
        {"guild_m3", false, {"GUILD_CREATE_REFUSED"}},
        {"guild_m5", false, {"POPUP_ALREADY_GUILD_MEMBER"}},
        {"guild_m6", false, {"POPUP_ALREADY_USE_NAME"}},
        {"guild_m7", false, {"GUILD_CREATE_REFUSED"}},
        {"guild_0", false, {"GUILD_CREATE_REFUSED"}},
        {"guild_unreadable", false, {"NETWORK_ERROR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Scenario(c.scenario);
        popups.clear();
        ASSERT_TRUE(Run(guild->Create_p_guild("Sea", 1, 1, "Hello")));
        EXPECT_EQ(guild->Get_Create_guild_Bool(), c.created);
        EXPECT_EQ(popups, c.shown);
    }
}

TEST_F(GuildCalls, ResultCallbacksHearTheCodeOrThatNoAnswerCame) {
    JoinGuild();
    struct Case {
        const char* scenario;  // null: lost
        int heard;
    };
    const Case cases[] = {{"in_guild", 1},
                          {"guild_m2", -2},
                          {"guild_unreadable", GuildDataManager::kCallFailed},
                          {nullptr, GuildDataManager::kCallFailed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario ? c.scenario : "lost");
        if (c.scenario) {
            Scenario(c.scenario);
        } else {
            Use(false);
        }
        std::vector<int> heard;
        ASSERT_TRUE(Run(guild->Secession_p_guild([&heard](int code) { heard.push_back(code); })));
        Use(true);
        EXPECT_EQ(heard, std::vector<int>{c.heard});
    }
}

// The guild shop against the server's own rules, from a guild the player founds (300 gems held).
class GuildShop : public GuildCalls {
  protected:
    static constexpr const char* kBuy = "api/Guild/Buy_GuildShopEx";
    void SetUp() override {
        GuildCalls::SetUp();
        shop = ShopDataManager::Ins();
    }
    // A player the server starts again, in the guild it founds, its account read.
    void Found() {
        ResetPlayer();
        shop->data_p_Shop_List.clear();
        ASSERT_TRUE(Run(guild->Create_p_guild("Lighthouse", 1, 1, "Hello")));
        ASSERT_TRUE(Run(guild->GetGuildData()));
        ASSERT_TRUE(guild->MyGuild());
        ASSERT_TRUE(users->userData);
        ASSERT_EQ(users->userData->lon, 300);
        sent.clear();
        popups.clear();
    }
    int Posts(const std::string& path) const {
        return static_cast<int>(
            std::count_if(sent.begin(), sent.end(), [&path](const Sent& s) { return s.path == path; }));
    }
    // Purchases left of the goods as the account's shop rows show them; none without a row.
    std::optional<int> Remaining(int shopId) const {
        for (const p_shop& row : shop->data_p_Shop_List)
            if (row.shop_id == shopId)
                return row.remaining;
        return std::nullopt;
    }
    ShopDataManager* shop = nullptr;
};

// A purchase changes nothing on the client by itself: an accepted one, and a lost or unreadable one
// (which the server made all the same), read the account, the guild and its shop again and show what
// the server holds; a refusal reads nothing and the account stays. The result hears the server's code,
// or that no readable answer came; only a reply that did not come or could not be read is told.
TEST_F(GuildShop, APurchaseShowsWhatTheServerHoldsOnEachRoad) {
    // 200 gems for goods sold once.
    constexpr int kGoods = 771102;
    struct Case {
        const char* name;
        const char* fault;  // armed on the purchase; empty: none
        int heard;
        std::vector<std::string> shown;
        bool reread;
        int gems;
        std::optional<int> remaining;
    };
    const Case cases[] = {
        {"accepted", "", 1, {}, true, 100, 0},
        {"refused 0", "refuse.guild_0:", 0, {}, false, 300, std::nullopt},
        {"refused -1", "refuse.guild_m1:", -1, {}, false, 300, std::nullopt},
        {"lost", "lose:", GuildDataManager::kCallFailed, {"NETWORK_ERROR"}, true, 100, 0},
        {"unreadable", "garble:", GuildDataManager::kCallFailed, {"NETWORK_ERROR"}, true, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Found());
        ASSERT_EQ(Remaining(kGoods), std::nullopt);
        // What the client holds of its guild is older than the server's: only a read brings it back.
        guild->data_p_guild_List->front().guild_comment = "older";
        if (*c.fault) {
            ASSERT_TRUE(SetFaults(server_->port(), std::string(c.fault) + kBuy));
        }
        sent.clear();
        popups.clear();
        std::vector<int> heard;
        ASSERT_TRUE(Run(guild->Buy_GuildShop(kGoods, [&heard](int code) { heard.push_back(code); })));
        EXPECT_EQ(heard, std::vector<int>{c.heard});
        EXPECT_EQ(popups, c.shown);
        EXPECT_EQ(Posts(kBuy), 1);
        for (const char* read : {"api/Common/getUserDataNeoEX", "api/Guild/Get_my_p_guild_listEx",
                                 "api/Guild/Get_p_guild_shopEx"}) {
            SCOPED_TRACE(read);
            EXPECT_EQ(Posts(read), c.reread ? 1 : 0);
        }
        EXPECT_EQ(users->userData->lon, c.gems);
        EXPECT_EQ(Remaining(kGoods), c.remaining);
        ASSERT_TRUE(guild->MyGuild());
        EXPECT_EQ(guild->MyGuild()->guild_comment, c.reread ? "Hello" : "older");
    }
}

// A second purchase of the same goods while the first is on its way sends nothing: the player pays
// once. Once the first has ended the goods can be bought again.
TEST_F(GuildShop, TheSameGoodsAreNotSentTwiceWhileOneIsOnItsWay) {
    // 100 gems, sold without a limit.
    constexpr int kGoods = 775001;
    ASSERT_NO_FATAL_FAILURE(Found());
    std::vector<int> first;
    std::vector<int> second;
    auto finished = std::make_shared<bool>(false);
    auto wrap = [](engine::Routine inner, std::shared_ptr<bool> flag) -> engine::Routine {
        co_await std::move(inner);
        *flag = true;
    };
    guild->StartCoroutine(
        wrap(guild->Buy_GuildShop(kGoods, [&first](int code) { first.push_back(code); }), finished));
    ASSERT_TRUE(Run(guild->Buy_GuildShop(kGoods, [&second](int code) { second.push_back(code); })));
    ASSERT_TRUE(StepUntil([finished] { return *finished; }));
    EXPECT_EQ(first, std::vector<int>{1});
    EXPECT_TRUE(second.empty()) << "nothing was sent for it";
    EXPECT_EQ(Posts(kBuy), 1);
    EXPECT_EQ(users->userData->lon, 200);
    std::vector<int> third;
    ASSERT_TRUE(Run(guild->Buy_GuildShop(kGoods, [&third](int code) { third.push_back(code); })));
    EXPECT_EQ(third, std::vector<int>{1});
    EXPECT_EQ(Posts(kBuy), 2);
    EXPECT_EQ(users->userData->lon, 100);
}

TEST_F(GuildCalls, GuildDataKeepsTheLastSeasonRowAndNamesExpellingGuilds) {
    Scenario("guild_expelled");
    ASSERT_TRUE(Run(guild->GetGuildData()));
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0], "[747089]옛길드 GUILD_BAN2");
    ASSERT_TRUE(guild->b_guild_boss);
    EXPECT_EQ(guild->b_guild_boss->season, 1);
    ASSERT_TRUE(guild->data_p_guild_member_List);
    EXPECT_TRUE(guild->data_p_guild_member_List->empty());
}

TEST_F(GuildCalls, ActivityRowsKeepReplyOrderAmongEqualNumbersWhenSorted) {
    JoinGuild();
    ASSERT_EQ(guild->data_p_guild_activity_List->size(), 2u);
    EXPECT_EQ(guild->data_p_guild_activity_List->front().idx, 1) << "the reply sends 2 before 1";
    ASSERT_TRUE(Run(guild->Modify_p_guild_notice(700, "New")));
    ASSERT_EQ(guild->data_p_guild_activity_List->size(), 3u) << "the notice's line is added to the log";
    EXPECT_EQ(guild->data_p_guild_activity_List->back().idx, 3);
    EXPECT_EQ(guild->MyGuild()->guild_notice, "New");
}

}  // namespace

namespace {

TEST_F(GuildCalls, TheInvitationSearchNamesEachRefusalAndSaysWhenItFoundNobody) {
    JoinGuild();
    struct Case {
        const char* scenario;
        bool found;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"", true, {}},
        {"guild_m2", false, {"POPUP_NOT_GUILD_STATE"}},
        {"guild_m3", false, {"EMPTY_GUILD_SEARCH_USER_POPUP_TXT"}},
        {"guild_m4", false, {"POPUP_ALREADY_GUILD_JOIN_PLAYER"}},
        {"guild_m5", false, {"POPUP_NOT_GUILD_STATE"}},
        {"guild_0", false, {"POPUP_NOT_ACCEPT_INVITATION_PLAYER"}},
        {"guild_unreadable", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scenario);
        Scenario(c.scenario);
        popups.clear();
        ASSERT_TRUE(Run(guild->InvitationSearch_p_guild(0, "Rin")));
        EXPECT_EQ(guild->Get_InvitationSearch_Bool(), c.found);
        EXPECT_EQ(popups, c.shown);
    }
    ASSERT_TRUE(guild->data_p_guild_invitation_search_List);
    EXPECT_EQ(guild->data_p_guild_invitation_search_List->size(), 1u) << "a refusal keeps the last result";
}

TEST_F(GuildCalls, AnAcceptedRequestTakesTheApplicantsRowsAndUnitsOff) {
    JoinGuild();
    // A second request of the same applicant and one of another.
    p_guild_request again = guild->data_p_guild_request_List->front();
    p_guild_request other = again;
    other.request_player_uid = 2102;
    guild->data_p_guild_request_List->push_back(again);
    guild->data_p_guild_request_List->push_back(other);
    p_unit otherUnit;
    otherUnit.player_uid = 2102;
    guild->data_p_guild_request_player_Main_Unit_List->push_back(otherUnit);
    ASSERT_TRUE(Run(guild->RequestAccept_p_guild(700, 2101)));
    ASSERT_EQ(guild->data_p_guild_request_List->size(), 1u);
    EXPECT_EQ(guild->data_p_guild_request_List->front().request_player_uid, 2102);
    ASSERT_EQ(guild->data_p_guild_request_player_Main_Unit_List->size(), 1u);
    EXPECT_EQ(guild->data_p_guild_request_player_Main_Unit_List->front().player_uid, 2102);
    EXPECT_EQ(guild->data_p_guild_member_List->size(), 4u);
    // The guild's row, which the reply does not carry, counts the members the reply lists (the guild's
    // information said "1명" after the applicant had joined).
    ASSERT_NE(guild->MyGuild(), nullptr);
    EXPECT_EQ(guild->MyGuild()->guild_member_count, 4);
}

}  // namespace
