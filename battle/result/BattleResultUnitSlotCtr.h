// BattleResultUnitSlotCtr: one deck unit's slot on the result screen. It counts the experience the
// unit gained up on its bar, level by level, and queues the unit's character story when the unit
// has just reached a new affinity level.
//
// It works on a copy of the unit: the owned record already holds the level and experience after the
// battle, and the levels it shows on the way never reach the shared record.
#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "units/p_unit.h"

class BattleResultUnitSlotCtr : public engine::Component {
  public:
    void Awake() override;

    // Without a unit the slot empties its bars and hides; `delay` staggers the slots' turn-in.
    void Init(const std::optional<p_unit>& unit, int gainedExp, bool isMvp, float delay);

    // The shown state (for the screen's transcript and the tests).
    const std::optional<p_unit>& shownUnit() const { return unit_; }
    int shownLevel = 0;
    int shownExp = 0;
    int levelCap = 0;
    int levelUps = 0;
    bool counting = false;
    std::string ExpText() const;
    float ExpBarValue() const;

  private:
    engine::Routine CountUp();
    engine::Routine TurnIn(float delay);
    engine::Routine HeartPulse();
    void Draw(const char* valueColour, const char* restColour);
    void ShowMaxLevel();
    void SetExpBar(float value);

    std::optional<p_unit> unit_;
    int gainedExp_ = 0;
    int countedExp_ = 0;
    int levelExpFloor_ = 0;
    int levelExpCeiling_ = 0;

    engine::GameObject* expBar_ = nullptr;
    engine::GameObject* expLabel_ = nullptr;
    engine::GameObject* affinityBar_ = nullptr;
    engine::GameObject* levelUpLabel_ = nullptr;
    engine::GameObject* card_ = nullptr;
    engine::GameObject* starGrid_ = nullptr;
};
