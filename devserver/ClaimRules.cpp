// The one-time rewards on the run's player: daily missions, achievements, event quests, attendance,
// continent stars and side-story rewards, each granted once and marked in the player's own rows, which
// the loads list.
#include "boot/RowReader.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

bool Claimed(const json& row, const char* key, const char* value) {
    return !row.is_null() && Field(row, key) == value;
}

// A daily mission's reward: granted once, then its row reads received.
std::optional<std::string> DailyTaken(Turn& t) {
    if (Claimed(t.Row(kDaily, t.FormText("mission_id")), "get_reward", "1"))
        return "again";
    return std::nullopt;
}

void ClaimDaily(Turn& t, const json& row) {
    const std::string id = Field(row, "mission_id");
    if (const json* mission = t.MasterRow("daily_mission", "mission_id", id))
        t.Grant(Number(*mission, "Reward"), Number(*mission, "Reward_amount"));
    t.Write(kDaily, {{"mission_id", id}, {"get_reward", "1"}}, false);
}

void ClaimDailyMission(Turn& t) {
    const json row = t.Row(kDaily, t.FormText("mission_id"));
    if (!row.is_null())
        ClaimDaily(t, row);
}

// The daily missions' claim-all (type 0) takes every mission done and not yet received. The
// achievement groups' claim-all (types 1 to 4) is answered as its fixture lists, once.
bool DailyReady(Turn& t, const json& row) {
    const json* mission = t.MasterRow("daily_mission", "mission_id", Field(row, "mission_id"));
    return mission && Number(row, "get_reward") == 0 &&
           Number(row, "achieve_count") >= Number(*mission, "Mission_Clear_Count");
}

std::optional<std::string> NothingToClaim(Turn& t) {
    if (t.FormNumber("mission_type") >= 1)
        return t.Player().Marked(ClaimMark(t.path, t.form)) ? std::optional<std::string>("again")
                                                            : std::nullopt;
    for (const json& row : t.Rows(kDaily)) {
        if (DailyReady(t, row))
            return std::nullopt;
    }
    return "again";
}

bool RewardListReads(Turn& t) {
    const json& reply = t.Reply();
    if (!reply.is_object() || !reply.contains("reward") || !reply["reward"].is_array())
        return false;
    for (const json& row : reply["reward"]) {
        int64_t value = 0;
        if (!rows::ParseLong(Field(row, "reward_id"), value) ||
            !rows::ParseLong(Field(row, "reward_amount"), value))
            return false;
    }
    return true;
}

void ClaimAll(Turn& t) {
    if (t.FormNumber("mission_type") >= 1) {
        t.Player().Mark(ClaimMark(t.path, t.form));
        for (const json& row : t.Reply()["reward"])
            t.Grant(Number(row, "reward_id"), Number(row, "reward_amount"));
        return;
    }
    json rewards = json::array();
    for (const json& row : t.Rows(kDaily)) {
        if (!DailyReady(t, row))
            continue;
        if (const json* mission = t.MasterRow("daily_mission", "mission_id", Field(row, "mission_id")))
            rewards.push_back({{"reward_id", Field(*mission, "Reward")},
                               {"reward_amount", Field(*mission, "Reward_amount")}});
        ClaimDaily(t, row);
    }
    t.Reply()["reward"] = std::move(rewards);
}

// An achievement's reward (the quest page's rank-up rewards among them): granted once, then its row
// reads received, a row of its own when the player's rows had none.
std::optional<std::string> AchievementTaken(Turn& t) {
    if (Claimed(t.Row(kAchieve, t.FormText("achieve_id")), "get_reward", "1"))
        return "again";
    return std::nullopt;
}

void ClaimAchievement(Turn& t) {
    const std::string id = t.FormText("achieve_id");
    const json* achieve = t.MasterRow("r_achieve", "achieve_id", id);
    if (achieve)
        t.Grant(Number(*achieve, "reward"), Number(*achieve, "reward_amount"));
    const json row = t.Row(kAchieve, id);
    json claimed = {{"achieve_kind", row.is_null() ? (achieve ? Field(*achieve, "achieve_kind") : "0")
                                                   : Field(row, "achieve_kind")},
                    {"achieve_id", id},
                    {"get_reward", "1"}};
    t.Write(kAchieve, claimed, true);
}

// An event quest's reward: a quest ready to claim (1) is received (2) once.
std::optional<std::string> EventTaken(Turn& t) {
    if (Claimed(t.Row(kEvents, t.FormText("event_quest_id")), "get_reward", "2"))
        return "again";
    return std::nullopt;
}

