/*
 * Turns the seven weekday flags of a quest row into answers for the dungeon pages. One lookup maps
 * a weekday to its flag, and both the open test and the text builder go through it, so they agree
 * on where a day's flag is kept. The functions hold no state and leave their input unchanged.
 */
#include "battle/prep/DungeonDays.h"

#include <algorithm>
#include <array>

#include "data/TextTranslator.h"

namespace dungeon_days {

std::vector<r_quest> PageQuests(const std::vector<r_quest>& quests) {
    std::vector<r_quest> page;
    for (const r_quest& q : quests) {
        if (q.station_id == 322103 || q.station_id == 322104)
            page.push_back(q);
    }
    std::stable_sort(page.begin(), page.end(),
                     [](const r_quest& a, const r_quest& b) { return a.quest_id < b.quest_id; });
    return page;
}

int DayFlag(const r_quest& q, engine::DayOfWeek day) {
    using D = engine::DayOfWeek;
    switch (day) {
        case D::Monday:
            return q.mon;
        case D::Tuesday:
            return q.tue;
        case D::Wednesday:
            return q.wed;
        case D::Thursday:
            return q.thu;
        case D::Friday:
            return q.fri;
        case D::Saturday:
            return q.sat;
        case D::Sunday:
            return q.sun;
    }
    // Reached when the value is none of the seven named days; 0 then reads as closed.
    return 0;
}

bool OpenOn(const r_quest& quest, engine::DateTime serverTime) {
    return DayFlag(quest, serverTime.DayOfWeek()) > 0;
}

std::string OpenDaysText(const r_quest& quest, OpenDaysForm form) {
    using D = engine::DayOfWeek;
    struct Day {
        D day;
        const char* key;
    };
    static constexpr std::array<Day, 7> week = {{{D::Monday, "MONDAY"},
                                                 {D::Tuesday, "TUESDAY"},
                                                 {D::Wednesday, "WEDNESDAY"},
                                                 {D::Thursday, "THURSDAY"},
                                                 {D::Friday, "FRIDAY"},
                                                 {D::Saturday, "SATURDAY"},
                                                 {D::Sunday, "SUNDAY"}}};
    std::string text;
    for (const Day& d : week) {
        const int flag = DayFlag(quest, d.day);
        // For mon 1, wed 2, sun 1 and 0 elsewhere, Tag gives Monday's text, "/", Sunday's text and
        // a blank, while List also names Wednesday and ends without a separator.
        if (form == OpenDaysForm::Tag) {
            if (flag != 1)
                continue;
            text += TextTranslator::GetText(d.key);
            // The separator follows its day, so a tag whose last listed day is not Sunday ends in
            // "/".
            text += d.day == D::Sunday ? " " : "/";
        } else if (flag > 0) {
            if (!text.empty())
                text += "/";
            text += TextTranslator::GetText(d.key);
        }
    }
    return text;
}

}  // namespace dungeon_days
