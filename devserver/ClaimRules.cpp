// The one-time rewards on the run's player: daily missions, achievements, event quests, attendance,
// continent stars, side-story and character-story rewards. Each is granted only when it is due (the
// player's own row, its progress reached) and once, marked in the player's own rows, which the loads
// list, and by what it grants (the reward's id, the day), never by the form it came with.
#include <algorithm>
#include <limits>

#include "boot/RowReader.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

bool Claimed(const json& row, const char* key, const char* value) {
    return !row.is_null() && Field(row, key) == value;
}

std::string Today(Turn& t) {
    return TimeText(t.now, true).substr(0, 10);
}

// --- Daily missions ---

const json* DailyMission(Turn& t, const std::string& id) {
    return t.MasterRow("daily_mission", "mission_id", id);
}

// Done (its count reached) and not yet received.
bool DailyReady(Turn& t, const json& row) {
    const json* mission = DailyMission(t, Field(row, "mission_id"));
    return mission && Number(row, "get_reward") == 0 &&
           Number(row, "achieve_count") >= Number(*mission, "Mission_Clear_Count");
}

// A mission the player has no row of, or not yet done (-1); received before (-1, its `again`).
std::optional<std::string> DailyNotDue(Turn& t) {
    const json row = t.Row(kDaily, t.FormText("mission_id"));
    if (row.is_null() || !DailyMission(t, t.FormText("mission_id")))
        return "error";
    if (Claimed(row, "get_reward", "1"))
        return "again";
    return DailyReady(t, row) ? std::nullopt : std::optional<std::string>("error");
}

void ClaimDaily(Turn& t, const json& row) {
    const std::string id = Field(row, "mission_id");
    if (const json* mission = DailyMission(t, id))
        t.Grant(Number(*mission, "Reward"), Number(*mission, "Reward_amount"));
    t.Write(kDaily, {{"mission_id", id}, {"get_reward", "1"}}, false);
}

void ClaimDailyMission(Turn& t) {
    const json row = t.Row(kDaily, t.FormText("mission_id"));
    if (!row.is_null())
        ClaimDaily(t, row);
}

// --- Achievements ---

// The progress of an achievement kind, from the player's counters, units and account.
int64_t Progress(Turn& t, int64_t kind) {
    static const std::map<int64_t, const char*> counters = {{101, "kill_monster"},
                                                            {102, "count_clear_stage"},
                                                            {103, "last_clear_n"},
                                                            {104, "last_clear_h"},
                                                            {107, "count_clear_searchmode"},
                                                            {108, "count_supply"},
                                                            {109, "count_simul"},
                                                            {110, "count_lib"},
                                                            {111, "count_arena_rank"},
                                                            {114, "count_explore"},
                                                            {118, "count_dungeon"},
                                                            {122, "count_arena_rank"},
                                                            {201, "count_get_equip"},
                                                            {205, "get_gold"},
                                                            {301, "used_capsule"},
                                                            {302, "used_gold"},
                                                            {303, "used_dia"},
                                                            {304, "item_gacha"},
                                                            {305, "count_unit_enhance"}};
    if (kind == 401) {
        const json account = t.Rows(kAccount);
        return account.empty() ? 0 : Number(account.front(), "player_level");
    }
    if (kind == 203)
        return static_cast<int64_t>(t.Rows(kUnits).size());
    const auto counter = counters.find(kind);
    if (counter == counters.end())
        return 0;
    const json rows = t.Rows(kAchieveCounters);
    return rows.empty() ? 0 : Number(rows.back(), counter->second);
}

const json* Achievement(Turn& t) {
    return t.MasterRow("r_achieve", "achieve_id", t.FormText("achieve_id"));
}

// An achievement the player has no row of (the rank-up rewards of the player's level excepted), or
// whose progress has not reached its count (-2); received before (-1, its `again`).
std::optional<std::string> AchievementNotDue(Turn& t) {
    const json* achieve = Achievement(t);
    if (!achieve)
        return "error";
    const json row = t.Row(kAchieve, t.FormText("achieve_id"));
    const int64_t kind = Number(*achieve, "achieve_kind");
    if (Claimed(row, "get_reward", "1") || t.Player().Marked("achievement " + t.FormText("achieve_id")))
        return "again";
    if ((row.is_null() && kind != 401) || Progress(t, kind) < Number(*achieve, "clear_count"))
        return "error";
    return std::nullopt;
}

