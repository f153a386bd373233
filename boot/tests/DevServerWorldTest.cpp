// The world the development server's players share, played by two and three signed-in players: a
// guild founded, asked to join, accepted, left; its boss damage ranked by member; each player's
// profile, black list, room, guestbook and arena as that player's own data, another player's seen by
// the others.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "boot/tests/DevServerPlayers.h"
#include "boot/tests/DevServerProcess.h"
#include "boot/tests/TestConfig.h"

namespace {

using namespace players_test;

// The uids a list names under `key`, in its order.
std::vector<std::string> Column(const json& reply, const char* list, const char* key) {
    std::vector<std::string> out;
    if (!reply.is_object() || !reply.contains(list) || !reply[list].is_array())
        return out;
    for (const json& row : reply[list])
        out.push_back(
            row.contains(key) ? (row[key].is_string() ? row[key].get<std::string>() : row[key].dump()) : "");
    return out;
}

bool Holds(const std::vector<std::string>& column, const std::string& value) {
    return std::find(column.begin(), column.end(), value) != column.end();
}

class DevServerWorldTest : public boot_test::ConfiguredTest {
  protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        ASSERT_GT(server_.port(), 0);
        a_ = SignIn(port(), "device-aaaaaaaa");
        b_ = SignIn(port(), "device-bbbbbbbb");
        ASSERT_FALSE(a_.cookie.empty());
        ASSERT_FALSE(b_.cookie.empty());
    }
    int port() const { return server_.port(); }
    json As(const Player& who, const std::string& path, Form form) {
        return Post(port(), path, form, who.cookie).body;
    }
    std::string Name(const Player& who) { return Nickname(port(), who); }
    // The guild the player is in, as its guild load shows it ("" for none).
    std::string GuildOf(const Player& who) {
        const json data = As(who, "api/Guild/GetGuildDataEX", Form{{"player_uid", who.uid}});
        return FieldOf(data, "p_guild_list", "guild_uid") == "none"
                   ? ""
                   : FieldOf(data, "p_guild_list", "guild_uid");
    }

    boot_test::DevServerProcess server_{{}, boot_test::DevServerProcess::Session::None};
    Player a_;
    Player b_;
};

