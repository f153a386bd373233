/*
 * Holds the steps that dungeon pages share: reading the page arguments, entering the battle,
 * showing the bars again and opening a tutorial popup after a dialogue. Start checks the deck,
 * sets the battle info, awaits the entry and only then loads the scene, with the caller's flag
 * barring a second run. The functions keep no state here; they work through the managers and the
 * service hooks, most of which are tested before use.
 */
#include "battle/prep/DungeonBattleStart.h"

#include <algorithm>

#include "app/popup/PopUpManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/PrepBattleEntry.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyRules.h"
#include "battle/scene/BattleSceneServices.h"
#include "data/InitGameManager.h"
#include "data/TextTranslator.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"
#include "units/UnitDataManager.h"

namespace dungeon_battle {

// Expects the area first and the deck second, each stored as exactly that type. The pointer form
// of any_cast gives null on another type instead of throwing, and both are checked before either
// output is written, so a false result leaves them untouched.
bool ReadArgs(const std::vector<std::any>& args, r_area& area, p_deck& deck) {
    if (args.size() < 2)
        return false;
    const auto* a = std::any_cast<r_area>(&args[0]);
    const auto* d = std::any_cast<p_deck>(&args[1]);
    if (!a || !d)
        return false;
    area = *a;
    deck = *d;
    return true;
}

// The area and deck are taken by value so that the coroutine keeps its own copies across the wait.
// The flag is a reference and must outlive the coroutine.
engine::Routine Start(r_area area, p_deck deck, bool& entering, std::function<void()> beforeLoad) {
    if (entering)
        co_return;
    UnitDataManager* units = UnitDataManager::Ins();
    if (!units || !ready_rules::DeckHasOwnedUnit(deck, units->p_Unit_List)) {
        if (PopUpManager* popups = PopUpManager::Instance())
            popups->displayerPopup_ReadyToTouch(TextTranslator::GetText("POPUP_UNIT_IN_NOT_DECK"));
        co_return;
    }
    // Set only after the deck check, so a rejected deck does not block the next press. After an
    // accepted entry it stays true while the battle loads.
    entering = true;
    if (auto& depth = PrepServices::Ins().topBarDepth)
        depth(false);
    // The entry call below receives only a callback, so the area and deck are put into the manager
    // first.
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->SetBattleInfo(area, deck);
    bool entered = false;
    co_await prep_entry::PreviousWork_inBattle([&entered](bool ok) { entered = ok; });
    // A refused entry shows its popup and leaves the page to the player.
    if (!entered) {
        entering = false;
        co_return;
    }
    // Runs only once the entry is accepted, as the last step before the scene load.
    if (beforeLoad)
        beforeLoad();
    prep_entry::LoadBattleScene();
}

void ShowBars() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    if (engine::GameObject* top = sm->topInfo_Moonkindle.get())
        top->SetActive(true);
    if (engine::GameObject* quick = sm->quickMoveSetPanel.get())
        quick->SetActive(true);
}

// Accepts either the root itself or an object above it; the argument must not be null.
engine::GameObject* UiRootOf(engine::GameObject* sceneObject) {
    return sceneObject->name() == "UI Root" ? sceneObject : engine::kit::Child(sceneObject, "UI Root");
}

const r_tutorial* TutorialRow(int tutorialId) {
    InitGameManager* holder = InitGameManager::Ins();
    return holder ? holder->TutorialRow(tutorialId) : nullptr;
}

// The member pointer names which popup template to use, and it is read when the dialogue ends, not
// at the call. The open callback must be set, as it is called without a test whenever a popup was
// made.
void OpenTutorialAfterDialogue(engine::Component* scene, engine::GameObject* uiRoot,
                               PrefabRef PrefabManager::*popupTemplate, std::optional<int> dialogueId,
                               std::function<void(engine::GameObject* popup)> open) {
    engine::Ref<engine::Component> self(scene);
    engine::Ref<engine::GameObject> root(uiRoot);
    auto onEnd = [self, root, popupTemplate, open] {
        // The dialogue can outlast the scene; if the component is gone by then, the remaining
        // steps are skipped.
        if (!self.get())
            return;
        if (auto& end = BattleSceneServices::Ins().dialogueEnd)
            end();
        PrefabManager* prefabs = PrefabManager::Ins();
        if (prefabs && prefabs->*popupTemplate && root) {
            engine::GameObject* popup = engine::Instantiate(*(prefabs->*popupTemplate), root->transform(),
                                                            engine::Vector3{0, 0, 0}, engine::Vector3::one);
            if (popup)
                open(popup);
        }
        // The bars return even when no popup could be created.
        ShowBars();
    };
    auto& dialogue = BattleSceneServices::Ins().dialogueOn;
    if (dialogue && dialogueId) {
        dialogue(*dialogueId, onEnd);
    } else {
        // With no dialogue to play, the end steps run at once, before this function returns.
        onEnd();
    }
}

}  // namespace dungeon_battle