void ClaimEvent(Turn& t) {
    const std::string id = t.FormText("event_quest_id");
    if (const json* quest = t.MasterRow("data97", "event_quest_id", id)) {
        for (int i = 1; i <= 5; ++i) {
            const std::string reward = "reward" + std::to_string(i);
            t.Grant(Number(*quest, reward.c_str()), Number(*quest, (reward + "_count").c_str()));
        }
    }
    if (!t.Row(kEvents, id).is_null())
        t.Write(kEvents,
                {{"event_quest_id", id}, {"get_reward", "2"}, {"get_reward_time", TimeText(t.now, true)}},
                false);
}

// The day's attendance reward: the day's row of the attendance table, once a day.
std::optional<std::string> AttendanceTaken(Turn& t) {
    const json rows = t.Rows(kAttendance);
    if (!rows.empty() && Claimed(rows.front(), "receiveGoods", "1"))
        return "again";
    return std::nullopt;
}

void ClaimAttendance(Turn& t) {
    const json rows = t.Rows(kAttendance);
    const std::string day = rows.empty() ? std::string() : Field(rows.front(), "attendance_day");
    if (const json* reward = t.MasterRow("r_attendance", "attendance_day", day))
        t.Grant(Number(*reward, "reward_id"), Number(*reward, "reward_amount"));
    t.Write(kAttendance, {{"receiveGoods", "1"}, {"receiveGoodsDate", TimeText(t.now, true)}}, false);
}

void ClaimEventAttendance(Turn& t) {
    t.Write(kEventAttendance, {{"receiveGoods", "1"}, {"receiveGoodsDate", TimeText(t.now, true)}}, false);
}

// A continent's star reward: its row reads received (1) once claimed.
std::string StarKey(Turn& t) {
    return t.FormText("continent_id") + "|" + t.FormText("star_count");
}

std::optional<std::string> StarsTaken(Turn& t) {
    if (Claimed(t.Row(kStars, StarKey(t)), "state", "1") || t.Player().Marked(ClaimMark(t.path, t.form)))
        return "again";
    return std::nullopt;
}

void ClaimStars(Turn& t) {
    t.Player().Mark(ClaimMark(t.path, t.form));
    for (const json& reward : t.Master("r_star_reward")) {
        if (Field(reward, "continent_id") == t.FormText("continent_id") &&
            Field(reward, "reward_star_count") == t.FormText("star_count")) {
            const int64_t item = Number(reward, "reward_id");
            // An equipment reward comes as a row of the reply's own; items and currencies are granted.
            if (CurrencyField(item) || t.MasterRow("r_main_inventory_item", "item_id", std::to_string(item)))
                t.Grant(item, Number(reward, "reward_amount"));
        }
    }
    // Pieces and units the reward brings come as the reply's rows: the player holds them from now on.
    for (const auto& [list, table] : {std::pair{"p_equip", &kEquips}, std::pair{"p_unit", &kUnits}}) {
        if (const auto rows = t.Reply().find(list); rows != t.Reply().end() && rows->is_array()) {
            for (const json& row : *rows)
                t.Write(*table, row, true);
        }
    }
    if (!t.Row(kStars, StarKey(t)).is_null())
        t.Write(kStars,
                {{"continent_id", t.FormText("continent_id")},
                 {"reward_star_count", t.FormText("star_count")},
                 {"state", "1"}},
                false);
}

// A side story's reward: taken once, and its area's row says so.
std::optional<std::string> SubStoryTaken(Turn& t) {
    return t.Player().Marked(ClaimMark(t.path, t.form)) ? std::optional<std::string>("again") : std::nullopt;
}

void ClaimSubStory(Turn& t) {
    t.Player().Mark(ClaimMark(t.path, t.form));
    const json* story = t.MasterRow("r_sub_story", "story_id", t.FormText("story_id"));
    if (story && !t.Row(kAreas, Field(*story, "area_id")).is_null())
        t.Write(kAreas, {{"area_id", Field(*story, "area_id")}, {"sub_story_reward", "1"}}, false);
}

const Rule kClaimRules[] = {
    {"api/DailyMission/GetMissionRewardEX", "data", ClaimDailyMission, DailyTaken},
    {"api/DailyMission/GetMissionRewardAllEX", nullptr, ClaimAll, NothingToClaim, RewardListReads},
    {"api/Mission/GetAchieveRewardEX", "data", ClaimAchievement, AchievementTaken},
    {"api/Event/GetEventRewardEX", "rt", ClaimEvent, EventTaken},
    {"api/Common/Get_Attendance_RewardEX", "data1", ClaimAttendance, AttendanceTaken},
    {"api/Common/Get_Event_Attendance_RewardEX", "data1", ClaimEventAttendance},
    {"api/Mission/GetStarRewardEX", "data", ClaimStars, StarsTaken},
    {"api/StoryBook/Check_sub_story_rewardEx", "data", ClaimSubStory, SubStoryTaken},
};

}  // namespace

std::string ClaimMark(const std::string& path, const json& form) {
    return "claim " + path + "\n" + form.dump();
}

std::span<const Rule> ClaimRules() {
    return kClaimRules;
}

}  // namespace devserver
