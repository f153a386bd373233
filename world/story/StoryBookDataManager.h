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
    // How the last reward claim ended: the server took it, refused it, or its answer never came or
    // could not be read (the player has been told; the server may have paid).
    enum class ClaimEnd { Accepted, Refused, Unanswered };
    ClaimEnd lastClaim = ClaimEnd::Refused;

    // ---- the story book's other calls (StoryBookCalls.cpp) ----
    static constexpr const char* kRenewDatePath = "api/StoryBook/Renew_character_story_getDateEx";
    static constexpr const char* kWatchPath = "api/StoryBook/Check_watch_character_storyEx";
    static constexpr const char* kAffinityPath = "api/StoryBook/Get_p_character_affinityEx";
    static constexpr const char* kUpdateAffinityPath = "api/StoryBook/Update_character_affinityEx";
    static constexpr const char* kSubStoryRewardPath = "api/StoryBook/Check_sub_story_rewardEx";
    static constexpr const char* kStoryOpenPath = "api/StoryBook/Check_p_Story_OpenEX";
    // The server reads these and answers only with its code.
    engine::Routine Renew_character_story_getDate(int storyId, int unitUid);
    engine::Routine Update_character_affinity(int unitOriginId);
    ServerCall Update_character_affinityCall(int unitOriginId);
    // `done` hears 1, or the refusal's code after its popup; a call that got no answer calls nothing.
    engine::Routine Check_watch_character_story(int storyId, int unitUid, std::function<void(int)> done);
    ServerCall Check_watch_character_storyCall(int storyId, int unitUid, std::function<void(int)> done);
    // Replaces the affinity list with the reply's.
    engine::Routine Get_p_character_affinity();
    ServerCall Get_p_character_affinityCall();
    // A refusal says its code (-2, -1) or plain "error".
    engine::Routine Check_sub_story_reward(int storyId);
    ServerCall Check_sub_story_rewardCall(int storyId);
    // Queues the episodes the server opened for these units; a refusal shows nothing.
    engine::Routine CheckOpenCharacterStory(std::vector<int> units);
    ServerCall CheckOpenCharacterStoryCall(std::vector<int> units);
    // The episode `unit` can open now: its first locked one, when the unit's level and affinity reach
    // it; 0 otherwise (later locked episodes are not looked at).
    int GetOpenStoryId(const p_unit& unit) const;
};