TEST_F(DevServerWorldTest, AGuildIsFoundedAskedToJoinAcceptedAndItsMembersAreThePlayers) {
    As(a_, "api/Start/SetNickNameEX", Form{{"player_uid", a_.uid}, {"nickName", "Ann"}});
    As(b_, "api/Start/SetNickNameEX", Form{{"player_uid", b_.uid}, {"nickName", "Bea"}});
    // A founds a guild that takes members by approval (join style 2).
    const json made = As(a_, "api/Guild/Create_p_guild",
                         Form{{"player_uid", a_.uid},
                              {"guild_name", "Lighthouse"},
                              {"guild_concept", "1"},
                              {"guild_join_style", "2"},
                              {"guild_comment", "Hello all"}});
    ASSERT_EQ(FieldOf(made, "data", "rt"), "1");
    const std::string guild = GuildOf(a_);
    ASSERT_FALSE(guild.empty());
    EXPECT_NE(guild, "700") << "a new guild, not the fixtures' one";

    // B finds it first in a search, with A as its master, and asks to join.
    const json found = As(b_, "api/Guild/Search_p_guildEx",
                          Form{{"player_uid", b_.uid},
                               {"guild_concept", "1"},
                               {"guild_member_count_range", "1"},
                               {"guild_join_style", "2"}});
    EXPECT_EQ(FieldOf(found, "p_guild_list", "guild_uid"), guild);
    EXPECT_EQ(FieldOf(found, "p_guild_list", "guild_master_name"), "Ann");
    EXPECT_EQ(FieldOf(found, "p_guild_list", "guild_name"), "Lighthouse");
    ASSERT_EQ(
        FieldOf(As(b_, "api/Guild/Request_p_guildEx", Form{{"player_uid", b_.uid}, {"guild_uid", guild}}),
                "data", "rt"),
        "1");
    EXPECT_EQ(GuildOf(b_), "") << "asked, not yet a member";
    EXPECT_EQ(
        FieldOf(As(b_, "api/Guild/Request_p_guildEx", Form{{"player_uid", b_.uid}, {"guild_uid", guild}}),
                "data", "rt"),
        "-1")
        << "asked before";
    // B may not answer B's own request: only the guild's leaders may.
    EXPECT_EQ(FieldOf(As(b_, "api/Guild/RequestAccept_p_guildEx",
                         Form{{"player_uid", b_.uid}, {"guild_uid", guild}, {"request_player_uid", b_.uid}}),
                      "data", "rt"),
              "-4");

    // A's guild load lists B's request; A accepts, and B is in A's member list under B's name.
    const json requests = As(a_, "api/Guild/GetGuildDataEX", Form{{"player_uid", a_.uid}});
    EXPECT_EQ(Column(requests, "p_guild_request", "request_player_uid"), std::vector<std::string>{b_.uid});
    EXPECT_EQ(FieldOf(requests, "p_guild_request", "request_player_name"), "Bea");
    const json accepted =
        As(a_, "api/Guild/RequestAccept_p_guildEx",
           Form{{"player_uid", a_.uid}, {"guild_uid", guild}, {"request_player_uid", b_.uid}});
    EXPECT_EQ(FieldOf(accepted, "data", "rt"), "1");
    EXPECT_EQ(Column(accepted, "p_guild_member", "guild_member_uid"),
              (std::vector<std::string>{a_.uid, b_.uid}));
    EXPECT_EQ(FieldOf(accepted, "p_guild_member", "player_name", "guild_member_uid", b_.uid), "Bea");
    EXPECT_EQ(FieldOf(accepted, "p_guild_member", "guild_classes", "guild_member_uid", a_.uid), "1");
    EXPECT_EQ(FieldOf(accepted, "p_guild_member", "guild_classes", "guild_member_uid", b_.uid), "3");
    EXPECT_EQ(GuildOf(b_), guild);
    const json members = As(b_, "api/Guild/Get_p_guild_memberEx", Form{{"player_uid", b_.uid}});
    EXPECT_EQ(Column(members, "p_guild_member", "guild_member_uid"),
              (std::vector<std::string>{a_.uid, b_.uid}));

    // A third player's founding makes a guild of its own: A's keeps its name and members.
    const Player c = SignIn(port(), "device-cccccccc");
    As(c, "api/Guild/Create_p_guild",
       Form{{"player_uid", c.uid}, {"guild_name", "Harbour"}, {"guild_join_style", "1"}});
    const std::string other = GuildOf(c);
    EXPECT_NE(other, guild);
    EXPECT_EQ(FieldOf(As(a_, "api/Guild/GetGuildDataEX", Form{{"player_uid", a_.uid}}), "p_guild_list",
                      "guild_name"),
              "Lighthouse");
    EXPECT_EQ(
        FieldOf(As(b_, "api/Guild/Create_p_guild", Form{{"player_uid", b_.uid}, {"guild_name", "Another"}}),
                "data", "rt"),
        "-5")
        << "a member of a guild founds none";

    // The master closes the guild only once nobody else is in it; B leaves, then A can.
    EXPECT_EQ(FieldOf(As(a_, "api/Guild/Secession_p_guildEx", Form{{"player_uid", a_.uid}}), "data", "rt"),
              "-2");
    EXPECT_EQ(FieldOf(As(b_, "api/Guild/Secession_p_guildEx", Form{{"player_uid", b_.uid}}), "data", "rt"),
              "1");
    EXPECT_EQ(GuildOf(b_), "");
    EXPECT_EQ(Column(As(a_, "api/Guild/Get_p_guild_memberEx", Form{{"player_uid", a_.uid}}), "p_guild_member",
                     "guild_member_uid"),
              std::vector<std::string>{a_.uid});
}

