// The decisions of the battle result screens, apart from their objects so each reads as a rule: the
// next story area, which continue buttons show, the restart checks, the repeat maximum, the
// experience steps and levels, and the rewards shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/data/BattleDataManager.h"
#include "data/master/MasterTables.h"
#include "data/player/ProgressRecords.h"

namespace battle_result {

// A quest's daily play limit: the quest rows carry it in their column "unit_id" (0 when none).
int DailyLimit(const std::vector<r_quest>& quests, int questId);
// A DAILY area whose quest reached its limit in daily quest slot 01 or 02.
bool DailyPlaysUsedUp(const r_area& area, const std::optional<p_daily_quest>& daily,
                      const std::vector<r_quest>& quests);
// Plays left of a HIDDEN_SPACE quest (slots 03 to 05; the whole limit when no slot holds it).
int HiddenSpacePlaysLeft(const r_area& area, const std::optional<p_daily_quest>& daily,
                         const std::vector<r_quest>& quests);

// The next story area of the same difficulty, when the player has reached it.
std::optional<r_area> NextArea(const r_area& area, const std::vector<r_area>& areas,
                               const std::vector<p_area>& progress);

struct ContinueButtons {
    bool next = false;
    bool restart = false;
    bool confirm = true;
    bool reanchored = false;  // the remaining two buttons side by side
    friend bool operator==(const ContinueButtons&, const ContinueButtons&) = default;
};
ContinueButtons ContinueButtonsFor(const r_area& area, bool tutorialStep, const std::vector<r_area>& areas);

// What the restart checks look at.
struct PlayFacts {
    int capsules = 0;
    bool equipSlotFree = true;
    std::optional<int> searchCount;  // the area's p_search_mode "count"
    std::optional<p_daily_quest> daily;
    const std::vector<r_quest>* quests = nullptr;
};
// The checks of the restart buttons: the text key of the first that fails, none when all pass.
std::optional<std::string> ButtonRestartRefusal(const r_area& area, const PlayFacts& facts);
// The checks of the restart itself (its own capsule text, hidden-space plays, no search count).
std::optional<std::string> RoutineRestartRefusal(const r_area& area, const PlayFacts& facts);
// The same checks before the next battle of a repeat series, with the buttons' food text; a series
// whose plays of the day are used up just stops: that refusal is an empty text (no message).
std::optional<std::string> RepeatStartRefusal(const r_area& area, const PlayFacts& facts);

// How many battles a repeat series may have. A stage that costs no capsules is limited by its plays
// only, and to kRepeatCountLimit otherwise.
constexpr int kRepeatCountLimit = 99;
int RepeatMaximum(const r_area& area, const PlayFacts& facts);

// Account levels: the row of the last level whose "user_experience" is at most `exp` (none for none).
const ref_user_data* UserLevelAt(int exp, const std::vector<ref_user_data>& rows);
const ref_user_data* UserLevelRow(int level, const std::vector<ref_user_data>& rows);
// One count step of the player's bar.
int PlayerExpStep(bool levelUpPending, float barValue, int gained, int counted);

// Unit levels: the highest a unit of a rarity reaches, the level a total experience stands at, the
// experience a level begins at (0 for a level with no row).
int UnitLevelCap(int rareType);
// The cap a unit of a rarity really stops at: the level table's top when the table ends below the
// rarity's cap, since no level beyond the table has an experience to reach.
int UnitReachableCap(int rareType, const std::vector<r_unit_need_exp>& rows);
int UnitLevelAt(int exp, const std::vector<r_unit_need_exp>& rows);
int UnitNeedExp(int level, const std::vector<r_unit_need_exp>& rows);
// One count step of a unit's bar: about 5 % of what is left, never below 1.
int UnitExpStep(int gained, int counted);

// The rewards the result lists: those with an item, by npc_num (ties keep their order).
std::vector<npc_reward> ShownRewards(const std::vector<npc_reward>& list);

// The guild boss season ranking after this battle's damage.
struct GuildBossAttackRow {
    int player_uid = 0;
    long long attack_value_all = 0;
};
struct GuildBossRanking {
    int oldRank = 0;  // 0: the player had no row
    int newRank = 0;
    std::string label;  // "3(-)", "1(New)", "2(1▲)"
};
GuildBossRanking RankAfterDamage(std::vector<GuildBossAttackRow>& seasonRows, int playerUid, int damage);

}  // namespace battle_result
