// Where "MainStoryScene" lands when the player comes back from a main-story battle: the area the scene
// reopens on (the next one when the result's next-area button was used and the player has it), the
// panel and story mode shown, and whether the story's content-open messages are due.
#pragma once

#include <optional>
#include <vector>

#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"

namespace world {

enum class StoryReturnPanel {
    SearchStationMap,    // the search map of the battle's continent
    ContinentHardReady,  // the continent tags, with the station map prepared in hard mode
    StationForMode,      // the station map of `mode`
    AreaList,            // the area list of the reopened area's station, the station map in `mode` under it
};

struct StoryReturnPlan {
    StoryReturnPanel panel = StoryReturnPanel::AreaList;
    r_area area;  // the area reopened: the next area, or the one just fought
    r_area::AreaType mode = r_area::AreaType::STORY_NORMAL;
    bool nextStationOpen = false;  // the station map plays the opening of the station just reached
    bool isStationLastArea = false;
    bool refreshContentOpen = false;  // the mode's last area of the continent was just cleared first
    bool openReady = false;           // the area list (of `area`'s station) opens the ready screen of `area`
};

// The area after `last` in its mode that the player has opened; never 32110106. Only normal and hard
// areas have one.
std::optional<r_area> NextStoryArea(const r_area& last, const std::vector<r_area>& areas,
                                    const std::vector<p_area>& progress);

// `continentProgress` holds the player's rows of the battle's continent, `progress` all of them.
StoryReturnPlan PlanStoryReturn(const r_area& last, bool clickNextArea, int endState,
                                const std::vector<r_area>& areas, const std::vector<p_area>& progress,
                                const std::vector<p_area>& continentProgress);

// The area that decides whether a jump may open a continent's search map: among its normal areas,
// those of a station whose id ends in 7 first, then the highest area id. None without normal areas.
std::optional<r_area> SearchModeDecidingArea(int continent_id, const std::vector<r_area>& areas);
// The search map opens for a jump only when exploration is open and the deciding area is cleared.
bool SearchModeJumpOpens(int continent_id, int exploreOpen, const std::vector<r_area>& areas,
                         const std::vector<p_area>& progress);

// The furthest main-story continent among the player's rows (the highest continent_id below 310200);
// none without such a row.
std::optional<int> FurthestStoryContinent(const std::vector<p_area>& progress);

// The continent's opening dialogue: its line of type 1 and order 1; none when it has none or the
// player has seen it.
std::optional<int> ContinentOpeningDialogue(int continent_id, const std::vector<r_dialogue>& lines,
                                            const std::vector<p_dialogue>& seen);

}  // namespace world
