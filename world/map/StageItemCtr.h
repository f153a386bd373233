// A compact stage row for one area: its title, capsule cost, reward, "clear" or "new" notice and a
// click that hands the area to its caller. Kept by name for templates; no screen makes it yet.
#pragma once

#include <functional>
#include <optional>

#include "data/master/WorldRecords.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

class StageItemCtr : public engine::Component {
  public:
    void Awake() override;
    void Start() override;
    void Init(const r_area& area, int isNew, std::function<void(const r_area&)> onClick);

    std::optional<r_area> area;
    bool isInit = false;
    engine::UISprite* background = nullptr;
    engine::UISprite* rewardItem = nullptr;
    engine::UILabel* rewardCount = nullptr;
    engine::UILabel* title = nullptr;
    engine::UILabel* cost = nullptr;
    engine::GameObject* clearLabel = nullptr;
    engine::GameObject* newLabel = nullptr;

  private:
    engine::Routine WriteLabelsOnceInitialised();
    std::function<void(const r_area&)> onClick_;
};
