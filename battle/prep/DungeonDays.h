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

// How the open days are written.
enum class OpenDaysForm {
    // The dungeon page's tag: each day whose flag is exactly 1, its text and "/" (a blank after
    // Sunday's). A flag of 2 opens the day but is not listed.
    Tag,
    // The site pages' label: every open day (flag above 0), the texts joined by "/".
    List,
};

// The weekday texts of the quest's open days, Monday to Sunday.
std::string OpenDaysText(const r_quest& quest, OpenDaysForm form = OpenDaysForm::Tag);

}  // namespace dungeon_days
