// The last steps of the main-story scene's entry: the world-map tutorial of the player's step, the
// jump another screen asked for, the search map a content jump asked for, the scene's music; and the
// continent's opening dialogue before its station map's opening.
#include <algorithm>
#include <memory>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "app/sound/SoundManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Template.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/ScreenKit.h"
#include "world/dialogue/DialogueManager.h"
#include "world/explore/ExploreScene_Manager.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MainStorySceneManager.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StationPanelCtr.h"
#include "world/map/WorldUi.h"
#include "world/story/MainStoryEntryRules.h"
#include "world/story/StoryTutorials.h"

using engine::GameObject;
using Kind = r_tutorial::TutorialKind;

namespace {

// Stands in while there is no progress to read, and is also the default when no continent is
// stored in PlayerPrefs for a jump.
constexpr int kDefaultContinent = 310101;
// These three ids share one case in TutorialProgress, which picks a template and a component for
// each.
constexpr int kBattlePath = 891004;
constexpr int kBattlePath2 = 891006;
constexpr int kBattlePath3 = 891009;
constexpr int kSimulatorRoomDialogue = 4401103;
constexpr int kLostLibraryDialogue = 4401109;
// Given to the battle-path popups as their step, in place of the player's saved tutorial2 that
// other tutorials use.
constexpr int kBattlePathStep = 9;
// The back action the station map registers (the name the map removes).
constexpr const char* kBackToContinents = "MainStorySceneManager.OpenContinentPanel";

// Gives 0 when the user data or the content-open data is not there. Callers test for exactly 1, so
// content without data counts as closed.
int ContentFlag(std::string_view key) {
    const UserDataManager* users = UserDataManager::Ins();
    return users && users->ContentOpen() ? users->ContentOpen()->Flag(key) : 0;
}

void ShowTopBar() {
    if (SceneManager* scene = SceneManager::Ins(); scene && scene->topInfo_Moonkindle)
        scene->topInfo_Moonkindle->SetActive(true);
}

// The tutorial's template under the scene's ui root at the origin, scale 1; null when it has none.
GameObject* MakeTutorialObject(GameObject* uiRoot, std::string_view entry) {
    if (!uiRoot)
        return nullptr;
    PrefabManager* prefabs = PrefabManager::Ins();
    // Entry may give no reference at all or a reference that holds no template. Both cases go on
    // to the resource path below.
    PrefabRef* loaded = prefabs ? prefabs->Entry(entry) : nullptr;
    GameObject* made = nullptr;
    if (loaded && *loaded) {
        made =
            engine::Instantiate(**loaded, uiRoot->transform(), engine::Vector3::zero, engine::Vector3::one);
    } else {
        // A template outside the scene's set is read by its resource path.
        engine::InstantiateOptions at;
        at.localPosition = engine::Vector3::zero;
        at.localScale = engine::Vector3::one;
        made = engine::InstantiateResource(PrefabManager::PathOf(entry), uiRoot->transform(), at);
    }
    // A failed creation is logged and null goes back to the caller, so each user of the result has
    // to check it.
    if (!made)
        engine::Debug::LogDebug("MainStorySceneManager: cannot make " + std::string(entry));
    return made;
}

// Creates the template's object and adds the controller T to it in code. Null means that the
// object could not be made.
template <class T>
T* MakeTutorial(GameObject* uiRoot, std::string_view entry) {
    GameObject* made = MakeTutorialObject(uiRoot, entry);
    return made ? made->AddComponent<T>() : nullptr;
}

}  // namespace

// Finds the player's furthest story continent on first use and keeps it in value_. Once kept, it
// no longer follows new progress, so a continent reached later does not change the result of this
// object.
LastPlayContinent::operator int() const {
    // 0 marks a value not yet found. It cannot be mistaken for a result, because
    // FurthestStoryContinent returns only ids above 0.
    if (value_ != 0)
        return value_;
    MissionDataManager* missions = MissionDataManager::Ins();
    const std::optional<int> furthest =
        missions ? world::FurthestStoryContinent(missions->GetPlayerAreaInfo_List()) : std::nullopt;
    // Before any progress has arrived the first continent stands in, and the rule is tried again later.
    if (!furthest)
        return kDefaultContinent;
    value_ = *furthest;
    return value_;
}

