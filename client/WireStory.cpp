// The dialogue engine and the story pages in the running game: the start scene's prologue and the
// battle play their dialogues through the engine, and the player data's seen dialogues reach it.
#include <algorithm>

#include "app/lobby/QuickMoveSet_Ctr.h"
#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/RowReader.h"
#include "client/GameWiring.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Singleton.h"
#include "units/UnitDataManager.h"
#include "world/dialogue/DialogueManager.h"
#include "world/story/StoryBookDataManager.h"

namespace client {

void StartStoryManagers() {
    DialogueManager::Ins();
    auto play = [](int dialogueId, std::function<void()> onEnd) {
        if (DialogueManager* dialogues = DialogueManager::Ins())
            dialogues->Play(dialogueId, std::move(onEnd));
    };
    auto end = [] {
        if (DialogueManager* dialogues = DialogueManager::Ins())
            dialogues->DialogueEnd();
    };
    if (SceneManager* scene = SceneManager::Ins()) {
        scene->hooks.dialogueOn = play;
        scene->hooks.endDialogue = end;
    }
    BattleSceneServices& battle = BattleSceneServices::Ins();
    battle.dialogueOn = play;
    battle.dialogueEnd = end;
    battle.dialogueSeen = [](int dialogueId) {
        const DialogueManager* dialogues = DialogueManager::Ins();
        return dialogues && dialogues->Seen(dialogueId);
    };
    // The device back key skips a dialogue while its panel shows.
    if (InitGameManager* holder = InitGameManager::Ins()) {
        holder->backKeyEnvironment().dialogueRunning = [] {
            const DialogueManager* dialogues = engine::Singleton<DialogueManager>::Existing();
            const engine::GameObject* panel = dialogues ? dialogues->PF_Dialogue.get() : nullptr;
            return panel && panel->activeInHierarchy() && panel->transform()->localPosition().x == 0;
        };
        holder->backKeyEnvironment().skipDialogue = [] {
            if (DialogueManager* dialogues = DialogueManager::Ins())
                dialogues->Click_SkipButton(nullptr);
        };
    }
    // The player data's replies replace the seen dialogues wholesale.
    if (UserDataManager* users = UserDataManager::Ins()) {
        users->handoff["p_dialogue"] = [](const rows::RowList& list) {
            DialogueManager* dialogues = DialogueManager::Ins();
            if (!dialogues)
                return;
            dialogues->p_dialougue_List = rows::ReadList<p_dialogue>(list, "p_dialogue");
        };
        users->handoff["p_character_affinity"] = [](const rows::RowList& list) {
            if (StoryBookDataManager* stories = StoryBookDataManager::Ins()) {
                stories->data_p_Character_Affinity_List =
                    rows::ReadList<p_character_affinity>(list, "p_character_affinity");
            }
        };
    }

    // The story book's data, and the notices of the episodes it has queued.
    StoryBookDataManager::Ins();
    // The menu badge of the quick-move bar: some character story's reward not taken yet.
    QuickMoveHooks::Ins().characterStoryRewardWaiting = [] {
        const StoryBookDataManager* stories = StoryBookDataManager::Ins();
        return stories && std::any_of(stories->data_p_Character_Story_List.begin(),
                                      stories->data_p_Character_Story_List.end(),
                                      [](const p_character_story& row) { return row.isreward == 0; });
    };
    // A unit made from its pieces brings its character-story episodes along.
    if (UnitDataManager* units = UnitDataManager::Ins()) {
        units->hooks.add_character_stories = [](const std::vector<p_character_story>& received) {
            if (StoryBookDataManager* stories = StoryBookDataManager::Ins()) {
                stories->data_p_Character_Story_List.insert(stories->data_p_Character_Story_List.end(),
                                                            received.begin(), received.end());
            }
        };
    }
    if (PopUpManager* popups = PopUpManager::Instance()) {
        popups->services.takeOpenedStory = [](OpenedStory& out) {
            StoryBookDataManager* stories = StoryBookDataManager::Ins();
            if (!stories || stories->open_p_character_story_list.empty())
                return false;
            const p_character_story next = stories->open_p_character_story_list.front();
            stories->open_p_character_story_list.pop_front();
            out.unit_id = next.unit_id;
            out.unit_story_name_tk = next.unit_story_name_tk;
            out.unit_story_reward = next.unit_story_reward;
            out.unit_story_reward_count = next.unit_story_reward_count;
            return true;
        };
    }
}

}  // namespace client
