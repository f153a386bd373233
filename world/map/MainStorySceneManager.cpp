#include "world/map/MainStorySceneManager.h"
#include "app/sound/SoundManager.h"
#include "engine/ui/ScreenKit.h"

#include <algorithm>

#include "app/lobby/Topinfo_Moonkindle_Ctr.h"
#include "app/prefab/PrefabManager.h"
#include "app/scene/SceneManager.h"
#include "battle/data/BattleDataManager.h"
#include "battle/prep/ReadyToBattleCtr.h"
#include "data/InitGameManager.h"
#include "data/UserDataManager.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "world/map/AreaListPanelCtr.h"
#include "world/map/AreaRewardInfoPanelCtr.h"
#include "world/map/ContinentPanelCtr.h"
#include "world/map/MissionDataManager.h"
#include "world/map/SceneEventBus.h"
#include "world/map/StationPanelCtr.h"
#include "world/map/WorldUi.h"

using engine::GameObject;
using engine::kit::Child;
using engine::kit::Show;
using engine::kit::WhileAlive;

namespace {

constexpr const char* kBackStation = "MainStorySceneManager.OpenContinentPanel";
constexpr const char* kBackAreaList = "MainStorySceneManager.BackFromAreaList";
constexpr int kCloseSound = 922001;
constexpr const char* kBackReady = "MainStorySceneManager.BackOpenArea";
constexpr const char* kBackToLobby = "MainStorySceneManager.BackToLobby";
constexpr const char* kBackToStations = "MainStorySceneManager.BackToStationPanel";

}  // namespace

MainStorySceneManager*& MainStorySceneManager::current() {
    static MainStorySceneManager* held = nullptr;
    return held;
}

MainStorySceneManager* MainStorySceneManager::Ins() {
    if (MainStorySceneManager* held = current(); held && !held->destroyPending())
        return held;
    current() = GameObject::FindObjectOfType<MainStorySceneManager>(true);
    return current();
}

void MainStorySceneManager::Awake() {
    current() = this;
    GameObject* root = gameObject();
    continentPanelCtr = engine::kit::EnsureWidget<ContinentPanelCtr>(root, "ContinentPanel");
    stationPanelCtr = engine::kit::EnsureWidget<StationPanelCtr>(root, "StationPanel");
    areaListPanelCtr = engine::kit::EnsureWidget<AreaListPanelCtr>(root, "AreaListPanel");
    stationOpenAnimation =
        engine::kit::EnsureWidget<StationPanelOpenAnimationCtr>(root, "StationPanelOpenAnimation");
    areaRewardInfoPanel = engine::kit::EnsureWidget<AreaRewardInfoPanelCtr>(root, "AreaRewardInfoPanel");
    readyToBattle = Child(root, "ReadyToBattle");
    buyComplete_Panel = Child(root, "Buy_Complete_Panel");
    toolTip = Child(root, "ToolTip");
    if (stationPanelCtr && areaListPanelCtr)
        stationPanelCtr->goAreaListPanel = areaListPanelCtr->gameObject();
    // The list has no close control of its own; it keeps this for a layout that gives it one.
    if (areaListPanelCtr)
        areaListPanelCtr->InitAreaListPanel(
            engine::kit::WhileAlive(this, [](MainStorySceneManager* me) { me->OnAreaListClosed(); }));
    if (PrefabManager* prefabs = PrefabManager::Ins())
        prefabs->LoadMainStoryScenePrefab();
}

void MainStorySceneManager::OnDestroy() {
    if (current() == this)
        current() = nullptr;
}

void MainStorySceneManager::Start() {
    StartCoroutine(CoStart());
}

