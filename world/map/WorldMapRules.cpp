/*
 * Works out the numbers and choices that the map panels draw, from master rows and progress rows
 * handed in by the caller. The functions keep no state and change none of the rows they are given,
 * so they can be called in any order. Small helpers carry the shared rules: both reward looks go
 * through ShownStarRewardState, both unlock look-ups through HighestNormalArea, and the guide's
 * legs end at GuideFoot. Absent input mostly comes back as a default look, an empty list or
 * nullopt.
 */
#include "world/map/WorldMapRules.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/TextTranslator.h"

namespace world {

bool IsSearchContinent(int continent_id) {
    // Adding kSearchContinentOffset to the story continents 310101 to 310103 gives exactly this
    // range.
    return continent_id >= 310301 && continent_id <= 310303;
}

MapFit FitMapToScreen(int width, int height, int bgHeight) {
    MapFit fit;
    if (width <= 0 || bgHeight <= 0)
        return fit;
    // The lower bound sits a little above 16:9 so that the truncation below gives 1920 for such a
    // screen (1.7778 x 1080 = 1920.02) and not 1919. The upper bound stops growth at 2520.
    const float ratio =
        std::clamp(static_cast<float>(height) / static_cast<float>(width), 1.7778f, 2.333334f);
    if (ratio > 1.777777f) {
        fit.scaled = true;
        // A 1080 x 2160 screen has ratio 2.0; with a background 1440 high the scale is 2160 / 1440
        // = 1.5 and the growth is 24.
        fit.mapScale = static_cast<float>(static_cast<int>(ratio * 1080.0f)) / static_cast<float>(bgHeight);
        fit.heightGrowth = static_cast<int>(std::floor(ratio * 12.0f));
    }
    return fit;
}

int EarnedStars(const p_area& row) {
    // Only the value 1 counts as a star, while AreaCleared accepts any mission1 of 1 or more.
    return (row.mission1 == 1 ? 1 : 0) + (row.mission2 == 1 ? 1 : 0) + (row.mission3 == 1 ? 1 : 0);
}

int EarnedStars(const std::vector<p_area>& rows) {
    int stars = 0;
    for (const p_area& row : rows)
        stars += EarnedStars(row);
    return stars;
}

float StarProgressBarValue(int continent_id, int mode, int collected, int lastRewardCount) {
    const int v = std::min(collected, lastRewardCount);
    if (continent_id == 310101 && mode == static_cast<int>(r_area::AreaType::STORY_NORMAL)) {
        // 15 stars give 15 / 45 = 0.333, where the second step takes over: 16 gives 0.338 and 79
        // gives 0.661. From 80 on the plain division below applies, so a last reward at 120 stars
        // gives 0.667.
        if (v <= 15)
            return static_cast<float>(v) / 45.0f;
        if (v <= 79)
            return static_cast<float>(v - 15) / 65.0f * 0.333f + 0.333f;
    }
    if (lastRewardCount <= 0)
        return 0.0f;
    return static_cast<float>(v) / static_cast<float>(lastRewardCount);
}

StarRewardState ShownStarRewardState(const p_star_reward& row, int collected) {
    // A row that needs 30 stars shows INCOMPLETION at 25. Only COMPLETION is held back; a reward
    // already taken stays RECEIVE_REWARD whatever the star count.
    if (row.state == StarRewardState::COMPLETION && collected < row.reward_star_count)
        return StarRewardState::INCOMPLETION;
    return row.state;
}

RewardBoxLook StarRewardBoxLook(const p_star_reward* row, int collected) {
    RewardBoxLook look;
    // A box without a row gets the same plain look as one not yet earned.
    if (!row)
        return look;
    const StarRewardState state = ShownStarRewardState(*row, collected);
    look.grey = state == StarRewardState::RECEIVE_REWARD;
    look.getMark = state == StarRewardState::COMPLETION;
    return look;
}

RewardSlotLook StarRewardSlotLook(const p_star_reward* row, int collected) {
    RewardSlotLook look;
    if (!row) {
        // Only the button's look is set; the marks stay nullopt, so the widgets keep what they
        // showed before.
        look.active = false;
        return look;
    }
    switch (ShownStarRewardState(*row, collected)) {
        case StarRewardState::COMPLETION:
            look.takenMark = false;
            look.getButton = true;
            look.active = true;
            break;
        case StarRewardState::RECEIVE_REWARD:
            // `active` stays nullopt here, because the button is hidden and its look does not
            // matter.
            look.seal = true;
            look.takenMark = true;
            look.getButton = false;
            break;
        default:
            look.seal = true;
            look.takenMark = false;
            look.getButton = true;
            look.active = false;
            break;
    }
    return look;
}

float StarMarkerX(int need, int largestNeed) {
    if (largestNeed == 0)
        return 0.0f;
    // A need of 30 with a largest need of 60 puts the marker in the middle, at 413.
    return 826.0f * static_cast<float>(need) / static_cast<float>(largestNeed);
}

float StarGaugeFill(int collected, int largestNeed) {
    // The gauge is full when there is no positive need at all, unlike StarMarkerX, which answers 0
    // for a largest need of 0.
    if (collected > largestNeed || largestNeed <= 0)
        return 1.0f;
    return static_cast<float>(collected) / static_cast<float>(largestNeed);
}

std::vector<RewardKind> RewardKindsOf(int reward_id, const std::vector<r_equip>& equips,
                                      const std::vector<r_unit>& units,
                                      const std::vector<r_main_inventory_item>& items) {
    // The order of the three look-ups is part of the result, since a caller that draws each kind
    // in turn ends with the last. An id found nowhere gives an empty list, not RewardKind::None.
    std::vector<RewardKind> kinds;
    if (std::any_of(equips.begin(), equips.end(), [&](const r_equip& e) { return e.equip_id == reward_id; }))
        kinds.push_back(RewardKind::Equip);
    if (std::any_of(units.begin(), units.end(), [&](const r_unit& u) { return u.unit_id == reward_id; }))
        kinds.push_back(RewardKind::Unit);
    if (std::any_of(items.begin(), items.end(),
                    [&](const r_main_inventory_item& i) { return i.item_id == reward_id; }))
        kinds.push_back(RewardKind::Item);
    return kinds;
}

bool ContinentOpen(const r_continent& continent, const std::vector<p_area>& progress) {
    const bool played = std::any_of(progress.begin(), progress.end(), [&](const p_area& a) {
        return a.continent_id == continent.continent_id;
    });
    return played && continent.is_open == 1;
}

bool StationOpen(const r_station& station, const std::vector<p_area>& stationProgress) {
    // The rows are not compared with the station, so the caller must pass that station's rows
    // only. ContinentOpen does its own filtering and can take the whole progress list.
    return !stationProgress.empty() && station.is_open == 1;
}

std::optional<r_area> HighestNormalArea(const std::vector<r_area>& areas, int continent_id,
                                        bool (*pick)(int)) {
    std::optional<r_area> best;
    for (const r_area& area : areas) {
        if (area.continent_id != continent_id || area.area_type != r_area::AreaType::STORY_NORMAL)
            continue;
        // A null `pick` accepts every station of the continent.
        if (pick && !pick(area.station_id))
            continue;
        // The strict comparison keeps the first of two rows with the same area_id. The result is a
        // copy, so it does not depend on `areas` afterwards.
        if (!best || area.area_id > best->area_id)
            best = area;
    }
    return best;
}

std::optional<r_area> SearchUnlockArea(const std::vector<r_area>& areas, int continent_id) {
    return HighestNormalArea(areas, continent_id, &IsSeventhStation);
}

std::optional<r_area> DungeonUnlockArea(const std::vector<r_area>& areas, int continent_id) {
    return HighestNormalArea(areas, continent_id, &IsFourthStation);
}

bool AreaCleared(const std::vector<p_area>& progress, int area_id) {
    for (const p_area& row : progress) {
        if (row.area_id == area_id)
            return row.mission1 >= 1;
    }
    return false;
}

engine::Vector3 GuideFoot(engine::Vector3 markerPos, float mapScale) {
    // The 70 is taken off before scaling, so it grows with the map: y 100 at scale 1.5 gives 45.
    return engine::Vector3{markerPos.x, markerPos.y - 70.0f, markerPos.z} * mapScale;
}

std::vector<engine::Vector3> GuideLegPath(engine::Vector3 markerPos, const std::vector<engine::Vector3>& dots,
                                          std::optional<engine::Vector3> nextMarkerPos, float mapScale) {
    std::vector<engine::Vector3> path;
    // Starting at 1 skips the first dot and also copes with an empty list. Without dots or a next
    // marker the path is empty, so callers must not assume a point.
    for (size_t i = 1; i < dots.size(); ++i) {
        const engine::Vector3& dot = dots[i];
        if (dot.x == 0 && dot.y == 0 && dot.z == 0)
            continue;
        path.push_back((markerPos + dot) * mapScale);
    }
    if (nextMarkerPos)
        path.push_back(GuideFoot(*nextMarkerPos, mapScale));
    return path;
}

bool GuideFacesRight(engine::Vector3 from, engine::Vector3 to) {
    // A next point straight above or below counts as left.
    return to.x > from.x;
}

int FamilyKey(int id) {
    // 123456 and 123756 both give 56 + 123000 = 123056.
    return id % 100 + id / 1000 * 1000;
}

std::string RarityLetter(int rare) {
    switch (rare) {
        case 1:
            return "N";
        case 2:
            return "R";
        case 3:
            return "S";
        case 4:
            return "SR";
        case 5:
            return "SSR";
        default:
            return "";
    }
}

std::optional<std::string> RarityRange(int id, const std::vector<RewardEntry>& boxContents,
                                       const std::vector<r_equip>& equips) {
    std::vector<const r_equip*> rows;
    for (const RewardEntry& entry : boxContents) {
        if (FamilyKey(entry.itemId) != FamilyKey(id))
            continue;
        auto it = std::find_if(equips.begin(), equips.end(),
                               [&](const r_equip& e) { return e.origin_id == entry.itemId; });
        if (it != equips.end())
            rows.push_back(&*it);
    }
    if (rows.empty())
        return std::nullopt;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const r_equip* a, const r_equip* b) { return a->origin_id < b->origin_id; });
    // Rows 123156 with rare 2 and 123456 with rare 4 give "R~SR"; a single row gives its letter
    // twice, as in "SR~SR".
    return RarityLetter(rows.front()->rare) + "~" + RarityLetter(rows.back()->rare);
}