// A leader finds a player by nickname or account id and invites them; the invited player sees the
// invitation, takes it and is a member; the leader expels them. A player who may not be invited, an
// invitation taken back, and a player who is no member answer as refusals and change nothing.
TEST_F(DevServerWorldTest, AGuildInvitesAPlayerWhoJoinsAndIsExpelled) {
    const Player c = SignIn(port(), "device-cccccccc");
    As(a_, "api/Start/SetNickNameEX", Form{{"player_uid", a_.uid}, {"nickName", "Ann"}});
    As(c, "api/Start/SetNickNameEX", Form{{"player_uid", c.uid}, {"nickName", "Cid"}});
    As(a_, "api/Guild/Create_p_guild",
       Form{{"player_uid", a_.uid}, {"guild_name", "Lighthouse"}, {"guild_join_style", "2"}});
    const std::string guild = GuildOf(a_);
    ASSERT_FALSE(guild.empty());

    // By nickname (the number 0) and by account id (the name "!"): C, who is in no guild, can be
    // invited now.
    for (const Form& search :
         {Form{{"player_uid", a_.uid}, {"guild_uid", "0"}, {"target_player_name", "Ci"}},
          Form{{"player_uid", a_.uid}, {"guild_uid", c.uid}, {"target_player_name", "!"}}}) {
        SCOPED_TRACE(search.dump());
        const json found = As(a_, "api/Guild/InvitationSearch_p_guildEx", search);
        EXPECT_EQ(FieldOf(found, "data", "rt"), "1");
        EXPECT_EQ(FieldOf(found, "p_guild_invitation_search", "target_player_uid"), c.uid);
        EXPECT_EQ(FieldOf(found, "p_guild_invitation_search", "invitation_player_name"), "Cid");
        EXPECT_EQ(FieldOf(found, "p_guild_invitation_search", "invite_guild"), "1");
    }

    // B leads no guild and invites nobody.
    const json notLeader =
        As(b_, "api/Guild/Invitation_p_guildEx",
           Form{{"player_uid", b_.uid}, {"guild_uid", guild}, {"target_player_uid", c.uid}});
    EXPECT_NE(FieldOf(notLeader, "data", "rt"), "1");
    EXPECT_FALSE(Holds(Column(As(c, "api/Guild/Get_p_guild_invitationEx", Form{{"player_uid", c.uid}}),
                              "p_guild_invitation", "invitation_guild_uid"),
                       guild));

    // A invites C, takes it back (C's acceptance then answers -1, an invitation taken back), and
    // invites C again.
    auto invite = [&] {
        return FieldOf(As(a_, "api/Guild/Invitation_p_guildEx",
                          Form{{"player_uid", a_.uid}, {"guild_uid", guild}, {"target_player_uid", c.uid}}),
                       "data", "rt");
    };
    ASSERT_EQ(invite(), "1");
    const json sent =
        As(a_, "api/Guild/Get_my_p_guild_invitationEx", Form{{"player_uid", a_.uid}, {"guild_uid", guild}});
    EXPECT_EQ(Column(sent, "my_p_guild_invitation", "target_player_uid"), std::vector<std::string>{c.uid});
    EXPECT_EQ(FieldOf(sent, "my_p_guild_invitation", "invitation_player_name"), "Cid");
    As(a_, "api/Guild/InvitationCancel_p_guildEx",
       Form{{"player_uid", a_.uid}, {"guild_uid", guild}, {"target_player_uid", c.uid}});
    EXPECT_EQ(FieldOf(As(c, "api/Guild/InvitationAccept_p_guildEx",
                         Form{{"player_uid", c.uid}, {"guild_uid", guild}}),
                      "data", "rt"),
              "-1");
    EXPECT_EQ(GuildOf(c), "");
    ASSERT_EQ(invite(), "1");

    // C's invitations name A's guild; C takes it and is in A's member list.
    const json received = As(c, "api/Guild/Get_p_guild_invitationEx", Form{{"player_uid", c.uid}});
    EXPECT_EQ(FieldOf(received, "p_guild_invitation", "invitation_guild_name", "invitation_guild_uid", guild),
              "Lighthouse");
    EXPECT_EQ(FieldOf(As(c, "api/Guild/InvitationAccept_p_guildEx",
                         Form{{"player_uid", c.uid}, {"guild_uid", guild}}),
                      "data", "rt"),
              "1");
    EXPECT_EQ(GuildOf(c), guild);
    EXPECT_EQ(Column(As(a_, "api/Guild/Get_p_guild_memberEx", Form{{"player_uid", a_.uid}}), "p_guild_member",
                     "guild_member_uid"),
              (std::vector<std::string>{a_.uid, c.uid}));
    // A member of a guild can be invited no more.
    const json member = As(a_, "api/Guild/InvitationSearch_p_guildEx",
                           Form{{"player_uid", a_.uid}, {"guild_uid", "0"}, {"target_player_name", "Cid"}});
    EXPECT_EQ(FieldOf(member, "p_guild_invitation_search", "invite_guild"), "0");
    EXPECT_NE(invite(), "1");

    // C may not expel A; A expels C, who is then in no guild and out of A's list; a second expulsion
    // finds no member.
    auto expel = [&](const Player& by, const Player& whom) {
        return FieldOf(As(by, "api/Guild/Guild_Member_FireEx",
                          Form{{"player_uid", by.uid}, {"guild_member_uid", whom.uid}}),
                       "data", "rt");
    };
    EXPECT_NE(expel(c, a_), "1");
    EXPECT_EQ(GuildOf(a_), guild);
    EXPECT_EQ(expel(a_, c), "1");
    EXPECT_EQ(GuildOf(c), "");
    EXPECT_EQ(Column(As(a_, "api/Guild/Get_p_guild_memberEx", Form{{"player_uid", a_.uid}}), "p_guild_member",
                     "guild_member_uid"),
              std::vector<std::string>{a_.uid});
    EXPECT_NE(expel(a_, c), "1");
}

