// The numbers and locks of the story book's replay buttons and of the side story's episodes: which
// episode a row is, the text of its number, and whether the player's area rows open it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"

namespace world {

// Any of the three stars earned.
bool AnyStar(const p_area& row);
const p_area* ProgressOf(int area_id, const std::vector<p_area>& progress);

// A main-story episode: the last two digits of its story id, 0 being the chapter's prologue.
int MainStoryEpisodeNumber(const r_main_story& row);
// "PROLOGUE" for 0, else "COMMON_THE" n "COMMON_EPISODE" (the texts of those keys, without spaces).
std::string MainStoryEpisodeText(int episode);
// Locked while its area has a row with no star (301101 excepted), or no row at all unless the row is
// a chapter opening (area 1) or a prologue.
bool MainStoryEpisodeLocked(const r_main_story& row, const std::vector<p_area>& progress);

// A sub-story episode: the last digit of its story id; a 0 with an area of its own is the tenth.
int SubStoryEpisodeNumber(const r_sub_story& row);
// The coloured "COMMON_THE n COMMON_EPISODE" of the sub-story buttons.
std::string SubStoryEpisodeText(int episode);
// "CHAPTER 01" .. "CHAPTER 08" for the eight chapters' continents, empty for any other.
std::string SubStoryChapterText(int continent_id);
// Open only once its area has a row with a star.
bool SubStoryEpisodeLocked(const r_sub_story& row, const std::vector<p_area>& progress);

// One episode cell of the side story: a station, its areas, and the area that must be played first.
struct SideStoryEpisode {
    r_station station;
    std::vector<r_area> areas;  // master-table order
    std::optional<r_area> required;
};
enum class SideStoryTab : int { STORY = 0, SEARCH = 1 };
// The three cells of a tab: the story stations each after the previous one's last area (the first
// one free), the search stations all after the third story station's last area. Stations come in
// ascending id with their areas.
std::vector<SideStoryEpisode> SideStoryEpisodes(SideStoryTab tab,
                                                const std::vector<SideStoryEpisode>& stories,
                                                const std::vector<SideStoryEpisode>& searches);
// A cell with a required area is locked until the player has a row for its first area (lowest id).
bool SideStoryEpisodeLocked(const SideStoryEpisode& episode, const std::vector<p_area>& progress);

}  // namespace world