std::vector<RewardEntry> ListAreaRewards(const std::vector<RewardEntry>& slots,
                                         const std::vector<r_reward_box>& boxes,
                                         std::vector<RewardEntry>& boxContents) {
    std::vector<RewardEntry> rewards;
    // `boxContents` must be a different vector from `slots`, or this would empty the input.
    boxContents.clear();
    for (const RewardEntry& slot : slots) {
        if (slot.itemId != 0)
            rewards.push_back(slot);
    }
    for (const RewardEntry& slot : slots) {
        if (slot.itemId == 0)
            continue;
        std::vector<const r_reward_box*> lines;
        for (const r_reward_box& row : boxes) {
            if (row.reward_box_id == slot.itemId)
                lines.push_back(&row);
        }
        if (lines.empty())
            continue;
        // The contents are recorded in table order, before the sort, and keep duplicates.
        for (const r_reward_box* line : lines)
            boxContents.push_back({line->reward_id, line->reward_count});
        // Sorting makes the last line of a family its highest id; being stable, it lets the later
        // table row win between equal ids.
        std::stable_sort(lines.begin(), lines.end(), [](const r_reward_box* a, const r_reward_box* b) {
            return a->reward_id < b->reward_id;
        });
        // Families in the order their keys first occur; each gives its last (highest) line.
        std::vector<int> keys;
        // The map alone would list families by key. Ids 101102 and 101201 have keys 101002 and
        // 101001, and `keys` keeps the first in front.
        std::map<int, const r_reward_box*> last;
        for (const r_reward_box* line : lines) {
            const int key = FamilyKey(line->reward_id);
            if (!last.count(key))
                keys.push_back(key);
            last[key] = line;
        }
        for (int key : keys)
            rewards.push_back({last[key]->reward_id, last[key]->reward_count});
        // The box is looked up by id because entries added and erased for earlier boxes have
        // shifted the positions.
        auto self = std::find_if(rewards.begin(), rewards.end(),
                                 [&](const RewardEntry& e) { return e.itemId == slot.itemId; });
        if (self != rewards.end())
            rewards.erase(self);
    }
    return rewards;
}

RewardInfoLayout RewardInfoLayoutFor(int n) {
    if (n <= 5)
        return {5, 167.5f, 170, 150, 412, 150, 170};
    if (n <= 10)
        return {10, 222.5f, 225, 200, 520, 280, 300};
    if (n <= 20)
        return {20, 362.5f, 365, 340, 800, 550, 570};
    // More than 30 entries still get the layout for 30.
    return {30, 502.5f, 505, 480, 1080, 820, 840};
}

std::vector<int> DistinctRewardIds(const std::vector<std::vector<int>>& rowsOfIds) {
    std::vector<int> ids;
    for (const auto& row : rowsOfIds) {
        for (int id : row) {
            // Rows {5, 0, 3} and {3, 7} give 5, 3, 7.
            if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    }
    return ids;
}

int RemainingDaily(int dailyLimit, int usedCount) {
    // Not clamped: a count above the limit goes negative, which DailyUsedUp also takes as used up.
    return dailyLimit - usedCount;
}

}  // namespace world