void ClaimAchievement(Turn& t) {
    const json* achieve = Achievement(t);
    if (!achieve)
        return;
    const std::string id = t.FormText("achieve_id");
    t.Player().Mark("achievement " + id);
    t.Grant(Number(*achieve, "reward"), Number(*achieve, "reward_amount"));
    const json row = t.Row(kAchieve, id);
    json claimed = {
        {"achieve_kind", row.is_null() ? Field(*achieve, "achieve_kind") : Field(row, "achieve_kind")},
        {"achieve_id", id},
        {"get_reward", "1"}};
    t.Write(kAchieve, claimed, true);
}

// The claim-all: the daily missions (type 0) take every mission done and not yet received; an
// achievement group (1 to 4) every achievement of its kinds (the hundreds digit) that is due.
std::vector<json> AchievementsDue(Turn& t, int64_t group) {
    std::vector<json> due;
    for (const json& row : t.Rows(kAchieve)) {
        const json* achieve = t.MasterRow("r_achieve", "achieve_id", Field(row, "achieve_id"));
        if (!achieve || Number(*achieve, "achieve_kind") / 100 != group || Number(row, "get_reward") != 0)
            continue;
        if (Progress(t, Number(*achieve, "achieve_kind")) >= Number(*achieve, "clear_count"))
            due.push_back(*achieve);
    }
    return due;
}

std::optional<std::string> NothingToClaim(Turn& t) {
    const auto type = t.FormIn("mission_type", 0, 4);
    if (!type)
        return "again";
    if (*type >= 1)
        return AchievementsDue(t, *type).empty() ? std::optional<std::string>("again") : std::nullopt;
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
    json rewards = json::array();
    const int64_t type = t.FormIn("mission_type", 0, 4).value_or(0);
    if (type >= 1) {
        for (const json& achieve : AchievementsDue(t, type)) {
            const std::string id = Field(achieve, "achieve_id");
            t.Player().Mark("achievement " + id);
            t.Grant(Number(achieve, "reward"), Number(achieve, "reward_amount"));
            t.Write(kAchieve, {{"achieve_id", id}, {"get_reward", "1"}}, false);
            rewards.push_back({{"reward_id", Field(achieve, "reward")},
                               {"reward_amount", Field(achieve, "reward_amount")}});
        }
        t.Reply()["reward"] = std::move(rewards);
        return;
    }
    for (const json& row : t.Rows(kDaily)) {
        if (!DailyReady(t, row))
            continue;
        if (const json* mission = DailyMission(t, Field(row, "mission_id")))
            rewards.push_back({{"reward_id", Field(*mission, "Reward")},
                               {"reward_amount", Field(*mission, "Reward_amount")}});
        ClaimDaily(t, row);
    }
    t.Reply()["reward"] = std::move(rewards);
}

// --- Event quests ---

// A quest the player has no row of, or whose count is not reached (-2); received before (-1).
std::optional<std::string> EventNotDue(Turn& t) {
    const json row = t.Row(kEvents, t.FormText("event_quest_id"));
    if (row.is_null() || !t.MasterRow("data97", "event_quest_id", t.FormText("event_quest_id")))
        return "error";
    if (Claimed(row, "get_reward", "2"))
        return "again";
    if (Number(row, "cur_cnt") < Number(row, "target_cnt"))
        return "error";
    return std::nullopt;
}

void ClaimEvent(Turn& t) {
    const std::string id = t.FormText("event_quest_id");
    if (t.Row(kEvents, id).is_null())
        return;
    if (const json* quest = t.MasterRow("data97", "event_quest_id", id)) {
        for (int i = 1; i <= 5; ++i) {
            const std::string reward = "reward" + std::to_string(i);
            t.Grant(Number(*quest, reward.c_str()), Number(*quest, (reward + "_count").c_str()));
        }
    }
    t.Write(kEvents,
            {{"event_quest_id", id}, {"get_reward", "2"}, {"get_reward_time", TimeText(t.now, true)}}, false);
}

