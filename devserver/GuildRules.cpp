// Guild membership on the run's player: founding, joining, leaving and an expulsion.
#include "devserver/Turn.h"

namespace devserver {

namespace {

// The guild the fixtures show a member in: the first guild of the "in_guild" variant of the
// player's guild list. A guild the player founds or joins is that one.
std::string MemberGuild(Turn& t) {
    try {
        std::vector<std::string> scenarios = {"in_guild"};
        const auto reply =
            FixtureStore(t.Fixtures(), t.Documents())
                .Reply("api/Guild/Get_my_p_guild_listEx", scenarios, {{"player_uid", t.Uid()}}, t.now);
        if (reply && reply->contains("p_guild_list") && (*reply)["p_guild_list"].is_array() &&
            !(*reply)["p_guild_list"].empty())
            return Field((*reply)["p_guild_list"].front(), "guild_uid");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the guild list cannot be read: %s\n", e.what());
    }
    return {};
}

// Founding a guild costs the luna the guild table names; the player then leads it, under the name,
// concept, join style and introduction sent.
void CreateGuild(Turn& t) {
    const json& table = t.Master("r_guild");
    if (!table.empty())
        t.Spend(kGoldItem, Number(table.front(), "guild_create_need_luna"));
    const std::string guild = MemberGuild(t);
    t.Shared().JoinGuild(t.Uid(), guild);
    t.Write(kGuilds,
            {{"guild_uid", guild},
             {"guild_name", t.FormText("guild_name")},
             {"guild_concept", t.FormText("guild_concept")},
             {"guild_join_style", t.FormText("guild_join_style")},
             {"guild_comment", t.FormText("guild_comment")}},
            false);
    // The founder's member row names the guild too (a closure's farewell reads it there).
    t.Write(kGuildMembers, {{"guild_member_uid", t.Uid()}, {"guild_name", t.FormText("guild_name")}}, false);
}

void JoinGuild(Turn& t) {
    t.Shared().JoinGuild(t.Uid(), MemberGuild(t));
}

void LeaveGuild(Turn& t) {
    t.Shared().LeaveGuild(t.Uid());
}

// An expelled member leaves the guild: its member lists no longer list them, and the player state
// answers the chat relay that they are no member.
void ExpelMember(Turn& t) {
    const std::string member = t.FormText("guild_member_uid");
    t.Shared().LeaveGuild(member);
    t.Remove(kGuildMembers, member);
}

const Rule kGuildRules[] = {
    {"api/Guild/Create_p_guild", "data", CreateGuild},
    {"api/Guild/InvitationAccept_p_guildEx", "data", JoinGuild},
    {"api/Guild/Secession_p_guildEx", "data", LeaveGuild},
    {"api/Guild/Guild_Member_FireEx", "data", ExpelMember},
};

}  // namespace

std::span<const Rule> GuildRules() {
    return kGuildRules;
}

}  // namespace devserver
