// The top level of the world map: a scrollable map with eight continent tags. In the lobby it opens as
// a popup and choosing a continent loads the main-story scene on it; in the main-story scene choosing
// a continent posts OPEN_STATION on the bus. Beside it: the pinch zoom of a map (MapSizeCtr), the fade
// over a station map that opens (StationPanelOpenAnimationCtr) and the station marker of the tutorial
// overlays (StationCtr_Tuto).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "world/map/StationCtr.h"
#include "world/map/WorldUi.h"

class ContinentCtr : public engine::Component {
  public:
    void Awake() override;
    void InitContinent(const r_continent& row);
    void ChangeSelectContinent();
    void ClickContinentTag(engine::GameObject* clicked);
    void ClickContinentTagForTutorial() { ClickContinentTag(gameObject()); }
    void ClickOff();
    void ContinentEffect();
    engine::Transform* GetTagTrn() const { return tag ? tag->transform() : nullptr; }
    bool IsOpen() const { return world::Shown(characterSprite); }

    std::optional<r_continent> continent;
    engine::GameObject* tag = nullptr;
    engine::UILabel* nameLabel = nullptr;
    engine::GameObject* characterSprite = nullptr;
    engine::UISprite* tagSprite = nullptr;
    engine::GameObject* tagLock = nullptr;
    engine::GameObject* mapLock = nullptr;
    engine::GameObject* selectMark = nullptr;
};

class ContinentPanelCtr : public engine::Component {
  public:
    void Awake() override;
    void OnDisable() override;

    void InitContinentPanelCtr();
    ContinentCtr* getContinent(int continent_id) const;
    engine::Routine ReturnContinent(engine::GameObject* stationPanel);
    engine::Routine MainScenePopupOpenEffect();
    void MainScenePopupClose();
    void StationOpen();
    void ClickFirstContinent();
    engine::Transform* GetFirstContinentTagTrn() const;
    engine::Transform* GetFirstContinentTagScaleTrn() const;
    void AllStationColliderOff();
    void RefreshEventIcon();
    void OnClickEventIcon(engine::GameObject* clicked);

    engine::UIPanel* panel = nullptr;
    engine::GameObject* continentMap = nullptr;
    engine::GameObject* mapEffect = nullptr;
    engine::UIScrollView* scrollView = nullptr;
    std::vector<ContinentCtr*> continentTags;
    engine::Transform* titleRoot = nullptr;
    engine::UILabel* titleLabel = nullptr;
    engine::UISprite* blackCover = nullptr;
    engine::GameObject* eventIcon = nullptr;
    engine::UILabel* eventLabel = nullptr;
    engine::UISprite* eventSprite = nullptr;
};

// Pinch zoom of a map object: two fingers on its collider change its scale between MIN_SIZE and
// MAX_SIZE by how much their spread changed since the last frame, and the scroll view keeps the map
// inside its bounds; one finger scrolls.
class MapSizeCtr : public engine::Component {
  public:
    void Awake() override;
    void Update() override;

    engine::UIScrollView* scrollView = nullptr;
    float MAX_SIZE = 2.0f;
    float MIN_SIZE = 1.0f;
    float scale = 1.0f;
    std::array<engine::Vector2, 2> startPoints{};

  private:
    bool TouchOnMap(engine::Vector2 screen) const;
    int guiMask_ = 0;
};

// The fade over a continent's station map when it opens.
class StationPanelOpenAnimationCtr : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void PlayStationOpenAnimation(const std::string& continentName, std::function<void()> atEnd);

    engine::UIPanel* panel = nullptr;
    engine::UILabel* titleLabel = nullptr;
    engine::UILabel* continentLabel = nullptr;
};

// The station marker of the tutorial overlays: always the open picture, no line, no stars.
class StationCtr_Tuto : public StationCtr {
  public:
    void InitStationCtr(const r_station& station, const std::vector<r_area>& areas,
                        const std::vector<p_area>& progress, std::shared_ptr<engine::UIAtlas> atlas,
                        engine::GameObject* nextMarker) override;
};
