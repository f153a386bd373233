// Two small widgets of the story map: one step of a continent's star rewards (needed stars, locked,
// ready or taken; a click claims it) and the panel of an area's name and earned stars.
#pragma once

#include <optional>

#include "data/master/MissionRecords.h"
#include "data/master/WorldRecords.h"
#include "data/player/ProgressRecords.h"
#include "engine/core/Component.h"

class StarRewardBoxCtr : public engine::Component {
  public:
    std::optional<r_star_reward> step;
    std::optional<p_star_reward> player;

    void Awake() override;
    void Init(std::optional<r_star_reward> step, std::optional<p_star_reward> player);
    // Claims the step; the box looks taken only once the reply has been applied.
    void ClickBox(engine::GameObject* clicked);

    void SetEmpty();
    void SetLocked();
    void SetClaimable();
    void SetReceived();

  private:
    void Tint(bool white);
    bool clickable_ = false;
};

class StarRewardInfoPanelCtr : public engine::Component {
  public:
    static constexpr const char* kStarOn = "area_star_L";
    static constexpr const char* kStarOff = "area_star_L_b";

    std::optional<r_area> area;
    std::optional<p_area> player;

    void Awake() override;
    void Init(const r_area& area, std::optional<p_area> player);
    void ClickClose(engine::GameObject* clicked);
};
