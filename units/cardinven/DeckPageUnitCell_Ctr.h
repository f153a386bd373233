// A unit card that can be dragged sideways along a fixed line; a press held still for a second pins
// it in place. The screen that hosts it sets its unit, a copy, so a refresh of the player's units
// leaves it standing.
#pragma once

#include <optional>

#include "engine/core/Routine.h"
#include "engine/ui/UIDragDropItem.h"
#include "units/p_unit.h"

class DeckPageUnitCell_Ctr : public engine::UIDragDropItem {
  public:
    std::optional<p_unit> unit;
    bool held = false;
    float pressTimer = 0;

    void Update_Cell();
    void OnPress(bool pressed) override;

  protected:
    void OnDragDropMove(engine::Vector2 delta) override;

  private:
    engine::Routine HoldRoutine();

    float pressX_ = 0;
    engine::Coroutine hold_;
};
