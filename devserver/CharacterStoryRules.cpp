// The character story book's marks on the run's player: an episode watched or its date renewed, only
// of an episode the player's book holds, and a character's affinity brought up to date, only of a
// character the master data lists; the book's and the player data's reads show them.
#include <algorithm>
#include <limits>

#include "devserver/Turn.h"

namespace devserver {

namespace {

// An episode the player's story book does not hold (-1).
std::optional<std::string> NotTheirStory(Turn& t) {
    if (!t.FormIn("story_id", 1, std::numeric_limits<int32_t>::max()) ||
        t.Row(kCharacterStories, t.FormText("story_id")).is_null())
        return "error";
    return std::nullopt;
}

// A character the master data does not list (-1).
std::optional<std::string> UnknownCharacter(Turn& t) {
    const std::string origin = t.FormText("unit_origin_id");
    if (!t.FormIn("unit_origin_id", 1, std::numeric_limits<int32_t>::max()) ||
        (!t.MasterRow("data1", "unit_id", origin) && !t.MasterRow("data1", "origin_id", origin)))
        return "error";
    return std::nullopt;
}

// An episode watched or its date renewed: the episode's date ("get_date") is now's, as the book's
// later reads show it.
void DateEpisode(Turn& t) {
    t.Write(kCharacterStories,
            {{"unit_story_id", t.FormText("story_id")}, {"get_date", TimeText(t.now, true)}}, false);
}

void WatchEpisode(Turn& t) {
    t.Player().Mark("character story watched " + t.FormText("story_id"));
    DateEpisode(t);
}

// A character's affinity brought up to date: its highest ("max_affinity") is the highest of the
// affinities of the player's units of that character, never lower than it was.
void UpdateAffinity(Turn& t) {
    const std::string origin = t.FormText("unit_origin_id");
    const json held = t.Row(kAffinities, origin);
    int64_t highest = held.is_null() ? 0 : Number(held, "max_affinity");
    for (const json& unit : t.Rows(kUnits)) {
        if (Field(unit, "origin_id") == origin || Field(unit, "unit_id") == origin)
            highest = std::max(highest, Number(unit, "affinity"));
    }
    t.Write(kAffinities,
            {{"player_uid", t.Uid()}, {"unit_origin_id", origin}, {"max_affinity", std::to_string(highest)}},
            true);
}

const Rule kCharacterStoryRules[] = {
    {"api/StoryBook/Check_watch_character_storyEx", "data", WatchEpisode, nullptr, nullptr, NotTheirStory},
    {"api/StoryBook/Renew_character_story_getDateEx", "data", DateEpisode, nullptr, nullptr, NotTheirStory},
    {"api/StoryBook/Update_character_affinityEx", "data", UpdateAffinity, nullptr, nullptr, UnknownCharacter},
};

}  // namespace

std::span<const Rule> CharacterStoryRules() {
    return kCharacterStoryRules;
}

}  // namespace devserver
