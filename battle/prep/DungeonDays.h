// The weekday rules of the day-of-week dungeons: which quests the page shows, on which days a
// quest is open, and the open-days text of a continent's tag.
#pragma once

#include <string>
#include <vector>

#include "data/master/WorldRecords.h"
#include "engine/platform/DateTime.h"

namespace dungeon_days {

// The quests of the day-of-week dungeon page: the rows of stations 322103 and 322104, by ascending
// quest_id (equal ids keep their list order).
std::vector<r_quest> PageQuests(const std::vector<r_quest>& quests);

// The quest's flag for that weekday.
int DayFlag(const r_quest& quest, engine::DayOfWeek day);

// Open on the weekday of `serverTime` when the day's flag is above 0.
bool OpenOn(const r_quest& quest, engine::DateTime serverTime);

// The tag's text: for each day Monday to Sunday whose flag is exactly 1, the day's text and "/"
// (a blank after Sunday's). A flag of 2 opens the day but is not listed.
std::string OpenDaysText(const r_quest& quest);

}  // namespace dungeon_days
