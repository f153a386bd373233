// One character-story episode of the player ("p_character_story"): a dialogue or a battle of one
// unit, opened by the unit's affinity and paid once.
#pragma once

#include <string>

#include "boot/RowReader.h"
#include "engine/platform/DateTime.h"

struct p_character_story {
    int player_uid = 0;
    // The last decimal digit is the episode number shown (1 is the unit's first); the unit's previous
    // episode has the id one lower.
    int unit_story_id = 0;
    std::string unit_story_main_name;  // the text of unit_story_name_tk
    int unit_id = 0;                   // the unit's master id, the key the episodes are grouped by
    int area_id = 0;                   // the battle area of a battle episode
    int unit_story_reward = 0;
    int unit_story_reward_count = 0;
    int condition_unit_level = 0;     // the affinity level the unit needs
    int condition_unit_affinity = 0;  // the affinity points; counted for the marks of new episodes
    int unit_story_dialogue = 0;      // 0: a battle episode
    std::string unit_story_name_tk;
    int isreward = 0;  // 1 once done and paid
    engine::DateTime get_date;

    p_character_story() = default;
    explicit p_character_story(const rows::Row& row);
    void ChangeTextLanguage();

    int EpisodeNumber() const { return unit_story_id % 10; }
    bool IsBattle() const { return unit_story_dialogue == 0; }
};
