// Guilds the players share: a founding makes a new guild with its founder as master; a player asks to
// join (a guild of free joining takes the player at once), the guild's master or sub-master accepts or
// refuses, invites, and expels; a member leaves, and the master closes a guild that holds nobody else.
// A guild's lists (its row, members, requests, invitations, boss damage) are the world's wherever a
// reply shows them. Every act is ruled on the actor's own role in the guild it names, and touches
// only that guild's members. The fixtures' guild is nobody's until a player accepts its invitation
// (or the `in_guild` scenario shows every player in it): it is then the guild the `in_guild` variants
// show, with the roles its member list gives (anyone it does not list a plain member), and what its
// acts change is kept in the player's own copy of its rows. The guild shop charges the currency each
// good's row names; the boss season's rewards are the master rows of the places the damage dealt earns.
#include <algorithm>
#include <limits>
#include <set>

#include "devserver/Progress.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

constexpr int64_t kMaxMembers = 30;

// The guild the fixtures show a member in: the first guild of the "in_guild" variant of the
// player's guild list; a guild of the fixtures' the player joins is that one.
json FixtureGuildRow(Turn& t) {
    try {
        std::vector<std::string> scenarios = {"in_guild"};
        const auto reply =
            FixtureStore(t.Fixtures(), t.Documents())
                .Reply("api/Guild/Get_my_p_guild_listEx", scenarios, {{"player_uid", t.Uid()}}, t.now);
        if (reply && reply->contains("p_guild_list") && (*reply)["p_guild_list"].is_array() &&
            !(*reply)["p_guild_list"].empty())
            return (*reply)["p_guild_list"].front();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the guild list cannot be read: %s\n", e.what());
    }
    return json::object();
}

// The shape of a member row, as the fixtures' member list gives it.
json MemberShape(Turn& t) {
    try {
        const auto reply = FixtureStore(t.Fixtures(), t.Documents())
                               .Reply("api/Guild/Get_p_guild_memberEx", {}, {{"player_uid", t.Uid()}}, t.now);
        if (reply && reply->contains("p_guild_member") && (*reply)["p_guild_member"].is_array() &&
            !(*reply)["p_guild_member"].empty())
            return (*reply)["p_guild_member"].front();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the member list cannot be read: %s\n", e.what());
    }
    return json::object();
}

std::optional<WorldGuild> PlayersGuild(Turn& t) {
    const auto uid = t.Shared().GuildOf(t.Uid());
    return uid ? t.Shared().Guild(*uid) : std::nullopt;
}

std::string FormGuild(Turn& t) {
    const std::string uid = t.FormText("guild_uid");
    return uid.empty() ? t.FormText("_guild_uid") : uid;
}

