// The list of one station's areas in the main-story scene, in the story mode the station map shows:
// a row per area with its name, capsule cost, boss mark, seal while not open, clear or "new" mark,
// three stars, first-clear reward and the content its clear opens, under a banner with the station's
// picture, name and the equipment sets that drop there. An open row asks the scene for its
// ready-to-battle screen (READY_TO_BATTLE on the main-story bus) unless capsules are short.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

class AreaListItemCtr : public ScreenCtr<AreaListItemCtr> {
  public:
    static constexpr const char* starOffSprite = "story_star_b";
    static constexpr const char* starOnSprite = "story_star";

    void InitItem(const r_area& area, const std::optional<p_area>& progress);
    void ClickAreaSelelctButton(engine::GameObject* clicked);
    bool CompareAreaId(int area_id) const { return area && area->area_id == area_id; }

    std::optional<r_area> area;
    std::optional<p_area> progress;
    engine::UILabel* nameLabel = nullptr;
    engine::UILabel* costLabel = nullptr;
    engine::UISprite* seal = nullptr;
    engine::GameObject* rewardButton = nullptr;
    engine::GameObject* clearMark = nullptr;
    engine::GameObject* newMark = nullptr;
    std::vector<engine::UISprite*> stars;
    engine::GameObject* contentNotice = nullptr;
    engine::UILabel* contentNoticeLabel = nullptr;
    engine::GameObject* firstReward = nullptr;
    engine::UISprite* firstRewardIcon = nullptr;
    engine::UILabel* firstRewardLabel = nullptr;
    engine::GameObject* bossMark = nullptr;

  private:
    void BindParts() override;
    void ShowFirstReward();
};

class PF_DungeonSetPopup_Ctr;

class AreaListPanelCtr : public engine::Component {
  public:
    void Awake() override;

    void InitAreaListPanel(std::function<void()> action) { closeAction = std::move(action); }
    void UpdateAreaListPanel(const r_station& station, const std::vector<p_area>& progress);
    void ReadyToBattleOpen(int area_id);
    engine::Transform* GetTutorialAreaListItemTrn(int index) const;
    void ReadyToBattleOpenTutorial(int index);
    void OnClickSetIcon(engine::GameObject* icon);

    std::optional<r_station> station;
    std::vector<p_area> areaProgress;
    std::vector<r_area> allStationAreas;
    std::vector<AreaListItemCtr*> items;
    engine::UIScrollView* scrollView = nullptr;
    engine::UIGrid* grid = nullptr;
    engine::UISprite* banner = nullptr;
    engine::UILabel* titleLabel = nullptr;
    std::shared_ptr<engine::Tween> slideTween;
    std::function<void()> closeAction = [] {};
    engine::GameObject* setPopup = nullptr;
    // The dungeon screens' popup of a station's equipment sets, on "PF_DungeonSetPopup".
    PF_DungeonSetPopup_Ctr* setPopupCtr = nullptr;
    engine::GameObject* setEquipInfo = nullptr;
    std::array<engine::GameObject*, 8> setIcons{};
    engine::UIGrid* setIconGrid = nullptr;

  private:
    void ShowSetEquipInfo();
    engine::Routine EntranceRoutine();
};
