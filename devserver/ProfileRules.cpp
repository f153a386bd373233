// Profiles as the players see each other, from each player's own data: another's account and chat
// profile (a player's own account, a resident's of the fixtures), the player's black list and main
// unit set.
#include <limits>
#include <set>

#include "devserver/Turn.h"

namespace devserver {

namespace {

// At most this many players on a black list, as the black list panel counts them.
constexpr size_t kBlackListSize = 50;

// The black list's rows, and the representative units of the players on it.
json BlackRows(Turn& t) {
    return t.Rows(kBlackList);
}

json BlackUnits(Turn& t, const json& rows) {
    json units = json::array();
    for (const json& row : rows) {
        const PlayerCard card = t.Card(Field(row, "player_uid"));
        if (card.unit.is_object())
            units.push_back(card.unit);
    }
    return units;
}

std::optional<std::string> CannotBlock(Turn& t) {
    const std::string black = t.FormText("black_uid");
    if (black.empty() || black == t.Uid() || !t.Card(black).known)
        return "error";
    const json rows = BlackRows(t);
    if (Find(rows, "player_uid", black) == nullptr && rows.size() >= kBlackListSize)
        return "error";
    return std::nullopt;
}

void Block(Turn& t) {
    const PlayerCard card = t.Card(t.FormText("black_uid"));
    if (t.Row(kBlackList, card.uid).is_null()) {
        t.Write(kBlackList,
                {{"player_uid", card.uid},
                 {"rank", card.level},
                 {"player_name", card.name},
                 {"connect_time", card.connect},
                 {"black_time", TimeText(t.now, false)}},
                true);
    }
    const json rows = BlackRows(t);
    t.Reply()["p_black_list"] = rows;
    t.Reply()["p_unit_list"] = BlackUnits(t, rows);
}

std::optional<std::string> NotBlocked(Turn& t) {
    return t.Row(kBlackList, t.FormText("black_uid")).is_null() ? std::optional<std::string>("error")
                                                                : std::nullopt;
}

void Unblock(Turn& t) {
    t.Remove(kBlackList, t.FormText("black_uid"));
}

// The main units: five uids, each a whole number (0 for none) and a unit the player holds, at least one
// named, none twice (-1).
std::optional<std::string> MainUnitsRefused(Turn& t) {
    std::set<int64_t> named;
    for (int i = 1; i <= 5; ++i) {
        const std::string key = "u" + std::to_string(i) + "u";
        const auto uid = t.FormIn(key.c_str(), 0, std::numeric_limits<int32_t>::max());
        if (!uid)
            return "error";
        if (*uid == 0)
            continue;
        if (!named.insert(*uid).second || t.Row(kUnits, std::to_string(*uid)).is_null())
            return "error";
    }
    return named.empty() ? std::optional<std::string>("error") : std::nullopt;
}

void SetMainUnits(Turn& t) {
    json row = json::object();
    int place = 1;
    for (const char* key : {"u1u", "u2u", "u3u", "u4u", "u5u"}) {
        const std::string uid = t.FormText(key);
        row["unit" + std::to_string(place++) + "_uid"] = uid.empty() ? "0" : uid;
    }
    t.Write(kMainUnit, row, false);
}

// Another player's row as a profile shows it: the row keeps its shape (every key the client's reader
// takes), its profile fields are the player's (or, for what a card does not hold, the fixture's), and
// nothing of the account goes with it: every other number reads 0, the account id and the birthday are empty,
// and the other texts (times) stay as the fixture gives them.
void ProfileOnly(json& row, const PlayerCard& card) {
    // The profile popups also show how many units and areas the player has.
    static const std::set<std::string> kProfile = {"player_id",      "player_nickName", "player_level",
                                                   "player_oneword", "player_aboutme",  "unit_count",
                                                   "area_count"};
    if (!row.is_object())
        return;
    for (auto& [key, value] : row.items()) {
        int64_t number = 0;
        if (!kProfile.contains(key) && rows::ParseLong(Text(value), number))
            value = "0";
    }
    for (const char* key : {"account_id", "player_birthday"}) {
        if (row.contains(key))
            row[key] = "";
    }
    if (!card.known)
        return;
    row["player_id"] = card.player_id;
    row["player_nickName"] = card.name;
    row["player_level"] = card.level;
    row["player_aboutme"] = card.aboutme;
    row["player_oneword"] = card.oneword;
}

// Another's account: the profile of a player or of a resident of the fixtures, in the shape of the
// fixture's row.
void OthersAccount(Turn& t) {
    json& reply = t.Reply();
    if (!reply.contains("UserData") || !reply["UserData"].is_array() || reply["UserData"].empty())
        return;
    const PlayerCard card = t.Card(t.FormText("pi"));
    for (json& row : reply["UserData"])
        ProfileOnly(row, card);
}

// A chat line's sender: the profile with the representative unit, and the guild.
void ChatProfile(Turn& t) {
    json& reply = t.Reply();
    if (!reply.contains("p_chat_profile") || !reply["p_chat_profile"].is_array() ||
        reply["p_chat_profile"].empty())
        return;
    const PlayerCard card = t.Card(t.FormText("player_uid"));
    for (json& row : reply["p_chat_profile"])
        ProfileOnly(row, card);
    if (!card.known)
        return;
    json& row = reply["p_chat_profile"].front();
    if (!card.unit_id.empty())
        row["unit_id"] = card.unit_id;
    if (card.unit.is_object()) {
        row["unit_link"] = Field(card.unit, "link").empty() ? "0" : Field(card.unit, "link");
        row["unit_rare"] = Field(card.unit, "rare_type");
        row["unit_branch"] = Field(card.unit, "branch");
    }
    if (card.guild_uid.empty() || card.guild_uid == "0")
        reply["p_chat_guild"] = json::array();
    else
        reply["p_chat_guild"] =
            json::array({{{"guild_uid", card.guild_uid}, {"guild_name", card.guild_name}}});
}

// The black list wherever a reply lists it: the player's own, with its players' units.
void BlackList(Turn& t) {
    json& reply = t.Reply();
    if (!reply.contains("p_black_list"))
        return;
    const json rows = BlackRows(t);
    reply["p_black_list"] = rows;
    if (reply.contains("p_unit_list"))
        reply["p_unit_list"] = BlackUnits(t, rows);
}

const Rule kProfileRules[] = {
    {"api/Chat/AddBlackListEx", "data", Block, nullptr, nullptr, CannotBlock},
    {"api/Chat/RemoveBlackListEx", "data", Unblock, nullptr, nullptr, NotBlocked},
    {"api/Common/change_p_main_unitEX", "data", SetMainUnits, nullptr, nullptr, MainUnitsRefused},
};

const View kProfileViews[] = {
    {"api/Common/getUserDataEX", OthersAccount},
    {"api/Chat/Get_p_chat_infoEx", ChatProfile},
    {"api/Chat/Get_p_black_listEx", BlackList},
    {"api/Common/StartSceneDataEX", BlackList},
};

}  // namespace

std::span<const Rule> ProfileRules() {
    return kProfileRules;
}

std::span<const View> ProfileViews() {
    return kProfileViews;
}

}  // namespace devserver
