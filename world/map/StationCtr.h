// One station on a continent's station map: its picture (open or locked), its name plate coloured by
// the story mode, the stars earned in its areas, the "new" and last-played marks, the notice of the next
// content its areas open and the dotted line towards the next station; on a search map the search
// reward and counter instead of the stars. A click asks the scene for the station's area list
// (OPEN_AREALIST on the main-story bus). The station panel adds one to each of the first eight
// children of its map background.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class StationPanelCtr;

class StationCtr : public engine::Component {
  public:
    static constexpr const char* litDot = "pontA";
    static constexpr const char* unlitDot = "pontB";
    static constexpr const char* normalPlate = "scene_icon_panel";
    static constexpr const char* hardPlate = "area_text_panel2";
    static constexpr const char* veryHardPlate = "area_text_panel2";
    static constexpr const char* searchPlate = "area_text_panel3";

    void Awake() override;

    // The story look of the station (its areas and progress of the mode shown).
    virtual void InitStationCtr(const r_station& station, const std::vector<r_area>& areas,
                                const std::vector<p_area>& progress, std::shared_ptr<engine::UIAtlas> atlas,
                                engine::GameObject* nextMarker);
    void InitSearchStationCtr(const r_station& station, const std::vector<r_area>& areas,
                              const std::vector<p_area>& progress, std::shared_ptr<engine::UIAtlas> atlas,
                              engine::GameObject* nextMarker);
    void SetStoryMode();
    void SetSearchMode();
    void SetSearchCount();
    bool GetOpened() const { return !progress.empty(); }
    void ClickStation(engine::GameObject* clicked);
    const std::vector<engine::UISprite*>& pointSprite() const { return lineDots; }

    // The opening of the next station, started on the marker of the station just finished.
    engine::Routine NextAreaOpenEffect(StationCtr* next, float halfRange, float mapScale,
                                       std::function<engine::Routine()> endRoutine,
                                       std::function<void()> startAction);
    void ReadyOpenEffect();
    engine::Routine StationOpenEffect();

    // The panel whose map the marker stands on (its drag state and mode decide clicks).
    StationPanelCtr* panel = nullptr;
    // How long the opening waits for the scene to finish loading before it goes on (the scene's
    // loading state may never reach DONE when a load fails).
    static constexpr float kSceneLoadWaitLimit = 10.0f;

    int StationIDX = 0;
    std::optional<r_station> station;
    std::vector<p_area> progress;
    std::optional<r_area> searchArea;

    engine::UISprite* stationSprite = nullptr;
    engine::UISprite* lockSprite = nullptr;
    engine::GameObject* newMark = nullptr;
    engine::UISprite* namePlate = nullptr;
    engine::UILabel* nameLabel = nullptr;
    engine::GameObject* lastPlayIcon = nullptr;
    engine::UILabel* starLabel = nullptr;
    engine::GameObject* nextStationLine = nullptr;
    engine::GameObject* openEffect = nullptr;
    std::vector<engine::UISprite*> lineDots;
    engine::GameObject* starInfo = nullptr;
    engine::GameObject* searchReward = nullptr;
    engine::UISprite* searchRewardIcon = nullptr;
    engine::GameObject* searchCount = nullptr;
    engine::UILabel* searchCountLabel = nullptr;
    engine::GameObject* contentNotice = nullptr;
    engine::UILabel* contentNoticeLabel = nullptr;
    engine::UISprite* modeIcon = nullptr;

  protected:
    void ResetMarker(int station_id);
    void ShowPicture(const std::string& sprite);
    void SetDots(const char* sprite);
    void ShowContentOpenNotice(const std::vector<r_area>& areas);

    std::shared_ptr<engine::UIAtlas> atlas_;
};