// The event exchange of points (860008): its first three rewards cost their count in held points,
// the last three need that many points earned in all; each is taken once and comes by mail.
constexpr int64_t kHeldPoints = 710302;
constexpr int64_t kEarnedPoints = 710303;
constexpr int64_t kPointEvent = 860008;

const json* ExchangeQuest(Turn& t) {
    const json* quest = t.MasterRow("data97", "event_quest_id", t.FormText("event_quest_id"));
    return quest && Number(*quest, "event_id") == kPointEvent ? quest : nullptr;
}

bool Spends(const json& quest) {
    return Number(quest, "event_quest_id") % 100 <= 4;
}

// A quest of no point exchange (-1), taken before, or its points not held (-1).
std::optional<std::string> CannotExchangePoints(Turn& t) {
    const json* quest = ExchangeQuest(t);
    if (!quest || t.Player().Marked("point exchange " + t.FormText("event_quest_id")) ||
        Claimed(t.Row(kEvents, t.FormText("event_quest_id")), "get_reward", "2"))
        return "error";
    const int64_t need = Number(*quest, "target_cnt");
    if (!t.Holds(Spends(*quest) ? kHeldPoints : kEarnedPoints, need))
        return "error";
    return std::nullopt;
}

bool ExchangeRead(Turn& t) {
    const auto rows = t.Reply().find("rt");
    return rows != t.Reply().end() && rows->is_array() && !rows->empty() && Field(rows->back(), "rt") == "1";
}

// The points are spent (or only counted), the reward sent to the mailbox, the quest marked taken;
// the reply's rows are the points and the quest as they now stand.
void ExchangePoints(Turn& t) {
    const json* quest = ExchangeQuest(t);
    if (!quest)
        return;
    const std::string id = Field(*quest, "event_quest_id");
    t.Player().Mark("point exchange " + id);
    if (Spends(*quest))
        t.Spend(kHeldPoints, Number(*quest, "target_cnt"));
    const std::string mail = std::to_string(t.Player().NextNumber(kMail.name, 9000));
    t.Write(kMail,
            {{"mail_uid", mail},
             {"sender", "GM"},
             {"is_opened", "0"},
             {"mail_type", "1"},
             {"mail_title", Field(*quest, "event_quest_name")},
             {"mail_txt", ""},
             {"end_time", TimeText(t.now + 30LL * 86'400'000, false)}},
            true);
    t.Write(kMailGifts,
            {{"mail_uid", mail},
             {"reward_type", "0"},
             {"reward_id", Field(*quest, "reward1")},
             {"reward_amound", Field(*quest, "reward1_count")}},
            true);
    json row = t.Row(kEvents, id);
    if (!row.is_null()) {
        t.Write(kEvents, {{"event_quest_id", id}, {"get_reward", "2"}}, false);
        row = t.Row(kEvents, id);
    }
    json items = json::array();
    for (const int64_t item : {kHeldPoints, kEarnedPoints}) {
        if (json held = t.Row(kItems, std::to_string(item)); !held.is_null())
            items.push_back(std::move(held));
    }
    t.Reply()["p_main_inventory_item"] = std::move(items);
    t.Reply()["p_event"] = row.is_null() ? json::array() : json::array({row});
}

// The coupon of the rank event (860002): only to a player who has received its reward.
constexpr const char* kCouponQuest = "86000201";

std::optional<std::string> NoCoupon(Turn& t) {
    return Claimed(t.Row(kEvents, kCouponQuest), "get_reward", "2") ? std::nullopt
                                                                    : std::optional<std::string>("error");
}

bool CouponRead(Turn&) {
    return true;
}

void HandCoupon(Turn&) {}

// --- Attendance ---

// The day's attendance reward: the day's row of the attendance table, once a day.
std::optional<std::string> AttendanceTaken(Turn& t) {
    const json rows = t.Rows(kAttendance);
    if ((!rows.empty() && Claimed(rows.front(), "receiveGoods", "1")) ||
        t.Player().Marked("attendance " + Today(t)))
        return "again";
    return std::nullopt;
}

