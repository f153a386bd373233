// The widgets of the side-story page: an episode cell (a station with its lock, its search joins and
// reward), the area list panel of a story episode, and one area cell of that list. Each is set up
// again by its init and shows the player's area rows as they are at that moment.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class UIGrid;
class UILabel;
class UIScrollView;
class UISprite;
}  // namespace engine
class PF_DungeonSetPopup_Ctr;

class EpisodeCtr : public ScreenCtr<EpisodeCtr> {
  public:
    using OpenCallback = std::function<void(const r_station& station, const std::vector<r_area>& areas)>;
    static constexpr int kSearchJoinsWithoutRecord = 3;

    std::optional<r_station> station;
    std::vector<r_area> areas;  // by area_id ascending
    OpenCallback callback;
    std::optional<p_search_mode> searchMode;

    engine::UISprite* sprite = nullptr;
    engine::UILabel* nameTxt = nullptr;
    engine::GameObject* lock = nullptr;
    engine::UILabel* lockTxt = nullptr;
    engine::GameObject* search = nullptr;
    engine::UISprite* rewardIcon = nullptr;
    engine::UILabel* joinCount = nullptr;

    void init(OpenCallback open, const std::optional<r_station>& shown, std::vector<r_area> stationAreas,
              const std::optional<r_area>& required);
    void Click_Episode(engine::GameObject* clicked);
    // The player has a row for the episode's first area.
    bool Reached() const;

  private:
    void BindParts() override;
};

class SideStoryAreaItemCtr : public ScreenCtr<SideStoryAreaItemCtr> {
  public:
    static constexpr const char* kStarOn = "story_star";
    static constexpr const char* kStarOff = "story_star_b";

    std::optional<r_area> area;
    std::optional<p_area> progress;

    engine::UILabel* areaName = nullptr;
    engine::UILabel* foodLabel = nullptr;
    std::vector<engine::UISprite*> stars;
    engine::GameObject* clearMark = nullptr;
    engine::GameObject* newIcon = nullptr;
    engine::GameObject* seal = nullptr;

    void init(const std::optional<r_area>& shown);
    void Click_Area(engine::GameObject* clicked);

  private:
    void BindParts() override;
};

class SideStoryAreaListCtr : public ScreenCtr<SideStoryAreaListCtr> {
  public:
    static constexpr const char* kBackName = "SideStoryAreaListCtr.Close_AreaList";
    static constexpr int kSetIcons = 8;

    std::optional<r_station> station;
    std::vector<r_area> areas;
    SideStoryAreaItemCtr* lastItem = nullptr;

    engine::UIScrollView* scrollView = nullptr;
    engine::UIGrid* grid = nullptr;
    engine::UISprite* banner = nullptr;
    engine::UILabel* title = nullptr;
    PF_DungeonSetPopup_Ctr* setPopup = nullptr;
    engine::GameObject* setEquipInfo = nullptr;
    engine::UIGrid* setOptionGrid = nullptr;
    std::array<engine::GameObject*, kSetIcons> setIcons{};

    void init(const std::optional<r_station>& shown, std::vector<r_area> stationAreas);
    void ShowSetEquipInfo();
    void Click_SetEquipIcon(engine::GameObject* icon);
    void Close_AreaList(engine::GameObject* clicked);

  private:
    void BindParts() override;
};
