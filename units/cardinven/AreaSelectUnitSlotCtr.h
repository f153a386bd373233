// One unit slot of an area selection: the unit's card picture, rarity stars, level and HP, or an
// empty frame. A passive widget: it redraws when it is given a unit.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "units/p_unit.h"

class AreaSelectUnitSlotCtr : public engine::Component {
  public:
    static const std::array<std::string, 5> kAttributeIcons;

    void Awake() override;
    void InitSlot(const p_unit* unit);
    bool initialised() const { return initialised_; }

  private:
    void Refresh();

    std::optional<p_unit> unit_;
    bool initialised_ = false;
};