// Signed-in players act only in their own guild and by their own role there. A founds a guild that C
// joins; B, in no guild and then the master of a guild of its own, and C, a plain member, try to expel
// A, to hand A's guild's lead on, to speak for it (its notice and introduction) and to let a player in:
// each is refused with the code its screen tells apart, and every member's re-read shows the guild as
// it was. What A does as its master shows in every member's re-read.
TEST_F(DevServerWorldTest, APlayerActsOnlyInItsOwnGuildAndByItsOwnRole) {
    const Player c = SignIn(port(), "device-cccccccc");
    const Player d = SignIn(port(), "device-dddddddd");
    As(a_, "api/Guild/Create_p_guild",
       Form{{"player_uid", a_.uid}, {"guild_name", "Lighthouse"}, {"guild_join_style", "1"}});
    const std::string guild = GuildOf(a_);
    ASSERT_FALSE(guild.empty());
    ASSERT_EQ(FieldOf(As(c, "api/Guild/Request_p_guildEx", Form{{"player_uid", c.uid}, {"guild_uid", guild}}),
                      "data", "rt"),
              "1");
    ASSERT_EQ(GuildOf(c), guild);
    auto members = [&](const Player& who) {
        return Column(As(who, "api/Guild/GetGuildDataEX", Form{{"player_uid", who.uid}}), "p_guild_member",
                      "guild_member_uid");
    };
    auto notice = [&](const Player& who) {
        return FieldOf(As(who, "api/Guild/GetGuildDataEX", Form{{"player_uid", who.uid}}), "p_guild_list",
                       "guild_notice");
    };
    auto invited = [&] {
        return Holds(Column(As(d, "api/Guild/GetGuildDataEX", Form{{"player_uid", d.uid}}),
                            "p_guild_invitation", "invitation_guild_uid"),
                     guild);
    };
    const std::vector<std::string> both = {a_.uid, c.uid};
    ASSERT_EQ(members(a_), both);
    ASSERT_EQ(members(c), both);
    const std::string noticeBefore = notice(c);

    struct Case {
        const char* what;
        const Player* actor;
        const char* path;
        Form more;
        const char* code;
    };
    auto tryAll = [&](const char* who, const std::vector<Case>& cases) {
        for (const Case& t : cases) {
            SCOPED_TRACE(std::string(who) + ": " + t.what);
            Form form = t.more;
            form["player_uid"] = t.actor->uid;
            EXPECT_EQ(FieldOf(As(*t.actor, t.path, form), "data", "rt"), t.code);
            EXPECT_EQ(members(a_), both);
            EXPECT_EQ(members(c), both);
            EXPECT_EQ(GuildOf(a_), guild);
            EXPECT_EQ(GuildOf(c), guild);
            EXPECT_EQ(notice(c), noticeBefore);
            EXPECT_FALSE(invited());
        }
    };
    const std::vector<Case> outsider = {
        {"expels A", &b_, "api/Guild/Guild_Member_FireEx", Form{{"guild_member_uid", a_.uid}}, "-2"},
        {"expels C", &b_, "api/Guild/Guild_Member_FireEx", Form{{"guild_member_uid", c.uid}}, "-2"},
        {"hands the lead to C", &b_, "api/Guild/Guild_Master_SuccessionEx", Form{{"guild_member_uid", c.uid}},
         "-1"},
        {"makes C a second master", &b_, "api/Guild/Guild_Second_AppointmentEx",
         Form{{"guild_member_uid", c.uid}}, "-1"},
        {"writes the notice", &b_, "api/Guild/Modify_p_guild_notice",
         Form{{"guild_uid", guild}, {"guild_comment", "B speaks for you"}}, "-1"},
        {"rewrites the introduction", &b_, "api/Guild/Modify_p_guildEx",
         Form{{"guild_uid", guild},
              {"guild_concept", "2"},
              {"guild_join_style", "1"},
              {"guild_comment", "B's"}},
         "-1"},
        {"invites D", &b_, "api/Guild/Invitation_p_guildEx",
         Form{{"guild_uid", guild}, {"target_player_uid", d.uid}}, "-4"},
    };
    tryAll("B in no guild", outsider);
    As(b_, "api/Guild/Create_p_guild",
       Form{{"player_uid", b_.uid}, {"guild_name", "Rivals"}, {"guild_join_style", "1"}});
    ASSERT_FALSE(GuildOf(b_).empty());
    ASSERT_NE(GuildOf(b_), guild);
    tryAll("B, the master of another guild",
           {
               {"expels A", &b_, "api/Guild/Guild_Member_FireEx", Form{{"guild_member_uid", a_.uid}}, "-3"},
               {"expels C", &b_, "api/Guild/Guild_Member_FireEx", Form{{"guild_member_uid", c.uid}}, "-3"},
               {"hands the lead to C", &b_, "api/Guild/Guild_Master_SuccessionEx",
                Form{{"guild_member_uid", c.uid}}, "-3"},
               {"writes the notice", &b_, "api/Guild/Modify_p_guild_notice",
                Form{{"guild_uid", guild}, {"guild_comment", "B speaks for you"}}, "-1"},
               {"invites D", &b_, "api/Guild/Invitation_p_guildEx",
                Form{{"guild_uid", guild}, {"target_player_uid", d.uid}}, "-4"},
           });
    tryAll("C, a plain member",
           {
               {"expels A", &c, "api/Guild/Guild_Member_FireEx", Form{{"guild_member_uid", a_.uid}}, "-2"},
               {"takes the lead", &c, "api/Guild/Guild_Master_SuccessionEx",
                Form{{"guild_member_uid", c.uid}}, "-1"},
               {"writes the notice", &c, "api/Guild/Modify_p_guild_notice",
                Form{{"guild_uid", guild}, {"guild_comment", "C speaks"}}, "-1"},
               {"invites D", &c, "api/Guild/Invitation_p_guildEx",
                Form{{"guild_uid", guild}, {"target_player_uid", d.uid}}, "-4"},
           });

    // A's own acts: its notice, read by C; C expelled, no longer in A's list, in no guild.
    ASSERT_EQ(
        FieldOf(As(a_, "api/Guild/Modify_p_guild_notice",
                   Form{{"player_uid", a_.uid}, {"guild_uid", guild}, {"guild_comment", "Welcome all"}}),
                "data", "rt"),
        "1");
    EXPECT_EQ(notice(c), "Welcome all");
    EXPECT_EQ(notice(a_), "Welcome all");
    ASSERT_EQ(FieldOf(As(a_, "api/Guild/Guild_Member_FireEx",
                         Form{{"player_uid", a_.uid}, {"guild_member_uid", c.uid}}),
                      "data", "rt"),
              "1");
    EXPECT_EQ(members(a_), std::vector<std::string>{a_.uid});
    EXPECT_EQ(GuildOf(c), "");
    EXPECT_TRUE(members(c).empty());
}

