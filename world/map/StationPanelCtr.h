// The station map of one continent in the main-story scene: eight station markers and, where the
// continent has one, a dungeon station on a wide horizontally scrolling background; the player's main
// unit as a guide beside the current station; the stars collected in the chosen story mode with the
// three star reward boxes on a bar; the opening of a newly reached station; and the switch between the
// story map and the continent's search map (the continent id + 200). A station click opens its area
// list through the main-story bus; everything else the panel does itself.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

class InitGameManager;
class StationCtr;
class RewardPopupCtr;
class StarRewardPanelCtr;
class SpineUnitCtr;
struct r_unit;

class StationPanelCtr : public engine::Component {
  public:
    enum class StationPanelMode : int { STORY = 0, SEARCH = 1 };

    // One box on the star bar.
    struct StarRewardBox {
        engine::UISprite* box = nullptr;
        engine::UISprite* starIcon = nullptr;
        engine::UILabel* requireLabel = nullptr;
        engine::GameObject* getMark = nullptr;
        std::function<void()> action;
        std::optional<r_star_reward> reward;
        std::optional<p_star_reward> player;

        void Set(const r_star_reward* reward, const p_star_reward* player, int collected,
                 std::function<void()> action);
        void LoadRewardIcon();
        void Click() const {
            if (action)
                action();
        }
    };

    void Awake() override;
    void OnDisable() override;

    void InitStationPanel(const r_continent& continent, const std::vector<p_area>& progress);
    void InitStationPanelForDifficult(const r_continent& continent, const std::vector<p_area>& progress,
                                      r_area::AreaType difficulty, bool nextStationOpen);
    void InitStationPanelForStarReward(const r_continent& continent, const std::vector<p_area>& progress,
                                       r_area::AreaType difficulty, bool nextStationOpen);
    void InitStationPanelForTutorial(const r_continent& continent, const std::vector<p_area>& progress);
    void SetSearchMode();
    void SetStoryMode();
    void SetSearchCount();
    bool GetSearchState() const { return mode == StationPanelMode::SEARCH; }
    void SetSearchState(StationPanelMode value) { mode = value; }
    void ResetState() { mode = StationPanelMode::STORY; }
    r_area::AreaType GetDifficult() const { return difficulty; }
    void ModeChange(engine::GameObject* clicked);
    void CheckOrdinaryEvents();
    void GetStarRewardFinish(const r_star_reward& reward);
    void GetStarRewardFinish(const r_unit& unit);
    void SetSpineCharacterDepthUp();
    void SetSpineCharacterDepthDown();
    engine::Vector3 GetTutorialStationPos() const;
    engine::Transform* GetTutorialStationTrn() const;
    engine::Transform* GetTutorialStationScaleTrn() const;
    void AreaOpenTutorial();

    void OnClickDifficulty(engine::GameObject* clicked);
    void OnClickStation(engine::GameObject* clicked);
    void OnClickDungeonStation(engine::GameObject* clicked);
    void OnClickContinentButton(engine::GameObject* clicked);
    void GoToDungeonScene();

    engine::Routine CenterOnStation(engine::GameObject* marker);
    engine::Routine MoveCharacterTo(int target);
    engine::Routine WalkForward(int target);
    void OnWaypointChange(int waypoint);
    engine::Routine StationOpenPopup();
    void OnStationOpenEffectEnd();
    engine::Routine WalkToNewStation();

    // What the panel shows, for the scene and the tests.
    int CollectedStars() const { return collectedStars; }
    int MaxStars() const { return maxStars; }
    float StarBarValue() const { return starProgressBar ? starProgressBar->value() : starBarValue_; }
    const std::array<StarRewardBox, 3>& RewardBoxes() const { return rewardBoxes; }
    StationCtr* Marker(int number) const;
    engine::GameObject* Guide() const { return guide; }
    bool IsDungeonOpen() const { return isDungeonOpen; }
    bool IsOpeningStation() const { return isOpeningStation; }
    const std::optional<r_continent>& Continent() const { return continent; }
    float MapScale() const { return mapScale; }
    // The story/search switch button (the exploration tutorial points at it).
    engine::GameObject* ModeChangeButton() const { return modeChangeBtn; }