// Runs the closing steps of the entry in a fixed order: tutorial, jump, search map, music. The
// search-map step comes after the jump because it reads the state and the continent on view, both
// of which the jump may have changed. The music starts whatever the earlier steps did.
void MainStorySceneManager::AfterEntryPanel() {
    const UserDataManager* users = UserDataManager::Ins();
    // The station colliders are switched off before TutorialProgress sets up the popup. With no
    // user data, or a tutorial value of 0, both steps are skipped.
    if (users && users->userData && users->userData->tutorial != 0) {
        if (users->isTutorial() && continentPanelCtr)
            continentPanelCtr->AllStationColliderOff();
        TutorialProgress();
    }
    // Back from a search battle the scene stays on the search map: no jump applies.
    if (state != MainStorySceneState::SEARCH_MODE)
        MoveStateJump();
    OpenStoryOpenSearchMode();
    SoundManager::PlayMusic(kMainStoryMusic);
}

// Carries out a jump that another screen left in SceneManager::moveState. Values from 1 to 4 are
// jumps; others are left as they are.
void MainStorySceneManager::MoveStateJump() {
    SceneManager* scene = SceneManager::Ins();
    if (!scene || scene->moveState < 1 || scene->moveState > 4 || !continentPanelCtr)
        return;
    const int move = scene->moveState;
    // Cleared before the continent is looked up, so a request is used up even when its tag or
    // master row is missing and does not repeat on the next entry.
    scene->moveState = 0;
    const int continent_id = engine::PlayerPrefs::GetInt("Continent", kDefaultContinent);
    ContinentCtr* tag = continentPanelCtr->getContinent(continent_id);
    const std::optional<r_continent> continent = world::ContinentRow(continent_id);
    if (!tag || !continent || !stationPanelCtr)
        return;
    // The jump goes through the same handler as a click on the continent's tag. The switch below
    // then fills the station map again for the requested mode, so the click has to come first or
    // it would replace that content.
    tag->ClickContinentTag(nullptr);
    const std::vector<p_area> progress = ContinentProgress(continent_id);
    switch (move) {
        case 2:
            stationPanelCtr->InitStationPanelForDifficult(*continent, progress, r_area::AreaType::STORY_HARD,
                                                          false);
            break;
        case 3:
            stationPanelCtr->InitStationPanelForDifficult(*continent, progress,
                                                          r_area::AreaType::STORY_VERY_HARD, false);
            break;
        case 4:
            stationPanelCtr->InitStationPanelForStarReward(*continent, progress,
                                                           r_area::AreaType::STORY_NORMAL, false);
            break;
        // Only 1 gets here: the click on the tag was the whole jump.
        default:
            break;
    }
}

void MainStorySceneManager::OpenStoryOpenSearchMode() {
    SceneManager* scene = SceneManager::Ins();
    if (!scene || !scene->isStoryOpenSearchMode)
        return;
    // The request is good for one try. It is cleared before the checks, so a continent whose
    // search map may not open yet does not leave it waiting for a later entry.
    scene->isStoryOpenSearchMode = false;
    const InitGameManager* holder = InitGameManager::Ins();
    MissionDataManager* missions = MissionDataManager::Ins();
    if (!holder || !missions || !stationPanelCtr)
        return;
    // With a station map on view its own continent is used; on the continent tags, or with no
    // continent in the map, LastPlayContinetID decides.
    const std::optional<r_continent>& shown = stationPanelCtr->Continent();
    const int continent_id =
        state != MainStorySceneState::CONTINENT && shown ? shown->continent_id : LastPlayContinetID;
    if (!world::SearchModeJumpOpens(continent_id, ContentFlag("explore"), holder->data_r_area_list,
                                    missions->GetPlayerAreaInfo_List()))
        return;
    // The mode change works on a shown station map.
    if (state == MainStorySceneState::CONTINENT) {
        ContinentCtr* tag = continentPanelCtr ? continentPanelCtr->getContinent(continent_id) : nullptr;
        if (!tag)
            return;
        tag->ClickContinentTag(nullptr);
    }
    // ModeChange is given the mode button's object, the same child that the explore tutorial
    // points at. A renamed child has to be changed in all these places.
    stationPanelCtr->ModeChange(
        engine::kit::Child(stationPanelCtr->gameObject(), "ModeChange/ModeChangeBtn"));
}

