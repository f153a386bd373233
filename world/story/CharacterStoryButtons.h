// The rows of the character-story pages: a unit's row on the list (pf_CharacterStoryButtonCtr) and
// an episode's row on the unit's info page (pf_CharacterRewardButtonCtr).
#pragma once

#include <optional>
#include <vector>

#include "data/master/UnitRecords.h"
#include "data/player/CharacterStoryRecords.h"
#include "engine/core/Component.h"
#include "units/p_unit.h"

class pf_CharacterStoryButtonCtr : public engine::Component {
  public:
    p_unit unit;
    std::vector<p_character_story> stories;
    std::optional<r_unit_affinity> affinityRow;

    // Fills the row; coming back from this unit's story battle it opens the info page at once and
    // leaves the list, and a unit hidden by the stored "characterStory_<origin_id>" leaves it too.
    void SetUp(const p_unit& unit, const std::vector<p_character_story>& stories);
    // Opens the unit's info page (with the click effect when a button was clicked).
    void StorySelect(engine::GameObject* clicked);
};

class pf_CharacterRewardButtonCtr : public engine::Component {
  public:
    p_unit unit;
    p_character_story story;
    std::optional<r_unit_affinity> affinityRow;
    bool locked = false;

    void SetUp(const p_unit& unit, const p_character_story& story);
    // Starts the episode: a battle opens its ready screen, a dialogue plays.
    void EpisodeSelect(engine::GameObject* clicked);
};
