/*
 * Works out the battle result decisions as free functions that keep no state of their own: each
 * takes the stage, the player's records and the master rows it needs and returns a value. The
 * refusals and the repeat maximum share the play-count helpers, so a quest's limit is looked up in
 * a single function. A refusal is an optional text key, where no value means the action may go on.
 * RankAfterDamage is the one function that also changes an argument, the season rows.
 */
#include "battle/data/BattleResultRules.h"

#include <algorithm>

namespace battle_result {

using AreaType = r_area::AreaType;

int DailyLimit(const std::vector<r_quest>& quests, int questId) {
    for (const r_quest& q : quests)
        if (q.quest_id == questId)
            return q.unit_id;
    return 0;
}

// Without a daily record nothing counts as used up. A quest that sits in a slot but has no quest
// row gets the limit 0, and a count of 0 already reaches that, so it is refused.
bool DailyPlaysUsedUp(const r_area& area, const std::optional<p_daily_quest>& daily,
                      const std::vector<r_quest>& quests) {
    if (area.area_type != AreaType::DAILY || !daily)
        return false;
    int limit = DailyLimit(quests, area.quest_id);
    for (int slot : {0, 1})
        if (area.quest_id == daily->quest_id[slot] && daily->quest_count[slot] >= limit)
            return true;
    return false;
}

// The result can fall below zero when the count has passed the limit, so callers compare it with 1
// or clamp it.
int HiddenSpacePlaysLeft(const r_area& area, const std::optional<p_daily_quest>& daily,
                         const std::vector<r_quest>& quests) {
    int left = DailyLimit(quests, area.quest_id);
    if (daily)
        for (int slot : {2, 3, 4})
            if (daily->quest_id[slot] == area.quest_id)
                return left - daily->quest_count[slot];
    return left;
}

std::optional<r_area> NextArea(const r_area& area, const std::vector<r_area>& areas,
                               const std::vector<p_area>& progress) {
    if (area.area_type != AreaType::STORY_NORMAL && area.area_type != AreaType::STORY_HARD &&
        area.area_type != AreaType::STORY_VERY_HARD)
        return std::nullopt;
    // The last area of the first story part leads nowhere from here.
    constexpr int kNoNextFrom = 32110106;
    // The rows may come in any order, as the scan keeps the smallest area_id above the current
    // one: from 10, with rows 14, 12 and 11 of the same type, it ends on 11.
    const r_area* next = nullptr;
    for (const r_area& a : areas)
        if (a.area_type == area.area_type && a.area_id > area.area_id && a.area_id != kNoNextFrom &&
            (!next || a.area_id < next->area_id))
            next = &a;
    if (!next)
        return std::nullopt;
    // Only that nearest area is looked up in the progress rows; when it is not there, no later
    // area is tried in its place.
    for (const p_area& p : progress)
        if (p.area_id == next->area_id)
            return *next;
    return std::nullopt;
}

ContinueButtons ContinueButtonsFor(const r_area& area, bool tutorialStep, const std::vector<r_area>& areas) {
    if (tutorialStep)
        return {false, false, true, false};
    const AreaType type = area.area_type;
    if (type == AreaType::STORY_NORMAL || type == AreaType::STORY_HARD || type == AreaType::STORY_VERY_HARD) {
        // Any row with the following area or station number is enough. Difficulty and progress are
        // not compared here, so a shown next button does not prove that NextArea returns an area.
        for (const r_area& a : areas)
            if (a.area_id == area.area_id + 1 || a.station_id == area.station_id + 1)
                return {true, true, true, false};
    }
    if (type == AreaType::GUILDBOSS || type == AreaType::CHARACTER_STORY)
        return {false, false, true, false};
    // A story area for which the loop above found no following row ends here too, without the next
    // button.
    return {false, true, true, true};
}

namespace {

// The empty list is static because the function returns a reference, which must stay valid after
// the call when the facts carry no quest rows.
const std::vector<r_quest>& Quests(const PlayFacts& facts) {
    static const std::vector<r_quest> none;
    return facts.quests ? *facts.quests : none;
}

}  // namespace

// The order of the checks decides which message the player sees when several fail: food first,
// then inventory space, then plays.
std::optional<std::string> ButtonRestartRefusal(const r_area& area, const PlayFacts& facts) {
    if (facts.capsules < area.need_capsule)
        return "MAIN_FOOD_EMPTY_POPUP";
    if (!facts.equipSlotFree)
        return "POPUP_NOT_EMPTY_INVENTORY2";
    // A search area always has its count from the server; none means nothing left to search.
    if (area.area_type == AreaType::SEARCH && facts.searchCount.value_or(0) <= 0)
        return "POPUP_TODAY_USE_ALL_TIMES";
    if (DailyPlaysUsedUp(area, facts.daily, Quests(facts)))
        return "POPUP_TODAY_USE_ALL_TIMES";
    return std::nullopt;
}

namespace {

// The checks of a restart, with the texts of the caller's messages.
std::optional<std::string> RestartRefusal(const r_area& area, const PlayFacts& facts, const char* noFood,
                                          const char* noPlays) {
    if (facts.capsules < area.need_capsule)
        return noFood;
    if (!facts.equipSlotFree)
        return "POPUP_NOT_EMPTY_INVENTORY2";
    if (DailyPlaysUsedUp(area, facts.daily, Quests(facts)))
        return noPlays;
    // A hidden-space area with quest_id 0 has no play limit, so it skips the count.
    if (area.area_type == AreaType::HIDDEN_SPACE && area.quest_id != 0 &&
        HiddenSpacePlaysLeft(area, facts.daily, Quests(facts)) < 1)
        return noPlays;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RoutineRestartRefusal(const r_area& area, const PlayFacts& facts) {
    return RestartRefusal(area, facts, "POWERCAPSULE_LAKE", "POPUP_TODAY_USE_ALL_TIMES");
}

// The empty text is still a refusal: callers must test whether the optional holds a value, not
// whether its text is empty.
std::optional<std::string> RepeatStartRefusal(const r_area& area, const PlayFacts& facts) {
    return RestartRefusal(area, facts, "MAIN_FOOD_EMPTY_POPUP", "");
}

int RepeatMaximum(const r_area& area, const PlayFacts& facts) {
    // Whole battles the capsules pay for: 50 capsules at a cost of 6 give 8. The test for a
    // positive cost also keeps the division away from zero.
    int maximum = area.need_capsule > 0 ? facts.capsules / area.need_capsule : kRepeatCountLimit;
    // For the types below, the plays figure replaces the capsule quotient and is not combined with
    // it.
    if (area.area_type == AreaType::SEARCH) {
        maximum = facts.searchCount.value_or(0);
    } else if (area.area_type == AreaType::DAILY) {
        maximum = DailyLimit(Quests(facts), area.quest_id);
        if (facts.daily)
            for (int slot : {0, 1})
                if (area.quest_id == facts.daily->quest_id[slot])
                    maximum -= facts.daily->quest_count[slot];
    } else if (area.area_type == AreaType::HIDDEN_SPACE && area.quest_id != 0) {
        maximum = HiddenSpacePlaysLeft(area, facts.daily, Quests(facts));
    }
    // Raises a negative number of plays left to 0 and holds large capsule stocks to the limit.
    return std::clamp(maximum, 0, kRepeatCountLimit);
}

// The last matching row in table order wins, not the one with the highest experience, so the rows
// must be sorted by rising experience. The returned pointer refers into the caller's vector and
// lasts only as long as its rows stay in place.
const ref_user_data* UserLevelAt(int exp, const std::vector<ref_user_data>& rows) {
    const ref_user_data* found = nullptr;
    for (const ref_user_data& r : rows)
        if (r.user_experience <= exp)
            found = &r;
    return found;
}

const ref_user_data* UserLevelRow(int level, const std::vector<ref_user_data>& rows) {
    for (const ref_user_data& r : rows)
        if (r.user_level == level)
            return &r;
    return nullptr;
}

// With a level-up pending, the step shrinks as the bar fills: 33 at 0, 18 at 0.5 and 3 at 1.
// Otherwise it is 5 % of the rest, cut to a whole number: 200 left gives 10.
int PlayerExpStep(bool levelUpPending, float barValue, int gained, int counted) {
    int step =
        levelUpPending ? 33 - static_cast<int>(barValue * 30) : static_cast<int>((gained - counted) * 0.05);
    if (!levelUpPending && step < 2)
        step = std::max(step, 1);
    // A step that would pass the gained total drops to 1, so the count does not overshoot while
    // points remain.
    if (levelUpPending && counted + step > gained)
        step = 1;
    // The step is at least 1 even when nothing is left, so the caller has to end the count itself.
    return std::max(step, 1);
}

// The cap rises by 10 per rarity, with an extra 10 from rarity 5 on: rarity 4 gives 80 and rarity
// 5 gives 100.
int UnitLevelCap(int rareType) {
    return rareType <= 4 ? rareType * 10 + 40 : rareType * 10 + 50;
}

int UnitReachableCap(int rareType, const std::vector<r_unit_need_exp>& rows) {
    int top = 0;
    for (const r_unit_need_exp& r : rows)
        top = std::max(top, r.unit_level);
    const int cap = UnitLevelCap(rareType);
    // An empty table leaves top at 0; the rarity's cap then applies, as the minimum would give
    // level 0.
    return top > 0 ? std::min(cap, top) : cap;
}

// Compares need_exp between rows, so unlike UserLevelAt it does not depend on their order.
// Experience below every row counts as level 1.
int UnitLevelAt(int exp, const std::vector<r_unit_need_exp>& rows) {
    const r_unit_need_exp* best = nullptr;
    for (const r_unit_need_exp& r : rows)
        if (r.need_exp <= exp && (!best || r.need_exp > best->need_exp))
            best = &r;
    return best ? best->unit_level : 1;
}

int UnitNeedExp(int level, const std::vector<r_unit_need_exp>& rows) {
    for (const r_unit_need_exp& r : rows)
        if (r.unit_level == level)
            return r.need_exp;
    return 0;
}

int UnitExpStep(int gained, int counted) {
    return std::max(1, static_cast<int>((gained - counted) * 0.05));
}

std::vector<npc_reward> ShownRewards(const std::vector<npc_reward>& list) {
    std::vector<npc_reward> out;
    for (const npc_reward& r : list)
        if (r.npc_reward_id != 0)
            out.push_back(r);
    // The lambda compares npc_num alone; the stable sort is what keeps rewards with the same
    // number in list order.
    std::stable_sort(out.begin(), out.end(),
                     [](const npc_reward& a, const npc_reward& b) { return a.npc_num < b.npc_num; });
    return out;
}

// The old rank is the player's position in the rows as given, so they must arrive in ranking
// order. They are left with the player's row at the end and its total raised; only the copy is
// sorted.
GuildBossRanking RankAfterDamage(std::vector<GuildBossAttackRow>& seasonRows, int playerUid, int damage) {
    GuildBossRanking out;
    std::optional<GuildBossAttackRow> mine;
    for (size_t i = 0; i < seasonRows.size(); ++i)
        if (seasonRows[i].player_uid == playerUid) {
            out.oldRank = static_cast<int>(i) + 1;
            mine = seasonRows[i];
            break;
        }
    if (!mine)
        mine = GuildBossAttackRow{playerUid, 0};
    mine->attack_value_all += damage;
    std::erase_if(seasonRows, [playerUid](const GuildBossAttackRow& r) { return r.player_uid == playerUid; });
    seasonRows.push_back(*mine);
    std::vector<GuildBossAttackRow> ordered = seasonRows;
    // The player's row was appended last and the sort is stable, so on equal totals the player
    // ranks behind the others: with rows of 500 and 300, a player at 300 who deals 200 stays
    // second.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const GuildBossAttackRow& a, const GuildBossAttackRow& b) {
                         return a.attack_value_all > b.attack_value_all;
                     });
    for (size_t i = 0; i < ordered.size(); ++i)
        if (ordered[i].player_uid == playerUid)
            out.newRank = static_cast<int>(i) + 1;
    std::string mark;
    if (out.oldRank == 0)
        mark = "New";
    else if (out.oldRank == out.newRank)
        mark = "-";
    else
        mark = std::to_string(out.oldRank - out.newRank) + "\u25b2";
    out.label = std::to_string(out.newRank) + "(" + mark + ")";
    return out;
}

}  // namespace battle_result
