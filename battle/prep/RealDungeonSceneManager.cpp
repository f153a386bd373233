/*
 * Runs the station dungeon scene from loading to the start of a battle. Awake finds the list panel
 * and the ready screen, listens for the battle start and sets the back action; CoStart then
 * completes the load and shows the tutorial or the station's dialogue, followed by the list.
 * station_id is written by the action Open hands to LoadScene, so it may be read only after
 * CompleteToLoadScene. A battle start arrives in OnEvent, which passes the stage and deck on to
 * the shared dungeon start routine.
 */
#include "battle/prep/RealDungeonSceneManager.h"

#include <algorithm>

#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/DungeonBattleStart.h"
#include "battle/prep/DungeonLists.h"
#include "battle/prep/DungeonTutorials.h"
#include "battle/prep/PrepServices.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "battle/scene/BattleSceneServices.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/ui/ScreenKit.h"

using engine::GameObject;

namespace {

engine::Ref<RealDungeonSceneManager>& Cached() {
    static engine::Ref<RealDungeonSceneManager> manager;
    return manager;
}

// The same key registers the back action and removes it, so both calls must use this constant.
const std::string kBackAction = "RealDungeonSceneManager.BackAction";
constexpr int kDungeonNewTutorial = 891118;

const r_station* Station(int stationId) {
    InitGameManager* holder = InitGameManager::Ins();
    if (!holder)
        return nullptr;
    return holder->StationRow(stationId);
}

}  // namespace

// A manager already marked for destruction counts as none, so the next scene's manager can
// register before the old one is gone.
RealDungeonSceneManager* RealDungeonSceneManager::instance() {
    RealDungeonSceneManager* m = Cached().get();
    return m && !m->destroyPending() ? m : nullptr;
}

void RealDungeonSceneManager::Open(int stationId) {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    // The station is handed over in an action because the manager that receives it belongs to the
    // scene being loaded.
    sm->LoadScene(SceneManager::S_REAL_DUNGEON_SCENE, [stationId] {
        if (RealDungeonSceneManager* m = RealDungeonSceneManager::instance())
            m->station_id = stationId;
    });
}

void RealDungeonSceneManager::Awake() {
    // A live manager that is already registered keeps its place.
    if (!instance())
        Cached() = this;
    uiRoot_ = dungeon_battle::UiRootOf(gameObject());
    listPanel_ = dungeon_battle::ComponentOn<DungeonListPanelCtr>(
        engine::kit::Child(uiRoot_.get(), "DungeonListPanel"));
    ready_ =
        dungeon_battle::ComponentOn<ReadyToBattleCtr>(engine::kit::Child(uiRoot_.get(), "ReadyToBattle"));
    dungeon_battle::ListenForBattleStart(this);
    if (SceneManager* sm = SceneManager::Ins()) {
        // Emptied before this scene's own action is added; the other way round, that action would
        // be lost too.
        sm->BackButtonList.clear();
        BackOn(kBackAction, [](RealDungeonSceneManager* m, GameObject*) { m->BackAction(); });
    }
    if (ready_)
        ready_->gameObject()->SetActive(false);
}

void RealDungeonSceneManager::Start() {
    StartCoroutine("CoStart", CoStart());
}

void RealDungeonSceneManager::OnDestroy() {
    // Clears only its own entry: a newer manager may have registered by the time this one is
    // destroyed.
    if (Cached().get() == this)
        Cached() = nullptr;
}

engine::Routine RealDungeonSceneManager::CoStart() {
    co_yield nullptr;
    SceneManager* sm = SceneManager::Ins();
    if (sm && uiRoot_)
        sm->ContrainUIRoot(uiRoot_.get());
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadRealDungeonScenePrefab();
    // The opener's action writes the station now.
    if (sm)
        sm->CompleteToLoadScene();
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->s_Type = BattleDataManager::StoryType::NONE;
    const UserDataManager* users = UserDataManager::Ins();
    // The introduction needs both the player's tutorial step and the "dungeon_new" content flag at
    // 1; in every other case, missing user data included, the station's dialogue gets its turn.
    const bool tutorial = users && users->userData && users->userData->tutorial == kDungeonNewTutorial &&
                          users->ContentOpen() && users->ContentOpen()->Flag("dungeon_new") == 1;
    if (tutorial) {
        TutorialIntroduction();
    } else {
        StationDialogue();
    }
    if (SoundManager* sound = SoundManager::Instance())
        StartCoroutine(sound->PlayBGM(921005));
    if (listPanel_)
        listPanel_->InitData(station_id);
    started_ = true;
}

