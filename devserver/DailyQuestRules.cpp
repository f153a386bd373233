// The day-of-week stages on the run's player: an entry is checked against the stage the master data
// lists and the rank it needs, and a cleared stage's first reward is granted once.
#include <limits>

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

// A stage or area the master data does not list (-1), or one above the player's rank (-3).
std::optional<std::string> CannotEnter(Turn& t) {
    if (!t.FormIn("area_dungeon_id", 1, std::numeric_limits<int32_t>::max()))
        return "daily_unknown";
    const json* stage = Stage(t);
    if (!stage)
        return "daily_unknown";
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

const Rule kDailyQuestRules[] = {
    {"api/Mission/Check_p_daily_questEX", "data", Entered, nullptr, nullptr, CannotEnter},
    {"api/Mission/Reward_p_daily_questEX", "data", GrantReward, nullptr, nullptr, RewardNotDue},
};

}  // namespace

std::span<const Rule> DailyQuestRules() {
    return kDailyQuestRules;
}

}  // namespace devserver