void MainStorySceneManager::RegisterEvents() {
    MainStoryEventManager* bus = MainStoryEventManager::Ins();
    if (!bus)
        return;
    // The bus is the scene's and may outlive this manager: each listener reaches it only while it stands.
    using Me = MainStorySceneManager;
    bus->AddListener(MainStoryEventType::OPEN_STATION,
                     WhileAlive(this, [](Me* me, auto, engine::Component*, const auto& args) {
                         if (const r_continent* continent = EventArg<r_continent>(args, 0))
                             me->OpenStation(*continent);
                     }));
    bus->AddListener(MainStoryEventType::OPEN_AREALIST,
                     WhileAlive(this, [](Me* me, auto, engine::Component*, const auto& args) {
                         const r_station* station = EventArg<r_station>(args, 0);
                         const std::vector<p_area>* progress = EventArg<std::vector<p_area>>(args, 1);
                         if (station && progress)
                             me->OpenAreaList(*station, *progress);
                     }));
    bus->AddListener(MainStoryEventType::READY_TO_BATTLE,
                     WhileAlive(this, [](Me* me, auto, engine::Component*, const auto& args) {
                         if (const r_area* area = EventArg<r_area>(args, 0))
                             me->OpenReadyToBattle(*area);
                     }));
    bus->AddListener(MainStoryEventType::MODE_CHANGE,
                     WhileAlive(this, [](Me* me, auto, engine::Component*, const auto& args) {
                         const r_continent* continent = EventArg<r_continent>(args, 0);
                         const std::vector<p_area>* progress = EventArg<std::vector<p_area>>(args, 1);
                         if (continent && progress)
                             me->OnModeChange(*continent, *progress);
                     }));
    bus->AddListener(MainStoryEventType::GET_STAR_REWARD_FINISH,
                     WhileAlive(this, [](Me* me, auto, engine::Component*, const auto& args) {
                         const r_star_reward* reward = EventArg<r_star_reward>(args, 0);
                         StationPanelCtr* station = me->stationPanelCtr;
                         if (!reward || !station)
                             return;
                         if (const r_unit* unit = MasterUnit(reward->reward_id)) {
                             station->GetStarRewardFinish(*unit);
                         } else {
                             station->GetStarRewardFinish(*reward);
                         }
                         if (UserDataManager* user = UserDataManager::Ins())
                             user->StartCoroutine(user->UpdateData([] {
                                 if (Topinfo_Moonkindle_Ctr* bar = Topinfo_Moonkindle_Ctr::Get())
                                     bar->Update_Topinfo();
                             }));
                     }));
    bus->AddListener(MainStoryEventType::TUTO_STATION_SPINE_DEPTH_UP,
                     WhileAlive(this, [](Me* me, auto, engine::Component*, const auto&) {
                         if (me->stationPanelCtr)
                             me->stationPanelCtr->SetSpineCharacterDepthUp();
                     }));
    bus->AddListener(MainStoryEventType::TUTO_STATION_SPINE_DEPTH_DOWN,
                     WhileAlive(this, [](Me* me, auto, engine::Component*, const auto&) {
                         if (me->stationPanelCtr)
                             me->stationPanelCtr->SetSpineCharacterDepthDown();
                     }));
    RegisterStoryEvents();
}

engine::Routine MainStorySceneManager::CoStart() {
    RegisterEvents();
    if (SceneManager* scene = SceneManager::Ins())
        scene->s_currentScene = SceneManager::S_MAIN_STORY_SCENE;
    Show(stationPanelCtr ? stationPanelCtr->gameObject() : nullptr, false);
    Show(areaListPanelCtr ? areaListPanelCtr->gameObject() : nullptr, false);
    Show(readyToBattle, false);
    if (InitGameManager* holder = InitGameManager::Ins()) {
        engine::Coroutine contents = holder->StartCoroutine(holder->GetRefContensOpen());
        co_await contents;
    }
    MissionDataManager* missions = MissionDataManager::Ins();
    const bool fromBattle = SceneManager::Ins() && SceneManager::Ins()->s_beforeScene == kBattleScene;
    const std::optional<r_area> lastPlayed =
        missions && fromBattle ? missions->LastPlayedMainStoryAreaInfo : std::optional<r_area>{};
    bool clickNext = false;
    if (missions) {
        clickNext = missions->clickNextArea;
        missions->clickNextArea = false;
    }
    // The battle has been fought: its area no longer waits on a ready screen, whatever way the
    // battle was left, so the return lands where the battle's outcome says.
    if (lastPlayed) {
        if (BattleDataManager* battle = BattleDataManager::Ins())
            battle->readyArea.reset();
    }
    if (continentPanelCtr) {
        Show(continentPanelCtr->gameObject(), true);
        engine::Input::SetMultiTouchEnabled(true);
        state = MainStorySceneState::CONTINENT;
        continentPanelCtr->InitContinentPanelCtr();
    }
    if (lastPlayed) {
        OpenEntryPanel(*lastPlayed, clickNext);
    } else {
        OpenLastPlayedContinent();
    }
    AfterEntryPanel();
    // The ready screen's deck is chosen once, as the scene starts (its arrows change it later): the
    // last deck of the story, which its tab shows too.
    if (readyToBattle) {
        ReadyToBattleCtr* ready = readyToBattle->GetComponent<ReadyToBattleCtr>();
        if (!ready)
            ready = readyToBattle->AddComponent<ReadyToBattleCtr>();
        ready->deckNumber = engine::PlayerPrefs::GetInt("LastDeck_Story", 1);
        ready->DeckInit();
    }
    isStarted = true;
    if (SceneManager* scene = SceneManager::Ins())
        scene->CompleteToLoadScene();
    if (stationPanelCtr)
        stationPanelCtr->CheckOrdinaryEvents();
}

