// The guild's attendance on the run's player: once a day, in the player's own guild only, the
// attendance's rewards to the player and its experience to the guild, whose level follows the guild
// level table.
#include "devserver/Turn.h"

namespace devserver {

namespace {

std::string AttendanceMark(Turn& t) {
    return "guild attendance " + t.Uid() + " " + TimeText(t.now, true).substr(0, 10);
}

// Only the player's own guild is attended (-2: no longer a member); taken today: already attended (-1).
std::optional<std::string> AttendedToday(Turn& t) {
    const auto guild = GuildOfPlayer(t);
    if (!guild || *guild != t.FormText("_guild_uid"))
        return "guild_m2";
    return t.Player().Marked(AttendanceMark(t)) ? std::optional<std::string>("again") : std::nullopt;
}

// The player's guild as the guild list shows it now: a founded guild's row, else the fixtures'.
json GuildRow(Turn& t) {
    if (const auto founded = t.Shared().Guild(t.FormText("_guild_uid")))
        return founded->row;
    try {
        const std::vector<std::string> member = {"in_guild"};
        const auto reply =
            FixtureStore(t.Fixtures(), t.Documents())
                .Reply("api/Guild/Get_my_p_guild_listEx", member, {{"player_uid", t.Uid()}}, t.now);
        if (!reply || !reply->contains("p_guild_list") || !(*reply)["p_guild_list"].is_array())
            return nullptr;
        json rows = (*reply)["p_guild_list"];
        t.Player().Show(kGuilds, "", rows, false);
        for (const json& row : rows) {
            if (Field(row, "guild_uid") == t.FormText("_guild_uid"))
                return row;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "devserver: the guild list cannot be read: %s\n", e.what());
    }
    return nullptr;
}

void Attend(Turn& t) {
    t.Player().Mark(AttendanceMark(t));
    json rewards = json::array();
    int64_t experience = 0;
    for (const json& row : t.Master("r_guild_get_exp")) {
        experience += Number(row, "get_guild_exp");
        for (int i = 1; i <= 5; ++i) {
            const std::string reward = "reward" + std::to_string(i);
            const int64_t item = Number(row, reward.c_str());
            const int64_t count = Number(row, (reward + "_count").c_str());
            if (item <= 0 || count <= 0)
                continue;
            t.Grant(item, count);
            rewards.push_back({{"reward_id", std::to_string(item)}, {"reawrd_count", std::to_string(count)}});
        }
    }
    t.Reply()["reward"] = std::move(rewards);
    json guild = GuildRow(t);
    if (guild.is_null())
        return;
    const int64_t exp = Number(guild, "guild_exp") + experience;
    // The level is the highest whose total experience the guild has reached.
    int64_t level = Number(guild, "guild_level", 1);
    for (const json& row : t.Master("r_guild_level")) {
        if (exp >= Number(row, "need_guild_exp"))
            level = std::max(level, Number(row, "guild_level"));
    }
    const json changed = {{"guild_uid", Field(guild, "guild_uid")},
                          {"guild_exp", std::to_string(exp)},
                          {"guild_level", std::to_string(level)}};
    if (!t.Shared().ChangeGuild(Field(guild, "guild_uid"),
                                [&](WorldGuild& founded) { founded.row.update(changed); }))
        t.Write(kGuilds, changed, false);
    guild.update(changed);
    t.Reply()["p_guild_list"] = json::array({std::move(guild)});
}

const Rule kGuildAttendanceRules[] = {
    {"api/Guild/GuildAttendanceEx", "data", Attend, nullptr, nullptr, AttendedToday},
};

}  // namespace

std::span<const Rule> GuildAttendanceRules() {
    return kGuildAttendanceRules;
}

}  // namespace devserver
