// The story book's data: the player's character-story episodes (a list in reply order and the same
// rows by unit id), the unit affinities, the queue of episodes just opened and waiting for their
// notice, and the episode and unit of a character-story battle under way. Only the calls the
// character-story pages make are here: the full reload and the reward claim.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "boot/ServerCall.h"
#include "data/player/CharacterStoryRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

class StoryBookDataManager : public engine::Component {
  public:
    static constexpr const char* kStoriesPath = "api/StoryBook/Get_p_character_storyEx";
    static constexpr const char* kRewardPath = "api/StoryBook/Check_character_story_rewardEx";

    // The manager on "_StoryBookDataManager", found or made on first use.
    static StoryBookDataManager* Ins();
    void Awake() override;

    std::map<int, std::vector<p_character_story>> data_p_Character_Story_Dic;  // by unit_id
    std::vector<p_character_story> data_p_Character_Story_List;
    std::vector<p_character_affinity> data_p_Character_Affinity_List;
    std::deque<p_character_story> open_p_character_story_list;
    engine::Coroutine open_story_popup_routine;
    std::optional<p_character_story> p_character_story_battle;
    std::optional<p_unit> p_unit_battle;

    // The episodes of one unit (empty when it has none).
    const std::vector<p_character_story>& StoriesOf(int unitId) const;

    // Rebuilds the list and the map from the rows, in order.
    void ReplaceAll(std::vector<p_character_story> rows);
    // Puts `row` in place of every held row with its unit_story_id, at the end of the list and of its
    // unit's list (made when the unit had none).
    void ReplaceStory(const p_character_story& row);

    engine::Routine Get_p_character_story();
    ServerCall Get_p_character_storyCall();
    // Claims the reward of an episode; on code 1 queues the episodes it opened, replaces the changed
    // ones and takes the reply's player record.
    engine::Routine Check_character_story_reward(int storyId, int unitUid);
    ServerCall Check_character_story_rewardCall(int storyId, int unitUid);

    // Starts the notice of the queued episodes (one routine at a time); empties the queue instead
    // while character stories are closed to the player.
    void PlayOpenStoryPopup(engine::GameObject* ignored = nullptr);

    // How the last reload ended, for the screens that mark a reward from it.
    bool lastReloadSucceeded = false;
};