const std::vector<r_content_open>& MainStorySceneManager::GetRefContentOpen() const {
    static const std::vector<r_content_open> none;
    const InitGameManager* holder = InitGameManager::Ins();
    return holder ? holder->refContentOpen : none;
}

bool MainStorySceneManager::GetReadyToBattleActive() const {
    return world::Shown(readyToBattle);
}

std::vector<p_area> MainStorySceneManager::ContinentProgress(int continent_id) {
    std::vector<p_area> rows;
    if (MissionDataManager* missions = MissionDataManager::Ins()) {
        for (const p_area& row : missions->GetPlayerAreaInfo_List()) {
            if (row.continent_id == continent_id)
                rows.push_back(row);
        }
    }
    return rows;
}

void MainStorySceneManager::OpenStation(const r_continent& continent) {
    if (!stationPanelCtr)
        return;
    currentContinent = continent;
    const bool fromContinents = state == MainStorySceneState::CONTINENT;
    state = MainStorySceneState::STATION;
    stationPanelCtr->ResetState();
    Show(stationPanelCtr->gameObject(), true);
    if (continentPanelCtr)
        Show(continentPanelCtr->gameObject(), false);
    if (areaListPanelCtr)
        Show(areaListPanelCtr->gameObject(), false);
    Show(readyToBattle, false);
    Show(Child(stationPanelCtr->gameObject(), "StationInfo"), true);
    // The station map is the scene's first level: back leaves for the lobby. Registered before the
    // map is built, since a readied area's station reopens its list and ready screen while it is
    // built, and their back keys go above this one.
    BackOff(kBackAreaList);
    BackOff(kBackToStations);
    AddBackToLobby();
    stationPanelCtr->InitStationPanel(continent, ContinentProgress(continent.continent_id));
    // Only a continent chosen on the tags opens with a fade (and, the first time, its dialogue): the
    // entry, a mode change and the way back from a station's areas show the map as it is.
    if (fromContinents && !world::ReadyArea()) {
        engine::Ref<StationPanelOpenAnimationCtr> animation(stationOpenAnimation);
        PlayContinentOpening(continent, [animation, name = continent.continent_name] {
            SoundManager::PlayMusic(kMainStoryMusic);
            if (StationPanelOpenAnimationCtr* a = animation.get())
                a->PlayStationOpenAnimation(name, {});
        });
    }
}

void MainStorySceneManager::OpenContinentPanel(GameObject* /*sender*/) {
    BackOff(kBackStation);
    // While an area is readied for a battle the player stays where it was readied.
    if (world::ReadyArea())
        return;
    state = MainStorySceneState::CONTINENT;
    BackOn(kBackToStations, &MainStorySceneManager::BackToStationPanel);
    if (MissionDataManager* missions = MissionDataManager::Ins())
        missions->LastPlayedMainStoryAreaInfo.reset();
    if (stationPanelCtr) {
        stationPanelCtr->stationNumber = 0;
        stationPanelCtr->ResetState();
    }
    if (!continentPanelCtr)
        return;
    Show(continentPanelCtr->gameObject(), true);
    engine::Input::SetMultiTouchEnabled(true);
    continentPanelCtr->StartCoroutine(
        continentPanelCtr->ReturnContinent(stationPanelCtr ? stationPanelCtr->gameObject() : nullptr));
}

void MainStorySceneManager::BackToStationPanel() {
    BackOff(kBackToStations);
    if (currentContinent)
        OpenStation(*currentContinent);
}

