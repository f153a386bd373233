/*
 * Works out where the story map opens and what it shows, from nothing but the master rows and
 * progress rows passed in. The functions keep no state and reach for no manager, so the same
 * arguments give the same answer, and the scene manager carries the result out. An empty optional
 * means that no row qualifies. PlanStoryReturn builds on NextStoryArea, and SearchModeJumpOpens on
 * SearchModeDecidingArea; the other two rules stand alone.
 */
#include "world/story/MainStoryEntryRules.h"

#include <algorithm>

namespace world {

namespace {

// Never offered as the next area, whatever the table holds.
constexpr int kNeverNextArea = 32110106;

// A progress row is enough to count as opened, whether or not its missions are done.
bool Opened(int area_id, const std::vector<p_area>& progress) {
    return std::any_of(progress.begin(), progress.end(),
                       [area_id](const p_area& p) { return p.area_id == area_id; });
}

}  // namespace

std::optional<r_area> NextStoryArea(const r_area& last, const std::vector<r_area>& areas,
                                    const std::vector<p_area>& progress) {
    if (last.area_type != r_area::AreaType::STORY_NORMAL && last.area_type != r_area::AreaType::STORY_HARD)
        return std::nullopt;
    const r_area* best = nullptr;
    // Finds the lowest id above the last area in the same mode, so the table need not be sorted.
    // After area 101, with 105 and 103 in the table, 103 is chosen.
    for (const r_area& a : areas) {
        if (a.area_type != last.area_type || a.area_id <= last.area_id || a.area_id == kNeverNextArea)
            continue;
        if (!best || a.area_id < best->area_id)
            best = &a;
    }
    // Only the nearest area is tested. If 103 is next and the player has a row for 105 but not for
    // 103, the answer is none, not 105.
    if (!best || !Opened(best->area_id, progress))
        return std::nullopt;
    return *best;
}

StoryReturnPlan PlanStoryReturn(const r_area& last, bool clickNextArea, int endState,
                                const std::vector<r_area>& areas, const std::vector<p_area>& progress,
                                const std::vector<p_area>& continentProgress) {
    StoryReturnPlan plan;
    plan.area = last;
    plan.mode = last.area_type;
    // A search battle is settled first: it returns to the search map with the area just fought,
    // and clickNextArea plays no part.
    if (last.area_type == r_area::AreaType::SEARCH) {
        plan.panel = StoryReturnPanel::SearchStationMap;
        return plan;
    }
    // When no next area is found, plan.area keeps the area just fought, set above.
    const std::optional<r_area> next = clickNextArea ? NextStoryArea(last, areas, progress) : std::nullopt;
    if (next)
        plan.area = *next;

    // The highest area id in the station and the highest station id in the continent, counted
    // within the mode just played. If a station's areas in this mode are 51, 52 and 53, only a
    // battle in 53 makes isStationLastArea true.
    int lastOfStation = 0;
    int lastStationOfContinent = 0;
    for (const r_area& a : areas) {
        if (a.area_type != last.area_type)
            continue;
        if (a.station_id == last.station_id)
            lastOfStation = std::max(lastOfStation, a.area_id);
        if (a.continent_id == last.continent_id)
            lastStationOfContinent = std::max(lastStationOfContinent, a.station_id);
    }
    plan.isStationLastArea = last.area_id == lastOfStation;

    // The continent's end needs all four conditions: the station's last area, the continent's last
    // station, no next-area choice and an endState of 2. Normal then leads to hard, hard to very
    // hard, and another mode falls back to its area list.
    if (plan.isStationLastArea && last.station_id == lastStationOfContinent && !clickNextArea &&
        endState == 2) {
        plan.refreshContentOpen = true;
        if (last.area_type == r_area::AreaType::STORY_NORMAL) {
            plan.panel = StoryReturnPanel::ContinentHardReady;
            plan.mode = r_area::AreaType::STORY_HARD;
        } else if (last.area_type == r_area::AreaType::STORY_HARD) {
            plan.panel = StoryReturnPanel::StationForMode;
            plan.mode = r_area::AreaType::STORY_VERY_HARD;
        } else {
            plan.panel = StoryReturnPanel::AreaList;
        }
        return plan;
    }
    // Exactly one row with mission1 at 0 must exist in the station numbered one higher. After
    // station 12, a single such row in 13 opens the station map; none, or two of them, leads on to
    // the area list.
    const auto justOpened = std::count_if(
        continentProgress.begin(), continentProgress.end(),
        [&](const p_area& p) { return p.station_id == last.station_id + 1 && p.mission1 == 0; });
    if (plan.isStationLastArea && justOpened == 1) {
        plan.panel = StoryReturnPanel::StationForMode;
        plan.nextStationOpen = true;
        return plan;
    }
    plan.panel = StoryReturnPanel::AreaList;
    // The next-area choice always ends on a ready screen: the next area's, or, when that one is not
    // open to the player, again the area just fought. The list under it is the station of the area
    // it readies (the next station's when the next area lies there), so that closing the ready
    // screen shows the list that area belongs to.
    plan.openReady = clickNextArea;
    return plan;
}

std::optional<r_area> SearchModeDecidingArea(int continent_id, const std::vector<r_area>& areas) {
    const r_area* best = nullptr;
    // True when `a` ranks ahead of `b`. Area 170 of station 17 ranks ahead of area 185 of station
    // 18, because the final 7 counts before the area id; between two areas that are alike in this,
    // the higher id wins.
    auto before = [](const r_area& a, const r_area& b) {
        const bool a7 = a.station_id % 10 == 7, b7 = b.station_id % 10 == 7;
        if (a7 != b7)
            return a7;
        return a.area_id > b.area_id;
    };
    for (const r_area& a : areas) {
        if (a.continent_id != continent_id || a.area_type != r_area::AreaType::STORY_NORMAL)
            continue;
        if (!best || before(a, *best))
            best = &a;
    }
    if (!best)
        return std::nullopt;
    return *best;
}

bool SearchModeJumpOpens(int continent_id, int exploreOpen, const std::vector<r_area>& areas,
                         const std::vector<p_area>& progress) {
    if (exploreOpen != 1)
        return false;
    const std::optional<r_area> deciding = SearchModeDecidingArea(continent_id, areas);
    if (!deciding)
        return false;
    // The deciding area must itself have mission1 above 0; a row that merely exists is not enough
    // here, unlike in Opened.
    return std::any_of(progress.begin(), progress.end(), [&](const p_area& p) {
        return p.continent_id == continent_id && p.area_id == deciding->area_id && p.mission1 > 0;
    });
}

std::optional<int> FurthestStoryContinent(const std::vector<p_area>& progress) {
    // The search continents (310301 on) are not places the story map opens on.
    constexpr int kFirstNonStoryContinent = 310200;
    std::optional<int> furthest;
    // Rows 310101, 310103 and 310301 give 310103: the last is over the limit. Ids of 0 or less are
    // skipped, so a result is above 0, which LastPlayContinent relies on.
    for (const p_area& p : progress) {
        if (p.continent_id > 0 && p.continent_id < kFirstNonStoryContinent &&
            (!furthest || p.continent_id > *furthest))
            furthest = p.continent_id;
    }
    return furthest;
}

std::optional<int> ContinentOpeningDialogue(int continent_id, const std::vector<r_dialogue>& lines,
                                            const std::vector<p_dialogue>& seen) {
    // The first matching line settles the answer: if its dialogue has been seen, the search ends
    // with none and does not try a later line.
    for (const r_dialogue& line : lines) {
        if (line.type != 1 || line.continent_id != continent_id || line.order_number != 1)
            continue;
        const bool known = std::any_of(
            seen.begin(), seen.end(), [&](const p_dialogue& p) { return p.dialogue_id == line.dialogue_id; });
        if (known)
            return std::nullopt;
        return line.dialogue_id;
    }
    return std::nullopt;
}

}  // namespace world