// A new account is in no guild: no guild list, no member list, and none of the fixtures' invitations
// meant for another player; its leave of the fixtures' guild is refused, as it is in none.
TEST_F(DevServerWorldTest, ANewAccountIsInNoGuild) {
    for (const char* path : {"api/Guild/Get_my_p_guild_listEx", "api/Guild/GetGuildDataEX"}) {
        SCOPED_TRACE(path);
        const json reply = As(b_, path, Form{{"player_uid", b_.uid}});
        EXPECT_TRUE(Column(reply, "p_guild_list", "guild_uid").empty());
        EXPECT_TRUE(Column(reply, "p_guild_member", "guild_member_uid").empty());
    }
    EXPECT_TRUE(Column(As(b_, "api/Guild/Get_p_guild_memberEx", Form{{"player_uid", b_.uid}}),
                       "p_guild_member", "guild_member_uid")
                    .empty());
    EXPECT_TRUE(Column(As(b_, "api/Guild/GetGuildDataEX", Form{{"player_uid", b_.uid}}), "p_guild_invitation",
                       "invitation_id")
                    .empty());
    EXPECT_EQ(FieldOf(As(b_, "api/Guild/Secession_p_guildEx", Form{{"player_uid", b_.uid}}), "data", "rt"),
              "0");
    EXPECT_EQ(
        FieldOf(As(b_, "api/Guild/GuildAttendanceEx", Form{{"_player_uid", b_.uid}, {"_guild_uid", "700"}}),
                "data", "rt"),
        "-2");
}