void ClaimAttendance(Turn& t) {
    t.Player().Mark("attendance " + Today(t));
    const json rows = t.Rows(kAttendance);
    const std::string day = rows.empty() ? std::string() : Field(rows.front(), "attendance_day");
    if (const json* reward = t.MasterRow("r_attendance", "attendance_day", day))
        t.Grant(Number(*reward, "reward_id"), Number(*reward, "reward_amount"));
    t.Write(kAttendance, {{"receiveGoods", "1"}, {"receiveGoodsDate", TimeText(t.now, true)}}, false);
}

// The event attendance: once a day, as its row says (0: refused).
std::optional<std::string> EventAttendanceTaken(Turn& t) {
    const json rows = t.Rows(kEventAttendance);
    if ((!rows.empty() && Claimed(rows.front(), "receiveGoods", "1")) ||
        t.Player().Marked("event attendance " + Today(t)))
        return "error";
    return std::nullopt;
}

void ClaimEventAttendance(Turn& t) {
    t.Player().Mark("event attendance " + Today(t));
    t.Write(kEventAttendance, {{"receiveGoods", "1"}, {"receiveGoodsDate", TimeText(t.now, true)}}, false);
}

// --- Continent stars ---

std::string StarMark(Turn& t) {
    return "stars " + t.FormText("continent_id") + "|" + t.FormText("continent_type") + "|" +
           t.FormText("star_count");
}

std::string StarKey(Turn& t) {
    return t.FormText("continent_id") + "|" + t.FormText("star_count");
}

const json* StarReward(Turn& t) {
    for (const json& reward : t.Master("r_star_reward")) {
        if (Field(reward, "continent_id") == t.FormText("continent_id") &&
            Field(reward, "reward_star_count") == t.FormText("star_count") &&
            (t.FormText("continent_type").empty() ||
             Field(reward, "continet_type") == t.FormText("continent_type")))
            return &reward;
    }
    return nullptr;
}

// The stars the player holds in a continent: the missions done of its areas.
int64_t Stars(Turn& t, const std::string& continent) {
    int64_t stars = 0;
    for (const json& area : t.Rows(kAreas)) {
        if (Field(area, "continent_id") != continent)
            continue;
        for (const char* mission : {"mission1", "mission2", "mission3"})
            stars += Number(area, mission) > 0 ? 1 : 0;
    }
    return stars;
}

// An unknown reward or one whose stars the player has not earned (-1); taken before (-1, `again`).
std::optional<std::string> StarsNotDue(Turn& t) {
    if (Claimed(t.Row(kStars, StarKey(t)), "state", "1") || t.Player().Marked(StarMark(t)))
        return "again";
    const json* reward = StarReward(t);
    if (!reward || Stars(t, t.FormText("continent_id")) < Number(*reward, "reward_star_count"))
        return "error";
    return std::nullopt;
}

