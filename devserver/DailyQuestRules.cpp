// The day-of-week stages on the run's player: an entry is checked against the stage the master data
// lists, the day's entries its quest allows and the rank it needs, and a cleared stage's first reward
// is granted once.
#include <limits>

#include "boot/RowReader.h"
#include "devserver/Turn.h"

namespace devserver {

namespace {

constexpr const char* kStageTable = "r_dungeon";
constexpr const char* kAreaTable = "data17";

// The stage of a dungeon page ("r_dungeon") or the area of a day-of-week station: either holds the
// rank it needs and its first reward.
const json* Stage(Turn& t) {
    const std::string id = t.FormText("area_dungeon_id");
    if (const json* stage = t.MasterRow(kStageTable, "dungeon_id", id))
        return stage;
    return t.MasterRow(kAreaTable, "area_id", id);
}

std::string StageId(const json& stage) {
    const std::string dungeon = Field(stage, "dungeon_id");
    return dungeon.empty() ? Field(stage, "area_id") : dungeon;
}

int64_t PlayerLevel(Turn& t) {
    const json account = t.Rows(kAccount);
    return account.empty() ? 0 : Number(account.front(), "player_level");
}

constexpr int kDailySlots = 8;

// The day's entries of the stage's quest against its limit (its "r_quest" row's "unit_id"): the count
// of the player's slot that holds the quest, checked for its range before it is compared. A count
// below 0 is none the day can hold (-1); one at the limit or above leaves no entry (-2). A stage of no
// quest, or a quest no slot holds, has no daily limit.
std::optional<std::string> NoEntryLeft(Turn& t, const json& stage) {
    const std::string quest = Field(stage, "quest_id");
    const json* row = quest.empty() || quest == "0" ? nullptr : t.MasterRow("r_quest", "quest_id", quest);
    const json slots = t.Rows(kDailyQuests);
    if (!row || slots.empty())
        return std::nullopt;
    const int64_t limit = Number(*row, "unit_id");
    for (int i = 1; i <= kDailySlots; ++i) {
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        if (Field(slots.front(), ("quest" + n + "_id").c_str()) != quest)
            continue;
        int64_t count = 0;
        if (!rows::ParseLong(Field(slots.front(), ("quest" + n + "_count").c_str()), count) || count < 0)
            return "daily_unknown";
        return count >= limit ? std::optional<std::string>("daily_used") : std::nullopt;
    }
    return std::nullopt;
}

// A stage or area the master data does not list, or a day's count out of range (-1); the day's
// entries used up (-2); a stage above the player's rank (-3).
std::optional<std::string> CannotEnter(Turn& t) {
    TurnTheDay(t);
    if (!t.FormIn("area_dungeon_id", 1, std::numeric_limits<int32_t>::max()))
        return "daily_unknown";
    const json* stage = Stage(t);
    if (!stage)
        return "daily_unknown";
    if (auto refusal = NoEntryLeft(t, *stage))
        return refusal;
    return Number(*stage, "need_rank") > PlayerLevel(t) ? std::optional<std::string>("daily_rank")
                                                        : std::nullopt;
}

// The check changes nothing.
void Entered(Turn&) {}

std::string RewardMark(const std::string& stage) {
    return "daily stage reward " + stage;
}

// A stage the master data does not list, one the player has not cleared, or one whose reward was
// taken (-1).
std::optional<std::string> RewardNotDue(Turn& t) {
    const json* stage = Stage(t);
    if (!stage || !t.FormIn("area_dungeon_id", 1, std::numeric_limits<int32_t>::max()))
        return "error";
    const std::string id = StageId(*stage);
    if (t.Row(kDailyComplete, id).is_null() || t.Player().Marked(RewardMark(id)))
        return "error";
    return std::nullopt;
}

// The stage's first reward ("clear_reward_type" times "clear_reward_count"), once.
void GrantReward(Turn& t) {
    const json* stage = Stage(t);
    if (!stage || !t.Player().Mark(RewardMark(StageId(*stage))))
        return;
    t.Grant(Number(*stage, "clear_reward_type"), Number(*stage, "clear_reward_count"));
}

}  // namespace

void TurnTheDay(Turn& t) {
    const json rows = t.Rows(kDailyQuests);
    const auto moment = rows.empty() ? std::nullopt : ParseTime(Field(rows.front(), "reset_time"));
    if (!moment || *moment > t.now)
        return;
    constexpr int64_t kDayMs = 86'400'000;
    json row = {{"reset_time", TimeText(*moment + ((t.now - *moment) / kDayMs + 1) * kDayMs, true)}};
    for (int i = 1; i <= kDailySlots; ++i)
        row[std::string("quest") + (i < 10 ? "0" : "") + std::to_string(i) + "_count"] = "0";
    t.Write(kDailyQuests, row, false);
}

namespace {

const Rule kDailyQuestRules[] = {
    {"api/Mission/Check_p_daily_questEX", "data", Entered, nullptr, nullptr, CannotEnter},
    {"api/Mission/Reward_p_daily_questEX", "data", GrantReward, nullptr, nullptr, RewardNotDue},
};

}  // namespace

std::span<const Rule> DailyQuestRules() {
    return kDailyQuestRules;
}

}  // namespace devserver