TEST_F(DevServerWorldTest, TheGuildBossDamageIsKeptForEachMemberAndRanked) {
    As(a_, "api/Guild/Create_p_guild",
       Form{{"player_uid", a_.uid}, {"guild_name", "Lighthouse"}, {"guild_join_style", "1"}});
    const std::string guild = GuildOf(a_);
    As(b_, "api/Guild/Request_p_guildEx", Form{{"player_uid", b_.uid}, {"guild_uid", guild}});
    ASSERT_EQ(GuildOf(b_), guild) << "a guild of free joining takes the player at once";
    auto fight = [&](const Player& who, int damage) {
        const json entry = As(who, "api/Battle/PreviousWork_inBattle_GvEEX",
                              Form{{"player_uid", who.uid}, {"area_id", "32400001"}, {"guild_uid", guild}});
        const std::string battle = FieldOf(entry, "data", "rt");
        As(who, "api/Battle/GvEResultEX",
           Form{{"gve_battle_uid", battle},
                {"player_uid", who.uid},
                {"guild_uid", guild},
                {"damage", damage}});
    };
    fight(a_, 400);
    fight(b_, 500);
    // The season's one entry each (the stamina table's step of the food consumed) is used: a second
    // entry opens no battle, so its result counts for nothing.
    fight(a_, 100);
    // A result for a battle never entered counts for nothing.
    As(b_, "api/Battle/GvEResultEX",
       Form{{"gve_battle_uid", "424242"}, {"player_uid", b_.uid}, {"guild_uid", guild}, {"damage", 9000}});
    const json boss =
        As(b_, "api/Guild/GetGuildBossDataEX", Form{{"player_uid", b_.uid}, {"guild_uid", guild}});
    EXPECT_EQ(Column(boss, "p_guild_boss_attack_all", "player_uid"),
              (std::vector<std::string>{b_.uid, a_.uid}));
    EXPECT_EQ(Column(boss, "p_guild_boss_attack_all", "attack_value_all"),
              (std::vector<std::string>{"500", "400"}));
    EXPECT_EQ(FieldOf(boss, "p_guild_gve_value_my", "value"), "900");
    EXPECT_EQ(FieldOf(boss, "p_guild_gve_value_my", "guild_name"), "Lighthouse");
}

