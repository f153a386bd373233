// The controller of "MainStoryScene" as far as the world map needs it: it alone switches the map's
// panels (continents, a continent's stations, a station's areas, the ready-to-battle screen), each of
// which only posts on the main-story bus; it registers their back actions and fills the content-open
// table on entry. The scene's battle start, dialogues and the return from a battle belong to the story.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/MissionRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "units/DeckRecords.h"

class AreaListPanelCtr;
class MainStoryEventManager;
class MissionDataManager;
class AreaRewardInfoPanelCtr;
class ContinentPanelCtr;
class StationPanelCtr;
class StationPanelOpenAnimationCtr;

enum class MainStorySceneState : int {
    CONTINENT = 0,
    STATION = 1,
    AREA_LIST = 2,
    READY_TO_BATTLE = 3,
    SEARCH_MODE = 4
};

// The continent the scene last showed. Until something sets it, reading it settles on the furthest
// main-story continent the player has reached, and it then keeps that value.
class LastPlayContinent {
  public:
    operator int() const;
    LastPlayContinent& operator=(int continent_id) {
        value_ = continent_id;
        return *this;
    }

  private:
    mutable int value_ = 0;
};

class MainStorySceneManager : public ScreenCtr<MainStorySceneManager> {
  public:
    // The continent last chosen, kept across scenes (the lobby's continent popup sets it).
    static inline LastPlayContinent LastPlayContinetID;

    // The controller of the loaded main-story scene, or null.
    static MainStorySceneManager* Ins();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    MainStorySceneState state = MainStorySceneState::CONTINENT;
    // The entry has run to its end (content table, continent tags, the return to a station map).
    bool isStarted = false;
    ContinentPanelCtr* continentPanelCtr = nullptr;
    StationPanelCtr* stationPanelCtr = nullptr;
    AreaListPanelCtr* areaListPanelCtr = nullptr;
    StationPanelOpenAnimationCtr* stationOpenAnimation = nullptr;
    AreaRewardInfoPanelCtr* areaRewardInfoPanel = nullptr;
    engine::GameObject* readyToBattle = nullptr;
    // The unit completion panel shown after a star reward that is a unit.
    engine::GameObject* buyComplete_Panel = nullptr;
    // The scene's own equipment tooltip ("ToolTip", a `ToolTipCtr`), apart from the resident one.
    engine::GameObject* toolTip = nullptr;

    const std::vector<r_content_open>& GetRefContentOpen() const;
    bool GetReadyToBattleActive() const;
    // Shows the continent tags; while an area is readied it only drops its own back action.
    void OpenContinentPanel(engine::GameObject* sender);
    void OpenStation(const r_continent& continent);
    void OpenAreaList(const r_station& station, const std::vector<p_area>& progress);
    void OpenReadyToBattle(const r_area& area);
    // The ready screen closed: back to the area list (the search map's, for a search stage).
    void BackOpenArea(engine::GameObject* sender, bool search = false);
    // The station whose area list was opened last, and the progress rows handed to that list.
    std::optional<r_station> currentStation;
    std::vector<p_area> stationAreas;
    // Takes a shown ready screen down with its back action.
    void HideReadyScreen();
    // The back key on a station's area list: the station map again, its back action the lobby's.
    void BackFromAreaList();
    // The area list's own close (handed to the list, which has no control that runs it).
    void OnAreaListClosed();
    // The progress rows of a continent.
    static std::vector<p_area> ContinentProgress(int continent_id);

    // ---- the story battle: its start and entry, and the return from it (world/story/MainStoryBattle.cpp)
    // ----
    static constexpr const char* kBattleScene = "BattleScene";
    // The area on the ready-to-battle screen.
    std::optional<r_area> selectedArea;
    // The continent whose station map was opened last.
    std::optional<r_continent> currentContinent;
    // Entered from another screen: the station map of `LastPlayContinetID`, without its opening.
    void OpenLastPlayedContinent();
    // The back action of the continent tags: the station map they were opened from.
    void BackToStationPanel();
    // The battle just played was the last area of its station.
    bool isStationLastArea = false;
    // The story's content-open refresh has run in this scene.
    bool contentOpenRefreshed = false;
    // BATTLE_START and the search purchase; called from RegisterEvents.
    void RegisterStoryEvents();
    // Checks the area and deck, stores the battle and plays the area's start dialogue, then enters the
    // battle. A refused start takes the wait indicator down and puts the ready screen back.
    engine::Routine CoStartAreaBattle(r_area area, p_deck deck);
    // Announces the battle to the server, then loads the battle scene; a refused announcement leaves
    // the player on the ready screen.
    engine::Routine CoEnterBattle();
    // Back from a main-story battle: the panel and area the scene reopens on.
    void OpenEntryPanel(const r_area& lastPlayed, bool clickNext);
    // The purchase question of a search area without searches left.
    void OpenSearchCountPurchase();
    // Buys searches for the selected area: with fewer than 10 gems the shop question instead.
    void BuySearchCount(engine::GameObject* sender);
    // The ready screen's search-count text after a purchase.
    void ShowSearchCountBought();

    // ---- the entry's jumps, the world-map tutorials and the continent opening
    // (world/story/MainStorySceneEntry.cpp) ----
    static constexpr int kMainStoryMusic = 921004;
    // The entry's last steps, after its first panel: the world-map tutorial, the jump another screen
    // asked for, the search-map request, the scene's music.
    void AfterEntryPanel();
    // `moveState` of the scene switcher, used once: 1 the station map of the continent stored as
    // "Continent", 2 and 3 that map in hard or very hard mode, 4 that map with its star rewards open.
    void MoveStateJump();
    // `isStoryOpenSearchMode`, used once: the search map, when exploration is open and the continent's
    // deciding area is cleared.
    void OpenStoryOpenSearchMode();
    // The world-map tutorial of the player's tutorial step.
    void TutorialProgress();
    // The continent's opening dialogue the first time the player reaches it, then `then`.
    void PlayContinentOpening(const r_continent& continent, std::function<void()> then);
    // The exploration page on the simulator room, over the normal story's station map.
    void OpenSimulatorRoomPage();
    // The station map a tutorial asks for, with the progress it hands over.
    void OpenTutorialStationPanel(const r_continent& continent, const std::vector<p_area>& progress);
    static constexpr float kModeChangeWait = 0.5f;
    // The wait indicator over a dimmed screen for a moment while the map changes mode.
    engine::Routine CoWaitMoment();

    // ---- the switch between the story map and the search map (MainStoryModeChange.cpp) ----
    // MODE_CHANGE: from the search map back to the story map, from the story map to the search map;
    // ignored in any other state.
    void OnModeChange(const r_continent& continent, const std::vector<p_area>& progress);

  private:
    // OPEN_CONTINENT, OPEN_STATION_TUTORIAL and the ready screen's tutorial depth.
    void RegisterTutorialEvents(MainStoryEventManager& bus);
    void RestoreReadyScreen();
    void ReopenStationPanel();
    // Registers the area list's back key, once.
    void AddBackFromAreaList();
    // The scene's first level: back leaves for the lobby.
    void AddBackToLobby();
    engine::Routine CoBuySearchCount(MissionDataManager* missions, int areaId);
    engine::Routine CoStart();
    void RegisterEvents();

    static MainStorySceneManager*& current();
};
