// What a story area or a dungeon stage can give: its first six reward slots, each reward box opened
// into the highest piece of each equipment family it holds (with the family's rarity range), laid out
// in a grid whose size steps with the number of entries. An entry's click opens the item's or the
// equipment's detail; holding it shows a tooltip while the finger stays. Closes with a fade.
#pragma once

#include <optional>
#include <vector>

#include "app/scene/ScreenCtr.h"
#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "world/map/WorldMapRules.h"

class AreaRewardInfoItem : public engine::Component {
  public:
    static constexpr float kPressDelay = 0.5f;

    void Awake() override;
    // Resets the slot: icon and back transparent, count hidden.
    void Init();
    void Init(int id, int count, const std::vector<world::RewardEntry>& boxContents);
    void OnClick(engine::GameObject* clicked);
    void OnPress(bool pressed);

    int itemId = 0;
    engine::UISprite* white = nullptr;
    engine::UISprite* icon = nullptr;
    engine::UISprite* back = nullptr;
    engine::UILabel* countLabel = nullptr;
    engine::GameObject* particle = nullptr;
    engine::Ref<engine::GameObject> tooltip;
    engine::Ref<engine::GameObject> detail;

  private:
    engine::Routine TooltipRoutine(bool equip);
    engine::Coroutine tooltipRoutine_;
    bool tooltipShownByPress_ = false;  // the press under way (or just ended) showed the tooltip
};

class AreaRewardInfoPanelCtr : public ScreenCtr<AreaRewardInfoPanelCtr> {
  public:
    void Awake() override;
    void Init(const r_area& area);
    void Init(const r_dungeon& stage);
    void OnClickClose(engine::GameObject* clicked);
    void OnCloseFinished();

    const std::vector<world::RewardEntry>& Rewards() const { return rewards_; }
    const world::RewardInfoLayout& Layout() const { return layout_; }

    engine::UILabel* title = nullptr;
    engine::UISprite* titleDeco = nullptr;
    engine::GameObject* closeButton = nullptr;
    engine::UISprite* background = nullptr;
    engine::UIScrollView* scrollView = nullptr;
    engine::UISprite* scrollBack = nullptr;
    engine::UIGrid* grid = nullptr;
    std::vector<AreaRewardInfoItem*> slots;
    std::vector<engine::Ref<engine::GameObject>> extraSlots;

  private:
    void Build(const std::string& titleKey, const std::vector<world::RewardEntry>& slotRows);
    std::vector<world::RewardEntry> rewards_;
    std::vector<world::RewardEntry> boxContents_;
    world::RewardInfoLayout layout_;
};