    engine::UIScrollView* bgScrollView = nullptr;
    int stationNumber = 0;
    engine::GameObject* goAreaListPanel = nullptr;

  private:
    void FitMapToScreen();
    void StationSettingInit();
    void SearchStationSettingInit();
    void RefreshStarRewards();
    void ApplyDifficulty();
    void PlaceGuide(engine::GameObject* marker, bool withFigure);
    void ShowDifficultyLabels();
    std::vector<p_area> ProgressOf(const std::vector<r_area>& areas) const;
    // The continent's stations and the areas on its map, of `type` only when one is given.
    void ReadContinent(const InitGameManager& holder, std::optional<r_area::AreaType> type);
    // The station's areas among those on the map.
    std::vector<r_area> AreasOf(const r_station& station) const;
    // The map's `i`th station object, moved to its place in the layout; nullptr without one.
    engine::GameObject* PlaceStationObject(int i, const std::vector<engine::Vector2>* positions) const;
    engine::GameObject* MarkerObject(int number) const;
    engine::Vector3 MarkerPos(int number) const;
    void BindEventIcon(const char* path);

    engine::UISprite* mapBackground = nullptr;
    std::optional<r_continent> continent;
    std::vector<r_station> stations;
    std::vector<p_area> areaProgress;
    std::vector<r_area> modeAreas;
    std::map<int, StationCtr*> markers;
    engine::UILabel* starCountLabel = nullptr;
    engine::UILabel* collectedLabel = nullptr;
    engine::UIProgressBar* starProgressBar = nullptr;
    std::array<StarRewardBox, 3> rewardBoxes;
    engine::GameObject* modeChangeBtn = nullptr;
    engine::GameObject* continentBtn = nullptr;
    engine::GameObject* searchInfo = nullptr;
    engine::GameObject* stationInfoRoot = nullptr;
    StationPanelMode mode = StationPanelMode::STORY;
    engine::GameObject* guide = nullptr;
    int targetStation = 0;
    bool hasSwitchedDifficulty = false;
    engine::GameObject* getStarRewardPanel = nullptr;
    StarRewardPanelCtr* starRewardPanel = nullptr;
    engine::Ref<RewardPopupCtr> rewardPopup;
    r_area::AreaType difficulty = r_area::AreaType::STORY_NORMAL;
    std::map<int, engine::GameObject*> weatherByContinent;
    bool isScrollPlaced = false;
    std::shared_ptr<engine::UIAtlas> atlas;
    int collectedStars = 0;
    int maxStars = 0;
    bool isNextStationOpen = false;
    bool isOpeningStation = false;
    engine::UIPanel* noticePanel = nullptr;
    engine::UISprite* noticeTitle = nullptr;
    engine::UISprite* noticeTitleWhite = nullptr;
    engine::GameObject* noticeBeam = nullptr;
    engine::Transform* noticeBg = nullptr;
    engine::UISprite* noticeBlackBG = nullptr;
    float mapScale = 1.5f;
    engine::GameObject* normalLabel = nullptr;
    engine::GameObject* hardLabel = nullptr;
    bool isDungeonOpen = false;
    std::optional<r_area> dungeonDecidingArea;
    engine::GameObject* eventIcon = nullptr;
    engine::UILabel* eventLabel = nullptr;
    engine::UISprite* eventSprite = nullptr;
    std::shared_ptr<engine::Tween> walkTween;
    std::vector<engine::Vector3> walkPath;
    int savedLayer = 0;
    int savedSortingOrder = 0;
    std::string savedSortingLayer;
    bool isGuideRaised = false;
    float starBarValue_ = 0;
};