// Plays the continent's opening dialogue if one is due and runs `then` afterwards. With nothing to
// play, `then` runs at once, before this method returns, so callers cannot count on a delay. An
// empty `then` is allowed.
void MainStorySceneManager::PlayContinentOpening(const r_continent& continent, std::function<void()> then) {
    const InitGameManager* holder = InitGameManager::Ins();
    DialogueManager* dialogues = DialogueManager::Ins();
    const std::optional<int> opening =
        holder && dialogues ? world::ContinentOpeningDialogue(continent.continent_id, holder->data_r_dialogue,
                                                              dialogues->p_dialougue_List)
                            : std::nullopt;
    if (!opening) {
        if (then)
            then();
        return;
    }
    // The callback holds only `then` and looks its managers up again when it runs, so it does not
    // need this scene manager. Whatever `then` captures has to look after its own lifetime.
    dialogues->Play(*opening, [then = std::move(then)] {
        // The opening hands the map back: the panel goes, then the station map plays its own opening.
        if (DialogueManager* d = DialogueManager::Ins())
            d->DialogueEnd();
        ShowTopBar();
        if (SceneManager* scene = SceneManager::Ins(); scene && scene->quickMoveSetPanel)
            scene->quickMoveSetPanel->SetActive(true);
        if (then)
            then();
    });
}

// Opens the station map in normal mode first and the simulator page after it. Without a continent
// row or a station panel the map is skipped, but the page still opens. popupState is set before
// the page is opened.
void MainStorySceneManager::OpenSimulatorRoomPage() {
    const std::optional<r_continent> continent = world::ContinentRow(LastPlayContinetID);
    if (continent && stationPanelCtr) {
        OpenStation(*continent);
        stationPanelCtr->InitStationPanelForDifficult(*continent, ContinentProgress(continent->continent_id),
                                                      r_area::AreaType::STORY_NORMAL, isStationLastArea);
    }
    if (SceneManager* scene = SceneManager::Ins())
        scene->popupState = ScenePopupState::EXPLORE;
    ExploreScene_Manager::Open(ExplorePageKind::SimulatorRoom);
}