void RealDungeonSceneManager::TutorialIntroduction() {
    const UserDataManager* users = UserDataManager::Ins();
    if (!InitGameManager::Ins() || !users || !users->userData)
        return;
    const r_tutorial* row = dungeon_battle::TutorialRow(users->userData->tutorial);
    if (!row)
        return;
    // Copied by value, since the popup action holds it and may run only after a dialogue has
    // ended.
    const r_tutorial tutorial = *row;
    const r_station* station = Station(station_id);
    // A station without a master row passes no dialogue id.
    dungeon_battle::OpenTutorialAfterDialogue(
        this, uiRoot_.get(), &PrefabManager::PF_Tutorial_Dungeon_New,
        station ? std::optional<int>(station->dialogue_id) : std::nullopt, [tutorial](GameObject* popup) {
            popup->AddComponent<Dungeon_NewTutorial>()->Popup(tutorial, 1, {});
        });
}

void RealDungeonSceneManager::StationDialogue() {
    const r_station* station = Station(station_id);
    if (!station)
        return;
    auto& services = BattleSceneServices::Ins();
    // With no dialogueSeen service the dialogue counts as not yet seen and is played.
    if (services.dialogueSeen && services.dialogueSeen(station->dialogue_id))
        return;
    if (!services.dialogueOn)
        return;
    services.dialogueOn(station->dialogue_id, [] {
        // The end service is looked up when the dialogue finishes, not when it starts, so the one
        // set at that moment runs, before the bars are shown.
        if (auto& end = BattleSceneServices::Ins().dialogueEnd)
            end();
        dungeon_battle::ShowBars();
    });
}

void RealDungeonSceneManager::OffReadyToBattle() {
    if (ready_)
        ready_->gameObject()->SetActive(false);
}

void RealDungeonSceneManager::BackAction() {
    SceneManager* sm = SceneManager::Ins();
    if (!sm)
        return;
    // Removed before the load begins, so a second press cannot start another scene change.
    BackOff(kBackAction);
    // Empty and "0" both mean there is no scene to return to. Any other value leads to the main
    // story scene, whatever name it holds.
    if (!sm->beforeDungeonScene.empty() && sm->beforeDungeonScene != "0") {
        sm->LoadScene(SceneManager::S_MAIN_STORY_SCENE);
        return;
    }
    // The lobby's dungeon popup is opened from the load action, once the main scene is there to
    // show it.
    sm->LoadScene(SceneManager::S_MAIN_SCENE, [] {
        if (auto& open = PrepServices::Ins().openLobbyDungeonPopup)
            open();
    });
}

void RealDungeonSceneManager::OnEvent(DungeonEventType type, engine::Component*,
                                      const DungeonEventArgs& args) {
    if (type != DungeonEventType::BATTLE_START)
        return;
    r_area area;
    p_deck deck;
    // Arguments that do not yield both a stage and a deck end here, leaving battleStage as it was.
    if (!dungeon_battle::ReadArgs(args, area, deck))
        return;
    battleStage = area;
    StartCoroutine(dungeon_battle::Start(area, deck, entering_,
                                         engine::kit::WhileAlive(this, [](RealDungeonSceneManager* m) {
                                             // Keeps the station in the scene manager, where it
                                             // can still be read after this scene is left for the
                                             // battle.
                                             if (SceneManager* sm = SceneManager::Ins())
                                                 sm->saveDungeonStationId = m->station_id;
                                         })));
}
