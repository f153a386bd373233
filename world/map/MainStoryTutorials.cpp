// The introductions of the exploration contents start in the main-story scene once it has loaded:
// the simulator room over its page, the exploration at the station panel's mode button, the lost
// library; each only while its content is open. The battle-path steps start their own tutorials.
#include <optional>
#include <string>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/explore/ExploreTutorials.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/StationPanelCtr.h"

using engine::GameObject;

namespace {

std::optional<r_tutorial> CurrentTutorialRow() {
    const UserDataManager* users = UserDataManager::Ins();
    const InitGameManager* master = InitGameManager::Ins();
    if (!users || !users->userData || !master) return std::nullopt;
    for (const r_tutorial& row : master->RefTutorials) {
        if (row.tutorial_id == users->userData->tutorial) return row;
    }
    return std::nullopt;
}

int ContentFlag(std::string_view key) {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->ContentOpen() ? users->ContentOpen()->Flag(key) : 0;
}

// The tutorial template under `parent` with the popup component `T` added; none without the template.
template <class T>
T* MakeTutorial(const char* entry, GameObject* parent) {
    PrefabManager* prefabs = PrefabManager::Ins();
    PrefabRef tpl;
    if (PrefabRef* held = prefabs ? prefabs->Entry(entry) : nullptr; held && *held) tpl = *held;
    // The lobby's set holds some of them; here they come from the built-in resources.
    if (!tpl) tpl = PrefabManager::LoadTemplate(PrefabManager::PathOf(entry));
    if (!tpl || !parent) {
        engine::Debug::Log(std::string("MainStorySceneManager: no ") + entry);
        return nullptr;
    }
    GameObject* made = engine::Instantiate(*tpl, parent->transform(), engine::Vector3::zero, engine::Vector3::one);
    if (!made) return nullptr;
    T* popup = made->GetComponent<T>();
    return popup ? popup : made->AddComponent<T>();
}

// Plays a dialogue, then runs `then` (at once without the dialogue player).
void AfterDialogue(int dialogueId, std::function<void()> then) {
    SceneManager* scene = SceneManager::Ins();
    if (!scene || !scene->hooks.dialogueOn) {
        then();
        return;
    }
    scene->hooks.dialogueOn(dialogueId, [then = std::move(then)] {
        if (SceneManager* now = SceneManager::Ins(); now && now->hooks.endDialogue) now->hooks.endDialogue();
        then();
    });
}

void ShowTopBar() {
    if (SceneManager* scene = SceneManager::Ins(); scene && scene->topInfo_Moonkindle) scene->topInfo_Moonkindle->SetActive(true);
}

// The introductions that follow a dialogue: the popup under the scene's root at its first step, then
// the top bar.
template <class T>
void IntroduceAfterDialogue(MainStorySceneManager& scene, int dialogueId, const char* entry) {
    const std::optional<r_tutorial> row = CurrentTutorialRow();
    if (!row) return;
    engine::Ref<MainStorySceneManager> self(&scene);
    AfterDialogue(dialogueId, [self, row = *row, entry] {
        MainStorySceneManager* me = self.get();
        if (!me) return;
        if (T* tutorial = MakeTutorial<T>(entry, me->gameObject())) tutorial->Popup(row, 1, {});
        ShowTopBar();
    });
}

// The station panel of the continent last chosen, unless it is shown.
void ShowStationPanel(MainStorySceneManager& scene) {
    if (scene.state == MainStorySceneState::STATION) return;
    for (const r_continent& c : InitGameManager::Ins()->data_r_continent_list) {
        if (c.continent_id == MainStorySceneManager::LastPlayContinetID) scene.OpenStation(c);
    }
}

}  // namespace

void MainStorySceneManager::TutorialProgress() {
    const std::optional<r_tutorial> row = CurrentTutorialRow();
    if (!row) return;
    switch (row->tutorial_id) {
        case SimulatorRoomTutorial::kTutorialId:
            if (ContentFlag("simulator_room") == 1) StartSimulatorRoomTutorial();
            break;
        case ExploreTutorial::kTutorialId:
            if (ContentFlag("explore") == 1) StartExploreTutorial();
            break;
        case LostLibraryTutorial::kTutorialId:
            if (ContentFlag("lost_library") == 1) StartLostLibraryTutorial();
            break;
        default: break;
    }
}

void MainStorySceneManager::StartSimulatorRoomTutorial() {
    // The station panel under the simulator room's page, as the page is opened from the map.
    ShowStationPanel(*this);
    state = MainStorySceneState::STATION;
    ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
    IntroduceAfterDialogue<SimulatorRoomTutorial>(*this, 4401103, "PF_Tutorial_SimulatorRoom");
}

void MainStorySceneManager::StartExploreTutorial() {
    const std::optional<r_tutorial> row = CurrentTutorialRow();
    if (!row || !stationPanelCtr) return;
    ShowStationPanel(*this);
    auto* tutorial = MakeTutorial<ExploreTutorial>("PF_Tutorial_Explore", gameObject());
    if (!tutorial) return;
    const UserDataManager* users = UserDataManager::Ins();
    const int step = users && users->userData ? users->userData->tutorial2 : 0;
    engine::Ref<StationPanelCtr> panel(stationPanelCtr);
    tutorial->Popup(
        *row, step,
        [panel]() -> engine::Transform* {
            GameObject* button = panel ? panel->ModeChangeButton() : nullptr;
            return button ? button->transform() : nullptr;
        },
        [panel] {
            if (panel) panel->ModeChange(panel->ModeChangeButton());
        });
}

void MainStorySceneManager::StartLostLibraryTutorial() {
    IntroduceAfterDialogue<LostLibraryTutorial>(*this, 4401109, "PF_Tutorial_LostLibrary");
}
