// A unit's piece as an icon: a tap clicks, a press held for a second hands the unit and the icon's
// frame to whoever shows the piece, and every release is told. The screen that shows pieces sets the
// unit, the row and the two callbacks.
#pragma once

#include <functional>
#include <optional>

#include "data/master/UnitRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/UISprite.h"

class UnitPieceItemCtr : public engine::Component {
  public:
    std::optional<r_unit> unit;
    std::optional<r_piece> piece;
    std::function<void(const r_unit* unit, engine::UISprite* frame)> onHold;
    std::function<void()> onRelease;

    void Awake() override;
    void OnClickItem(engine::GameObject* clicked);
    void OnPressItem(engine::GameObject* pressed, bool down);
    float heldTime() const { return held_; }

  private:
    engine::Routine HoldRoutine();

    bool pressed_ = false;
    float held_ = 0;
    engine::Coroutine hold_;
};