// A list of the fixtures' guild as the `in_guild` variant of `path` gives it, with the player's own
// edits of its rows (`table`).
json FixtureGuildList(Turn& t, const char* path, const char* list, const PlayerTable& table) {
    try {
        const auto reply = FixtureStore(t.Fixtures(), t.Documents())
                               .Reply(path, {"in_guild"}, {{"player_uid", t.Uid()}}, t.now);
        if (reply && reply->contains(list) && (*reply)[list].is_array()) {
            json rows = (*reply)[list];
            t.Player().Show(table, "", rows, false);
            return rows;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the fixtures' guild cannot be read: %s\n", e.what());
    }
    return json::array();
}

json FixtureMembers(Turn& t) {
    return FixtureGuildList(t, "api/Guild/GetGuildDataEX", "p_guild_member", kGuildMembers);
}

// Where the player stands in a guild: its uid, the player's role (1 the master, 2 a sub-master, 3 a
// member) and, for a founded guild, the guild as the world holds it (none: the fixtures' guild).
struct Place {
    std::string guild_uid;
    int classes = 3;
    std::optional<WorldGuild> founded;
};

std::optional<Place> PlaceOf(Turn& t) {
    if (const auto guild = PlayersGuild(t)) {
        const WorldGuild::Member* self = guild->MemberOf(t.Uid());
        return Place{guild->uid, self ? self->classes : 3, guild};
    }
    std::optional<std::string> fixture = t.Shared().GuildOf(t.Uid());
    if (!fixture && t.Scenario("in_guild") && !t.Shared().GuildChanged(t.Uid()))
        fixture = Field(FixtureGuildRow(t), "guild_uid");
    if (!fixture || fixture->empty())
        return std::nullopt;
    Place place{*fixture, 3, std::nullopt};
    const json members = FixtureMembers(t);
    if (const json* row = Find(members, "guild_member_uid", t.Uid()))
        place.classes = static_cast<int>(Number(*row, "guild_classes", 3));
    return place;
}

// The role of `uid` in the player's guild; none when it is no member of it.
std::optional<int> RoleIn(Turn& t, const Place& place, const std::string& uid) {
    if (place.founded) {
        const WorldGuild::Member* member = place.founded->MemberOf(uid);
        return member ? std::optional<int>(member->classes) : std::nullopt;
    }
    const json members = FixtureMembers(t);
    const json* row = Find(members, "guild_member_uid", uid);
    return row ? std::optional<int>(static_cast<int>(Number(*row, "guild_classes", 3))) : std::nullopt;
}

// The player leads (masters or sub-masters) the guild the form names.
bool LeadsNamed(Turn& t) {
    const auto place = PlaceOf(t);
    return place && place->guild_uid == FormGuild(t) && place->classes <= 2;
}

// The guild's row as the lists show it: its master's name and unit and its member count as they
// stand.
json GuildRow(Turn& t, const WorldGuild& guild) {
    json row = guild.row;
    row["guild_uid"] = guild.uid;
    row["guild_member_count"] = std::to_string(guild.members.size());
    for (const WorldGuild::Member& member : guild.members) {
        if (member.classes != 1)
            continue;
        const PlayerCard master = t.Card(member.uid);
        row["guild_master_uid"] = member.uid;
        row["guild_master_name"] = master.name;
        if (!master.unit_id.empty())
            row["guild_master_main_unit_origin_id"] = master.unit_id;
    }
    return row;
}

json MemberRow(Turn& t, const WorldGuild& guild, const WorldGuild::Member& member, const json& shape) {
    const PlayerCard card = t.Card(member.uid);
    json row = shape.is_object() ? shape : json::object();
    row["guild_uid"] = guild.uid;
    row["guild_member_uid"] = member.uid;
    row["player_name"] = card.name;
    row["player_id"] = card.player_id;
    row["player_level"] = card.level;
    row["player_oneword"] = card.oneword;
    row["player_aboutme"] = card.aboutme;
    row["guild_classes"] = std::to_string(member.classes);
    row["guild_join_time"] = TimeText(member.joined_ms, false).substr(0, 19);
    row["connect_datetime"] = card.connect;
    row["guild_name"] = Field(guild.row, "guild_name");
    if (!card.unit_id.empty())
        row["main_unit_origin_id"] = card.unit_id;
    const auto damage = guild.damage.find(member.uid);
    row["total_attack_point"] = std::to_string(damage == guild.damage.end() ? 0 : damage->second);
    row["attendance"] = "0";
    return row;
}

json Units(Turn& t, const std::vector<std::string>& uids) {
    json units = json::array();
    for (const std::string& uid : uids) {
        const PlayerCard card = t.Card(uid);
        if (card.unit.is_object())
            units.push_back(card.unit);
    }
    return units;
}

std::vector<std::string> MemberUids(const WorldGuild& guild) {
    std::vector<std::string> uids;
    for (const WorldGuild::Member& member : guild.members)
        uids.push_back(member.uid);
    return uids;
}

json RequestRow(Turn& t, const WorldGuild& guild, const WorldGuild::Ask& ask) {
    const PlayerCard card = t.Card(ask.uid);
    return {{"request_id", std::to_string(ask.id)},
            {"request_player_uid", ask.uid},
            {"target_guild_uid", guild.uid},
            {"request_time", TimeText(ask.at_ms, false)},
            {"request_player_level", card.level},
            {"request_player_id", card.player_id},
            {"request_player_name", card.name},
            {"request_player_one_word", card.oneword},
            {"connect_datetime", card.connect},
            {"main_unit_origin_id", card.unit_id},
            {"live_idx", "1"}};
}

bool Leads(const WorldGuild& guild, const std::string& uid) {
    const WorldGuild::Member* member = guild.MemberOf(uid);
    return member && member->classes <= 2;
}

// --- Founding ---

const json& GuildTable(Turn& t) {
    static const json none = json::object();
    const json& table = t.Master("r_guild");
    return table.empty() ? none : table.front();
}

std::optional<std::string> CannotFound(Turn& t) {
    const json account = t.Rows(kAccount);
    const int64_t level = account.empty() ? 0 : Number(account.front(), "player_level");
    if (level < Number(GuildTable(t), "guild_create_need_player_rank"))
        return "guild_m1";  // below the founding rank
    if (!t.Holds(kGoldItem, Number(GuildTable(t), "guild_create_need_luna")))
        return "guild_m2";  // the founding gold not held
    if (PlaceOf(t))
        return "guild_m5";  // already a member of a guild, the fixtures' one too
    const std::string name = t.FormText("guild_name");
    for (const WorldGuild& guild : t.Shared().Guilds()) {
        if (Field(guild.row, "guild_name") == name)
            return "guild_m6";  // the name is taken
    }
    return std::nullopt;
}

// Founding a guild costs the luna the guild table names; the player then leads a new guild, under
// the name, concept, join style and introduction sent.
void CreateGuild(Turn& t) {
    const json& table = t.Master("r_guild");
    if (!table.empty())
        t.Spend(kGoldItem, Number(table.front(), "guild_create_need_luna"));
    json row = FixtureGuildRow(t);
    row["guild_name"] = t.FormText("guild_name");
    row["guild_concept"] = t.FormText("guild_concept");
    row["guild_join_style"] = t.FormText("guild_join_style");
    row["guild_comment"] = t.FormText("guild_comment");
    row["guild_notice"] = "";
    row["guild_level"] = "1";
    row["guild_exp"] = "0";
    row["guild_luna"] = "0";
    t.Shared().FoundGuild(t.Uid(), std::move(row), t.now);
}

// --- Requests ---

std::optional<std::string> CannotAsk(Turn& t) {
    if (PlaceOf(t))
        return "guild_m4";  // a member of a guild already, the fixtures' one too
    const auto guild = t.Shared().Guild(FormGuild(t));
    // The fixtures' guilds are their residents': the world keeps no request to join one nor a member
    // it would take, so it refuses the request rather than answer one it never kept (0).
    if (!guild)
        return "guild_0";
    for (const WorldGuild::Ask& ask : guild->requests) {
        if (ask.uid == t.Uid())
            return "guild_m1";  // asked before
    }
    if (static_cast<int64_t>(guild->members.size()) >= kMaxMembers)
        return "guild_m6";
    return std::nullopt;
}

// A guild of free joining takes the player at once; any other keeps the request for its leaders.
void AskToJoin(Turn& t) {
    const std::string uid = t.Uid();
    const int64_t now = t.now;
    const int64_t id = t.Shared().NextAsk();
    bool joined = false;
    t.Shared().ChangeGuild(FormGuild(t), [&](WorldGuild& guild) {
        if (Field(guild.row, "guild_join_style") == "1") {
            guild.members.push_back({uid, 3, now});
            joined = true;
        } else {
            guild.requests.push_back({uid, id, now});
        }
    });
    if (joined)
        t.Shared().JoinGuild(uid, FormGuild(t));
}

std::optional<std::string> CannotAnswerRequest(Turn& t) {
    // A refusal has codes only for a requester who joined elsewhere (-2) and a full guild (-3); anything
    // else it is refused for is 0.
    const bool refusal = t.path == "api/Guild/RequestRefuse_p_guildEx";
    if (!LeadsNamed(t))
        return refusal ? "guild_0" : "guild_m4";  // no authority
    const std::string asker = t.FormText("request_player_uid");
    const auto guild = t.Shared().Guild(FormGuild(t));
    const bool asked =
        guild ? std::any_of(guild->requests.begin(), guild->requests.end(),
                            [&](const WorldGuild::Ask& ask) { return ask.uid == asker; })
              : Find(FixtureGuildList(t, "api/Guild/GetGuildDataEX", "p_guild_request", kGuildRequests),
                     "request_player_uid", asker) != nullptr;  // only whether one is there: no row is kept
    if (!asked)
        return refusal ? "guild_0" : "guild_m1";  // the request was withdrawn
    if (!guild)
        return std::nullopt;  // a resident of the fixtures' asked: the fixture answers
    if (t.Shared().GuildOf(asker))
        return "guild_m2";  // joined a guild meanwhile
    if (t.path == "api/Guild/RequestAccept_p_guildEx" &&
        static_cast<int64_t>(guild->members.size()) >= kMaxMembers)
        return "guild_m3";
    return std::nullopt;
}

void AcceptRequest(Turn& t) {
    const std::string asker = t.FormText("request_player_uid");
    const int64_t now = t.now;
    const bool changed = t.Shared().ChangeGuild(FormGuild(t), [&](WorldGuild& guild) {
        std::erase_if(guild.requests, [&](const WorldGuild::Ask& ask) { return ask.uid == asker; });
        if (!guild.MemberOf(asker))
            guild.members.push_back({asker, 3, now});
    });
    if (changed)
        t.Shared().JoinGuild(asker, FormGuild(t));
    else
        t.Remove(kGuildRequests, asker);
}

void RefuseRequest(Turn& t) {
    const std::string asker = t.FormText("request_player_uid");
    if (!t.Shared().ChangeGuild(FormGuild(t), [&](WorldGuild& guild) {
            std::erase_if(guild.requests, [&](const WorldGuild::Ask& ask) { return ask.uid == asker; });
        }))
        t.Remove(kGuildRequests, asker);
}

// --- Invitations ---

std::optional<std::string> CannotInvite(Turn& t) {
    if (!LeadsNamed(t))
        return "guild_m4";
    const std::string target = t.FormText("target_player_uid");
    if (!t.Card(target).known)
        return "guild_m1";
    if (t.Shared().GuildOf(target))
        return "guild_m2";
    return std::nullopt;
}

void Invite(Turn& t) {
    const std::string target = t.FormText("target_player_uid");
    const int64_t id = t.Shared().NextAsk();
    const int64_t now = t.now;
    t.Shared().ChangeGuild(FormGuild(t), [&](WorldGuild& guild) {
        if (std::none_of(guild.invitations.begin(), guild.invitations.end(),
                         [&](const WorldGuild::Ask& ask) { return ask.uid == target; }))
            guild.invitations.push_back({target, id, now});
    });
}

bool Invited(const WorldGuild& guild, const std::string& uid) {
    return std::any_of(guild.invitations.begin(), guild.invitations.end(),
                       [&](const WorldGuild::Ask& ask) { return ask.uid == uid; });
}

// Only a leader of the guild takes back one of its invitations, and of a founded guild only one it
// sent (0).
std::optional<std::string> CannotCancelInvitation(Turn& t) {
    const auto guild = t.Shared().Guild(FormGuild(t));
    if (!LeadsNamed(t) || (guild && !Invited(*guild, t.FormText("target_player_uid"))))
        return "guild_0";
    return std::nullopt;
}

void CancelInvitation(Turn& t) {
    const std::string target = t.FormText("target_player_uid");
    t.Shared().ChangeGuild(FormGuild(t), [&](WorldGuild& guild) {
        std::erase_if(guild.invitations, [&](const WorldGuild::Ask& ask) { return ask.uid == target; });
    });
}

// An invitation of the fixtures' that names the player and the guild the form names.
bool FixtureInvitation(Turn& t) {
    try {
        const auto reply = FixtureStore(t.Fixtures(), t.Documents())
                               .Reply("api/Guild/GetGuildDataEX", {}, {{"player_uid", t.Uid()}}, t.now);
        if (!reply || !reply->contains("p_guild_invitation") || !(*reply)["p_guild_invitation"].is_array())
            return false;
        for (const json& row : (*reply)["p_guild_invitation"]) {
            if (Field(row, "target_player_uid") == t.Uid() &&
                Field(row, "invitation_guild_uid") == FormGuild(t))
                return true;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the fixtures' invitations cannot be read: %s\n", e.what());
    }
    return false;
}

std::optional<std::string> CannotTakeInvitation(Turn& t) {
    if (PlaceOf(t))
        return "guild_m2";
    const auto guild = t.Shared().Guild(FormGuild(t));
    const bool invited = guild ? Invited(*guild, t.Uid()) : FixtureInvitation(t);
    return invited ? std::nullopt : std::optional<std::string>("guild_m1");
}

// An invitation of a founded guild makes the player its member; one of the fixtures' guilds, a member
// of the guild the fixtures show.
void JoinGuild(Turn& t) {
    const std::string uid = t.Uid();
    const int64_t now = t.now;
    const bool founded = t.Shared().ChangeGuild(FormGuild(t), [&](WorldGuild& guild) {
        std::erase_if(guild.invitations, [&](const WorldGuild::Ask& ask) { return ask.uid == uid; });
        if (!guild.MemberOf(uid))
            guild.members.push_back({uid, 3, now});
    });
    t.Shared().JoinGuild(uid, founded ? FormGuild(t) : Field(FixtureGuildRow(t), "guild_uid"));
}

// Only an invitation the player holds is refused (0).
std::optional<std::string> NotInvited(Turn& t) {
    const auto guild = t.Shared().Guild(FormGuild(t));
    const bool invited = guild ? Invited(*guild, t.Uid()) : FixtureInvitation(t);
    return invited ? std::nullopt : std::optional<std::string>("guild_0");
}

void RefuseInvitation(Turn& t) {
    const std::string uid = t.Uid();
    t.Shared().ChangeGuild(FormGuild(t), [&](WorldGuild& guild) {
        std::erase_if(guild.invitations, [&](const WorldGuild::Ask& ask) { return ask.uid == uid; });
    });
}

// --- Leaving and expulsion ---

// A player in no guild leaves none (0); the master closes a founded guild only once nobody else is in
// it (-2). The fixtures' guild is never closed: its master leaves it as any member does.
std::optional<std::string> CannotLeave(Turn& t) {
    const auto place = PlaceOf(t);
    if (!place)
        return "guild_0";
    if (place->founded && place->classes == 1 && place->founded->members.size() > 1)
        return "guild_m2";
    return std::nullopt;
}

void LeaveGuild(Turn& t) {
    const std::string uid = t.Uid();
    if (const auto guild = t.Shared().GuildOf(uid); guild && t.Shared().Guild(*guild)) {
        bool empty = false;
        t.Shared().ChangeGuild(*guild, [&](WorldGuild& founded) {
            std::erase_if(founded.members, [&](const WorldGuild::Member& m) { return m.uid == uid; });
            empty = founded.members.empty();
        });
        if (empty)
            t.Shared().CloseGuild(*guild);
    }
    t.Shared().LeaveGuild(uid);
}

// A leader of the guild the form names changes its concept, join style and introduction, or its
// notice; anyone else is refused (-1).
std::optional<std::string> NotALeader(Turn& t) {
    return LeadsNamed(t) ? std::nullopt : std::optional<std::string>("guild_m1");
}

void ModifyGuild(Turn& t) {
    json changed = {{"guild_uid", FormGuild(t)}};
    if (t.path == "api/Guild/Modify_p_guild_notice") {
        changed["guild_notice"] = t.FormText("guild_comment");
    } else {
        changed["guild_concept"] = t.FormText("guild_concept");
        changed["guild_join_style"] = t.FormText("guild_join_style");
        changed["guild_comment"] = t.FormText("guild_comment");
    }
    if (!t.Shared().ChangeGuild(FormGuild(t), [&](WorldGuild& guild) { guild.row.update(changed); }))
        t.Write(kGuilds, changed, false);
}

// Only a leader expels, and only a member of the leader's own guild.
std::optional<std::string> CannotExpel(Turn& t) {
    const auto place = PlaceOf(t);
    const std::string member = t.FormText("guild_member_uid");
    if (!place || place->classes > 2 || member == t.Uid())
        return "guild_m2";  // no authority
    const auto target = RoleIn(t, *place, member);
    if (!target)
        return "guild_m3";  // no longer a member
    if (*target <= place->classes)
        return "guild_m5";  // a sub-master expels only members
    return std::nullopt;
}

// An expelled member leaves the guild: its member lists no longer list them, and the world answers
// the chat relay that they are no member. A resident of the fixtures' guild leaves the player's copy
// of its member list.
void ExpelMember(Turn& t) {
    const std::string member = t.FormText("guild_member_uid");
    const auto place = PlaceOf(t);
    if (!place)
        return;
    if (place->founded) {
        t.Shared().ChangeGuild(place->guild_uid, [&](WorldGuild& founded) {
            std::erase_if(founded.members, [&](const WorldGuild::Member& m) { return m.uid == member; });
        });
        if (t.Shared().IsGuildMember(member, place->guild_uid))
            t.Shared().LeaveGuild(member);
    }
    t.Remove(kGuildMembers, member);
}

// --- Roles ---

// The master of a founded guild hands the master role to a member, appoints a member second master
// and dismisses a second master. Each path has its own codes: no authority is -1; a target no longer
// a member is -3 for the succession and -2 for the other two; a target already of that role -3.
struct RoleChange {
    const char* path;
    int from;  // the role the target must hold (0: any but the master)
    int to;
    const char* gone;  // the refusal for a target no longer a member
};
constexpr RoleChange kRoleChanges[] = {
    {"api/Guild/Guild_Master_SuccessionEx", 0, 1, "guild_m3"},
    {"api/Guild/Guild_Second_AppointmentEx", 3, 2, "guild_m2"},
    {"api/Guild/Guild_Second_FireEx", 2, 3, "guild_m2"},
};

const RoleChange& RoleChangeOf(Turn& t) {
    for (const RoleChange& change : kRoleChanges) {
        if (t.path == change.path)
            return change;
    }
    return kRoleChanges[0];
}

// Only the master of the player's own guild changes a role, and only of a member of it.
std::optional<std::string> CannotChangeRole(Turn& t) {
    const auto place = PlaceOf(t);
    const RoleChange& change = RoleChangeOf(t);
    if (!place || place->classes != 1)
        return "guild_m1";
    const std::string member = t.FormText("guild_member_uid");
    const auto target = member == t.Uid() ? std::nullopt : RoleIn(t, *place, member);
    if (!target)
        return change.gone;
    if (change.from != 0 && *target != change.from)
        return "guild_m3";
    return std::nullopt;
}

// The new master's former role goes to the one who handed it over; the reply's lists are the guild as
// it now stands (the guild's view).
void ChangeRole(Turn& t) {
    const auto place = PlaceOf(t);
    if (!place)
        return;
    const RoleChange& change = RoleChangeOf(t);
    const std::string member = t.FormText("guild_member_uid");
    const std::string self = t.Uid();
    if (!place->founded) {
        const int before = RoleIn(t, *place, member).value_or(3);
        t.Write(kGuildMembers, {{"guild_member_uid", member}, {"guild_classes", std::to_string(change.to)}},
                false);
        if (change.to == 1)
            t.Write(kGuildMembers, {{"guild_member_uid", self}, {"guild_classes", std::to_string(before)}},
                    false);
        return;
    }
    t.Shared().ChangeGuild(place->guild_uid, [&](WorldGuild& founded) {
        int before = 3;
        for (WorldGuild::Member& m : founded.members) {
            if (m.uid == member) {
                before = m.classes;
                m.classes = change.to;
            }
        }
        if (change.to == 1) {
            for (WorldGuild::Member& m : founded.members) {
                if (m.uid == self)
                    m.classes = before;
            }
        }
    });
}

// --- Refusal notices ---

std::string NoticeMark(const std::string& id) {
    return "guild refusal notice deleted " + id;
}

// A notice number that is no whole number above 0, or a notice deleted before, is refused (0).
std::optional<std::string> NoNotice(Turn& t) {
    if (!t.FormIn("request_refuse_id", 1, std::numeric_limits<int32_t>::max()) ||
        t.Player().Marked(NoticeMark(t.FormText("request_refuse_id"))))
        return "guild_0";
    return std::nullopt;
}

void DeleteNotice(Turn& t) {
    t.Player().Mark(NoticeMark(t.FormText("request_refuse_id")));
}

// --- The guild's shop and its boss season's reward ---

// The currency goods are paid in, as their row names it: gems (1), gold (2) or an item by its id. Goods
// of the platform store (0) and the pass's rewards (3) are no guild shop's.
std::optional<int64_t> GuildPrice(const json& goods) {
    const int64_t type = Number(goods, "price_type");
    return type > 3 ? std::optional<int64_t>(type) : PriceItem(type);
}

// Purchases left of goods sold a limited number of times (a "reset_type" of 1 or more): the purchase
// row's "remaining", or "possible_amount" when never bought.
std::optional<int64_t> GuildPurchasesLeft(Turn& t, const json& goods) {
    if (Number(goods, "reset_type") < 1)
        return std::nullopt;
    const json row = t.Row(kShop, Field(goods, "shop_id"));
    return row.is_null() ? Number(goods, "possible_amount") : Number(row, "remaining");
}

// Goods no master row names, goods of no currency, goods bought up, or a player in no guild (-1);
// their price not held (0).
std::optional<std::string> CannotBuyInGuild(Turn& t) {
    RenewPurchases(t);
    const json* goods = t.MasterRow("r_shop", "shop_id", t.FormText("shop_id"));
    if (!goods || !t.Shared().GuildOf(t.Uid()))
        return "guild_m1";
    const auto currency = GuildPrice(*goods);
    if (!currency)
        return "guild_m1";
    if (const auto left = GuildPurchasesLeft(t, *goods); left && *left < 1)
        return "guild_m1";
    return t.Holds(*currency, Number(*goods, "price_amount")) ? std::nullopt
                                                              : std::optional<std::string>("guild_0");
}

void BuyInGuild(Turn& t) {
    RenewPurchases(t);
    const json* goods = t.MasterRow("r_shop", "shop_id", t.FormText("shop_id"));
    if (!goods)
        return;
    if (const auto currency = GuildPrice(*goods))
        t.Spend(*currency, Number(*goods, "price_amount"));
    for (int i = 1; i <= 5; ++i) {
        const std::string item = "item" + std::to_string(i);
        t.Grant(Number(*goods, item.c_str()), Number(*goods, (item + "_amount").c_str()));
    }
    // The purchase is counted on the player's shop row, as the regular shop counts its own.
    const std::string shopId = Field(*goods, "shop_id");
    const json held = t.Row(kShop, shopId);
    json row = held.is_null() ? json{{"player_uid", t.Uid()},
                                     {"shop_id", shopId},
                                     {"shop_amount", "0"},
                                     {"shelf_life", "0"},
                                     {"remaining", "0"},
                                     {"live_idx", std::to_string(t.Highest(t.Rows(kShop), "live_idx") + 1)}}
                              : held;
    row["shop_amount"] = std::to_string(Number(row, "shop_amount") + 1);
    const auto left = GuildPurchasesLeft(t, *goods);
    row["remaining"] = std::to_string(left ? std::max<int64_t>(0, *left - 1) : 0);
    row["buy_time"] = TimeText(t.now, true);
    t.Write(kShop, row, true);
}

std::string Season(Turn& t) {
    const json& bosses = t.Master("r_guild_boss");
    return bosses.empty() ? std::string("0") : Field(bosses.front(), "season");
}

// The place among `totals` (1 the highest) of the one whose total is `own`.
int64_t PlaceOf(int64_t own, const std::vector<int64_t>& totals) {
    return 1 + std::count_if(totals.begin(), totals.end(), [own](int64_t other) { return other > own; });
}

// The season's rewards due to the player, as the master rows "r_guild_boss_reward" give them: the row
// of "member_ranking" whose places hold the player's among the members of their guild by the damage
// each dealt, and the row of "guild_ranking" whose places hold the guild's among the founded guilds by
// their members' damage together; and the "kill" row of each boss the player killed, the row of the
// kill's round and phase (its "reward_id" 7000 + round x 10 + phase; round 5's row stands for every
// later round). A player who dealt no damage has none due; a row already taken this season, or a
// kill's row taken for that kill, is not due again.
std::string KillMark(const std::string& guild, size_t kill) {
    return "guild boss kill reward guild " + guild + " kill " + std::to_string(kill);
}

std::vector<std::pair<const json*, std::string>> DueSeasonRewards(Turn& t) {
    std::vector<std::pair<const json*, std::string>> due;
    const auto guild = PlayersGuild(t);
    if (!guild)
        return due;
    for (size_t i = 0; i < guild->kills.size(); ++i) {
        const WorldGuild::Kill& kill = guild->kills[i];
        if (kill.uid != t.Uid() || t.Player().Marked(KillMark(guild->uid, i)))
            continue;
        const json& rows = t.Master("r_guild_boss_reward");
        const auto row = [&](int64_t round) -> const json* {
            for (const json& r : rows) {
                if (Field(r, "reward_type") == "kill" &&
                    Number(r, "reward_id") == 7000 + round * 10 + kill.phase)
                    return &r;
            }
            return nullptr;
        };
        const json* reward = row(kill.round);
        if (!reward && kill.round > 5)
            reward = row(5);
        if (reward)
            due.emplace_back(reward, KillMark(guild->uid, i));
    }
    const auto own = guild->damage.find(t.Uid());
    if (own == guild->damage.end() || own->second <= 0)
        return due;
    std::vector<int64_t> members;
    for (const auto& [uid, damage] : guild->damage)
        members.push_back(damage);
    auto total = [](const WorldGuild& g) {
        int64_t sum = 0;
        for (const auto& [uid, damage] : g.damage)
            sum += damage;
        return sum;
    };
    std::vector<int64_t> guilds;
    for (const WorldGuild& other : t.Shared().Guilds())
        guilds.push_back(total(other));
    const std::pair<const char*, int64_t> places[] = {{"member_ranking", PlaceOf(own->second, members)},
                                                      {"guild_ranking", PlaceOf(total(*guild), guilds)}};
    for (const auto& [type, place] : places) {
        for (const json& row : t.Master("r_guild_boss_reward")) {
            const int64_t least = Number(row, "min_value");
            const int64_t most = Number(row, "max_value");
            if (Field(row, "reward_type") != type || place < least || (most >= 1 && place > most))
                continue;
            const std::string mark = "guild boss reward " + Field(row, "reward_id") + " season " + Season(t);
            if (!t.Player().Marked(mark))
                due.emplace_back(&row, mark);
            break;
        }
    }
    return due;
}

// A damage that is no whole number, or no reward due (0).
std::optional<std::string> SeasonRewardTaken(Turn& t) {
    if (!t.FormIn("damage", 0, std::numeric_limits<int32_t>::max()) || DueSeasonRewards(t).empty())
        return "guild_0";
    return std::nullopt;
}

// Each reward due is the player's, once a season; the reply lists the items it gave.
void TakeSeasonReward(Turn& t) {
    json given = json::array();
    for (const auto& [row, mark] : DueSeasonRewards(t)) {
        t.Player().Mark(mark);
        for (const char* reward : {"reward1", "reward2"}) {
            const std::string id = std::string(reward) + "_id";
            const std::string count = std::string(reward) + "_count";
            const int64_t item = Number(*row, id.c_str());
            const int64_t amount = Number(*row, count.c_str());
            if (item <= 0 || amount <= 0)
                continue;
            t.Grant(item, amount);
            given.push_back({{"reward_id", std::to_string(item)}, {"reward_count", std::to_string(amount)}});
        }
    }
    t.Reply()["p_guild_boss_reward"] = std::move(given);
}

const Rule kGuildRules[] = {
    {"api/Guild/Create_p_guild", "data", CreateGuild, nullptr, nullptr, CannotFound},
    {"api/Guild/Request_p_guildEx", "data", AskToJoin, nullptr, nullptr, CannotAsk},
    {"api/Guild/RequestAccept_p_guildEx", "data", AcceptRequest, nullptr, nullptr, CannotAnswerRequest},
    {"api/Guild/RequestRefuse_p_guildEx", "data", RefuseRequest, nullptr, nullptr, CannotAnswerRequest},
    {"api/Guild/Invitation_p_guildEx", "data", Invite, nullptr, nullptr, CannotInvite},
    {"api/Guild/InvitationCancel_p_guildEx", "data", CancelInvitation, nullptr, nullptr,
     CannotCancelInvitation},
    {"api/Guild/InvitationAccept_p_guildEx", "data", JoinGuild, nullptr, nullptr, CannotTakeInvitation},
    {"api/Guild/InvitationRefuse_p_guildEx", "data", RefuseInvitation, nullptr, nullptr, NotInvited},
    {"api/Guild/Secession_p_guildEx", "data", LeaveGuild, nullptr, nullptr, CannotLeave},
    {"api/Guild/Guild_Member_FireEx", "data", ExpelMember, nullptr, nullptr, CannotExpel},
    {"api/Guild/Guild_Master_SuccessionEx", "data", ChangeRole, nullptr, nullptr, CannotChangeRole},
    {"api/Guild/Guild_Second_AppointmentEx", "data", ChangeRole, nullptr, nullptr, CannotChangeRole},
    {"api/Guild/Guild_Second_FireEx", "data", ChangeRole, nullptr, nullptr, CannotChangeRole},
    {"api/Guild/Delete_p_guild_request_refuseEx", "data", DeleteNotice, nullptr, nullptr, NoNotice},
    {"api/Guild/Modify_p_guildEx", "data", ModifyGuild, nullptr, nullptr, NotALeader},
    {"api/Guild/Modify_p_guild_notice", "data", ModifyGuild, nullptr, nullptr, NotALeader},
    {"api/Guild/Buy_GuildShopEx", "data", BuyInGuild, nullptr, nullptr, CannotBuyInGuild},
    {"api/Guild/GiveGuildBossRewardEx", "data", TakeSeasonReward, nullptr, nullptr, SeasonRewardTaken},
};

// --- What the replies show ---

void SetList(json& reply, const char* list, json rows) {
    if (reply.contains(list))
        reply[list] = std::move(rows);
}

// The player's guild, when it is a founded one: its row, members, their units, its requests and
// invitations stand in for the fixture's. A player in no guild sees the founded guilds' invitations
// and the requests the player sent.
void ShowGuild(Turn& t) {
    json& reply = t.Reply();
    if (!reply.is_object())
        return;
    const auto guild = PlayersGuild(t);
    if (!guild) {
        if (PlaceOf(t))
            return;  // the fixtures' guild: its fixture's lists with the player's own edits
        // A player in no guild sees no guild's lists, and of the fixtures' invitations only those that
        // name the player.
        for (const char* list :
             {"p_guild_list", "p_guild_member", "p_guild_member_unit", "p_guild_request",
              "p_guild_request_unit", "my_p_guild_invitation", "my_p_guild_invitation_unit"})
            SetList(reply, list, json::array());
        if (t.path == "api/Guild/Get_p_guild_memberEx" || t.path == "api/Guild/Get_p_guild_requestEx" ||
            t.path == "api/Guild/Get_my_p_guild_invitationEx")
            SetList(reply, "p_unit", json::array());
        if (reply.contains("p_guild_invitation") && reply["p_guild_invitation"].is_array()) {
            json mine = json::array();
            std::set<std::string> masters;
            for (const json& row : reply["p_guild_invitation"]) {
                if (Field(row, "target_player_uid") != t.Uid())
                    continue;
                mine.push_back(row);
                masters.insert(Field(row, "invitation_guild_master_main_unit_origin_id"));
            }
            reply["p_guild_invitation"] = std::move(mine);
            if (reply.contains("p_guild_invitation_unit") && reply["p_guild_invitation_unit"].is_array()) {
                json units = json::array();
                for (const json& unit : reply["p_guild_invitation_unit"]) {
                    if (masters.contains(Field(unit, "unit_id")))
                        units.push_back(unit);
                }
                reply["p_guild_invitation_unit"] = std::move(units);
            }
        }
        json invitations = json::array();
        json masters = json::array();
        json sent = json::array();
        for (const WorldGuild& founded : t.Shared().Guilds()) {
            for (const WorldGuild::Ask& ask : founded.invitations) {
                if (ask.uid != t.Uid())
                    continue;
                const json row = GuildRow(t, founded);
                invitations.push_back({{"invitation_id", std::to_string(ask.id)},
                                       {"invitation_guild_uid", founded.uid},
                                       {"target_player_uid", ask.uid},
                                       {"invitation_time", TimeText(ask.at_ms, false)},
                                       {"invitation_guild_name", Field(row, "guild_name")},
                                       {"invitation_guild_master_main_unit_origin_id",
                                        Field(row, "guild_master_main_unit_origin_id")},
                                       {"invitation_confirm", "0"},
                                       {"live_idx", "1"}});
                const json units = Units(t, {Field(row, "guild_master_uid")});
                masters.insert(masters.end(), units.begin(), units.end());
            }
            for (const WorldGuild::Ask& ask : founded.requests) {
                if (ask.uid == t.Uid())
                    sent.push_back(RequestRow(t, founded, ask));
            }
        }
        for (const char* list : {"p_guild_invitation", "p_guild_invitation_unit"}) {
            if (reply.contains(list) && reply[list].is_array()) {
                json& rows = reply[list];
                const json& added = std::string(list) == "p_guild_invitation" ? invitations : masters;
                rows.insert(rows.begin(), added.begin(), added.end());
            }
        }
        if (reply.contains("my_p_guild_request") && reply["my_p_guild_request"].is_array())
            reply["my_p_guild_request"].insert(reply["my_p_guild_request"].begin(), sent.begin(), sent.end());
        if (t.path == "api/Guild/Get_p_guild_invitationEx")
            SetList(reply, "p_unit", masters);
        return;
    }
    SetList(reply, "p_guild_list", json::array({GuildRow(t, *guild)}));
    const json shape = MemberShape(t);
    json members = json::array();
    for (const WorldGuild::Member& member : guild->members)
        members.push_back(MemberRow(t, *guild, member, shape));
    SetList(reply, "p_guild_member", members);
    const json units = Units(t, MemberUids(*guild));
    SetList(reply, "p_guild_member_unit", units);
    if (t.path == "api/Guild/Get_p_guild_memberEx")
        SetList(reply, "p_unit", units);
    json requests = json::array();
    std::vector<std::string> askers;
    if (Leads(*guild, t.Uid())) {
        for (const WorldGuild::Ask& ask : guild->requests) {
            requests.push_back(RequestRow(t, *guild, ask));
            askers.push_back(ask.uid);
        }
    }
    SetList(reply, "p_guild_request", requests);
    SetList(reply, "p_guild_request_unit", Units(t, askers));
    if (t.path == "api/Guild/Get_p_guild_requestEx")
        SetList(reply, "p_unit", Units(t, askers));
    json sent = json::array();
    std::vector<std::string> invited;
    for (const WorldGuild::Ask& ask : guild->invitations) {
        const PlayerCard card = t.Card(ask.uid);
        sent.push_back({{"invitation_id", std::to_string(ask.id)},
                        {"invitation_guild_uid", guild->uid},
                        {"target_player_uid", ask.uid},
                        {"invitation_time", TimeText(ask.at_ms, false)},
                        {"invitation_player_level", card.level},
                        {"invitation_player_name", card.name},
                        {"invitation_player_id", card.player_id},
                        {"invitation_player_one_word", card.oneword},
                        {"connect_datetime", card.connect},
                        {"main_unit_origin_id", card.unit_id},
                        {"live_idx", "1"}});
        invited.push_back(ask.uid);
    }
    SetList(reply, "my_p_guild_invitation", sent);
    SetList(reply, "my_p_guild_invitation_unit", Units(t, invited));
    if (t.path == "api/Guild/Get_my_p_guild_invitationEx")
        SetList(reply, "p_unit", Units(t, invited));
    SetList(reply, "p_guild_activity", json::array());
    SetList(reply, "p_guild_invitation", json::array());
    SetList(reply, "p_guild_invitation_unit", json::array());
}

// A search lists the founded guilds before the fixtures' ones; a look-up of a founded guild shows it.
void ShowGuildSearch(Turn& t) {
    json& reply = t.Reply();
    if (!reply.contains("p_guild_list") || !reply["p_guild_list"].is_array())
        return;
    const std::string looked = t.FormText("guild_uid");
    json rows = json::array();
    std::vector<std::string> masters;
    for (const WorldGuild& guild : t.Shared().Guilds()) {
        if (t.path == "api/Guild/Get_p_guild_listEx" && guild.uid != looked)
            continue;
        const json row = GuildRow(t, guild);
        rows.push_back(row);
        masters.push_back(Field(row, "guild_master_uid"));
    }
    if (t.path == "api/Guild/Get_p_guild_listEx") {
        if (!rows.empty())
            reply["p_guild_list"] = rows;
        return;
    }
    // Newest first.
    std::reverse(rows.begin(), rows.end());
    std::reverse(masters.begin(), masters.end());
    reply["p_guild_list"].insert(reply["p_guild_list"].begin(), rows.begin(), rows.end());
    if (reply.contains("p_unit") && reply["p_unit"].is_array()) {
        const json units = Units(t, masters);
        reply["p_unit"].insert(reply["p_unit"].begin(), units.begin(), units.end());
    }
}

// A search for players to invite finds the signed-in players, before the fixtures' residents: by
// account id (the number sent as "guild_uid", with the name "!") or by a part of the nickname. A
// player already in a guild is listed as one who cannot be invited now.
void ShowInvitationSearch(Turn& t) {
    json& reply = t.Reply();
    if (!reply.contains("p_guild_invitation_search") || !reply["p_guild_invitation_search"].is_array())
        return;
    const std::string name = t.FormText("target_player_name");
    const std::string number = t.FormText("guild_uid");
    json rows = json::array();
    std::vector<std::string> found;
    for (Account* other : t.Players().All()) {
        if (other->uid == t.Uid() || other->account_id.empty())
            continue;
        const PlayerCard card = t.Card(other->uid);
        const bool match = name == "!" ? !number.empty() && card.player_id == number
                                       : !name.empty() && card.name.find(name) != std::string::npos;
        if (!match)
            continue;
        rows.push_back({{"target_player_uid", other->uid},
                        {"target_player_id", card.player_id},
                        {"invitation_player_level", card.level},
                        {"invitation_player_name", card.name},
                        {"invitation_one_word", card.oneword},
                        {"connect_datetime", card.connect},
                        {"invite_guild", t.Shared().GuildOf(other->uid) ? "0" : "1"}});
        found.push_back(other->uid);
    }
    json& listed = reply["p_guild_invitation_search"];
    listed.insert(listed.begin(), rows.begin(), rows.end());
    if (reply.contains("p_unit") && reply["p_unit"].is_array()) {
        const json units = Units(t, found);
        reply["p_unit"].insert(reply["p_unit"].begin(), units.begin(), units.end());
    }
}

// The guild boss entries a member made this season.
int64_t AttacksOf(Turn& t, const std::string& uid) {
    if (uid == t.Uid())
        return GuildBossAttacks(t.Player());
    Account* member = t.Players().ByUid(uid);
    return member ? GuildBossAttacks(member->state) : 0;
}

// The guild boss of a founded guild: its members' damage, ranked, and the guild among the guilds.
void ShowGuildBoss(Turn& t) {
    json& reply = t.Reply();
    const auto guild = PlayersGuild(t);
    if (!guild || !reply.is_object())
        return;
    std::vector<std::pair<std::string, int64_t>> dealt(guild->damage.begin(), guild->damage.end());
    std::stable_sort(dealt.begin(), dealt.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    int64_t total = 0;
    json rows = json::array();
    for (const auto& [uid, value] : dealt) {
        total += value;
        const std::string& member = uid;
        const auto kills = std::count_if(guild->kills.begin(), guild->kills.end(),
                                         [&](const WorldGuild::Kill& kill) { return kill.uid == member; });
        rows.push_back({{"player_uid", uid},
                        {"guild_uid", guild->uid},
                        {"attack_value_all", std::to_string(value)},
                        {"season", "1"},
                        {"kill_count", std::to_string(kills)},
                        {"attack_count", std::to_string(AttacksOf(t, uid))}});
    }
    SetList(reply, "p_guild_boss_attack_all", rows);
    if (reply.contains("p_guild_boss") && reply["p_guild_boss"].is_array()) {
        for (json& boss : reply["p_guild_boss"]) {
            boss["guild_uid"] = guild->uid;
            boss["remain_hp"] = std::to_string(std::max<int64_t>(0, Number(boss, "max_hp") - total));
            if (!guild->kills.empty())
                boss["boss_kill_time"] = TimeText(guild->kills.back().at_ms, false).substr(0, 19);
        }
    }
    const json row = GuildRow(t, *guild);
    json mine = {{"guild_uid", guild->uid},
                 {"value", std::to_string(total)},
                 {"season", "1"},
                 {"guild_master_main_unit_origin_id", Field(row, "guild_master_main_unit_origin_id")},
                 {"guild_master_main_unit_link", "0"},
                 {"guild_name", Field(row, "guild_name")}};
    // The guild takes its place among the others by its damage.
    if (reply.contains("p_guild_gve_value_100") && reply["p_guild_gve_value_100"].is_array()) {
        json& top = reply["p_guild_gve_value_100"];
        top.push_back(mine);
        std::stable_sort(top.begin(), top.end(), [](const json& a, const json& b) {
            return Number(a, "value") > Number(b, "value");
        });
        for (size_t i = 0; i < top.size(); ++i) {
            top[i]["ranking"] = std::to_string(i + 1);
            if (Field(top[i], "guild_uid") == guild->uid)
                mine["ranking"] = top[i]["ranking"];
        }
    }
    SetList(reply, "p_guild_gve_value_my", json::array({mine}));
}

// A deleted refusal notice is no longer listed.
void ShowRefusalNotices(Turn& t) {
    json& reply = t.Reply();
    if (!reply.contains("p_guild_request") || !reply["p_guild_request"].is_array())
        return;
    json kept = json::array();
    for (const json& row : reply["p_guild_request"]) {
        if (!t.Player().Marked(NoticeMark(Field(row, "request_refuse_id"))))
            kept.push_back(row);
    }
    reply["p_guild_request"] = std::move(kept);
}

const View kGuildViews[] = {
    {"api/Guild/Get_p_guild_request_refuseEx", ShowRefusalNotices},
    {"api/Guild/GetGuildDataEX", ShowGuild},
    {"api/Guild/Get_my_p_guild_listEx", ShowGuild},
    {"api/Guild/Get_p_guild_memberEx", ShowGuild},
    {"api/Guild/Get_p_guild_requestEx", ShowGuild},
    {"api/Guild/Get_my_p_guild_requestEx", ShowGuild},
    {"api/Guild/Get_p_guild_invitationEx", ShowGuild},
    {"api/Guild/Get_my_p_guild_invitationEx", ShowGuild},
    {"api/Guild/RequestAccept_p_guildEx", ShowGuild},
    {"api/Guild/Guild_Master_SuccessionEx", ShowGuild},
    {"api/Guild/Guild_Second_AppointmentEx", ShowGuild},
    {"api/Guild/Guild_Second_FireEx", ShowGuild},
    {"api/Guild/Modify_p_guild_notice", ShowGuild},
    {"api/Guild/GuildAttendanceEx", ShowGuild},
    {"api/MainScene/ServerCommunicationIntegrationEX", ShowGuild},
    // The start's guild row: the chat joins its guild's channel as it connects.
    {"api/Common/StartSceneDataEX", ShowGuild},
    {"api/Guild/Search_p_guildEx", ShowGuildSearch},
    {"api/Guild/Get_p_guild_listEx", ShowGuildSearch},
    {"api/Guild/GetGuildBossDataEX", ShowGuildBoss},
    {"api/Guild/InvitationSearch_p_guildEx", ShowInvitationSearch},
};

}  // namespace

std::optional<std::string> GuildOfPlayer(Turn& t) {
    const auto place = PlaceOf(t);
    return place ? std::optional<std::string>(place->guild_uid) : std::nullopt;
}

std::span<const Rule> GuildRules() {
    return kGuildRules;
}

std::span<const View> GuildViews() {
    return kGuildViews;
}

}  // namespace devserver