TEST_F(DevServerWorldTest, AProfileAndABlackListAreThePlayersOwn) {
    As(a_, "api/Start/SetNickNameEX", Form{{"player_uid", a_.uid}, {"nickName", "Ann"}});
    // B looks A up, and a resident of the fixtures: each under its own name.
    struct Case {
        const char* what;
        std::string uid;
        const char* name;
    };
    const Case cases[] = {{"another player", a_.uid, "Ann"}, {"a resident", "2001", "Mira"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(
            FieldOf(As(b_, "api/Common/getUserDataEX", Form{{"pi", c.uid}}), "UserData", "player_nickName"),
            c.name);
        EXPECT_EQ(FieldOf(As(b_, "api/Chat/Get_p_chat_infoEx", Form{{"player_uid", c.uid}}), "p_chat_profile",
                          "player_nickName"),
                  c.name);
    }
    EXPECT_EQ(FieldOf(As(b_, "api/Chat/Get_p_chat_infoEx", Form{{"player_uid", "2001"}}), "p_chat_guild",
                      "guild_name"),
              "등대지기");
    // Another's profile is the profile, not the account: A holds 300 gems and 15,000 gold, and B reads
    // none of them, nor A's account id.
    ASSERT_EQ(FieldOf(As(a_, "api/Common/getUserDataNeoEX", Form{{"pi", a_.uid}}), "UserData", "lon"), "300");
    for (const auto& [path, list, key] :
         {std::tuple{"api/Common/getUserDataEX", "UserData", "pi"},
          std::tuple{"api/Chat/Get_p_chat_infoEx", "p_chat_profile", "player_uid"}}) {
        const json profile = As(b_, path, Form{{key, a_.uid}});
        for (const char* field : {"lon", "cash_lon", "luna", "power_capsule", "gacha_ticket", "soul_stone"}) {
            SCOPED_TRACE(std::string(path) + " " + field);
            EXPECT_EQ(FieldOf(profile, list, field), "0");
        }
        EXPECT_EQ(FieldOf(profile, list, "account_id"), "");
        EXPECT_EQ(FieldOf(profile, list, "player_nickName"), "Ann");
    }
    // B blocks A: B's list holds A, after B signs in again too; A's holds nobody.
    const json added = As(b_, "api/Chat/AddBlackListEx", Form{{"player_uid", b_.uid}, {"black_uid", a_.uid}});
    EXPECT_EQ(FieldOf(added, "data", "rt"), "1");
    EXPECT_EQ(Column(added, "p_black_list", "player_uid"), std::vector<std::string>{a_.uid});
    EXPECT_EQ(FieldOf(added, "p_black_list", "player_name"), "Ann");
    const Player again = SignIn(port(), "device-bbbbbbbb");
    EXPECT_EQ(Column(As(again, "api/Common/StartSceneDataEX", Form{{"pi", again.uid}}), "p_black_list",
                     "player_uid"),
              std::vector<std::string>{a_.uid});
    EXPECT_TRUE(
        Column(As(a_, "api/Common/StartSceneDataEX", Form{{"pi", a_.uid}}), "p_black_list", "player_uid")
            .empty());
    for (const std::string& refused : {again.uid, std::string("999999")}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(FieldOf(As(again, "api/Chat/AddBlackListEx",
                             Form{{"player_uid", again.uid}, {"black_uid", refused}}),
                          "data", "rt"),
                  "-1")
            << "neither the player nor a player the world does not hold";
    }
    EXPECT_EQ(FieldOf(As(again, "api/Chat/RemoveBlackListEx",
                         Form{{"player_uid", again.uid}, {"black_uid", a_.uid}}),
                      "data", "rt"),
              "1");
    EXPECT_TRUE(Column(As(again, "api/Chat/Get_p_black_listEx", Form{{"player_uid", again.uid}}),
                       "p_black_list", "player_uid")
                    .empty());
}

TEST_F(DevServerWorldTest, AVisitorSeesTheOtherPlayersRoomAndWritesInItsGuestbookUnderItsOwnName) {
    As(b_, "api/Start/SetNickNameEX", Form{{"player_uid", b_.uid}, {"nickName", "Bea"}});
    // A's recommended rooms: B's first, then the fixtures' residents'.
    const json recommended =
        As(a_, "api/Friend/GetRecommendFriendEx", Form{{"player_uid", a_.uid}, {"condition", 1}});
    const std::vector<std::string> rooms = Column(recommended, "p_friendList", "friend_uid");
    ASSERT_FALSE(rooms.empty());
    EXPECT_EQ(rooms.front(), b_.uid);
    EXPECT_TRUE(Holds(rooms, "9001")) << "the residents' rooms stay";
    const json offered =
        As(b_, "api/Friend/GetRecommendFriendEx", Form{{"player_uid", b_.uid}, {"condition", 1}});
    EXPECT_EQ(Column(offered, "p_friendList", "friend_uid").front(), a_.uid);

    // B visits A's room and writes there: A's guestbook holds the line under B's uid and name, and A's
    // visitors list B.
    As(b_, "api/MyRoom/SetVisitUserEX", Form{{"puid", b_.uid}, {"fuid", a_.uid}});
    EXPECT_EQ(
        FieldOf(As(b_, "api/MyRoom/CheckBlackListEX", Form{{"player_uid", b_.uid}, {"owner_uid", a_.uid}}),
                "data", "rt"),
        "1");
    EXPECT_EQ(FieldOf(As(b_, "api/MyRoom/SetMyRoomChatEX",
                         Form{{"puid", b_.uid}, {"muid", a_.uid}, {"txt", "Hi Ann"}}),
                      "data", "rt"),
              "1");
    const json book = As(a_, "api/MyRoom/GetMyRoomChatEX", Form{{"player_uid", a_.uid}});
    EXPECT_EQ(FieldOf(book, "data1", "puid", "txt", "Hi Ann"), b_.uid);
    EXPECT_EQ(FieldOf(book, "data1", "nick", "txt", "Hi Ann"), "Bea");
    const json seen = As(b_, "api/MyRoom/GetMyRoomChatEX", Form{{"player_uid", a_.uid}});
    EXPECT_EQ(FieldOf(seen, "data1", "puid", "txt", "Hi Ann"), b_.uid) << "B sees the line in A's room";
    EXPECT_EQ(
        Column(As(a_, "api/MyRoom/GetVisitUserEX", Form{{"puid", a_.uid}}), "p_friendList", "friend_uid")
            .front(),
        b_.uid);

    // Once A blocks B, A's guestbook is closed to B.
    As(a_, "api/Chat/AddBlackListEx", Form{{"player_uid", a_.uid}, {"black_uid", b_.uid}});
    EXPECT_EQ(
        FieldOf(As(b_, "api/MyRoom/CheckBlackListEX", Form{{"player_uid", b_.uid}, {"owner_uid", a_.uid}}),
                "data", "rt"),
        "0");
    EXPECT_EQ(FieldOf(As(b_, "api/MyRoom/SetMyRoomChatEX",
                         Form{{"puid", b_.uid}, {"muid", a_.uid}, {"txt", "Again"}}),
                      "data", "rt"),
              "-1");
}

TEST_F(DevServerWorldTest, AnArenaOpponentIsTheOtherPlayersDefenceDeckAndTheBattleIsInEachOnesOwnLog) {
    As(a_, "api/Start/SetNickNameEX", Form{{"player_uid", a_.uid}, {"nickName", "Ann"}});
    // A's defence (deck type 1): A's second unit alone.
    As(a_, "api/Arena/SaveArenaDeckEX",
       Form{{"player_uid", a_.uid},
            {"deck", json::array({{{"deck_type", 1}, {"deck_no", 1}, {"slot", {5002, 0, 0, 0, 0}}}})}});
    const json opponents = As(b_, "api/Arena/ArenaGetOpponentListEX", Form{{"player_uid", b_.uid}});
    const std::vector<std::string> offered = Column(opponents, "p_arena_info", "player_uid");
    ASSERT_FALSE(offered.empty());
    EXPECT_EQ(offered.front(), a_.uid);
    EXPECT_TRUE(Holds(offered, "9101")) << "the residents stay opponents";
    EXPECT_EQ(FieldOf(opponents, "p_arena_info", "nickname", "player_uid", a_.uid), "Ann");
    EXPECT_EQ(FieldOf(opponents, "p_arena_deck", "slot1", "player_uid", a_.uid), "5002");
    EXPECT_EQ(FieldOf(opponents, "p_unit", "unit_uid", "player_uid", a_.uid), "5002");
    EXPECT_FALSE(Holds(Column(As(a_, "api/Arena/ArenaGetOpponentListEX", Form{{"player_uid", a_.uid}}),
                              "p_arena_info", "player_uid"),
                       a_.uid))
        << "nobody is offered their own deck";

    // B fights A's deck: the battle is in B's log as B's attack and in A's as A's defence, and in C's
    // log not at all. A ticket opens the battle.
    As(b_, "api/Arena/ArenaUseTicketEX", Form{{"player_uid", b_.uid}, {"enemy_player_uid", a_.uid}});
    As(b_, "api/Arena/ArenaBattleResultEX",
       Form{{"player_uid", b_.uid},
            {"enemy_uid", a_.uid},
            {"battle_time", "2027-01-03T10:00:00"},
            {"battle_result", 1}});
    const json own = As(b_, "api/Arena/GetArenaBattlelogEX", Form{{"player_uid", b_.uid}});
    EXPECT_EQ(FieldOf(own, "p_arena_battlelog", "attack_player_uid", "defence_player_uid", a_.uid), b_.uid);
    EXPECT_EQ(FieldOf(own, "p_arena_battlelog", "defence_nickname", "defence_player_uid", a_.uid), "Ann");
    EXPECT_EQ(FieldOf(own, "p_arena_battlelog", "defence_slot1_unit_uid", "defence_player_uid", a_.uid),
              "5002");
    const json theirs = As(a_, "api/Arena/GetArenaBattlelogEX", Form{{"player_uid", a_.uid}});
    EXPECT_EQ(FieldOf(theirs, "p_arena_battlelog", "defence_player_uid", "attack_player_uid", b_.uid),
              a_.uid);
    const Player c = SignIn(port(), "device-cccccccc");
    EXPECT_FALSE(Holds(Column(As(c, "api/Arena/GetArenaBattlelogEX", Form{{"player_uid", c.uid}}),
                              "p_arena_battlelog", "attack_player_uid"),
                       b_.uid));
}

}  // namespace
