// The character story book's marks on the run's player: an episode watched or its date renewed, only
// of an episode the player's book holds, and a character's affinity brought up to date, only of a
// character the master data lists.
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

// Nothing the player's loads show changes: the episode and affinity lists are the fixtures'.
void Noted(Turn&) {}

const Rule kCharacterStoryRules[] = {
    {"api/StoryBook/Check_watch_character_storyEx", "data", Noted, nullptr, nullptr, NotTheirStory},
    {"api/StoryBook/Renew_character_story_getDateEx", "data", Noted, nullptr, nullptr, NotTheirStory},
    {"api/StoryBook/Update_character_affinityEx", "data", Noted, nullptr, nullptr, UnknownCharacter},
};

}  // namespace

std::span<const Rule> CharacterStoryRules() {
    return kCharacterStoryRules;
}

}  // namespace devserver