void ClaimStars(Turn& t) {
    const json* reward = StarReward(t);
    if (!reward)
        return;
    t.Player().Mark(StarMark(t));
    const int64_t item = Number(*reward, "reward_id");
    // An equipment reward comes as a row of the reply's own; items and currencies are granted.
    if (CurrencyField(item) || t.MasterRow("r_main_inventory_item", "item_id", std::to_string(item)))
        t.Grant(item, Number(*reward, "reward_amount"));
    // A unit the reward names joins the player's units, as the reply's row.
    if (const json* master = t.MasterRow("data1", "unit_id", std::to_string(item))) {
        const json units = t.Rows(kUnits);
        json unit = NewUnit(t, units.empty() ? json::object() : units.front(), std::to_string(item),
                            t.Highest(units, "unit_uid") + 1);
        unit["origin_id"] = Field(*master, "origin_id");
        unit["rare_type"] = unit["birth_rare_type"] = Field(*master, "rare_type");
        unit["name"] = Field(*master, "name");
        for (const char* key : {"skill_1_id", "skill_2_id", "skill_3_id"})
            unit[key] = Field(*master, key);
        t.Reply()["p_unit"] = json::array({std::move(unit)});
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

// --- Stories ---

// A side story's reward: its story known and its area's row the player's, taken once.
std::optional<std::string> SubStoryNotDue(Turn& t) {
    const json* story = t.MasterRow("r_sub_story", "story_id", t.FormText("story_id"));
    if (!story)
        return "error";
    const json area = t.Row(kAreas, Field(*story, "area_id"));
    if (t.Player().Marked("sub story " + Field(*story, "story_id")) || Claimed(area, "sub_story_reward", "1"))
        return "again";
    return area.is_null() ? std::optional<std::string>("error") : std::nullopt;
}

void ClaimSubStory(Turn& t) {
    const json* story = t.MasterRow("r_sub_story", "story_id", t.FormText("story_id"));
    if (!story)
        return;
    t.Player().Mark("sub story " + Field(*story, "story_id"));
    if (!t.Row(kAreas, Field(*story, "area_id")).is_null())
        t.Write(kAreas, {{"area_id", Field(*story, "area_id")}, {"sub_story_reward", "1"}}, false);
}

// A character story's episode reward: once an episode.
std::optional<std::string> CharacterStoryNotDue(Turn& t) {
    if (!t.FormIn("story_id", 1, std::numeric_limits<int32_t>::max()))
        return "error";
    return t.Player().Marked("character story " + t.FormText("story_id"))
               ? std::optional<std::string>("again")
               : std::nullopt;
}

// A player's episode row as the master data lists the episode, not yet paid.
json EpisodeRow(Turn& t, const json& master) {
    json row = {{"player_uid", t.Uid()},
                {"unit_story_main_name", ""},
                {"isreward", "0"},
                {"get_date", TimeText(t.now, false).substr(0, 19)}};
    for (const char* key :
         {"unit_story_id", "unit_id", "area_id", "unit_story_reward", "unit_story_reward_count",
          "condition_unit_level", "condition_unit_affinity", "unit_story_dialogue", "unit_story_name_tk"})
        row[key] = Field(master, key);
    return row;
}

// The reply speaks of the episode claimed: its own row, now paid ("p_story"), and the episode its
// completion opens, the same character's next one ("p_character_story"), so neither is told of as
// another.
void ClaimCharacterStory(Turn& t) {
    const std::string id = t.FormText("story_id");
    t.Player().Mark("character story " + id);
    const json* master = t.MasterRow("data99", "unit_story_id", id);
    json paid = t.Row(kCharacterStories, id);
    if (paid.is_null() && master)
        paid = EpisodeRow(t, *master);
    json& reply = t.Reply();
    reply["p_story"] = json::array();
    if (!paid.is_null()) {
        paid["isreward"] = "1";
        reply["p_story"].push_back(std::move(paid));
    }
    reply["p_character_story"] = json::array();
    const json* next =
        master ? t.MasterRow("data99", "unit_story_id", std::to_string(Number(*master, "unit_story_id") + 1))
               : nullptr;
    if (next && Field(*next, "unit_id") == Field(*master, "unit_id"))
        reply["p_character_story"].push_back(EpisodeRow(t, *next));
}

// --- Team collections ---

// The reward steps of a team collection are claimed in order, one a claim, each once its total level
// (the levels of the player's first unit of each member, "origin_id") reaches the step's level. A step
// of reward 2000 is the team's buff, which it turns on.
constexpr int64_t kTeamBuff = 2000;
constexpr int kTeamSteps = 5;

const json* Team(Turn& t) {
    return t.MasterRow("r_team", "team_id", t.FormText("team_id"));
}

int64_t TeamLevel(Turn& t, const json& team) {
    const json units = t.Rows(kUnits);
    int64_t total = 0;
    for (int i = 1; i <= 4; ++i) {
        const std::string member = Field(team, ("unit" + std::to_string(i)).c_str());
        if (member.empty() || member == "0")
            continue;
        if (const json* unit = Find(units, "origin_id", member))
            total += std::clamp<int64_t>(Number(*unit, "unit_level"), 0, std::numeric_limits<int32_t>::max());
    }
    return total;
}

int64_t TeamClaimed(Turn& t, const json& team) {
    const json row = t.Row(kTeams, Field(team, "team_id"));
    return row.is_null() ? 0 : Number(row, "reward_amount");
}

// The step a claim takes now, [first, end): the first not claimed, when it is reached.
std::pair<int, int> TeamStepsDue(Turn& t, const json& team) {
    const int64_t claimed = TeamClaimed(t, team);
    const int first = static_cast<int>(std::clamp<int64_t>(claimed, 0, kTeamSteps));
    const int64_t level = TeamLevel(t, team);
    if (first >= kTeamSteps)
        return {first, first};
    const std::string n = std::to_string(first + 1);
    const bool due = Number(team, ("reward" + n).c_str()) > 0 && level > 0 &&
                     level >= Number(team, ("reward" + n + "_lv").c_str());
    return {first, due ? first + 1 : first};
}

bool TeamBuffDue(Turn& t, const json& team) {
    const auto [first, end] = TeamStepsDue(t, team);
    for (int i = first; i < end; ++i) {
        if (Number(team, ("reward" + std::to_string(i + 1)).c_str()) == kTeamBuff)
            return true;
    }
    return false;
}

// An unknown team, or no step reached and not yet claimed (-1).
std::optional<std::string> TeamRewardNotDue(Turn& t) {
    const json* team = Team(t);
    if (!team)
        return "error";
    const auto [first, end] = TeamStepsDue(t, *team);
    return end > first ? std::nullopt : std::optional<std::string>("error");
}

// A claim that turns the buff on answers 2.
std::optional<std::string> TeamRewardVariant(Turn& t) {
    const json* team = Team(t);
    return team && TeamBuffDue(t, *team) ? std::optional<std::string>("team_reward_buff") : std::nullopt;
}

bool TeamRewardRead(Turn& t) {
    const std::string code = CodeOf(t.Reply(), "data");
    return code == "1" || code == "2";
}

void ClaimTeamReward(Turn& t) {
    const json* team = Team(t);
    if (!team)
        return;
    const auto [first, end] = TeamStepsDue(t, *team);
    const bool buff = TeamBuffDue(t, *team);
    for (int i = first; i < end; ++i) {
        const std::string n = std::to_string(i + 1);
        const int64_t item = Number(*team, ("reward" + n).c_str());
        if (item != kTeamBuff)
            t.Grant(item, Number(*team, ("reward" + n + "_count").c_str()));
    }
    const json before = t.Row(kTeams, Field(*team, "team_id"));
    t.Write(kTeams,
            {{"team_id", Field(*team, "team_id")},
             {"reward_amount", std::to_string(end)},
             {"buff_on",
              buff ? std::string("1") : (before.is_null() ? std::string("0") : Field(before, "buff_on"))}},
            true);
    t.Reply()["p_team"] = json::array({t.Row(kTeams, Field(*team, "team_id"))});
}

const Rule kClaimRules[] = {
    {"api/Dictionary/Get_p_team_rewardEX", nullptr, ClaimTeamReward, TeamRewardVariant, TeamRewardRead,
     TeamRewardNotDue},
    {"api/DailyMission/GetMissionRewardEX", "data", ClaimDailyMission, nullptr, nullptr, DailyNotDue},
    {"api/DailyMission/GetMissionRewardAllEX", nullptr, ClaimAll, nullptr, RewardListReads, NothingToClaim},
    {"api/Mission/GetAchieveRewardEX", "data", ClaimAchievement, nullptr, nullptr, AchievementNotDue},
    {"api/Event/GetEventRewardEX", "rt", ClaimEvent, nullptr, nullptr, EventNotDue},
    {"api/Common/Get_Attendance_RewardEX", "data1", ClaimAttendance, nullptr, nullptr, AttendanceTaken},
    {"api/Common/Get_Event_Attendance_RewardEX", "data1", ClaimEventAttendance, nullptr, nullptr,
     EventAttendanceTaken},
    {"api/Mission/GetStarRewardEX", "data", ClaimStars, nullptr, nullptr, StarsNotDue},
    {"api/StoryBook/Check_sub_story_rewardEx", "data", ClaimSubStory, nullptr, nullptr, SubStoryNotDue},
    {"api/StoryBook/Check_character_story_rewardEx", "data", ClaimCharacterStory, nullptr, nullptr,
     CharacterStoryNotDue},
    {"api/Event/GetEventExchangeItemEX", nullptr, ExchangePoints, nullptr, ExchangeRead,
     CannotExchangePoints},
    {"api/Event/CouponCheck_Event_860002EX", nullptr, HandCoupon, nullptr, CouponRead, NoCoupon},
};

}  // namespace

std::span<const Rule> ClaimRules() {
    return kClaimRules;
}

}  // namespace devserver