// Starts the one tutorial that TutorialPopupCtr::DueRow reports, or none. Each case prepares the
// screen its popup needs and then hands the popup the row, a step and a callback. Tutorial ids not
// listed here are ignored.
void MainStorySceneManager::TutorialProgress() {
    const r_tutorial* found = TutorialPopupCtr::DueRow();
    if (!found)
        return;
    // A copy, because the dialogue callbacks below use the row after this method has returned.
    const r_tutorial row = *found;
    const UserDataManager* users = UserDataManager::Ins();
    const int step2 = users && users->userData ? users->userData->tutorial2 : 0;
    GameObject* uiRoot = gameObject();
    // Callbacks that may run later hold this reference and test it before use, since the scene can
    // be gone by then.
    engine::Ref<MainStorySceneManager> self(this);
    // Captures plain `this`, unlike the callbacks, so it may only be called within this method, as
    // the cases below do. Do not pass it on to a popup or a dialogue.
    auto openStations = [this] {
        if (const std::optional<r_continent> continent = world::ContinentRow(LastPlayContinetID))
            OpenStation(*continent);
    };
    // A feature tutorial after its dialogue: the dialogue goes, the tutorial's popup comes.
    auto afterDialogue = [self, row](int dialogueId, auto make) {
        DialogueManager* dialogues = DialogueManager::Ins();
        if (!dialogues)
            return;
        // The dialogue is ended before the popup is made. These popups start at step 1, not at the
        // saved tutorial2, and the top bar comes back even when no popup could be made.
        dialogues->Play(dialogueId, [self, row, make] {
            MainStorySceneManager* scene = self.get();
            if (!scene)
                return;
            if (DialogueManager* d = DialogueManager::Ins())
                d->DialogueEnd();
            if (TutorialPopupCtr* popup = make(scene->gameObject()))
                popup->Popup(row, 1, {});
            ShowTopBar();
        });
    };
    switch (row.tutorial_id) {
        case kBattlePath:
        case kBattlePath2:
        case kBattlePath3: {
            static constexpr const char* kTemplates[] = {"PF_Tutorial_BattlePath", "PF_Tutorial_BattlePath2",
                                                         "PF_Tutorial_BattlePath3"};
            // Picks the entry in kTemplates and the component further down: 891006 gives 1, so
            // PF_Tutorial_BattlePath2 gets BattlePath2Tutorial. A further battle-path id needs a
            // place in both.
            const int which = row.tutorial_id == kBattlePath ? 0 : row.tutorial_id == kBattlePath2 ? 1 : 2;
            GameObject* made = MakeTutorialObject(uiRoot, kTemplates[which]);
            // The ready area is dropped and the station map opened even when the template could
            // not be made, so the player still ends up on the map, only without the popup.
            if (BattleDataManager* battle = BattleDataManager::Ins())
                battle->readyArea.reset();
            openStations();
            if (!made)
                return;
            TutorialPopupCtr* popup = nullptr;
            if (which == 0)
                popup = made->AddComponent<BattlePathTutorial>();
            if (which == 1)
                popup = made->AddComponent<BattlePath2Tutorial>();
            if (which == 2)
                popup = made->AddComponent<BattlePath3Tutorial>();
            popup->Popup(row, kBattlePathStep, {});
            return;
        }
        case static_cast<int>(Kind::CHARACTER_ENHANCE): {
            auto* popup =
                MakeTutorial<CharacterEnhanceTutorialCtr_Phase2>(uiRoot, "PF_Tutorial_CharacterEnhance");
            if (!popup)
                return;
            // The targets are set as functions, not as objects: the station, list item and button
            // are looked up when the popup asks, as their panels may not be open yet. Each gives
            // null while its panel or the scene is missing. All four are set before Popup is
            // called.
            popup->station = [self] {
                MainStorySceneManager* s = self.get();
                return s && s->stationPanelCtr ? s->stationPanelCtr->GetTutorialStationTrn() : nullptr;
            };
            popup->stationScale = [self] {
                MainStorySceneManager* s = self.get();
                return s && s->stationPanelCtr ? s->stationPanelCtr->GetTutorialStationScaleTrn() : nullptr;
            };
            popup->areaListItem = [self] {
                MainStorySceneManager* s = self.get();
                return s && s->areaListPanelCtr ? s->areaListPanelCtr->GetTutorialAreaListItemTrn(0)
                                                : nullptr;
            };
            popup->battleStartButton = [self]() -> engine::Transform* {
                MainStorySceneManager* s = self.get();
                ReadyToBattleCtr* ready =
                    s && s->readyToBattle ? s->readyToBattle->GetComponent<ReadyToBattleCtr>() : nullptr;
                GameObject* button = ready ? ready->GetBattleStartButtonTrn() : nullptr;
                return button ? button->transform() : nullptr;
            };
            // Starts from the saved step. The callback fetches the ready screen again when it runs
            // and does nothing if the screen has no controller.
            popup->Popup(row, step2, [self] {
                MainStorySceneManager* s = self.get();
                ReadyToBattleCtr* ready =
                    s && s->readyToBattle ? s->readyToBattle->GetComponent<ReadyToBattleCtr>() : nullptr;
                if (ready)
                    ready->TutorialBattleStart();
            });
            return;
        }
        // The simulator page is opened before the dialogue plays, and the popup is made only when
        // the dialogue is over. Any flag value but 1 stops the case before the page opens.
        case static_cast<int>(Kind::SIMULATOR_ROOM):
            if (ContentFlag("simulator_room") != 1)
                return;
            OpenSimulatorRoomPage();
            afterDialogue(kSimulatorRoomDialogue, [](GameObject* root) -> TutorialPopupCtr* {
                return MakeTutorial<SimulatorRoomTutorial>(root, "PF_Tutorial_SimulatorRoom");
            });
            return;
        case static_cast<int>(Kind::EXPLORE): {
            if (ContentFlag("explore") != 1)
                return;
            openStations();
            auto* popup = MakeTutorial<ExploreTutorial>(uiRoot, "PF_Tutorial_Explore");
            if (!popup || !stationPanelCtr)
                return;
            // The popup's target is a child of the station panel, which is why the station map is
            // opened first and the panel is checked.
            popup->target = engine::kit::Child(stationPanelCtr->gameObject(), "ModeChange/ModeChangeBtn");
            // Switches the station map's mode in code with the mode button's object, just as
            // OpenStoryOpenSearchMode does.
            popup->Popup(row, step2, [self] {
                MainStorySceneManager* s = self.get();
                if (s && s->stationPanelCtr)
                    s->stationPanelCtr->ModeChange(
                        engine::kit::Child(s->stationPanelCtr->gameObject(), "ModeChange/ModeChangeBtn"));
            });
            return;
        }
        // Like the simulator case, but no page is opened first: the dialogue and the popup appear
        // over whatever the scene is showing.
        case static_cast<int>(Kind::LOST_LIBRARY):
            if (ContentFlag("lost_library") != 1)
                return;
            afterDialogue(kLostLibraryDialogue, [](GameObject* root) -> TutorialPopupCtr* {
                return MakeTutorial<LostLibraryTutorial>(root, "PF_Tutorial_LostLibrary");
            });
            return;
        default:
            return;
    }
}

