// The world map's and the daily contents' rules that need no object: the map fit, star counts and the
// star bar, the reward box states, the unlock rules, the guide's walking path, the reward families and
// rarity ranges, the star markers and the daily counts and weekdays. The panels draw what these say.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/master/EquipRecords.h"
#include "data/master/ItemRecords.h"
#include "data/master/UnitRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Math.h"
#include "engine/platform/DateTime.h"

namespace world {

// ---- ids ----
// A station's number on its continent's map (1..8).
inline int MarkerNumber(int station_id) {
    return station_id % 100;
}
inline bool IsFourthStation(int station_id) {
    return station_id % 10 == 4;
}
inline bool IsSeventhStation(int station_id) {
    return station_id % 10 == 7;
}
// 310301..310303 are drawn as search maps; a story continent's search continent is its id + 200.
bool IsSearchContinent(int continent_id);
constexpr int kSearchContinentOffset = 200;

// ---- the map fit ----
struct MapFit {
    float mapScale = 1.5f;
    bool scaled = false;  // the background is scaled by mapScale and its height grows
    int heightGrowth = 0;
};
// The station map's scale for a screen of `width` x `height` pixels and a background `bgHeight` high.
MapFit FitMapToScreen(int width, int height, int bgHeight);

// ---- stars ----
// Earned stars of the rows: the count of mission1, mission2 and mission3 that are 1.
int EarnedStars(const std::vector<p_area>& rows);
int EarnedStars(const p_area& row);
// The progress bar of the station panel: continent 310101 in normal mode is drawn in two steps (15 of
// 45, then 65 stars over the next third); the rest is stars over the last reward's count, never above 1.
float StarProgressBarValue(int continent_id, int mode, int collected, int lastRewardCount);

// A star reward row as it is to be shown: a row the server marked earned (COMPLETION) while the player
// holds fewer stars than it needs shows as not yet earned. The row itself is never changed.
StarRewardState ShownStarRewardState(const p_star_reward& row, int collected);

// One box on the station panel's bar.
struct RewardBoxLook {
    bool grey = false;
    bool getMark = false;
};
RewardBoxLook StarRewardBoxLook(const p_star_reward* row, int collected);

// One slot of the star reward panel; nullopt leaves that widget as it was.
struct RewardSlotLook {
    bool seal = false;
    std::optional<bool> takenMark;
    std::optional<bool> getButton;
    std::optional<bool> active;  // the button's active (true) or grey (false) look
};
RewardSlotLook StarRewardSlotLook(const p_star_reward* row, int collected);
// The panel's star markers: x of marker i is 826 x need i / the largest need.
float StarMarkerX(int need, int largestNeed);
float StarGaugeFill(int collected, int largestNeed);

// Which reward table a reward id is found in; the icon of the last match wins.
enum class RewardKind { None, Equip, Unit, Item };
std::vector<RewardKind> RewardKindsOf(int reward_id, const std::vector<r_equip>& equips,
                                      const std::vector<r_unit>& units,
                                      const std::vector<r_main_inventory_item>& items);

// ---- unlock rules ----
// A continent tag is open with at least one progress row of the continent and is_open 1.
bool ContinentOpen(const r_continent& continent, const std::vector<p_area>& progress);
// A story station shows as open with progress rows and is_open 1.
bool StationOpen(const r_station& station, const std::vector<p_area>& stationProgress);
// The continent's STORY_NORMAL area with the highest id among the stations that `pick` accepts; none
// when it has none.
std::optional<r_area> HighestNormalArea(const std::vector<r_area>& areas, int continent_id,
                                        bool (*pick)(int));
// The area whose clear opens the search map (the seventh station's last normal area; the mode
// button's colour falls back to the last normal area of the continent).
std::optional<r_area> SearchUnlockArea(const std::vector<r_area>& areas, int continent_id);
// The area whose clear opens the continent's dungeon (the fourth station's last normal area).
std::optional<r_area> DungeonUnlockArea(const std::vector<r_area>& areas, int continent_id);
// The first progress row of the area has mission1 >= 1.
bool AreaCleared(const std::vector<p_area>& progress, int area_id);

// ---- the guide ----
// One leg of the guide's walk from marker n: its line dots (local to the marker) leave out the first
// dot and every dot at (0, 0, 0); the foot of the next marker (70 below it) ends the leg; every point
// is scaled by mapScale.
std::vector<engine::Vector3> GuideLegPath(engine::Vector3 markerPos, const std::vector<engine::Vector3>& dots,
                                          std::optional<engine::Vector3> nextMarkerPos, float mapScale);
// Where the guide stands at a marker.
engine::Vector3 GuideFoot(engine::Vector3 markerPos, float mapScale);
// The guide faces right when the next point lies to the right.
bool GuideFacesRight(engine::Vector3 from, engine::Vector3 to);

// ---- rewards of an area ----
// The id with its hundreds digit set to 0: equipment ids that differ only there share a key.
int FamilyKey(int id);
// "N", "R", "S", "SR", "SSR" for rare 1..5; "" for anything else.
std::string RarityLetter(int rare);
struct RewardEntry {
    int itemId = 0;
    int count = 0;
    friend bool operator==(const RewardEntry&, const RewardEntry&) = default;
};
// The label of a box entry: the letters of the lowest and the highest origin_id of its family among the
// box contents, joined by "~"; nullopt when the family has no equipment row.
std::optional<std::string> RarityRange(int id, const std::vector<RewardEntry>& boxContents,
                                       const std::vector<r_equip>& equips);
// The listed rewards of up to six (id, amount) slots: direct rewards, and each box opened into the
// highest id of each family of its contents (the box itself is not listed). boxContents gets every
// line of the boxes.
std::vector<RewardEntry> ListAreaRewards(const std::vector<RewardEntry>& slots,
                                         const std::vector<r_reward_box>& boxes,
                                         std::vector<RewardEntry>& boxContents);
// The panel layout for n entries.
struct RewardInfoLayout {
    int shown = 5;
    float titleY = 0, decoY = 0, closeY = 0;
    int backgroundHeight = 0, clipHeight = 0, scrollBackHeight = 0;
};
RewardInfoLayout RewardInfoLayoutFor(int n);
// Ids of the rewards in first-seen order, without 0.
std::vector<int> DistinctRewardIds(const std::vector<std::vector<int>>& rowsOfIds);

// ---- daily contents ----
// Entries left today: the quest's "unit_id" (entries a day) less the slot's count; below 1 is used up.
int RemainingDaily(int dailyLimit, int usedCount);
inline bool DailyUsedUp(int remaining) {
    return remaining < 1;
}

}  // namespace world
