// What both dungeon scenes share: their one battle-start listener, the tutorial popup after its
// dialogue, and what they do when the ready screen asks for a battle: refuse a deck without an owned
// unit, put the top bar back, record the battle, announce it to the server, then load the battle scene
// and clear the open popups.
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <vector>

#include "app/prefab/PrefabManager.h"
#include "battle/prep/DungeonEventManager.h"
#include "data/master/MissionRecords.h"
#include "data/master/WorldRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"

namespace dungeon_battle {

// The stage and deck of a BATTLE_START post; false when either is missing or of another type.
bool ReadArgs(const std::vector<std::any>& args, r_area& area, p_deck& deck);

// `beforeLoad` runs once the entry call has finished, before "BattleScene" loads. `entering` (the
// scene's own flag, alive as long as the routine that runs this) is true from the press until the
// entry is refused, and stays true once the battle loads: a press meanwhile asks for nothing.
engine::Routine Start(r_area area, p_deck deck, bool& entering, std::function<void()> beforeLoad = {});

// Shows the top bar and the quick-move bar again when a dungeon scene's page closes.
void ShowBars();

// The scene's "UI Root": the scene object itself when it is that, else its child of that name.
engine::GameObject* UiRootOf(engine::GameObject* sceneObject);

// The object's T, added when it has none; null without an object.
template <class T>
T* ComponentOn(engine::GameObject* go) {
    if (!go)
        return nullptr;
    T* found = go->GetComponent<T>();
    return found ? found : go->AddComponent<T>();
}

// The scene's one BATTLE_START listener: the kind's earlier listeners go, and the scene's OnEvent hears
// it while the scene lives.
template <class Scene>
void ListenForBattleStart(Scene* scene) {
    DungeonEventManager* bus = DungeonEventManager::Ins();
    if (!bus)
        return;
    bus->RemoveEvent(DungeonEventType::BATTLE_START);
    engine::Ref<Scene> self(scene);
    bus->AddListener(DungeonEventType::BATTLE_START,
                     [self](DungeonEventType type, engine::Component* sender, const DungeonEventArgs& args) {
                         if (Scene* m = self.get())
                             m->OnEvent(type, sender, args);
                     });
}

// The tutorial row of that id; null when the master data has none.
const r_tutorial* TutorialRow(int tutorialId);

// Once the dialogue has ended (at once without one or without the dialogue service), while the scene
// lives: the dialogue closed, the popup made from the template over the UI root and handed to `open`,
// then the bars shown again.
void OpenTutorialAfterDialogue(engine::Component* scene, engine::GameObject* uiRoot,
                               PrefabRef PrefabManager::*popupTemplate, std::optional<int> dialogueId,
                               std::function<void(engine::GameObject* popup)> open);

}  // namespace dungeon_battle
