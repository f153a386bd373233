// A unit card that can be dragged sideways along a fixed line; a press held still for a second pins
// it in place. The screen that hosts it sets its unit.
#pragma once

#include "engine/core/Routine.h"
#include "engine/ui/UIDragDropItem.h"
#include "units/p_unit.h"

class DeckPageUnitCell_Ctr : public engine::UIDragDropItem {
  public:
    const p_unit* unit = nullptr;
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
