// Guild membership on the run's player: founding at its price, joining, leaving (the master of a guild
// with members does not close it) and an expulsion; the guild shop and the boss season's reward.
#include <limits>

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

const json& GuildTable(Turn& t) {
    static const json none = json::object();
    const json& table = t.Master("r_guild");
    return table.empty() ? none : table.front();
}

// A player below the founding rank (-1), without the founding gold (-2), or in a guild already (-5).
std::optional<std::string> CannotFound(Turn& t) {
    const json account = t.Rows(kAccount);
    const int64_t level = account.empty() ? 0 : Number(account.front(), "player_level");
    if (level < Number(GuildTable(t), "guild_create_need_player_rank"))
        return "guild_m1";
    if (!t.Holds(kGoldItem, Number(GuildTable(t), "guild_create_need_luna")))
        return "guild_m2";
    if (t.Shared().GuildOf(t.Uid()))
        return "guild_m5";
    return std::nullopt;
}

// Founding a guild costs the luna the guild table names; the player then leads it, under the name,
// concept, join style and introduction sent.
void CreateGuild(Turn& t) {
    const json& table = t.Master("r_guild");
    if (!table.empty())
        t.Spend(kGoldItem, Number(table.front(), "guild_create_need_luna"));
    const std::string guild = MemberGuild(t);
    t.Shared().JoinGuild(t.Uid(), guild);
    t.Player().Mark("founded guild " + guild);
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

// The members of the player's guild as its member list shows them now.
json Members(Turn& t) {
    try {
        std::vector<std::string> member = {"in_guild"};
        const auto reply = FixtureStore(t.Fixtures(), t.Documents())
                               .Reply("api/Guild/GetGuildDataEX", member, {{"player_uid", t.Uid()}}, t.now);
        if (reply && reply->contains("p_guild_member") && (*reply)["p_guild_member"].is_array()) {
            json rows = (*reply)["p_guild_member"];
            t.Player().Show(kGuildMembers, "", rows, false);
            return rows;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the guild's members cannot be read: %s\n", e.what());
    }
    return json::array();
}

// The master of a guild that still has members does not close it (-2): they stay.
std::optional<std::string> MembersStay(Turn& t) {
    const auto guild = t.Shared().GuildOf(t.Uid());
    if (!guild)
        return std::nullopt;
    // A guild founded in the run holds only the players who joined it since.
    if (t.Player().Marked("founded guild " + *guild))
        return t.Shared().MembersOf(*guild) > 1 ? std::optional<std::string>("guild_m2") : std::nullopt;
    const json members = Members(t);
    const json* own = Find(members, "guild_member_uid", t.Uid());
    if (own && Number(*own, "guild_classes") == 1 && members.size() > 1)
        return "guild_m2";
    return std::nullopt;
}

// --- The guild's shop and its boss season's reward ---

// Goods no master row names (-1); their price in guild points not held (0).
std::optional<std::string> CannotBuyInGuild(Turn& t) {
    const json* goods = t.MasterRow("r_shop", "shop_id", t.FormText("shop_id"));
    if (!goods || !t.Shared().GuildOf(t.Uid()))
        return "guild_m1";
    const json account = t.Rows(kAccount);
    const int64_t points = account.empty() ? 0 : Number(account.front(), "guild_point");
    return points >= Number(*goods, "price_amount") ? std::nullopt : std::optional<std::string>("guild_0");
}

void BuyInGuild(Turn& t) {
    const json* goods = t.MasterRow("r_shop", "shop_id", t.FormText("shop_id"));
    if (!goods)
        return;
    t.AddToAccount("guild_point", -Number(*goods, "price_amount"));
    for (int i = 1; i <= 5; ++i) {
        const std::string item = "item" + std::to_string(i);
        t.Grant(Number(*goods, item.c_str()), Number(*goods, (item + "_amount").c_str()));
    }
}

std::string SeasonMark(Turn& t) {
    const json& bosses = t.Master("r_guild_boss");
    return "guild boss reward " + t.FormText("guild_uid") + " season " +
           (bosses.empty() ? std::string("0") : Field(bosses.front(), "season"));
}

// The season's reward: once a season, for a damage a whole number (0 otherwise).
std::optional<std::string> SeasonRewardTaken(Turn& t) {
    if (!t.FormIn("damage", 0, std::numeric_limits<int32_t>::max()) || t.Player().Marked(SeasonMark(t)))
        return "guild_0";
    return std::nullopt;
}

// The rewards the reply lists are the player's, once.
void TakeSeasonReward(Turn& t) {
    t.Player().Mark(SeasonMark(t));
    const auto rewards = t.Reply().find("p_guild_boss_reward");
    if (rewards == t.Reply().end() || !rewards->is_array())
        return;
    for (const json& reward : *rewards) {
        const int64_t count = Number(reward, "reward_count");
        if (count > 0 && count <= std::numeric_limits<int32_t>::max())
            t.Grant(Number(reward, "reward_id"), count);
    }
}

// An expelled member leaves the guild: its member lists no longer list them, and the player state
// answers the chat relay that they are no member.
void ExpelMember(Turn& t) {
    const std::string member = t.FormText("guild_member_uid");
    t.Shared().LeaveGuild(member);
    t.Remove(kGuildMembers, member);
}

const Rule kGuildRules[] = {
    {"api/Guild/Create_p_guild", "data", CreateGuild, nullptr, nullptr, CannotFound},
    {"api/Guild/InvitationAccept_p_guildEx", "data", JoinGuild},
    {"api/Guild/Secession_p_guildEx", "data", LeaveGuild, nullptr, nullptr, MembersStay},
    {"api/Guild/Guild_Member_FireEx", "data", ExpelMember},
    {"api/Guild/Buy_GuildShopEx", "data", BuyInGuild, nullptr, nullptr, CannotBuyInGuild},
    {"api/Guild/GiveGuildBossRewardEx", "data", TakeSeasonReward, nullptr, nullptr, SeasonRewardTaken},
};

}  // namespace

std::span<const Rule> GuildRules() {
    return kGuildRules;
}

}  // namespace devserver