void MainStorySceneManager::OpenAreaList(const r_station& station, const std::vector<p_area>& progress) {
    if (!areaListPanelCtr)
        return;
    // A search station holds one area: the map goes straight to its ready screen.
    if (state == MainStorySceneState::SEARCH_MODE) {
        Show(areaListPanelCtr->gameObject(), false);
        const InitGameManager* holder = InitGameManager::Ins();
        if (!holder)
            return;
        const auto area = std::find_if(holder->data_r_area_list.begin(), holder->data_r_area_list.end(),
                                       [&](const r_area& a) { return a.station_id == station.station_id; });
        if (area == holder->data_r_area_list.end())
            return;
        selectedArea = *area;
        OpenReadyToBattle(*area);
        return;
    }
    state = MainStorySceneState::AREA_LIST;
    // Kept so that the list can be rebuilt when the ready screen over it closes.
    currentStation = station;
    stationAreas = progress;
    if (continentPanelCtr)
        Show(continentPanelCtr->gameObject(), false);
    HideReadyScreen();
    Show(areaListPanelCtr->gameObject(), true);
    // The list covers the station strip.
    if (stationPanelCtr)
        Show(Child(stationPanelCtr->gameObject(), "StationInfo"), false);
    areaListPanelCtr->UpdateAreaListPanel(station, progress);
    // A readied area reopens its ready screen over the list, whose close comes back here.
    if (!world::ReadyArea())
        AddBackFromAreaList();
}

void MainStorySceneManager::AddBackToLobby() {
    BackOn(kBackToLobby, [] {
        if (SceneManager* s = SceneManager::Ins())
            s->LoadScene(SceneManager::S_MAIN_SCENE);
    });
}

void MainStorySceneManager::AddBackFromAreaList() {
    BackOn(kBackAreaList, &MainStorySceneManager::BackFromAreaList);
}

void MainStorySceneManager::BackFromAreaList() {
    BackOff(kBackAreaList);
    ReopenStationPanel();
}

void MainStorySceneManager::OnAreaListClosed() {
    SoundManager::PlayEffect(kCloseSound);
    ReopenStationPanel();
}

void MainStorySceneManager::ReopenStationPanel() {
    // The station map is rebuilt in the story mode it was left in.
    if (currentContinent) {
        OpenStation(*currentContinent);
        return;
    }
    if (areaListPanelCtr)
        Show(areaListPanelCtr->gameObject(), false);
    state = MainStorySceneState::STATION;
}

// The one place the world map opens the ready-to-battle screen.
void MainStorySceneManager::OpenReadyToBattle(const r_area& area) {
    const bool search = stationPanelCtr && stationPanelCtr->GetSearchState();
    state = MainStorySceneState::READY_TO_BATTLE;
    ReadyToBattleCtr::Open(readyToBattle, area);
    // The search-count strip belongs to the search map's ready screen, which covers the station strip;
    // a story area's ready screen takes the list's place over the strip.
    Show(Child(readyToBattle, "Count_BG"), search);
    if (areaListPanelCtr)
        Show(areaListPanelCtr->gameObject(), false);
    if (stationPanelCtr)
        Show(Child(stationPanelCtr->gameObject(), "StationInfo"), !search);
    BackOn(kBackReady, [](MainStorySceneManager* me, GameObject* g) {
        // The screen's own close puts the top bar back and comes back through
        // BackOpenArea.
        ReadyToBattleCtr* ready =
            me->readyToBattle ? me->readyToBattle->GetComponent<ReadyToBattleCtr>() : nullptr;
        if (ready) {
            ready->CloseReadyToBattleCtr(g);
        } else {
            me->BackOpenArea(g);
        }
    });
}

void MainStorySceneManager::BackOpenArea(GameObject* /*sender*/, bool search) {
    BackOff(kBackReady);
    Show(readyToBattle, false);
    if (BattleDataManager* battle = BattleDataManager::Ins())
        battle->readyArea.reset();
    if (search) {
        if (stationPanelCtr)
            Show(Child(stationPanelCtr->gameObject(), "StationInfo"), true);
        state = MainStorySceneState::SEARCH_MODE;
        return;
    }
    // The list is rebuilt with no readied area left, so its back key returns to the station map.
    if (currentStation) {
        const std::vector<p_area> areas = stationAreas;
        OpenAreaList(*currentStation, areas);
        return;
    }
    state = MainStorySceneState::AREA_LIST;
    if (areaListPanelCtr)
        Show(areaListPanelCtr->gameObject(), true);
    if (stationPanelCtr)
        Show(Child(stationPanelCtr->gameObject(), "StationInfo"), false);
    AddBackFromAreaList();
}

void MainStorySceneManager::HideReadyScreen() {
    if (!world::Shown(readyToBattle))
        return;
    Show(readyToBattle, false);
    BackOff(kBackReady);
}