// Keeps the wait indicator up for kModeChangeWait seconds.
engine::Routine MainStorySceneManager::CoWaitMoment() {
    if (SceneManager* scene = SceneManager::Ins())
        scene->WaitSpr_On_Off(true, true);
    co_await engine::WaitForSeconds{kModeChangeWait};
    // The SceneManager is looked up again instead of being kept across the wait, as it may have
    // changed or gone in the meantime.
    if (SceneManager* scene = SceneManager::Ins())
        scene->WaitSpr_On_Off(false, false);
}

// The tutorial's way to the station map: it takes the continent and progress from the caller and
// fills the map with InitStationPanelForTutorial. It sets the current continent, the state and the
// back action itself, so that back leads to the continent tags as it does from the normal map.
void MainStorySceneManager::OpenTutorialStationPanel(const r_continent& continent,
                                                     const std::vector<p_area>& progress) {
    if (!stationPanelCtr)
        return;
    currentContinent = continent;
    if (continentPanelCtr)
        engine::kit::Show(continentPanelCtr->gameObject(), false);
    engine::kit::Show(stationPanelCtr->gameObject(), true);
    stationPanelCtr->InitStationPanelForTutorial(continent, progress);
    state = MainStorySceneState::STATION;
    BackOn(kBackToContinents, &MainStorySceneManager::OpenContinentPanel);
}

// Adds the listeners that tutorials use to steer this scene. RegisterStoryEvents calls it with a
// bus it has already checked, hence the reference.
void MainStorySceneManager::RegisterTutorialEvents(MainStoryEventManager& bus) {
    using Me = MainStorySceneManager;
    bus.AddListener(MainStoryEventType::OPEN_CONTINENT,
                    engine::kit::WhileAlive(this, [](Me* me, auto, engine::Component*, const auto&) {
                        me->OpenContinentPanel(nullptr);
                    }));
    bus.AddListener(MainStoryEventType::OPEN_STATION_TUTORIAL,
                    engine::kit::WhileAlive(this, [](Me* me, auto, engine::Component*, const auto& args) {
                        // Position 0 holds the continent and position 1 the whole vector of
                        // progress rows. Both must be there with these types, or the event has no
                        // effect.
                        const r_continent* continent = EventArg<r_continent>(args, 0);
                        const std::vector<p_area>* progress = EventArg<std::vector<p_area>>(args, 1);
                        if (continent && progress)
                            me->OpenTutorialStationPanel(*continent, *progress);
                    }));
    // One handler for both depth events. It looks up the ready screen when an event arrives, not
    // at registration, so a screen or controller that appears later is still found, and without
    // one the event is ignored.
    auto readyDepth = engine::kit::WhileAlive(this, [](Me* me, bool up) {
        GameObject* screen = me->readyToBattle;
        ReadyToBattleCtr* ready = screen ? screen->GetComponent<ReadyToBattleCtr>() : nullptr;
        if (!ready)
            return;
        if (up) {
            ready->TutorialDepthUp();
        } else {
            ready->TutorialDepthDown();
        }
    });
    // Both listeners capture readyDepth by value, since the local variable is gone once this
    // method returns while the bus keeps the listeners.
    bus.AddListener(MainStoryEventType::TUTO_REDAY_TO_BATTLE_SPINE_DEPTH_UP,
                    [readyDepth](auto, engine::Component*, const auto&) { readyDepth(true); });
    bus.AddListener(MainStoryEventType::TUTO_REDAY_TO_BATTLE_SPINE_DEPTH_DOWN,
                    [readyDepth](auto, engine::Component*, const auto&) { readyDepth(false); });
}
