// The dialogue engine and the story pages in the running game: the start scene's prologue and the
// battle play their dialogues through the engine, and the player data's seen dialogues reach it.
#include "app/scene/SceneManager.h"
#include "battle/scene/BattleSceneServices.h"
#include "boot/RowReader.h"
#include "client/GameWiring.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "world/dialogue/DialogueManager.h"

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
    // The player data's replies replace the seen dialogues wholesale.
    if (UserDataManager* users = UserDataManager::Ins()) {
        users->handoff["p_dialogue"] = [](const rows::Json& list) {
            DialogueManager* dialogues = DialogueManager::Ins();
            if (!dialogues)
                return;
            dialogues->p_dialougue_List = rows::ReadList<p_dialogue>(list, "p_dialogue");
        };
    }
}

}  // namespace client
